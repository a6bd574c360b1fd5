/*
 * Lays a filter's cost comparison out as a sheet, taking the figures ready-made from
 * filterCostRows and adding the title, heads, closing line and status.
 */
#include "core/analysis/filtercostsheet.h"

#include "core/text/amounts.h"

namespace lorvik
{

namespace
{

// Keeps the spans in step with the heads: the conditions cover two columns beside their label, the
// closing line all three.
constexpr int kColumns = 3;

}  // namespace

Sheet filterCostSheet(const Plan &multiple, const std::string &conditions, const FilterCost &cost)
{
    const std::string name = planName(multiple);
    Sheet sheet;
    sheet.title = "条件过滤：" + name + "，留下" + text::grouped(cost.kept.tickets) + "注";
    if (!conditions.empty())
        sheet.sections.push_back(
            {{}, {{{"条件", CellRole::Label}, {conditions, CellRole::Text, {}, kColumns - 1}}}});
    sheet.sections.push_back({{"", "过滤后", "复式"}, {}});
    SheetSection figures;
    for (const FilterCostRow &row : filterCostRows(cost))
        figures.rows.push_back({{row.label, CellRole::Label}, row.kept, row.full});
    // Added after the loop so that the line stays under the last figure.
    figures.rows.push_back({{kFilterReturnLine, CellRole::Text, {}, kColumns}});
    sheet.sections.push_back(std::move(figures));
    sheet.status = {"条件过滤：" + name,
                    "总投注额：" + text::grouped(cost.kept.cost) + "元",
                    kFilterReturnLine,
                    {}};
    return sheet;
}

}  // namespace lorvik
