#include "analysis.h"
#include "core/bets/bet.h"
#include "gamerules.h"
#include "largestprize.h"
#include "numberset.h"
#include "core/plan/plan.h"

#include "reference.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <map>
#include <numeric>
#include <vector>

using namespace lorvik;
using namespace reference;

Q_DECLARE_METATYPE(lorvik::Plan)
Q_DECLARE_METATYPE(lorvik::Game)
Q_DECLARE_METATYPE(lorvik::Distribution)

namespace
{

// A small game with a made-up prize table: `rows[p]` lists the prizes (tenths) for 0 .. p hits.
Game smallGame(int numbers, int drawn, const QVector<QVector<qint64>> &rows)
{
    Game game;
    game.numbers = numbers;
    game.drawn = drawn;
    for (int p = 1; p < rows.size(); ++p)
        for (int h = 0; h < rows[p].size(); ++h)
            game.prizeTenths[size_t(p)][size_t(h)] = rows[p][h];
    return game;
}

// Every draw of a small game, looked at ticket by ticket.
struct BruteForce {
    std::map<qint64, qint64> draws;  // winnings -> draws
    qint64 all = 0;
    struct Row {
        qint64 draws = 0, least = 0, largest = 0;
        Wide sum = 0;
    };
    QVector<Row> pool;
};

BruteForce bruteForce(const Plan &plan, const Game &game)
{
    QVector<NumberSet> tickets;
    NumberSet poolSet;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        tickets.append(ticket);
        poolSet = poolSet | ticket;
        return true;
    });
    BruteForce result;
    result.pool.resize(poolSet.size() + 1);
    for (quint64 mask = 0; mask < (quint64(1) << game.numbers); ++mask) {
        if (__builtin_popcountll(mask) != game.drawn)
            continue;
        const NumberSet draw{mask, 0};
        qint64 won = 0;
        for (const NumberSet &ticket : tickets)
            won += game.prizeTenths[size_t(ticket.size())][size_t(ticket.common(draw))];
        ++result.draws[won];
        ++result.all;
        BruteForce::Row &row = result.pool[poolSet.common(draw)];
        row.least = row.draws ? std::min(row.least, won) : won;
        row.largest = row.draws ? std::max(row.largest, won) : won;
        row.sum += won;
        ++row.draws;
    }
    return result;
}

QVector<NumberSet> ticketsOf(const Plan &plan)
{
    QVector<NumberSet> tickets;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        tickets.append(ticket);
        return true;
    });
    return tickets;
}

Plan listed(const Plan &plan)
{
    Plan list;
    list.kind = Plan::Kind::Tickets;
    list.tickets = ticketsOf(plan);
    return list;
}

// Expected prize (tenths) of one ticket of a play type over C(80, 20) draws, as a fraction.
struct Moments {
    Wide first = 0, second = 0;  // numerators of E[X] and E[X^2] over C(80, 20)
};
Moments oneTicket(int playType)
{
    const Game game = Game::lorvik();
    Moments m;
    for (int h = 0; h <= playType; ++h) {
        const Wide draws = pascal(playType, h) * pascal(80 - playType, 20 - h);
        const Wide prize = game.prizeTenths[size_t(playType)][size_t(h)];
        m.first += draws * prize;
        m.second += draws * prize * prize;
    }
    return m;
}

std::map<qint64, double> convolved(const std::map<qint64, double> &a,
                                   const std::map<qint64, double> &b)
{
    std::map<qint64, double> sum;
    for (const auto &[x, p] : a)
        for (const auto &[y, q] : b)
            sum[x + y] += p * q;
    return sum;
}

double quantileOf(const std::map<qint64, double> &d, double q)
{
    double cumulative = 0;
    for (const auto &[x, p] : d) {
        cumulative += p;
        if (cumulative >= q - 1e-12)
            return double(x);
    }
    return double(d.rbegin()->first);
}

Distribution distributionOf(const std::map<qint64, double> &atoms)
{
    Distribution d;
    for (const auto &[x, p] : atoms) {
        d.amountTenths.append(x);
        d.chances.append(p);
    }
    return d;
}

// `count` tickets of 1 .. 10 numbers drawn from 1 .. pool.
Plan randomList(int pool, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    plan.tickets.reserve(count);
    for (int i = 0; i < count; ++i) {
        NumberSet ticket;
        const int size = 1 + int(random.bounded(kPlayTypes));
        while (ticket.size() < size)
            ticket.insert(1 + int(random.bounded(pool)));
        plan.tickets.append(ticket);
    }
    return plan;
}

// Plain convolution in long double of one draw's amounts over `draws` draws, on the multiples of
// the amounts' common step up to `cap` tenths, every larger total in one last slot: the chance to
// be ahead after each draw (the total above the draws' cost) and the 5 %, 50 % and 95 % points of
// the total after each draw, in tenths (-1 when only the last slot reaches them).
struct Convolution {
    QVector<long double> ahead;
    QVector<qint64> low, median, high;
};

Convolution convolve(const Distribution &d, qint64 cost, int draws, qint64 cap)
{
    qint64 step = 0;
    for (qint64 amount : d.amountTenths)
        if (amount <= cap)
            step = std::gcd(step, amount);
    step = std::max<qint64>(step, 1);
    const size_t above = size_t(cap / step) + 1;
    std::vector<long double> sums(above + 1), next;
    sums[0] = 1;
    Convolution c;
    for (int k = 1; k <= draws; ++k) {
        next.assign(above + 1, 0);
        for (size_t t = 0; t <= above; ++t) {
            if (sums[t] == 0)
                continue;
            for (int i = 0; i < d.amountTenths.size(); ++i) {
                const qint64 amount = d.amountTenths[i];
                const size_t to =
                    t == above || amount > cap ? above : std::min(above, t + size_t(amount / step));
                next[to] += sums[t] * (long double)d.chances[i];
            }
        }
        std::swap(sums, next);
        long double ahead = 0, cumulative = 0;
        qint64 points[3] = {-1, -1, -1};
        const double levels[3] = {0.05, 0.5, 0.95};
        for (size_t t = 0; t <= above; ++t) {
            if (t == above || qint64(t) * step > k * cost * 10)
                ahead += sums[t];
            cumulative += sums[t];
            for (int q = 0; q < 3; ++q)
                if (points[q] < 0 && t < above && sums[t] > 0 && cumulative >= levels[q] - 1e-12)
                    points[q] = qint64(t) * step;
        }
        c.ahead.append(ahead);
        c.low.append(points[0]);
        c.median.append(points[1]);
        c.high.append(points[2]);
    }
    return c;
}

// A total in tenths as the net result after `draws` draws, in yuan.
double netOf(qint64 tenths, qint64 cost, int draws)
{
    return double(tenths) / 10 - double(cost) * draws;
}

