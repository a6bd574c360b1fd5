// The draws kept on this machine through the real window: 导入开奖 twice, 号码走势 against the
// draws counted by hand, and a plan recorded in 成绩单 that settles when its draw comes in.
#include "app/files/drawstore.h"
#include "app/mainwindow.h"
#include "app/taskrunner.h"
#include "tests/gui/guitest.h"

#include <QCryptographicHash>
#include <QProgressDialog>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// Five draws: issue 2026001 + i holds 01 .. 05 rotated, so that number n's count is known.
QString fiveDraws()
{
    QString text = QStringLiteral("期号,日期,号码\n");
    for (int i = 0; i < 5; ++i) {
        QStringList numbers;
        // Draw i holds 4i + 1 to 4i + 20, so the last one, i = 4, has 17 to 36 and the modulo
        // never wraps here. trendCountsWhatWasDrawn counts on exactly these ranges.
        for (int k = 0; k < 20; ++k)
            numbers << QString::number((i * 4 + k) % 80 + 1);
        text += QStringLiteral("%1,2026-03-0%2,%3\n")
                    .arg(2026001 + i)
                    .arg(i + 1)
                    .arg(numbers.join(','));
    }
    return text;
}

// Draws 3000000 .. 3000000 + count - 1, each 01 .. 20 shifted by its issue.
QByteArray manyDraws(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += QByteArray::number(3000000 + i);
        // Twenty consecutive numbers that wrap from 80 to 1, as in 80, 1 .. 19 for i = 79. They
        // stay distinct within a draw whatever the issue is.
        for (int k = 0; k < 20; ++k)
            text += ' ' + QByteArray::number((i + k) % 80 + 1);
        text += '\n';
    }
    return text;
}

// Lets a test prove that a file kept its exact bytes. A file that can't be opened gives an empty
// array, which is never a SHA-256 digest.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Whether a progress box shows anywhere.
bool progressShows()
{
    // Boxes are found as descendants of the top-level windows. One that exists but is hidden
    // doesn't count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        for (auto *dialog : widget->findChildren<QProgressDialog *>())
            if (dialog->isVisible())
                return true;
    return false;
}

}  // namespace

