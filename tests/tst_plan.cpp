/*
 * Tests plans: the reasons they are refused, their texts, equality, ticket counts and order,
 * prizes for a draw, and the parsing of typed numbers. Small plans are compared with tickets
 * enumerated by subset mask or with prizes added ticket by ticket; plans over all 80 numbers, too
 * large to list, are compared with Pascal's numbers and independently computed ranks. Both sides
 * rely on one order, ascending tickets sorted lexicographically, except that a ticket list keeps
 * the order it was given. Random cases come from fixed seeds, so a failure can be repeated.
 */
#include "core/bets/bet.h"
#include "gamerules.h"
#include "numberset.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"

#include "reference.h"

#include <QtTest>

#include <algorithm>
#include <array>

using namespace lorvik;
using namespace reference;

// Lets test data columns and QFETCH carry a Plan. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(lorvik::Plan)

namespace
{

// Every way to add `need` of the pool to the base, by subset masks, sorted as number lists.
QVector<QVector<int>> enumerated(const QVector<int> &base, const QVector<int> &pool, int need)
{
    QVector<QVector<int>> tickets;
    // Bit i of the mask picks pool[i], so the pool must stay well below 32 numbers. Base {5} with
    // pool {2, 9} and need 1 gives {2, 5} and {5, 9}.
    for (unsigned mask = 0; mask < (1u << pool.size()); ++mask) {
        if (__builtin_popcount(mask) != need)
            continue;
        QVector<int> ticket = base;
        for (int i = 0; i < pool.size(); ++i)
            if (mask >> i & 1)
                ticket.append(pool[i]);
        std::sort(ticket.begin(), ticket.end());
        tickets.append(ticket);
    }
    // Counting masks upwards is not lexicographic: from 1, 2, 3, 4 the pair {2, 3} (0110) comes
    // before {1, 4} (1001). The sort puts the list into the order the plans promise.
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

// The numbers of a set in a list the suite compares.
QVector<int> listOf(const NumberSet &set)
{
    // Kept in a local so that both iterators below come from one vector.
    const std::vector<int> numbers = set.numbers();
    return QVector<int>(numbers.begin(), numbers.end());
}

// Collects the tickets in the order they are visited. The callback returns true to go on, so this
// is only for plans small enough to hold in memory.
QVector<QVector<int>> listed(const Plan &plan)
{
    QVector<QVector<int>> tickets;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        tickets.append(listOf(ticket));
        return true;
    });
    return tickets;
}

// `count` distinct numbers of 01 .. 80, ascending.
QVector<int> randomPick(QRandomGenerator &random, int count)
{
    // The first numbers of a shuffled 1 .. 80 cannot repeat. Each call moves the generator on, so
    // adding a call to a test changes the cases that come after it.
    QVector<int> all = range(1, 80);
    std::shuffle(all.begin(), all.end(), random);
    QVector<int> pick = all.mid(0, count);
    std::sort(pick.begin(), pick.end());
    return pick;
}

// Lexicographic rank of an ascending ticket among all k-subsets of 1 .. 80: the tickets before
// it agree up to some position and have a smaller number there.
qint64 rankAmongAll(const QVector<int> &ticket)
{
    const int k = ticket.size();
    Wide rank = 0;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
        // Fixing `smaller` at position i leaves k - 1 - i places for the 80 - smaller numbers
        // above it. For {2, 5} that is C(79, 1) = 79 tickets starting with 1, then one each for
        // {2, 3} and {2, 4}: rank 81, counted from 0.
        for (int smaller = previous + 1; smaller < ticket[i]; ++smaller)
            rank += pascal(80 - smaller, k - 1 - i);
        previous = ticket[i];
    }
    return qint64(rank);
}

