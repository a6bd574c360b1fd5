// What the slip's views show, row by row, against references worked out here: every way the
// draw can meet a small pool with its hypergeometric weight, every ticket of a plan checked on
// its own, and the rows of a shipped reduced bet. And what each of the slip's actions does to
// the plan, the table and the labels.
#include "app/mainwindow.h"
#include "tests/gui/guitest.h"
#include "tests/reference.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

using reference::pascal;
using reference::Wide;

namespace
{

using Numbers = QVector<int>;
using Tickets = QVector<Numbers>;

QString ballName(int number)
{
    return QStringLiteral("ball%1").arg(number, 2, 10, QLatin1Char('0'));
}

Numbers numbersOf(const QString &text)
{
    Numbers numbers;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        numbers.append(word.toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString textOfNumbers(const Numbers &numbers)
{
    QStringList words;
    for (int number : numbers)
        words << QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// The base with every `k` of the pool, in lexicographic order.
Tickets everyTicket(const Numbers &base, const Numbers &pool, int k)
{
    Tickets tickets;
    for (quint32 mask = 0; mask < 1u << pool.size(); ++mask) {
        if (__builtin_popcount(mask) != k)
            continue;
        Numbers ticket = base;
        for (int i = 0; i < pool.size(); ++i)
            if (mask >> i & 1u)
                ticket.append(pool[i]);
        std::sort(ticket.begin(), ticket.end());
        tickets.append(ticket);
    }
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

int common(const Numbers &ticket, const Numbers &draw)
{
    return int(std::count_if(ticket.begin(), ticket.end(),
                             [&](int number) { return draw.contains(number); }));
}

qint64 prizeFen(int playType, int hits)
{
    return reference::kPrizeFen[size_t(playType - 1)][size_t(hits)];
}

// A count as the slip's views write it: "2,002".
QString grouped(Wide count)
{
    QString digits = QString::number(qint64(count < 0 ? -count : count));
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}

// An amount in fen as the slip's views write it: grouped, decimals only where there are jiao or
// fen: "630,000", "4.6", "4,995,427.97", "-441".
QString yuanText(Wide fen)
{
    const QString sign = fen < 0 ? QStringLiteral("-") : QString();
    const Wide size = fen < 0 ? -fen : fen;
    const QString whole = grouped(size / 100);
    const int cents = int(size % 100);
    if (cents == 0)
        return sign + whole;
    return cents % 10 == 0
               ? sign + QStringLiteral("%1.%2").arg(whole).arg(cents / 10)
               : sign + QStringLiteral("%1.%2").arg(whole).arg(cents, 2, 10, QLatin1Char('0'));
}

// Whether a percentage a table wrote ("12.34%", "0.00001122%", "0%") is `expected` rounded to
// the decimals it shows.
bool isPercentOf(const QString &text, long double expected)
{
    if (expected <= 0)
        return text == QStringLiteral("0%");
    static const QRegularExpression form(QStringLiteral("^\\d+\\.(\\d+)%$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const long double shown = text.chopped(1).toDouble() / 100.0L;
    const long double halfUnit = 0.5L * std::pow(10.0L, -match.captured(1).size()) / 100;
    return std::fabs(shown - expected) <= halfUnit * 1.000001L + expected * 1e-9L;
}

// Whether N in "约 1/N" is 1 / `expected` rounded.
bool isOneIn(QString text, long double expected)
{
    const long double n = text.remove(QLatin1Char(',')).toLongLong();
    return expected > 0 && std::fabs(n - 1 / expected) <= 0.5L + 1e-9L / expected;
}

// "1.87万亿" read back as a number within the rounding of its three digits.
bool isInUnitsOf(const QString &text, long double expected)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+(?:\\.\\d+)?)(万|亿|万亿|亿亿)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const QMap<QString, long double> units{
        {"万", 1e4L}, {"亿", 1e8L}, {"万亿", 1e12L}, {"亿亿", 1e16L}};
    const long double shown = match.captured(1).toDouble() * units[match.captured(2)];
    return std::fabs(shown - expected) <= expected * 0.006L;
}

// "12.34%（约 1/8）"; a percentage alone above one in two; "约 1/1.87万亿" from one in 10^8 on.
bool isChanceOf(const QString &text, long double expected)
{
    if (expected <= 0)
        return text == QStringLiteral("0%");
    if (1 / expected < 2)
        return isPercentOf(text, expected);
    if (1 / expected >= 1e8L)
        return text.startsWith(QStringLiteral("约 1/")) && isInUnitsOf(text.mid(4), 1 / expected);
    static const QRegularExpression form(QStringLiteral("^(.+%)（约 1/([\\d,]+)）$"));
    const QRegularExpressionMatch match = form.match(text);
    return match.hasMatch() && isPercentOf(match.captured(1), expected) &&
           isOneIn(match.captured(2), expected);
}

// "1,234.56元" within a cent of `fen`.
bool isYuanOf(const QString &text, long double fen)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3}(?:,\\d{3})*\\.\\d\\d)元$"));
    const QRegularExpressionMatch match = form.match(text);
    return match.hasMatch() && std::fabs(match.captured(1).remove(QLatin1Char(',')).toDouble() -
                                         fen / 100) <= 0.005L + fen * 1e-11L;
}

QString why(const QString &text, long double expected)
{
    return text + QStringLiteral(" / ") + QString::number(double(expected), 'g', 12);
}

// What tickets win over every way a draw can meet their pool of v numbers: each subset of j of
// them is what the draw takes of the pool with chance C(80 - v, 20 - j) / C(80, 20).
struct PoolReference {
    struct Count {
        long double chance = 0;
        qint64 least = LLONG_MAX;
        qint64 largest = 0;
        Wide sum = 0;
        qint64 subsets = 0;
    };
    std::map<qint64, long double> chanceOf;  // by the fen won
    QVector<Count> drawn;                    // by how many of the pool are drawn
    long double mean = 0;                    // fen
    long double deviation = 0;

    long double chanceOfAtLeast(qint64 fen) const
    {
        long double chance = 0;
        for (auto it = chanceOf.lower_bound(fen); it != chanceOf.end(); ++it)
            chance += it->second;
        return chance;
    }
};

PoolReference enumeratePool(const Tickets &tickets)
{
    Numbers pool;
    for (const Numbers &ticket : tickets)
        for (int number : ticket)
            if (!pool.contains(number))
                pool.append(number);
    std::sort(pool.begin(), pool.end());
    const int v = pool.size();
    QVector<quint32> masks;
    for (const Numbers &ticket : tickets) {
        quint32 mask = 0;
        for (int number : ticket)
            mask |= 1u << pool.indexOf(number);
        masks.append(mask);
    }
    PoolReference reference;
    reference.drawn.resize(v + 1);
    const long double draws = (long double)pascal(80, 20);
    for (quint32 drawn = 0; drawn < 1u << v; ++drawn) {
        const int j = __builtin_popcount(drawn);
        qint64 won = 0;
        for (int i = 0; i < masks.size(); ++i)
            won += prizeFen(tickets[i].size(), __builtin_popcount(drawn & masks[i]));
        const long double chance = (long double)pascal(80 - v, 20 - j) / draws;
        reference.chanceOf[won] += chance;
        PoolReference::Count &count = reference.drawn[j];
        count.chance += chance;
        count.least = qMin(count.least, won);
        count.largest = qMax(count.largest, won);
        count.sum += won;
        ++count.subsets;
    }
    for (const auto &[fen, chance] : reference.chanceOf)
        reference.mean += fen * chance;
    for (const auto &[fen, chance] : reference.chanceOf)
        reference.deviation += (fen - reference.mean) * (fen - reference.mean) * chance;
    reference.deviation = std::sqrt(reference.deviation);
    return reference;
}

// How many tickets of each play type hit each count of the draw.
using HitCounts = std::array<std::array<qint64, 11>, 11>;

HitCounts hitCounts(const Tickets &tickets, const Numbers &draw)
{
    HitCounts counts{};
    for (const Numbers &ticket : tickets)
        ++counts[size_t(ticket.size())][size_t(common(ticket, draw))];
    return counts;
}

Wide winningsFen(const Tickets &tickets, const Numbers &draw)
{
    Wide won = 0;
    for (const Numbers &ticket : tickets)
        won += prizeFen(ticket.size(), common(ticket, draw));
    return won;
}

qint64 winningTickets(const Tickets &tickets, const Numbers &draw)
{
    return std::count_if(tickets.begin(), tickets.end(), [&](const Numbers &ticket) {
        return prizeFen(ticket.size(), common(ticket, draw)) > 0;
    });
}

// Twenty numbers: `drawn` and enough from 61 on.
Numbers drawWith(const Numbers &drawn)
{
    Numbers draw = drawn;
    for (int number = 61; draw.size() < 20; ++number)
        draw.append(number);
    std::sort(draw.begin(), draw.end());
    return draw;
}

}  // namespace

class TestViews : public GuiTest
{
    Q_OBJECT

private slots:
    void init();
    void analysisRowsMatchEveryDrawOfThePool_data();
    void analysisRowsMatchEveryDrawOfThePool();
    void simulatedFiguresCarryTheirMargins();
    void reducedBetTableOfAShippedSet();
    void changesAfterBuildingDropTheSet_data();
    void changesAfterBuildingDropTheSet();
    void checkRowsMatchEachTicket_data();
    void checkRowsMatchEachTicket();
    void randomDrawIsCheckedAndMarked();
    void historyRowsAndTotals_data();
    void historyRowsAndTotals();
    void splitListsEveryTicketInOrder_data();
    void splitListsEveryTicketInOrder();
    void switchingTheKindKeepsTheNumbers();
    void clearEmptiesWhatTheSlipHeld_data();
    void clearEmptiesWhatTheSlipHeld();
    void openedTicketListIsThePlanUntilAPick_data();
    void openedTicketListIsThePlanUntilAPick();
    void keptFileWithAnUnreadableLineIsLeftAlone();

private:
    QString summaryText()
    {
        auto *label = findChecked<QLabel>(window, QStringLiteral("labelSummary"));
        return label ? label->text() : QString();
    }
    void clickBall(int number)
    {
        if (auto *ball = findChecked<QPushButton>(window, ballName(number)))
            ball->click();
    }
    // The numbers whose buttons have the role ("pick", "banker"), or are framed as drawn.
    Numbers ballsWith(const QString &role)
    {
        Numbers numbers;
        for (int number = 1; number <= 80; ++number) {
            auto *ball = findChecked<QPushButton>(window, ballName(number));
            if (!ball)
                return {};
            if (role == QLatin1String("drawn") ? ball->property("drawn").toBool()
                                               : ball->property("role").toString() == role)
                numbers.append(number);
        }
        return numbers;
    }
    void choose(const QString &comboName, int index)
    {
        if (auto *combo = findChecked<QComboBox>(window, comboName))
            combo->setCurrentIndex(index);
    }
    // Pastes the text over the field's, as a user pastes numbers copied from elsewhere.
    void type(const QString &lineName, const QString &text)
    {
        if (auto *line = findChecked<QLineEdit>(window, lineName)) {
            QGuiApplication::clipboard()->setText(text);
            line->selectAll();
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        }
    }
    QString lineText(const QString &name)
    {
        auto *line = findChecked<QLineEdit>(window, name);
        return line ? line->text() : QString();
    }
    void setSpin(const QString &name, int value)
    {
        if (auto *spin = findChecked<QSpinBox>(window, name))
            spin->setValue(value);
    }
    // Clicks the button and waits for the task it starts, if any.
    void press(const QString &name)
    {
        if (auto *button = findChecked<QPushButton>(window, name))
            button->click();
        WAIT_FOR_TASK();
    }
    // Whether the slip's summary prices a complete plan: the actions below then ask nothing.
    bool planComplete()
    {
        return summaryText().contains(QRegularExpression(QStringLiteral("\\d注")));
    }
    // Presses the button expecting a message box, and gives its text.
    QString refusalOf(const QString &button)
    {
        MessageBoxRecord box;
        ModalAnswerer answerer(pressInMessageBox(QMessageBox::Ok, &box));
        press(button);
        return box.text;
    }
    // Writes the lines to a file in `directory` and opens it with 打开方案.
    void openFile(const QTemporaryDir &directory, const QStringList &lines)
    {
        const QString path = directory.filePath(QStringLiteral("tickets.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        file.close();
        ModalAnswerer answerer(chooseFile(path));
        press(QStringLiteral("btnOpen"));
        QVERIFY(answerer.answered());
    }
    // Puts a plan on the slip: a ticket list opened from a file when `lines` are given, else a
    // multiple (kind 0) or banker-drag (kind 1) bet typed in. Gives its tickets.
    Tickets putPlan(const QTemporaryDir &directory, int kind, int playType, const QString &bankers,
                    const QString &numbers, const QStringList &lines)
    {
        if (!lines.isEmpty()) {
            openFile(directory, lines);
            Tickets tickets;
            for (const QString &line : lines)
                tickets.append(numbersOf(line));
            return tickets;
        }
        choose(QStringLiteral("comboPlayType"), playType - 1);
        choose(QStringLiteral("comboBetKind"), kind);
        type(QStringLiteral("lineBankers"), bankers);
        type(QStringLiteral("lineNumbers"), numbers);
        const Numbers base = numbersOf(bankers);
        return everyTicket(base, numbersOf(numbers), playType - base.size());
    }
    // 选3 缩水 over seven numbers, 中2保2: the shipped set of seven tickets.
    void buildSevenForThree()
    {
        choose(QStringLiteral("comboPlayType"), 2);
        choose(QStringLiteral("comboBetKind"), 2);
        type(QStringLiteral("lineNumbers"), kSevenNumbers);
        setSpin(QStringLiteral("spinWheelIf"), 2);
        setSpin(QStringLiteral("spinWheelHits"), 2);
        press(QStringLiteral("btnBuildWheel"));
    }
    int rowOf(const QString &first)
    {
        for (int row = 0; row < table->rowCount(); ++row)
            if (cellText(table, row, 0) == first)
                return row;
        return -1;
    }
    QVector<QStringList> tableRows() const
    {
        QVector<QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows.append(rowTexts(table, row));
        return rows;
    }
    static void verifyPoolRows(const QVector<QStringList> &rows, int head,
                               const PoolReference &reference);

    static const QString kSevenNumbers;
    static const QString kSevenSet;
};

const QString TestViews::kSevenNumbers = QStringLiteral("05 11 23 38 47 62 80");
const QString TestViews::kSevenSet =
    QStringLiteral("选3 缩水 7码 中2保2：7注，14元（复式35注，70元）");

void TestViews::init()
{
    GuiTest::init();
    trigger("actTab_Slip");
}

// The pool table under its header at `head`: each count of the pool drawn with its chance and
// the least, mean and largest amount won.
void TestViews::verifyPoolRows(const QVector<QStringList> &rows, int head,
                               const PoolReference &reference)
{
    QVERIFY(head + reference.drawn.size() < rows.size());
    QCOMPARE(rows[head], (QStringList{"开出本方案号码个数", "概率", "最少中奖（元）",
                                      "平均中奖（元）", "最多中奖（元）"}));
    for (int j = 0; j < reference.drawn.size(); ++j) {
        const PoolReference::Count &count = reference.drawn[j];
        const QStringList &cells = rows[head + 1 + j];
        QCOMPARE(cells[0], QString::number(j));
        QVERIFY2(isChanceOf(cells[1], count.chance), qPrintable(why(cells[1], count.chance)));
        QCOMPARE(cells[2], yuanText(count.least));
        const long double mean = (long double)count.sum / count.subsets / 100;
        QVERIFY2(isYuanOf(cells[3] + QStringLiteral("元"), 100 * mean),
                 qPrintable(why(cells[3], mean)));
        QCOMPARE(cells[4], yuanText(count.largest));
    }
}

void TestViews::analysisRowsMatchEveryDrawOfThePool_data()
{
    QTest::addColumn<int>("playType");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("lines");  // a ticket list to open instead
    QTest::addColumn<QString>("name");
    QTest::newRow("选3 复式 over 4") << 3 << "1 2 3 4" << QStringList() << "选3复式4码";
    // Which two numbers are drawn decides: 01 02 wins 3 yuan, 02 03 twice that, 01 04 nothing.
    QTest::newRow("two tickets over 5")
        << 0 << "" << QStringList{"01 02 03", "02 03 04 05"} << "单式票2注";
    // 选7 and 选8 pay when none of their numbers is drawn.
    QTest::newRow("选7 and 选8 over 10")
        << 0 << "" << QStringList{"01 02 03 04 05 06 07", "03 04 05 06 07 08 09 10"} << "单式票2注";
}

// Every row of the summary, the distribution and the pool table of an exact analysis, against
// every subset of the pool drawn.
void TestViews::analysisRowsMatchEveryDrawOfThePool()
{
    QFETCH(int, playType);
    QFETCH(QString, numbers);
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QTemporaryDir directory;
    const Tickets tickets = putPlan(directory, 0, playType, QString(), numbers, lines);
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    const PoolReference reference = enumeratePool(tickets);
    const qint64 cost = 2 * tickets.size();
    press(QStringLiteral("btnAnalyze"));

    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：") + name);
    QCOMPARE(labelText(1), QStringLiteral("分析：") + name);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元").arg(cost));
    QCOMPARE(labelText(3), QStringLiteral("精确计算，覆盖全部开奖组合"));
    // Exact figures carry no margin.
    for (int row = 0; row < table->rowCount(); ++row)
        for (const QString &cell : rowTexts(table, row))
            QVERIFY2(!cell.contains(QStringLiteral("±")), qPrintable(cell));

    QCOMPARE(rowTexts(table, 1), (QStringList{"一期概要", "数值", "", "", ""}));
    const auto value = [&](const QString &label) {
        const int row = rowOf(label);
        return row > 0 ? cellText(table, row, 1) : QStringLiteral("no row ") + label;
    };
    QCOMPARE(value(QStringLiteral("投注额")), QStringLiteral("%1元").arg(cost));
    const QString expected = value(QStringLiteral("每期期望中奖金额"));
    QVERIFY2(isYuanOf(expected, reference.mean), qPrintable(why(expected, reference.mean)));
    const long double rate = reference.mean / 100 / cost;
    QVERIFY2(isPercentOf(value(QStringLiteral("返奖率")), rate),
             qPrintable(why(value(QStringLiteral("返奖率")), rate)));
    const QString deviation = value(QStringLiteral("每期中奖金额标准差"));
    QVERIFY2(isYuanOf(deviation, reference.deviation),
             qPrintable(why(deviation, reference.deviation)));
    const QList<QPair<QString, qint64>> atLeast{
        {QStringLiteral("中奖概率"), 1},
        {QStringLiteral("回本概率"), 100 * cost},
        {QStringLiteral("中奖至少为投注额十倍的概率"), 1000 * cost}};
    for (const auto &[label, fen] : atLeast) {
        const long double chance = reference.chanceOfAtLeast(fen);
        QVERIFY2(isChanceOf(value(label), chance), qPrintable(why(value(label), chance)));
    }
    const auto largest = std::prev(reference.chanceOf.end());
    const QStringList most =
        value(QStringLiteral("最大可能中奖金额")).split(QStringLiteral("，概率"));
    QCOMPARE(most.size(), 2);
    QCOMPARE(most[0], yuanText(largest->first) + QStringLiteral("元"));
    QVERIFY2(isChanceOf(most[1], largest->second), qPrintable(why(most[1], largest->second)));

    // Each amount, ascending, with its chance, about one in how many draws, and the chance of
    // winning at least as much.
    const int head = rowOf(QStringLiteral("一期中奖金额（元）"));
    QVERIFY(head > 0);
    QCOMPARE(rowTexts(table, head),
             (QStringList{"一期中奖金额（元）", "概率", "约1/N", "至少中此金额的概率", ""}));
    int row = head + 1;
    for (const auto &[fen, chance] : reference.chanceOf) {
        const QStringList cells = rowTexts(table, row++);
        QCOMPARE(cells[0], yuanText(fen));
        QVERIFY2(isPercentOf(cells[1], chance), qPrintable(why(cells[1], chance)));
        // "约1/N" says something only from one in two on.
        QVERIFY2(1 / chance < 2 ? cells[2] == QStringLiteral("-") : isOneIn(cells[2], chance),
                 qPrintable(why(cells[2], 1 / chance)));
        const long double orMore = reference.chanceOfAtLeast(fen);
        QVERIFY2(isPercentOf(cells[3], orMore), qPrintable(why(cells[3], orMore)));
    }
    verifyPoolRows(tableRows(), row, reference);
    QVERIFY(cellText(table, row + reference.drawn.size() + 1, 0)
                .endsWith(QStringLiteral("期之后领先的概率")));
}

// Three 选10 tickets over 30 numbers are estimated from simulated draws: the title and the status
// say so. The mean and the standard deviation of a short list stay exact; each chance carries
// its margin, within which the exact chance lies. The reference counts the draws by how many of
// each ticket's ten they hold: C(10, a) C(10, b) C(10, c) C(50, 20 - a - b - c) of C(80, 20).
void TestViews::simulatedFiguresCarryTheirMargins()
{
    QTemporaryDir directory;
    openFile(directory, {"01 02 03 04 05 06 07 08 09 10", "11 12 13 14 15 16 17 18 19 20",
                         "21 22 23 24 25 26 27 28 29 30"});
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    press(QStringLiteral("btnAnalyze"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("分析：单式票3注（按10000000次模拟开奖估计）"));
    QCOMPARE(labelText(3), QStringLiteral("号码池超过24个：数值为模拟估计"));

    std::map<qint64, long double> chanceOf;
    for (int a = 0; a <= 10; ++a)
        for (int b = 0; b <= 10; ++b)
            for (int c = 0; c <= 10 && a + b + c <= 20; ++c)
                chanceOf[prizeFen(10, a) + prizeFen(10, b) + prizeFen(10, c)] +=
                    (long double)(pascal(10, a) * pascal(10, b) * pascal(10, c) *
                                  pascal(50, 20 - a - b - c)) /
                    (long double)pascal(80, 20);
    long double mean = 0, variance = 0;
    for (const auto &[fen, chance] : chanceOf)
        mean += fen * chance;
    for (const auto &[fen, chance] : chanceOf)
        variance += (fen - mean) * (fen - mean) * chance;
    const auto value = [&](const QString &label) { return cellText(table, rowOf(label), 1); };
    QVERIFY2(isYuanOf(value(QStringLiteral("每期期望中奖金额")), mean),
             qPrintable(why(value(QStringLiteral("每期期望中奖金额")), mean)));
    QVERIFY2(isYuanOf(value(QStringLiteral("每期中奖金额标准差")), std::sqrt(variance)),
             qPrintable(why(value(QStringLiteral("每期中奖金额标准差")), std::sqrt(variance))));

    const QRegularExpression margined(
        QStringLiteral("^(\\d+\\.\\d+)%（约 1/[\\d,]+）（±(\\d+\\.\\d+)%，95%把握）$"));
    const QList<QPair<QString, qint64>> atLeast{
        {QStringLiteral("中奖概率"), 1},
        {QStringLiteral("回本概率"), 600},
        {QStringLiteral("中奖至少为投注额十倍的概率"), 6000}};
    for (const auto &[label, least] : atLeast) {
        long double chance = 0;
        for (auto it = chanceOf.lower_bound(least); it != chanceOf.end(); ++it)
            chance += it->second;
        const QRegularExpressionMatch match = margined.match(value(label));
        QVERIFY2(match.hasMatch() && std::fabs(match.captured(1).toDouble() / 100 - chance) <=
                                         match.captured(2).toDouble() / 100,
                 qPrintable(why(value(label), chance)));
    }
}

// 选3 缩水 over seven numbers, 中2保2: the shipped set of seven tickets meets the lower bound, so
// no search runs. Its statements, and its pool table against the tickets 拆分 lists, over every
// subset of the seven drawn.
void TestViews::reducedBetTableOfAShippedSet()
{
    buildSevenForThree();
    QCOMPARE(summaryText(), kSevenSet);
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("缩水：选3缩水7码中2保2，7注"));
    QCOMPARE(labelText(1), QStringLiteral("缩水：选3缩水7码中2保2"));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：14元"));
    const QString verified = QStringLiteral("已逐一验证开出其中2个的全部21种情况，无一例外");
    QCOMPARE(labelText(3), verified);
    const QVector<QStringList> statements{
        {"缩水方案", "说明", "", "", ""},
        {"保证", "7个号码中开出至少2个时，必有一注至少中2个", "", "", ""},
        {"验证", verified, "", "", ""},
        // 7 of C(7, 3) = 35 tickets: 28 fewer, 80 %.
        {"注数", "7注，14元（复式35注，70元；少买80.00%）", "", "", ""},
        // Schönheim: ⌈7/3 ⌈6/2⌉⌉ = 7.
        {"下界", "至少需要7注（理论下界，Schönheim界），本方案已是最少", "", "", ""},
        {"来源", "随程序提供的最佳结果", "", "", ""}};
    for (int i = 0; i < statements.size(); ++i)
        QCOMPARE(rowTexts(table, 1 + i), statements[i]);

    // At least two of the seven among the 20 drawn.
    long double condition = 0;
    for (int j = 2; j <= 7; ++j)
        condition += (long double)(pascal(7, j) * pascal(73, 20 - j)) / (long double)pascal(80, 20);
    const QString chance = cellText(table, 7, 1);
    QCOMPARE(cellText(table, 7, 0), QStringLiteral("保证条件成立的机会"));
    QVERIFY2(chance.startsWith(QStringLiteral("每期")) && isChanceOf(chance.mid(2), condition),
             qPrintable(why(chance, condition)));
    // The set returns what a single 选3 ticket returns.
    long double single = 0;
    for (int hits = 0; hits <= 3; ++hits)
        single += (long double)(pascal(3, hits) * pascal(77, 20 - hits)) /
                  (long double)pascal(80, 20) * prizeFen(3, hits) / 200;
    QCOMPARE(cellText(table, 8, 0), QStringLiteral("返奖率"));
    const QStringList rates = cellText(table, 8, 1).split(QStringLiteral("，选3单式"));
    QCOMPARE(rates.size(), 2);
    QVERIFY2(isPercentOf(rates[0], single) && rates[1] == rates[0],
             qPrintable(why(cellText(table, 8, 1), single)));
    QCOMPARE(rowTexts(table, 9),
             (QStringList{"", "缩水不改变每元的期望回报：返奖率与单式相同", "", "", ""}));
    QCOMPARE(table->rowCount(), 10 + 1 + 8);
    const QVector<QStringList> shown = tableRows();

    press(QStringLiteral("btnTickets"));
    QCOMPARE(labelText(1), QStringLiteral("选3缩水7码中2保2"));
    QCOMPARE(labelText(3), QStringLiteral("共7注"));
    QCOMPARE(table->rowCount(), 2 + 7);
    const Numbers pool = numbersOf(kSevenNumbers);
    Tickets tickets;
    for (int row = 2; row < table->rowCount(); ++row) {
        QCOMPARE(cellText(table, row, 0), QString::number(row - 1));
        const Numbers ticket = numbersOf(cellText(table, row, 1));
        QCOMPARE(ticket.size(), 3);
        for (int number : ticket)
            QVERIFY(pool.contains(number));
        tickets.append(ticket);
    }
    for (const Numbers &pair : everyTicket({}, pool, 2))
        QVERIFY2(std::any_of(tickets.begin(), tickets.end(),
                             [&](const Numbers &ticket) { return common(ticket, pair) == 2; }),
                 qPrintable(textOfNumbers(pair)));

    // The reduced bet's pool rows against every subset of the seven drawn.
    verifyPoolRows(shown, 10, enumeratePool(tickets));
}

void TestViews::changesAfterBuildingDropTheSet_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a number swapped") << "swap";
    QTest::newRow("a number added") << "add";
    QTest::newRow("the play type") << "play type";
    QTest::newRow("the promise") << "promise";
}

// A built set holds while the slip asks for what it was built for. Any change makes a new bet,
// not yet built, that no action takes; undoing the change brings the set back.
void TestViews::changesAfterBuildingDropTheSet()
{
    QFETCH(QString, change);
    buildSevenForThree();
    QCOMPARE(summaryText(), kSevenSet);
    const auto apply = [&](bool undo) {
        if (change == QLatin1String("swap")) {
            clickBall(80);
            clickBall(79);
        } else if (change == QLatin1String("add")) {
            clickBall(79);
        } else if (change == QLatin1String("play type")) {
            choose(QStringLiteral("comboPlayType"), undo ? 2 : 3);
        } else {
            setSpin(QStringLiteral("spinWheelIf"), undo ? 2 : 3);
        }
    };
    apply(false);
    const QString unbuilt = QStringLiteral("按“生成缩水”生成注");
    QCOMPARE(summaryText(), unbuilt);
    FIND_CHILD(improve, QPushButton, window, "btnImproveWheel");
    QVERIFY(!improve->isEnabled());
    for (const QString &button : {QStringLiteral("btnTickets"), QStringLiteral("btnAnalyze")})
        QCOMPARE(refusalOf(button), unbuilt);
    apply(true);
    QCOMPARE(summaryText(), kSevenSet);
    QVERIFY(improve->isEnabled());
}

void TestViews::checkRowsMatchEachTicket_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("playType");
    QTest::addColumn<QString>("bankers");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("name");
    const QString noneOfTheFirstForty =
        QStringLiteral("41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60");
    // Every ticket hits none: eight tickets of 2 yuan.
    QTest::newRow("选7 复式, none drawn")
        << 0 << 7 << ""
        << "1 2 3 4 5 6 7 8" << QStringList() << noneOfTheFirstForty << "选7复式8码";
    // 01 .. 05 of the eight: tickets that leave out an undrawn number hit five.
    QTest::newRow("选7 复式, five drawn")
        << 0 << 7 << ""
        << "1 2 3 4 5 6 7 8" << QStringList()
        << "01 02 03 04 05 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59"
        << "选7复式8码";
    // The banker undrawn and 21, 22 of the drags: the one ticket without them hits none.
    QTest::newRow("选10 胆拖, one ticket hits none")
        << 1 << 10 << "1"
        << "21 22 23 24 25 26 27 28 29 30 31" << QStringList()
        << "21 22 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58"
        << "选10胆拖1胆11拖";
    QTest::newRow("选8 and 选9 tickets")
        << 0 << 0 << ""
        << ""
        << QStringList{"01 02 03 04 05 06 07 08", "41 42 43 44 45 46 47 48 49",
                       "01 02 03 41 42 43 44 45 46", "61 62 63 64 65 66 67 68"}
        << "01 02 03 04 05 06 07 08 21 22 23 24 25 26 27 28 29 30 31 32"
        << "单式票4注";
}

// A row for each prize level of each play type the plan holds, top prize first and 中0 last,
// with the tickets that hit it; the total and the labels. The reference checks every ticket.
void TestViews::checkRowsMatchEachTicket()
{
    QFETCH(int, kind);
    QFETCH(int, playType);
    QFETCH(QString, bankers);
    QFETCH(QString, numbers);
    QFETCH(QStringList, lines);
    QFETCH(QString, draw);
    QFETCH(QString, name);
    QTemporaryDir directory;
    const Tickets tickets = putPlan(directory, kind, playType, bankers, numbers, lines);
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    const Numbers drawn = numbersOf(draw);
    type(QStringLiteral("lineDraw"), draw);
    press(QStringLiteral("btnCheck"));

    const HitCounts counts = hitCounts(tickets, drawn);
    QVector<QStringList> expected{{"对奖：" + textOfNumbers(drawn), "", "", "", ""},
                                  {"玩法", "中奖条件", "中奖注数", "单注奖金", "奖金"}};
    for (int p = 10; p >= 1; --p) {
        if (std::none_of(tickets.begin(), tickets.end(),
                         [p](const Numbers &ticket) { return ticket.size() == p; }))
            continue;
        for (int hits = p; hits >= 0; --hits) {
            const qint64 prize = prizeFen(p, hits);
            if (prize > 0)
                expected.append({QStringLiteral("选%1").arg(p), QStringLiteral("中%1").arg(hits),
                                 grouped(counts[size_t(p)][size_t(hits)]), yuanText(prize),
                                 yuanText(Wide(prize) * counts[p][hits])});
        }
    }
    const Wide won = winningsFen(tickets, drawn);
    expected.append({"合计", "", grouped(winningTickets(tickets, drawn)), "", yuanText(won)});
    QCOMPARE(table->rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(rowTexts(table, row), expected[row]);

    const qint64 cost = 2 * tickets.size();
    QCOMPARE(labelText(1), QStringLiteral("对奖：") + name);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元").arg(cost));
    QCOMPARE(labelText(3), QStringLiteral("中奖金额：%1元，净收益：%2元")
                               .arg(yuanText(won), yuanText(won - 100 * cost)));
    QCOMPARE(ballsWith(QStringLiteral("drawn")), drawn);
}

// 模拟开奖 takes away a faulty draw's message, checks the draw it wrote at once and frames its
// numbers in place of the last draw's.
void TestViews::randomDrawIsCheckedAndMarked()
{
    QTemporaryDir directory;
    const Tickets tickets = putPlan(directory, 0, 7, QString(), "1 2 3 4 5 6 7 8", {});
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    type(QStringLiteral("lineDraw"), textOfNumbers(drawWith({1, 2, 3})));
    press(QStringLiteral("btnCheck"));
    QCOMPARE(ballsWith(QStringLiteral("drawn")), drawWith({1, 2, 3}));
    press(QStringLiteral("btnRandomDraw"));
    QCOMPARE(ballsWith(QStringLiteral("drawn")), numbersOf(lineText(QStringLiteral("lineDraw"))));

    type(QStringLiteral("lineDraw"), QStringLiteral("1 2 3"));
    press(QStringLiteral("btnCheck"));
    FIND_CHILD(drawError, QLabel, window, "labelDrawError");
    QVERIFY(!drawError->text().isEmpty());
    press(QStringLiteral("btnRandomDraw"));
    QCOMPARE(drawError->text(), QString());
    const Numbers drawn = numbersOf(lineText(QStringLiteral("lineDraw")));
    QCOMPARE(drawn.size(), 20);
    QCOMPARE(textOfNumbers(drawn), lineText(QStringLiteral("lineDraw")));
    QVERIFY(std::adjacent_find(drawn.begin(), drawn.end()) == drawn.end());
    QVERIFY(drawn.first() >= 1 && drawn.last() <= 80);

    QCOMPARE(cellText(table, 0, 0), QStringLiteral("对奖：") + textOfNumbers(drawn));
    QCOMPARE(ballsWith(QStringLiteral("drawn")), drawn);
    const Wide won = winningsFen(tickets, drawn);
    QCOMPARE(rowTexts(table, table->rowCount() - 1),
             (QStringList{"合计", "", grouped(winningTickets(tickets, drawn)), "", yuanText(won)}));
    QCOMPARE(
        labelText(3),
        QStringLiteral("中奖金额：%1元，净收益：%2元").arg(yuanText(won), yuanText(won - 1600)));
}

void TestViews::historyRowsAndTotals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("playType");
    QTest::addColumn<QString>("bankers");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::newRow("选7 复式") << 0 << 7 << ""
                              << "1 2 3 4 5 6 7 8" << QStringList() << "选7复式8码";
    QTest::newRow("选9 胆拖") << 1 << 9 << "1 2"
                              << "3 4 5 6 7 8 9 10" << QStringList() << "选9胆拖2胆8拖";
    QTest::newRow("选10 复式, its top prize in fen")
        << 0 << 10 << ""
        << "1 2 3 4 5 6 7 8 9 10" << QStringList() << "选10复式10码";
    QTest::newRow("选8 and 选9 tickets")
        << 0 << 0 << ""
        << ""
        << QStringList{"01 02 03 04 05 06 07 08", "41 42 43 44 45 46 47 48 49",
                       "01 02 03 41 42 43 44 45 46", "61 62 63 64 65 66 67 68"}
        << "单式票4注";
}

// Four draws, the richest not last: each draw's row, and the total of the whole file.
void TestViews::historyRowsAndTotals()
{
    QFETCH(int, kind);
    QFETCH(int, playType);
    QFETCH(QString, bankers);
    QFETCH(QString, numbers);
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QTemporaryDir directory;
    const Tickets tickets = putPlan(directory, kind, playType, bankers, numbers, lines);
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    const QVector<QPair<QString, Numbers>> draws{
        {"2026101", drawWith({21, 22, 23})},
        {"2026102", drawWith({1, 2, 3, 4, 5, 41})},
        {"2026103", drawWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42, 43, 44, 45, 46})},
        {"2026104", drawWith({1, 30})}};
    const QString path = directory.filePath(QStringLiteral("history.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const auto &[id, draw] : draws)
        file.write((id + QLatin1Char(' ') + textOfNumbers(draw) + QLatin1Char('\n')).toUtf8());
    file.close();
    ModalAnswerer answerer(chooseFile(path));
    press(QStringLiteral("btnHistory"));

    const qint64 cost = 100 * 2 * tickets.size();
    QCOMPARE(table->rowCount(), 2 + draws.size() + 1);
    QCOMPARE(rowTexts(table, 1), (QStringList{"期号", "中奖注数", "奖金", "净收益", "累计净收益"}));
    qint64 winning = 0;
    Wide prize = 0;
    for (int i = 0; i < draws.size(); ++i) {
        const Wide won = winningsFen(tickets, draws[i].second);
        winning += winningTickets(tickets, draws[i].second);
        prize += won;
        QCOMPARE(
            rowTexts(table, 2 + i),
            (QStringList{draws[i].first, grouped(winningTickets(tickets, draws[i].second)),
                         yuanText(won), yuanText(won - cost), yuanText(prize - cost * (i + 1))}));
    }
    const Wide net = prize - cost * draws.size();
    QCOMPARE(
        rowTexts(table, 2 + draws.size()),
        (QStringList{"合计4期", grouped(winning), yuanText(prize), yuanText(net), yuanText(net)}));
    QCOMPARE(labelText(1), QStringLiteral("历史对奖：%1，4期").arg(name));
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元/期").arg(cost / 100));
    QCOMPARE(labelText(3), QStringLiteral("历史结果不预示未来开奖"));
}

void TestViews::splitListsEveryTicketInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("playType");
    QTest::addColumn<QString>("bankers");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("name");
    QTest::newRow("选4 复式") << 0 << 4 << ""
                              << "7 80 33 12 64 5"
                              << "选4复式6码";
    // The bankers fall between the drags.
    QTest::newRow("选5 胆拖") << 1 << 5 << "40 2"
                              << "1 41 79 3 50"
                              << "选5胆拖2胆5拖";
}

