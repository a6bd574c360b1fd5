/*
 * Checks the two banker-and-drag (胆拖) views, the prize table for one game and the 糖葫芦 scheme
 * across several games, by driving the real window. A test sends spin box values through
 * queryDantuo or buildScheme, then reads the shared table and labels back as text. A ticket holds
 * every banker plus enough drags to fill the game and costs 2 yuan, so the expected figures follow
 * from counting tickets. A combo box inside the table picks how many bankers were drawn, and the
 * rows under it run from all drags drawn down to none. Tests that a refused or cancelled dialog
 * leaves the view alone build a good view first.
 */
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"
#include "tests/reference.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace
{

// Expected in full when a query costs more than the limit; a query within the limit must leave the
// recorded text empty.
const QString kLimitText = QStringLiteral("本方案投注额超过了限额");

// Both row bounds are inclusive: rows 2 to 9 give eight texts, top to bottom.
QStringList columnTexts(const QTableWidget *table, int column, int firstRow, int lastRow)
{
    QStringList texts;
    for (int row = firstRow; row <= lastRow; ++row)
        texts << cellText(table, row, column);
    return texts;
}

// A default QBrush has the style NoBrush, so the style test tells a colour that was really set
// from an item left with its default foreground.
bool isRed(const QTableWidgetItem &item)
{
    return item.foreground().style() == Qt::SolidPattern &&
           item.foreground().color() == QColor(255, 0, 0);
}

}  // namespace

class TestDantuoViews : public GuiTest
{
    Q_OBJECT

private slots:
    void queryDialogOpensPreset();
    void queryForDialogDefaults();
    void queryWritesZeroHitRowFromTheCost();
    void queryRefusals_data();
    void queryRefusals();
    void queryCancelLeavesThePreviousView();
    void queryLimitWarningGoesByCost_data();
    void queryLimitWarningGoesByCost();
    void hugeQueryHasItsExactCost();

    void schemeForDialogDefaults();
    void schemeDialogOpensPresetWithItsRanges();
    void schemeRowsForEveryBankerHitCount_data();
    void schemeRowsForEveryBankerHitCount();
    void schemeTotalsAreExactSums_data();
    void schemeTotalsAreExactSums();
    void schemeWithTwoBankers();
    void schemeWithNineBankers();
    void schemeColoursCostsAboveTheLimitRed();
    void schemeRefusesTotalNotAboveBankers();
    void schemeCancelShowsNothing();
    void hugeSchemeHasItsExactCost();

private:
    MessageBoxRecord queryDantuo(int game, int dan, int tuo);
    MessageBoxRecord buildScheme(int total, int dan);
};

// Returns what the message box said, if one came up. An empty text therefore means that the query
// went through without a warning or a refusal.
MessageBoxRecord TestDantuoViews::queryDantuo(int game, int dan, int tuo)
{
    return runWithDialog(
        "actTab_DanTuoSearch",
        {{"spinBoxGame", game}, {"spinBoxDanCount", dan}, {"spinBoxTuoCount", tuo}});
}

// The first argument counts bankers and drags together, unlike in queryDantuo, where the drags are
// given on their own: 10 and 1 here mean 1 banker and 9 drags.
MessageBoxRecord TestDantuoViews::buildScheme(int total, int dan)
{
    return runWithDialog("actTab_DanTuo", {{"spinBoxCount", total}, {"spinBoxDanCount", dan}});
}

void TestDantuoViews::queryDialogOpensPreset()
{
    QVector<int> values;
    QString title;
    // Two answers are queued because cancelling this dialog brings up a message box, which has to
    // be closed too before trigger can return. The first answer reads the spin boxes before it
    // presses cancel, while the dialog still exists.
    ModalAnswerer answerer(
        {[&](QWidget *dialog) {
             title = dialog->windowTitle();
             for (const char *name : {"spinBoxGame", "spinBoxDanCount", "spinBoxTuoCount"}) {
                 FIND_CHILD(box, QSpinBox, dialog, name);
                 values << box->value() << box->minimum() << box->maximum();
             }
             pressCancel()(dialog);
         },
         pressInMessageBox(QMessageBox::Ok, nullptr)});
    trigger("actTab_DanTuoSearch");
    QCOMPARE(title, QStringLiteral("胆拖投注查询"));
    // Three numbers for each spin box in the order of the loop: value, minimum, maximum. The game
    // opens at 4 within 1 to 10, the bankers at 2 within 1 to 9, the drags at 3 within 2 to 80.
    QCOMPARE(values, (QVector<int>{4, 1, 10, 2, 1, 9, 3, 2, 80}));
}

