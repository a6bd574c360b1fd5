/*
 * Checks the prize table of the main window through its GUI: cell texts, spans, colours, fonts,
 * and the labels that follow the mouse. Before each test the table is built anew, and the tests
 * then read its cells or emit its hover signal and compare the labels. Expected prizes come from
 * one handwritten map, so they do not depend on the values the program uses. The tests share one
 * layout: hit count h sits in row 13 - h, and play type p has its prize in column 21 - 2p and its
 * odds in the column to the right.
 */
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"

#include <QAction>
#include <QtTest>

namespace
{

// The prizes as the table must show them, written out by hand: play type -> hit count -> text.
const QMap<int, QMap<int, QString>> kPrizeTexts{
    {1, {{1, "4.6"}}},
    {2, {{2, "19"}}},
    {3, {{2, "3"}, {3, "53"}}},
    {4, {{2, "3"}, {3, "5"}, {4, "100"}}},
    {5, {{3, "3"}, {4, "21"}, {5, "1000"}}},
    {6, {{3, "3"}, {4, "10"}, {5, "30"}, {6, "3000"}}},
    {7, {{0, "2"}, {4, "4"}, {5, "28"}, {6, "288"}, {7, "10000"}}},
    {8, {{0, "2"}, {4, "3"}, {5, "10"}, {6, "88"}, {7, "800"}, {8, "50000"}}},
    {9, {{0, "2"}, {4, "3"}, {5, "5"}, {6, "20"}, {7, "200"}, {8, "2000"}, {9, "300000"}}},
    {10, {{0, "2"}, {5, "3"}, {6, "5"}, {7, "80"}, {8, "800"}, {9, "8000"}, {10, "浮动"}}},
};

// A brush keeps a colour even when its style is NoBrush and it paints nothing, so the colour alone
// does not prove that the cell looks yellow.
bool isYellow(const QTableWidgetItem &item)
{
    return item.background().style() == Qt::SolidPattern &&
           item.background().color() == QColor(255, 255, 0);
}

}  // namespace

// Qt Test runs the private slots as tests, except for init() and the slots ending in _data, which
// supply the rows for the test of the same name.
class TestPrizeRuleView : public GuiTest
{
    Q_OBJECT

private slots:
    // Runs before each test function and again for each data row, so label texts left by one hover
    // case cannot decide the next.
    void init();
    void tableHasItsShapeSpansAndHeaders();
    void bodyShowsEveryPrizeAndOdds();
    void cellsHaveTheirColoursAndFonts();
    void highlightsExactlyTheOutcomesPayingAtMost200();
    void rebuildingGivesTheSameTableAndOneConnection();
    void buildKeepsThirdLabel();
    void hoverReadsOut_data();
    void hoverReadsOut();
    void hoverOverTitleHeadersAndHitCountsChangesNothing_data();
    void hoverOverTitleHeadersAndHitCountsChangesNothing();

private:
    // Also called by tests that need a build on top of an existing table.
    void build() { trigger("actTab_PrizeRuler"); }
};

void TestPrizeRuleView::init()
{
    GuiTest::init();
    build();
}

void TestPrizeRuleView::tableHasItsShapeSpansAndHeaders()
{
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(table->columnCount(), 21);
    QCOMPARE(table->columnSpan(0, 0), 21);
    QCOMPARE(table->rowSpan(1, 0), 2);
    // Each play-type header covers its prize and odds columns: i = 0 spans columns 1 and 2, i = 9
    // spans 19 and 20.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(table->columnSpan(1, 2 * i + 1), 2);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("Lorvik各游戏中奖条件、奖金及其概率"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("中奖号码个数"));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("选十"));
    QCOMPARE(cellText(table, 1, 11), QStringLiteral("选五"));
    QCOMPARE(cellText(table, 1, 19), QStringLiteral("选一"));
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("奖金"));
    QCOMPARE(cellText(table, 2, 20), QStringLiteral("概率1/N"));
    // At least the table's own widths, wider where a text needs it.
    QVERIFY(table->columnWidth(0) >= 50);
    QVERIFY(table->columnWidth(19) >= 60);
    QVERIFY(table->columnWidth(20) >= 70);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(table->hasMouseTracking());
}

