#include "core/analysis/analysis.h"
#include "core/analysis/largestprize.h"
#include "core/analysis/sheet.h"
#include "core/analysis/summary.h"
#include "core/analysis/ticketsums.h"
#include "core/bets/bet.h"
#include "games.h"

#include "doctest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace lorvik;
using namespace reference;

namespace
{

// Prizes that rise, fall and pay for no hit, so that no shape of the real table is assumed.
const Game kTwelve = smallGame(
    12, 5,
    {{}, {3, 17}, {0, 5, 41}, {11, 0, 9, 230}, {0, 0, 14, 60, 1900}, {25, 0, 0, 7, 300, 9000}});

}  // namespace

TEST_CASE("the Lorvik game and the figures of a distribution")
{
    const Game game = Game::lorvik();
    CHECK(game.numbers == 80);
    CHECK(game.drawn == 20);
    CHECK(game.prizeTenths[1][1] == 46);
    CHECK(game.prizeTenths[10][10] == 49954280);
    CHECK(game.prizeTenths[7][0] == 20);
    CHECK(game.prizeTenths[5][2] == 0);

    Distribution d;
    d.amountTenths = {0, 46, 100};
    d.chances = {0.5, 0.25, 0.25};
    CHECK(fuzzy(d.mean(), 3.65));
    CHECK(std::fabs(d.standardDeviation() -
                    std::sqrt(0.25 * 4.6 * 4.6 + 0.25 * 100 - 3.65 * 3.65)) < 1e-12);
    CHECK(fuzzy(d.chanceOfAtLeast(4.6), 0.5));
    CHECK(fuzzy(d.chanceOfAtLeast(4.7), 0.25));
    CHECK(fuzzy(d.chanceOfAtLeast(0), 1.0));
}

TEST_CASE("the analysis matches every draw of small games")
{
    const Game ten =
        smallGame(10, 4, {{}, {0, 9}, {2, 0, 70}, {0, 4, 0, 120}, {13, 0, 6, 50, 700}});
    // Sixteen numbers: the walk goes beyond the first ten pool numbers, on several threads.
    const Game sixteen = smallGame(16, 6,
                                   {{},
                                    {4, 13},
                                    {0, 6, 35},
                                    {9, 0, 12, 150},
                                    {0, 3, 0, 40, 800},
                                    {20, 0, 5, 0, 260, 5000},
                                    {0, 11, 0, 30, 0, 700, 20000}});
    const struct {
        const char *name;
        Game game;
        Plan plan;
    } cases[] = {
        {"12/5 mixed list, shared numbers", kTwelve,
         ticketListOf({{1, 2, 3}, {2, 3, 4, 5}, {1}, {6, 7}, {3, 8, 9, 10, 11}, {2, 5}})},
        {"12/5 list over all twelve", kTwelve,
         ticketListOf({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {1, 6, 11}, {4}, {4}, {2, 9}})},
        {"12/5 multiple 3 of 7", kTwelve, multipleOf(3, range(2, 8))},
        {"12/5 multiple 5 of 12", kTwelve, multipleOf(5, range(1, 12))},
        {"12/5 banker-drag 5, 2 + 6", kTwelve, bankerDragOf(5, {1, 12}, range(3, 8))},
        {"16/6 list over all sixteen", sixteen,
         ticketListOf({{1, 2, 3, 4, 5, 6},
                       {7, 8, 9, 10, 11, 12},
                       {13, 14, 15, 16},
                       {1, 16},
                       {2, 9, 15},
                       {5},
                       {3, 4, 10, 11, 14},
                       {6, 7, 8, 12, 13},
                       {1, 2, 3, 4, 5, 6}})},
        {"10/4 list", ten, ticketListOf({{1, 2}, {2, 3, 4}, {4, 5, 6, 7}, {7}, {1, 7, 9}})},
        {"10/4 multiple 2 of 10", ten, multipleOf(2, range(1, 10))},
        {"10/4 banker-drag 4, 1 + 8", ten, bankerDragOf(4, {10}, range(1, 8))},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const BruteForce brute = bruteForce(c.plan, c.game);
            const Analysis a = analyze(c.plan, c.game, nullptr, 1, kThreads);
            CHECK(!a.estimated);
            CHECK(a.cost == planCost(c.plan));

            REQUIRE(a.oneDraw.amountTenths.size() == brute.draws.size());
            size_t i = 0;
            double win = 0, breakEven = 0, tenfold = 0;
            for (const auto &[won, draws] : brute.draws) {
                const double chance = double(draws) / double(brute.all);
                const std::int64_t amount = won;  // a lambda of INFO cannot take a binding
                INFO("amount ", amount);
                CHECK(a.oneDraw.amountTenths[i] == won);
                CHECK(std::fabs(a.oneDraw.chances[i] - chance) < 1e-12);
                win += won > 0 ? chance : 0;
                breakEven += won >= 10 * a.cost ? chance : 0;
                tenfold += won >= 100 * a.cost ? chance : 0;
                ++i;
            }
            CHECK(std::fabs(a.winChance - win) < 1e-12);
            CHECK(std::fabs(a.breakEvenChance - breakEven) < 1e-12);
            CHECK(std::fabs(a.tenfoldChance - tenfold) < 1e-12);
            CHECK(fuzzy(a.largestPrize, double(brute.draws.rbegin()->first) / 10));
            CHECK(std::fabs(a.largestChance -
                            double(brute.draws.rbegin()->second) / double(brute.all)) < 1e-12);

            REQUIRE(a.pool.size() == brute.pool.size());
            CHECK(size_t(a.poolSize) == brute.pool.size() - 1);
            for (size_t j = 0; j < a.pool.size(); ++j) {
                const BruteForce::Row &row = brute.pool[j];
                const PoolRow &mine = a.pool[j];
                CHECK(size_t(mine.drawn) == j);
                CHECK(std::fabs(mine.chance - double(row.draws) / double(brute.all)) < 1e-12);
                if (row.draws == 0)
                    continue;
                CHECK(fuzzy(mine.least, double(row.least) / 10));
                CHECK(fuzzy(mine.largest, double(row.largest) / 10));
                CHECK(std::fabs(mine.mean - double(row.sum) / double(row.draws) / 10) < 1e-9);
            }
        }
    }
}

