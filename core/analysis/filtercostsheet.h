#ifndef LORVIK_CORE_ANALYSIS_FILTERCOSTSHEET_H
#define LORVIK_CORE_ANALYSIS_FILTERCOSTSHEET_H

#include "core/analysis/filtercost.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"

#include <string>

namespace lorvik
{

// The tickets a filter kept against the whole multiple bet: the conditions (a row only when
// given), then what the kept tickets and the multiple bet each buy in one draw, and the line that
// the return per yuan stays. The heads stand in a section of their own, the figures continuing
// under them. The status names the multiple bet, what the kept tickets cost and that line.
Sheet filterCostSheet(const Plan &multiple, const std::string &conditions, const FilterCost &cost);

}  // namespace lorvik

#endif