void TestDantuoViews::queryForDialogDefaults()
{
    QVERIFY(queryDantuo(4, 2, 3).text.isEmpty());
    // A title row, a heading row and one row for each drag hit count from 3 down to 0 make six,
    // that is, the drags plus three.
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("2胆3拖 选4游戏胆拖投注金额及中奖速查表"));
    QCOMPARE(rowTexts(table, 1), (QStringList{"中胆码个数", "中拖码个数", "1等个数", "2等个数",
                                              "3等个数", "总中奖金额"}));
    QCOMPARE(labelText(1), QStringLiteral("选4之胆2拖3"));
    // Each ticket takes both bankers and 2 of the 3 drags, which makes 3 tickets at 2 yuan.
    QCOMPARE(labelText(2), QStringLiteral("总投注额：6元"));

    QComboBox *combo = comboAt(2, 0);
    QVERIFY(combo);
    // Two bankers can be hit 2, 1 or 0 times. The items run downwards, so index i stands for
    // (bankers - i) hits, a rule that the later calls of chooseInCombo rely on.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("2"));
    QCOMPARE(combo->itemText(2), QStringLiteral("0"));
    QVERIFY(combo->lineEdit()->isReadOnly());
    QCOMPARE(combo->lineEdit()->styleSheet(), QStringLiteral("background-color:yellow;color:red"));

    // Column 0 of this row holds the combo box and is skipped. With everything drawn, all 3
    // tickets hit 4 numbers at 100 yuan each.
    QCOMPARE(rowTexts(table, 2).mid(1), (QStringList{"3", "3", "0", "0", "300.0"}));
    // With 2 of the 3 drags drawn, one ticket holds both and hits 4, and the other two hit 3: 100
    // + 2 * 5 = 110.
    QCOMPARE(rowTexts(table, 3), (QStringList{"", "2", "1", "2", "0", "110.0"}));
    QCOMPARE(rowTexts(table, 4), (QStringList{"", "1", "0", "2", "1", "13.0"}));
    QCOMPARE(rowTexts(table, 5), (QStringList{"", "0", "0", "0", "3", "9.0"}));
    QCOMPARE(itemAt(3, 1).background().color(), QColor(255, 255, 0));

    combo->setCurrentIndex(2);  // banker hits 0
    // Without a banker drawn, a ticket can hit no more than its two drags, so 3 tickets at 3 yuan
    // give 9. The choice rewrites the rows in place, and the title checked below stays as it was.
    QCOMPARE(rowTexts(table, 2).mid(1), (QStringList{"3", "0", "0", "3", "9.0"}));
    QCOMPARE(rowTexts(table, 3).mid(1), (QStringList{"2", "0", "0", "1", "3.0"}));
    QCOMPARE(rowTexts(table, 4).mid(1), (QStringList{"1", "0", "0", "0", "0.0"}));
    QCOMPARE(rowTexts(table, 5).mid(1), (QStringList{"0", "0", "0", "0", "0.0"}));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("2胆3拖 选4游戏胆拖投注金额及中奖速查表"));
}

