/*
 * Drives the main window through its widgets and named actions and checks what a user would see:
 * the start state, the toolbar and its images, the exit question, and the reports of large numbers
 * in the third status label. The tests share the window and table that GuiTest holds. A modal box
 * blocks the call that opens it, so a test sets up its ModalAnswerer first, then triggers the
 * action, and looks at what was recorded once the call has returned. Each _data slot supplies the
 * rows for the slot of the same name, which Qt Test runs once per row.
 */
#include "app/mainwindow.h"
#include "app/translations.h"
#include "tests/gui/guitest.h"

#include <QAction>
#include <QDockWidget>
#include <QImageReader>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

class TestMainWindow : public GuiTest
{
    Q_OBJECT

private slots:
    void startsWithEmptyTableAndLabels();
    void toolBarHoldsTheSevenActionsInOrder();
    void imagesHaveTheirSizesAndDepths_data();
    void imagesHaveTheirSizesAndDepths();
    void toolBarIconsStandOnTheBarAtEveryDensity();
    void refusedExitLeavesWindowUnchanged_data();
    void refusedExitLeavesWindowUnchanged();
    void standardButtonsSpeakChinese();
    void confirmedExitEndsTheEventLoop_data();
    void confirmedExitEndsTheEventLoop();
    void largeNumberSlotReportsValuesAboveOneMillion_data();
    void largeNumberSlotReportsValuesAboveOneMillion();
    void largeNumberSlotOnCellWithoutItemOnlyClears();
    void shownWindowWithItsSlipIsDestroyedCleanly();
};

void TestMainWindow::startsWithEmptyTableAndLabels()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("MarvessaLorvikZenvaro"));
    QCOMPARE(window->centralWidget(), table);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    // Labels are numbered from 1 and this list from 0, hence the n - 1 below: label 3 must be at
    // least 400 wide.
    const QVector<int> minimumWidths{180, 200, 400};
    for (int n = 1; n <= 3; ++n) {
        QLabel *label = statusLabel(n);
        // A missing label ends the test here, before the pointer is used.
        QVERIFY(label);
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->parentWidget(), window->statusBar());
        QCOMPARE(label->minimumWidth(), minimumWidths[n - 1]);
    }
}

void TestMainWindow::toolBarHoldsTheSevenActionsInOrder()
{
    FIND_CHILD(toolBar, QToolBar, window, "mainToolBar");
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The three lists run in parallel: index i gives the object name, the text and the tool tip of
    // the same action.
    const QStringList names{"actTab_PrizeRuler", "actTab_GetGameNumber", "actTab_DanTuoSearch",
                            "actTab_FushiAll",   "actTab_DanTuo",        "actNote",
                            "actFile_Quit"};
    const QStringList texts{"中奖及其概率表", "复式投注", "胆拖投注", "复式糖葫芦",
                            "胆拖糖葫芦",     "说明",     "退出"};
    const QStringList tips{"Lorvik游戏中奖条件、中奖概率及其奖金",
                           "指定游戏编号，选4玩法的编号就是4，以及需要包号的个数",
                           "指定游戏编号，选4玩法的编号就是4，以及胆码的个数和拖码的个数",
                           "全包10个游戏的10个号码的复式。选10玩法正好是一注",
                           "以胆拖方式买断10个号码的所有可能的游戏",
                           "关于Lorvik游戏复式胆拖投注金额及中奖金额速查的说明",
                           "退出本软件"};
    // The seven in their order; the slip's action stands after 胆拖糖葫芦 behind a separator.
    const QList<QAction *> all = toolBar->actions();
    // Seven names plus the separator and the slip's action make nine entries. Checking the count
    // first also keeps the fixed indexes 5 and 6 below within the list.
    QCOMPARE(all.size(), names.size() + 2);
    QVERIFY(all[5]->isSeparator());
    QCOMPARE(all[6]->objectName(), QStringLiteral("actTab_Slip"));
    QCOMPARE(all[6]->text(), QStringLiteral("选号投注"));
    QCOMPARE(all[6]->toolTip(),
             QStringLiteral("在号码盘上选号：注数与金额、拆分单式票、对奖、保存和打开方案"));
    QVERIFY(!all[6]->isCheckable());  // it shows the slip; the dock's own button closes it
    QVERIFY(!all[6]->icon().isNull());
    // Leaves out indexes 5 and 6: entries 0 to 4 and then 7 and 8 give the seven actions that the
    // lists describe.
    const QList<QAction *> actions = all.mid(0, 5) + all.mid(7);
    QCOMPARE(actions.size(), names.size());
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->objectName(), names[i]);
        QCOMPARE(actions[i]->text(), texts[i]);
        QCOMPARE(actions[i]->toolTip(), tips[i]);
        QVERIFY(!actions[i]->icon().isNull());
        QVERIFY(actions[i]->isEnabled());
        QVERIFY(!actions[i]->isCheckable());
    }
}

