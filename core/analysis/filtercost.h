#ifndef LORVIK_CORE_ANALYSIS_FILTERCOST_H
#define LORVIK_CORE_ANALYSIS_FILTERCOST_H

#include "core/plan/numberset.h"
#include "core/plan/progress.h"
#include "core/threads/workers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// What a list of tickets buys in one draw: the figures a filter changes, and the one it cannot.
struct FilterFigures {
    std::int64_t tickets = 0;
    std::int64_t cost = 0;  // yuan
    double winChance = 0;   // to win anything
    double topChance = 0;   // that some ticket has all its numbers drawn
    double returnRate = 0;
};

// The tickets a filter kept against the whole multiple bet over the same numbers; exact, as the
// pool is at most 24 numbers. Not complete when cancelled.
struct FilterCost {
    bool complete = false;
    FilterFigures kept;
    FilterFigures full;
};

FilterCost filterCost(const NumberSet &pool, int playType, const std::vector<NumberSet> &kept,
                      Progress *progress = nullptr, unsigned threads = defaultThreads());

// The chance that some ticket of the list has all its numbers drawn, exactly, for a list over at
// most 24 numbers.
double anyTicketWholeChance(const std::vector<NumberSet> &tickets);

// The table both front ends show: a label, the kept tickets' figure and the multiple bet's.
struct FilterCostRow {
    std::string label;
    std::string kept;
    std::string full;
};
std::vector<FilterCostRow> filterCostRows(const FilterCost &cost);

// The line under the table.
extern const char *const kFilterReturnLine;

}  // namespace lorvik

#endif
