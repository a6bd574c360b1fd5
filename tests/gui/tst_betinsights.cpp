/*
 * Checks what the bet views tell the user beyond their numbers: chances in the cells' tool tips,
 * win chances and return rate on the cost label and total header, and the text that copying puts
 * on the clipboard. query() opens a view through its dialog with given spin box values, and the
 * test then reads cells and labels of the window that GuiTest makes afresh for each test. Expected
 * chances and rates are fixed texts derived from C(80, 20), the number of ways to draw 20 of 80
 * numbers.
 */
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"

#include <QClipboard>
#include <QComboBox>
#include <QtTest>

class TestBetInsights : public GuiTest
{
    Q_OBJECT

private slots:
    void hitCountsTellTheirChance_data();
    void hitCountsTellTheirChance();
    void bankerDragTipsFollowTheComboBox();
    void costAndTotalHeaderTellWhatTheBetReturns();
    void schemeCostTellsWhatTheWholeSchemeReturns_data();
    void schemeCostTellsWhatTheWholeSchemeReturns();
    void summaryIsClearedWithTheNextView();
    void betViewsClearTheSchemeAdvice_data();
    void betViewsClearTheSchemeAdvice();
    void prizeViewTellsReturnRates();
    void copyWholeTableAsTabSeparatedRows();
    void copySelectedCellsOnly();
    void copyWritesComboBoxText();

private:
    // The default file and line are taken here, so a dialog that fails to open is reported at this
    // call, not in the test.
    void query(const char *action, const QMap<QString, int> &values)
    {
        runWithDialog(action, values);
    }
    QString clipboardAfter(const char *action)
    {
        trigger(action);
        return QGuiApplication::clipboard()->text();
    }
};

void TestBetInsights::hitCountsTellTheirChance_data()
{
    // Rows 0 and 1 are headings and row 2 is the case of every covered number drawn, one fewer
    // with each row down, so row = 2 + covered - drawn: 1 of 2 drawn is row 3, and 21 of 30 is row
    // 11.
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tip");
    // 2 covered, 1 drawn: 2 * 20 * 60 / (80 * 79) = 37.97%; both drawn: 20 * 19 / (80 * 79).
    QTest::newRow("one of two drawn") << 1 << 2 << 3 << "一期开出此结果的概率：37.97%（约 1/3）";
    QTest::newRow("two of two drawn") << 1 << 2 << 2 << "一期开出此结果的概率：6.013%（约 1/17）";
    QTest::newRow("ten of ten drawn")
        << 1 << 10 << 2 << "一期开出此结果的概率：0.00001122%（约 1/8,911,711）";
    QTest::newRow("21 drawn") << 1 << 30 << 11 << "不可能出现：每期只开出20个号码";
    QTest::newRow("61 undrawn") << 7 << 70 << 63 << "不可能出现：每期未开出的号码只有60个";
    // The edges are possible: exactly one draw of C(80, 20) each.
    const QString oneDraw = QStringLiteral("一期开出此结果的概率：约 1/354亿亿");
    QTest::newRow("all 20 of 20 drawn") << 1 << 20 << 2 << oneDraw;
    QTest::newRow("60 undrawn") << 7 << 60 << 62 << oneDraw;
}

void TestBetInsights::hitCountsTellTheirChance()
{
    QFETCH(int, playType);
    QFETCH(int, covered);
    QFETCH(int, row);
    QFETCH(QString, tip);
    query("actTab_GetGameNumber", {{"spinBoxGameCount", playType}, {"spinBoxBaoCount", covered}});
    QCOMPARE(cellTip(row, 0), tip);
}

void TestBetInsights::bankerDragTipsFollowTheComboBox()
{
    query("actTab_DanTuoSearch",
          {{"spinBoxGame", 4}, {"spinBoxDanCount", 2}, {"spinBoxTuoCount", 3}});
    const QString allDrawn = cellTip(2, 1);
    QVERIFY(allDrawn.startsWith(QStringLiteral("一期开出此结果的概率：")));
    // The combo box in row 2 governs row 5 as well. It starts at both bankers drawn, so index 2
    // stands for none.
    chooseInCombo(2, 0, 2);
    // No banker drawn: C(3, 3) C(75, 17) / C(80, 20) for all three drags, C(75, 20) / C(80, 20)
    // for none.
    QCOMPARE(cellTip(2, 1), QStringLiteral("一期开出此结果的概率：0.8394%（约 1/119）"));
    QCOMPARE(cellTip(5, 1), QStringLiteral("一期开出此结果的概率：22.72%（约 1/4）"));
    QVERIFY(cellTip(5, 1) != allDrawn);

    query("actTab_DanTuo", {{"spinBoxCount", 10}, {"spinBoxDanCount", 1}});
    const QString before = cellTip(5, 0);
    chooseInCombo(4, 11, 1);
    QVERIFY(cellTip(5, 0) != before);
    QCOMPARE(cellText(table, 5, 0), QStringLiteral("9"));  // the hit counts themselves stay
}

