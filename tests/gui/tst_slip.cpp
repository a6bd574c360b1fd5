/*
 * Works the number slip as a player does, clicking balls, pasting into fields and pressing
 * buttons, and compares the summary line, the table, the labels and the files written. init()
 * opens the slip before each test. The helpers look widgets up by object name in `window`, and
 * press() also waits for the background task, so the lines after it read finished results. A
 * ModalAnswerer has to be set up before the press that opens a dialog, since that press does not
 * come back until the dialog is answered. Costs follow from 2 yuan a ticket.
 */
#include "app/mainwindow.h"
#include "app/taskrunner.h"
#include "core/plan/parse.h"
#include "tests/gui/filefaults.h"
#include "tests/gui/guitest.h"

#include <QBarCategoryAxis>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QLogValueAxis>
#include <QMenu>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace
{

// Pads to two digits, so 7 gives ball07 and 12 gives ball12, the object names of the buttons.
QString ballName(int number)
{
    return QStringLiteral("ball%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The first ten numbers drawn with 17 numbers from 21 on: three of 01 .. 10 among the 20.
const QString kThreeOfTenDrawn =
    QStringLiteral("01 02 03 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37");

}  // namespace

// Qt Test runs init() before each test slot and, for a slot with a _data partner, before each of
// its rows.
class TestSlip : public GuiTest
{
    Q_OBJECT

private slots:
    void init();
    void actionShowsTheSlipInADock();
    void clickingPicksAndTheTextFollows();
    void typingPicksAndFaultsAreNamed_data();
    void typingPicksAndFaultsAreNamed();
    void faultTypedOnTheWayIsNotActedOn();
    void bankerDragCyclesAndCounts();
    void incompletePlansSayWhatIsMissing_data();
    void incompletePlansSayWhatIsMissing();
    void splitListsTheTickets();
    void checkAgainstADraw();
    void checkOfTheTopPrizeIsExact();
    void badDrawIsRefusedBesideTheField();
    void randomFillsThePlayType_data();
    void randomFillsThePlayType();
    void saveAndOpenThroughTheFileDialogs();
    void savedReducedBetReopensWhole();
    void saveDialogsSuggestANameAndAddTheSuffix_data();
    void saveDialogsSuggestANameAndAddTheSuffix();
    void windowKeepsItsPlaceAndChoicesBetweenRuns();
    void keyboardReachesTheSlip();
    void menusHoldEveryActionWithItsKey();
    void randomDrawIsCheckedAtOnce();
    void clearTakesTheOldResultAway();
    void resultOfAnotherPlanSaysSo();
    void badPlanFileLeavesThePlan();
    void historyOfDraws();
    void pastedHistory();
    void analysisShowsTheWholePictureAndCharts();
    void windowStaysOnTheScreen_data();
    void windowStaysOnTheScreen();
    void cancelledExportLeavesNoFile();
    void reducedBetKeepsItsPromise();
    void badPromisesAreRefused_data();
    void badPromisesAreRefused();
    void doubleClickStartsOneTask();
    void viewAskedForDuringATaskStays();
    void slipWaitsWhileATaskRuns();
    void cancelStopsABigAnalysisAndShowsNothing();
    void quittingDuringATaskEndsIt();
    void millionDrawHistoryKeepsTheWindowTurning();
    void writersOnAFullDiskKeepTheOldFile_data();
    void writersOnAFullDiskKeepTheOldFile();
    void refusedKeptFileIsNamedAndLeftAlone();
    void sharedVectorsSayWhatThePageSays();

private:
    QLabel *summary() { return findChecked<QLabel>(window, QStringLiteral("labelSummary")); }
    // A missing label gives an empty text, so the comparison that follows fails instead of reading
    // through a null pointer.
    QString summaryText()
    {
        QLabel *label = summary();
        return label ? label->text() : QString();
    }
    // click() does nothing on a disabled button, as with a player's mouse, and it works without
    // the window being shown.
    void clickBall(int number)
    {
        if (auto *ball = findChecked<QPushButton>(window, ballName(number)))
            ball->click();
    }
    // A ball's state is a dynamic property: empty when not picked, otherwise "pick" or "banker".
    // The word "missing" is none of these, so a failed lookup cannot pass for an unpicked ball.
    QString roleOf(int number)
    {
        auto *ball = findChecked<QPushButton>(window, ballName(number));
        return ball ? ball->property("role").toString() : QStringLiteral("missing");
    }
    // Indexes count from 0: in comboPlayType 4 is 选5 and 9 is 选10; in comboBetKind 0 is 复式, 1 is
    // 胆拖 and 2 is 缩水.
    void choose(const QString &comboName, int index)
    {
        if (auto *combo = findChecked<QComboBox>(window, comboName))
            combo->setCurrentIndex(index);
    }
    // Pastes the text over the field's, as a user pastes numbers copied from elsewhere.
    void type(const QString &lineName, const QString &text)
    {
        // selectAll() makes the paste replace the old text; without it the new numbers would be
        // joined to the old ones. The new text arrives in one change, so the slip sees no
        // half-typed state. The clipboard keeps the text afterwards.
        if (auto *line = findChecked<QLineEdit>(window, lineName)) {
            QGuiApplication::clipboard()->setText(text);
            line->selectAll();
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        }
    }
    // Tries a line edit first with a plain findChild(), where finding nothing is normal, and then
    // a label with the checking lookup. One helper thus serves fields and labels.
    QString textOf(const QString &name)
    {
        if (auto *line = window->findChild<QLineEdit *>(name))
            return line->text();
        if (auto *label = findChecked<QLabel>(window, name))
            return label->text();
        return QString();
    }
    // Clicks the button and waits for the task it starts, if any.
    void press(const QString &name)
    {
        if (auto *button = findChecked<QPushButton>(window, name))
            button->click();
        WAIT_FOR_TASK();
    }
    // Opens a ticket list of `tickets` 选10 tickets over 01 .. 80, slow to analyse: its pool is
    // simulated.
    void openSlowTicketList(QTemporaryDir &directory, int tickets)
    {
        const QString path = directory.filePath(QStringLiteral("slow.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int t = 0; t < tickets; ++t) {
            QStringList ticket;
            // Ten steps of 8 go round 80 exactly once, so the numbers of a ticket differ: ticket 0
            // is 1, 9, 17 .. 73 and ticket 1 starts 8, 16, 24. Seen as sets there are just eight
            // different tickets, one for each remainder by 8, so the list is full of repeats,
            // which the summary still counts one by one.
            for (int i = 0; i < 10; ++i)
                ticket << QString::number((t * 7 + i * 8) % 80 + 1);
            file.write(ticket.join(' ').toUtf8() + '\n');
        }
        // Closed before the slip opens it, so that the buffered lines are on the disk.
        file.close();
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnOpen"));
        // The summary groups digits the English way: 20000 tickets read 20,000注 and cost 40,000元.
        // A check that fails in here leaves just this helper; the calling test goes on.
        QCOMPARE(summaryText(), QStringLiteral("单式票 %1注：%2元")
                                    .arg(QLocale(QLocale::English).toString(tickets),
                                         QLocale(QLocale::English).toString(2 * tickets)));
    }
    TaskRunner *tasks() { return findChecked<TaskRunner>(window, QStringLiteral("taskRunner")); }
    // 选5 复式 over 01 .. 10, picked on the buttons.
    void pickTenForFive()
    {
        // Gives C(10, 5) = 252 tickets for 504 yuan, the figures many tests below rely on.
        // clickBall() toggles, so a ball among 01 .. 10 that is already picked goes off instead.
        choose(QStringLiteral("comboPlayType"), 4);
        for (int number = 1; number <= 10; ++number)
            clickBall(number);
    }
};

// Qt Test calls this init() in place of the base class's, so that one has to be called here, and
// first, before an action is triggered on the window.
void TestSlip::init()
{
    GuiTest::init();
    trigger("actTab_Slip");
}

void TestSlip::actionShowsTheSlipInADock()
{
    FIND_CHILD(dock, QDockWidget, window, "slipDock");
    FIND_CHILD(action, QAction, window, "actTab_Slip");
    QCOMPARE(dock->windowTitle(), QStringLiteral("选号"));
    QVERIFY(!dock->isHidden());
    // Looked up from the dock and not from the window, which also proves that the 80 balls lie
    // inside it.
    for (int number = 1; number <= 80; ++number) {
        FIND_CHILD(ball, QPushButton, dock, ballName(number));
        QCOMPARE(ball->text(), QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    }
    // Closed, or floated away, the slip comes back docked with the action.
    action->trigger();
    // The dock was already open at this trigger: the action shows the slip and must not toggle it
    // away.
    QVERIFY(!dock->isHidden());
    dock->close();
    QVERIFY(dock->isHidden());
    action->trigger();
    QVERIFY(!dock->isHidden());
    dock->setFloating(true);
    action->trigger();
    QVERIFY(!dock->isFloating());
}

void TestSlip::clickingPicksAndTheTextFollows()
{
    pickTenForFive();
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 10个号码：252注，504元"));
    QCOMPARE(textOf("lineNumbers"), QStringLiteral("01 02 03 04 05 06 07 08 09 10"));
    QCOMPARE(roleOf(1), QStringLiteral("pick"));
    // A second click takes the ball off again, leaving C(9, 5) = 126 tickets for 252 yuan.
    clickBall(1);
    QCOMPARE(roleOf(1), QString());
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 9个号码：126注，252元"));
}

void TestSlip::typingPicksAndFaultsAreNamed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("picked");  // the buttons afterwards
    // The same four balls are expected in each row: the valid texts name just these, and the
    // faulty ones must change nothing.
    const QStringList valid{"pick", "pick", "pick", "pick"};
    QTest::newRow("any separators") << "3 11,25;40"
                                    << "" << valid;
    QTest::newRow("two digits") << "03 11 25 40"
                                << "" << valid;
    QTest::newRow("out of range") << "3 11 81"
                                  << "“81”超出01–80" << valid;
    QTest::newRow("a repeat") << "3 11 3"
                              << "重复" << valid;
}

// A fault keeps the buttons as the last valid text left them.
void TestSlip::typingPicksAndFaultsAreNamed()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QStringList, picked);
    // A valid text goes in first, so that there is a last good state for a fault to leave
    // standing.
    type(QStringLiteral("lineNumbers"), QStringLiteral("03 11 25 40"));
    type(QStringLiteral("lineNumbers"), typed);
    QVERIFY2(textOf("labelNumbersError").contains(error), qPrintable(textOf("labelNumbersError")));
    // contains() accepts any text when `error` is empty, so the valid rows need this second check
    // that no message shows.
    if (error.isEmpty())
        QVERIFY(textOf("labelNumbersError").isEmpty());
    QCOMPARE((QStringList{roleOf(3), roleOf(11), roleOf(25), roleOf(40)}), picked);
}

// Typing "81" passes through "8": while the fault shows, the slip refuses to act on the 08 that
// the last valid text left picked.
void TestSlip::faultTypedOnTheWayIsNotActedOn()
{
    choose(QStringLiteral("comboPlayType"), 4);
    type(QStringLiteral("lineNumbers"), QStringLiteral("3 11 25 40 8"));
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 5个号码：1注，2元"));
    type(QStringLiteral("lineNumbers"), QStringLiteral("3 11 25 40 81"));
    // The five balls left picked would still make a complete bet of one ticket. The summary has to
    // name the fault instead, and the button below has to refuse, or the player would get a ticket
    // that the field does not show.
    QCOMPARE(summaryText(), QStringLiteral("请先改正号码：“81”超出01–80"));
    MessageBoxRecord box;
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
    press(QStringLiteral("btnTickets"));
    QCOMPARE(box.text, QStringLiteral("“81”超出01–80"));
}

void TestSlip::bankerDragCyclesAndCounts()
{
    choose(QStringLiteral("comboPlayType"), 5);  // 选六
    choose(QStringLiteral("comboBetKind"), 1);   // 胆拖
    // With 胆拖 a click goes round three states, pick, banker and off, where 复式 has two.
    clickBall(1);
    QCOMPARE(roleOf(1), QStringLiteral("pick"));
    clickBall(1);
    QCOMPARE(roleOf(1), QStringLiteral("banker"));
    clickBall(1);
    QCOMPARE(roleOf(1), QString());
    // Two bankers leave four places on a 选6 ticket for the eight drags: C(8, 4) = 70 tickets, 140
    // yuan.
    type(QStringLiteral("lineBankers"), QStringLiteral("1 2"));
    type(QStringLiteral("lineNumbers"), QStringLiteral("11 12 13 14 15 16 17 18"));
    QCOMPARE(summaryText(), QStringLiteral("选6 胆拖 2胆8拖：70注，140元"));
    // 02 is a banker already, so it is a fault among the drags. The message names it in two digits
    // although it was typed as 2, and its ball stays a banker.
    type(QStringLiteral("lineNumbers"), QStringLiteral("2 11"));
    QVERIFY(textOf("labelNumbersError").contains(QStringLiteral("“02”")));
    QCOMPARE(roleOf(2), QStringLiteral("banker"));
}

// The limits are those of 选5: at least five numbers for 复式; for 胆拖 at most four bankers, which
// leaves room for a drag on the ticket, and at least six numbers in all, as five would make a
// single ticket.
void TestSlip::incompletePlansSayWhatIsMissing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("bankers");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("summary");
    QTest::newRow("too few numbers") << 0 << ""
                                     << "1 2 3 4"
                                     << "选5至少要选5个号码";
    QTest::newRow("too many bankers") << 1 << "1 2 3 4 5"
                                      << "11 12"
                                      << "胆码最多4个";
    QTest::newRow("too few in all") << 1 << "1 2"
                                    << "11 12 13"
                                    << "胆码加拖码至少要6个";
}