QString textOf(const QVector<int> &numbers)
{
    // Goes through a set, so the text lists the numbers in ascending order without repeats,
    // whatever the order given.
    return numbersText(NumberSet::of(numbers));
}

}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The others run once and loop over their own cases.
class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    void incompleteReasons_data();
    void incompleteReasons();
    void summariesAndNames_data();
    void summariesAndNames();
    void plansAreEqualInWhatTheirKindUses_data();
    void plansAreEqualInWhatTheirKindUses();
    void multipleListingMatchesEnumeration();
    void bankerDragListingMatchesEnumeration();
    void ticketListKeepsItsOrder();
    void listingStopsWhenAsked();
    void countsAreExactUpToAllNumbers_data();
    void countsAreExactUpToAllNumbers();
    void costsAgreeWithTheBetViews();
    void ticketAtOverAllNumbers();
    void closedFormMatchesEachTicket();
    void closedFormOverAllNumbers();
    void knownWinnings();
    void parseNumbers_data();
    void parseNumbers();
    void parseDraw_data();
    void parseDraw();
    void randomNumbersAreUniform();
};

void TestPlan::incompleteReasons_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<QString>("reason");

    // An empty reason marks a complete plan; the complete rows show that the smallest allowed size
    // is accepted.
    QTest::newRow("multiple complete") << multiple(5, range(1, 5)) << QString();
    QTest::newRow("multiple short") << multiple(5, range(1, 4)) << "选5至少要选5个号码";
    QTest::newRow("multiple empty") << multiple(1, {}) << "选1至少要选1个号码";
    QTest::newRow("play type 0") << multiple(0, range(1, 5)) << "玩法须为选1到选10";
    QTest::newRow("play type 11") << multiple(11, range(1, 20)) << "玩法须为选1到选10";
    QTest::newRow("banker-drag complete") << bankerDrag(5, {1, 2, 3, 4}, {5, 6}) << QString();
    QTest::newRow("no banker") << bankerDrag(5, {}, range(1, 10)) << "胆拖至少要1个胆码";
    // 选5 leaves at least one place for a drag, so 4 bankers are the most.
    QTest::newRow("too many bankers") << bankerDrag(5, range(1, 5), range(6, 10)) << "胆码最多4个";
    // Exactly 5 numbers would be a single ticket, so a banker-drag plan needs one number more than
    // its play type. The bet views do accept that size.
    QTest::newRow("too few in all") << bankerDrag(5, {1, 2}, {3, 4, 5}) << "胆码加拖码至少要6个";
    QTest::newRow("banker is a drag")
        << bankerDrag(5, {1, 2}, {2, 3, 4, 5}) << "胆码不能同时是拖码";
    QTest::newRow("banker-drag 选1") << bankerDrag(1, {1}, {2, 3}) << "选1不能胆拖";
    QTest::newRow("tickets") << ticketList({{1}, range(1, 10)}) << QString();
    QTest::newRow("no tickets") << ticketList({}) << "还没有注";
    // Tickets are counted from 1 in the message. One bad ticket is enough to make the whole list
    // incomplete, even after two good ones.
    QTest::newRow("empty ticket") << ticketList({{1}, {2}, {}}) << "第3注：须有1到10个号码";
    QTest::newRow("ticket of 11") << ticketList({range(1, 11)}) << "第1注：须有1到10个号码";
}

void TestPlan::incompleteReasons()
{
    QFETCH(Plan, plan);
    QFETCH(QString, reason);
    QCOMPARE(incompleteReason(plan), reason);
    // An incomplete plan acts as an empty one everywhere: no tickets, no cost, no prize, nothing
    // listed. For the list with one empty ticket this means its two good tickets do not count
    // either. The summary shows the reason in place of the figures.
    if (!reason.isEmpty()) {
        QCOMPARE(ticketCount(plan), qint64(0));
        QCOMPARE(planCost(plan), qint64(0));
        QCOMPARE(planSummary(plan), reason);
        QVERIFY(listed(plan).isEmpty());
        QCOMPARE(checkPlan(plan, NumberSet::of(range(1, 20))).prize(), 0.0);
    }
}

