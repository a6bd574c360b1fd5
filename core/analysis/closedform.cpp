#include "core/analysis/closedform.h"

#include "core/analysis/summary.h"
#include "core/bits/binomial.h"
#include "core/bits/wide.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace lorvik::analysis
{

namespace
{

// What a banker-drag plan wins with b of its bankers and t of its drags drawn (a multiple plan
// is one with no bankers): every ticket hits the b, and j of the t in C(t, j) C(T - t, need - j)
// tickets.
// In 128 bits: with more of the plan's numbers than a draw holds, the rows of the pool table
// reach past 64 bits (选10 复式 over 80 numbers all "drawn": about 1e19 tenths).
Uint128 closedFormWinnings(const Game &game, int playType, int T, int need, int b, int t)
{
    Uint128 total = 0;
    for (int j = 0; j <= need; ++j)
        total += Uint128(combination(t, j)) * Uint128(combination(T - t, need - j)) *
                 Uint128(game.prizeTenths[size_t(playType)][size_t(b + j)]);
    return total;
}

// The least, largest and weighted sum of the winnings of the draws with one count of the pool.
struct Row {
    Uint128 least = ~Uint128(0);
    Uint128 largest = 0;
    long double weighted = 0;
};

}  // namespace

Analysis analyzeClosedForm(const Plan &plan, const Game &game)
{
    Analysis a;
    a.cost = planCost(plan);
    const int D = plan.kind == Plan::Kind::BankerDrag ? plan.bankers.size() : 0;
    const int T = plan.numbers.size();
    const int need = plan.playType - D;
    const int v = D + T;
    a.poolSize = v;

    // Every (b, t) is one atom: all C(D, b) C(T, t) subsets with those counts win the same.
    std::map<std::int64_t, double> atoms;
    std::vector<Row> rows(size_t(v + 1));
    for (int b = 0; b <= D; ++b) {
        for (int t = 0; t <= T; ++t) {
            const Uint128 w = closedFormWinnings(game, plan.playType, T, need, b, t);
            const double subsets = doubleCombination(D, b) * doubleCombination(T, t);
            // Only draws that can happen are atoms; their amounts fit 64 bits.
            if (b + t <= game.drawn)
                atoms[std::int64_t(w)] += subsets * subsetChance(game, v, b + t);
            Row &row = rows[size_t(b + t)];
            row.least = std::min(row.least, w);
            row.largest = std::max(row.largest, w);
            row.weighted += static_cast<long double>(w) * subsets;
        }
    }
    a.oneDraw = fromAtoms(atoms);
    for (int j = 0; j <= v; ++j) {
        const Row &row = rows[size_t(j)];
        a.pool.push_back({j, poolCountChance(game, v, j), static_cast<double>(row.least) / 10,
                          double(row.weighted / (long double)doubleCombination(v, j) / 10),
                          static_cast<double>(row.largest) / 10});
    }
    fillSummary(a);
    return a;
}

}  // namespace lorvik::analysis