class CancelAfter : public Progress
{
public:
    explicit CancelAfter(int reports) : left_(reports) {}
    void report(qint64 done, qint64 total) override
    {
        lastDone = done;
        lastTotal = total;
        ++reports;
        --left_;
    }
    bool cancelled() const override { return left_ <= 0; }
    qint64 lastDone = -1, lastTotal = -1;
    int reports = 0;

private:
    int left_;
};

}  // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void lorvikGame();
    void matchesEveryDrawOfSmallGames_data();
    void matchesEveryDrawOfSmallGames();
    void closedFormsAgreeWithTheBetViews_data();
    void closedFormsAgreeWithTheBetViews();
    void ticketListAgreesWithClosedForm_data();
    void ticketListAgreesWithClosedForm();
    void closedFormsOverAllNumbers();
    void poolTablesPastSixtyFourBits();
    void largestPrizeAgainstEveryDraw_data();
    void largestPrizeAgainstEveryDraw();
    void largestPrizeOfSimulatedPlansIsSearched();
    void unprovenLargestPrizeKeepsAProvenCeiling();
    void returnRateIsCostWeighted();
    void oneTicketStandardDeviation_data();
    void oneTicketStandardDeviation();
    void simulationWithinItsMargins();
    void wideSimulationMatchesPortable_data();
    void wideSimulationMatchesPortable();
    void largePoolsAreSimulated();
    void outlookMatchesRepeatedConvolution_data();
    void outlookMatchesRepeatedConvolution();
    void outlookOfOneDrawIsTheChanceAboveCost();
    void outlookOverManyDrawsAgainstBinomial();
    void aheadByDrawFollowsTheDirectFigures();
    void outlookMatchesPlainConvolution_data();
    void outlookMatchesPlainConvolution();
    void outlookPinnedChances_data();
    void outlookPinnedChances();
    void outlookPinnedPointsOfTenNumbers();
    void outlookOverLongRunsWithinItsBound_data();
    void outlookOverLongRunsWithinItsBound();
    void bracketsHoldTheExactChances_data();
    void bracketsHoldTheExactChances();
    void fineLatticesAreBracketedWithinAThousandth();
    void cancelStopsEarly();
    void cancelledLongListsGiveNothing_data();
    void cancelledLongListsGiveNothing();
    void cancelledOutlookShowsNothing();
    void rangesTakeNeighboursTogether();
};

void TestAnalysis::lorvikGame()
{
    const Game game = Game::lorvik();
    QCOMPARE(game.numbers, 80);
    QCOMPARE(game.drawn, 20);
    QCOMPARE(game.prizeTenths[1][1], qint64(46));
    QCOMPARE(game.prizeTenths[10][10], qint64(49954280));
    QCOMPARE(game.prizeTenths[7][0], qint64(20));
    QCOMPARE(game.prizeTenths[5][2], qint64(0));

    Distribution d;
    d.amountTenths = {0, 46, 100};
    d.chances = {0.5, 0.25, 0.25};
    QCOMPARE(d.mean(), 3.65);
    QVERIFY(qAbs(d.standardDeviation() - std::sqrt(0.25 * 4.6 * 4.6 + 0.25 * 100 - 3.65 * 3.65)) <
            1e-12);
    QCOMPARE(d.chanceOfAtLeast(4.6), 0.5);
    QCOMPARE(d.chanceOfAtLeast(4.7), 0.25);
    QCOMPARE(d.chanceOfAtLeast(0), 1.0);
}

void TestAnalysis::matchesEveryDrawOfSmallGames_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<Plan>("plan");

    // Prizes that rise, fall and pay for no hit, so that no shape of the real table is assumed.
    const Game twelve = smallGame(
        12, 5,
        {{}, {3, 17}, {0, 5, 41}, {11, 0, 9, 230}, {0, 0, 14, 60, 1900}, {25, 0, 0, 7, 300, 9000}});
    const Game ten =
        smallGame(10, 4, {{}, {0, 9}, {2, 0, 70}, {0, 4, 0, 120}, {13, 0, 6, 50, 700}});

    QTest::newRow("12/5 mixed list, shared numbers")
        << twelve << ticketList({{1, 2, 3}, {2, 3, 4, 5}, {1}, {6, 7}, {3, 8, 9, 10, 11}, {2, 5}});
    QTest::newRow("12/5 list over all twelve")
        << twelve
        << ticketList({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {1, 6, 11}, {4}, {4}, {2, 9}});
    QTest::newRow("12/5 multiple 3 of 7") << twelve << multiple(3, range(2, 8));
    QTest::newRow("12/5 multiple 5 of 12") << twelve << multiple(5, range(1, 12));
    QTest::newRow("12/5 banker-drag 5, 2 + 6") << twelve << bankerDrag(5, {1, 12}, range(3, 8));
    // Sixteen numbers: the walk goes beyond the first ten pool numbers, on several cores.
    const Game sixteen = smallGame(16, 6,
                                   {{},
                                    {4, 13},
                                    {0, 6, 35},
                                    {9, 0, 12, 150},
                                    {0, 3, 0, 40, 800},
                                    {20, 0, 5, 0, 260, 5000},
                                    {0, 11, 0, 30, 0, 700, 20000}});
    QTest::newRow("16/6 list over all sixteen") << sixteen
                                                << ticketList({{1, 2, 3, 4, 5, 6},
                                                               {7, 8, 9, 10, 11, 12},
                                                               {13, 14, 15, 16},
                                                               {1, 16},
                                                               {2, 9, 15},
                                                               {5},
                                                               {3, 4, 10, 11, 14},
                                                               {6, 7, 8, 12, 13},
                                                               {1, 2, 3, 4, 5, 6}});
    QTest::newRow("10/4 list") << ten
                               << ticketList({{1, 2}, {2, 3, 4}, {4, 5, 6, 7}, {7}, {1, 7, 9}});
    QTest::newRow("10/4 multiple 2 of 10") << ten << multiple(2, range(1, 10));
    QTest::newRow("10/4 banker-drag 4, 1 + 8") << ten << bankerDrag(4, {10}, range(1, 8));
}

void TestAnalysis::matchesEveryDrawOfSmallGames()
{
    QFETCH(Game, game);
    QFETCH(Plan, plan);
    const BruteForce brute = bruteForce(plan, game);
    const Analysis a = analyze(plan, game);
    QVERIFY(!a.estimated);
    QCOMPARE(a.cost, planCost(plan));

    QCOMPARE(a.oneDraw.amountTenths.size(), int(brute.draws.size()));
    int i = 0;
    double win = 0, breakEven = 0, tenfold = 0;
    for (const auto &[won, draws] : brute.draws) {
        const double chance = double(draws) / double(brute.all);
        QCOMPARE(a.oneDraw.amountTenths[i], won);
        QVERIFY2(qAbs(a.oneDraw.chances[i] - chance) < 1e-12, qPrintable(QString::number(won)));
        win += won > 0 ? chance : 0;
        breakEven += won >= 10 * a.cost ? chance : 0;
        tenfold += won >= 100 * a.cost ? chance : 0;
        ++i;
    }
    QVERIFY(qAbs(a.winChance - win) < 1e-12);
    QVERIFY(qAbs(a.breakEvenChance - breakEven) < 1e-12);
    QVERIFY(qAbs(a.tenfoldChance - tenfold) < 1e-12);
    QCOMPARE(a.largestPrize, double(brute.draws.rbegin()->first) / 10);
    QVERIFY(qAbs(a.largestChance - double(brute.draws.rbegin()->second) / double(brute.all)) <
            1e-12);

    QCOMPARE(a.pool.size(), brute.pool.size());
    QCOMPARE(a.poolSize, brute.pool.size() - 1);
    for (int j = 0; j < a.pool.size(); ++j) {
        const BruteForce::Row &row = brute.pool[j];
        const PoolRow &mine = a.pool[j];
        QCOMPARE(mine.drawn, j);
        QVERIFY(qAbs(mine.chance - double(row.draws) / double(brute.all)) < 1e-12);
        if (row.draws == 0)
            continue;
        QCOMPARE(mine.least, double(row.least) / 10);
        QCOMPARE(mine.largest, double(row.largest) / 10);
        QVERIFY(qAbs(mine.mean - double(row.sum) / double(row.draws) / 10) < 1e-9);
    }
}