// Amounts past 2^34 tenths: the tally's buckets span more slots than a 32-bit size_t counts in
// bytes, so sizing a bucket's dense array in size_t would wrap on a 32-bit target. A pool of 21
// numbers, enumerated exactly, against every draw.
TEST_CASE("an exact enumeration of amounts past 32-bit sizes")
{
    Game game = smallGame(21, 6, {});
    for (int p = 1; p <= 10; ++p)
        for (int h = 0; h <= p; ++h)
            game.prizeTenths[size_t(p)][size_t(h)] =
                h == 0 ? 0 : (std::int64_t(1) << 34) + std::int64_t(p * 1000003 + h * 7919) * 2 + 1;
    const Plan plan = ticketListOf({range(1, 10),
                                    range(6, 15),
                                    range(12, 21),
                                    {1, 21},
                                    {3, 7, 11},
                                    {2, 4, 6, 8, 10, 12, 14, 16, 18, 20},
                                    {5, 9, 13, 17}});
    const Analysis a = analyze(plan, game, nullptr, 1, kThreads);
    REQUIRE(a.poolSize == 21);
    CHECK(!a.estimated);
    const BruteForce brute = bruteForce(plan, game);
    REQUIRE(a.oneDraw.amountTenths.size() == brute.draws.size());
    CHECK(a.oneDraw.amountTenths.back() > (std::int64_t(1) << 35));
    size_t i = 0;
    for (const auto &[won, draws] : brute.draws) {
        CHECK(a.oneDraw.amountTenths[i] == won);
        CHECK(std::fabs(a.oneDraw.chances[i] - double(draws) / double(brute.all)) < 1e-12);
        ++i;
    }
}

TEST_CASE("closed forms agree with the bet views")
{
    const struct {
        const char *name;
        Plan plan;
        int bankers, covered;
    } cases[] = {
        {"选1 复式 80", multipleOf(1, range(1, 80)), 0, 80},
        {"选5 复式 10", multipleOf(5, range(1, 10)), 0, 10},
        {"选7 复式 12", multipleOf(7, range(30, 41)), 0, 12},
        {"选10 复式 15", multipleOf(10, range(60, 74)), 0, 15},
        {"选6 胆拖 2+10", bankerDragOf(6, {1, 2}, range(3, 12)), 2, 10},
        {"选10 胆拖 5+20", bankerDragOf(10, range(1, 5), range(61, 80)), 5, 20},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const Bet bet = c.bankers ? bankerDragBet(c.plan.playType, c.bankers, c.covered)
                                      : multipleBet(c.plan.playType, c.covered);
            double mean = 0, square = 0, chance = 0;
            for (const Outcome &o : bet.outcomes) {
                mean += o.chance * o.winnings;
                square += o.chance * o.winnings * o.winnings;
                chance += o.chance;
            }
            CHECK(std::fabs(chance - 1) < 1e-9);
            const double sd = std::sqrt(square - mean * mean);
            const Analysis a = analyze(c.plan);
            CHECK(a.cost == bet.cost());
            // The views pay the floating top prize to the fen; the engine takes it as 4995428
            // yuan.
            CHECK(std::fabs(a.expected - mean) <= 1e-7 * mean);
            CHECK(std::fabs(a.standardDeviation - sd) <= 1e-7 * sd);
        }
    }
}

