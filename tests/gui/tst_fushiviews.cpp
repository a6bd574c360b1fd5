/*
 * Drives the main window's multiple-bet query and its scheme over all play types through their
 * modal dialogs, then compares the resulting table, labels and message boxes with worked values.
 * The helpers queryFushi and buildScheme fill in a dialog and accept it; the tests then read the
 * shared table and labels the window has rebuilt. Tests about the dialogs themselves set up a
 * ModalAnswerer before triggering the action, because the action does not return while its dialog
 * is open. Large winnings are also checked against sums that the reference code gets by
 * enumerating tickets.
 */
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"
#include "tests/reference.h"

#include <QtTest>

namespace
{

const QString kLimitText = QStringLiteral("本方案投注额超过了限额");

}  // namespace

// In the query's table row 0 is the title, row 1 the header and row 2 the case where all covered
// numbers are drawn, with one hit less in each row below. The scheme's table has play types, costs
// and a second header first, so there the full hit stands in row 4.
class TestFushiViews : public GuiTest
{
    Q_OBJECT

private slots:
    void dialogOpensPresetWithItsRanges();
    void workedExampleCellByCell();
    void zeroHitPlayTypeHasAllHitCounts();
    void exactWinnings_data();
    void exactWinnings();
    void topPrizeAndClickReadOut();
    void limitWarningGoesByCost_data();
    void limitWarningGoesByCost();
    void refusalAndCancelLeaveThePreviousView_data();
    void refusalAndCancelLeaveThePreviousView();
    void hugeBetHasItsExactCost();
    void clicksReachTheSlotOnceAfterManyBuilds();

    void schemeOverTen();
    void schemeDialogHasItsRange();
    void schemeOverTwo();
    void schemeWinningsAreExact_data();
    void schemeWinningsAreExact();
    void schemeColoursCostsAboveTheLimitRed();
    void schemeOverEightyHasItsExactCost();
    void schemeCancelChangesNothingAndReopensAtTen();

private:
    // Runs the multiple-bet query with the given answers; returns what message box followed.
    MessageBoxRecord queryFushi(int playType, int covered);
    void buildScheme(int covered);
};

// The record's text is empty when no message box followed, which is how callers check that there
// was no warning.
MessageBoxRecord TestFushiViews::queryFushi(int playType, int covered)
{
    return runWithDialog("actTab_GetGameNumber",
                         {{"spinBoxGameCount", playType}, {"spinBoxBaoCount", covered}});
}

void TestFushiViews::buildScheme(int covered)
{
    // No message may follow, however high the cost. A failed check leaves only this helper: the
    // calling test is marked as failed but runs on.
    QVERIFY(runWithDialog("actTab_FushiAll", {{"spinBoxCount", covered}}).text.isEmpty());
}

void TestFushiViews::dialogOpensPresetWithItsRanges()
{
    int game = 0, bao = 0;
    QString title;
    // The widgets exist only while the dialog is open, so their values are copied out and compared
    // after the action has returned. The second answer is for the message box that follows the
    // cancel and would otherwise stay open.
    ModalAnswerer answerer({[&](QWidget *dialog) {
                                title = dialog->windowTitle();
                                FIND_CHILD(gameBox, QSpinBox, dialog, "spinBoxGameCount");
                                FIND_CHILD(baoBox, QSpinBox, dialog, "spinBoxBaoCount");
                                game = gameBox->value();
                                bao = baoBox->value();
                                QCOMPARE(gameBox->minimum(), 1);
                                QCOMPARE(gameBox->maximum(), 10);
                                QCOMPARE(baoBox->minimum(), 2);
                                QCOMPARE(baoBox->maximum(), 80);
                                QCOMPARE(dialog->size(), QSize(273, 120));
                                pressCancel()(dialog);
                            },
                            pressInMessageBox(QMessageBox::Ok, nullptr)});
    trigger("actTab_GetGameNumber");
    QCOMPARE(title, QStringLiteral("复式投注查询"));
    QCOMPARE(game, 4);
    QCOMPARE(bao, 5);
}

