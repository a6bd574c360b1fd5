#ifndef LORVIK_CORE_WHEEL_BUILD_H
#define LORVIK_CORE_WHEEL_BUILD_H

#include "core/plan/progress.h"
#include "core/wheel/check.h"
#include "core/plan/promise.h"
#include "core/wheel/search.h"
#include "core/wheel/store.h"

#include <cstdint>
#include <vector>

namespace lorvik
{

// A reduced bet as the slip gets it: the set, how its promise was checked, how small a set can
// be and where the set came from.
struct WheelResult {
    enum class Source { Search, Shipped, Kept };

    WheelParams params;
    std::vector<WheelTicket> tickets;
    WheelCheck check;
    std::int64_t lowerBound = 0;
    Source source = Source::Search;
    bool keptBetter = false;  // the search beat every stored set and `kept` now holds it
};

// The better of the shipped set, the set kept on this machine and a search that starts from the
// better of those two (none when a stored set already meets the lower bound; half the time when
// there is one and no start is given). The result is checked whole; a set the search finds that
// beats both stores goes into `kept`.
WheelResult buildWheel(const WheelParams &params, const WheelStore &shipped, WheelStore *kept,
                       const WheelSearch &search, Progress *progress = nullptr);

// The chance that at least `atLeast` of `pool` chosen numbers are among a draw's numbers: how
// often a reduced bet's promise has anything to keep.
double chanceOfAtLeastDrawn(int pool, int atLeast);

}  // namespace lorvik

#endif