void TestPlan::summariesAndNames_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("name");

    // C(10, 5) = 252 tickets at 2 yuan each.
    QTest::newRow("multiple") << multiple(5, range(11, 20)) << "选5 复式 10个号码：252注，504元"
                              << "选5复式10码";
    // With 2 bankers, 4 of the 8 drags fill each ticket: C(8, 4) = 70.
    QTest::newRow("banker-drag") << bankerDrag(6, {1, 80}, range(30, 37))
                                 << "选6 胆拖 2胆8拖：70注，140元"
                                 << "选6胆拖2胆8拖";
    QVector<QVector<int>> twelve;
    // Ticket i has 1 + i % 10 numbers, so every size from 1 to 10 occurs. The cost is 2 yuan per
    // ticket whatever its size, 24 for twelve.
    for (int i = 1; i <= 12; ++i)
        twelve.append(range(i, i + i % 10));
    QTest::newRow("tickets") << ticketList(twelve) << "单式票 12注：24元"
                             << "单式票12注";
    // Counts and costs in the summary have thousands separators, which the smaller cases cannot
    // show.
    QTest::newRow("everything") << multiple(10, range(1, 80))
                                << "选10 复式 80个号码：1,646,492,110,120注，3,292,984,220,240元"
                                << "选10复式80码";
}

void TestPlan::summariesAndNames()
{
    QFETCH(Plan, plan);
    QFETCH(QString, summary);
    QFETCH(QString, name);
    QCOMPARE(planSummary(plan), summary);
    QCOMPARE(planName(plan), name);
}

void TestPlan::plansAreEqualInWhatTheirKindUses_data()
{
    QTest::addColumn<Plan>("first");
    QTest::addColumn<Plan>("second");
    QTest::addColumn<bool>("equal");

    const Plan five = multiple(5, range(1, 10));
    // Bankers and tickets mean nothing to a multiple bet, so leftovers in them must not make it a
    // different plan.
    Plan fiveWithStrays = five;
    fiveWithStrays.bankers = NumberSet::of({20});
    fiveWithStrays.tickets = {NumberSet::of({30})};
    QTest::newRow("multiple") << five << multiple(5, range(1, 10)) << true;
    QTest::newRow("multiple, fields it does not use") << five << fiveWithStrays << true;
    QTest::newRow("multiple, a number") << five << multiple(5, range(2, 11)) << false;
    QTest::newRow("multiple, the play type") << five << multiple(6, range(1, 10)) << false;
    // Same play type and numbers and no bankers on either side: the kind alone makes them differ.
    QTest::newRow("multiple and banker-drag") << five << bankerDrag(5, {}, range(1, 10)) << false;
    const Plan banked = bankerDrag(5, {1, 2}, range(3, 10));
    QTest::newRow("banker-drag") << banked << bankerDrag(5, {1, 2}, range(3, 10)) << true;
    // Both plans cover 1 to 10 and have two bankers; only 2 and 3 have swapped roles, which
    // changes the tickets.
    QTest::newRow("banker-drag, a banker")
        << banked << bankerDrag(5, {1, 3}, {2, 4, 5, 6, 7, 8, 9, 10}) << false;

    const Plan list = ticketList({{1, 2, 3}, {4, 5}});
    Plan listWithStrays = list;
    // Without a promise, the play type and numbers of a ticket list are leftovers and are ignored.
    listWithStrays.playType = 7;
    listWithStrays.numbers = NumberSet::of(range(1, 7));
    QTest::newRow("tickets") << list << ticketList({{1, 2, 3}, {4, 5}}) << true;
    QTest::newRow("tickets, fields they do not use") << list << listWithStrays << true;
    QTest::newRow("tickets, their order") << list << ticketList({{4, 5}, {1, 2, 3}}) << false;

    // A reduced bet is the set built for its numbers, play type and promise.
    Plan reduced = ticketList({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}});
    // With a promise set, the play type and numbers do count. The variants below each change one
    // field and leave the tickets as they are, so the difference must come from that field.
    reduced.playType = 3;
    reduced.numbers = NumberSet::of(range(1, 6));
    reduced.promise = {3, 2};
    Plan otherNumbers = reduced;
    otherNumbers.numbers = NumberSet::of(range(1, 5) + QVector<int>{7});
    Plan otherPlayType = reduced;
    otherPlayType.playType = 4;
    Plan otherPromise = reduced;
    otherPromise.promise = {4, 2};
    Plan unreduced = reduced;
    // An empty promise turns it back into a plain ticket list, which differs from the reduced bet
    // although the tickets are equal.
    unreduced.promise = {};
    QTest::newRow("reduced") << reduced << Plan(reduced) << true;
    QTest::newRow("reduced, a number") << reduced << otherNumbers << false;
    QTest::newRow("reduced, the play type") << reduced << otherPlayType << false;
    QTest::newRow("reduced, the promise") << reduced << otherPromise << false;
    QTest::newRow("reduced and its tickets alone") << reduced << unreduced << false;
}