void TestAnalysis::closedFormsAgreeWithTheBetViews_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("bankers");
    QTest::addColumn<int>("covered");

    QTest::newRow("选1 复式 80") << multiple(1, range(1, 80)) << 0 << 80;
    QTest::newRow("选5 复式 10") << multiple(5, range(1, 10)) << 0 << 10;
    QTest::newRow("选7 复式 12") << multiple(7, range(30, 41)) << 0 << 12;
    QTest::newRow("选10 复式 15") << multiple(10, range(60, 74)) << 0 << 15;
    QTest::newRow("选6 胆拖 2+10") << bankerDrag(6, {1, 2}, range(3, 12)) << 2 << 10;
    QTest::newRow("选10 胆拖 5+20") << bankerDrag(10, range(1, 5), range(61, 80)) << 5 << 20;
}

void TestAnalysis::closedFormsAgreeWithTheBetViews()
{
    QFETCH(Plan, plan);
    QFETCH(int, bankers);
    QFETCH(int, covered);
    const Bet bet = bankers ? bankerDragBet(plan.playType, bankers, covered)
                            : multipleBet(plan.playType, covered);
    double mean = 0, square = 0, chance = 0;
    for (const Outcome &o : bet.outcomes) {
        mean += o.chance * o.winnings;
        square += o.chance * o.winnings * o.winnings;
        chance += o.chance;
    }
    QVERIFY(qAbs(chance - 1) < 1e-9);
    const double sd = std::sqrt(square - mean * mean);
    const Analysis a = analyze(plan);
    QCOMPARE(a.cost, bet.cost());
    // The views pay the floating top prize to the fen; the engine takes it as 4995428 yuan.
    QVERIFY2(qAbs(a.expected - mean) <= 1e-7 * mean, qPrintable(QString::number(a.expected)));
    QVERIFY2(qAbs(a.standardDeviation - sd) <= 1e-7 * sd,
             qPrintable(QString::number(a.standardDeviation)));
}

void TestAnalysis::ticketListAgreesWithClosedForm_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::newRow("选5 复式 10") << multiple(5, range(11, 20));
    QTest::newRow("选3 复式 14") << multiple(3, range(67, 80));
    QTest::newRow("选8 复式 10") << multiple(8, range(1, 10));
    QTest::newRow("选4 胆拖 1+9") << bankerDrag(4, {40}, range(41, 49));
    QTest::newRow("选10 胆拖 7+8") << bankerDrag(10, range(1, 7), range(60, 67));
}

void TestAnalysis::ticketListAgreesWithClosedForm()
{
    QFETCH(Plan, plan);
    const Analysis closed = analyze(plan);
    const Analysis listedOut = analyze(listed(plan));
    QVERIFY(!listedOut.estimated);
    QCOMPARE(listedOut.oneDraw.amountTenths, closed.oneDraw.amountTenths);
    for (int i = 0; i < closed.oneDraw.chances.size(); ++i)
        QVERIFY(qAbs(listedOut.oneDraw.chances[i] - closed.oneDraw.chances[i]) < 1e-12);
    QCOMPARE(listedOut.pool.size(), closed.pool.size());
    for (int j = 0; j < closed.pool.size(); ++j) {
        QVERIFY(qAbs(listedOut.pool[j].chance - closed.pool[j].chance) < 1e-12);
        QCOMPARE(listedOut.pool[j].least, closed.pool[j].least);
        QCOMPARE(listedOut.pool[j].largest, closed.pool[j].largest);
        QVERIFY(qAbs(listedOut.pool[j].mean - closed.pool[j].mean) <=
                1e-9 * std::max(1.0, closed.pool[j].mean));
    }
    QCOMPARE(listedOut.cost, closed.cost);
    QCOMPARE(listedOut.largestPrize, closed.largestPrize);
}

void TestAnalysis::closedFormsOverAllNumbers()
{
    // Immediate at any size; the chances add up and the mean is the tickets' mean.
    for (const Plan &plan : {multiple(10, range(1, 80)), bankerDrag(10, {1}, range(2, 80)),
                             multiple(1, range(1, 80))}) {
        const Analysis a = analyze(plan);
        double total = 0;
        for (double c : a.oneDraw.chances)
            total += c;
        QVERIFY(qAbs(total - 1) < 1e-12);
        QCOMPARE(a.pool.size(), 81);
        const Moments m = oneTicket(plan.playType);
        const double perTicket = double(m.first) / double(pascal(80, 20)) / 10;
        QVERIFY(qAbs(a.expected - perTicket * double(ticketCount(plan))) <= 1e-9 * a.expected);
        // Impossible counts have no chance; the multiple plan wins the same in every way.
        QCOMPARE(a.pool[21].chance, 0.0);
        if (plan.kind == Plan::Kind::Multiple)
            QCOMPARE(a.pool[20].least, a.pool[20].largest);
    }
}

// The pool tables of 选10 over all 80 numbers reach past 64 bits of tenths where more numbers
// than a draw holds are counted. Reference: ticket counts by hits from Pascal's triangle in 128
// bits times the prizes in fen (the analysis counts the top prize at 4995428 yuan).
void TestAnalysis::poolTablesPastSixtyFourBits()
{
    const auto prize = [](int hits) {
        return hits == 10 ? Wide(499542800) : Wide(kPrizeFen[9][size_t(hits)]);
    };
    const auto near = [](double shown, Wide fen) {
        const double exact = double(fen) / 100;
        return qAbs(shown - exact) <= 1e-12 * qMax(1.0, exact);
    };
    const Analysis multipleBet = analyze(multiple(10, range(1, 80)));
    for (int j = 0; j <= 80; ++j) {
        Wide fen = 0;
        for (int h = 0; h <= 10; ++h)
            fen += pascal(j, h) * pascal(80 - j, 10 - h) * prize(h);
        const PoolRow &row = multipleBet.pool[j];
        QVERIFY2(near(row.least, fen) && near(row.mean, fen) && near(row.largest, fen),
                 qPrintable(QStringLiteral("row %1: %2").arg(j).arg(row.largest)));
    }
    // 1 banker and 79 drags, all drawn: every one of the C(79, 9) tickets hits ten.
    const PoolRow all = analyze(bankerDrag(10, {1}, range(2, 80))).pool[80];
    QVERIFY(near(all.least, pascal(79, 9) * prize(10)));
    QVERIFY(near(all.largest, pascal(79, 9) * prize(10)));
}