void TestSlip::incompletePlansSayWhatIsMissing()
{
    QFETCH(int, kind);
    QFETCH(QString, bankers);
    QFETCH(QString, numbers);
    QFETCH(QString, summary);
    choose(QStringLiteral("comboPlayType"), 4);
    choose(QStringLiteral("comboBetKind"), kind);
    type(QStringLiteral("lineBankers"), bankers);
    type(QStringLiteral("lineNumbers"), numbers);
    QCOMPARE(summaryText(), summary);
    // The sentence in the summary has to come back word for word in the message box when tickets
    // are asked for.
    MessageBoxRecord box;
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
    press(QStringLiteral("btnTickets"));
    QCOMPARE(box.text, summary);
}

void TestSlip::splitListsTheTickets()
{
    pickTenForFive();
    press(QStringLiteral("btnTickets"));
    // A title row and a heading row stand above the tickets, so ticket n is in row n + 1 and the
    // last of the 252 in row 253. The order is ascending, from 01 02 03 04 05 to 06 07 08 09 10.
    QCOMPARE(table->rowCount(), 2 + 252);
    QCOMPARE(rowTexts(table, 1), (QStringList{"序号", "号码"}));
    QCOMPARE(rowTexts(table, 2), (QStringList{"1", "01 02 03 04 05"}));
    QCOMPARE(rowTexts(table, 253), (QStringList{"252", "06 07 08 09 10"}));
    QCOMPARE(labelText(3), QStringLiteral("共252注"));
}

void TestSlip::checkAgainstADraw()
{
    pickTenForFive();
    type(QStringLiteral("lineDraw"), kThreeOfTenDrawn);
    press(QStringLiteral("btnCheck"));
    QCOMPARE(labelText(1), QStringLiteral("对奖：选5复式10码"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：504元"));
    // 21 tickets at 3 yuan win 63; less the 504 spent, that is -441.
    QCOMPARE(labelText(3), QStringLiteral("中奖金额：63元，净收益：-441元"));
    QCOMPARE(rowTexts(table, 1), (QStringList{"玩法", "中奖条件", "中奖注数", "单注奖金", "奖金"}));
    // 选5 pays for 5, 4 and 3 hits: C(3, 3) C(7, 2) = 21 tickets hit three.
    QCOMPARE(rowTexts(table, 2), (QStringList{"选5", "中5", "0", "1,000", "0"}));
    // Rows 2 to 4 stand for five, four and three hits, and the total follows in row 5.
    QCOMPARE(rowTexts(table, 4), (QStringList{"选5", "中3", "21", "3", "63"}));
    QCOMPARE(rowTexts(table, 5), (QStringList{"合计", "", "21", "", "63"}));
    // Ball 02 is both picked and drawn. The two marks are separate properties, so neither hides
    // the other.
    FIND_CHILD(drawnBall, QPushButton, window, "ball02");
    QCOMPARE(drawnBall->property("drawn").toBool(), true);
}

// 选10 复式 over 01 .. 11 against a draw holding 01 .. 10: one ticket hits ten (4995427.97 yuan),
// the ten others nine (8000 each); 22 yuan spent.
void TestSlip::checkOfTheTopPrizeIsExact()
{
    choose(QStringLiteral("comboPlayType"), 9);
    for (int number = 1; number <= 11; ++number)
        clickBall(number);
    type(QStringLiteral("lineDraw"),
         QStringLiteral("01 02 03 04 05 06 07 08 09 10 21 22 23 24 25 26 27 28 29 30"));
    press(QStringLiteral("btnCheck"));
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"选10", "中10", "1", "4,995,427.97", "4,995,427.97"}));
    QCOMPARE(rowTexts(table, 3), (QStringList{"选10", "中9", "10", "8,000", "80,000"}));
    // Counted from the end, so the number of prize classes between 中9 and the total does not
    // matter. 4,995,427.97 + 80,000 = 5,075,427.97, and less the 22 yuan spent 5,075,405.97: the
    // two decimals have to survive the sums.
    const int total = table->rowCount() - 1;
    QCOMPARE(rowTexts(table, total), (QStringList{"合计", "", "11", "", "5,075,427.97"}));
    QCOMPARE(labelText(3), QStringLiteral("中奖金额：5,075,427.97元，净收益：5,075,405.97元"));
}