void TestMainWindow::imagesHaveTheirSizesAndDepths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("hasAlpha");
    // The file name doubles as the row's name, so a failure says which bitmap is wrong.
    for (const char *file : {"lorvikm", "83", "82", "84", "85", "81", "lorvik", "slip"})
        QTest::newRow(file) << QString::fromLatin1(file) << 16 << false;
    for (const char *file : {"230", "132", "704", "706"})
        QTest::newRow(file) << QString::fromLatin1(file) << 16 << true;
    QTest::newRow("lorvik32") << "lorvik32" << 32 << false;
    QTest::newRow("lorvik64") << "lorvik64" << 64 << false;
    QTest::newRow("ttt64") << "ttt64" << 64 << false;
    // Twice the resolution for high-density screens, at the same depth.
    for (const char *file : {"lorvikm", "83", "82", "84", "85", "81", "slip"})
        QTest::addRow("%s@2x", file) << QStringLiteral("%1@2x").arg(file) << 32 << false;
    for (const char *file : {"230", "132", "704", "706"})
        QTest::addRow("%s@2x", file) << QStringLiteral("%1@2x").arg(file) << 32 << true;
    // Twice 64, so this one is 128 pixels wide where the other doubled bitmaps have 32.
    QTest::newRow("lorvik64@2x") << "lorvik64@2x" << 128 << false;
}

void TestMainWindow::imagesHaveTheirSizesAndDepths()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(bool, hasAlpha);
    const QString path = QStringLiteral(":/images/images/%1.bmp").arg(file);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.hasAlphaChannel(), hasAlpha);
    // The set keeps one entry per distinct colour, so an image filled with a single colour ends at
    // size 1 and fails the check below.
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 2, "a drawing, not a blank image");
}

// No white square around the 24-bit drawings, and a sharp variant for 2x screens.
void TestMainWindow::toolBarIconsStandOnTheBarAtEveryDensity()
{
    FIND_CHILD(toolBar, QToolBar, window, "mainToolBar");
    for (QAction *action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        const QIcon icon = action->icon();
        // The 32 x 32 picture is the one a 2x screen needs for a 16 x 16 icon; without it Qt would
        // stretch the small one.
        QVERIFY2(icon.availableSizes().contains(QSize(32, 32)), qPrintable(action->objectName()));
        const QImage image = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        // The transparent corner rules out a square background, and the search for one opaque
        // pixel below rules out an icon that is transparent throughout.
        QVERIFY2(qAlpha(image.pixel(0, 0)) == 0, qPrintable(action->objectName()));
        // Both loop conditions test the flag, so the search ends at the first opaque pixel.
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) == 255;
        QVERIFY2(drawn, qPrintable(action->objectName()));
    }
}

void TestMainWindow::refusedExitLeavesWindowUnchanged_data()
{
    // One flag chooses the way into the question, the other the way out of it.
    QTest::addColumn<bool>("throughQuitAction");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("close button, No") << false << false;
    QTest::newRow("close button, Escape") << false << true;
    QTest::newRow("quit action, No") << true << false;
}

void TestMainWindow::refusedExitLeavesWindowUnchanged()
{
    QFETCH(bool, throughQuitAction);
    QFETCH(bool, byEscape);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Fills the table before the refusal, so that the 14 rows and the cell compared at the end
    // show that the content survived. An empty table would prove nothing.
    trigger("actTab_PrizeRuler");

    // Declared before the answerer, whose callback writes to it by reference, and so destroyed
    // after it.
    MessageBoxRecord record;
    ModalAnswerer answerer([&](QWidget *modal) {
        // This branch records only the title and the text. The icon, buttons and default button
        // are therefore compared only in the rows answered with No.
        if (byEscape) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            record.title = box->windowTitle();
            record.text = box->text();
            // The box has no Cancel button, so QMessageBox takes No, its only button with the No
            // role, as the answer to Escape.
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            pressInMessageBox(QMessageBox::No, &record)(modal);
        }
    });
    if (throughQuitAction)
        trigger("actFile_Quit");
    else
        window->close();

    // Checked first, so that a question that was not asked is reported as such and not as a wrong
    // title.
    QVERIFY(answerer.answered());
    QCOMPARE(record.title, QStringLiteral("确认"));
    QCOMPARE(record.text, QStringLiteral("确定要退出本程序吗？"));
    if (!byEscape) {
        QCOMPARE(record.icon, QMessageBox::Question);
        QCOMPARE(record.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(record.defaultButton, QMessageBox::No);
    }
    QVERIFY(window->isVisible());
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("浮动"));
}

