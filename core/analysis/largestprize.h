#ifndef LORVIK_CORE_ANALYSIS_LARGESTPRIZE_H
#define LORVIK_CORE_ANALYSIS_LARGESTPRIZE_H

#include "core/analysis/game.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <cstdint>

namespace lorvik
{

// The most one draw can pay a ticket list. A simulation rarely sees it, so it is searched for
// over the draws themselves: branch and bound over the pool's numbers, each drawn or not, the
// tickets grouped by play type, hits so far and numbers still open, so that a bound costs the same
// however many tickets there are.
struct LargestPrize {
    std::int64_t amountTenths = 0;  // the most a draw found pays
    std::int64_t boundTenths = 0;   // no draw pays more; equals the amount when proven
    bool proven = false;
    double chance = 0;  // of the amount, when every draw that pays it was counted; else 0
};

// Searches for at most `milliseconds` (and stops early, unproven, on a cancel).
LargestPrize searchLargestPrize(const Plan &plan, const Game &game, int milliseconds,
                                Progress *progress = nullptr);

}  // namespace lorvik

#endif
