/*
 * Opens the main window's prize, multiple-bet and banker-drag tables through their actions and
 * checks that what they show can be read and used: no text cut off, large figures spelled out in
 * tooltips, combo boxes inside the table that keep their colours and leave wheel and focus alone.
 * The data-driven tests hand an action name and spin box values to show(), then read the fixture's
 * `table`. Width is judged by cutCells(), where an empty list means that the texts fit.
 */
#include "app/mainwindow.h"
#include "gui/common/tablecells.h"
#include "tests/gui/guitest.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStatusBar>
#include <QWheelEvent>
#include <QtTest>

namespace
{

// An item without a font of its own answers font() with a default QFont, not the table's, so the
// presence of FontRole data decides which font to measure with.
QFont fontOf(const QTableWidget *table, const QTableWidgetItem *item)
{
    return item->data(Qt::FontRole).isValid() ? item->font() : table->font();
}

// Cells whose text is wider than the columns they stand in, measured with their own font.
QStringList cutCells(const QTableWidget *table)
{
    QStringList cut;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            if (!item)
                continue;
            // A spanning cell may use all its columns: over columns of 40 and 60 pixels its text
            // has 100. columnSpan() is 1 for a plain cell, which then gets its own column alone.
            int width = 0;
            for (int i = 0; i < table->columnSpan(row, column); ++i)
                width += table->columnWidth(column + i);
            // With the 6 pixels of margin added, a text of 94 pixels fits a width of 100 and one
            // of 95 is listed as cut.
            const int text = QFontMetrics(fontOf(table, item)).horizontalAdvance(item->text());
            // The delegate keeps a margin of a few pixels on each side of the text.
            if (text + 6 > width)
                cut << QStringLiteral("(%1, %2) %3").arg(row).arg(column).arg(item->text());
        }
    return cut;
}

}  // namespace

class TestReadable : public GuiTest
{
    Q_OBJECT

private slots:
    void largestInputsShowEveryTextWhole_data();
    void largestInputsShowEveryTextWhole();
    void fittingFollowsTheTableFont();
    void largeFiguresAreReadOut_data();
    void largeFiguresAreReadOut();
    void hoverActsOnlyOnThePrizeTable();
    void wheelOverTheBankerHitsScrollsTheTable();
    void bankerHitsKeepTheirColoursAfterOpening();
    void bankerHitsBoxTakesNoFocus();

private:
    // Empty `values` mark an action that asks for nothing and is triggered directly; the others
    // have their input dialog filled in.
    void show(const QByteArray &action, const SpinValues &values)
    {
        if (values.isEmpty())
            trigger(action);
        else
            runWithDialog(action, values);
    }
};

// A comboRow of -1 marks a table with no combo box to step through. Otherwise the pair is the
// box's cell: (2, 0) in the 胆拖 tables, (4, 11) in the 胆拖糖葫芦 table.
void TestReadable::largestInputsShowEveryTextWhole_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<SpinValues>("values");
    QTest::addColumn<int>("comboRow");
    QTest::addColumn<int>("comboColumn");
    QTest::newRow("prize rules") << QByteArray("actTab_PrizeRuler") << SpinValues{} << -1 << -1;
    QTest::newRow("复式 选10 over 80")
        << QByteArray("actTab_GetGameNumber")
        << SpinValues{{"spinBoxGameCount", 10}, {"spinBoxBaoCount", 80}} << -1 << -1;
    QTest::newRow("复式 选3 over 5, a narrow table")
        << QByteArray("actTab_GetGameNumber")
        << SpinValues{{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}} << -1 << -1;
    QTest::newRow("胆拖 选2, a narrow table")
        << QByteArray("actTab_DanTuoSearch")
        << SpinValues{{"spinBoxGame", 2}, {"spinBoxDanCount", 1}, {"spinBoxTuoCount", 2}} << 2 << 0;
    QTest::newRow("胆拖 选10 1/79")
        << QByteArray("actTab_DanTuoSearch")
        << SpinValues{{"spinBoxGame", 10}, {"spinBoxDanCount", 1}, {"spinBoxTuoCount", 79}} << 2
        << 0;
    QTest::newRow("复式糖葫芦 80")
        << QByteArray("actTab_FushiAll") << SpinValues{{"spinBoxCount", 80}} << -1 << -1;
    QTest::newRow("胆拖糖葫芦 80/1")
        << QByteArray("actTab_DanTuo") << SpinValues{{"spinBoxCount", 80}, {"spinBoxDanCount", 1}}
        << 4 << 11;
}