// A ticket of this game that hits nothing gets 2 yuan back, so the table gains a column for zero
// hits, and the last row without bankers must pay back the whole cost.
void TestDantuoViews::queryWritesZeroHitRowFromTheCost()
{
    queryDantuo(7, 1, 7);
    // One banker leaves 6 places for 7 drags, so there are 7 tickets, each omitting a different
    // drag.
    QCOMPARE(labelText(2), QStringLiteral("总投注额：14元"));
    QCOMPARE(rowTexts(table, 1).mid(2, 5),
             (QStringList{"1等个数", "2等个数", "3等个数", "4等个数", "0码中个数"}));
    // In the second row 6 drags are drawn: the ticket that omits the undrawn one hits 7, and the
    // other six hit 6, so 10000 + 6 * 288 = 11728. The last rows pay nothing, because the drawn
    // banker keeps every ticket from having zero hits.
    QCOMPARE(columnTexts(table, 7, 2, 9),
             (QStringList{"70000.0", "11728.0", "716.0", "100.0", "16.0", "0.0", "0.0", "0.0"}));
    chooseInCombo(2, 0, 1);
    // With one drag drawn and no banker, only the ticket that omits that drag hits nothing and
    // pays 2. With no drag drawn all 7 tickets do, which gives 14.
    QCOMPARE(columnTexts(table, 7, 2, 9),
             (QStringList{"2016.0", "456.0", "76.0", "12.0", "0.0", "0.0", "2.0", "14.0"}));
    QCOMPARE(rowTexts(table, 9).mid(1, 6), (QStringList{"0", "0", "0", "0", "0", "7"}));
    // Going back to the first choice must restore its figures, so switching may not wear down the
    // stored results.
    chooseInCombo(2, 0, 0);
    QCOMPARE(cellText(table, 2, 7), QStringLiteral("70000.0"));
}

void TestDantuoViews::queryRefusals_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("dan");
    QTest::addColumn<int>("tuo");
    QTest::addColumn<QString>("message");
    const QString tooFew = QStringLiteral(
        "胆拖玩法的胆个数与拖个数之和不能小于玩法规定的选号个数。\n例如选5玩法胆拖之和不能小于5。");
    const QString tooMany = QStringLiteral("胆拖玩法的胆个数与拖个数之和不能超过80。");
    const QString tooManyBankers =
        QStringLiteral("胆拖玩法的胆个数不能超过玩法的选号个数。\n例如选5玩法胆个数不能超过5。");
    // As many bankers as the game has numbers is refused as well as more, since no place would be
    // left for a drag.
    QTest::newRow("banker count equal to play type") << 5 << 5 << 3 << tooManyBankers;
    QTest::newRow("banker count above play type") << 3 << 4 << 3 << tooManyBankers;
    QTest::newRow("too few numbers") << 6 << 2 << 3 << tooFew;
    // 1 banker and 80 drags make 81, although each spin box is within its own range.
    QTest::newRow("81 numbers") << 4 << 1 << 80 << tooMany;
    // Breaks two rules at once, 9 + 72 = 81 numbers and 9 bankers in a game of 9. The expected
    // text fixes which check comes first.
    QTest::newRow("81 numbers before too many bankers") << 9 << 9 << 72 << tooMany;
    QTest::newRow("enough numbers but too many bankers") << 2 << 2 << 2 << tooManyBankers;
}

void TestDantuoViews::queryRefusals()
{
    QFETCH(int, game);
    QFETCH(int, dan);
    QFETCH(int, tuo);
    QFETCH(QString, message);
    // A valid query first, so that the title and cost compared at the end prove that the refusal
    // left this view standing.
    queryDantuo(4, 2, 3);
    const MessageBoxRecord box = queryDantuo(game, dan, tuo);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.text, message);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("2胆3拖 选4游戏胆拖投注金额及中奖速查表"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：6元"));
}

void TestDantuoViews::queryCancelLeavesThePreviousView()
{
    queryDantuo(4, 2, 3);
    MessageBoxRecord box;
    // The answers are used in order, first for the dialog and then for the message that follows
    // it. The answerer has to exist before the action is triggered.
    ModalAnswerer answerer({pressCancel(), pressInMessageBox(QMessageBox::Ok, &box)});
    trigger("actTab_DanTuoSearch");
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.text, QStringLiteral("取消胆拖投注金额及中奖速查"));
    QCOMPARE(cellText(table, 2, 5), QStringLiteral("300.0"));
    QCOMPARE(labelText(1), QStringLiteral("选4之胆2拖3"));
}

void TestDantuoViews::queryLimitWarningGoesByCost_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("dan");
    QTest::addColumn<int>("tuo");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("warned");
    // C(40, 3) = 9880 tickets cost 19760 without a warning, while C(24, 4) = 10626 tickets in the
    // next row cost 21252 and are warned about. The first has 41 numbers and the second only 25,
    // so the count of numbers can't be what decides.
    QTest::newRow("4/1/40") << 4 << 1 << 40 << "19760" << false;
    QTest::newRow("5/1/24") << 5 << 1 << 24 << "21252" << true;
    QTest::newRow("one ticket") << 4 << 2 << 2 << "2" << false;
    // All 80 numbers are used, but one free place for 71 drags makes just 71 tickets.
    QTest::newRow("80 numbers") << 10 << 9 << 71 << "142" << false;
}

