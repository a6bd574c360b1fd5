#ifndef LORVIK_CORE_ANALYSIS_ANALYSIS_H
#define LORVIK_CORE_ANALYSIS_ANALYSIS_H

#include "core/analysis/game.h"
#include "core/analysis/outlook.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/threads/workers.h"

#include <cstdint>
#include <vector>

namespace lorvik
{

// For each count of the plan's own numbers drawn, over the equally likely ways that many of them
// can be drawn: the chance of that count and the least, average and largest winnings.
struct PoolRow {
    int drawn;
    double chance;
    double least;  // yuan
    double mean;
    double largest;
};

// Everything the analysis view shows of one draw. Exact where the plan's kind or pool allows;
// otherwise estimated from simulated draws, each figure then with its 95 % margin.
struct Analysis {
    std::int64_t cost = 0;  // yuan
    int poolSize = 0;
    bool estimated = false;
    std::int64_t simulatedDraws = 0;
    Distribution oneDraw;
    std::vector<PoolRow> pool;  // empty when estimated and the pool is too large to list

    double expected = 0;  // yuan per draw
    double standardDeviation = 0;
    double winChance = 0;        // to win anything
    double breakEvenChance = 0;  // to win at least the cost
    double tenfoldChance = 0;    // to win at least ten times the cost
    double largestPrize = 0;     // yuan
    double largestChance = 0;    // 0 when not known
    // Estimated plans: whether a search over the draws proved largestPrize the most any draw
    // pays; if not, largestPrize is the most the simulation saw, and no draw pays more than
    // largestPrizeBound.
    bool largestPrizeProven = true;
    double largestPrizeBound = 0;
    // 95 % margins of the figures above when estimated, 0 when exact.
    double expectedMargin = 0;
    double standardDeviationMargin = 0;
    double winChanceMargin = 0;
    double breakEvenChanceMargin = 0;
    double tenfoldChanceMargin = 0;

    double returnRate() const { return cost > 0 ? expected / static_cast<double>(cost) : 0; }
};

// Multiple and banker-drag plans by their closed forms at any size; ticket lists exactly by
// enumerating the subsets of their pool up to kLargestExactPool numbers, beyond that by
// simulating at least kSimulatedDraws draws (reproducible for a seed, whatever the threads).
// Stops within milliseconds of the progress being cancelled, returning an empty analysis. Uses up
// to `threads` threads (1: the caller's alone).
constexpr int kLargestExactPool = 24;
constexpr std::int64_t kSimulatedDraws = 10000000;
constexpr int kLargestPrizeMilliseconds = 2000;
Analysis analyze(const Plan &plan, const Game &game = Game::lorvik(), Progress *progress = nullptr,
                 std::uint64_t seed = 1, unsigned threads = defaultThreads());

namespace detail
{
// The two ways of a ticket list, whatever its pool: by enumerating every subset of the pool (up
// to 30 numbers), and by simulating `draws` draws. The analysis chooses between them; tests
// call them directly to check one against the other.
Analysis enumeratePool(const Plan &plan, const Game &game, Progress *progress = nullptr,
                       unsigned threads = defaultThreads());
// The simulation checks eight tickets at a time where the processor allows (hasWideKernel()) and
// `wide` is true, one at a time otherwise; both ways give the same results.
Analysis simulate(const Plan &plan, const Game &game, std::int64_t draws,
                  Progress *progress = nullptr, std::uint64_t seed = 1, bool wide = true,
                  unsigned threads = defaultThreads());
bool hasWideKernel();
}  // namespace detail

}  // namespace lorvik

#endif
