#ifndef LORVIK_CORE_PLAN_TICKETSHEET_H
#define LORVIK_CORE_PLAN_TICKETSHEET_H

#include "core/plan/plan.h"
#include "core/text/sheet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// A plan's tickets, one row each, numbered from 1: the first `mostRows` of them under the plan's
// name, as the desktop lists them; the status names the plan, its cost and how many are listed.
Sheet ticketListSheet(const Plan &plan, std::int64_t mostRows);

// A page of a plan's tickets, as the page shows them a page at a time: `tickets` are those from
// rank `from` (0-based) of the `total` of the plan named `name`, numbered under no heads, and the
// title says which they are.
Sheet ticketPageSheet(const std::string &name, std::int64_t total, std::int64_t from,
                      const std::vector<NumberSet> &tickets);

}  // namespace lorvik

#endif
