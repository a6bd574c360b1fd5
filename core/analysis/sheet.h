#ifndef LORVIK_CORE_ANALYSIS_SHEET_H
#define LORVIK_CORE_ANALYSIS_SHEET_H

#include "core/analysis/analysis.h"
#include "core/analysis/outlook.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"

#include <vector>

namespace lorvik
{

// At most this many rows of one draw's amounts; beyond it neighbouring amounts share a row.
constexpr int kMaxDistributionRows = 200;

// What a plan does in one draw and over many, in the words every front end shows: the summary,
// the distribution of one draw's winnings, the pool table and the outlook.
Sheet analysisSheet(const Plan &plan, const Analysis &analysis, const Outlook &outlook);

// The pool table alone (none when it is empty), which the reduced-bet sheet shows too.
std::vector<SheetSection> poolSections(const std::vector<PoolRow> &pool);

}  // namespace lorvik

#endif