// Each test feeds draws in through importFile or the clipboard and then reads the table, the
// labels and the message boxes. Storing and counting run as tasks, so results are read only after
// WAIT_FOR_TASK or a QTRY macro has let them finish.
class TestDraws : public GuiTest
{
    Q_OBJECT

private slots:
    void importTwiceAddsOnlyWhatIsNew();
    void trendCountsWhatWasDrawn();
    void ledgerSettlesWhenTheDrawComesIn();
    void anEntryRecordedByMistakeIsRemoved();
    void aDamagedStoreIsRefusedAndNeverWritten();
    void cancelWhileStoringLeavesTheStore();
    void aQuickTaskLeavesNoProgressBoxBehind();
    void aTaskThatThrowsSaysSo();

private:
    // Presses 记入成绩单 and accepts the issue offered, kept in `offered`.
    void recordSlipPlan(QString *offered = nullptr)
    {
        // The check inside returns from this lambda only, not from the test.
        ModalAnswerer answerer([offered](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY2(dialog, "the issue was expected to be asked for");
            if (offered)
                *offered = dialog->textValue();
            // Queued, so that the dialog closes from its own event loop after this answer has
            // returned, not in the middle of it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        if (auto *button = findChecked<QPushButton>(window, QStringLiteral("btnLedger")))
            button->click();
        WAIT_FOR_TASK();
    }

    // Imports a file of `text`; `more` answers the message boxes that follow.
    void importFile(const QString &text, const QVector<ModalAnswerer::Answer> &more = {})
    {
        // The directory and its file are deleted when this function returns, which is why it waits
        // for the import task at its end.
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("draws.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing writes out the buffered text; until then the import could find the file empty or
        // cut short.
        file.close();
        ModalAnswerer answerer(QVector<ModalAnswerer::Answer>{chooseFile(path)} + more);
        trigger("actImportDraws");
        // The file chooser counts as one answer, and each expected message box adds one. Waiting
        // for the full count keeps the answerer alive until the last box is closed.
        QTRY_COMPARE(answerer.answeredCount(), 1 + more.size());
        WAIT_FOR_TASK();
    }
};

void TestDraws::importTwiceAddsOnlyWhatIsNew()
{
    importFile(fiveDraws());
    QCOMPARE(labelText(3), QStringLiteral("新增5期；库中共5期"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("开奖历史：共5期"));
    // Rows 2 to 6 hold the five draws in falling order, so the row checked next is the oldest,
    // 2026001.
    QCOMPARE(cellText(table, 2, 0), QStringLiteral("2026005"));  // newest first
    QCOMPARE(cellText(table, 6, 1), QStringLiteral("2026-03-01"));
    importFile(fiveDraws());
    // Importing the same file again must neither double the draws nor report a conflict, as the
    // numbers are equal.
    QCOMPARE(labelText(3), QStringLiteral("新增0期（文件中5期已在库中）；库中共5期"));
    // 2026003 again with other numbers (it holds 09 .. 28).
    QStringList other;
    for (int n = 41; n <= 60; ++n)
        other << QString::number(n);
    MessageBoxRecord box;
    importFile(QStringLiteral("2026003,2026-03-03,") + other.join(','),
               {pressInMessageBox(QMessageBox::Ok, &box)});
    // The same issue with different numbers is named and left out, so the total stays at 5.
    QCOMPARE(box.text, QStringLiteral("新增0期；1期与已存号码不同，未导入：2026003；库中共5期"));
    QCOMPARE(labelText(3), box.text);
}

void TestDraws::trendCountsWhatWasDrawn()
{
    importFile(fiveDraws());
    trigger("actTab_Stats");
    QComboBox *choice = comboAt(1, 0);
    QVERIFY(choice);
    QCOMPARE(choice->objectName(), QStringLiteral("comboStatsDraws"));
    chooseInCombo(1, 0, 3);  // 全部
    QTRY_COMPARE(cellText(table, 0, 0), QStringLiteral("号码走势：全部5期"));
    // By hand: draw i holds 4i+1 .. 4i+20.
    for (int number : {1, 5, 20, 24, 36, 80}) {
        int drawn = 0, sinceNewest = -1;
        // Goes from the newest draw to the oldest, so the first hit gives the number of draws
        // since. Number 5 is in draws 0 and 1 only: drawn twice, last seen 4 - 1 = 3 draws ago.
        for (int i = 4; i >= 0; --i) {
            const bool in = number >= 4 * i + 1 && number <= 4 * i + 20;
            drawn += in;
            if (in && sinceNewest < 0)
                sinceNewest = 4 - i;
        }
        // Number 1 stands in row 3, below the title, the combo box and the headings.
        const QStringList row = rowTexts(table, 2 + number);
        QCOMPARE(row.value(0), QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
        QCOMPARE(row.value(1), QString::number(drawn));
        // A number that never came up, such as 80, shows the count of all draws, here 5.
        QCOMPARE(row.value(4), QString::number(sinceNewest < 0 ? 5 : sinceNewest));
    }
    QCOMPARE(labelText(3), QStringLiteral("每期每个号码被开出的概率都是25%，与过去的走势无关"));
}

void TestDraws::ledgerSettlesWhenTheDrawComesIn()
{
    importFile(fiveDraws());
    trigger("actTab_Slip");
    if (auto *combo = findChecked<QComboBox>(window, QStringLiteral("comboPlayType")))
        combo->setCurrentIndex(1);  // 选2
    if (auto *line = findChecked<QLineEdit>(window, QStringLiteral("lineNumbers"))) {
        line->setText(QStringLiteral("01 02 03"));
        // setText doesn't emit textEdited, which Qt sends only when a user types, so the test
        // emits it to make the page take up the numbers.
        emit line->textEdited(line->text());
    }
    QString offered;
    recordSlipPlan(&offered);
    // The issue offered is the one after the newest stored draw, 2026005.
    QCOMPARE(offered, QStringLiteral("2026006"));
    QCOMPARE(rowTexts(table, 2).value(5), QStringLiteral("等待开奖"));

    // 01 02 03 all drawn: each of the three 选2 tickets hits 2 and wins 19 yuan.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("2026006 01 02 03 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n"));
    trigger("actPasteDraws");
    WAIT_FOR_TASK();
    WAIT_FOR_TASK();
    // One label reports both the stored draw and the settled plan, so it is read only after the
    // waits above.
    QCOMPARE(labelText(3), QStringLiteral("新增1期；库中共6期；成绩单有1条已开奖"));
    // Three numbers make C(3, 2) = 3 tickets: 6 yuan paid, 3 * 19 = 57 won, 51 gained. The return
    // rate below is 57 / 6 = 950%.
    QCOMPARE(rowTexts(table, 2), (QStringList{"2026006", "选2复式3码", "6", "57", "51", "已开奖"}));
    QCOMPARE(cellText(table, 3, 0), QStringLiteral("中2个：3注，57元"));
    QCOMPARE(table->item(2, 1)->toolTip(), QStringLiteral("01 02 03"));
    QVERIFY2(cellText(table, 5, 0).startsWith(QStringLiteral("实际返奖率950.0%")),
             qPrintable(cellText(table, 5, 0)));

    // The verdict wraps on a taller row; the next view's rows are of one height again.
    QVERIFY(table->rowHeight(5) > table->rowHeight(2));
    trigger("actTab_Stats");
    // Rows 3 to 82 belong to the numbers 1 to 80; a tall row left over from the ledger would
    // differ from row 3.
    for (int row = 4; row < 3 + 80; ++row)
        QCOMPARE(table->rowHeight(row), table->rowHeight(3));
}

void TestDraws::anEntryRecordedByMistakeIsRemoved()
{
    importFile(fiveDraws());
    trigger("actTab_Slip");
    if (auto *line = findChecked<QLineEdit>(window, QStringLiteral("lineNumbers"))) {
        line->setText(QStringLiteral("01 02 03 04 05"));
        emit line->textEdited(line->text());
    }
    recordSlipPlan();
    if (auto *line = findChecked<QLineEdit>(window, QStringLiteral("lineNumbers"))) {
        line->setText(QStringLiteral("01 02 03 04 05 06"));
        emit line->textEdited(line->text());
    }
    // The second plan has six numbers instead of five, so that the two entries read differently
    // and the one that survives can be recognised.
    recordSlipPlan();
    QCOMPARE(cellText(table, 4, 5), QStringLiteral("2条等待开奖"));
    const QString second = cellText(table, 3, 1);
    QVERIFY(second != cellText(table, 2, 1));

    QStringList offered;
    {
        ModalAnswerer answerer([&offered](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY2(dialog, "the entry was expected to be asked for");
            offered = dialog->comboBoxItems();
            // Picks the first entry offered. The other one must then move up from row 3 to row 2,
            // as the last comparison checks.
            dialog->setTextValue(offered.value(0));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        trigger("actForgetEntry");
        QTRY_VERIFY(answerer.answered());
        WAIT_FOR_TASK();
    }
    QCOMPARE(offered.size(), 2);
    QVERIFY2(offered.value(0).startsWith(QStringLiteral("1. 第2026006期")),
             qPrintable(offered.value(0)));
    QCOMPARE(labelText(3), QStringLiteral("已删除成绩单记录：") + offered.value(0));
    QCOMPARE(cellText(table, 3, 5), QStringLiteral("1条等待开奖"));
    QCOMPARE(cellText(table, 2, 1), second);
}

// A store with an impossible row: every use names it, nothing from it shows, and an import
// neither asks for a file nor writes.
void TestDraws::aDamagedStoreIsRefusedAndNeverWritten()
{
    importFile(fiveDraws());
    // The old window goes before the row is altered, and a new one is made afterwards, so that the
    // checks run in a window that starts with the damaged store.
    delete window;
    const QString path = DrawStore::defaultPath();
    {
        // The block ends the life of the QSqlDatabase object before removeDatabase is called; Qt
        // wants no copy of a connection left at that point.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec("UPDATE draws SET issue = '<h1>BIG</h1>' WHERE issue = "
                                         "'2026003'"));
        database.close();
    }
    QSqlDatabase::removeDatabase("damage");
    // Taken after the damage was done, so the comparison at the end covers just what the three
    // actions did.
    const QByteArray before = digestOf(path);
    window = new MainWindow;
    // The table belonged to the deleted window, so this pointer has to be looked up anew along
    // with the window.
    table = findChecked<QTableWidget>(window, QStringLiteral("tableWidget"));
    for (const char *action : {"actImportDraws", "actTab_Stats", "actTab_Ledger"}) {
        MessageBoxRecord box;
        // Starts as AutoText, under which Qt could render the tags in the issue as a heading. The
        // message must set PlainText for the later comparison to hold.
        Qt::TextFormat format = Qt::AutoText;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *message = qobject_cast<QMessageBox *>(modal))
                format = message->textFormat();
            pressInMessageBox(QMessageBox::Ok, &box)(modal);
        });
        trigger(action);
        QTRY_VERIFY(answerer.answered());
        WAIT_FOR_TASK();
        QVERIFY2(box.text.startsWith(QStringLiteral("开奖库已损坏：“") + path), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("有一期的期号“<h1>BIG</h1>”不是数字")),
                 qPrintable(box.text));
        QCOMPARE(format, Qt::PlainText);
        QVERIFY(!cellText(table, 0, 0).contains(QStringLiteral("号码走势")));
    }
    QCOMPARE(digestOf(path), before);
}

// 取消 while the draws are written: the transaction is rolled back and the window says so.
void TestDraws::cancelWhileStoringLeavesTheStore()
{
    importFile(fiveDraws());
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("many.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // So many draws keep the writing going long enough for the 20 ms timer to catch its progress
    // box.
    file.write(manyDraws(300000));
    file.close();
    QTimer presser;
    bool pressed = false;
    connect(&presser, &QTimer::timeout, [&] {
        // Waits for the box whose label speaks of storing, so that the cancel falls into the
        // writing and not into the reading before it. The flag limits this to one press.
        for (auto *dialog : window->findChildren<QProgressDialog *>())
            if (dialog->isVisible() && dialog->labelText().startsWith(QStringLiteral("正在存入")) &&
                !pressed) {
                pressed = true;
                if (auto *button = dialog->findChild<QPushButton *>())
                    button->click();
            }
    });
    presser.start(20);
    ModalAnswerer answerer(chooseFile(path));
    trigger("actImportDraws");
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 60000);
    WAIT_FOR_TASK();
    QCOMPARE(labelText(3), QStringLiteral("已取消，开奖号码没有存入，开奖库未变"));
    trigger("actTab_Draws");
    // Opens the history afresh from the store, which shows the five draws from before and none of
    // the cancelled ones.
    QTRY_COMPARE(cellText(table, 0, 0), QStringLiteral("开奖历史：共5期"));
}

// A task that ends within a moment and opens a message: no progress box comes up over it.
void TestDraws::aQuickTaskLeavesNoProgressBoxBehind()
{
    FIND_CHILD(tasks, TaskRunner, window, QStringLiteral("taskRunner"));
    bool shownOverTheMessage = false;
    ModalAnswerer answerer([&](QWidget *modal) {
        // qWait keeps the event loop running while the message is up, so a progress box that was
        // due with a delay would have its chance to appear.
        QTest::qWait(1000);  // read as a person does
        shownOverTheMessage = progressShows();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
    });
    tasks->run<int>(
        QStringLiteral("正在读取开奖号码…"),
        [](lorvik::Progress *) {
            QThread::msleep(300);
            return 1;
        },
        [this](int &&, bool) {
            // The message opens inside the callback for the finished task, so that callback is
            // still running while the box waits to be answered.
            QMessageBox::information(window, QStringLiteral("提示"), QStringLiteral("已完成"));
        });
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 10000);
    WAIT_FOR_TASK();
    QVERIFY(!shownOverTheMessage);
    QVERIFY(!progressShows());
}

void TestDraws::aTaskThatThrowsSaysSo()
{
    FIND_CHILD(tasks, TaskRunner, window, QStringLiteral("taskRunner"));
    MessageBoxRecord box;
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
    bool done = false;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // which doesn't fit run<int>.
    tasks->run<int>(
        QStringLiteral("正在分析…"), [](lorvik::Progress *) -> int { throw std::bad_alloc(); },
        [&done](int &&, bool) { done = true; });
    QTRY_VERIFY(answerer.answered());
    WAIT_FOR_TASK();
    QCOMPARE(box.text, QStringLiteral("内存不足，这项工作已停止，没有改动任何文件"));
    // The callback for a finished task must not run after an exception, as there is no result to
    // hand over. The runner must also be free again for the next task.
    QVERIFY(!done);
    QVERIFY(!tasks->busy());
}

QTEST_MAIN(TestDraws)
#include "tst_draws.moc"