void TestPlan::plansAreEqualInWhatTheirKindUses()
{
    QFETCH(Plan, first);
    QFETCH(Plan, second);
    QFETCH(bool, equal);
    QCOMPARE(first == second, equal);
    // Asked both ways, since one side's promise or kind must not decide alone which fields are
    // looked at.
    QCOMPARE(second == first, equal);
}

// Small multiple bets of every play type on scattered numbers: count, order, completeness and
// the ticket at each rank.
void TestPlan::multipleListingMatchesEnumeration()
{
    QRandomGenerator random(17);
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int M = p; M <= 12; ++M) {
            const QVector<int> numbers = randomPick(random, M);
            const Plan plan = multiple(p, numbers);
            const QVector<QVector<int>> expected = enumerated({}, numbers, p);
            const QString where = QStringLiteral("p=%1 M=%2").arg(p).arg(M);
            QVERIFY2(ticketCount(plan) == expected.size(), qPrintable(where));
            QVERIFY2(planCost(plan) == 2 * expected.size(), qPrintable(where));
            // Compares order as well as content, because both are lists.
            QVERIFY2(listed(plan) == expected, qPrintable(where));
            for (int rank = 0; rank < expected.size(); ++rank)
                QVERIFY2(listOf(ticketAt(plan, rank)) == expected[rank], qPrintable(where));
            // One past the last rank and a negative rank give an empty set and not some ticket.
            QVERIFY(ticketAt(plan, expected.size()).isEmpty());
            QVERIFY(ticketAt(plan, -1).isEmpty());
        }
}

// The bankers fall anywhere among the drags, so the order is that of the whole tickets.
void TestPlan::bankerDragListingMatchesEnumeration()
{
    QRandomGenerator random(23);
    for (int p = 2; p <= kPlayTypes; ++p)
        for (int D = 1; D < p; ++D)
            for (int T = qMax(p - D + 1, 1); T <= 11; ++T) {
                const QVector<int> all = randomPick(random, D + T);
                QVector<int> bankers, drags;
                QVector<int> shuffled = all;
                // Shuffled again so that the first D are not simply the smallest; bankers then
                // land before, between and after the drags.
                std::shuffle(shuffled.begin(), shuffled.end(), random);
                for (int i = 0; i < shuffled.size(); ++i)
                    (i < D ? bankers : drags).append(shuffled[i]);
                std::sort(bankers.begin(), bankers.end());
                std::sort(drags.begin(), drags.end());
                const Plan plan = bankerDrag(p, bankers, drags);
                // The bankers are the base of each ticket, and p - D drags fill it up.
                const QVector<QVector<int>> expected = enumerated(bankers, drags, p - D);
                const QString where = QStringLiteral("p=%1 D=%2 T=%3").arg(p).arg(D).arg(T);
                QVERIFY2(ticketCount(plan) == expected.size(), qPrintable(where));
                QVERIFY2(listed(plan) == expected, qPrintable(where));
                for (int rank = 0; rank < expected.size(); ++rank)
                    QVERIFY2(listOf(ticketAt(plan, rank)) == expected[rank], qPrintable(where));
            }
}

void TestPlan::ticketListKeepsItsOrder()
{
    // A repeated ticket is bought twice, so both {5} count and keep their places. Within a ticket
    // the order is not kept: {80, 1} comes back as {1, 80}.
    const QVector<QVector<int>> tickets{{80, 1}, {5}, range(1, 10), {5}};
    const Plan plan = ticketList(tickets);
    QCOMPARE(ticketCount(plan), qint64(4));
    const QVector<QVector<int>> expected{{1, 80}, {5}, range(1, 10), {5}};
    QCOMPARE(listed(plan), expected);
    for (int rank = 0; rank < 4; ++rank)
        QCOMPARE(listOf(ticketAt(plan, rank)), expected[rank]);
    QVERIFY(ticketAt(plan, 4).isEmpty());
}

