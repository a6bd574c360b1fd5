/*
 * Turns a finished analysis and outlook into a sheet of titled text tables. Small helpers format a
 * figure and append its margin or error bound only when that is above zero, so exact and estimated
 * results share the same section builders. analysisSheet() puts the sections together in a fixed
 * order: summary, amounts, pool counts if there are some, then outlook. The title and status line
 * also say whether the figures were simulated.
 */
#include "core/analysis/sheet.h"

#include "core/analysis/game.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

#include <algorithm>
#include <cmath>

namespace lorvik
{

namespace
{

// An exact amount with its unit; an estimate or a mean to the fen.
std::string yuan(double value)
{
    return text::yuanFigure(value) + "元";
}

std::string yuanToFen(double value)
{
    return text::fixed(value, 2) + "元";
}

// A figure with its 95 % margin when it is estimated.
std::string withMargin(const std::string &figure, double margin, const std::string &marginText)
{
    return margin > 0 ? figure + "（±" + marginText + "，95%把握）" : figure;
}

// A figure with the bound of its error, when it is not exact.
std::string withBound(const std::string &figure, double bound, const std::string &boundText)
{
    return bound > 0 ? figure + "（±" + boundText + "）" : figure;
}

// Amounts in the distribution are whole tenths of a yuan, and one tenth is 10 fen: 25 tenths
// become 250 fen, or 2.5 yuan.
std::string tenthsText(std::int64_t tenths)
{
    return text::amount(Fen(tenths) * 10);
}

std::string chanceWithMargin(double value, double margin)
{
    return withMargin(text::chance(value), margin, text::percent(margin));
}

// The most a draw pays, with its chance where it is known; when the search over the draws could
// not prove it, the most the simulation saw and the proven ceiling.
SheetRow largestPrizeRow(const Analysis &a)
{
    // Without a proof the largest amount seen is only a lower limit, so the label changes and the
    // proven ceiling stands beside it.
    if (!a.largestPrizeProven)
        return {"模拟中见到的最大中奖金额",
                yuan(a.largestPrize) + "（可能的最大金额不超过" + yuan(a.largestPrizeBound) + "）"};
    std::string value = yuan(a.largestPrize);
    // A chance of 0 means it is not known here, so it is left out rather than shown as impossible.
    if (a.largestChance > 0)
        value += "，概率" + text::chance(a.largestChance);
    return {"最大可能中奖金额", value};
}

SheetSection summarySection(const Analysis &a)
{
    return {{"一期概要", "数值"},
            {
                {"投注额", std::to_string(a.cost) + "元"},
                {"每期期望中奖金额",
                 withMargin(yuanToFen(a.expected), a.expectedMargin, yuanToFen(a.expectedMargin))},
                {"返奖率", text::percent(a.returnRate())},
                {"每期中奖金额标准差",
                 withMargin(yuanToFen(a.standardDeviation), a.standardDeviationMargin,
                            yuanToFen(a.standardDeviationMargin))},
                {"中奖概率", chanceWithMargin(a.winChance, a.winChanceMargin)},
                {"回本概率", chanceWithMargin(a.breakEvenChance, a.breakEvenChanceMargin)},
                {"中奖至少为投注额十倍的概率",
                 chanceWithMargin(a.tenfoldChance, a.tenfoldChanceMargin)},
                largestPrizeRow(a),
            }};
}

// Each distinct amount with its chance; beyond kMaxDistributionRows amounts, neighbouring
// amounts are merged into ranges of equal count.
SheetSection distributionSection(const Analysis &a)
{
    SheetSection section{{"一期中奖金额（元）", "概率", "约1/N", "至少中此金额的概率"}, {}};
    // The chance of reaching the current row's amount: it starts at 1 and loses each row's chance
    // after that row is written. Chances 0.75, 0.2 and 0.05 give 1, 0.25 and 0.05, which relies on
    // the ranges coming in ascending order.
    double atLeast = 1;
    for (const AmountRange &range : amountRanges(a.oneDraw, kMaxDistributionRows)) {
        std::string amount = tenthsText(range.fromTenths);
        if (range.toTenths > range.fromTenths)
            amount += "–" + tenthsText(range.toTenths);
        const double chance = range.chance;
        // The 1/N column is filled only for chances above 0 and up to 0.5: 0.25 gives 4, while 0.6
        // would round to a misleading 2 and 0 would divide by zero. Repeated subtraction can leave
        // atLeast a hair below 0, hence the clamp.
        section.rows.push_back(
            {amount, text::percent(chance),
             chance > 0 && chance <= 0.5 ? text::grouped(std::llround(1 / chance)) : "-",
             text::percent(std::max(0.0, atLeast))});
        atLeast -= chance;
    }
    return section;
}

SheetSection outlookSection(const Outlook &o)
{
    // The median and both percentiles share one error bound; the expected net carries none and is
    // formatted directly.
    const auto point = [&](double net) {
        return withBound(text::yuanFigure(net), o.pointError, text::fixed(o.pointError, 1));
    };
    return {{std::to_string(o.draws) + "期之后领先的概率", "期望净收益（元）", "净收益中位数（元）",
             "5%分位（元）", "95%分位（元）"},
            {{withBound(text::chance(o.aheadChance), o.aheadError, text::percent(o.aheadError)),
              text::fixed(o.expectedNet, 1), point(o.median), point(o.low), point(o.high)}}};
}

}  // namespace

std::vector<SheetSection> poolSections(const std::vector<PoolRow> &pool)
{
    // No rows means no section at all, not a table with only its header, so the loop in
    // analysisSheet() then adds nothing.
    if (pool.empty())
        return {};
    SheetSection section{
        {"开出本方案号码个数", "概率", "最少中奖（元）", "平均中奖（元）", "最多中奖（元）"}, {}};
    for (const PoolRow &count : pool)
        section.rows.push_back({std::to_string(count.drawn), text::chance(count.chance),
                                text::yuanFigure(count.least), text::fixed(count.mean, 2),
                                text::yuanFigure(count.largest)});
    return {section};
}

Sheet analysisSheet(const Plan &plan, const Analysis &analysis, const Outlook &outlook)
{
    Sheet sheet;
    sheet.title = "分析：" + planName(plan);
    if (analysis.estimated)
        sheet.title += "（按" + std::to_string(analysis.simulatedDraws) + "次模拟开奖估计）";
    sheet.sections = {summarySection(analysis), distributionSection(analysis)};
    // The loop keeps the returned vector alive until it ends, so its sections can be moved out
    // instead of copied.
    for (SheetSection &pool : poolSections(analysis.pool))
        sheet.sections.push_back(std::move(pool));
    sheet.sections.push_back(outlookSection(outlook));
    // front() is the summary only because that section was placed first above; keep it there if
    // sections are added.
    spanValues(sheet, sheet.sections.front());
    sheet.status = {"分析：" + planName(plan), "总投注额：" + text::grouped(analysis.cost) + "元",
                    analysis.estimated ? "号码池超过" + std::to_string(kLargestExactPool) +
                                             "个：数值为模拟估计"
                                       : "精确计算，覆盖全部开奖组合",
                    {}};
    return sheet;
}

}  // namespace lorvik
