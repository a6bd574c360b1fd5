#ifndef LORVIK_CORE_DRAWS_LEDGER_H
#define LORVIK_CORE_DRAWS_LEDGER_H

#include "core/plan/plan.h"
#include "core/rules/rules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// A plan recorded as bought for one issue.
struct LedgerEntry {
    std::string issue;
    Plan plan;
};

// An entry as the ledger shows it: settled once its issue's draw is known.
struct LedgerLine {
    std::string issue;
    std::int64_t cost = 0;  // yuan
    bool settled = false;
    CheckResult check;  // settled: the tickets by play type and hits
    Fen winnings = 0;
    double expected = 0;  // yuan a draw, from the analysis of the plan
    double variance = 0;  // yuan², the same
};

// `draw` is null while the issue is not drawn yet; `expected` and `standardDeviation` are the
// plan's figures for one draw.
LedgerLine settleEntry(const LedgerEntry &entry, const NumberSet *draw, double expected,
                       double standardDeviation);

// A settled entry's winnings by prize level, top prize first: "中4个：1注，21元；中3个：4注，12元",
// each level led by its play type ("选5中4个") when the plan holds several; "未中奖" for none.
std::string winningsByLevel(const CheckResult &check);

// The numbers an entry bought, for a look back: "03 08 15 22 40 54 71", "胆码 01 02；拖码 10 11
// 12", or a list's first tickets: "01 02 03；04 05 06 …共12注".
std::string boughtNumbers(const Plan &plan);

// What an import says of the entries its draws settled: "成绩单有2条已开奖"; empty for none.
std::string settledByImport(int entries);

// An entry as 删除成绩单记录 offers it, numbered from 1: "2. 第2026006期  选5复式6码".
std::string entryChoice(int number, const LedgerEntry &entry);
// What removing the entry offered as `choice` says: "已删除成绩单记录：2. 第2026006期  …".
std::string entryRemoved(const std::string &choice);
// What recording a plan for `issue` says: "已记入成绩单：第2026006期".
std::string entryRecorded(const std::string &issue);

// The running totals over the settled entries.
struct LedgerTotals {
    int settled = 0;
    int open = 0;
    std::int64_t cost = 0;
    Fen winnings = 0;
    double expected = 0;
    double variance = 0;

    double actualReturn() const;
    double expectedReturn() const;
    // Half the width of the range 95 % of results stay within, as a share of the cost.
    double margin() const;
    bool withinLuck() const;
};

LedgerTotals ledgerTotals(const std::vector<LedgerLine> &lines);

// "实际返奖率63.2%，期望57.7%，在正常波动范围内（±18%）".
std::string ledgerVerdict(const LedgerTotals &totals);

}  // namespace lorvik

#endif