void TestDantuoViews::queryLimitWarningGoesByCost()
{
    QFETCH(int, game);
    QFETCH(int, dan);
    QFETCH(int, tuo);
    QFETCH(QString, cost);
    QFETCH(bool, warned);
    const MessageBoxRecord box = queryDantuo(game, dan, tuo);
    // The warning doesn't stop the query: the cost and the rows are checked in both cases.
    QCOMPARE(box.text, warned ? kLimitText : QString());
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元").arg(cost));
    QCOMPARE(table->rowCount(), tuo + 3);
}

void TestDantuoViews::hugeQueryHasItsExactCost()
{
    QCOMPARE(queryDantuo(10, 1, 79).text, kLimitText);
    // C(79, 9) = 205811513765 tickets at 2 yuan. Both numbers are beyond 32 bits, so a narrow
    // integer anywhere on the way would show here.
    QCOMPARE(labelText(2), QStringLiteral("总投注额：411623027530元"));
    QCOMPARE(cellText(table, 2, 2), QStringLiteral("205811513765"));
    chooseInCombo(2, 0, 1);
    // Row 81 is 79 drags below row 2, which means no drag drawn. With no banker either, every
    // ticket has zero hits and the 2 yuan paid for each add up to the cost.
    QCOMPARE(cellText(table, 81, 8), QStringLiteral("205811513765"));
    QCOMPARE(cellText(table, 81, 9), QStringLiteral("411623027530.0"));
    emit table->cellClicked(81, 9);
    QCOMPARE(labelText(3), QStringLiteral("超百万数值: 411623027530.0"));
}