TEST_CASE("a ticket list agrees with the closed form")
{
    const struct {
        const char *name;
        Plan plan;
    } cases[] = {
        {"选5 复式 10", multipleOf(5, range(11, 20))},
        {"选3 复式 14", multipleOf(3, range(67, 80))},
        {"选8 复式 10", multipleOf(8, range(1, 10))},
        {"选4 胆拖 1+9", bankerDragOf(4, {40}, range(41, 49))},
        {"选10 胆拖 7+8", bankerDragOf(10, range(1, 7), range(60, 67))},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const Analysis closed = analyze(c.plan);
            const Analysis listedOut =
                analyze(listed(c.plan), Game::lorvik(), nullptr, 1, kThreads);
            CHECK(!listedOut.estimated);
            CHECK(listedOut.oneDraw.amountTenths == closed.oneDraw.amountTenths);
            for (size_t i = 0; i < closed.oneDraw.chances.size(); ++i)
                CHECK(std::fabs(listedOut.oneDraw.chances[i] - closed.oneDraw.chances[i]) < 1e-12);
            REQUIRE(listedOut.pool.size() == closed.pool.size());
            for (size_t j = 0; j < closed.pool.size(); ++j) {
                CHECK(std::fabs(listedOut.pool[j].chance - closed.pool[j].chance) < 1e-12);
                CHECK(fuzzy(listedOut.pool[j].least, closed.pool[j].least));
                CHECK(fuzzy(listedOut.pool[j].largest, closed.pool[j].largest));
                CHECK(std::fabs(listedOut.pool[j].mean - closed.pool[j].mean) <=
                      1e-9 * std::max(1.0, closed.pool[j].mean));
            }
            CHECK(listedOut.cost == closed.cost);
            CHECK(fuzzy(listedOut.largestPrize, closed.largestPrize));
        }
    }
}

TEST_CASE("closed forms over all numbers")
{
    // Immediate at any size; the chances add up and the mean is the tickets' mean.
    for (const Plan &plan : {multipleOf(10, range(1, 80)), bankerDragOf(10, {1}, range(2, 80)),
                             multipleOf(1, range(1, 80))}) {
        const Analysis a = analyze(plan);
        double total = 0;
        for (double c : a.oneDraw.chances)
            total += c;
        CHECK(std::fabs(total - 1) < 1e-12);
        REQUIRE(a.pool.size() == 81);
        const Moments m = oneTicket(plan.playType);
        const double perTicket = double(m.first) / double(pascal(80, 20)) / 10;
        CHECK(std::fabs(a.expected - perTicket * double(ticketCount(plan))) <= 1e-9 * a.expected);
        // Impossible counts have no chance; the multiple plan wins the same in every way.
        CHECK(fuzzy(a.pool[21].chance, 0.0));
        if (plan.kind == Plan::Kind::Multiple)
            CHECK(fuzzy(a.pool[20].least, a.pool[20].largest));
    }
}

// The pool tables of 选10 over all 80 numbers reach past 64 bits of tenths where more numbers
// than a draw holds are counted. Reference: ticket counts by hits from Pascal's triangle in 128
// bits times the prizes in fen (the analysis counts the top prize at 4995428 yuan).
TEST_CASE("pool tables past 64 bits")
{
    const auto prize = [](int hits) {
        return hits == 10 ? Wide(499542800) : Wide(kPrizeFen[9][size_t(hits)]);
    };
    const auto near = [](double shown, Wide fen) {
        const double exact = double(fen) / 100;
        return std::fabs(shown - exact) <= 1e-12 * std::max(1.0, exact);
    };
    const Analysis multipleBet = analyze(multipleOf(10, range(1, 80)));
    for (int j = 0; j <= 80; ++j) {
        Wide fen = 0;
        for (int h = 0; h <= 10; ++h)
            fen += pascal(j, h) * pascal(80 - j, 10 - h) * prize(h);
        const PoolRow &row = multipleBet.pool[size_t(j)];
        INFO("row ", j, ": ", row.largest);
        CHECK((near(row.least, fen) && near(row.mean, fen) && near(row.largest, fen)));
    }
    // 1 banker and 79 drags, all drawn: every one of the C(79, 9) tickets hits ten.
    const PoolRow all = analyze(bankerDragOf(10, {1}, range(2, 80))).pool[80];
    CHECK(near(all.least, pascal(79, 9) * prize(10)));
    CHECK(near(all.largest, pascal(79, 9) * prize(10)));
}