void TestPrizeRuleView::bodyShowsEveryPrizeAndOdds()
{
    for (int hits = 10; hits >= 0; --hits) {
        // Rows run from 10 hits at the top to 0 at the bottom: 10 hits is row 3, 0 hits is row 13.
        const int row = 13 - hits;
        QCOMPARE(cellText(table, row, 0), QString::number(hits));
        for (int p = 1; p <= 10; ++p) {
            // Combinations absent from the map pay nothing and must show a dash in both the prize
            // and the odds cell.
            const QString prize = kPrizeTexts[p].value(hits, QStringLiteral("-"));
            QCOMPARE(cellText(table, row, 21 - 2 * p), prize);
            if (prize == QLatin1String("-"))
                QCOMPARE(cellText(table, row, 22 - 2 * p), QStringLiteral("-"));
            else
                QVERIFY(cellText(table, row, 22 - 2 * p).toInt() > 1);
        }
    }
    // Exact odds for a few cells: 10 of 10, 5 of 5 and 1 of 1.
    QCOMPARE(cellText(table, 3, 2), QStringLiteral("8911711"));
    QCOMPARE(cellText(table, 8, 12), QStringLiteral("1551"));
    QCOMPARE(cellText(table, 12, 20), QStringLiteral("4"));
    // Play types 10, 9, 8 and 7, in columns 2, 4, 6 and 8, are the ones that pay for zero hits.
    const QStringList zeroHitOdds{"22", "16", "11", "8"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cellText(table, 13, 2 + 2 * i), zeroHitOdds[i]);
}

void TestPrizeRuleView::cellsHaveTheirColoursAndFonts()
{
    const QTableWidgetItem &title = itemAt(0, 0);
    QCOMPARE(title.background().color(), QColor(255, 250, 180));
    QCOMPARE(title.foreground().color(), QColor(200, 111, 100));
    QCOMPARE(title.font().family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(title.font().pointSize(), 16);
    QCOMPARE(table->font().family(), QStringLiteral("song"));
    QCOMPARE(table->font().pointSize(), 12);
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 21; ++column)
            if (const QTableWidgetItem *item = table->item(row, column))
                QCOMPARE(item->textAlignment(), int(Qt::AlignCenter));
    for (int row = 3; row <= 13; ++row)
        for (int column = 0; column < 21; ++column) {
            // Odd columns hold prizes in black; even ones hold odds in red, as does the hit count
            // in column 0.
            const QColor expected = column % 2 ? QColor(0, 0, 0) : QColor(255, 0, 0);
            QCOMPARE(itemAt(row, column).foreground().color(), expected);
        }
}

void TestPrizeRuleView::highlightsExactlyTheOutcomesPayingAtMost200()
{
    int highlighted = 0;
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 21; ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            if (!item || !isYellow(*item))
                continue;
            ++highlighted;
            QVERIFY(row >= 3 && column >= 1);
        }
    // The map has 28 prizes of at most 200, and each colours its prize and its odds cell, giving
    // 56. The total also catches yellow cells that the loop below does not visit.
    QCOMPARE(highlighted, 56);

    for (int p = 1; p <= 10; ++p)
        for (int hits = 0; hits <= 10; ++hits) {
            const QString prize = kPrizeTexts[p].value(hits);
            const bool cheap = !prize.isEmpty() && prize != "浮动" && prize.toDouble() <= 200;
            const int row = 13 - hits;
            QCOMPARE(isYellow(itemAt(row, 21 - 2 * p)), cheap);
            QCOMPARE(isYellow(itemAt(row, 22 - 2 * p)), cheap);
        }
}

void TestPrizeRuleView::rebuildingGivesTheSameTableAndOneConnection()
{
    QStringList first;
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 21; ++column)
            first << cellText(table, row, column);
    // With the build in init() this makes three; leftover rows or altered texts would show up
    // against the first snapshot.
    build();
    build();
    QStringList third;
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 21; ++column)
            third << cellText(table, row, column);
    QCOMPARE(third, first);
    QCOMPARE(table->rowCount(), 14);
    // A build that connected again each time would leave three receivers here, and one hover would
    // be handled three times.
    QCOMPARE(ReceiverCount::of(table, SIGNAL(cellEntered(int, int))), 1);
}

