/*
 * Turns the result of checking a plan against a draw into tables of text. levelSection builds the
 * rows by play type and hits, and both public functions use it: checkSheet adds a totals row and
 * status lines to the one table, while checkPageSheets puts the totals on a second sheet. Winnings
 * and cost are both brought to Fen before the net amount is made from them.
 */
#include "core/plan/checksheet.h"

#include "core/text/amounts.h"
#include "core/text/chances.h"

namespace lorvik
{

namespace
{

// The top prize of 选10 floats; the tables count it at its stored amount.
std::string prizeTip(int playType, int hits)
{
    // An empty tip for all but the full hit of the highest play type.
    if (playType != kPlayTypes || hits != playType)
        return {};
    return "浮动奖金，按" + text::decimal(prizeTable[size_t(playType - 1)][size_t(hits)], 2) +
           "元计";
}

SheetSection levelSection(const CheckResult &result)
{
    SheetSection section{{"玩法", "中奖条件", "中奖注数", "单注奖金", "奖金"}, {}};
    // Goes from the highest play type down, and within it from all hits to none. A play type
    // without tickets gets no rows at all, but one with tickets shows every hit count that pays,
    // also where no ticket reached it.
    for (int p = kPlayTypes; p >= 1; --p) {
        std::int64_t tickets = 0;
        for (std::int64_t count : result.tickets[size_t(p)])
            tickets += count;
        if (tickets == 0)
            continue;
        for (int hits = p; hits >= 0; --hits) {
            const Fen prize = Fen(prizeFen(p, hits));
            if (prize == 0)
                continue;
            const std::int64_t count = result.tickets[size_t(p)][size_t(hits)];
            section.rows.push_back({{"选" + std::to_string(p), CellRole::Label},
                                    "中" + std::to_string(hits),
                                    {text::grouped(count), CellRole::Count},
                                    {text::amount(prize), CellRole::Amount, prizeTip(p, hits)},
                                    {text::amount(Fen(count) * prize), CellRole::Amount}});
        }
    }
    return section;
}

Fen costOf(const Plan &plan)
{
    // planCost is in yuan and winnings are in Fen; the two must be in one unit before the net is
    // taken.
    return Fen(planCost(plan)) * kFenPerYuan;
}

}  // namespace

Sheet checkSheet(const Plan &plan, const NumberSet &draw)
{
    const CheckResult result = checkPlan(plan, draw);
    const Fen winnings = result.winnings();
    SheetSection levels = levelSection(result);
    // One cell for each of the five headers; the hits and the single prize have no total and stay
    // empty.
    levels.rows.push_back({{"合计", CellRole::Label},
                           {},
                           {text::grouped(result.winningTickets()), CellRole::Count},
                           {},
                           {text::amount(winnings), CellRole::Amount}});
    Sheet sheet;
    sheet.title = "对奖：" + text::numbers(draw);
    sheet.look = SheetLook::Listing;
    sheet.sections = {std::move(levels)};
    sheet.status = {"对奖：" + planName(plan),
                    "总投注额：" + text::grouped(planCost(plan)) + "元",
                    "中奖金额：" + text::amount(winnings) + "元，净收益：" +
                        text::netAmount(winnings, costOf(plan)) + "元",
                    {}};
    return sheet;
}

std::vector<Sheet> checkPageSheets(const Plan &plan, const NumberSet &draw)
{
    const CheckResult result = checkPlan(plan, draw);
    Sheet levels;
    levels.title = "对奖：" + planName(plan);
    levels.look = SheetLook::Listing;
    levels.sections = {levelSection(result)};
    const Fen winnings = result.winnings();
    const Fen cost = costOf(plan);
    Sheet totals;
    totals.title = "合计";
    totals.look = SheetLook::Listing;
    // The net is made from the same winnings and cost as the two cells before it, so the row
    // agrees with itself.
    totals.sections = {{{"中奖注数", "奖金", "投入", "盈亏"},
                        {{{text::grouped(result.winningTickets()), CellRole::Count},
                          {text::amount(winnings), CellRole::Amount},
                          {text::amount(cost), CellRole::Amount},
                          {text::netAmount(winnings, cost), CellRole::Net}}}}};
    return {levels, totals};
}

}  // namespace lorvik
