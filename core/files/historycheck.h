#ifndef LORVIK_CORE_FILES_HISTORYCHECK_H
#define LORVIK_CORE_FILES_HISTORYCHECK_H

#include "core/files/history.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/rules/rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// A draw of a history checked: winning tickets, the draw's winnings and cost and the running
// sums of both, all exact in fen.
struct HistoryRow {
    std::string id;
    std::string date;
    std::int64_t winningTickets = 0;
    Fen prize = 0;
    Fen cost = 0;
    Fen prizeSoFar = 0;
    Fen costSoFar = 0;
};

// The plan checked against each draw in turn: closed form per draw for multiple and banker-drag
// plans; long ticket lists share the draws among up to `threads` threads (1: the caller's alone).
// Stops early, with the rows done so far without a gap, when the progress is cancelled. No rows
// for an incomplete plan.
std::vector<HistoryRow> checkHistory(const Plan &plan, const std::vector<Draw> &draws,
                                     unsigned threads, Progress *progress = nullptr);

}  // namespace lorvik

#endif