void TestAnalysis::largestPrizeAgainstEveryDraw_data()
{
    QTest::addColumn<Game>("game");
    QTest::addColumn<Plan>("plan");
    // Prizes for no hit and prizes that fall as hits rise: the most is not always the most hits.
    const Game twelve = smallGame(
        12, 5,
        {{}, {3, 17}, {0, 5, 41}, {11, 0, 9, 230}, {0, 0, 14, 60, 1900}, {25, 0, 0, 7, 300, 9000}});
    const Game falling = smallGame(10, 4, {{}, {0, 9}, {40, 0, 7}, {0, 90, 0, 20}});
    QTest::newRow("shared numbers")
        << twelve << ticketList({{1, 2, 3}, {2, 3, 4, 5}, {1}, {6, 7}, {3, 8, 9, 10, 11}, {2, 5}});
    QTest::newRow("every number on a ticket")
        << twelve
        << ticketList({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {1, 6, 11}, {4}, {4}, {2, 9}});
    QTest::newRow("no hit pays most")
        << falling << ticketList({{1, 2}, {1, 3}, {2, 3}, {4, 5, 6}, {6}});
    QTest::newRow("one ticket") << twelve << ticketList({{2, 4, 6, 8, 10}});
}

// The search's amount, proof and chance against every draw of a small game.
void TestAnalysis::largestPrizeAgainstEveryDraw()
{
    QFETCH(Game, game);
    QFETCH(Plan, plan);
    const BruteForce all = bruteForce(plan, game);
    const auto most = std::prev(all.draws.end());
    const LargestPrize found = searchLargestPrize(plan, game, 10000);
    QCOMPARE(found.amountTenths, most->first);
    QVERIFY(found.proven);
    QCOMPARE(found.boundTenths, most->first);
    QCOMPARE(found.chance, double(most->second) / double(all.all));
}

// Simulated plans whose most is known by construction: 16 disjoint 选5 tickets pay 4000 yuan when
// four of them are drawn whole (proven by the priced bound; the C(16, 4) draws are too many to
// count in time, so no chance is given); four 选10 tickets over 40 numbers pay two top prizes and
// twice 2 yuan for no hit when two are drawn whole (6 draws).
void TestAnalysis::largestPrizeOfSimulatedPlansIsSearched()
{
    QVector<QVector<int>> fives, tens;
    for (int t = 0; t < 16; ++t)
        fives.append(range(5 * t + 1, 5 * t + 5));
    for (int t = 0; t < 4; ++t)
        tens.append(range(10 * t + 1, 10 * t + 10));
    const double draws = double(pascal(80, 20));
    // The first is proven by the priced bound once time runs out, the second by the whole search.
    const struct {
        Plan plan;
        int milliseconds;
        double yuan;
        double chance;
    } cases[] = {{ticketList(fives), 2000, 4000, 0},
                 {ticketList(tens), 600000, 2 * 4995428.0 + 2 * 2, 6 / draws}};
    for (const auto &c : cases) {
        const LargestPrize found = searchLargestPrize(c.plan, Game::lorvik(), c.milliseconds);
        QVERIFY(found.proven);
        QCOMPARE(double(found.amountTenths) / 10, c.yuan);
        QVERIFY(qAbs(found.chance - c.chance) <= 1e-12 * c.chance);
    }
}

// Out of time, the search still bounds every draw: here, the draws that take whole tickets.
void TestAnalysis::unprovenLargestPrizeKeepsAProvenCeiling()
{
    QVector<QVector<int>> tickets;
    quint64 state = 7;
    for (int t = 0; t < 3000; ++t) {
        QSet<int> numbers;
        while (numbers.size() < 10) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            numbers.insert(int(state >> 33) % 80 + 1);
        }
        QVector<int> ticket(numbers.begin(), numbers.end());
        std::sort(ticket.begin(), ticket.end());
        tickets.append(ticket);
    }
    const Plan plan = ticketList(tickets);
    const LargestPrize found = searchLargestPrize(plan, Game::lorvik(), 50);
    QVERIFY(!found.proven);
    QCOMPARE(found.chance, 0.0);
    QVERIFY(found.boundTenths > found.amountTenths);
    const Game game = Game::lorvik();
    for (int first = 0; first + 1 < tickets.size(); first += 300) {
        NumberSet draw = NumberSet::of(tickets[first]) | NumberSet::of(tickets[first + 1]);
        for (int n = 1; draw.size() < 20; ++n)
            draw.insert(n);
        qint64 won = 0;
        for (const QVector<int> &ticket : tickets)
            won += game.prizeTenths[10][size_t(NumberSet::of(ticket).common(draw))];
        QVERIFY(won <= found.boundTenths);
    }
}

