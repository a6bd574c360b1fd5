#ifndef LORVIK_CORE_WHEEL_SEARCH_H
#define LORVIK_CORE_WHEEL_SEARCH_H

#include "core/plan/progress.h"
#include "core/plan/promise.h"

#include <cstdint>
#include <vector>

namespace lorvik
{

// How long the search runs and where it starts. With `steps` > 0 it stops after that many steps
// of the local search instead of after `seconds`, so that a seed gives the same set every time.
struct WheelSearch {
    double seconds = 2.0;
    std::int64_t steps = 0;
    std::uint64_t seed = 1;
    std::vector<WheelTicket> start;  // a set that keeps the promise, to improve on ("继续优化")
    std::int64_t goal = 0;           // stop once a set of at most this many tickets is found
};

// The smallest set the search finds that keeps the promise, starting from known constructions
// and improving by local search within the budget. The result always keeps the promise: when
// cancelled it is the best found so far, empty when cancelled before the constructions were
// done. Parameters must pass wheelRefusal (else it is empty).
// Progress counts milliseconds of the budget, or steps. The shipped sets are not looked at: pass
// shippedWheels().best(params) as `start` to build on them.
std::vector<WheelTicket> searchWheel(const WheelParams &params, const WheelSearch &search = {},
                                     Progress *progress = nullptr);

}  // namespace lorvik

#endif