void TestDantuoViews::schemeForDialogDefaults()
{
    QVERIFY(buildScheme(10, 1).text.isEmpty());
    // Five rows stand above the results, and 9 drags give ten results, from 9 hits down to 0.
    QCOMPARE(table->rowCount(), 15);
    QCOMPARE(table->columnCount(), 12);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("10码1胆拖糖葫芦投注方案"));
    QCOMPARE(rowTexts(table, 1).mid(0, 2), (QStringList{"玩法", "选10"}));
    // 选10 needs all 9 drags, one ticket; 选9 takes 8 of 9, nine tickets at 2 yuan, hence 18. 选1
    // stays blank because the banker alone fills it. The last column is the sum.
    QCOMPARE(rowTexts(table, 2), (QStringList{"投注额", "2", "18", "72", "168", "252", "252", "168",
                                              "72", "18", "", "1022"}));
    QCOMPARE(rowTexts(table, 3), (QStringList{"中拖码个数", "中奖情况", "", "", "", "", "", "", "",
                                              "", "", "中胆码个数"}));
    QCOMPARE(table->rowSpan(3, 0), 2);
    QCOMPARE(table->columnSpan(3, 1), 10);
    QCOMPARE(table->rowSpan(3, 1), 2);
    QComboBox *bankerHits = comboAt(4, 11);
    QVERIFY(bankerHits);
    QCOMPARE(bankerHits->currentText(), QStringLiteral("1"));
    // The banker and all drags are drawn, so every ticket wins its top prize: 9 tickets of 选2 at
    // 19 yuan give 171, and 36 of 选3 at 53 give 1908.
    QCOMPARE(rowTexts(table, 5),
             (QStringList{"9", "4995427.97", "2700000.0", "1800000.0", "840000.0", "378000.0",
                          "126000.0", "8400.0", "1908.0", "171.0", "", "10849906.97"}));
    QCOMPARE(labelText(1), QStringLiteral("10码1胆之胆拖糖葫芦"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：1022元"));
    QCOMPARE(labelText(3), QStringLiteral("选1以下的游戏请考虑采用复式糖葫芦方案"));

    chooseInCombo(4, 11, 1);  // banker hits 0
    // Nothing drawn: only 选10 to 选7 pay for zero hits, so their costs come back, 2 + 18 + 72 + 168
    // = 260.
    QCOMPARE(rowTexts(table, 14), (QStringList{"0", "2.0", "18.0", "72.0", "168.0", "0.0", "0.0",
                                               "0.0", "0.0", "0.0", "", "260.0"}));
    chooseInCombo(4, 11, 0);
    QCOMPARE(cellText(table, 5, 11), QStringLiteral("10849906.97"));
}

void TestDantuoViews::schemeDialogOpensPresetWithItsRanges()
{
    QVector<int> values;
    ModalAnswerer answerer([&](QWidget *dialog) {
        for (const char *name : {"spinBoxCount", "spinBoxDanCount"}) {
            FIND_CHILD(box, QSpinBox, dialog, name);
            values << box->value() << box->minimum() << box->maximum();
        }
        pressCancel()(dialog);
    });
    trigger("actTab_DanTuo");
    QCOMPARE(values, (QVector<int>{10, 2, 80, 1, 1, 9}));
}

// Every block of rows, not only the one shown first: reading another outcome's block would
// change these. References from exact counts of the tickets per outcome.
void TestDantuoViews::schemeRowsForEveryBankerHitCount_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("dan");
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<QList<QStringList>>("rows");  // from row 5 (all drags drawn) down
    // One banker and all 3 drags are drawn: the single 选5 ticket hits 4 for 21 yuan, the three 选4
    // tickets hit 3 for 5 yuan each, and the three 选3 tickets hit 2 for 3 yuan each, 45 together.
    QTest::newRow("5码2胆, one banker drawn") << 5 << 2 << 1 << QVector<int>{6, 7, 8, 11}
                                              << QList<QStringList>{{"21.0", "15.0", "9.0", "45.0"},
                                                                    {"3.0", "11.0", "6.0", "20.0"},
                                                                    {"0.0", "6.0", "3.0", "9.0"}};
    QTest::newRow("5码2胆, no banker drawn")
        << 5 << 2 << 2 << QVector<int>{6, 7, 8, 11}
        << QList<QStringList>{{"3.0", "9.0", "0.0", "12.0"}, {"0.0", "3.0", "0.0", "3.0"}};
    const QStringList totals{"85946.0", "27362.0", "8938.0", "3141.0", "1225.0",
                             "464.0",   "133.0",   "40.0",   "74.0",   "260.0"};
    QList<QStringList> totalRows;
    for (const QString &total : totals)
        totalRows << QStringList{total};
    QTest::newRow("10码1胆, no banker drawn") << 10 << 1 << 1 << QVector<int>{11} << totalRows;
}

void TestDantuoViews::schemeRowsForEveryBankerHitCount()
{
    QFETCH(int, total);
    QFETCH(int, dan);
    QFETCH(int, comboIndex);
    QFETCH(QVector<int>, columns);
    QFETCH(QList<QStringList>, rows);
    buildScheme(total, dan);
    chooseInCombo(4, 11, comboIndex);
    for (int i = 0; i < rows.size(); ++i) {
        QStringList shown;
        for (int column : columns)
            shown << cellText(table, 5 + i, column);
        QCOMPARE(shown, rows[i]);
    }
}

void TestDantuoViews::schemeTotalsAreExactSums_data()
{
    QTest::addColumn<int>("bankerHits");
    QTest::addColumn<int>("dragHits");
    QTest::addColumn<QString>("total");
    // The 55 tickets of 选10 alone pay 55 * 4995427.97 = 274748538.35, so the last digits of the
    // total show whether the fen survive the summing.
    QTest::newRow("all drawn") << 1 << 11 << "347104162.35";
    QTest::newRow("no banker, 7 drags drawn") << 0 << 7 << "17305.0";
}

// 12 numbers, one banker: the row total against the tickets of 选2 .. 选10 enumerated.
void TestDantuoViews::schemeTotalsAreExactSums()
{
    QFETCH(int, bankerHits);
    QFETCH(int, dragHits);
    QFETCH(QString, total);
    buildScheme(12, 1);
    // With one banker, index 0 means that it is drawn and index 1 that it isn't, hence the
    // subtraction. The row below is found likewise: 7 drag hits are in row 5 + 11 - 7 = 9.
    chooseInCombo(4, 11, 1 - bankerHits);
    QCOMPARE(cellText(table, 5 + 11 - dragHits, 11), total);
    reference::Wide expected = 0;
    for (int p = 2; p <= 10; ++p)
        expected += reference::enumeratedFen(p, 1, 11, bankerHits, dragHits);
    // Checks the literal itself against the enumeration, in whole fen. The table was compared with
    // the same literal above, so all three have to agree.
    QVERIFY(reference::fenOfText(total) == expected);
}