void TestAnalysis::returnRateIsCostWeighted()
{
    const QVector<Plan> plans = {
        ticketList({{1},
                    {1, 2, 3},
                    {2, 3, 4, 5, 6, 7, 8},
                    {8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                    {5, 17},
                    {18, 19, 20, 21, 22},
                    {1, 22, 23, 24}}),
        multiple(6, range(20, 32)),
        bankerDrag(9, {3, 4, 5}, range(50, 60)),
        ticketList({range(1, 10), range(1, 10), range(5, 14), {7}}),
    };
    const Wide draws = pascal(80, 20);
    for (const Plan &plan : plans) {
        Wide expected = 0;  // tenths, over C(80, 20)
        for (const NumberSet &ticket : ticketsOf(plan))
            expected += oneTicket(ticket.size()).first;
        const double rate = double(expected) / double(draws) / 10 / double(planCost(plan));
        const Analysis a = analyze(plan);
        QVERIFY(!a.estimated);
        QVERIFY2(qAbs(a.returnRate() - rate) < 1e-12, qPrintable(planName(plan)));
    }
}

void TestAnalysis::oneTicketStandardDeviation_data()
{
    QTest::addColumn<int>("playType");
    for (int p = 1; p <= kPlayTypes; ++p)
        QTest::addRow("选%d", p) << p;
}

void TestAnalysis::oneTicketStandardDeviation()
{
    QFETCH(int, playType);
    const Moments m = oneTicket(playType);
    // Exact numerators; one division each, in long double.
    const long double draws = (long double)pascal(80, 20);
    const long double mean = (long double)m.first / draws;
    const long double sd = std::sqrt((long double)m.second / draws - mean * mean) / 10;
    const Analysis a = analyze(ticketList({range(31, 30 + playType)}));
    QVERIFY(qAbs(a.standardDeviation - double(sd)) <= 1e-12 * double(sd));
    QVERIFY(qAbs(a.expected - double(mean / 10)) <= 1e-13);
}

void TestAnalysis::simulationWithinItsMargins()
{
    const Plan plan = ticketList({{1, 2, 3},
                                  {2, 3, 4, 5, 6},
                                  {7},
                                  {1, 7, 8, 9, 10, 11, 12},
                                  {12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
                                  {3, 9},
                                  {15, 16, 17, 18}});
    const Game game = Game::lorvik();
    const Analysis exact = analyze(plan);
    const Analysis sim = detail::simulate(plan, game, 500000, nullptr, 7);
    QVERIFY(!exact.estimated);
    QVERIFY(sim.estimated);
    QVERIFY(sim.simulatedDraws >= 500000 && sim.simulatedDraws < 500000 + 64);
    QVERIFY(sim.pool.isEmpty());
    // The mean and the spread are exact for any list of this length; the chances are estimated.
    QVERIFY(qAbs(sim.expected - exact.expected) <= 1e-12 * exact.expected);
    QVERIFY(qAbs(sim.standardDeviation - exact.standardDeviation) <=
            1e-9 * exact.standardDeviation);
    QCOMPARE(sim.expectedMargin, 0.0);
    QCOMPARE(sim.standardDeviationMargin, 0.0);
    const struct {
        const char *name;
        double exact, estimate, margin;
    } figures[] = {
        {"win", exact.winChance, sim.winChance, sim.winChanceMargin},
        {"break even", exact.breakEvenChance, sim.breakEvenChance, sim.breakEvenChanceMargin},
        {"tenfold", exact.tenfoldChance, sim.tenfoldChance, sim.tenfoldChanceMargin},
    };
    for (const auto &f : figures) {
        QVERIFY2(f.margin > 0, f.name);
        QVERIFY2(qAbs(f.estimate - f.exact) <= f.margin,
                 qPrintable(QStringLiteral("%1: %2 vs %3 ± %4")
                                .arg(QLatin1String(f.name))
                                .arg(f.estimate)
                                .arg(f.exact)
                                .arg(f.margin)));
    }
    // The simulated distribution itself, atom by atom, within binomial margins (wider, as there
    // are many atoms).
    for (int i = 0; i < exact.oneDraw.amountTenths.size(); ++i) {
        const double p = exact.oneDraw.chances[i];
        const int at = sim.oneDraw.amountTenths.indexOf(exact.oneDraw.amountTenths[i]);
        const double q = at < 0 ? 0 : sim.oneDraw.chances[at];
        QVERIFY(qAbs(q - p) <= 4 * std::sqrt(p * (1 - p) / 5e5) + 2e-6);
    }
    // Reproducible for a seed, different for another.
    const Analysis again = detail::simulate(plan, game, 500000, nullptr, 7);
    QCOMPARE(again.oneDraw.amountTenths, sim.oneDraw.amountTenths);
    QCOMPARE(again.oneDraw.chances, sim.oneDraw.chances);
    QVERIFY(detail::simulate(plan, game, 500000, nullptr, 8).oneDraw.chances !=
            sim.oneDraw.chances);

    // Numbers above 64 take the second word of the masks; 30 numbers, too many to enumerate
    // here, so the sum over the tickets is the reference for the mean.
    const Plan wide = ticketList({range(1, 10), range(60, 69), range(71, 80), {64, 65}, {80}});
    const Analysis wideSim = detail::simulate(wide, game, 200000, nullptr, 3);
    Wide expected = 0;
    for (const NumberSet &ticket : wide.tickets)
        expected += oneTicket(ticket.size()).first;
    QVERIFY(qAbs(wideSim.expected - double(expected) / double(pascal(80, 20)) / 10) < 1e-12);
    QVERIFY(wideSim.winChance > 0.3 && wideSim.winChanceMargin < 0.01);
}

void TestAnalysis::wideSimulationMatchesPortable_data()
{
    QTest::addColumn<Plan>("plan");
    // Thirty tickets of every play type: sixteen at once, then eight, then six left over.
    QVector<QVector<int>> tickets;
    for (int i = 0; i < 300; ++i) {
        QVector<int> ticket;
        for (int k = 0; k <= i % kPlayTypes; ++k)
            ticket.append(1 + (i * 7 + k * 13) % 60);
        tickets.append(ticket);
    }
    QTest::newRow("60 numbers") << ticketList(tickets);
    tickets.append({61, 66, 70, 75, 80});
    tickets.append({64, 65});
    QTest::newRow("80 numbers") << ticketList(tickets);
}

void TestAnalysis::wideSimulationMatchesPortable()
{
    if (!detail::hasWideKernel())
        QSKIP("the processor has no wide kernel");
    QFETCH(Plan, plan);
    const Game game = Game::lorvik();
    const Analysis wide = detail::simulate(plan, game, 100000, nullptr, 11, true);
    const Analysis portable = detail::simulate(plan, game, 100000, nullptr, 11, false);
    QCOMPARE(wide.simulatedDraws, portable.simulatedDraws);
    QCOMPARE(wide.oneDraw.amountTenths, portable.oneDraw.amountTenths);
    QCOMPARE(wide.oneDraw.chances, portable.oneDraw.chances);
}

void TestAnalysis::largePoolsAreSimulated()
{
    // Three disjoint tickets over 30 numbers, beyond exact enumeration, in a game of 30 numbers
    // with 3 drawn, small enough to count every draw.
    const Game game =
        smallGame(30, 3, {{}, {0, 20}, {}, {}, {}, {}, {}, {}, {}, {}, {5, 0, 30, 900}});
    const Plan plan = ticketList({range(1, 10), range(11, 20), range(21, 30)});
    const Analysis a = analyze(plan, game, nullptr, 5);
    QVERIFY(a.estimated);
    QVERIFY(a.simulatedDraws >= kSimulatedDraws);
    QCOMPARE(a.poolSize, 30);
    QVERIFY(a.pool.isEmpty());
    std::map<qint64, qint64> draws;
    qint64 all = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = x + 1; y < 30; ++y)
            for (int z = y + 1; z < 30; ++z) {
                int hits[3] = {};
                ++hits[x / 10];
                ++hits[y / 10];
                ++hits[z / 10];
                qint64 won = 0;
                for (int h : hits)
                    won += game.prizeTenths[10][size_t(h)];
                ++draws[won];
                ++all;
            }
    double mean = 0, square = 0;
    for (const auto &[won, n] : draws) {
        mean += double(won) / 10 * double(n) / double(all);
        square += double(won) * double(won) / 100 * double(n) / double(all);
    }
    QVERIFY(qAbs(a.expected - mean) < 1e-12);
    QVERIFY(qAbs(a.standardDeviation - std::sqrt(square - mean * mean)) < 1e-9);
    QCOMPARE(a.oneDraw.amountTenths.size(), int(draws.size()));
    int i = 0;
    for (const auto &[won, n] : draws) {
        const double p = double(n) / double(all);
        QCOMPARE(a.oneDraw.amountTenths[i], won);
        QVERIFY(qAbs(a.oneDraw.chances[i] - p) < 4 * std::sqrt(p * (1 - p) / 1e7));
        ++i;
    }
    QVERIFY(a.winChanceMargin > 0 && a.winChanceMargin < 1e-3);
}

void TestAnalysis::outlookMatchesRepeatedConvolution_data()
{
    QTest::addColumn<Distribution>("oneDraw");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<int>("draws");

    const std::map<qint64, double> small = {
        {0, 0.55}, {20, 0.3}, {46, 0.1}, {190, 0.04}, {530, 0.01}};
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("small, %d draws", n) << distributionOf(small) << qint64(3) << n;
    // Hundreds of amounts: the transform, not the direct sum.
    std::map<qint64, double> spread;
    double total = 0;
    for (int i = 0; i < 300; ++i) {
        const double w = 1.0 / (1 + i) + (i % 7) * 0.01;
        spread[qint64(i) * 13 + (i % 5)] = w;
        total += w;
    }
    for (auto &atom : spread)
        atom.second /= total;
    for (int n = 1; n <= 4; ++n)
        QTest::addRow("spread, %d draws", n) << distributionOf(spread) << qint64(120) << n;
}

void TestAnalysis::outlookMatchesRepeatedConvolution()
{
    QFETCH(Distribution, oneDraw);
    QFETCH(qint64, cost);
    QFETCH(int, draws);
    std::map<qint64, double> one;
    for (int i = 0; i < oneDraw.amountTenths.size(); ++i)
        one[oneDraw.amountTenths[i]] = oneDraw.chances[i];
    std::map<qint64, double> sum = {{0, 1.0}};
    for (int i = 0; i < draws; ++i)
        sum = convolved(sum, one);
    double ahead = 0;
    for (const auto &[x, p] : sum)
        if (x > cost * 10 * draws)
            ahead += p;
    const double spent = double(cost) * draws;

    const Outlook o = outlook(oneDraw, cost, draws);
    QCOMPARE(o.draws, draws);
    QVERIFY2(qAbs(o.aheadChance - ahead) < 1e-12,
             qPrintable(QString::number(o.aheadChance - ahead)));
    QVERIFY(qAbs(o.expectedNet - (oneDraw.mean() - double(cost)) * draws) < 1e-9);
    QCOMPARE(o.median, quantileOf(sum, 0.5) / 10 - spent);
    QCOMPARE(o.low, quantileOf(sum, 0.05) / 10 - spent);
    QCOMPARE(o.high, quantileOf(sum, 0.95) / 10 - spent);
    QCOMPARE(o.aheadByDraw.size(), draws);
    QVERIFY(qAbs(o.aheadByDraw.last() - ahead) < 1e-12);
}

void TestAnalysis::outlookOfOneDrawIsTheChanceAboveCost()
{
    for (const Plan &plan : {multiple(5, range(1, 10)), ticketList({range(1, 10)}),
                             bankerDrag(7, {1, 2, 3}, range(4, 12))}) {
        const Analysis a = analyze(plan);
        const Outlook o = outlook(a.oneDraw, a.cost, 1);
        QVERIFY(qAbs(o.aheadChance - a.oneDraw.chanceOfAtLeast(double(a.cost) + 0.1)) < 1e-12);
        QCOMPARE(o.aheadByDraw.size(), 1);
        QVERIFY(qAbs(o.expectedNet - (a.expected - double(a.cost))) < 1e-9);
    }
}

void TestAnalysis::outlookOverManyDrawsAgainstBinomial()
{
    // 4.6 yuan with chance p, nothing otherwise: the winnings after n draws are 4.6 times a
    // binomial count, whose tail is summed exactly here. The cost, 20 tenths a draw, is no multiple
    // of the amounts' step of 46 tenths, so the threshold rises unevenly.
    const double p = 0.435;
    const int n = 10000;
    Distribution d;
    d.amountTenths = {0, 46};
    d.chances = {1 - p, p};
    const Outlook o = outlook(d, 2, n);
    std::vector<double> pmf(n + 1);
    for (int k = 0; k <= n; ++k)
        pmf[size_t(k)] =
            std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                     k * std::log(p) + (n - k) * std::log1p(-p));
    double ahead = 0, cumulative = 0;
    double median = -1, low = -1, high = -1;
    for (int k = 0; k <= n; ++k) {
        if (46 * k > 20 * n)
            ahead += pmf[size_t(k)];
        cumulative += pmf[size_t(k)];
        const double net = 4.6 * k - 2.0 * n;
        if (low < -0.5 && cumulative >= 0.05)
            low = net + 2.0 * n;
        if (median < -0.5 && cumulative >= 0.5)
            median = net + 2.0 * n;
        if (high < -0.5 && cumulative >= 0.95)
            high = net + 2.0 * n;
    }
    // The chance to the reference's own rounding, the points the very amounts (4.6 yuan apart).
    QVERIFY2(qAbs(o.aheadChance - ahead) < 1e-10,
             qPrintable(QStringLiteral("%1 vs %2").arg(o.aheadChance).arg(ahead)));
    QCOMPARE(o.aheadError, 0.0);
    QVERIFY(qAbs(o.median - (median - 2.0 * n)) < 1e-6);
    QVERIFY(qAbs(o.low - (low - 2.0 * n)) < 1e-6);
    QVERIFY(qAbs(o.high - (high - 2.0 * n)) < 1e-6);
    QVERIFY(qAbs(o.expectedNet - (4.6 * p - 2) * n) < 1e-6);
}

