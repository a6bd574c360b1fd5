#include "core/analysis/simulate.h"

#include "core/analysis/moments.h"
#include "core/analysis/pooltickets.h"
#include "core/analysis/sharedwork.h"
#include "core/analysis/summary.h"
#include "core/analysis/tally.h"
#include "core/analysis/ticketsums.h"
#include "core/random/random.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace lorvik::analysis
{

namespace
{

// The tickets sorted by play type, so that a wide kernel finds each type's prize row once.
struct Simulation {
    int numbers = 0;
    int drawn = 0;
    FlatPrizes prizes{};
    // The pool bit of each number, if any.
    std::array<std::uint64_t, kNumbers> numberLow{}, numberHigh{};
    std::vector<std::uint64_t> low, high;
    std::vector<std::uint16_t> offset;
    TicketTable table;  // the kernels' view of the above
};

// A partial Fisher–Yates shuffle takes the draw; the order left behind is as good a start as any,
// so it is not reset.
void takeDraw(const Simulation &sim, Random &random, std::array<std::uint8_t, kNumbers> &order,
              std::uint64_t &drawLow, std::uint64_t &drawHigh)
{
    drawLow = 0;
    drawHigh = 0;
    for (int i = 0; i < sim.drawn; ++i) {
        const size_t j = size_t(i) + random.below(std::uint32_t(sim.numbers - i));
        const std::uint8_t picked = order[j];
        order[j] = order[size_t(i)];
        order[size_t(i)] = picked;
        drawLow |= sim.numberLow[picked];
        drawHigh |= sim.numberHigh[picked];
    }
}

// Draws simulated between two reports of progress at most; their totals are tallied together.
constexpr size_t kBatch = 4096;
// Ticket checks between two questions to the progress, a few milliseconds' work: a batch holds as
// many draws as make about this many, at least one, and a draw of more tickets asks between
// spans of this many tickets.
constexpr size_t kChecksPerAsk = size_t(1) << 21;

size_t batchFor(size_t tickets)
{
    return std::clamp(kChecksPerAsk / std::max<size_t>(tickets, 1), size_t(1), kBatch);
}

std::array<std::uint8_t, kNumbers> startingOrder()
{
    std::array<std::uint8_t, kNumbers> order;
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint8_t(i);
    return order;
}

// One block of draws with its own generator, the winnings tallied by `sums`.
void simulateDraws(const Simulation &sim, TicketSums sums, Random random, std::int64_t draws,
                   Tally &tally, SharedWork &shared, bool isCaller)
{
    std::array<std::uint8_t, kNumbers> order = startingOrder();
    std::vector<std::uint64_t> drawLow(kBatch), drawHigh(kBatch);
    std::vector<std::int64_t> totals(kBatch);
    const size_t tickets = sim.low.size();
    const std::int64_t batchSize = std::int64_t(batchFor(tickets));
    for (std::int64_t done = 0; done < draws;) {
        const size_t batch = size_t(std::min(batchSize, draws - done));
        for (size_t d = 0; d < batch; ++d)
            takeDraw(sim, random, order, drawLow[d], drawHigh[d]);
        std::fill_n(totals.begin(), batch, 0);
        for (size_t from = 0; from < tickets; from += kChecksPerAsk) {
            if (from > 0 && !shared.keepGoing(0, isCaller))
                return;
            sums(sim.table, drawLow.data(), drawHigh.data(), batch, from,
                 std::min(tickets, from + kChecksPerAsk), totals.data());
        }
        tally.addAll(totals.data(), batch);
        done += std::int64_t(batch);
        if (!shared.keepGoing(std::int64_t(batch), isCaller))
            return;
    }
}

// The simulation's tables of a pool: the tickets sorted by play type, the second words only for
// pools beyond 64 numbers; none when cancelled.
std::optional<Simulation> simulationOf(const PoolTickets &pool, const Game &game, CancelPoll &poll)
{
    Simulation sim;
    sim.numbers = game.numbers;
    sim.drawn = game.drawn;
    sim.prizes = flatPrizes(game);
    for (size_t i = 0; i < pool.numbers.size(); ++i) {
        const size_t n = size_t(pool.numbers[i] - 1);
        if (n >= size_t(game.numbers))
            continue;  // outside the game: never drawn
        if (i < 64)
            sim.numberLow[n] = std::uint64_t(1) << i;
        else
            sim.numberHigh[n] = std::uint64_t(1) << (i - 64);
    }
    const bool twoWords = pool.numbers.size() > 64;
    sim.low.reserve(pool.low.size());
    if (twoWords)
        sim.high.reserve(pool.high.size());
    sim.offset.reserve(pool.offset.size());
    for (int p = 0; p <= kPlayTypes; ++p) {
        sim.table.typeStart[size_t(p)] = sim.low.size();
        for (size_t t = 0; t < pool.offset.size(); ++t) {
            if (poll.cancelled(2))
                return std::nullopt;
            if (pool.offset[t] != p * 11)
                continue;
            sim.low.push_back(pool.low[t]);
            if (twoWords)
                sim.high.push_back(pool.high[t]);
            sim.offset.push_back(pool.offset[t]);
        }
    }
    sim.table.typeStart[size_t(kPlayTypes) + 1] = sim.low.size();
    return sim;
}

// Points the kernels' view at the tables where they now live.
void pointTable(Simulation &sim)
{
    sim.table.low = sim.low.data();
    sim.table.high = sim.high.empty() ? nullptr : sim.high.data();
    sim.table.offset = sim.offset.data();
    sim.table.prizes = sim.prizes.data();
}

// The 95 % margins: of the chances always, of the mean and the spread only where they are
// estimated, not exact.
void fillMargins(Analysis &a, double count, bool exactMoments)
{
    // The mean and the standard deviation are exact whatever the pool for lists of up to 20,000
    // tickets (pairs of tickets counted once each), so only the chances carry a margin (normal
    // approximation to the binomial): a margin from the sample's own spread is unreliable when
    // rare top prizes weigh in, as 10 million draws see a 选10 top prize about once. Longer lists
    // take the sample's figures: 1.96 sd / sqrt(n) for the mean, and for the standard deviation
    // the delta method, sd(s) ~ sqrt((m4 - s^4) / (4 s^2 n)), m4 the fourth central moment.
    const double z = 1.96;
    if (!exactMoments) {
        const double mu = a.expected, sd = a.standardDeviation;
        double m4 = 0;
        for (size_t i = 0; i < a.oneDraw.chances.size(); ++i)
            m4 += a.oneDraw.chances[i] * std::pow(double(a.oneDraw.amountTenths[i]) / 10 - mu, 4);
        a.expectedMargin = z * sd / std::sqrt(count);
        a.standardDeviationMargin =
            sd > 0 ? z * std::sqrt(std::max(0.0, m4 - sd * sd * sd * sd) / (4 * sd * sd * count))
                   : 0;
    }
    auto chanceMargin = [&](double p) { return z * std::sqrt(p * (1 - p) / count); };
    a.winChanceMargin = chanceMargin(a.winChance);
    a.breakEvenChanceMargin = chanceMargin(a.breakEvenChance);
    a.tenfoldChanceMargin = chanceMargin(a.tenfoldChance);
}

}  // namespace

Analysis simulateTickets(const Plan &plan, const Game &game, std::int64_t draws, Progress *progress,
                         std::uint64_t seed, bool allowWide, unsigned threads)
{
    CancelPoll poll(progress, kWorkPerAsk);
    Analysis a;
    std::optional<Simulation> found;
    {
        // The pool is given back before the long part, so that the memory of millions of
        // tickets is not released after a cancel.
        const std::optional<PoolTickets> pool = poolTickets(plan, poll);
        if (!pool)
            return {};
        a.poolSize = int(pool->numbers.size());
        found = simulationOf(*pool, game, poll);
        if (!found)
            return {};
    }
    Simulation &sim = *found;
    pointTable(sim);
    a.cost = listCost(plan);
    a.estimated = true;

    // A fixed number of blocks, each with its own generator, so that the counts do not depend
    // on how many threads share them.
    const int blocks = 64;
    const std::int64_t perBlock = (draws + blocks - 1) / blocks;
    threads = std::max(1u, threads);
    std::vector<Tally> tallies(threads);
    SharedWork shared;
    shared.total = perBlock * blocks;
    shared.progress = progress;
    const TicketSums sums = chooseTicketSums(allowWide);
    runShared(
        blocks, threads,
        [&](int block, unsigned worker) {
            simulateDraws(sim, sums, Random(seed * 0x2545F4914F6CDD1Dull + std::uint64_t(block)),
                          perBlock, tallies[worker], shared, worker == 0);
        },
        shared);
    if (shared.stop)
        return {};
    for (unsigned t = 1; t < threads; ++t)
        tallies[0].merge(tallies[t]);
    const std::vector<std::pair<std::int64_t, double>> counts = tallies[0].sorted();
    double n = 0;
    for (const auto &entry : counts)
        n += entry.second;
    a.simulatedDraws = std::int64_t(n);
    for (const auto &[amount, times] : counts) {
        a.oneDraw.amountTenths.push_back(amount);
        a.oneDraw.chances.push_back(times / n);
    }
    fillSummary(a);

    const bool exactMoments = plan.tickets.size() <= 20000;
    if (exactMoments) {
        const auto moments = ticketListMoments(plan, game, poll);
        if (!moments)
            return {};
        a.expected = moments->first;
        a.standardDeviation = moments->second;
    }
    fillMargins(a, std::max(n, 1.0), exactMoments);
    return a;
}

}  // namespace lorvik::analysis