void TestFushiViews::workedExampleCellByCell()
{
    // Five numbers give C(5,3) = 10 tickets at 2 yuan, hence 20 yuan. With 4 hits, C(4,3) = 4
    // tickets win 53 and C(4,2) * 1 = 6 win 3, together 230. The rows end at 2 hits, the fewest
    // that win anything.
    const MessageBoxRecord box = queryFushi(3, 5);
    QVERIFY(box.text.isEmpty());
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->columnSpan(0, 0), 4);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("5码复式 选3游戏复式投注金额及中奖速查表"));
    QCOMPARE(rowTexts(table, 1), (QStringList{"中号码个数", "1等个数", "2等个数", "总中奖金额"}));
    QCOMPARE(rowTexts(table, 2), (QStringList{"5", "10", "0", "530.0"}));
    QCOMPARE(rowTexts(table, 3), (QStringList{"4", "4", "6", "230.0"}));
    QCOMPARE(rowTexts(table, 4), (QStringList{"3", "1", "6", "71.0"}));
    QCOMPARE(rowTexts(table, 5), (QStringList{"2", "0", "3", "9.0"}));
    QCOMPARE(itemAt(2, 0).background().color(), QColor(255, 255, 0));
    QCOMPARE(itemAt(2, 0).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(itemAt(0, 0).background().color(), QColor(255, 255, 180));
    QVERIFY(table->columnWidth(3) >= 100);
    QVERIFY(!table->hasMouseTracking());
    QCOMPARE(labelText(1), QStringLiteral("选3之复式5"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：20元"));
    QVERIFY(labelText(3).isEmpty());
}

void TestFushiViews::zeroHitPlayTypeHasAllHitCounts()
{
    // This play type also pays when no number is hit, so the rows go down to 0 hits: 9 rows and 2
    // above them make 11.
    queryFushi(7, 8);
    QCOMPARE(table->rowCount(), 11);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(rowTexts(table, 1), (QStringList{"中号码个数", "1等个数", "2等个数", "3等个数",
                                              "4等个数", "0码中个数", "总中奖金额"}));
    // From 8 hits down to 0. The two zeros for 3 and 2 hits stand between winning rows and must
    // not be left out. With 1 hit a single ticket avoids the drawn number and wins 2; with 0 hits
    // all 8 do and win 16.
    const QStringList totals{"80000.0", "12016.0", "744.0", "104.0", "16.0",
                             "0.0",     "0.0",     "2.0",   "16.0"};
    for (int i = 0; i < totals.size(); ++i) {
        QCOMPARE(cellText(table, 2 + i, 0), QString::number(8 - i));
        QCOMPARE(cellText(table, 2 + i, 6), totals[i]);
    }
    QCOMPARE(rowTexts(table, 3), (QStringList{"7", "1", "7", "0", "0", "0", "12016.0"}));
    QCOMPARE(rowTexts(table, 10), (QStringList{"0", "0", "0", "0", "0", "8", "16.0"}));
    QCOMPARE(labelText(1), QStringLiteral("选7之复式8"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：16元"));
}

// Winnings are exact sums in fen, checked against the tickets enumerated one by one.
void TestFushiViews::exactWinnings_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rows");
    QTest::newRow("选1 over 2, both drawn") << 1 << 2 << 2 << QStringList{"2", "2", "9.2"} << 4;
    QTest::newRow("选1 over 2, one drawn") << 1 << 2 << 3 << QStringList{"1", "1", "4.6"} << 4;
    // With 47 of 50 drawn, C(47,4) = 178365 tickets hit four, C(47,3) * 3 = 48645 hit three and
    // C(47,2) * 3 = 3243 hit two. The row is 2 + (50 - 47) = 5. Such rows exist although a draw
    // has only 20 numbers.
    QTest::newRow("选4 over 50, 47 drawn")
        << 4 << 50 << 5 << QStringList{"47", "178365", "48645", "3243", "18089454.0"} << 51;
    QTest::newRow("选10 top prize")
        << 10 << 10 << 2 << QStringList{"10", "1", "0", "0", "0", "0", "0", "0", "4995427.97"}
        << 13;
    // C(20,10) = 184756 tickets each win the top prize with its odd fen, so a rounding error in
    // one prize would be multiplied by that count.
    QTest::newRow("选10 over 20, all drawn")
        << 10 << 20 << 2
        << QStringList{"20", "184756", "0", "0", "0", "0", "0", "0", "922935290025.32"} << 23;
}

void TestFushiViews::exactWinnings()
{
    QFETCH(int, playType);
    QFETCH(int, covered);
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    QFETCH(int, rows);
    queryFushi(playType, covered);
    QCOMPARE(rowTexts(table, row), texts);
    QCOMPARE(table->rowCount(), rows);
    // Turns the row back into hits: row 5 with 50 covered numbers gives 50 - 3 = 47.
    const int drawn = covered - (row - 2);
    QVERIFY(reference::fenOfText(texts.last()) ==
            reference::enumeratedFen(playType, 0, covered, 0, drawn));
}

void TestFushiViews::topPrizeAndClickReadOut()
{
    queryFushi(10, 10);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：2元"));
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"10", "1", "0", "0", "0", "0", "0", "0", "4995427.97"}));
    QCOMPARE(rowTexts(table, 12), (QStringList{"0", "0", "0", "0", "0", "0", "0", "1", "2.0"}));
    for (int row = 8; row <= 11; ++row)  // 4 down to 1 hits win nothing
        QCOMPARE(cellText(table, row, 8), QStringLiteral("0.0"));
    // The signal is emitted directly, without a mouse. A value above a million is repeated in the
    // third label, and a click on a small one must clear it again.
    emit table->cellClicked(2, 8);
    QCOMPARE(labelText(3), QStringLiteral("超百万数值: 4995427.97"));
    emit table->cellClicked(12, 8);
    QVERIFY(labelText(3).isEmpty());
}