void TestAnalysis::aheadByDrawFollowsTheDirectFigures()
{
    const Analysis a = analyze(multiple(5, range(1, 10)));
    const int n = 60;
    const Outlook o = outlook(a.oneDraw, a.cost, n);
    QCOMPARE(o.aheadByDraw.size(), n);
    QCOMPARE(o.aheadByDraw.last(), o.aheadChance);
    for (int i : {1, 7, 13, 14, 40}) {
        const double direct = outlook(a.oneDraw, a.cost, i).aheadChance;
        QVERIFY2(qAbs(o.aheadByDraw[i - 1] - direct) < 1e-12,
                 qPrintable(
                     QStringLiteral("%1: %2 vs %3").arg(i).arg(o.aheadByDraw[i - 1]).arg(direct)));
    }
    for (double c : o.aheadByDraw)
        QVERIFY(c >= 0 && c <= 1 + 1e-12);
}

// One ticket of each play type and three bets of several tickets, over every number of draws up
// to 20: each draw's chance to be ahead and the three points, exactly.
void TestAnalysis::outlookMatchesPlainConvolution_data()
{
    QTest::addColumn<Plan>("plan");
    for (int playType = 1; playType <= 10; ++playType)
        QTest::addRow("选%d", playType) << multiple(playType, range(1, playType));
    QTest::newRow("选6 复式 10 numbers") << multiple(6, range(1, 10));
    QTest::newRow("选8 复式 9 numbers") << multiple(8, range(1, 9));
    QTest::newRow("选5 胆拖 2 + 7") << bankerDrag(5, {1, 2}, range(3, 9));
}