// 拆分 lists every ticket once, numbers ascending, tickets in lexicographic order.
void TestViews::splitListsEveryTicketInOrder()
{
    QFETCH(int, kind);
    QFETCH(int, playType);
    QFETCH(QString, bankers);
    QFETCH(QString, numbers);
    QFETCH(QString, name);
    QTemporaryDir directory;
    const Tickets tickets = putPlan(directory, kind, playType, bankers, numbers, {});
    QVERIFY2(planComplete(), qPrintable(summaryText()));
    press(QStringLiteral("btnTickets"));
    QCOMPARE(cellText(table, 0, 0), name + QStringLiteral(" 单式票"));
    QCOMPARE(table->rowCount(), 2 + tickets.size());
    for (int i = 0; i < tickets.size(); ++i)
        QCOMPARE(rowTexts(table, 2 + i),
                 (QStringList{QString::number(i + 1), textOfNumbers(tickets[i])}));
    QCOMPARE(labelText(1), name);
    QCOMPARE(labelText(2), QStringLiteral("总投注额：%1元").arg(2 * tickets.size()));
    QCOMPARE(labelText(3), QStringLiteral("共%1注").arg(tickets.size()));
}

// Leaving 胆拖 makes the bankers ordinary picks that the bet buys; 缩水 keeps them as its
// numbers; coming back to 胆拖 finds them all drags.
void TestViews::switchingTheKindKeepsTheNumbers()
{
    QTemporaryDir directory;
    putPlan(directory, 1, 5, "1 2", "11 12 13 14 15", {});
    QCOMPARE(summaryText(), QStringLiteral("选5 胆拖 2胆5拖：10注，20元"));
    QCOMPARE(ballsWith(QStringLiteral("banker")), (Numbers{1, 2}));
    FIND_CHILD(bankers, QLineEdit, window, "lineBankers");
    FIND_CHILD(numbersLabel, QLabel, window, "labelNumbers");
    FIND_CHILD(wheelRow, QWidget, window, "wheelRow");
    const Numbers seven{1, 2, 11, 12, 13, 14, 15};

    choose(QStringLiteral("comboBetKind"), 0);
    QCOMPARE(ballsWith(QStringLiteral("banker")), Numbers());
    QCOMPARE(ballsWith(QStringLiteral("pick")), seven);
    QCOMPARE(lineText(QStringLiteral("lineNumbers")), textOfNumbers(seven));
    QCOMPARE(bankers->text(), QString());
    QVERIFY(!bankers->isEnabled());
    QCOMPARE(numbersLabel->text(), QStringLiteral("号码"));
    QVERIFY(wheelRow->isHidden());
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 7个号码：21注，42元"));
    press(QStringLiteral("btnTickets"));
    QCOMPARE(table->rowCount(), 2 + 21);
    QCOMPARE(cellText(table, 2, 1), QStringLiteral("01 02 11 12 13"));

    choose(QStringLiteral("comboBetKind"), 2);
    QVERIFY(!wheelRow->isHidden());
    QCOMPARE(ballsWith(QStringLiteral("pick")), seven);
    QCOMPARE(summaryText(), QStringLiteral("按“生成缩水”生成注"));
    choose(QStringLiteral("comboBetKind"), 0);
    QVERIFY(wheelRow->isHidden());
    QCOMPARE(summaryText(), QStringLiteral("选5 复式 7个号码：21注，42元"));

    choose(QStringLiteral("comboBetKind"), 1);
    QVERIFY(bankers->isEnabled());
    QCOMPARE(numbersLabel->text(), QStringLiteral("拖码"));
    QCOMPARE(ballsWith(QStringLiteral("pick")), seven);
    QCOMPARE(summaryText(), QStringLiteral("胆拖至少要1个胆码"));
}