void TestSlip::badDrawIsRefusedBesideTheField()
{
    pickTenForFive();
    // Puts up a table with known content, so that a check which replaced it in spite of the bad
    // draw would be noticed below.
    trigger("actTab_PrizeRuler");
    type(QStringLiteral("lineDraw"), QStringLiteral("1 2 3 81"));
    // The refusal goes to the label beside the field and not to a message box, so no ModalAnswerer
    // is waiting here.
    press(QStringLiteral("btnCheck"));
    QCOMPARE(textOf("labelDrawError"),
             QStringLiteral("开奖号码须为20个不同的01–80之间的数字：“81”超出范围"));
    QCOMPARE(cellText(table, 3, 1), QStringLiteral("浮动"));  // the table stays as it was
}

void TestSlip::saveAndOpenThroughTheFileDialogs()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("plan.json"));
    pickTenForFive();
    {
        // Each answerer lives in a block of its own and is gone before the next one is made.
        // answered() proves that a dialog really came up.
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnSave"));
        QVERIFY(answerer.answered());
    }
    QVERIFY(QFile::exists(path));
    // With the plan cleared, the figures found after opening can come only from the file.
    press(QStringLiteral("btnClear"));
    QCOMPARE(summaryText(), QStringLiteral("选5至少要选5个号码"));
    {
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnOpen"));
        QVERIFY(answerer.answered());
    }
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 10个号码：252注，504元"));
    QCOMPARE(roleOf(10), QStringLiteral("pick"));
}

// A reduced bet saved and opened again is the same bet: its numbers, promise and tickets, with
// 继续优化 ready; a list of one play type shows it.
void TestSlip::savedReducedBetReopensWhole()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("wheel.json"));
    choose(QStringLiteral("comboPlayType"), 2);
    choose(QStringLiteral("comboBetKind"), 2);
    type(QStringLiteral("lineNumbers"), QStringLiteral("1 2 3 4 5 6 7 8"));
    FIND_CHILD(spinIf, QSpinBox, window, "spinWheelIf");
    FIND_CHILD(spinHits, QSpinBox, window, "spinWheelHits");
    // The promise 中3保2: if three of the eight numbers are drawn, some ticket holds at least two of
    // them.
    spinIf->setValue(3);
    spinHits->setValue(2);
    press(QStringLiteral("btnBuildWheel"));
    // How many tickets the search finds is not fixed here, so the whole summary is kept for
    // comparison instead of a figure.
    const QString built = summaryText();
    QVERIFY2(built.startsWith(QStringLiteral("选3 缩水 8码 中3保2：")), qPrintable(built));
    press(QStringLiteral("btnTickets"));
    QStringList tickets;
    for (int row = 2; row < table->rowCount(); ++row)
        tickets << cellText(table, row, 1);
    {
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnSave"));
    }
    // Moves the slip away from what was saved, so that the kind of bet, the play type and the
    // numbers found again below come from the file.
    press(QStringLiteral("btnClear"));
    choose(QStringLiteral("comboBetKind"), 0);
    choose(QStringLiteral("comboPlayType"), 4);
    {
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnOpen"));
    }
    QCOMPARE(summaryText(), built);
    FIND_CHILD(kind, QComboBox, window, "comboBetKind");
    QCOMPARE(kind->currentIndex(), 2);
    QCOMPARE(spinIf->value(), 3);
    QCOMPARE(spinHits->value(), 2);
    QCOMPARE(textOf("lineNumbers"), QStringLiteral("01 02 03 04 05 06 07 08"));
    FIND_CHILD(improve, QPushButton, window, "btnImproveWheel");
    // Improving needs a built set, so the enabled button shows that the tickets came back with the
    // promise.
    QVERIFY(improve->isEnabled());
    press(QStringLiteral("btnTickets"));
    QStringList reopened;
    for (int row = 2; row < table->rowCount(); ++row)
        reopened << cellText(table, row, 1);
    QCOMPARE(reopened, tickets);

    QFile list(directory.filePath(QStringLiteral("list.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Two lines of seven numbers each make the list one of 选7, which is index 6 in the combo box.
    list.write("01 02 03 04 05 06 07\n11 12 13 14 15 16 17\n");
    list.close();
    {
        ModalAnswerer answerer(chooseFile(list.fileName()));
        press(QStringLiteral("btnOpen"));
    }
    FIND_CHILD(playType, QComboBox, window, "comboPlayType");
    QCOMPARE(playType->currentIndex(), 6);

    // A list of several play types says so, until the next pick.
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three numbers in one line and five in the next fit no single play type. The combo box then
    // has no current entry, index -1, and shows its placeholder text instead.
    list.write("01 02 03\n11 12 13 14 15\n");
    list.close();
    {
        ModalAnswerer answerer(chooseFile(list.fileName()));
        press(QStringLiteral("btnOpen"));
    }
    QCOMPARE(playType->currentIndex(), -1);
    QCOMPARE(playType->placeholderText(), QStringLiteral("混合"));
    QCOMPARE(summaryText(), QStringLiteral("单式票 2注：4元"));
    // A pick ends the list and starts a plan of its own, with the play type back at 选7, the last
    // one the combo box held. One number is too few for it, as the summary says.
    clickBall(40);
    QCOMPARE(playType->currentIndex(), 6);
    QCOMPARE(summaryText(), QStringLiteral("选7至少要选7个号码"));
}

void TestSlip::saveDialogsSuggestANameAndAddTheSuffix_data()
{
    QTest::addColumn<QString>("button");
    // The picture is that of an analysis's chart, so its row has to run an analysis before it can
    // save.
    QTest::addColumn<bool>("analyseFirst");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("written");
    QTest::newRow("保存方案") << "btnSave" << false << "选5复式10码.json"
                              << "plan_dt.json";
    QTest::newRow("导出") << "btnExport" << false << "选5复式10码-单式票.txt"
                          << "plan_dt.txt";
    QTest::newRow("保存图片") << "btnSaveChart" << true << "选5复式10码-分析.png"
                              << "plan_dt.png";
}

// Each save dialog opens in the folder last used with a name from the plan; a name typed
// without a suffix gets the writer's, so that the open dialogs list the file again.
void TestSlip::saveDialogsSuggestANameAndAddTheSuffix()
{
    QFETCH(QString, button);
    QFETCH(bool, analyseFirst);
    QFETCH(QString, suggested);
    QFETCH(QString, written);
    QTemporaryDir directory;
    pickTenForFive();
    if (analyseFirst)
        press(QStringLiteral("btnAnalyze"));
    {
        // This first save is there to make the temporary directory the folder last used, which the
        // second dialog has to open in.
        ModalAnswerer answerer(chooseFile(directory.filePath(QStringLiteral("first"))));
        press(button);
        QVERIFY(answerer.answered());
    }
    QString offered;
    QString folder;
    // Notes what the dialog offers before typing over it. A failed check in here returns from the
    // lambda and not from the test, so the results are compared after the press.
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "a file dialog was expected");
        FIND_CHILD(name, QLineEdit, dialog, "fileNameEdit");
        offered = name->text();
        folder = dialog->directory().absolutePath();
        name->setText(QStringLiteral("plan_dt"));
        // Queued, so that the dialog closes from its own event loop after this lambda has
        // returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    press(button);
    QVERIFY(answerer.answered());
    QCOMPARE(offered, suggested);
    QCOMPARE(folder, QDir(directory.path()).absolutePath());
    // The first save's file lies here too and is filtered out. One single entry also shows that no
    // file was written under the bare name plan_dt.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files).filter(QStringLiteral("plan_dt")),
             QStringList{written});
}

