// The slip's checks of ticket lists from anywhere (粘贴注, 验证缩水, 修补) and 条件过滤, driven
// through the real window.
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"

#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{

// The Fano plane over seven numbers without its first line 03 08 12: three pairs on no ticket.
const QString kFanoLessOne = QStringLiteral("03 21 33\n03 47 56\n08 21 47\n08 33 56\n"
                                            "12 21 56\n12 33 47\n");

// The numbers of a line such as "开出 03 08 时，没有一注中2个".
QVector<int> numbersIn(const QString &line)
{
    // Only standalone two-digit runs match, so the line above gives 3 and 8 while the single 2 of
    // 中2个 is passed over. A number below ten must therefore be written with its leading zero.
    QVector<int> numbers;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("\\b\\d\\d\\b")).globalMatch(line);
    while (it.hasNext())
        numbers << it.next().captured().toInt();
    return numbers;
}

}  // namespace

// Each test works on the real widgets, found by object name, and reads results back from the
// table, the summary label and the status labels. Steps that open a dialog need their
// ModalAnswerer built before the button is pressed.
class TestSlipChecks : public GuiTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function. It hides the base class's function of the same
    // name, so it has to call that one itself.
    void init();
    void pastedSetIsVerifiedRepairedAndHolds();
    void pastedFaultIsNamedAndTheSlipStays();
    void filterShowsTicketsLeftAndWhatTheyCost();
    void filterRefusesPoolsItCannotAnalyse();
    void sharedVerificationsSayWhatThePageSays();

private:
    // Waits for the task after the click, so a caller can read the table and labels on the next
    // line.
    void press(const QString &name)
    {
        if (auto *button = findChecked<QPushButton>(window, name))
            button->click();
        WAIT_FOR_TASK();
    }
    void setSpin(const QString &name, int value)
    {
        if (auto *spin = findChecked<QSpinBox>(window, name))
            spin->setValue(value);
    }
    // A missing label gives an empty text, which then fails the caller's comparison instead of
    // dereferencing null.
    QString summaryText()
    {
        auto *label = findChecked<QLabel>(window, QStringLiteral("labelSummary"));
        return label ? label->text() : QString();
    }
    // This overwrites the clipboard. A test that also pastes tickets must put them on the
    // clipboard after calling it.
    void typeNumbers(const QString &text)
    {
        if (auto *line = findChecked<QLineEdit>(window, QStringLiteral("lineNumbers"))) {
            QGuiApplication::clipboard()->setText(text);
            // Selecting everything first makes the paste replace the old numbers rather than add
            // to them.
            line->selectAll();
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        }
    }
};

void TestSlipChecks::init()
{
    GuiTest::init();
    trigger("actTab_Slip");
}

// Seven numbers make C(7, 2) = 21 pairs. The six tickets hold 6 × 3 = 18 different ones, which
// leaves 03 08, 03 12 and 08 12: the 3 failures of 21 expected below.
void TestSlipChecks::pastedSetIsVerifiedRepairedAndHolds()
{
    QGuiApplication::clipboard()->setText(kFanoLessOne);
    press(QStringLiteral("btnPasteTickets"));
    QCOMPARE(summaryText(), QStringLiteral("单式票 6注：12元"));
    setSpin(QStringLiteral("spinWheelIf"), 2);
    setSpin(QStringLiteral("spinWheelHits"), 2);

    press(QStringLiteral("btnVerifyWheel"));
    QCOMPARE(cellText(table, 1, 0),
             QStringLiteral(
                 "7个号码中开出2个，保证至少有一注中2个：验证未通过，全部21种情况中有3种不成立"));
    // Each case listed is a real hole: no pasted ticket holds both numbers.
    const QStringList tickets = kFanoLessOne.split('\n', Qt::SkipEmptyParts);
    // Row 1 holds the verdict and rows 2 to 4 the three failing pairs.
    for (int row = 2; row <= 4; ++row) {
        const QVector<int> drawn = numbersIn(cellText(table, row, 0));
        // Must hold before drawn[0] and drawn[1] are read below.
        QCOMPARE(drawn.size(), 2);
        for (const QString &ticket : tickets) {
            const QVector<int> numbers = numbersIn(ticket);
            QVERIFY2(!(numbers.contains(drawn[0]) && numbers.contains(drawn[1])),
                     qPrintable(ticket));
        }
    }

    // The one ticket 03 08 12 covers all three missing pairs, so a single addition is enough: 7
    // tickets at 2 yuan, 14 yuan.
    press(QStringLiteral("btnRepairWheel"));
    QCOMPARE(summaryText(), QStringLiteral("单式票 7注：14元"));
    QCOMPARE(cellText(table, 1, 0), QStringLiteral("补上1注后保证成立"));
    QCOMPARE(
        cellText(table, 2, 0),
        QStringLiteral("7个号码中开出2个，保证至少有一注中2个：已逐一验证全部21种情况，无一例外"));
    QCOMPARE(labelText(3), QStringLiteral("补上1注后保证成立"));
}