void TestPlan::listingStopsWhenAsked()
{
    int visited = 0;
    // The callback returns false on its fifth call, and the visit must end right there. This plan
    // has over 1.6 million million tickets, so a loop that merely ignored the rest would not
    // finish.
    forEachTicket(multiple(10, range(1, 80)), [&](const NumberSet &) { return ++visited < 5; });
    QCOMPARE(visited, 5);
    visited = 0;
    // Ticket lists are stopped too, on the second of three.
    forEachTicket(ticketList({{1}, {2}, {3}}), [&](const NumberSet &) { return ++visited < 2; });
    QCOMPARE(visited, 2);
}

void TestPlan::countsAreExactUpToAllNumbers_data()
{
    // The expected count is C(n, k). For banker-drag plans n is the number of drags and k the
    // places the bankers leave free, such as 79 and 9 for 选10 with one banker.
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");

    for (int p = 1; p <= kPlayTypes; ++p)
        QTest::addRow("选%d over 80", p) << multiple(p, range(1, 80)) << 80 << p;
    QTest::newRow("选10 1胆79拖") << bankerDrag(10, {40}, range(1, 80).mid(0, 39) + range(41, 80))
                                  << 79 << 9;
    QTest::newRow("选10 9胆71拖") << bankerDrag(10, range(1, 9), range(10, 80)) << 71 << 1;
    // Bankers at both ends and in the middle; 8 - 3 = 5 places are left for the 77 drags.
    QTest::newRow("选8 3胆77拖") << bankerDrag(8, {1, 50, 80}, range(2, 49) + range(51, 79)) << 77
                                 << 5;
}

void TestPlan::countsAreExactUpToAllNumbers()
{
    QFETCH(Plan, plan);
    QFETCH(int, n);
    QFETCH(int, k);
    QVERIFY(ticketCount(plan) == pascal(n, k));
    QVERIFY(planCost(plan) == 2 * pascal(n, k));
}

void TestPlan::ticketAtOverAllNumbers()
{
    // Far too many tickets to walk through, so ticketAt has to work out its answer from the rank.
    const Plan all = multiple(10, range(1, 80));
    const qint64 count = ticketCount(all);
    QCOMPARE(count, Q_INT64_C(1646492110120));
    QCOMPARE(numbersText(ticketAt(all, 0)), QStringLiteral("01 02 03 04 05 06 07 08 09 10"));
    QCOMPARE(numbersText(ticketAt(all, 1)), QStringLiteral("01 02 03 04 05 06 07 08 09 11"));
    // With 01 to 09 fixed, the last number runs from 10 to 80, which takes ranks 0 to 70. Rank 71
    // is therefore the first where the ninth number moves.
    QCOMPARE(numbersText(ticketAt(all, 70)), QStringLiteral("01 02 03 04 05 06 07 08 09 80"));
    QCOMPARE(numbersText(ticketAt(all, 71)), QStringLiteral("01 02 03 04 05 06 07 08 10 11"));
    // C(79, 9) tickets hold 01; the next one starts at 02.
    const qint64 withOne = qint64(pascal(79, 9));
    QCOMPARE(numbersText(ticketAt(all, withOne - 1)),
             QStringLiteral("01 72 73 74 75 76 77 78 79 80"));
    QCOMPARE(numbersText(ticketAt(all, withOne)), QStringLiteral("02 03 04 05 06 07 08 09 10 11"));
    // The last two tickets differ only in their smallest number, as the nine above it are already
    // the largest possible.
    QCOMPARE(numbersText(ticketAt(all, count - 2)),
             QStringLiteral("70 72 73 74 75 76 77 78 79 80"));
    QCOMPARE(numbersText(ticketAt(all, count - 1)),
             QStringLiteral("71 72 73 74 75 76 77 78 79 80"));
    QVERIFY(ticketAt(all, count).isEmpty());

    // Random tickets of every play type, ranked independently.
    QRandomGenerator random(5);
    // Twenty tickets for each play type. The rank comes from rankAmongAll, so a mistake would have
    // to be the same in both directions to go unseen.
    for (int i = 0; i < 200; ++i) {
        const int p = 1 + i % kPlayTypes;
        const QVector<int> ticket = randomPick(random, p);
        const qint64 rank = rankAmongAll(ticket);
        QCOMPARE(listOf(ticketAt(multiple(p, range(1, 80)), rank)), ticket);
    }

    // A banker-drag bet over all numbers: the banker sits inside every ticket.
    const Plan banked = bankerDrag(10, {40}, range(1, 39) + range(41, 80));
    const qint64 bankedCount = ticketCount(banked);
    // The banker takes its sorted place in each ticket: last behind the nine smallest drags here,
    // and first ahead of the nine largest in the final ticket.
    QCOMPARE(numbersText(ticketAt(banked, 0)), QStringLiteral("01 02 03 04 05 06 07 08 09 40"));
    QCOMPARE(numbersText(ticketAt(banked, bankedCount - 1)),
             QStringLiteral("40 72 73 74 75 76 77 78 79 80"));
}