// At every banker-hit count too: the rows the combo box writes may be wider than the first.
void TestReadable::largestInputsShowEveryTextWhole()
{
    QFETCH(QByteArray, action);
    QFETCH(SpinValues, values);
    QFETCH(int, comboRow);
    QFETCH(int, comboColumn);
    show(action, values);
    QCOMPARE(cutCells(table), QStringList());
    if (comboRow < 0)
        return;
    QComboBox *box = comboAt(comboRow, comboColumn);
    QVERIFY(box);
    // The entry shown on opening was measured above, so the loop begins with the second one.
    for (int index = 1; index < box->count(); ++index) {
        box->setCurrentIndex(index);
        QCOMPARE(cutCells(table), QStringList());
    }
}

// Uses a bare table at 30 points: widths worked out from the application's usual font would be too
// small here, and cutCells() would list the texts. The title needs both columns together, the
// second row needs each for itself.
void TestReadable::fittingFollowsTheTableFont()
{
    QTableWidget wide;
    wide.setRowCount(2);
    wide.setColumnCount(2);
    wide.setFont(QFont(QStringLiteral("song"), 30));
    wide.setSpan(0, 0, 1, 2);
    wide.setItem(0, 0, new QTableWidgetItem(QStringLiteral("一个很长的标题一个很长的标题")));
    wide.setItem(1, 0, new QTableWidgetItem(QStringLiteral("3292984220240")));
    wide.setItem(1, 1, new QTableWidgetItem(QStringLiteral("1")));
    cells::fitToText(&wide);
    QCOMPARE(cutCells(&wide), QStringList());
    // Rows have to grow with the font as well, or large digits would lose their top or bottom.
    QVERIFY(wide.rowHeight(1) >= QFontMetrics(wide.font()).height());
}

// `text` is the plain figure in the cell, `tip` the grouped figure with its unit and a rounded
// reading: 4995427.97 / 10,000 = 499.5 becomes 约500万元, and 3292984220240 / 10^12 becomes 约3.29万亿元.
// A small figure such as 160 gets no tip.
void TestReadable::largeFiguresAreReadOut_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<SpinValues>("values");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a scheme's cost")
        << QByteArray("actTab_FushiAll") << SpinValues{{"spinBoxCount", 80}} << 2 << 1
        << "3292984220240"
        << "3,292,984,220,240 元（约3.29万亿元）";
    QTest::newRow("a small cost") << QByteArray("actTab_FushiAll")
                                  << SpinValues{{"spinBoxCount", 80}} << 2 << 10 << "160"
                                  << "";
    QTest::newRow("a ticket count") << QByteArray("actTab_GetGameNumber")
                                    << SpinValues{{"spinBoxGameCount", 10}, {"spinBoxBaoCount", 80}}
                                    << 2 << 1 << "1646492110120"
                                    << "1,646,492,110,120 注（约1.65万亿注）";
    QTest::newRow("the top prize")
        << QByteArray("actTab_GetGameNumber")
        << SpinValues{{"spinBoxGameCount", 10}, {"spinBoxBaoCount", 10}} << 2 << 8 << "4995427.97"
        << "4,995,427.97 元（约500万元）";
    // Above 2^24 = 16,777,216 a 32-bit float no longer holds every whole number, so a float
    // anywhere on the way would spoil the last digits of this cell.
    QTest::newRow("winnings beyond 2^24")
        << QByteArray("actTab_FushiAll") << SpinValues{{"spinBoxCount", 12}} << 4 << 1
        << "329698246.02"
        << "329,698,246.02 元（约3.30亿元）";
    QTest::newRow("whole winnings")
        << QByteArray("actTab_GetGameNumber")
        << SpinValues{{"spinBoxGameCount", 4}, {"spinBoxBaoCount", 50}} << 5 << 4 << "18089454.0"
        << "18,089,454 元（约1809万元）";
    // 3292984220240 needs 42 bits, so a double still holds it exactly; the cell shows a trailing
    // .0 that the tip drops.
    QTest::newRow("an exact stake returned")
        << QByteArray("actTab_FushiAll") << SpinValues{{"spinBoxCount", 80}} << 84 << 1
        << "3292984220240.0"
        << "3,292,984,220,240 元（约3.29万亿元）";
}