void TestDantuoViews::schemeWithTwoBankers()
{
    buildScheme(5, 2);
    QCOMPARE(table->rowCount(), 9);
    // A zero and a blank differ here. 选10 to 选6 show 0 because 3 drags can't fill their tickets,
    // whereas 选2 and 选1 are blank because the 2 bankers already fill or exceed them.
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"投注额", "0", "0", "0", "0", "0", "2", "6", "6", "", "", "14"}));
    QCOMPARE(rowTexts(table, 5), (QStringList{"3", "0.0", "0.0", "0.0", "0.0", "0.0", "1000.0",
                                              "300.0", "159.0", "", "", "1459.0"}));
    QCOMPARE(labelText(3), QStringLiteral("选2以下的游戏请考虑采用复式糖葫芦方案"));
}

void TestDantuoViews::schemeWithNineBankers()
{
    buildScheme(10, 9);
    // Nine bankers and a single drag make one ticket of 选10; the smaller games have no place for a
    // drag and stay blank.
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"投注额", "2", "", "", "", "", "", "", "", "", "", "2"}));
    QComboBox *bankerHits = comboAt(4, 11);
    QVERIFY(bankerHits);
    QCOMPARE(bankerHits->count(), 10);
    QCOMPARE(cellText(table, 5, 1), QStringLiteral("4995427.97"));
}

void TestDantuoViews::schemeColoursCostsAboveTheLimitRed()
{
    buildScheme(17, 1);
    QCOMPARE(rowTexts(table, 2).mid(1, 4), (QStringList{"22880", "25740", "22880", "16016"}));
    QCOMPARE(cellText(table, 2, 11), QStringLiteral("101284"));
    // Only the costs of 22880, 25740 and 22880 turn red, not 16016 or the ones after it. The total
    // is far higher than these but stays uncoloured, since the colour is decided game by game.
    for (int column = 1; column <= 9; ++column)
        QCOMPARE(isRed(itemAt(2, column)), column <= 3);
    QVERIFY(!isRed(itemAt(2, 11)));
}

void TestDantuoViews::schemeRefusesTotalNotAboveBankers()
{
    buildScheme(10, 1);
    // Five numbers with five bankers leave no drag. The 10/1 scheme built before has to stay on
    // screen.
    const MessageBoxRecord box = buildScheme(5, 5);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.text,
             QStringLiteral("包号总个数必须大于胆码个数。\n例如包9个号码其中胆码个数不能超过8。"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("10码1胆拖糖葫芦投注方案"));
}

void TestDantuoViews::schemeCancelShowsNothing()
{
    buildScheme(10, 1);
    QVector<int> shown;
    ModalAnswerer answerer([&](QWidget *dialog) {
        FIND_CHILD(total, QSpinBox, dialog, "spinBoxCount");
        FIND_CHILD(bankers, QSpinBox, dialog, "spinBoxDanCount");
        shown << total->value() << bankers->value();
        pressCancel()(dialog);
    });
    trigger("actTab_DanTuo");
    QCOMPARE(shown, (QVector<int>{10, 1}));
    // Unlike the query, this cancel is silent. The wait runs the event loop, so that a message box
    // opened with a delay would be up by the time the next line looks for one.
    QTest::qWait(30);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(labelText(1), QStringLiteral("10码1胆之胆拖糖葫芦"));
}

void TestDantuoViews::hugeSchemeHasItsExactCost()
{
    buildScheme(80, 1);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：470202271710元"));
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("411623027530"));
    chooseInCombo(4, 11, 1);
    // Row 84 is 79 below row 5, so no drag is drawn, and index 1 means no banker either. Each 选10
    // ticket gets its 2 yuan back, and the sum equals the cost checked above.
    QCOMPARE(cellText(table, 84, 1), QStringLiteral("411623027530.0"));
}

QTEST_MAIN(TestDantuoViews)
#include "tst_dantuoviews.moc"