// Random plans of every kind and random draws: the closed form and the ticket-by-ticket count
// agree cell by cell.
void TestPlan::closedFormMatchesEachTicket()
{
    QRandomGenerator random(2024);
    for (int round = 0; round < 300; ++round) {
        Plan plan;
        const int p = 1 + int(random.bounded(kPlayTypes));
        // Rounds take the three kinds in turn, about a hundred each; the sizes stay small enough
        // to visit every ticket.
        switch (round % 3) {
        case 0:
            // bounded leaves out its upper limit, so the size runs from p to 16.
            plan = multiple(p, randomPick(random, p + int(random.bounded(16 - p + 1))));
            break;
        case 1: {
            // 选1 has no banker-drag form. The continue leaves the whole round, not just the
            // switch.
            if (p == 1)
                continue;
            const int D = 1 + int(random.bounded(p - 1));
            // One more number than a single ticket needs, plus up to seven.
            const int T = p - D + 1 + int(random.bounded(8));
            const QVector<int> all = randomPick(random, D + T);
            plan = bankerDrag(p, all.mid(0, D), all.mid(D));
            // Bankers after some drags as well.
            if (round % 2)
                plan = bankerDrag(p, all.mid(T), all.mid(0, T));
            break;
        }
        default: {
            QVector<QVector<int>> tickets;
            // Sizes are mixed within one list, so several play types fill the result table at
            // once.
            for (int i = 0; i < 50; ++i)
                tickets.append(randomPick(random, 1 + int(random.bounded(kPlayTypes))));
            plan = ticketList(tickets);
            break;
        }
        }
        QVERIFY(incompleteReason(plan).isEmpty());
        const NumberSet draw = randomDraw(random);
        const CheckResult closed = checkPlan(plan, draw);
        const CheckResult each = checkEachTicket(plan, draw);
        // The tables are indexed by ticket size and hits. Comparing them whole catches tickets
        // filed in the wrong cell even when the prize happens to agree.
        QVERIFY2(closed.tickets == each.tickets, qPrintable(planName(plan)));
        QCOMPARE(closed.winningTickets(), each.winningTickets());
        QCOMPARE(closed.prize(), each.prize());

        // And the prize from the tickets one by one.
        double prize = 0;
        qint64 winners = 0;
        forEachTicket(plan, [&](const NumberSet &ticket) {
            // Uses the ticket's own size as the play type, which works for lists of mixed sizes as
            // well.
            const double won = prizeTable[ticket.size() - 1][ticket.common(draw)];
            prize += won;
            winners += won > 0;
            return true;
        });
        // Adding doubles one by one rounds differently from multiplying counts by prizes, so a
        // small relative difference is allowed. The count of winners is whole and must match
        // exactly.
        QVERIFY(qAbs(closed.prize() - prize) <= 1e-9 * qMax(1.0, prize));
        QCOMPARE(closed.winningTickets(), winners);
    }
}

// 选10 over all 80 numbers: every ticket is some 10 of the 20 drawn and 60 not drawn.
void TestPlan::closedFormOverAllNumbers()
{
    QRandomGenerator random(9);
    // With every number covered, the counts are the same for any draw, so a random one will do.
    const CheckResult result = checkPlan(multiple(10, range(1, 80)), randomDraw(random));
    Wide total = 0;
    for (int h = 0; h <= 10; ++h) {
        QVERIFY(result.tickets[10][h] == pascal(20, h) * pascal(60, 10 - h));
        total += result.tickets[10][h];
    }
    // The ways for 0 to 10 hits must add up to all tickets, so none is lost or counted twice.
    QVERIFY(total == pascal(80, 10));
    // A plan of one play type must leave the rows of the others at zero.
    for (int p = 1; p < 10; ++p)
        for (int h = 0; h <= 10; ++h)
            QCOMPARE(result.tickets[p][h], qint64(0));
}