// The list is faulty in its second line, where 81 lies above the highest number, 80. The message
// has to name that line, and the valid first line must not reach the slip.
void TestSlipChecks::pastedFaultIsNamedAndTheSlipStays()
{
    // Typed before the faulty list is copied, because typeNumbers uses the clipboard too.
    typeNumbers(QStringLiteral("01 02 03 04 05 06"));
    const QString before = summaryText();
    QGuiApplication::clipboard()->setText(QStringLiteral("01 02 03\n04 05 81\n"));
    MessageBoxRecord box;
    {
        // The box opens while press is running, so the answerer has to be waiting already. The
        // record lives outside the block and is read after it.
        ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
        press(QStringLiteral("btnPasteTickets"));
    }
    QVERIFY2(box.text.startsWith(QStringLiteral("无法读取剪贴板中的单式票：\n第2行")),
             qPrintable(box.text));
    QCOMPARE(summaryText(), before);
}

// 和值 and 奇偶 over twelve numbers for 选5: the count shown as the conditions change, the list
// the slip gets, and the table of what the list gives up.
void TestSlipChecks::filterShowsTicketsLeftAndWhatTheyCost()
{
    const std::vector<int> pool{3, 9, 14, 18, 22, 27, 35, 44, 51, 58, 66, 73};
    QStringList typed;
    for (int n : pool)
        typed << QString::number(n);
    // The entries start at 选1, so index 4 is 选5.
    if (auto *combo = findChecked<QComboBox>(window, QStringLiteral("comboPlayType")))
        combo->setCurrentIndex(4);
    typeNumbers(typed.join(' '));

    // By brute force: the 选5 tickets of the twelve with sum 150..230 and two or three odd.
    int expected = 0;
    // Each of the 4096 masks is one subset of the pool. Those with five bits set are the C(12, 5)
    // = 792 tickets of the full bet.
    for (unsigned mask = 0; mask < 1u << 12; ++mask) {
        if (__builtin_popcount(mask) != 5)
            continue;
        int sum = 0, odd = 0;
        for (int i = 0; i < 12; ++i)
            if (mask >> i & 1u) {
                sum += pool[size_t(i)];
                odd += pool[size_t(i)] % 2;
            }
        // The condition adds 1 when it holds and 0 otherwise. Both bounds of each range count as
        // inside.
        expected += sum >= 150 && sum <= 230 && odd >= 2 && odd <= 3;
    }

    // Filled by the lambda through a reference, so it is declared before the answerer that holds
    // the lambda.
    QString shown;
    ModalAnswerer answerer([&](QWidget *modal) {
        const SpinValues values{
            {"spinSumLow", 150}, {"spinSumHigh", 230}, {"spinOddLow", 2}, {"spinOddHigh", 3}};
        for (auto it = values.begin(); it != values.end(); ++it)
            if (auto *spin = findChecked<QSpinBox>(modal, it.key()))
                spin->setValue(it.value());
        auto *count = findChecked<QLabel>(modal, QStringLiteral("labelFilterCount"));
        if (!count)
            return;
        // The count may arrive some time after the spin boxes change, so this keeps polling, with
        // events running, until the text starts as expected.
        QTRY_VERIFY(count->text().startsWith(QStringLiteral("剩余")));
        shown = count->text();
        // Queued, so the dialog closes only after this lambda has returned to the event loop.
        QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
    });
    press(QStringLiteral("btnFilter"));
    // Without this, a dialog that never opened would show up only as an empty count in the next
    // comparison.
    QVERIFY(answerer.answered());
    QCOMPARE(shown, QStringLiteral("剩余%1注（复式792注）").arg(expected));
    QCOMPARE(summaryText(), QStringLiteral("单式票 %1注：%2元").arg(expected).arg(2 * expected));
    QCOMPARE(cellText(table, 1, 1), QStringLiteral("和值150–230，奇数2–3个"));
    QCOMPARE(rowTexts(table, 2), (QStringList{"", "过滤后", "复式"}));
    QCOMPARE(rowTexts(table, 3),
             (QStringList{"注数", QStringLiteral("%1注").arg(expected), "792注"}));
    // The two rates are compared with each other: every 选5 ticket has the same expected return, so
    // dropping tickets cannot change the return per yuan.
    const QStringList returns = rowTexts(table, 7);
    QCOMPARE(returns.value(0), QStringLiteral("返奖率"));
    QCOMPARE(returns.value(1), returns.value(2));
    QCOMPARE(cellText(table, 8, 0),
             QStringLiteral("过滤不改变每元的期望回报；它减少的是注数，也减少中奖机会"));
}

