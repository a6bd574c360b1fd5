#ifndef LORVIK_CORE_DRAWS_DRAWSHEETS_H
#define LORVIK_CORE_DRAWS_DRAWSHEETS_H

#include "core/draws/importing.h"
#include "core/draws/ledger.h"
#include "core/draws/trend.h"
#include "core/text/sheet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lorvik
{

// How many of the newest draws 开奖历史 lists.
constexpr size_t kDrawsListed = 1000;

// 开奖历史 of a store of `stored` draws: the newest of them, at most kDrawsListed, from
// `newestFirst` (which holds at least those), and a note when more are stored. Its status: the
// title, then the latest issue or how to add draws.
Sheet drawsSheet(const std::vector<StoredDraw> &newestFirst, size_t stored);

// 号码走势 of `trend`, the last `last` draws (all for 0), six columns: a row holding the choice of
// how many draws (a Chooser) beside the verdict; a row per number, its count marked Outside when
// it leaves the 95 % band; χ², the gaps against their law, and the line under every 走势. Its
// status: the title, the verdict and that line.
Sheet trendSheet(const Trend &trend, int last);

// An entry as 成绩单 lists it: settled or waiting, with its plan's name and, as the name's tool
// tip, the numbers it bought.
struct LedgerRow {
    LedgerLine line;
    std::string plan;
    std::string bought;
};

// 成绩单: a row per entry, what an entry won by level on a line of its own, the totals and the
// verdict. Its status: the title, the net result and the verdict.
Sheet ledgerSheet(const std::vector<LedgerRow> &rows);

// What the page says under a 成绩单 without entries.
extern const char *const kLedgerHowTo;

}  // namespace lorvik

#endif