void TestPlan::knownWinnings()
{
    // 选5 over 01 .. 10 with 01, 02, 03 drawn: C(3,3) * C(7,2) = 21 tickets hit 3, at 3 yuan.
    const NumberSet draw = NumberSet::of(QVector<int>{1, 2, 3} + range(61, 77));
    QCOMPARE(draw.size(), 20);
    const CheckResult result = checkPlan(multiple(5, range(1, 10)), draw);
    QCOMPARE(result.tickets[5][3], qint64(21));
    // Tickets with fewer than 3 hits win nothing in 选5, so the winners are exactly these 21.
    QCOMPARE(result.winningTickets(), qint64(21));
    QCOMPARE(result.prize(), 63.0);

    // 选7 over seven undrawn numbers: the one ticket hits none and wins 2 yuan.
    const CheckResult none = checkPlan(multiple(7, range(4, 10)), draw);
    QCOMPARE(none.tickets[7][0], qint64(1));
    QCOMPARE(none.winningTickets(), qint64(1));
    QCOMPARE(none.prize(), 2.0);

    // 选6 胆拖 01 02 with drags 03 .. 10: each ticket holds 3 drawn; 选6 pays 3 for 3 hits.
    const CheckResult banked = checkPlan(bankerDrag(6, {1, 2}, range(3, 10)), draw);
    // 03 is the only drawn drag. Of the C(8, 4) = 70 tickets, C(7, 3) = 35 hold it and hit 3, and
    // C(7, 4) = 35 do not and hit 2. Only the first pay: 35 x 3 = 105 yuan.
    QCOMPARE(banked.tickets[6][3], qint64(35));
    QCOMPARE(banked.tickets[6][2], qint64(35));
    QCOMPARE(banked.prize(), 105.0);
}

void TestPlan::parseNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("numbers");
    QTest::addColumn<QString>("error");

    QTest::newRow("spaces") << "3 11 25 40" << QVector<int>{3, 11, 25, 40} << QString();
    QTest::newRow("mixed") << " 03,11;25\t40 " << QVector<int>{3, 11, 25, 40} << QString();
    QTest::newRow("full-width") << "07，08；09、10。80" << QVector<int>{7, 8, 9, 10, 80}
                                << QString();
    // The list keeps the order typed and is not sorted. A minus sign is a separator here, neither
    // a range nor a negative number.
    QTest::newRow("typed order") << "80-1/5" << QVector<int>{80, 1, 5} << QString();
    QTest::newRow("leading zeros") << "0001 080" << QVector<int>{1, 80} << QString();
    // Separators alone are no fault; they give an empty list.
    QTest::newRow("empty") << "  ,, " << QVector<int>{} << QString();
    QTest::newRow("81") << "1 81 2" << QVector<int>{} << "“81”超出01–80";
    QTest::newRow("0") << "0" << QVector<int>{} << "“0”超出01–80";
    // Twenty-two digits are more than a 64-bit integer holds, yet the message must still say out
    // of range. It quotes only the first twelve characters.
    QTest::newRow("long") << "1234567890123456789012" << QVector<int>{}
                          << "“123456789012…”超出01–80";
    // Repeats are found by value, as 17 and 017 are the same number, but the message quotes the
    // text as typed.
    QTest::newRow("repeat") << "17 3 017" << QVector<int>{} << "“017”重复";
    QTest::newRow("letters") << "1 ab 2" << QVector<int>{} << "“ab”不是号码";
    QTest::newRow("glued") << "12a" << QVector<int>{} << "“12a”不是号码";
    // Full-width separators are accepted, full-width digits are not.
    QTest::newRow("full-width digits") << "１２" << QVector<int>{} << "“１２”不是号码";
    // Only the first fault from the left is reported.
    QTest::newRow("first fault") << "99 ab" << QVector<int>{} << "“99”超出01–80";
}