// The search's amount, proof and chance against every draw of a small game.
TEST_CASE("the largest prize against every draw")
{
    // Prizes for no hit and prizes that fall as hits rise: the most is not always the most hits.
    const Game falling = smallGame(10, 4, {{}, {0, 9}, {40, 0, 7}, {0, 90, 0, 20}});
    const struct {
        const char *name;
        Game game;
        Plan plan;
    } cases[] = {
        {"shared numbers", kTwelve,
         ticketListOf({{1, 2, 3}, {2, 3, 4, 5}, {1}, {6, 7}, {3, 8, 9, 10, 11}, {2, 5}})},
        {"every number on a ticket", kTwelve,
         ticketListOf({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12}, {1, 6, 11}, {4}, {4}, {2, 9}})},
        {"no hit pays most", falling, ticketListOf({{1, 2}, {1, 3}, {2, 3}, {4, 5, 6}, {6}})},
        {"one ticket", kTwelve, ticketListOf({{2, 4, 6, 8, 10}})},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const BruteForce all = bruteForce(c.plan, c.game);
            const auto most = std::prev(all.draws.end());
            const LargestPrize found = searchLargestPrize(c.plan, c.game, 10000);
            CHECK(found.amountTenths == most->first);
            CHECK(found.proven);
            CHECK(found.boundTenths == most->first);
            CHECK(fuzzy(found.chance, double(most->second) / double(all.all)));
        }
    }
}

// Simulated plans whose most is known by construction: 16 disjoint 选5 tickets pay 4000 yuan when
// four of them are drawn whole (proven by the priced bound; the C(16, 4) draws are too many to
// count in time, so no chance is given); four 选10 tickets over 40 numbers pay two top prizes and
// twice 2 yuan for no hit when two are drawn whole (6 draws).
TEST_CASE("the largest prize of simulated plans is searched")
{
    std::vector<Numbers> fives, tens;
    for (int t = 0; t < 16; ++t)
        fives.push_back(range(5 * t + 1, 5 * t + 5));
    for (int t = 0; t < 4; ++t)
        tens.push_back(range(10 * t + 1, 10 * t + 10));
    const double draws = double(pascal(80, 20));
    // The first is proven by the priced bound once time runs out, the second by the whole search.
    const struct {
        Plan plan;
        int milliseconds;
        double yuan;
        double chance;
    } cases[] = {{ticketListOf(fives), 2000, 4000, 0},
                 {ticketListOf(tens), 600000, 2 * 4995428.0 + 2 * 2, 6 / draws}};
    for (const auto &c : cases) {
        const LargestPrize found = searchLargestPrize(c.plan, Game::lorvik(), c.milliseconds);
        CHECK(found.proven);
        CHECK(fuzzy(double(found.amountTenths) / 10, c.yuan));
        CHECK(std::fabs(found.chance - c.chance) <= 1e-12 * c.chance);
    }
}

// Out of time, the search still bounds every draw: here, the draws that take whole tickets.
TEST_CASE("an unproven largest prize keeps a proven ceiling")
{
    std::vector<Numbers> tickets;
    std::uint64_t state = 7;
    for (int t = 0; t < 3000; ++t) {
        std::set<int> numbers;
        while (numbers.size() < 10) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            numbers.insert(int(state >> 33) % 80 + 1);
        }
        tickets.emplace_back(numbers.begin(), numbers.end());
    }
    const Plan plan = ticketListOf(tickets);
    const LargestPrize found = searchLargestPrize(plan, Game::lorvik(), 50);
    CHECK(!found.proven);
    CHECK(fuzzy(found.chance, 0.0));
    CHECK(found.boundTenths > found.amountTenths);
    const Game game = Game::lorvik();
    for (size_t first = 0; first + 1 < tickets.size(); first += 300) {
        NumberSet draw = NumberSet::of(tickets[first]) | NumberSet::of(tickets[first + 1]);
        for (int n = 1; draw.size() < 20; ++n)
            draw.insert(n);
        std::int64_t won = 0;
        for (const Numbers &ticket : tickets)
            won += game.prizeTenths[10][size_t(NumberSet::of(ticket).common(draw))];
        CHECK(won <= found.boundTenths);
    }
}