void TestMainWindow::standardButtonsSpeakChinese()
{
    // Must come before the box is built, because standard buttons get their texts when they are
    // created.
    QVERIFY(installToolkitTranslation(qApp));
    QStringList texts;
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Inside the lambda a failed QVERIFY leaves only the lambda, not the test.
        QVERIFY(box);
        texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    window->close();
    QCOMPARE(texts, (QStringList{"是(&Y)", "否(&N)"}));
}

void TestMainWindow::confirmedExitEndsTheEventLoop_data()
{
    QTest::addColumn<bool>("throughQuitAction");
    QTest::newRow("close button") << false;
    QTest::newRow("quit action") << true;
}

void TestMainWindow::confirmedExitEndsTheEventLoop()
{
    QFETCH(bool, throughQuitAction);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Yes, nullptr));
    // The zero timer fires only once exec() below is running. Closing the window before that would
    // leave no loop to end, since a quit has no effect on a loop started later.
    QTimer::singleShot(0, window, [this, throughQuitAction] {
        if (throughQuitAction)
            trigger("actFile_Quit");
        else
            window->close();
    });
    // Any exit code but 0 would do here, as the comparison below accepts only a normal quit.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });  // a hang fails, not stalls
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(answerer.answered());
    QVERIFY(!window->isVisible());
}

void TestMainWindow::largeNumberSlotReportsValuesAboveOneMillion_data()
{
    // The limit itself is not reported, only values above it. The message repeats the cell's text
    // unchanged, so 4995428.0 keeps its decimal, and texts that are no numbers give an empty
    // label.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("exactly one million") << "1000000"
                                         << "";
    QTest::newRow("just above") << "1000000.5"
                                << "超百万数值: 1000000.5";
    QTest::newRow("odds of 选十中十") << "8911711"
                                      << "超百万数值: 8911711";
    QTest::newRow("winnings") << "4995428.0"
                              << "超百万数值: 4995428.0";
    QTest::newRow("small") << "530.0"
                           << "";
    QTest::newRow("dash") << "-"
                          << "";
    QTest::newRow("floating prize") << "浮动"
                                    << "";
}

void TestMainWindow::largeNumberSlotReportsValuesAboveOneMillion()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    table->setRowCount(1);
    table->setColumnCount(1);
    // The table takes ownership of the item.
    table->setItem(0, 0, new QTableWidgetItem(text));
    // An old message shows that the rows expecting an empty label really clear it.
    setLabelText(3, QStringLiteral("old message"));
    // Calls the slot by name through the meta-object, which gives false if no slot has this name
    // and these two int parameters. Within one thread the call is direct, so the label is up to
    // date on the next line.
    QVERIFY(QMetaObject::invokeMethod(window, "largeNumberSlot", Q_ARG(int, 0), Q_ARG(int, 0)));
    QCOMPARE(labelText(3), message);
}

void TestMainWindow::largeNumberSlotOnCellWithoutItemOnlyClears()
{
    // Setting the counts creates no items, so the cell at 1, 1 is a null item for the slot.
    table->setRowCount(2);
    table->setColumnCount(2);
    setLabelText(3, QStringLiteral("超百万数值: 8911711"));
    QVERIFY(QMetaObject::invokeMethod(window, "largeNumberSlot", Q_ARG(int, 1), Q_ARG(int, 1)));
    QVERIFY(labelText(3).isEmpty());
}

// Destroying a window on screen hides its docks after the window's own destructor has run; the
// sanitizer build reports any slot of the window that still answers then.
void TestMainWindow::shownWindowWithItsSlipIsDestroyedCleanly()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    trigger("actTab_Slip");
    FIND_CHILD(dock, QDockWidget, window, "slipDock");
    // The dock has to be on screen, or destroying the window would have nothing to hide.
    QVERIFY(dock->isVisible());
    delete window;
    // Cleared at once, so that the shared pointer does not dangle after the test.
    window = nullptr;
}

// Creates the QApplication that widgets need. The .moc file is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