void TestAnalysis::outlookMatchesPlainConvolution()
{
    QFETCH(Plan, plan);
    const Analysis a = analyze(plan);
    const int most = 20;
    // Room for the 95 % point above break-even (选8 复式 reaches it).
    const Convolution exact = convolve(a.oneDraw, a.cost, most, 4 * most * a.cost * 10);
    for (int n = 1; n <= most; ++n) {
        const Outlook o = outlook(a.oneDraw, a.cost, n);
        QCOMPARE(o.draws, n);
        QCOMPARE(o.aheadByDraw.size(), n);
        for (int k = 1; k <= n; ++k)
            QVERIFY2(std::abs(o.aheadByDraw[k - 1] - double(exact.ahead[k - 1])) < 1e-13,
                     qPrintable(QStringLiteral("%1 of %2 draws: %3 vs %4")
                                    .arg(k)
                                    .arg(n)
                                    .arg(o.aheadByDraw[k - 1], 0, 'g', 17)
                                    .arg(double(exact.ahead[k - 1]), 0, 'g', 17)));
        QCOMPARE(o.aheadChance, o.aheadByDraw.last());
        QCOMPARE(o.aheadError, 0.0);
        QCOMPARE(o.pointError, 0.0);
        QVERIFY(exact.high[n - 1] >= 0);
        QCOMPARE(o.low, netOf(exact.low[n - 1], a.cost, n));
        QCOMPARE(o.median, netOf(exact.median[n - 1], a.cost, n));
        QCOMPARE(o.high, netOf(exact.high[n - 1], a.cost, n));
    }
}

// Chances the chart once got wrong by a coarse grid and straight lines between computed draws,
// in percent to the digits given.
void TestAnalysis::outlookPinnedChances_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("after");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("decimals");

    const Plan ten = multiple(10, range(1, 10));
    const double first[] = {6.47, 3.36, 1.27, 0.95, 1.02, 1.12};
    for (int k = 1; k <= 6; ++k)
        QTest::addRow("选10, 20 draws, after %d", k) << ten << 20 << k << first[k - 1] << 2;
    QTest::newRow("选1, 20 draws, after 17") << multiple(1, {1}) << 20 << 17 << 4.02 << 2;
    QTest::newRow("选8 复式 9 numbers, 20 draws, after 1")
        << multiple(8, range(1, 9)) << 20 << 1 << 3.89 << 2;
    QTest::newRow("选10, ahead after 3 draws") << ten << 3 << 3 << 1.2746 << 4;
    QTest::newRow("选10, ahead after 5 draws") << ten << 5 << 5 << 1.0151 << 4;
}

void TestAnalysis::outlookPinnedChances()
{
    QFETCH(Plan, plan);
    QFETCH(int, draws);
    QFETCH(int, after);
    QFETCH(double, percent);
    QFETCH(int, decimals);
    const Analysis a = analyze(plan);
    const Outlook o = outlook(a.oneDraw, a.cost, draws);
    const double shown = 100 * o.aheadByDraw[after - 1];
    QVERIFY2(std::abs(shown - percent) <= 0.5 * std::pow(10.0, -decimals),
             qPrintable(QString::number(shown, 'f', decimals + 2)));
    if (after == draws)
        QCOMPARE(o.aheadChance, o.aheadByDraw.last());
}

// One 选10 ticket over 20 draws: the median and the 95 % point are net results the ticket can
// reach (whole yuan: every prize is), and break-even results are not smeared over their neighbours.
void TestAnalysis::outlookPinnedPointsOfTenNumbers()
{
    const Analysis a = analyze(multiple(10, range(1, 10)));
    const Outlook o = outlook(a.oneDraw, a.cost, 20);
    QCOMPARE(o.median, -34.0);
    QCOMPARE(o.high, -24.0);
    QCOMPARE(o.low, -40.0);
}

// Long runs against plain convolution in long double: every draw's chance within the stated
// bound, below a thousandth, and the points exact where stated so.
void TestAnalysis::outlookOverLongRunsWithinItsBound_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<int>("draws");
    QTest::newRow("选10, 100 draws") << multiple(10, range(1, 10)) << 100;
    QTest::newRow("选7, 1,000 draws") << multiple(7, range(1, 7)) << 1000;
    QTest::newRow("选6 复式 10 numbers, 200 draws") << multiple(6, range(1, 10)) << 200;
    QTest::newRow("选1, 10,000 draws") << multiple(1, {1}) << 10000;
}

void TestAnalysis::outlookOverLongRunsWithinItsBound()
{
    QFETCH(Plan, plan);
    QFETCH(int, draws);
    const Analysis a = analyze(plan);
    // Room for the 95 % point above break-even (选6 复式 reaches it).
    const Convolution exact = convolve(a.oneDraw, a.cost, draws, 2 * draws * a.cost * 10);
    const Outlook o = outlook(a.oneDraw, a.cost, draws);
    QVERIFY(o.aheadError < 1e-3);
    QCOMPARE(o.aheadByDraw.size(), draws);
    double worst = 0;
    for (int k = 1; k <= draws; ++k)
        worst = std::max(worst, std::abs(o.aheadByDraw[k - 1] - double(exact.ahead[k - 1])));
    // Double rounding over many draws besides the stated bound.
    QVERIFY2(worst <= o.aheadError + 1e-10, qPrintable(QString::number(worst)));
    QVERIFY(exact.high.last() >= 0);
    QVERIFY(std::abs(o.low - netOf(exact.low.last(), a.cost, draws)) <= o.pointError);
    QVERIFY(std::abs(o.median - netOf(exact.median.last(), a.cost, draws)) <= o.pointError);
    QVERIFY(std::abs(o.high - netOf(exact.high.last(), a.cost, draws)) <= o.pointError);
}

// Where the amounts' lattice is too fine to transform whole, each chance is bracketed: the
// brackets, forced here, must hold the exact chance and points, however wide they are for few
// lumpy amounts; for many amounts they are narrow.
void TestAnalysis::bracketsHoldTheExactChances_data()
{
    QTest::addColumn<Distribution>("oneDraw");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("narrow");

    const Analysis ten = analyze(multiple(10, range(1, 10)));
    QTest::newRow("选10, 100 draws") << ten.oneDraw << ten.cost << 100 << false;
    const Analysis six = analyze(multiple(6, range(1, 10)));
    QTest::newRow("选6 复式 10 numbers, 200 draws") << six.oneDraw << six.cost << 200 << false;
    std::map<qint64, double> spread;
    double total = 0;
    for (int i = 0; i < 300; ++i) {
        const double w = 1.0 / (1 + i) + (i % 7) * 0.01;
        spread[qint64(i) * 13 + (i % 5)] = w;
        total += w;
    }
    for (auto &atom : spread)
        atom.second /= total;
    QTest::newRow("300 amounts, 12 draws") << distributionOf(spread) << qint64(120) << 12 << true;
}