void TestPrizeRuleView::buildKeepsThirdLabel()
{
    // Stale text in both labels shows the difference: a build empties the first and leaves the
    // third alone.
    setLabelText(1, QStringLiteral("old 1"));
    setLabelText(3, QStringLiteral("超百万数值: 8911711"));
    build();
    QVERIFY(labelText(1).isEmpty());
    QCOMPARE(labelText(3), QStringLiteral("超百万数值: 8911711"));
}

void TestPrizeRuleView::hoverReadsOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    // Row 8 means 13 - 8 = 5 hits, and column 11 is the prize column of play type 5, since 21 - 2
    // * 5 = 11.
    QTest::newRow("选五中5 prize") << 8 << 11 << "选五中5"
                                   << "中奖奖金：1000";
    // The odds cell shows 1551, and 1/1551 is 0.06447%. The space before the number pads it to the
    // width of 25.00000.
    QTest::newRow("选五中5 odds") << 8 << 12 << "选五中5"
                                  << "中奖概率： 0.06447%";
    // Hovering a play-type header reads out the total chance of winning, with two decimals instead
    // of five.
    QTest::newRow("选一 header") << 1 << 19 << "选一"
                                 << "总中奖概率：25.00%";
    QTest::newRow("选二 header") << 1 << 17 << "选二"
                                 << "总中奖概率： 6.01%";
    QTest::newRow("选十 header") << 1 << 1 << "选十"
                                 << "总中奖概率：11.05%";
    QTest::newRow("floating prize") << 3 << 1 << "选十中10"
                                    << "中奖奖金：浮动";
    QTest::newRow("floating odds") << 3 << 2 << "选十中10"
                                   << "中奖概率： 0.00001%";
    QTest::newRow("选一中1 odds") << 12 << 20 << "选一中1"
                                  << "中奖概率：25.00000%";
    QTest::newRow("选一中1 prize") << 12 << 19 << "选一中1"
                                   << "中奖奖金：4.6";
    QTest::newRow("选九中9 prize") << 4 << 3 << "选九中9"
                                   << "中奖奖金：300000";
    // Row 3 is 10 hits and column 3 is play type 9, an impossible outcome; the readout still names
    // it and passes the dash on without a percent sign.
    QTest::newRow("dash prize") << 3 << 3 << "选九中10"
                                << "中奖奖金：-";
    QTest::newRow("dash odds") << 3 << 4 << "选九中10"
                               << "中奖概率：-";
}

void TestPrizeRuleView::hoverReadsOut()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    // Emitting the signal directly avoids depending on the mouse position or on the cell being
    // visible.
    emit table->cellEntered(row, column);
    QCOMPARE(labelText(1), label1);
    QCOMPARE(labelText(2), label2);
}

void TestPrizeRuleView::hoverOverTitleHeadersAndHitCountsChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("title") << 0 << 0;
    QTest::newRow("中奖号码个数") << 1 << 0;
    // Column 2 lies under the span that starts at column 1; only the span's first column gives a
    // readout.
    QTest::newRow("covered part of a play-type header") << 1 << 2;
    QTest::newRow("奖金") << 2 << 5;
    QTest::newRow("概率1/N") << 2 << 6;
    QTest::newRow("hit count") << 7 << 0;
}

void TestPrizeRuleView::hoverOverTitleHeadersAndHitCountsChangesNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    // A valid hover first fills both labels with known text, so a handler that cleared or rewrote
    // them for the second cell would be noticed.
    emit table->cellEntered(8, 11);
    emit table->cellEntered(row, column);
    QCOMPARE(labelText(1), QStringLiteral("选五中5"));
    QCOMPARE(labelText(2), QStringLiteral("中奖奖金：1000"));
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the full
// class definition.
QTEST_MAIN(TestPrizeRuleView)
#include "tst_prizeruleview.moc"
