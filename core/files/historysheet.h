#ifndef LORVIK_CORE_FILES_HISTORYSHEET_H
#define LORVIK_CORE_FILES_HISTORYSHEET_H

#include "core/files/historycheck.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"

#include <vector>

namespace lorvik
{

// A plan checked against a history, in the words every front end shows: one row a draw (the
// first `mostRows` of them), a date column only when the history gives dates, and the total of
// every draw as the last row. The status names the plan and the draws checked, and says when the
// check stopped short of the `drawsRead` draws it was given.
Sheet historySheet(const Plan &plan, const std::vector<HistoryRow> &rows, int mostRows,
                   int drawsRead);

}  // namespace lorvik

#endif
