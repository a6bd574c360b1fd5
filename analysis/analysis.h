#ifndef LORVIK_ANALYSIS_H
#define LORVIK_ANALYSIS_H

#include "outlook.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <QVector>
#include <QtGlobal>

#include <array>

namespace lorvik
{

// The game the engine works in: `numbers` numbers, `drawn` of them drawn, and the prize of a
// ticket by its play type and hit count. Lorvik (80, 20, the prize table) is the default; tests
// use small games they can enumerate whole.
struct Game {
    int numbers = 80;
    int drawn = 20;
    // Prize in tenths of a yuan, [playType][hits], playType 1 .. 10; the floating top prize is
    // taken as 4995428 yuan, as the tables show it.
    std::array<std::array<qint64, 11>, 11> prizeTenths{};

    static Game lorvik();
};

// The chances of a plan's winnings in one draw: each distinct amount, ascending, with its chance.
struct Distribution {
    QVector<qint64> amountTenths;  // winnings in tenths of a yuan, ascending, distinct
    QVector<double> chances;       // same length, adding up to 1

    double mean() const;               // yuan
    double standardDeviation() const;  // yuan
    double chanceOfAtLeast(double yuan) const;
};

// Neighbouring amounts of a distribution taken together, so that a table or a chart shows at most
// a given number of rows: winning nothing stays a range of its own, the first a player reads;
// each other range holds as many amounts as the others, the last fewer.
struct AmountRange {
    qint64 fromTenths;
    qint64 toTenths;
    double chance;
};
QVector<AmountRange> amountRanges(const Distribution &distribution, int most);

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
    qint64 cost = 0;  // yuan
    int poolSize = 0;
    bool estimated = false;
    qint64 simulatedDraws = 0;
    Distribution oneDraw;
    QVector<PoolRow> pool;  // empty when estimated and the pool is too large to list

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
// simulating at least kSimulatedDraws draws (reproducible for a seed). Stops within milliseconds
// of the progress being cancelled, returning an empty analysis.
constexpr int kLargestExactPool = 24;
constexpr qint64 kSimulatedDraws = 10000000;
constexpr int kLargestPrizeMilliseconds = 2000;
Analysis analyze(const Plan &plan, const Game &game = Game::lorvik(), Progress *progress = nullptr,
                 quint64 seed = 1);

namespace detail
{
// The two ways of a ticket list, whatever its pool: by enumerating every subset of the pool (up
// to 30 numbers), and by simulating `draws` draws. The analysis chooses between them; tests
// call them directly to check one against the other.
Analysis enumeratePool(const Plan &plan, const Game &game, Progress *progress = nullptr);
// The simulation checks eight tickets at a time where the processor allows (hasWideKernel()) and
// `wide` is true, one at a time otherwise; both ways give the same results.
Analysis simulate(const Plan &plan, const Game &game, qint64 draws, Progress *progress = nullptr,
                  quint64 seed = 1, bool wide = true);
bool hasWideKernel();
}  // namespace detail

}  // namespace lorvik

#endif