// The window's place, the play type, the kind of bet and the folder last used come back in the
// next run; the slip shows beside the table from the first.
void TestSlip::windowKeepsItsPlaceAndChoicesBetweenRuns()
{
    QTemporaryDir directory;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Place and size are set by hand, so that a new window which merely opens in its usual place
    // would not match.
    window->move(0, 40);
    window->resize(window->width(), 500);
    choose(QStringLiteral("comboPlayType"), 6);
    choose(QStringLiteral("comboBetKind"), 1);
    type(QStringLiteral("lineBankers"), QStringLiteral("1"));
    type(QStringLiteral("lineNumbers"), QStringLiteral("2 3 4 5 6 7 8"));
    {
        ModalAnswerer answerer(chooseFile(directory.filePath(QStringLiteral("plan.json"))));
        press(QStringLiteral("btnSave"));
    }
    {
        // The Yes is ready for the question that closing may ask.
        ModalAnswerer answerer(pressInMessageBox(QMessageBox::Yes, nullptr));
        QVERIFY(window->close());
    }
    // Read after the close and before the delete, as the last place the old window had.
    const QRect placed = window->geometry();
    delete window;
    // A second window in the same process plays the next run. It is stored in `window`, so that
    // the helpers and FIND_CHILD look into the new one from here on.
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry(), placed);
    FIND_CHILD(playType, QComboBox, window, "comboPlayType");
    FIND_CHILD(kind, QComboBox, window, "comboBetKind");
    QCOMPARE(playType->currentIndex(), 6);
    QCOMPARE(kind->currentIndex(), 1);
    FIND_CHILD(slipDock, QDockWidget, window, "slipDock");
    QVERIFY(slipDock->isVisible());
    QString folder;
    ModalAnswerer answerer([&folder](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY2(dialog, "a file dialog was expected");
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    FIND_CHILD(open, QPushButton, window, "btnOpen");
    // The lambda rejects the dialog, so no task follows and a plain click is enough.
    open->click();
    QCOMPARE(folder, QDir(directory.path()).absolutePath());
}

// Tab reaches the balls, Space toggles one and the arrows move among them; Enter in the draw
// field checks the plan.
void TestSlip::keyboardReachesTheSlip()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FIND_CHILD(first, QPushButton, window, ballName(1));
    // The policy may allow clicks as well; the mask asks about the Tab key alone.
    QCOMPARE(first->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    QCOMPARE(roleOf(1), QStringLiteral("pick"));
    // The balls stand in rows of ten: Right goes from 01 to 02, and Down from 02 to 12.
    QTest::keyClick(first, Qt::Key_Right);
    FIND_CHILD(second, QPushButton, window, ballName(2));
    QVERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Down);
    FIND_CHILD(twelfth, QPushButton, window, ballName(12));
    QVERIFY(twelfth->hasFocus());
    QTest::keyClick(twelfth, Qt::Key_Space);
    QCOMPARE(roleOf(12), QStringLiteral("pick"));

    // 01 and 12 are picked at this point. The clicks switch 01 off and 02 .. 10 on, which with 12
    // makes ten numbers again.
    pickTenForFive();
    FIND_CHILD(draw, QLineEdit, window, "lineDraw");
    draw->setText(kThreeOfTenDrawn);
    QTest::keyClick(draw, Qt::Key_Return);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("对奖：") + kThreeOfTenDrawn);
    QCOMPARE(labelText(1), QStringLiteral("对奖：选5复式10码"));  // 01 off again, 12 on
}

// The menu bar holds the tool bar's actions and the slip's, each reachable by its key.
void TestSlip::menusHoldEveryActionWithItsKey()
{
    // The menu's title with its & mark, the action's object name and its shortcut as QKeySequence
    // writes it, empty where there is none.
    struct Entry {
        const char *menu, *action, *keys;
    };
    const Entry entries[] = {{"文件(&F)", "actFile_Open", "Ctrl+O"},
                             {"文件(&F)", "actFile_Save", "Ctrl+S"},
                             {"文件(&F)", "actFile_Export", "Ctrl+E"},
                             {"文件(&F)", "actFile_Quit", "Ctrl+Q"},
                             {"查询(&Q)", "actTab_PrizeRuler", ""},
                             {"查询(&Q)", "actTab_DanTuo", ""},
                             {"选号(&S)", "actTab_Slip", "Ctrl+L"},
                             {"选号(&S)", "actSlip_Check", "Ctrl+Shift+D"},
                             {"选号(&S)", "actSlip_Analyze", "F5"},
                             {"选号(&S)", "actSlip_History", "Ctrl+Shift+H"},
                             {"选号(&S)", "actSlip_BuildWheel", ""},
                             {"选号(&S)", "actSlip_VerifyWheel", ""},
                             {"选号(&S)", "actSlip_RepairWheel", ""},
                             {"选号(&S)", "actSlip_Filter", ""},
                             {"文件(&F)", "actFile_PasteTickets", ""},
                             {"帮助(&H)", "actHelp", "F1"},
                             {"帮助(&H)", "actNote", ""}};
    for (const Entry &entry : entries) {
        FIND_CHILD(action, QAction, window, QLatin1String(entry.action));
        QCOMPARE(action->shortcut().toString(), QLatin1String(entry.keys));
        QStringList menus;
        // associatedWidgets() names each widget that the action was added to, tool bars included,
        // so the list is narrowed to menus before looking for the title.
        for (QWidget *widget : action->associatedWidgets())
            if (auto *menu = qobject_cast<QMenu *>(widget))
                menus << menu->title();
        QVERIFY2(menus.contains(QString::fromUtf8(entry.menu)), entry.action);
    }
    pickTenForFive();
    FIND_CHILD(draw, QLineEdit, window, "lineDraw");
    draw->setText(kThreeOfTenDrawn);
    trigger("actSlip_Check");
    QCOMPARE(labelText(1), QStringLiteral("对奖：选5复式10码"));
    // A key of the slip's works from inside a text field.
    window->show();
    // Shortcuts reach just the active window, so the key below has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    draw->setFocus();
    QTest::keyClick(draw, Qt::Key_F5);
    WAIT_FOR_TASK();
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：选5复式10码"));
    // The lambda has to reject the dialog itself, or the trigger below would stay inside it.
    ModalAnswerer answerer([](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("helpDialog"));
        QCOMPARE(modal->windowTitle(), QStringLiteral("使用帮助"));
        qobject_cast<QDialog *>(modal)->reject();
    });
    trigger("actHelp");
    QVERIFY(answerer.answered());
}

// 模拟开奖 checks the plan against the draw it fills in, so the table never shows another.
void TestSlip::randomDrawIsCheckedAtOnce()
{
    pickTenForFive();
    FIND_CHILD(draw, QLineEdit, window, "lineDraw");
    // A known draw is checked first, so that the title and the marks of an old result are there to
    // be replaced.
    draw->setText(kThreeOfTenDrawn);
    press(QStringLiteral("btnCheck"));
    press(QStringLiteral("btnRandomDraw"));
    // There are about 3.5 x 10^18 ways to draw 20 of 80 numbers, so a chance repeat of the known
    // draw need not be reckoned with.
    QVERIFY(draw->text() != kThreeOfTenDrawn);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("对奖：") + draw->text());
    // The field is read back with the program's own parser and all 80 balls are compared with it,
    // so a mark left over from the first draw fails as surely as one that is missing.
    const lorvik::DrawParse parsed = lorvik::parseDraw(draw->text().toStdString());
    for (int number = 1; number <= 80; ++number) {
        FIND_CHILD(ball, QPushButton, window, ballName(number));
        QCOMPARE(ball->property("drawn").toBool(), parsed.draw.contains(number));
    }
}

// 清空 takes away the table of the old plan, the draw's marks and every message.
void TestSlip::clearTakesTheOldResultAway()
{
    pickTenForFive();
    FIND_CHILD(draw, QLineEdit, window, "lineDraw");
    draw->setText(kThreeOfTenDrawn);
    press(QStringLiteral("btnCheck"));
    // Three numbers are no draw. The first check has left a table, this one adds an error text, so
    // that 清空 has both to take away.
    draw->setText(QStringLiteral("1 2 3"));
    press(QStringLiteral("btnCheck"));
    FIND_CHILD(drawError, QLabel, window, "labelDrawError");
    QVERIFY(!drawError->text().isEmpty());
    press(QStringLiteral("btnClear"));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(labelText(1).isEmpty());
    QVERIFY(drawError->text().isEmpty() || drawError->isHidden());
    // 01 to 03 belong to the known draw that was checked first, so these are balls that had been
    // marked.
    for (int number = 1; number <= 3; ++number) {
        FIND_CHILD(ball, QPushButton, window, ballName(number));
        QVERIFY(!ball->property("drawn").toBool());
    }
}

// A table of the slip's plan says so in its title once the slip holds another plan, and not
// once the slip is back to it.
void TestSlip::resultOfAnotherPlanSaysSo()
{
    pickTenForFive();
    press(QStringLiteral("btnTickets"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("选5复式10码 单式票"));
    clickBall(11);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("选5复式10码 单式票（方案已修改）"));
    // The plan is compared with the one the table was made from: taking 11 off again removes the
    // remark, although the slip was changed twice.
    clickBall(11);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("选5复式10码 单式票"));
}

void TestSlip::randomFillsThePlayType_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("summary");
    QTest::newRow("选5 复式") << 5 << 0 << "选5 复式 5个号码：1注，2元";
    // One banker leaves five places for six drags: C(6, 5) = 6 tickets, 12 yuan.
    QTest::newRow("选6 胆拖") << 6 << 1 << "选6 胆拖 1胆6拖：6注，12元";
}