void TestBetInsights::costAndTotalHeaderTellWhatTheBetReturns()
{
    query("actTab_GetGameNumber", {{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}});
    // 选3 over 5 numbers, 20 yuan: two or more drawn win something (9 yuan for two), three or
    // more win back the cost. Reference figures from exact fractions of C(80, 20).
    const QString tip = labelTip(2);
    // C(5, 3) = 10 tickets at 2 yuan make the 20 yuan that the return rate divides by. The 57.58%
    // is also the rate of a single 选三 ticket in prizeViewTellsReturnRates(), since expected prizes
    // add up however much the tickets overlap.
    QCOMPARE(tip, QStringLiteral(
                      "中奖概率：36.71%（约 1/3）\n回本概率：9.667%（约 1/10）\n"
                      "每期期望中奖金额：11.52元\n每期中奖金额标准差：33.66元\n返奖率：57.58%"));
    QCOMPARE(cellTip(1, 3), tip);
    QCOMPARE(cellText(table, 1, 3), QStringLiteral("总中奖金额"));

    query("actTab_FushiAll", {{"spinBoxCount", 10}});
    QVERIFY(labelTip(2).contains(QStringLiteral("返奖率：")));
    QCOMPARE(cellTip(1, 11), labelTip(2));

    query("actTab_DanTuoSearch",
          {{"spinBoxGame", 5}, {"spinBoxDanCount", 1}, {"spinBoxTuoCount", 9}});
    QVERIFY(labelTip(2).endsWith(QStringLiteral("每期中奖金额标准差：883.04元\n返奖率：57.53%")));
    QCOMPARE(cellTip(1, 5), labelTip(2));
}

// Every play type, the 2 yuan returned for no hit and the scheme's whole cost count; references
// from exact fractions over C(80, 20).
void TestBetInsights::schemeCostTellsWhatTheWholeSchemeReturns_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("bankers");
    QTest::addColumn<QString>("tip");
    // Every choice of one to ten of the 10 numbers is a ticket: 2^10 - 1 = 1023 tickets, 2046
    // yuan, and 1179.83 / 2046 = 57.67%.
    QTest::newRow("10码复式糖葫芦")
        << QByteArray("actTab_FushiAll") << 10 << 0
        << "中奖概率：100.00%\n回本概率：6.466%（约 1/15）\n每期期望中奖金额：1179.83元\n"
           "每期中奖金额标准差：7869.95元\n返奖率：57.67%";
    // Tickets join the banker with one to nine of the other numbers: 2^9 - 1 = 511 tickets, 1022
    // yuan, and 589.35 / 1022 = 57.67%.
    QTest::newRow("10码1胆拖糖葫芦")
        << QByteArray("actTab_DanTuo") << 10 << 1
        << "中奖概率：98.20%\n回本概率：12.36%（约 1/8）\n每期期望中奖金额：589.35元\n"
           "每期中奖金额标准差：5990.63元\n返奖率：57.67%";
}

void TestBetInsights::schemeCostTellsWhatTheWholeSchemeReturns()
{
    QFETCH(QByteArray, action);
    QFETCH(int, total);
    QFETCH(int, bankers);
    QFETCH(QString, tip);
    QMap<QString, int> values{{"spinBoxCount", total}};
    if (bankers > 0)
        values.insert(QStringLiteral("spinBoxDanCount"), bankers);
    query(action.constData(), values);
    QCOMPARE(labelTip(2), tip);
    QCOMPARE(cellTip(1, 11), tip);
}

void TestBetInsights::summaryIsClearedWithTheNextView()
{
    query("actTab_GetGameNumber", {{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}});
    // Shown to be set first, or the check for an empty tip would prove nothing.
    QVERIFY(!labelTip(2).isEmpty());
    trigger("actTab_PrizeRuler");
    QVERIFY(labelTip(2).isEmpty());
}

void TestBetInsights::betViewsClearTheSchemeAdvice_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<SpinValues>("values");
    QTest::newRow("复式投注") << QByteArray("actTab_GetGameNumber")
                              << SpinValues{{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}};
    QTest::newRow("胆拖投注") << QByteArray("actTab_DanTuoSearch")
                              << SpinValues{{"spinBoxGame", 4},
                                            {"spinBoxDanCount", 2},
                                            {"spinBoxTuoCount", 3}};
    QTest::newRow("复式糖葫芦") << QByteArray("actTab_FushiAll")
                                << SpinValues{{"spinBoxCount", 10}};
}