void TestAnalysis::bracketsHoldTheExactChances()
{
    QFETCH(Distribution, oneDraw);
    QFETCH(qint64, cost);
    QFETCH(int, draws);
    QFETCH(bool, narrow);
    const Convolution exact = convolve(oneDraw, cost, draws, 2 * draws * cost * 10);
    const Outlook o = detail::bracketedOutlook(oneDraw, cost, draws);
    QVERIFY(o.aheadError > 0);
    for (int k = 1; k <= draws; ++k)
        QVERIFY2(std::abs(o.aheadByDraw[k - 1] - double(exact.ahead[k - 1])) <=
                     o.aheadError + 1e-12,
                 qPrintable(QStringLiteral("%1: %2 vs %3 ± %4")
                                .arg(k)
                                .arg(o.aheadByDraw[k - 1])
                                .arg(double(exact.ahead[k - 1]))
                                .arg(o.aheadError)));
    QVERIFY(std::abs(o.low - netOf(exact.low.last(), cost, draws)) <= o.pointError);
    QVERIFY(std::abs(o.median - netOf(exact.median.last(), cost, draws)) <= o.pointError);
    QVERIFY(std::abs(o.high - netOf(exact.high.last(), cost, draws)) <= o.pointError);
    if (narrow)
        QVERIFY2(o.aheadError < 1e-3, qPrintable(QString::number(o.aheadError)));
}

// Amounts in single tenths with a cost of 120 yuan: 10,000 draws are far too many sums to
// transform whole, yet every chance is stated within a thousandth and the points within a yuan
// per draw or so of the points' spread.
void TestAnalysis::fineLatticesAreBracketedWithinAThousandth()
{
    std::map<qint64, double> spread;
    double total = 0;
    for (int i = 0; i < 300; ++i) {
        const double w = 1.0 / (1 + i) + (i % 7) * 0.01;
        spread[qint64(i) * 13 + (i % 5)] = w;
        total += w;
    }
    for (auto &atom : spread)
        atom.second /= total;
    const Outlook o = outlook(distributionOf(spread), 120, 10000);
    QVERIFY2(o.aheadError > 0 && o.aheadError < 1e-3, qPrintable(QString::number(o.aheadError)));
    QVERIFY(o.pointError < 0.01 * (o.high - o.low));
    QVERIFY(o.low <= o.median && o.median <= o.high);
    for (double c : o.aheadByDraw)
        QVERIFY(c >= 0 && c <= 1);
}

void TestAnalysis::cancelStopsEarly()
{
    QVector<QVector<int>> tickets;
    for (int i = 0; i < 60; ++i)
        tickets.append({1 + i % 22, 1 + (i * 7 + 3) % 22, 1 + (i * 5 + 11) % 22});
    tickets.append(range(1, 22));
    tickets.last().resize(10);
    tickets.append(range(13, 22));
    const Plan plan = ticketList(tickets);

    CancelAfter exactCancel(2);
    analyze(plan, Game::lorvik(), &exactCancel);
    QVERIFY(exactCancel.lastTotal == (qint64(1) << 22));
    QVERIFY(exactCancel.lastDone < exactCancel.lastTotal / 4);

    CancelAfter simCancel(2);
    const Analysis sim = detail::simulate(plan, Game::lorvik(), 50000000, &simCancel, 1);
    QVERIFY(sim.simulatedDraws < 5000000);

    CancelAfter outlookCancel(1);
    const Outlook o =
        outlook(analyze(multiple(5, range(1, 10))).oneDraw, 504, 5000, &outlookCancel);
    QVERIFY(outlookCancel.reports <= 2);
    QVERIFY(o.aheadByDraw.isEmpty());
    QCOMPARE(o.draws, 0);
}

// Long lists on each way of the analysis, cancelled before the work starts and once it has
// reported: nothing comes back, and the cancel is heard before thousands of draws (tens of
// thousands of subsets) have been worked through against every ticket.
void TestAnalysis::cancelledLongListsGiveNothing_data()
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<bool>("expanded");  // simulated ticket by ticket, as detail::simulate does
    QTest::addColumn<qint64>("heardWithin");
    QTest::newRow("simulated, 100,000 tickets")
        << randomList(80, 100000, 1) << false << qint64(4096);
    QTest::newRow("enumerated, 200,000 tickets")
        << randomList(24, 200000, 2) << false << qint64(65536);
    QTest::newRow("multiple of 142,506 tickets")
        << multiple(5, range(1, 30)) << true << qint64(4096);
}

void TestAnalysis::cancelledLongListsGiveNothing()
{
    QFETCH(Plan, plan);
    QFETCH(bool, expanded);
    QFETCH(qint64, heardWithin);
    const auto run = [&](Progress *progress) {
        return expanded ? detail::simulate(plan, Game::lorvik(), kSimulatedDraws, progress)
                        : analyze(plan, Game::lorvik(), progress);
    };
    for (int reports : {0, 1}) {
        CancelAfter progress(reports);
        const Analysis a = run(&progress);
        QVERIFY(a.oneDraw.amountTenths.isEmpty());
        QCOMPARE(a.simulatedDraws, qint64(0));
        QCOMPARE(a.cost, qint64(0));
        QCOMPARE(progress.reports, reports);
        if (reports > 0)
            QVERIFY2(progress.lastDone < heardWithin,
                     qPrintable(QString::number(progress.lastDone)));
    }
}

// A cancelled outlook, at its first check or part way, has nothing the window could show.
void TestAnalysis::cancelledOutlookShowsNothing()
{
    const Analysis a = analyze(multiple(6, range(1, 10)));
    for (int reports : {1, 3}) {
        CancelAfter cancel(reports);
        const Outlook o = outlook(a.oneDraw, a.cost, 10000, &cancel);
        QVERIFY(cancel.lastDone < 10000);
        QCOMPARE(o.draws, 0);
        QVERIFY(o.aheadByDraw.isEmpty());
        QCOMPARE(o.aheadChance, 0.0);
        QCOMPARE(o.median, 0.0);
        QCOMPARE(o.low, 0.0);
        QCOMPARE(o.high, 0.0);
    }
}

// Five amounts in at most three ranges: winning nothing alone, then two and two; each range's
// chance is its amounts'. With room for all, each amount is its own range.
void TestAnalysis::rangesTakeNeighboursTogether()
{
    Distribution five;
    five.amountTenths = {0, 30, 46, 1000, 50000};
    five.chances = {0.5, 0.25, 0.125, 0.0625, 0.0625};
    const QVector<AmountRange> ranges = amountRanges(five, 3);
    QCOMPARE(ranges.size(), 3);
    QCOMPARE(ranges[0].fromTenths, qint64(0));
    QCOMPARE(ranges[0].toTenths, qint64(0));
    QCOMPARE(ranges[0].chance, 0.5);
    QCOMPARE(ranges[1].fromTenths, qint64(30));
    QCOMPARE(ranges[1].toTenths, qint64(46));
    QCOMPARE(ranges[1].chance, 0.375);
    QCOMPARE(ranges[2].fromTenths, qint64(1000));
    QCOMPARE(ranges[2].toTenths, qint64(50000));
    QCOMPARE(ranges[2].chance, 0.125);
    QCOMPARE(amountRanges(five, 2).size(), 2);
    QCOMPARE(amountRanges(five, 2)[1].chance, 0.5);
    QCOMPARE(amountRanges(five, 10).size(), 5);
    five.amountTenths[0] = 10;  // a plan that always wins something merges from its least amount
    QCOMPARE(amountRanges(five, 3)[0].toTenths, qint64(30));
}

QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