// One ticket's numbers for a multiple bet; one banker and one drag more than a ticket needs for a
// banker-drag bet.
void TestSlip::randomFillsThePlayType()
{
    QFETCH(int, playType);
    QFETCH(int, kind);
    QFETCH(QString, summary);
    // The row gives the play type by its number, while the combo box counts from 0: 选5 is index 4.
    choose(QStringLiteral("comboPlayType"), playType - 1);
    choose(QStringLiteral("comboBetKind"), kind);
    press(QStringLiteral("btnRandom"));
    QCOMPARE(summaryText(), summary);
    // Any role counts as 1, so bankers are included: 5 for 选5 复式, and 1 + 6 = 7 for 选6 胆拖.
    int picked = 0;
    for (int number = 1; number <= 80; ++number)
        picked += !roleOf(number).isEmpty();
    QCOMPARE(picked, kind == 0 ? playType : playType + 1);
}

void TestSlip::badPlanFileLeavesThePlan()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid JSON with the expected format name; the version number 3 is what the message gives as
    // the reason.
    file.write(R"({"format": "lorvik-plan", "version": 3, "kind": "fushi"})");
    file.close();
    pickTenForFive();
    MessageBoxRecord box;
    // The answers are used up in order: the file dialog first, then the message box that refuses
    // the file.
    ModalAnswerer answerer({chooseFile(path), pressInMessageBox(QMessageBox::Ok, &box)});
    press(QStringLiteral("btnOpen"));
    QCOMPARE(box.text, QStringLiteral("无法打开“bad.json”：\n版本3的方案需要更新的程序"));
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 10个号码：252注，504元"));
}

// Three draws and one line that is none: the slip asks, then checks the valid ones in turn.
void TestSlip::historyOfDraws()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("history.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# 期号 号码\n"
               "2026001 " +
               kThreeOfTenDrawn.toUtf8() +
               "\n"
               "2026002 1 2 3 4 5 6 7 8 9 10 41 42 43 44 45 46 47 48 49 50\n"
               "2026003 1 2 3\n"
               "2026004 41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60\n");
    file.close();
    pickTenForFive();
    MessageBoxRecord question;
    ModalAnswerer answerer({chooseFile(path), pressInMessageBox(QMessageBox::Yes, &question)});
    press(QStringLiteral("btnHistory"));
    QVERIFY2(question.text.contains(QStringLiteral("第4行")), qPrintable(question.text));
    QCOMPARE(rowTexts(table, 1), (QStringList{"期号", "中奖注数", "奖金", "净收益", "累计净收益"}));
    // Three of ten drawn: 21 tickets win 3 yuan; all ten: 252 tickets win 1000 yuan; none: 0.
    QCOMPARE(rowTexts(table, 2), (QStringList{"2026001", "21", "63", "-441", "-441"}));
    // 252,000 won less 504 spent is 251,496, and added to the -441 before it 251,055. The last
    // column runs on from draw to draw, so the next loss of 504 brings it to 250,551.
    QCOMPARE(rowTexts(table, 3), (QStringList{"2026002", "252", "252,000", "251,496", "251,055"}));
    QCOMPARE(rowTexts(table, 4), (QStringList{"2026004", "0", "0", "-504", "250,551"}));
    // Three draws and not four: the refused line takes no part in the total.
    QCOMPARE(cellText(table, 5, 0), QStringLiteral("合计3期"));
    QCOMPARE(labelText(3), QStringLiteral("历史结果不预示未来开奖"));
}

// Draws pasted as a spreadsheet copies them, out of order and one issue twice: the slip asks
// about that line, then lists the draws in issue order with their days.
void TestSlip::pastedHistory()
{
    pickTenForFive();
    // With nothing to paste the slip has to say so in a message box instead of showing an empty
    // table.
    QGuiApplication::clipboard()->clear();
    MessageBoxRecord empty;
    {
        ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &empty));
        press(QStringLiteral("btnPasteHistory"));
    }
    QCOMPARE(empty.text, QStringLiteral("剪贴板中没有开奖号码"));

    const QString threeOfTen = QString(kThreeOfTenDrawn).replace(' ', '\t');
    QGuiApplication::clipboard()->setText(
        QStringLiteral("期号\t开奖日期\t开奖号码\n"
                       "2026002\t2026/1/2\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t"
                       "41\t42\t43\t44\t45\t46\t47\t48\t49\t50\n"
                       "2026001\t2026/1/1 21:30\t") +
        threeOfTen + QStringLiteral("\n2026001\t2026/1/1\t") + threeOfTen + '\n');
    MessageBoxRecord question;
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Yes, &question));
    press(QStringLiteral("btnPasteHistory"));
    QVERIFY2(question.text.contains(QStringLiteral("第4行：期号2026001与第3行重复")),
             qPrintable(question.text));
    QCOMPARE(rowTexts(table, 1),
             (QStringList{"期号", "日期", "中奖注数", "奖金", "净收益", "累计净收益"}));
    // Three of ten drawn: 21 tickets win 3 yuan; all ten: 252 tickets win 1000 yuan.
    QCOMPARE(rowTexts(table, 2),
             (QStringList{"2026001", "2026-01-01 21:30", "21", "63", "-441", "-441"}));
    // The day 2026/1/2 is written out as 2026-01-02; the time shows just where the pasted cell had
    // one, as in the row above.
    QCOMPARE(rowTexts(table, 3),
             (QStringList{"2026002", "2026-01-02", "252", "252,000", "251,496", "251,055"}));
    // Two draws count: 21 + 252 = 273 winning tickets and 63 + 252,000 = 252,063 yuan. The
    // repeated issue adds nothing.
    QCOMPARE(rowTexts(table, 4),
             (QStringList{"合计2期", "", "273", "252,063", "251,055", "251,055"}));
}

// 选6 复式 over ten numbers: 210 tickets, 420 yuan; every ticket returns 57.73 % on average, and
// with all ten drawn each of the 210 tickets hits six.
void TestSlip::analysisShowsTheWholePictureAndCharts()
{
    choose(QStringLiteral("comboPlayType"), 5);
    for (int number = 1; number <= 10; ++number)
        clickBall(number);
    press(QStringLiteral("btnAnalyze"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：选6复式10码"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：420元"));
    // Rows are found by the label in their first column, so the test does not depend on how many
    // rows each part of the table has.
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels << cellText(table, row, 0);
    const int rate = labels.indexOf(QStringLiteral("返奖率"));
    QVERIFY(rate > 0);
    QCOMPARE(cellText(table, rate, 1), QStringLiteral("57.73%"));
    // The label 10 may stand further up as well, for an amount say, so the last one is taken: the
    // row for all ten numbers drawn.
    const int allDrawn = labels.lastIndexOf(QStringLiteral("10"));
    QVERIFY(allDrawn > 0);
    QCOMPARE(cellText(table, allDrawn, 2), QStringLiteral("630,000"));  // 210 x 3000 yuan
    FIND_CHILD(chartDock, QDockWidget, window, "chartDock");
    QVERIFY(!chartDock->isHidden());

    // The chart names its bars as the table names its amounts, and reads chances in percent.
    const int first = labels.indexOf(QStringLiteral("一期中奖金额（元）")) + 1;
    QStringList amounts;
    // Its rows have four columns; the next table's, five.
    for (int row = first; row < table->rowCount() && cellText(table, row, 4).isEmpty(); ++row)
        amounts << cellText(table, row, 0);
    // The lower bound keeps the comparison below from succeeding with two empty lists.
    QVERIFY(amounts.size() > 2 && amounts.size() <= 10);
    QStringList categories;
    const QtCharts::QLogValueAxis *chances = nullptr;
    // Goes through the axes of each chart in the dock: the category axis names the bars, and the
    // logarithmic one carries the chances.
    for (const auto *view : chartDock->findChildren<QtCharts::QChartView *>())
        for (QtCharts::QAbstractAxis *axis : view->chart()->axes()) {
            if (auto *bars = qobject_cast<QtCharts::QBarCategoryAxis *>(axis))
                categories = bars->categories();
            if (auto *log = qobject_cast<QtCharts::QLogValueAxis *>(axis))
                chances = log;
        }
    QCOMPARE(categories, amounts);
    QVERIFY(chances);
    QCOMPARE(chances->max(), 100.0);
    // The label format is printf-like, where %% prints one percent sign.
    QVERIFY(chances->labelFormat().endsWith(QStringLiteral("%%")));
}

void TestSlip::windowStaysOnTheScreen_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("as it opens") << false;
    QTest::newRow("maximized") << true;
}