void TestFushiViews::limitWarningGoesByCost_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("covered");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<bool>("warned");
    // The pairs lie on both sides of the limit: C(40,3) * 2 = 19760 passes and C(41,3) * 2 = 21320
    // does not. With play type 5 already 19 numbers are too many, so the count of covered numbers
    // alone cannot decide.
    QTest::newRow("3/40") << 3 << 40 << "19760" << false;
    QTest::newRow("3/41") << 3 << 41 << "21320" << true;
    QTest::newRow("5/18") << 5 << 18 << "17136" << false;
    QTest::newRow("5/19") << 5 << 19 << "23256" << true;
    QTest::newRow("equal counts") << 6 << 6 << "2" << false;
}

void TestFushiViews::limitWarningGoesByCost()
{
    QFETCH(int, playType);
    QFETCH(int, covered);
    QFETCH(QString, cost);
    QFETCH(bool, warned);
    const MessageBoxRecord box = queryFushi(playType, covered);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元").arg(cost));
    // The empty string stands for no message box, so an unexpected warning fails here as well as a
    // missing one.
    QCOMPARE(box.text, warned ? kLimitText : QString());
    if (warned)
        QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(cellText(table, 2, 0), QString::number(covered));  // the table stays built
}

// The first row is accepted in the dialog and then refused, as play type 4 needs more than 3
// numbers. The second never gets past the dialog. Both end in one message.
void TestFushiViews::refusalAndCancelLeaveThePreviousView_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::newRow("play type above covered count")
        << false << "包号个数不能少于游戏玩法所需号码个数。\n例如选5玩法包号个数必须大于等于5。";
    QTest::newRow("cancel") << true << "取消复式投注金额及中奖速查";
}

