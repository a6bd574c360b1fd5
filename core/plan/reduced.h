#ifndef LORVIK_CORE_PLAN_REDUCED_H
#define LORVIK_CORE_PLAN_REDUCED_H

#include "core/plan/plan.h"
#include "core/plan/promise.h"

#include <vector>

namespace lorvik
{

// The parameters of a reduced-bet plan, and the plan of a set built over its numbers.
WheelParams wheelParamsOf(const Plan &plan);
Plan reducedPlan(const Plan &promised, const std::vector<WheelTicket> &tickets);
// The numbers of a mask over the pool's positions (bit i: the i-th smallest number).
NumberSet numbersOfMask(const NumberSet &pool, WheelTicket mask);
// The set of a reduced-bet plan as masks over its numbers.
std::vector<WheelTicket> wheelTicketsOf(const Plan &plan);

}  // namespace lorvik

#endif
