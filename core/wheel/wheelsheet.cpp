/*
 * Turns a reduced bet, or the check of a list of tickets, into a Sheet of title, sections and
 * status texts; showing it is left to others. wheelSheet puts the statements first and appends the
 * sections that poolSections makes from the analysis, while verifySheet builds a single section
 * from the lines of the verdict. The functions hold no state between calls.
 */
#include "core/wheel/wheelsheet.h"

#include "core/analysis/sheet.h"
#include "core/text/amounts.h"
#include "core/wheel/statements.h"

namespace lorvik
{

namespace
{

// As wide as the pool table under the statements, which span all but the label's column.
constexpr int kWheelColumns = 5;

SheetSection statementSection(const Plan &plan, const WheelResult &wheel, const Analysis &analysis)
{
    SheetSection section{{"缩水方案", "说明"}, {}};
    // A row is a label of one column and a text over 5 - 1 = 4, so both together fill
    // kWheelColumns.
    for (const WheelStatement &line : wheelStatements(wheel, plan.numbers, analysis.returnRate()))
        section.rows.push_back(
            {{line.label, CellRole::Label}, {line.text, CellRole::Text, {}, kWheelColumns - 1}});
    return section;
}

}  // namespace

Sheet wheelSheet(const Plan &plan, const WheelResult &wheel, const Analysis &analysis)
{
    Sheet sheet;
    sheet.title =
        "缩水：" + planName(plan) + "，" + text::grouped(std::int64_t(wheel.tickets.size())) + "注";
    sheet.sections = {statementSection(plan, wheel, analysis)};
    for (SheetSection &pool : poolSections(analysis.pool))
        sheet.sections.push_back(std::move(pool));
    sheet.status = {"缩水：" + planName(plan),
                    "总投注额：" + text::grouped(planCost(plan)) + "元",
                    wheel.keptBetter ? "找到更小的缩水，已保存在本机"
                                     : wheelVerification(wheel, plan.numbers),
                    {}};
    return sheet;
}

std::string wheelImprovementText(std::int64_t before, std::int64_t after)
{
    // An equal count falls to the second text: 43 and 43 give "仍为43注".
    if (after < before)
        return "继续优化：从" + std::to_string(before) + "注减到" + std::to_string(after) + "注";
    return "继续优化：没有找到更小的，仍为" + std::to_string(before) + "注";
}

Sheet verifySheet(std::int64_t tickets, const WheelVerdict &verdict, const std::string &repaired)
{
    SheetSection section;
    // A repair text takes the first row and moves the verdict to the second.
    if (!repaired.empty())
        section.rows.push_back({{repaired, CellRole::Verdict}});
    const std::vector<std::string> lines = verdictLines(verdict);
    // Only the first line is styled as the verdict, and the status below repeats it; with no
    // lines, that status text stays empty.
    for (std::size_t i = 0; i < lines.size(); ++i)
        section.rows.push_back({{lines[i], i == 0 ? CellRole::Verdict : CellRole::Text}});
    Sheet sheet;
    sheet.title = "验证缩水：" + text::grouped(tickets) + "注";
    sheet.sections = {std::move(section)};
    sheet.status = {sheet.title,
                    verdict.holds() ? "保证成立" : "保证不成立",
                    lines.empty() ? std::string() : lines.front(),
                    {}};
    return sheet;
}

}  // namespace lorvik
