#ifndef LORVIK_CORE_ANALYSIS_OUTLOOK_H
#define LORVIK_CORE_ANALYSIS_OUTLOOK_H

#include "core/analysis/game.h"
#include "core/plan/progress.h"

#include <cstdint>
#include <vector>

namespace lorvik
{

// The total net result (winnings − cost) over `draws` independent draws of the one-draw
// distribution, every draw's chance computed. Exact (to double rounding) where the transform of
// the amounts' lattice can be kept whole, as for single tickets, multiple and banker-drag bets at
// any number of draws; for lattices too fine (long ticket lists, simulated amounts) each figure
// is bracketed and its error stated.
struct Outlook {
    int draws = 0;                    // 0 when there is nothing to show: no draws, or cancelled
    double aheadChance = 0;           // chance that the total net result is above 0
    double expectedNet = 0;           // yuan
    double median = 0;                // yuan, a net result on the lattice of the plan's sums
    double low = 0;                   // the 5 % point, yuan
    double high = 0;                  // the 95 % point, yuan
    std::vector<double> aheadByDraw;  // chance to be ahead after each of 1 .. draws draws
    // Bounds on the error of aheadChance and of every aheadByDraw, and of the three points
    // (yuan); 0 where they are exact.
    double aheadError = 0;
    double pointError = 0;
};
Outlook outlook(const Distribution &oneDraw, std::int64_t cost, int draws,
                Progress *progress = nullptr);

namespace detail
{
// The outlook with every draw's chance and the three points bracketed, as for amounts on a lattice
// too fine to transform whole, for checking the brackets against exact figures.
Outlook bracketedOutlook(const Distribution &oneDraw, std::int64_t cost, int draws);
}  // namespace detail

}  // namespace lorvik

#endif