void TestViews::clearEmptiesWhatTheSlipHeld_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("cleared");  // the summary afterwards
    QTest::newRow("复式") << "multiple"
                          << "选5至少要选5个号码";
    QTest::newRow("胆拖") << "banker-drag"
                          << "胆拖至少要1个胆码";
    QTest::newRow("a ticket list") << "tickets"
                                   << "选5至少要选5个号码";
    QTest::newRow("a built reduced bet") << "reduced"
                                         << "选3至少要选3个号码";
}

// 清空 leaves no number lit or typed and no plan that any action takes.
void TestViews::clearEmptiesWhatTheSlipHeld()
{
    QFETCH(QString, held);
    QFETCH(QString, cleared);
    QTemporaryDir directory;
    if (held == QLatin1String("multiple"))
        putPlan(directory, 0, 5, QString(), "1 2 3 4 5 6", {});
    else if (held == QLatin1String("banker-drag"))
        putPlan(directory, 1, 5, "1 2", "11 12 13 14 15", {});
    else if (held == QLatin1String("tickets"))
        putPlan(directory, 0, 0, QString(), QString(), {"01 02 03", "04 05 06 07 08"});
    else
        buildSevenForThree();
    QVERIFY(!summaryText().contains(QStringLiteral("至少")));
    press(QStringLiteral("btnClear"));
    QCOMPARE(summaryText(), cleared);
    QCOMPARE(ballsWith(QStringLiteral("pick")), Numbers());
    QCOMPARE(ballsWith(QStringLiteral("banker")), Numbers());
    QCOMPARE(lineText(QStringLiteral("lineNumbers")), QString());
    QCOMPARE(lineText(QStringLiteral("lineBankers")), QString());
    QCOMPARE(refusalOf(QStringLiteral("btnTickets")), cleared);
}