void TestFushiViews::refusalAndCancelLeaveThePreviousView()
{
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    queryFushi(3, 5);
    emit table->cellClicked(0, 0);
    // A marker the window would not write itself. If the refused or cancelled query touched the
    // third label, even just to clear it, the last comparison would fail.
    setLabelText(3, QStringLiteral("kept"));

    MessageBoxRecord box;
    ModalAnswerer answerer(
        {cancel ? pressCancel() : acceptWith({{"spinBoxGameCount", 4}, {"spinBoxBaoCount", 3}}),
         pressInMessageBox(QMessageBox::Ok, &box)});
    trigger("actTab_GetGameNumber");
    // Both answers must have been used, the dialog's and the message box's; otherwise the record
    // compared below would not come from this query.
    QCOMPARE(answerer.answeredCount(), 2);
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("5码复式 选3游戏复式投注金额及中奖速查表"));
    QCOMPARE(rowTexts(table, 2), (QStringList{"5", "10", "0", "530.0"}));
    QCOMPARE(labelText(1), QStringLiteral("选3之复式5"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：20元"));
    QCOMPARE(labelText(3), QStringLiteral("kept"));
}

void TestFushiViews::hugeBetHasItsExactCost()
{
    const MessageBoxRecord box = queryFushi(10, 80);
    // C(80,10) = 1646492110120 tickets at 2 yuan, far beyond 32 bits. The warning comes with it,
    // but the table is still built, with 81 rows of hits under the two at the top.
    QCOMPARE(box.text, kLimitText);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：3292984220240元"));
    QCOMPARE(table->rowCount(), 83);
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("1646492110120"));   // all tickets hit ten
    QCOMPARE(cellText(table, 82, 7), QStringLiteral("1646492110120"));  // no ticket hits any
    emit table->cellClicked(2, 1);
    QCOMPARE(labelText(3), QStringLiteral("超百万数值: 1646492110120"));
}

void TestFushiViews::clicksReachTheSlotOnceAfterManyBuilds()
{
    queryFushi(3, 5);
    queryFushi(4, 6);
    buildScheme(10);
    // Connecting the signal in each build would add a receiver every time, and one click would run
    // the slot three times here.
    QCOMPARE(ReceiverCount::of(table, SIGNAL(cellClicked(int, int))), 1);
}

void TestFushiViews::schemeOverTen()
{
    buildScheme(10);
    QCOMPARE(table->rowCount(), 15);
    QCOMPARE(table->columnCount(), 12);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("10码复式糖葫芦投注方案"));
    QCOMPARE(rowTexts(table, 1), (QStringList{"玩法", "选10", "选9", "选8", "选7", "选6", "选5",
                                              "选4", "选3", "选2", "选1", "合计"}));
    // Each cost is C(10,p) * 2 yuan for play type p, and together they make (2^10 - 1) * 2 = 2046.
    QCOMPARE(rowTexts(table, 2), (QStringList{"投注额", "2", "20", "90", "240", "420", "504", "420",
                                              "240", "90", "20", "2046"}));
    QCOMPARE(cellText(table, 3, 0), QStringLiteral("击中数"));
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("中奖情况"));
    QCOMPARE(table->columnSpan(3, 1), 11);
    QCOMPARE(cellText(table, 4, 0), QStringLiteral("10"));
    QCOMPARE(cellText(table, 4, 1), QStringLiteral("4995427.97"));
    QCOMPARE(cellText(table, 4, 10), QStringLiteral("46.0"));
    QCOMPARE(cellText(table, 4, 11), QStringLiteral("12355688.97"));
    // With no hits, play types 10 to 7 pay 2 yuan on every ticket, so their winnings equal their
    // costs: 2 + 20 + 90 + 240 = 352. The lower play types pay nothing.
    QCOMPARE(rowTexts(table, 14), (QStringList{"0", "2.0", "20.0", "90.0", "240.0", "0.0", "0.0",
                                               "0.0", "0.0", "0.0", "0.0", "352.0"}));
    QCOMPARE(itemAt(14, 0).background().color(), QColor(255, 255, 0));
    QCOMPARE(labelText(1), QStringLiteral("10码之复式糖葫芦"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：2046元"));
    QVERIFY(labelText(3).isEmpty());
}

void TestFushiViews::schemeOverTwo()
{
    buildScheme(2);
    QCOMPARE(table->rowCount(), 7);
    // Two numbers are too few for play types 3 to 10. Their columns stay and show 0, so a play
    // type keeps its column whatever the count of numbers.
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"投注额", "0", "0", "0", "0", "0", "0", "0", "0", "2", "4", "6"}));
    QCOMPARE(rowTexts(table, 4), (QStringList{"2", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
                                              "0.0", "19.0", "9.2", "28.2"}));
    QCOMPARE(cellText(table, 5, 10), QStringLiteral("4.6"));
    QCOMPARE(cellText(table, 5, 11), QStringLiteral("4.6"));
    QCOMPARE(rowTexts(table, 6), (QStringList{"0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0",
                                              "0.0", "0.0", "0.0", "0.0"}));
}