// The window opens within the screen with the slip beside the table, and neither an analysis,
// with the charts beside the slip, nor the slip asked for again pushes it past the screen.
void TestSlip::windowStaysOnTheScreen()
{
    QFETCH(bool, maximized);
    maximized ? window->showMaximized() : window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The available geometry leaves out what the desktop keeps for itself, such as a task bar.
    const QRect room = window->screen()->availableGeometry();
    // Reads the window's geometry afresh at each call, so the same lambda serves before the
    // analysis, after it and after the slip was asked for again. The frame adds title bar and
    // borders to the inner rectangle.
    const auto onScreen = [&] {
        return room.contains(window->frameGeometry()) && room.contains(window->geometry());
    };
    FIND_CHILD(slipDock, QDockWidget, window, "slipDock");
    QVERIFY(slipDock->isVisible());
    QVERIFY2(onScreen(), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                        .arg(window->width())
                                        .arg(window->height())
                                        .arg(window->x())
                                        .arg(window->y())));
    choose(QStringLiteral("comboPlayType"), 5);
    for (int number = 1; number <= 10; ++number)
        clickBall(number);
    press(QStringLiteral("btnAnalyze"));
    // Gives the layout and the window system time to settle after the chart dock has appeared;
    // measured at once, the window could still have its old size.
    QTest::qWait(50);
    QVERIFY2(onScreen(), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                        .arg(window->width())
                                        .arg(window->height())
                                        .arg(window->x())
                                        .arg(window->y())));
    trigger("actTab_Slip");
    QTest::qWait(50);
    QVERIFY(slipDock->isVisible());
    // isVisible() alone does not tell whether other widgets cover the dock. A region that is not
    // empty means that part of the slip can really be seen.
    QVERIFY(!slipDock->visibleRegion().isEmpty());
    QVERIFY(onScreen());
}

// Cancelling the progress of a long export leaves no file under the chosen name. Above ten
// million tickets the slip first asks, naming the size.
void TestSlip::cancelledExportLeavesNoFile()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("tickets.txt"));
    // 选8 over 50 numbers makes C(50, 8) = 536,878,650 tickets: far beyond ten million, so the
    // question comes first, and enough work for the progress dialog to be up when it is cancelled.
    choose(QStringLiteral("comboPlayType"), 7);
    QString numbers;
    for (int number = 1; number <= 50; ++number)
        numbers += QString::number(number) + QLatin1Char(' ');
    type(QStringLiteral("lineNumbers"), numbers);
    QCOMPARE(summaryText(), QStringLiteral("选8 复式 50个号码：536,878,650注，1,073,757,300元"));
    MessageBoxRecord question;
    MessageBoxRecord afterwards;
    bool cancelled = false;
    // Four answers in the order in which dialogs may come: the question about the size, the file
    // dialog, the progress dialog and a message box. The last one should not appear, so
    // `afterwards` has to stay as it was made.
    ModalAnswerer answerer({pressInMessageBox(QMessageBox::Yes, &question), chooseFile(path),
                            [&cancelled](QWidget *modal) {
                                auto *progress = qobject_cast<QProgressDialog *>(modal);
                                QVERIFY2(progress, "a progress dialog was expected");
                                FIND_CHILD(cancel, QPushButton, progress, QString());
                                cancel->click();
                                cancelled = true;
                            },
                            pressInMessageBox(QMessageBox::Ok, &afterwards)});
    press(QStringLiteral("btnExport"));
    QVERIFY(question.text.startsWith(QStringLiteral("将写出536,878,650注，文件约")));
    QVERIFY(cancelled);
    QCOMPARE(afterwards.text, QString());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(directory.path(), QFileInfo(path).path());
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList());  // no temporary left
    QCOMPARE(labelText(3), QStringLiteral("导出已取消，没有写出文件"));
}

