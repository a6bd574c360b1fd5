#ifndef LORVIK_CORE_ANALYSIS_MOMENTS_H
#define LORVIK_CORE_ANALYSIS_MOMENTS_H

#include "core/analysis/game.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <optional>
#include <utility>

namespace lorvik::analysis
{

// The exact mean and standard deviation (yuan) of any ticket list, however large its pool: the
// winnings are a sum over the tickets, and the joint law of two tickets' hits depends only on
// their sizes a, b and the c numbers they share (x shared, y and z of the others drawn). None when
// cancelled.
std::optional<std::pair<double, double>> ticketListMoments(const Plan &plan, const Game &game,
                                                           CancelPoll &poll);

}  // namespace lorvik::analysis

#endif