// A play type's winnings (column 10 - play type + 1) or the row total (column 11), against the
// tickets of every play type enumerated.
void TestFushiViews::schemeWinningsAreExact_data()
{
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("12 numbers, 选10 with all drawn") << 12 << 12 << 1 << "329698246.02";
    QTest::newRow("13 numbers, total with all drawn") << 13 << 13 << 11 << "1731225599.22";
    QTest::newRow("13 numbers, total with 6 drawn") << 13 << 6 << 11 << "40224.6";
}

void TestFushiViews::schemeWinningsAreExact()
{
    QFETCH(int, covered);
    QFETCH(int, drawn);
    QFETCH(int, column);
    QFETCH(QString, text);
    buildScheme(covered);
    // The full hit is in row 4, so 13 numbers with 6 drawn are in row 4 + 13 - 6 = 11.
    QCOMPARE(cellText(table, 4 + covered - drawn, column), text);
    reference::Wide expected = 0;
    for (int p = 1; p <= 10; ++p)
        if (column == 11 || column == 11 - p)
            expected += reference::enumeratedFen(p, 0, covered, 0, drawn);
    QVERIFY(reference::fenOfText(text) == expected);
}

void TestFushiViews::schemeDialogHasItsRange()
{
    QVector<int> values;
    // One answer is enough, since cancelling this dialog brings no message box. If the dialog
    // never opened, the list would stay empty and the comparison would fail.
    ModalAnswerer answerer([&](QWidget *dialog) {
        FIND_CHILD(box, QSpinBox, dialog, "spinBoxCount");
        values << box->minimum() << box->maximum();
        pressCancel()(dialog);
    });
    trigger("actTab_FushiAll");
    QCOMPARE(values, (QVector<int>{2, 80}));
}

void TestFushiViews::schemeColoursCostsAboveTheLimitRed()
{
    buildScheme(16);
    // C(16,p) * 2 for play types 10 to 6, highest at 8. The 22880 and 25740 are above the limit
    // and the 16016 below it, so the red has to start and stop within these columns.
    const QStringList costs{"16016", "22880", "25740", "22880", "16016"};
    for (int column = 1; column <= 5; ++column)
        QCOMPARE(cellText(table, 2, column), costs[column - 1]);
    for (int column = 1; column <= 11; ++column) {
        // The total in column 11 is above the limit too, but it is not coloured: only the cost of
        // a single play type counts.
        const bool red = column >= 2 && column <= 4;
        // A cell without a colour of its own has a brush with no pattern, so the style is checked
        // along with the colour.
        QCOMPARE(itemAt(2, column).foreground().style() == Qt::SolidPattern &&
                     itemAt(2, column).foreground().color() == QColor(255, 0, 0),
                 red);
    }
}

void TestFushiViews::schemeOverEightyHasItsExactCost()
{
    buildScheme(80);
    QCOMPARE(table->rowCount(), 85);
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("3292984220240"));
    QCOMPARE(cellText(table, 2, 11), QStringLiteral("3821765736132"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：3821765736132元"));
    // Row 84 is 0 hits. Each of the play type 10 tickets then wins 2 yuan, exactly its price, so
    // the winnings repeat the cost from row 2.
    QCOMPARE(cellText(table, 84, 1), QStringLiteral("3292984220240.0"));
}

void TestFushiViews::schemeCancelChangesNothingAndReopensAtTen()
{
    buildScheme(12);
    int shown = 0;
    ModalAnswerer answerer([&](QWidget *dialog) {
        FIND_CHILD(box, QSpinBox, dialog, "spinBoxCount");
        shown = box->value();
        pressCancel()(dialog);
    });
    trigger("actTab_FushiAll");
    // The dialog starts at 10 again although the scheme shown is for 12; it does not take over the
    // last value.
    QCOMPARE(shown, 10);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("12码复式糖葫芦投注方案"));
    QCOMPARE(labelText(1), QStringLiteral("12码之复式糖葫芦"));
    // A message box opened later from the event loop would not be there yet when the action
    // returns, so events run for a moment before the check.
    QTest::qWait(30);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);  // no message follows a cancel
}

QTEST_MAIN(TestFushiViews)
#include "tst_fushiviews.moc"