TEST_CASE("the return rate is weighted by cost")
{
    const Plan plans[] = {
        ticketListOf({{1},
                      {1, 2, 3},
                      {2, 3, 4, 5, 6, 7, 8},
                      {8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                      {5, 17},
                      {18, 19, 20, 21, 22},
                      {1, 22, 23, 24}}),
        multipleOf(6, range(20, 32)),
        bankerDragOf(9, {3, 4, 5}, range(50, 60)),
        ticketListOf({range(1, 10), range(1, 10), range(5, 14), {7}}),
    };
    const Wide draws = pascal(80, 20);
    for (const Plan &plan : plans) {
        Wide expected = 0;  // tenths, over C(80, 20)
        for (const NumberSet &ticket : ticketsOf(plan))
            expected += oneTicket(ticket.size()).first;
        const double rate = double(expected) / double(draws) / 10 / double(planCost(plan));
        const Analysis a = analyze(plan, Game::lorvik(), nullptr, 1, kThreads);
        INFO(planName(plan));
        CHECK(!a.estimated);
        CHECK(std::fabs(a.returnRate() - rate) < 1e-12);
    }
}

TEST_CASE("one ticket's standard deviation")
{
    for (int playType = 1; playType <= kPlayTypes; ++playType) {
        CAPTURE(playType);
        const Moments m = oneTicket(playType);
        // Exact numerators; one division each, in long double.
        const long double draws = (long double)pascal(80, 20);
        const long double mean = (long double)m.first / draws;
        const long double sd = std::sqrt((long double)m.second / draws - mean * mean) / 10;
        const Analysis a = analyze(ticketListOf({range(31, 30 + playType)}));
        CHECK(std::fabs(a.standardDeviation - double(sd)) <= 1e-12 * double(sd));
        CHECK(std::fabs(a.expected - double(mean / 10)) <= 1e-13);
    }
}

TEST_CASE("a simulation lies within its margins")
{
    const Plan plan = ticketListOf({{1, 2, 3},
                                    {2, 3, 4, 5, 6},
                                    {7},
                                    {1, 7, 8, 9, 10, 11, 12},
                                    {12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
                                    {3, 9},
                                    {15, 16, 17, 18}});
    const Game game = Game::lorvik();
    const Analysis exact = analyze(plan, game, nullptr, 1, kThreads);
    const Analysis sim = detail::simulate(plan, game, 500000, nullptr, 7, true, kThreads);
    CHECK(!exact.estimated);
    CHECK(sim.estimated);
    CHECK((sim.simulatedDraws >= 500000 && sim.simulatedDraws < 500000 + 64));
    CHECK(sim.pool.empty());
    // The mean and the spread are exact for any list of this length; the chances are estimated.
    CHECK(std::fabs(sim.expected - exact.expected) <= 1e-12 * exact.expected);
    CHECK(std::fabs(sim.standardDeviation - exact.standardDeviation) <=
          1e-9 * exact.standardDeviation);
    CHECK(fuzzy(sim.expectedMargin, 0.0));
    CHECK(fuzzy(sim.standardDeviationMargin, 0.0));
    const struct {
        const char *name;
        double exact, estimate, margin;
    } figures[] = {
        {"win", exact.winChance, sim.winChance, sim.winChanceMargin},
        {"break even", exact.breakEvenChance, sim.breakEvenChance, sim.breakEvenChanceMargin},
        {"tenfold", exact.tenfoldChance, sim.tenfoldChance, sim.tenfoldChanceMargin},
    };
    for (const auto &f : figures) {
        INFO(f.name, ": ", f.estimate, " vs ", f.exact, " ± ", f.margin);
        CHECK(f.margin > 0);
        CHECK(std::fabs(f.estimate - f.exact) <= f.margin);
    }
    // The simulated distribution itself, atom by atom, within binomial margins (wider, as there
    // are many atoms).
    for (size_t i = 0; i < exact.oneDraw.amountTenths.size(); ++i) {
        const double p = exact.oneDraw.chances[i];
        const auto at = std::find(sim.oneDraw.amountTenths.begin(), sim.oneDraw.amountTenths.end(),
                                  exact.oneDraw.amountTenths[i]);
        const double q = at == sim.oneDraw.amountTenths.end()
                             ? 0
                             : sim.oneDraw.chances[size_t(at - sim.oneDraw.amountTenths.begin())];
        CHECK(std::fabs(q - p) <= 4 * std::sqrt(p * (1 - p) / 5e5) + 2e-6);
    }
    // Reproducible for a seed, whatever the threads, different for another.
    const Analysis again = detail::simulate(plan, game, 500000, nullptr, 7, true, 1);
    CHECK(again.oneDraw.amountTenths == sim.oneDraw.amountTenths);
    CHECK(again.oneDraw.chances == sim.oneDraw.chances);
    CHECK(detail::simulate(plan, game, 500000, nullptr, 8, true, kThreads).oneDraw.chances !=
          sim.oneDraw.chances);

    // Numbers above 64 take the second word of the masks; 30 numbers, too many to enumerate
    // here, so the sum over the tickets is the reference for the mean.
    const Plan wide = ticketListOf({range(1, 10), range(60, 69), range(71, 80), {64, 65}, {80}});
    const Analysis wideSim = detail::simulate(wide, game, 200000, nullptr, 3, true, kThreads);
    Wide expected = 0;
    for (const NumberSet &ticket : wide.tickets)
        expected += oneTicket(ticket.size()).first;
    CHECK(std::fabs(wideSim.expected - double(expected) / double(pascal(80, 20)) / 10) < 1e-12);
    CHECK((wideSim.winChance > 0.3 && wideSim.winChanceMargin < 0.01));
}

// Thirty tickets of every play type: sixteen at once, then eight, then six left over. Where the
// processor has a wide kernel the two ways differ; elsewhere both take the same kernel.
TEST_CASE("the wide simulation matches the portable one")
{
    std::vector<Numbers> tickets;
    for (int i = 0; i < 300; ++i) {
        Numbers ticket;
        for (int k = 0; k <= i % kPlayTypes; ++k)
            ticket.push_back(1 + (i * 7 + k * 13) % 60);
        tickets.push_back(ticket);
    }
    const Plan sixty = ticketListOf(tickets);
    tickets.push_back({61, 66, 70, 75, 80});
    tickets.push_back({64, 65});
    const Plan eighty = ticketListOf(tickets);
    for (const Plan &plan : {sixty, eighty}) {
        const Game game = Game::lorvik();
        const Analysis wide = detail::simulate(plan, game, 100000, nullptr, 11, true, kThreads);
        const Analysis portable =
            detail::simulate(plan, game, 100000, nullptr, 11, false, kThreads);
        CHECK(wide.simulatedDraws == portable.simulatedDraws);
        CHECK(wide.oneDraw.amountTenths == portable.oneDraw.amountTenths);
        CHECK(wide.oneDraw.chances == portable.oneDraw.chances);
    }
}

TEST_CASE("large pools are simulated")
{
    // Three disjoint tickets over 30 numbers, beyond exact enumeration, in a game of 30 numbers
    // with 3 drawn, small enough to count every draw.
    const Game game =
        smallGame(30, 3, {{}, {0, 20}, {}, {}, {}, {}, {}, {}, {}, {}, {5, 0, 30, 900}});
    const Plan plan = ticketListOf({range(1, 10), range(11, 20), range(21, 30)});
    const Analysis a = analyze(plan, game, nullptr, 5, kThreads);
    CHECK(a.estimated);
    CHECK(a.simulatedDraws >= kSimulatedDraws);
    CHECK(a.poolSize == 30);
    CHECK(a.pool.empty());
    std::map<std::int64_t, std::int64_t> draws;
    std::int64_t all = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = x + 1; y < 30; ++y)
            for (int z = y + 1; z < 30; ++z) {
                int hits[3] = {};
                ++hits[x / 10];
                ++hits[y / 10];
                ++hits[z / 10];
                std::int64_t won = 0;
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
    CHECK(std::fabs(a.expected - mean) < 1e-12);
    CHECK(std::fabs(a.standardDeviation - std::sqrt(square - mean * mean)) < 1e-9);
    REQUIRE(a.oneDraw.amountTenths.size() == draws.size());
    size_t i = 0;
    for (const auto &[won, n] : draws) {
        const double p = double(n) / double(all);
        CHECK(a.oneDraw.amountTenths[i] == won);
        CHECK(std::fabs(a.oneDraw.chances[i] - p) < 4 * std::sqrt(p * (1 - p) / 1e7));
        ++i;
    }
    CHECK((a.winChanceMargin > 0 && a.winChanceMargin < 1e-3));
}

TEST_CASE("a cancel stops the work early")
{
    std::vector<Numbers> tickets;
    for (int i = 0; i < 60; ++i)
        tickets.push_back({1 + i % 22, 1 + (i * 7 + 3) % 22, 1 + (i * 5 + 11) % 22});
    tickets.push_back(range(1, 22));
    tickets.back().resize(10);
    tickets.push_back(range(13, 22));
    const Plan plan = ticketListOf(tickets);

    CancelAfter exactCancel(2);
    analyze(plan, Game::lorvik(), &exactCancel, 1, kThreads);
    CHECK(exactCancel.lastTotal == (1LL << 22));
    CHECK(exactCancel.lastDone < exactCancel.lastTotal / 4);

    CancelAfter simCancel(2);
    const Analysis sim =
        detail::simulate(plan, Game::lorvik(), 50000000, &simCancel, 1, true, kThreads);
    CHECK(sim.simulatedDraws < 5000000);

    CancelAfter outlookCancel(1);
    const Outlook o =
        outlook(analyze(multipleOf(5, range(1, 10))).oneDraw, 504, 5000, &outlookCancel);
    CHECK(outlookCancel.reports <= 2);
    CHECK(o.aheadByDraw.empty());
    CHECK(o.draws == 0);
}

// Long lists on each way of the analysis, cancelled before the work starts and once it has
// reported: nothing comes back, and the cancel is heard before thousands of draws (tens of
// thousands of subsets) have been worked through against every ticket.
TEST_CASE("cancelled long lists give nothing")
{
    const struct {
        const char *name;
        Plan plan;
        bool expanded;  // simulated ticket by ticket, as detail::simulate does
        long long heardWithin;
    } cases[] = {
        {"simulated, 100,000 tickets", randomList(80, 100000, 1), false, 4096},
        {"enumerated, 200,000 tickets", randomList(24, 200000, 2), false, 65536},
        {"multiple of 142,506 tickets", multipleOf(5, range(1, 30)), true, 4096},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const auto run = [&](Progress *progress) {
                return c.expanded ? detail::simulate(c.plan, Game::lorvik(), kSimulatedDraws,
                                                     progress, 1, true, kThreads)
                                  : analyze(c.plan, Game::lorvik(), progress, 1, kThreads);
            };
            for (int reports : {0, 1}) {
                CancelAfter progress(reports);
                const Analysis a = run(&progress);
                CHECK(a.oneDraw.amountTenths.empty());
                CHECK(a.simulatedDraws == 0);
                CHECK(a.cost == 0);
                CHECK(progress.reports == reports);
                if (reports > 0)
                    CHECK(progress.lastDone < c.heardWithin);
            }
        }
    }
}

// Five amounts in at most three ranges: winning nothing alone, then two and two; each range's
// chance is its amounts'. With room for all, each amount is its own range.
TEST_CASE("ranges take neighbours together")
{
    Distribution five;
    five.amountTenths = {0, 30, 46, 1000, 50000};
    five.chances = {0.5, 0.25, 0.125, 0.0625, 0.0625};
    const std::vector<AmountRange> ranges = amountRanges(five, 3);
    REQUIRE(ranges.size() == 3);
    CHECK(ranges[0].fromTenths == 0);
    CHECK(ranges[0].toTenths == 0);
    CHECK(fuzzy(ranges[0].chance, 0.5));
    CHECK(ranges[1].fromTenths == 30);
    CHECK(ranges[1].toTenths == 46);
    CHECK(fuzzy(ranges[1].chance, 0.375));
    CHECK(ranges[2].fromTenths == 1000);
    CHECK(ranges[2].toTenths == 50000);
    CHECK(fuzzy(ranges[2].chance, 0.125));
    CHECK(amountRanges(five, 2).size() == 2);
    CHECK(fuzzy(amountRanges(five, 2)[1].chance, 0.5));
    CHECK(amountRanges(five, 10).size() == 5);
    five.amountTenths[0] = 10;  // a plan that always wins something merges from its least amount
    CHECK(amountRanges(five, 3)[0].toTenths == 30);
}

// Every kernel the processor has gives the portable kernel's sums, over one and two words, for
// lists whose play types end anywhere within a vector's lanes or a block of 32 tickets, over a
// span of them, with draws that take a whole 选10 ticket (the top prize's every byte), and with a
// prize row beyond 32 bits.
TEST_CASE("the simulation's kernels agree")
{
    Random random(5);
    Game huge = Game::lorvik();
    huge.prizeTenths[10][10] = std::int64_t(1) << 40;
    for (const auto &[twoWords, game] :
         {std::pair<bool, Game>{false, Game::lorvik()}, {true, Game::lorvik()}, {false, huge}}) {
        std::vector<std::uint64_t> low, high;
        std::vector<std::uint16_t> offset;
        analysis::TicketTable table;
        for (int p = 0; p < analysis::kTicketTypes; ++p) {
            table.typeStart[p] = low.size();
            for (std::uint32_t t = p == 0 ? 0 : random.below(100); t > 0; --t) {
                NumberSet ticket;
                while (ticket.size() < p)
                    ticket.insert(1 + int(random.below(twoWords ? 80 : 64)));
                low.push_back(ticket.low);
                high.push_back(ticket.high);
                offset.push_back(std::uint16_t(p * 11));
            }
        }
        table.typeStart[analysis::kTicketTypes] = low.size();
        const analysis::FlatPrizes prizes = analysis::flatPrizes(game);
        table.low = low.data();
        table.high = twoWords ? high.data() : nullptr;
        table.offset = offset.data();
        table.prizes = prizes.data();
        std::vector<std::uint64_t> drawLow, drawHigh;
        for (int d = 0; d < 50; ++d) {
            NumberSet draw = NumberSet::of(randomPick(random, 20));
            const size_t tenth = table.typeStart[10] + size_t(d);
            if (d < 5 && tenth < low.size()) {  // a 选10 ticket drawn whole
                draw = NumberSet{low[tenth], high[tenth]};
                while (draw.size() < 20)
                    draw.insert(1 + int(random.below(twoWords ? 80 : 64)));
            }
            drawLow.push_back(draw.low);
            drawHigh.push_back(draw.high);
        }
        const auto sumsBy = [&](analysis::TicketSums sums, size_t from, size_t to) {
            std::vector<std::int64_t> totals(drawLow.size(), 0);
            sums(table, drawLow.data(), drawHigh.data(), drawLow.size(), from, to, totals.data());
            return totals;
        };
        for (const auto &[from, to] :
             {std::pair<size_t, size_t>{0, low.size()}, {3, low.size() / 2}}) {
            const std::vector<std::int64_t> portable = sumsBy(analysis::portableSums, from, to);
            std::vector<std::int64_t> byHand(drawLow.size(), 0);
            for (size_t d = 0; d < drawLow.size(); ++d)
                for (size_t t = from; t < to; ++t)
                    byHand[d] += prizes[offset[t] + size_t(NumberSet{low[t], high[t]}.common(
                                                        NumberSet{drawLow[d], drawHigh[d]}))];
            CHECK(portable == byHand);
            CHECK(sumsBy(analysis::chooseTicketSums(false), from, to) == portable);
            CHECK(sumsBy(analysis::chooseTicketSums(true), from, to) == portable);
            for (const analysis::TicketSums sums : analysis::availableTicketSums())
                CHECK(sumsBy(sums, from, to) == portable);
        }
    }
}

constexpr std::uint64_t kFirstOfSeedThree = 12740027877540924608ull;
constexpr std::int64_t kSimulatedOfSeed = 100032;
constexpr std::int64_t kFingerprintOfSeed = 42081552;

// A seed's simulation is the same draw for draw on every target the engine is built for: these
// counts were taken from a native build, and the suite checks them again under wine and node.
TEST_CASE("a seed's simulation is the same on every target")
{
    Random random(3);
    CHECK(random.next() == kFirstOfSeedThree);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int t = 0; t < 40; ++t)
        plan.tickets.push_back(NumberSet::of(randomPick(random, 1 + t % 10)));
    const Analysis sim = detail::simulate(plan, Game::lorvik(), 100000, nullptr, 42, true, 1);
    std::int64_t fingerprint = 0;
    for (size_t i = 0; i < sim.oneDraw.amountTenths.size(); ++i)
        fingerprint += sim.oneDraw.amountTenths[i] *
                       std::llround(sim.oneDraw.chances[i] * double(sim.simulatedDraws));
    CHECK(sim.simulatedDraws == kSimulatedOfSeed);
    CHECK(fingerprint == kFingerprintOfSeed);
}

// The analysis in the words both front ends show: a label and value list, the distribution, the
// pool table and the outlook, for 选5 over 10 numbers.
TEST_CASE("the analysis as a sheet")
{
    const Plan plan = multipleOf(5, range(1, 10));
    const Analysis a = analyze(plan, Game::lorvik(), nullptr, 1, 1);
    const Sheet sheet = analysisSheet(plan, a, outlook(a.oneDraw, a.cost, 1));
    CHECK(sheet.title == "分析：选5复式10码");
    REQUIRE(sheet.sections.size() == 4);
    CHECK(textsOf(sheet.sections[0].heads) == std::vector<std::string>{"一期概要", "数值"});
    CHECK(textsOf(sheet.sections[0].rows[0]) == std::vector<std::string>{"投注额", "504元"});
    CHECK(sheet.sections[1].rows.size() == a.oneDraw.amountTenths.size());
    CHECK(sheet.sections[1].rows[0][3].text == "100.00%");  // at least the least amount: certain
    CHECK(sheet.sections[2].rows.size() == 11);        // 0 .. 10 of the plan's numbers drawn
    CHECK(sheet.sections[3].heads[0].text == "1期之后领先的概率");
}
