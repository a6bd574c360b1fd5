/*
 * Lays out three sheets: the stored draws, the trend of the numbers, and the ledger of recorded
 * bets. Each builder sets a title, appends sections in the order they are shown, and fills a
 * status that repeats the title with the main finding. The trend's figures arrive computed and are
 * only worded here, while the ledger's lines are gathered and passed to ledgerTotals for the sums.
 * Nothing is kept between calls.
 */
#include "core/draws/drawsheets.h"

#include "core/text/amounts.h"
#include "core/text/chances.h"
#include "core/text/headings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace lorvik
{

const char *const kLedgerHowTo = "在选号单上选好方案，填上期号，点“记入成绩单”";

namespace
{

// Must match the number of heads in trendCounts, as the verdict's span is derived from it.
constexpr int kTrendColumns = 6;

SheetRow headsOf(std::initializer_list<const char *> titles)
{
    SheetRow heads;
    for (const char *title : titles)
        heads.emplace_back(title, CellRole::Head);
    return heads;
}

SheetRow noteRow(std::string text)
{
    return {SheetCell(std::move(text), CellRole::Note)};
}

SheetCell count(long long value, CellRole role = CellRole::Count)
{
    return {std::to_string(value), role};
}

// `decimals` decimals of `value`, a tie rounded away from zero as the tables always wrote them
// (printf rounds it to even): 2801.25 gives "2801.3". Rounded from the exact expansion, which
// every double has within 1075 decimals.
std::string rounded(double value, int decimals)
{
    // Infinities and NaN print without a decimal point, which the digit search below depends on.
    if (!std::isfinite(value))
        return text::decimal(value, decimals);
    // The first call only measures. The extra character makes room for the terminator, and the
    // resize below cuts it off.
    const int size = std::snprintf(nullptr, 0, "%.1075f", value);
    std::string digits(size_t(size) + 1, '\0');
    std::snprintf(&digits[0], digits.size(), "%.1075f", value);
    const size_t point = digits.find('.');
    // The first dropped digit decides alone, because the expansion is exact. In 2801.25 with one
    // decimal the point is at index 4 and index 6 holds '5', so the kept "2801.2" becomes
    // "2801.3".
    const bool up = digits[point + size_t(decimals) + 1] >= '5';
    // With no decimals the point goes too.
    digits.resize(decimals > 0 ? point + size_t(decimals) + 1 : point);
    const size_t first = digits[0] == '-' ? 1 : 0;
    size_t at = digits.size();
    // Carries leftward over nines, stepping across the point: 9.96 to one decimal is cut to "9.9",
    // turns into "0.0" and gains a leading 1 below, giving "10.0".
    while (up && at > first) {
        char &digit = digits[--at];
        if (digit == '.')
            continue;
        if (digit != '9') {
            ++digit;
            return digits;
        }
        digit = '0';
    }
    // Still set only when the kept digits were all nines; the new 1 goes after a minus sign.
    if (up)
        digits.insert(first, 1, '1');
    return digits;
}

std::string twoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

Sheet drawsSheet(const std::vector<StoredDraw> &newestFirst, size_t stored)
{
    const size_t listed = std::min(newestFirst.size(), kDrawsListed);
    Sheet sheet;
    sheet.title = "开奖历史：共" + text::grouped((long long)stored) + "期";
    SheetSection list{headsOf({"期号", "日期", "开奖号码"}), {}};
    list.rows.reserve(listed);
    for (size_t i = 0; i < listed; ++i) {
        const StoredDraw &draw = newestFirst[i];
        list.rows.push_back(
            {{draw.issue, CellRole::Label}, {draw.date}, {text::numbers(draw.numbers)}});
    }
    sheet.sections.push_back(std::move(list));
    // Compares with the full count given by the caller, so the note appears whether the limit or a
    // shorter list left draws out.
    if (stored > listed)
        sheet.sections.push_back(
            {{}, {noteRow("只列出最新" + text::grouped((long long)listed) + "期")}});
    sheet.status.first = sheet.title;
    // The empty list is answered first, as front() on it is undefined. The list must come newest
    // first for this line to hold.
    sheet.status.second =
        listed == 0 ? std::string(text::kNoDrawsYet) : "最新一期：" + newestFirst.front().issue;
    return sheet;
}

namespace
{

SheetSection trendCounts(const Trend &trend)
{
    SheetSection counts{
        headsOf({"号码", "开出次数", "期望次数", "95%随机范围", "当前遗漏", "最长遗漏"}), {}};
    // The expectation and the band are the same for all the numbers, so they are worded once.
    const std::string expected = rounded(trend.expected, 2);
    const std::string band = std::to_string(trend.bandLow) + "–" + std::to_string(trend.bandHigh);
    for (size_t i = 0; i < trend.numbers.size(); ++i) {
        const NumberTrend &number = trend.numbers[i];
        // Both ends of the band count as inside.
        const bool outside = number.drawn < trend.bandLow || number.drawn > trend.bandHigh;
        // Index 0 is number 1, shown as "01".
        counts.rows.push_back({{twoDigits(int(i) + 1), CellRole::Label},
                               count(number.drawn, outside ? CellRole::Outside : CellRole::Count),
                               {expected, CellRole::Count},
                               {band},
                               count(number.currentGap),
                               count(number.longestGap)});
    }
    return counts;
}

std::string chiSquareLine(const Trend &trend)
{
    // A small p gets a third decimal: 0.004 would read 0.00 with two.
    return "χ² = " + rounded(trend.chiSquare, 1) +
           "（自由度79），p = " + rounded(trend.pValue, trend.pValue < 0.01 ? 3 : 2);
}

SheetSection trendGaps(const Trend &trend)
{
    SheetSection gaps{headsOf({"遗漏期数", "实际次数", text::kExpectedCount}), {}};
    for (const GapRow &gap : trend.gaps)
        gaps.rows.push_back(
            {{std::to_string(gap.length) + (gap.andLonger ? "及以上" : ""), CellRole::Label},
             count(gap.seen),
             {rounded(gap.expected, 1), CellRole::Count}});
    return gaps;
}

}  // namespace

Sheet trendSheet(const Trend &trend, int last)
{
    Sheet sheet;
    sheet.title = trendTitle(trend, last);
    const std::string verdict = trendVerdict(trend);
    // The chooser's cell is left empty here; the verdict spans the other five columns to fill the
    // row.
    sheet.sections.push_back({{},
                              {{SheetCell({}, CellRole::Chooser),
                                SheetCell(verdict, CellRole::Note, {}, kTrendColumns - 1)}}});
    sheet.sections.push_back(trendCounts(trend));
    sheet.sections.push_back({{}, {noteRow(chiSquareLine(trend)), noteRow(text::kGapsHeading)}});
    sheet.sections.push_back(trendGaps(trend));
    sheet.sections.push_back({{}, {noteRow(kTrendTruth)}});
    sheet.status = {sheet.title, verdict, kTrendTruth, {}};
    return sheet;
}

namespace
{

SheetRow ledgerEntry(const LedgerRow &row)
{
    const LedgerLine &line = row.line;
    // The cost is in yuan and the winnings in fen, so the cost is scaled before the net is taken.
    const Fen spent = Fen(line.cost) * kFenPerYuan;
    // An open line leaves its winnings and net blank, as a 0 would read like a lost bet.
    const bool settled = line.settled;
    return {{line.issue, CellRole::Label},
            {row.plan, CellRole::Text, row.bought},
            {text::grouped(line.cost), CellRole::Amount},
            {settled ? text::amount(line.winnings) : std::string(), CellRole::Amount},
            {settled ? text::netAmount(line.winnings, spent) : std::string(), CellRole::Net},
            {settled ? "已开奖" : "等待开奖", CellRole::Verdict}};
}

SheetRow ledgerSums(const LedgerTotals &totals, const std::string &net)
{
    // The empty second cell stands under the plans and keeps the sums below their own columns.
    return {{"合计" + std::to_string(totals.settled) + "期", CellRole::Label},
            {},
            {text::grouped(totals.cost), CellRole::Amount},
            {text::amount(totals.winnings), CellRole::Amount},
            {net, CellRole::Net},
            {std::to_string(totals.open) + "条等待开奖", CellRole::Verdict}};
}

}  // namespace

Sheet ledgerSheet(const std::vector<LedgerRow> &rows)
{
    Sheet sheet;
    sheet.title = "成绩单";
    SheetSection entries{headsOf({"期号", "方案", "投注额", "中奖", "净收益", "状态"}), {}};
    std::vector<LedgerLine> lines;
    lines.reserve(rows.size());
    for (const LedgerRow &row : rows) {
        entries.rows.push_back(ledgerEntry(row));
        // What it won, level by level, on a line of its own: no column to widen the table.
        if (row.line.settled && row.line.winnings > 0)
            entries.rows.push_back(noteRow(winningsByLevel(row.line.check)));
        lines.push_back(row.line);
    }
    sheet.sections.push_back(std::move(entries));
    const LedgerTotals totals = ledgerTotals(lines);
    // Worded once, so the sums row and the status show the same figure.
    const std::string net = text::netAmount(totals.winnings, Fen(totals.cost) * kFenPerYuan);
    const std::string verdict = ledgerVerdict(totals);
    sheet.sections.push_back({{}, {ledgerSums(totals, net)}});
    sheet.sections.push_back({{}, {noteRow(verdict)}});
    sheet.status = {sheet.title, "净收益：" + net + "元", verdict, {}};
    return sheet;
}

}  // namespace lorvik
