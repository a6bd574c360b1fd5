#ifndef LORVIK_CORE_WHEEL_GREEDY_H
#define LORVIK_CORE_WHEEL_GREEDY_H

#include "core/plan/progress.h"
#include "core/plan/promise.h"

#include <optional>
#include <vector>

namespace lorvik
{

// The plain greedy set: while some m-set of the v numbers is met by no ticket in t numbers, the
// ticket (ties: the first in colexicographic order) that meets the most such m-sets. Every
// promise is kept; none is returned when the work would pass `mostWork` steps, once `seconds`
// have passed (none: no limit), or once the progress is cancelled.
std::vector<WheelTicket> greedyWheel(const WheelParams &params, Progress *progress = nullptr,
                                     double mostWork = 2e9, double seconds = 0);

// The tickets of `playType` numbers the plain greedy way adds to `tickets` (any sizes, within the
// pool) until the promise holds: none when it holds already; nothing when the work would pass
// `mostWork` steps, the parameters are refused or the progress is cancelled.
std::optional<std::vector<WheelTicket>> greedyRepair(const WheelParams &params,
                                                     const std::vector<WheelTicket> &tickets,
                                                     Progress *progress = nullptr,
                                                     double mostWork = 2e9);

}  // namespace lorvik

#endif