// 选5 缩水 over 01 .. 14, 中3保3: a set of at most 43 tickets, checked here again from the
// exported file over every three of the fourteen numbers; the table states the promise, its
// check, how often it applies and what the set returns.
void TestSlip::reducedBetKeepsItsPromise()
{
    choose(QStringLiteral("comboPlayType"), 4);
    choose(QStringLiteral("comboBetKind"), 2);
    type(QStringLiteral("lineNumbers"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14"));
    FIND_CHILD(spinIf, QSpinBox, window, "spinWheelIf");
    FIND_CHILD(spinHits, QSpinBox, window, "spinWheelHits");
    spinIf->setValue(3);
    spinHits->setValue(3);
    // Numbers and promise alone make no bet: until the set is built, the summary points to the
    // button.
    QCOMPARE(summaryText(), QStringLiteral("按“生成缩水”生成注"));
    press(QStringLiteral("btnBuildWheel"));

    // Captures the number of tickets and the cost. The multiple bet named for comparison is fixed:
    // C(14, 5) = 2,002 tickets, 4,004 yuan.
    const QRegularExpression summaryForm(
        QStringLiteral("^选5 缩水 14码 中3保3：(\\d+)注，(\\d+)元（复式2,002注，4,004元）$"));
    const QRegularExpressionMatch summaryMatch = summaryForm.match(summaryText());
    QVERIFY2(summaryMatch.hasMatch(), qPrintable(summaryText()));
    // This count is used again below: the exported file has to hold just as many tickets, and the
    // further search may not end with more.
    const int count = summaryMatch.captured(1).toInt();
    QVERIFY2(count <= 43, qPrintable(summaryText()));
    QCOMPARE(summaryMatch.captured(2).toInt(), 2 * count);

    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels << cellText(table, row, 0);
    // Gives the second cell of the row with this label. A label that is missing gives an empty
    // text, so the checks fail with a readable message instead of reading some other row.
    const auto statement = [&](const QString &label) {
        const int row = labels.indexOf(label);
        return row > 0 ? cellText(table, row, 1) : QString();
    };
    // Three of the fourteen numbers can be chosen in C(14, 3) = 364 ways, the number of cases the
    // table has to claim.
    QCOMPARE(statement(QStringLiteral("验证")),
             QStringLiteral("已逐一验证开出其中3个的全部364种情况，无一例外"));
    // Schönheim: ⌈14/5 ⌈13/4 ⌈12/3⌉⌉⌉ = ⌈14/5 · 13⌉ = 37.
    QVERIFY2(statement(QStringLiteral("下界"))
                 .startsWith(QStringLiteral("至少需要37注（理论下界，Schönheim界）")),
             qPrintable(statement(QStringLiteral("下界"))));
    // P(at least 3 of 14 numbers among the 20 drawn) = 0.743685…, from exact counts.
    QVERIFY2(
        statement(QStringLiteral("保证条件成立的机会")).startsWith(QStringLiteral("每期74.37%")),
        qPrintable(statement(QStringLiteral("保证条件成立的机会"))));
    // The set's return rate and the single ticket's, side by side, are the same figure.
    const QStringList rates =
        statement(QStringLiteral("返奖率")).split(QStringLiteral("，选5单式"));
    // The cell holds two rates with the words 选5单式 between them, so splitting there leaves exactly
    // two parts.
    QCOMPARE(rates.size(), 2);
    QCOMPARE(rates[0], rates[1]);
    QCOMPARE(cellText(table, labels.indexOf(QStringLiteral("返奖率")) + 1, 1),
             QStringLiteral("缩水不改变每元的期望回报：返奖率与单式相同"));
    QVERIFY(labels.contains(QStringLiteral("14")));  // the pool table's last row

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("wheel.txt"));
    ModalAnswerer answerer(chooseFile(path));
    press(QStringLiteral("btnExport"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each ticket becomes a bit mask with number n at bit n - 1: 01 02 03 04 05 gives binary 11111
    // = 31. Fourteen numbers fit easily into 32 bits.
    QVector<quint32> tickets;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splitting a text that ends in a line break leaves an empty last part, which is no
        // ticket.
        if (line.trimmed().isEmpty())
            continue;
        quint32 mask = 0;
        const QList<QByteArray> numbers = line.simplified().split(' ');
        QCOMPARE(numbers.size(), 5);
        for (const QByteArray &number : numbers) {
            QVERIFY(number.toInt() >= 1 && number.toInt() <= 14);
            mask |= 1u << (number.toInt() - 1);
        }
        tickets.append(mask);
    }
    QCOMPARE(tickets.size(), count);
    // Goes through all 2^14 = 16,384 masks and keeps the 364 with three bits set. For each of them
    // one ticket must contain all three, that is, ticket & three gives back three. A failure
    // prints the uncovered three in binary.
    for (quint32 three = 0; three < 1u << 14; ++three)
        if (__builtin_popcount(three) == 3)
            QVERIFY2(std::any_of(tickets.begin(), tickets.end(),
                                 [three](quint32 ticket) { return (ticket & three) == three; }),
                     qPrintable(QString::number(three, 2)));

    press(QStringLiteral("btnAnalyze"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：选5缩水14码中3保3"));

    // Searching on never gives a larger set; another promise is a new bet, not yet built.
    press(QStringLiteral("btnImproveWheel"));
    const QRegularExpressionMatch improved = summaryForm.match(summaryText());
    QVERIFY2(improved.hasMatch() && improved.captured(1).toInt() <= count,
             qPrintable(summaryText()));
    QVERIFY2(labelText(3).startsWith(QStringLiteral("继续优化：")), qPrintable(labelText(3)));
    // A changed promise makes the built set worthless: the summary asks for a new one, and there
    // is nothing left to improve.
    spinIf->setValue(4);
    QCOMPARE(summaryText(), QStringLiteral("按“生成缩水”生成注"));
    FIND_CHILD(improve, QPushButton, window, "btnImproveWheel");
    QVERIFY(!improve->isEnabled());
}

void TestSlip::badPromisesAreRefused_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<int>("ifDrawn");
    QTest::addColumn<int>("hits");
    QTest::addColumn<QString>("refusal");
    // Each row breaks one of the six rules named here and keeps the other five, so the message
    // does not depend on the order of the checks. 中21 over 24 numbers, for example, fails just
    // because 20 are drawn.
    QTest::newRow("保 above the play type")
        << 5 << 10 << 6 << 6 << "保6不能大于选5：一注只有5个号码";
    QTest::newRow("中 above the numbers") << 5 << 10 << 11 << 3 << "中11不能大于所选的10个号码";
    QTest::newRow("中 above the draw") << 5 << 24 << 21 << 3 << "中21不可能：每期只开20个号码";
    QTest::newRow("play type above the numbers") << 6 << 5 << 3 << 3 << "选6至少要选6个号码";
    QTest::newRow("保 above 中") << 5 << 10 << 3 << 4 << "保4不能大于中3";
    QTest::newRow("too many numbers") << 5 << 25 << 3 << 3 << "缩水最多24个号码";
}

void TestSlip::badPromisesAreRefused()
{
    QFETCH(int, playType);
    QFETCH(int, numbers);
    QFETCH(int, ifDrawn);
    QFETCH(int, hits);
    QFETCH(QString, refusal);
    choose(QStringLiteral("comboPlayType"), playType - 1);
    choose(QStringLiteral("comboBetKind"), 2);
    for (int number = 1; number <= numbers; ++number)
        clickBall(number);
    FIND_CHILD(spinIf, QSpinBox, window, "spinWheelIf");
    FIND_CHILD(spinHits, QSpinBox, window, "spinWheelHits");
    // The spin boxes have to accept values past the rules: QSpinBox pulls a value into its range,
    // so with a tighter one 中21 would be changed silently and its refusal would not appear.
    spinIf->setValue(ifDrawn);
    spinHits->setValue(hits);
    QCOMPARE(summaryText(), refusal);
    // The row count is taken before the press, to show afterwards that the refused build put up no
    // table.
    const int rowsBefore = table->rowCount();
    MessageBoxRecord box;
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
    press(QStringLiteral("btnBuildWheel"));
    QCOMPARE(box.text, refusal);
    QCOMPARE(table->rowCount(), rowsBefore);
}

// The second click of a double click on 分析 finds the slip waiting for the first analysis.
void TestSlip::doubleClickStartsOneTask()
{
    pickTenForFive();
    FIND_CHILD(analyze, QPushButton, window, "btnAnalyze");
    // Attached before the first click, so that the change to busy is counted as well.
    QSignalSpy started(tasks(), &TaskRunner::busyChanged);
    analyze->click();
    // If this click started a task too, the signal would come twice more and the count would be
    // four.
    analyze->click();
    WAIT_FOR_TASK();
    QCOMPARE(started.count(), 2);  // busy once, idle once
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：选5复式10码"));
}

// A prize table asked for while an analysis runs is what the table shows afterwards.
void TestSlip::viewAskedForDuringATaskStays()
{
    pickTenForFive();
    FIND_CHILD(analyze, QPushButton, window, "btnAnalyze");
    analyze->click();
    // Makes sure that the analysis is still running when the other table is asked for; if it had
    // ended already, the test would prove nothing.
    QVERIFY(!taskIdle());
    trigger("actTab_PrizeRuler");
    const QString prizeTitle = cellText(table, 0, 0);
    WAIT_FOR_TASK();
    QCOMPARE(cellText(table, 0, 0), prizeTitle);
    FIND_CHILD(chartDock, QDockWidget, window, "chartDock");
    // The late result must not bring up its charts beside the prize table either.
    QVERIFY(chartDock->isHidden());
}

// While a reduced bet is searched, the slip takes no pick and opens no plan; afterwards it holds
// the set and takes picks again.
void TestSlip::slipWaitsWhileATaskRuns()
{
    choose(QStringLiteral("comboPlayType"), 4);
    choose(QStringLiteral("comboBetKind"), 2);
    type(QStringLiteral("lineNumbers"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"));
    FIND_CHILD(build, QPushButton, window, "btnBuildWheel");
    FIND_CHILD(open, QPushButton, window, "btnOpen");
    // click() and not press(), which would wait until the search is over and leave nothing to
    // test.
    build->click();
    QVERIFY(!taskIdle());
    QVERIFY(!open->isEnabled());
    clickBall(17);
    QCOMPARE(roleOf(17), QString());
    WAIT_FOR_TASK();
    QVERIFY2(summaryText().startsWith(QStringLiteral("选5 缩水 16码 中")),
             qPrintable(summaryText()));
    // The same click that did nothing during the search has to work again now.
    clickBall(17);
    QCOMPARE(roleOf(17), QStringLiteral("pick"));
}

// 取消 in the progress dialog of a simulated analysis ends the task soon and shows nothing.
void TestSlip::cancelStopsABigAnalysisAndShowsNothing()
{
    QTemporaryDir directory;
    openSlowTicketList(directory, 20000);
    // A table with known content, to be found unchanged after the cancelled analysis.
    trigger("actTab_PrizeRuler");
    const QString before = cellText(table, 0, 0);
    bool cancelled = false;
    ModalAnswerer answerer([&cancelled](QWidget *modal) {
        auto *progress = qobject_cast<QProgressDialog *>(modal);
        QVERIFY2(progress, "a progress dialog was expected");
        FIND_CHILD(cancel, QPushButton, progress, QString());
        cancel->click();
        cancelled = true;
    });
    press(QStringLiteral("btnAnalyze"));
    // The flag is set inside the lambda, so this fails if no progress dialog came up to be
    // cancelled.
    QVERIFY(cancelled);
    QCOMPARE(labelText(3), QStringLiteral("分析已取消"));
    QCOMPARE(cellText(table, 0, 0), before);
}

// Closing the window during an analysis cancels it: the worker has returned when the window
// has closed.
void TestSlip::quittingDuringATaskEndsIt()
{
    QTemporaryDir directory;
    openSlowTicketList(directory, 20000);
    FIND_CHILD(analyze, QPushButton, window, "btnAnalyze");
    // Kept so that the end can show that the cancelled analysis wrote nothing into the label of
    // the closing window.
    const QString status = labelText(3);
    analyze->click();
    QVERIFY(!taskIdle());
    ModalAnswerer answerer(pressInMessageBox(QMessageBox::Yes, nullptr));
    QVERIFY(window->close());
    // Asked straight after close() with no waiting in between, so the task must have ended before
    // close() returned.
    QVERIFY(taskIdle());
    QCOMPARE(labelText(3), status);
}

// A million draws, half with three of the ten numbers drawn and half with none, are read and
// checked while the window's timers keep firing; the table lists the first 100,000 and totals
// them all.
void TestSlip::millionDrawHistoryKeepsTheWindowTurning()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("history.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two draws in two lines: one with 01 02 03 among the ten numbers picked later, and one
        // with none of them.
        const QByteArray pair = kThreeOfTenDrawn.toUtf8() +
                                "\n41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60\n";
        // A block holds 1,000 pairs and is written 500 times, which makes 2 x 1,000 x 500 =
        // 1,000,000 draws with few writes.
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += pair;
        for (int i = 0; i < 500; ++i)
            QVERIFY(file.write(block) == block.size());
    }
    pickTenForFive();
    int ticksWhileBusy = 0;
    QTimer ticker;
    // The timer belongs to the window's thread, so it can fire only while that thread handles
    // events. Ticks count just while a task is running; work done in the window's own thread would
    // leave the sum near 0.
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileBusy += !taskIdle(); });
    ticker.start(10);
    ModalAnswerer answerer(chooseFile(path));
    press(QStringLiteral("btnHistory"));
    QVERIFY2(ticksWhileBusy >= 3, qPrintable(QString::number(ticksWhileBusy)));
    // The three extra rows are the title, the headings and the total.
    QCOMPARE(table->rowCount(), 100000 + 3);
    // The file gives no issue numbers, so the draws are numbered from 1 and draw 100,000 is in row
    // 100,001. Half of them win: 50,000 x 63 - 100,000 x 504 = -47,250,000.
    QCOMPARE(rowTexts(table, 100001), (QStringList{"100000", "0", "0", "-504", "-47,250,000"}));
    // 500,000 draws win 21 tickets of 3 yuan each; every draw costs 504 yuan.
    QCOMPARE(rowTexts(table, 100002), (QStringList{"合计1000000期", "10,500,000", "31,500,000",
                                                   "-472,500,000", "-472,500,000"}));
    QCOMPARE(labelText(3), QStringLiteral("表中列出前100,000期，合计为全部1,000,000期；"
                                          "历史结果不预示未来开奖"));
}

// `message` names what could not be saved, and the ending of `name` is that of the button's own
// kind of file, so that the chosen path is already there on the disk.
void TestSlip::writersOnAFullDiskKeepTheOldFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("analyseFirst");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("保存方案") << "btnSave" << false << "磁盘已满，方案没有保存，原文件未改动"
                              << "kept.json";
    QTest::newRow("导出") << "btnExport" << false << "磁盘已满，单式票没有保存，原文件未改动"
                          << "kept.txt";
    QTest::newRow("保存图片") << "btnSaveChart" << true << "磁盘已满，图片没有保存，原文件未改动"
                              << "kept.png";
}

// On a disk with no room left, each of the slip's writers says so and the file already under the
// chosen name keeps every byte.
void TestSlip::writersOnAFullDiskKeepTheOldFile()
{
    QFETCH(QString, button);
    QFETCH(bool, analyseFirst);
    QFETCH(QString, message);
    QFETCH(QString, name);
    SmallDisk disk;
    // Mounting needs rights that a test run may lack, and the test is then skipped instead of
    // failed.
    if (!disk.mounted())
        QSKIP("mounting a small disk is not permitted here");
    const QString path = disk.filePath(name);
    const QByteArray old("the player's earlier file\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    // Filled after the old file is written, as there would be no room for it later.
    QVERIFY(disk.fill());
    pickTenForFive();
    if (analyseFirst)
        press(QStringLiteral("btnAnalyze"));
    const QString status = labelText(3);
    MessageBoxRecord box;
    // Three dialogs follow one another: the file dialog, its question about replacing the file,
    // and the slip's message about the full disk.
    ModalAnswerer answerer({chooseFile(path), pressInMessageBox(QMessageBox::Yes, nullptr),
                            pressInMessageBox(QMessageBox::Ok, &box)});
    press(button);  // the file dialog asks before replacing the file
    QCOMPARE(box.text, message);
    QCOMPARE(labelText(3), status);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // The exact list also shows that no half-written or temporary file was left beside the old
    // one.
    QCOMPARE(disk.files(), (QStringList{"filler", name}));
}

// A kept sets' file too large to be one the program wrote is not read, not overwritten, and the
// window says why the better set it found was not kept.
void TestSlip::refusedKeptFileIsNamedAndLeftAlone()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The folder may not exist yet in a fresh test environment, and opening a file does not create
    // it.
    QVERIFY(QDir().mkpath(folder));
    QFile kept(folder + QStringLiteral("/wheels.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    // Setting the size gives a file of 2^30 bytes, 1024 MB, without writing any data, far above
    // the 16 MB that the message names as the limit.
    QVERIFY(kept.resize(qint64(1) << 30));  // sparse
    kept.close();
    choose(QStringLiteral("comboPlayType"), 2);
    choose(QStringLiteral("comboBetKind"), 2);
    type(QStringLiteral("lineNumbers"), QStringLiteral("1 2 3 4 5 6 7 8"));
    FIND_CHILD(spinIf, QSpinBox, window, "spinWheelIf");
    FIND_CHILD(spinHits, QSpinBox, window, "spinWheelHits");
    spinIf->setValue(3);
    spinHits->setValue(2);
    // The build itself has to succeed in spite of the refused file; only the keeping of its result
    // is given up.
    press(QStringLiteral("btnBuildWheel"));
    QVERIFY2(summaryText().startsWith(QStringLiteral("选3 缩水 8码 中3保2：")),
             qPrintable(summaryText()));
    QCOMPARE(labelText(3), QStringLiteral("本机保存的缩水文件无法读取：文件太大（1024 MB）："
                                          "缩水文件最多16 MB，找到的更小缩水没有保存"));
    // The unchanged size shows that the program neither replaced nor shortened the file.
    QCOMPARE(QFileInfo(kept.fileName()).size(), qint64(1) << 30);
}

// The slot defined after this line runs like the others: Qt Test finds slots through the class's
// meta-object, not by their place in the source.
QTEST_MAIN(TestSlip)
// The vectors the page's tests read too: each plan put on the slip as a player does, its summary,
// its check against the draw and its analysis in the same words.
void TestSlip::sharedVectorsSayWhatThePageSays()
{
    // LORVIK_VECTORS has to expand to a string literal, the path of a JSON file with one draw for
    // all plans and, for each plan, the texts expected of it.
    QFile file(QStringLiteral(LORVIK_VECTORS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject vectors = QJsonDocument::fromJson(file.readAll()).object();
    QStringList draw;
    for (const QJsonValue number : vectors.value(QStringLiteral("draw")).toArray())
        draw << QString::number(number.toInt());
    QTemporaryDir directory;
    for (const QJsonValue entry : vectors.value(QStringLiteral("plans")).toArray()) {
        const QJsonObject vector = entry.toObject();
        const QJsonObject plan = vector.value(QStringLiteral("plan")).toObject();
        // Turns an array of the plan into text with spaces between the numbers, ready for type().
        const auto numbers = [&](const QString &field) {
            QStringList list;
            for (const QJsonValue number : plan.value(field).toArray())
                list << QString::number(number.toInt());
            return list.join(' ');
        };
        const QString kind = plan.value(QStringLiteral("kind")).toString();
        // Each plan starts from an empty slip, so that nothing of the one before it counts in its
        // summary.
        press(QStringLiteral("btnClear"));
        // A list of tickets cannot be entered on the balls, so it is written to a file and opened.
        // The same path serves each time, as opening for writing empties the file.
        if (kind == QLatin1String("tickets")) {
            const QString path = directory.filePath(QStringLiteral("tickets.txt"));
            QFile tickets(path);
            QVERIFY(tickets.open(QIODevice::WriteOnly));
            for (const QJsonValue ticket : plan.value(QStringLiteral("tickets")).toArray()) {
                QStringList line;
                for (const QJsonValue number : ticket.toArray())
                    line << QString::number(number.toInt());
                tickets.write(line.join(' ').toUtf8() + '\n');
            }
            tickets.close();
            ModalAnswerer answerer(chooseFile(path));
            press(QStringLiteral("btnOpen"));
        } else {
            // Any kind other than dantuo is entered as 复式, and the banker field is filled for
            // dantuo alone. The play type in the file is the number in its name, one more than the
            // index in the combo box.
            choose(QStringLiteral("comboBetKind"), kind == QLatin1String("dantuo") ? 1 : 0);
            choose(QStringLiteral("comboPlayType"),
                   plan.value(QStringLiteral("playType")).toInt() - 1);
            if (kind == QLatin1String("dantuo"))
                type(QStringLiteral("lineBankers"), numbers(QStringLiteral("bankers")));
            type(QStringLiteral("lineNumbers"), numbers(QStringLiteral("numbers")));
        }
        QCOMPARE(summaryText(), vector.value(QStringLiteral("summary")).toString());

        type(QStringLiteral("lineDraw"), draw.join(' '));
        press(QStringLiteral("btnCheck"));
        const QJsonObject check = vector.value(QStringLiteral("check")).toObject();
        // The total is the last row of the check, however many prize classes the play type has.
        // Its third cell holds the winning tickets, its fifth the winnings.
        const int last = table->rowCount() - 1;
        QCOMPARE(cellText(table, last, 2),
                 QString::number(check.value(QStringLiteral("winningTickets")).toInt()));
        QCOMPARE(cellText(table, last, 4), check.value(QStringLiteral("winnings")).toString());
        QCOMPARE(labelText(3), QStringLiteral("中奖金额：%1元，净收益：%2元")
                                   .arg(check.value(QStringLiteral("winnings")).toString(),
                                        check.value(QStringLiteral("net")).toString()));

        // Set before the analysis starts, since the expected outlook is that for this number of
        // draws.
        if (auto *draws = findChecked<QSpinBox>(window, QStringLiteral("spinDraws")))
            draws->setValue(vector.value(QStringLiteral("draws")).toInt());
        press(QStringLiteral("btnAnalyze"));
        // Each row becomes one text with bars between the cells, so a vector line needs just the
        // first two cells and matches by its beginning, wherever the row stands.
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << rowTexts(table, row).join('|');
        for (const QJsonValue line : vector.value(QStringLiteral("analysis")).toArray()) {
            const QString wanted =
                line.toArray()[0].toString() + '|' + line.toArray()[1].toString();
            QVERIFY2(std::any_of(rows.begin(), rows.end(),
                                 [&](const QString &row) { return row.startsWith(wanted); }),
                     qPrintable(wanted));
        }
        // The outlook is the last row of the analysis, compared over its first five cells.
        QStringList outlook;
        for (const QJsonValue cell : vector.value(QStringLiteral("outlook")).toArray())
            outlook << cell.toString();
        QCOMPARE(rowTexts(table, table->rowCount() - 1).mid(0, 5), outlook);
    }
}

#include "tst_slip.moc"