void TestBetInsights::betViewsClearTheSchemeAdvice()
{
    QFETCH(QByteArray, action);
    QFETCH(SpinValues, values);
    // The banker-drag scheme view fills status label 3, which the next view must empty.
    query("actTab_DanTuo", {{"spinBoxCount", 10}, {"spinBoxDanCount", 1}});
    QVERIFY(!labelText(3).isEmpty());
    query(action.constData(), values);
    QVERIFY(labelText(3).isEmpty());
}

void TestBetInsights::prizeViewTellsReturnRates()
{
    trigger("actTab_PrizeRuler");
    // One ticket's expected prize over its 2 yuan, from exact fractions over C(80, 20).
    const QStringList rates{"57.50%", "57.40%", "57.90%", "57.43%", "57.73%",
                            "57.53%", "58.02%", "57.58%", "57.12%", "57.50%"};
    for (int i = 0; i < rates.size(); ++i)  // 选十 in column 1 .. 选一 in column 19
        QCOMPARE(cellTip(1, 2 * i + 1), QStringLiteral("单注返奖率：") + rates[i]);
    // 选一 has a single prize, so its share of 1.1500 yuan over the 2 yuan price is the whole 57.50%
    // above.
    QCOMPARE(cellTip(12, 19), QStringLiteral("每注期望奖金中的份额：1.1500元"));
    QVERIFY(cellTip(3, 1).startsWith(QStringLiteral("每注期望奖金中的份额：0.56")));
    QVERIFY(cellTip(3, 3).isEmpty());    // no prize, nothing to add
    QVERIFY(cellTip(12, 20).isEmpty());  // odds cells keep their hover read-out
}

void TestBetInsights::copyWholeTableAsTabSeparatedRows()
{
    query("actTab_GetGameNumber", {{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}});
    // With four of the five numbers drawn, C(4, 3) = 4 tickets have three hits and C(4, 2) = 6
    // have two, so 4 * 53 + 6 * 3 = 230. The title fills only the first cell, and its three empty
    // neighbours still give tabs.
    const QString expected = QStringLiteral("5码复式 选3游戏复式投注金额及中奖速查表\t\t\t\n"
                                            "中号码个数\t1等个数\t2等个数\t总中奖金额\n"
                                            "5\t10\t0\t530.0\n"
                                            "4\t4\t6\t230.0\n"
                                            "3\t1\t6\t71.0\n"
                                            "2\t0\t3\t9.0\n");
    // With nothing selected, copy takes the whole table.
    table->clearSelection();
    QCOMPARE(clipboardAfter("actEdit_Copy"), expected);
    table->setCurrentCell(3, 2);
    QCOMPARE(clipboardAfter("actEdit_CopyTable"), expected);

    FIND_CHILD(copy, QAction, window, "actEdit_Copy");
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(table->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(table->actions().size(), 1);
    QCOMPARE(table->actions().first()->text(), QStringLiteral("复制表格"));
}

void TestBetInsights::copySelectedCellsOnly()
{
    query("actTab_GetGameNumber", {{"spinBoxGameCount", 3}, {"spinBoxBaoCount", 5}});
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 3), true);
    QCOMPARE(clipboardAfter("actEdit_Copy"), QStringLiteral("10\t0\t530.0\n4\t6\t230.0\n"));
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
    table->setRangeSelected(QTableWidgetSelectionRange(4, 3, 4, 3), true);
    // The two cells are opposite corners, and the copy is the rectangle around them, rows 2 to 4
    // by columns 0 to 3, with unselected cells left blank to keep the positions.
    QCOMPARE(clipboardAfter("actEdit_Copy"), QStringLiteral("5\t\t\t\n\t\t\t\n\t\t\t71.0\n"));
}

void TestBetInsights::copyWritesComboBoxText()
{
    query("actTab_DanTuoSearch",
          {{"spinBoxGame", 4}, {"spinBoxDanCount", 2}, {"spinBoxTuoCount", 3}});
    table->clearSelection();
    const QStringList lines = clipboardAfter("actEdit_Copy").split(QLatin1Char('\n'));
    // The leading 2 is the combo box's text. Three drags with both bankers make C(3, 2) = 3
    // tickets of four hits, 300 yuan; with two drags drawn, one such ticket and two of three hits
    // give 100 + 2 * 5 = 110.
    QCOMPARE(lines.value(2), QStringLiteral("2\t3\t3\t0\t0\t300.0"));
    QCOMPARE(lines.value(3), QStringLiteral("\t2\t1\t2\t0\t110.0"));
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included below for
// the slots to be found and linked.
QTEST_MAIN(TestBetInsights)
#include "tst_betinsights.moc"
