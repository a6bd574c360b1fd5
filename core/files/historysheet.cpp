/*
 * Turns the checked rows into text cells under their heads, with a status of three lines. One pass
 * over the rows sums the winning tickets and writes the cells, while the money totals come from
 * the running sums of the last row, so the rows must be in the order their sums were built.
 */
#include "core/files/historysheet.h"

#include "core/text/amounts.h"

#include <algorithm>

namespace lorvik
{

namespace
{

SheetStatus historyStatus(const Plan &plan, std::size_t checked, std::size_t shown, int drawsRead)
{
    std::string first = "历史对奖：" + planName(plan) + "，" + std::to_string(checked) + "期";
    // A negative count is taken as 0, as its cast to an unsigned size would be huge and read as a
    // cancelled check.
    if (checked < std::size_t(std::max(drawsRead, 0)))
        first += "（共" + std::to_string(drawsRead) + "期，已取消）";
    std::string third = "历史结果不预示未来开奖";
    if (shown < checked)
        third = "表中列出前" + text::grouped(std::int64_t(shown)) + "期，合计为全部" +
                text::grouped(std::int64_t(checked)) + "期；" + third;
    return {first, "总投注额：" + text::grouped(planCost(plan)) + "元/期", third, {}};
}

}  // namespace

Sheet historySheet(const Plan &plan, const std::vector<HistoryRow> &rows, int mostRows,
                   int drawsRead)
{
    const bool dated = std::any_of(rows.begin(), rows.end(),
                                   [](const HistoryRow &row) { return !row.date.empty(); });
    SheetSection section{{"期号", "中奖注数", "奖金", "净收益", "累计净收益"}, {}};
    if (dated)
        section.heads.insert(section.heads.begin() + 1, "日期");
    const auto shown = std::min(rows.size(), static_cast<std::size_t>(std::max(mostRows, 0)));
    std::int64_t winning = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow &draw = rows[i];
        winning += draw.winningTickets;
        // Rows past the shown ones are still walked, since their winning tickets belong in the
        // total.
        if (i >= shown)
            continue;
        SheetRow cells{draw.id};
        if (dated)
            cells.push_back(draw.date);
        cells.insert(cells.end(), {text::grouped(draw.winningTickets), text::amount(draw.prize),
                                   text::netAmount(draw.prize, draw.cost),
                                   text::netAmount(draw.prizeSoFar, draw.costSoFar)});
        section.rows.push_back(std::move(cells));
    }
    // Without rows a default row gives zero sums.
    const HistoryRow total = rows.empty() ? HistoryRow() : rows.back();
    const std::string net = text::netAmount(total.prizeSoFar, total.costSoFar);
    SheetRow sums{"合计" + std::to_string(rows.size()) + "期"};
    // An empty cell under the date head keeps the sums under their own heads.
    if (dated)
        sums.emplace_back();
    // Over the whole history the net and the running net are one figure, so it fills both columns.
    sums.insert(sums.end(), {text::grouped(winning), text::amount(total.prizeSoFar), net, net});
    section.rows.push_back(std::move(sums));
    Sheet sheet;
    sheet.title = "历史对奖：" + planName(plan);
    sheet.look = SheetLook::Listing;
    sheet.sections = {std::move(section)};
    sheet.status = historyStatus(plan, rows.size(), shown, drawsRead);
    return sheet;
}

}  // namespace lorvik