void TestPlan::parseNumbers()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, numbers);
    QFETCH(QString, error);
    const NumbersParse parsed = lorvik::parseNumbers(text);
    QCOMPARE(parsed.error, error);
    // The numbers are compared only without an error; after one, nothing is demanded of them here.
    if (error.isEmpty())
        QCOMPARE(parsed.numbers, numbers);
}

void TestPlan::parseDraw_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // Every message opens with the full rule, and the specific fault follows.
    const QString prefix = QStringLiteral("开奖号码须为20个不同的01–80之间的数字：");
    QTest::newRow("valid") << textOf(range(61, 80)) << QString();
    QTest::newRow("commas") << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20" << QString();
    QTest::newRow("81") << textOf(range(1, 19)) + " 81" << prefix + "“81”超出范围";
    // Twenty entries but only nineteen different ones, so the repeat is named and not the count.
    QTest::newRow("repeat") << textOf(range(1, 19)) + " 17" << prefix + "“17”重复";
    QTest::newRow("19") << textOf(range(1, 19)) << prefix + "只有19个";
    QTest::newRow("21") << textOf(range(1, 21)) << prefix + "有21个";
    QTest::newRow("empty") << QString() << prefix + "只有0个";
    // With 19 good numbers both the count and the letters are at fault; the unreadable entry is
    // the one reported.
    QTest::newRow("letters") << textOf(range(1, 19)) + " ab" << prefix + "“ab”不是号码";
}

void TestPlan::parseDraw()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const DrawParse parsed = lorvik::parseDraw(text);
    QCOMPARE(parsed.error, error);
    if (error.isEmpty()) {
        QCOMPARE(parsed.draw.size(), 20);
        // The draw must hold the numbers that parseNumbers reads from the same text, so both agree
        // on separators.
        QCOMPARE(parsed.draw, NumberSet::of(lorvik::parseNumbers(text).numbers));
    }
}

// Sizes right, numbers in range, and each number as often as its share of 20 in 80 (a fixed
// seed: the tallies are the same every run).
void TestPlan::randomNumbersAreUniform()
{
    QRandomGenerator random(42);
    // None and all 80 are the limits of what can be asked for.
    for (int count : {0, 1, 10, 80})
        QCOMPARE(randomNumbers(random, count).size(), count);
    // Indexed by the number itself, so entry 0 stays unused.
    std::array<int, 81> seen{};
    // The 400 allowed below is more than six standard deviations, so chance alone would hardly
    // ever cause a failure, while a number favoured by a tenth would.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const NumberSet draw = randomDraw(random);
        QCOMPARE(draw.size(), 20);
        // Eighty numbers over two 64-bit words leave 16 for the second, so the bits above those
        // must be clear.
        QCOMPARE(draw.high >> 16, quint64(0));
        for (int n : draw.numbers())
            ++seen[n];
    }
    // Expected 5000 each, standard deviation about 61.
    for (int n = 1; n <= 80; ++n)
        QVERIFY2(qAbs(seen[n] - 5000) < 400, qPrintable(QString::number(n)));
}

// The slip and the 复式投注 / 胆拖投注 views price the same sizes alike, up to all 80 numbers.
void TestPlan::costsAgreeWithTheBetViews()
{
    for (int p = 1; p <= kPlayTypes; ++p) {
        for (int M = p; M <= kNumbers; ++M) {
            // The kind is left at its default, which is the multiple bet.
            Plan plan;
            plan.playType = p;
            plan.numbers = NumberSet::of(range(1, M));
            QCOMPARE(planCost(plan), multipleBet(p, M).cost());
        }
        for (int D = 1; D < p; ++D)
            for (int T = p - D + 1; D + T <= kNumbers; T += 7) {
                Plan plan;
                plan.kind = Plan::Kind::BankerDrag;
                plan.playType = p;
                plan.bankers = NumberSet::of(range(1, D));
                // The drags begin right after the bankers, so the two never overlap. Only the
                // sizes matter to the cost, so any other numbers would do as well.
                plan.numbers = NumberSet::of(range(D + 1, D + T));
                QCOMPARE(planCost(plan), bankerDragBet(p, D, T).cost());
            }
    }
}

// Supplies a main without a graphical interface. The generated file after it is needed because the
// test class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPlan)
#include "tst_plan.moc"