// Uses 25 numbers, one more than the limit of 24, so the refusal is tested right at its edge.
void TestSlipChecks::filterRefusesPoolsItCannotAnalyse()
{
    QStringList typed;
    for (int n = 1; n <= 25; ++n)
        typed << QString::number(n);
    typeNumbers(typed.join(' '));
    MessageBoxRecord box;
    {
        ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
        press(QStringLiteral("btnFilter"));
    }
    QCOMPARE(box.text, QStringLiteral("过滤最多24个号码，现有25个"));
}

// The verifications the page's tests check too, through the desktop's window.
void TestSlipChecks::sharedVerificationsSayWhatThePageSays()
{
    QFile file(QStringLiteral(LORVIK_VECTORS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll())
                                 .object()
                                 .value(QStringLiteral("verifications"))
                                 .toArray();
    // With no cases the loop below would check nothing and the test would still pass.
    QVERIFY(!cases.isEmpty());
    // The cases run one after another in the same window, so each sets both its tickets and its
    // promise again.
    for (const QJsonValue entry : cases) {
        const QJsonObject vector = entry.toObject();
        QStringList lines;
        for (const QJsonValue ticket : vector.value(QStringLiteral("tickets")).toArray()) {
            QStringList numbers;
            for (const QJsonValue number : ticket.toArray())
                numbers << QString::number(number.toInt());
            // One ticket per line with spaces between its numbers, the layout the paste button
            // reads.
            lines << numbers.join(' ');
        }
        QGuiApplication::clipboard()->setText(lines.join('\n'));
        press(QStringLiteral("btnPasteTickets"));
        const QJsonObject promise = vector.value(QStringLiteral("promise")).toObject();
        setSpin(QStringLiteral("spinWheelIf"), promise.value(QStringLiteral("ifDrawn")).toInt());
        setSpin(QStringLiteral("spinWheelHits"), promise.value(QStringLiteral("hits")).toInt());
        press(QStringLiteral("btnVerifyWheel"));
        const QJsonArray expected = vector.value(QStringLiteral("lines")).toArray();
        // Row 0 is skipped, so expected line i is compared with table row i + 1.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(cellText(table, 1 + i, 0), expected[i].toString());
        // Repair comes last because it writes its own result into row 1, where the verdict just
        // compared stood.
        press(QStringLiteral("btnRepairWheel"));
        QCOMPARE(cellText(table, 1, 0), vector.value(QStringLiteral("repair")).toString());
    }
}

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file rather
// than in a header.
QTEST_MAIN(TestSlipChecks)
#include "tst_slipchecks.moc"