void TestReadable::largeFiguresAreReadOut()
{
    QFETCH(QByteArray, action);
    QFETCH(SpinValues, values);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    show(action, values);
    QCOMPARE(itemAt(row, column).text(), text);
    QCOMPARE(itemAt(row, column).toolTip(), tip);
}

// The prize table comes first, so that any handler it leaves connected would show itself when
// cellEntered is emitted over the next table.
void TestReadable::hoverActsOnlyOnThePrizeTable()
{
    trigger("actTab_PrizeRuler");
    runWithDialog("actTab_GetGameNumber", {{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}});
    const QStringList before{labelText(1), labelText(2), labelText(3)};
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            emit table->cellEntered(row, column);
    QCOMPARE((QStringList{labelText(1), labelText(2), labelText(3)}), before);
    trigger("actTab_PrizeRuler");
    emit table->cellEntered(8, 11);
    QCOMPARE(labelText(1), QStringLiteral("选五中5"));
}

void TestReadable::wheelOverTheBankerHitsScrollsTheTable()
{
    runWithDialog("actTab_DanTuoSearch",
                  {{"spinBoxGame", 4}, {"spinBoxDanCount", 2}, {"spinBoxTuoCount", 3}});
    QComboBox *box = comboAt(2, 0);
    QVERIFY(box);
    const QStringList rows = rowTexts(table, 3);
    const QPointF centre(box->width() / 2.0, box->height() / 2.0);
    // An angle delta of -120 is one notch of a common wheel towards the user, which makes a plain
    // combo box move to its next entry.
    QWheelEvent wheel(centre, box->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(rowTexts(table, 3), rows);
}

void TestReadable::bankerHitsKeepTheirColoursAfterOpening()
{
    runWithDialog("actTab_DanTuoSearch",
                  {{"spinBoxGame", 4}, {"spinBoxDanCount", 2}, {"spinBoxTuoCount", 3}});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QComboBox *box = comboAt(2, 0);
    QVERIFY(box && box->lineEdit());
    // Opening and closing the list comes before the choice on purpose: the line edit's palette has
    // to survive it.
    box->showPopup();
    box->hidePopup();
    chooseInCombo(2, 0, 2);
    const QPalette colours = box->lineEdit()->palette();
    QCOMPARE(colours.color(QPalette::Base), QColor(Qt::yellow));
    QCOMPARE(colours.color(QPalette::Text), QColor(Qt::red));
}

// The copy shortcut belongs to the window: nothing in the banker-drag tables may take the focus
// and with it Ctrl+C.
void TestReadable::bankerHitsBoxTakesNoFocus()
{
    runWithDialog("actTab_DanTuo", {{"spinBoxCount", 10}, {"spinBoxDanCount", 1}});
    QComboBox *box = comboAt(4, 11);
    QVERIFY(box);
    // The box and the line edit inside it each have a focus policy, so both are checked.
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    QVERIFY(box->lineEdit());
    QCOMPARE(box->lineEdit()->focusPolicy(), Qt::NoFocus);

    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Cleared first, so that the text found below can come only from this Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("10码1胆拖糖葫芦投注方案")));
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