void TestViews::openedTicketListIsThePlanUntilAPick_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("a number clicked") << false;
    QTest::newRow("numbers typed") << true;
}

// A ticket list opened from a file is the plan, in the file's order, with no number lit; the
// first pick replaces it with the slip's own bet.
void TestViews::openedTicketListIsThePlanUntilAPick()
{
    QFETCH(bool, typed);
    QTemporaryDir directory;
    putPlan(directory, 0, 5, QString(), "1 2 3 4 5 6", {});
    openFile(directory, {"80 1 5", "02 03", "10 20 30 40 50 60 70 79 11 21"});
    QCOMPARE(summaryText(), QStringLiteral("单式票 3注：6元"));
    QCOMPARE(labelText(3), QStringLiteral("已打开方案：") + directory.filePath("tickets.txt"));
    QCOMPARE(ballsWith(QStringLiteral("pick")), Numbers());
    press(QStringLiteral("btnTickets"));
    QCOMPARE(cellText(table, 0, 0), QStringLiteral("单式票3注 单式票"));
    QCOMPARE(rowTexts(table, 2), (QStringList{"1", "01 05 80"}));
    QCOMPARE(rowTexts(table, 3), (QStringList{"2", "02 03"}));
    QCOMPARE(rowTexts(table, 4), (QStringList{"3", "10 11 20 21 30 40 50 60 70 79"}));

    if (typed)
        type(QStringLiteral("lineNumbers"), QStringLiteral("9 10 11 12 13"));
    else
        clickBall(9);
    QCOMPARE(summaryText(), typed ? QStringLiteral("选5 复式 5个号码：1注，2元")
                                  : QStringLiteral("选5至少要选5个号码"));
    QCOMPARE(ballsWith(QStringLiteral("pick")).value(0), 9);
}

// A kept sets' file with one line this program cannot read is neither used in part nor
// rewritten without that line: the window says why the better set it found was not kept.
void TestViews::keptFileWithAnUnreadableLineIsLeftAlone()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/wheels.txt");
    // A covering of pairs by the seven lines of the Fano plane, and a line that is no set.
    const QByteArray text = "7 3 2 2: b 16 2c 58 31 62 45\nnot a set\n";
    {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        QCOMPARE(kept.write(text), qint64(text.size()));
    }
    choose(QStringLiteral("comboPlayType"), 2);
    choose(QStringLiteral("comboBetKind"), 2);
    type(QStringLiteral("lineNumbers"), QStringLiteral("1 2 3 4 5 6 7 8"));
    setSpin(QStringLiteral("spinWheelIf"), 3);
    setSpin(QStringLiteral("spinWheelHits"), 2);
    press(QStringLiteral("btnBuildWheel"));
    QVERIFY2(summaryText().startsWith(QStringLiteral("选3 缩水 8码 中3保2：")),
             qPrintable(summaryText()));
    QCOMPARE(labelText(3), QStringLiteral("本机保存的缩水文件无法读取：有1行无效，"
                                          "找到的更小缩水没有保存"));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), text);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
