#ifndef LORVIK_CORE_PLAN_CHECKSHEET_H
#define LORVIK_CORE_PLAN_CHECKSHEET_H

#include "core/plan/plan.h"
#include "core/text/sheet.h"

#include <vector>

namespace lorvik
{

// 对奖 of a plan against a draw as the desktop shows it: titled by the draw, a row per prize level
// of each play type the plan holds (top play type and top prize first) with its tickets, then the
// total; the status names the plan, its cost, what it won and the net.
Sheet checkSheet(const Plan &plan, const NumberSet &draw);

// The same for the page, which shows no status beside it: the levels titled by the plan, then a
// sheet of the totals with the cost and the net.
std::vector<Sheet> checkPageSheets(const Plan &plan, const NumberSet &draw);

}  // namespace lorvik

#endif
