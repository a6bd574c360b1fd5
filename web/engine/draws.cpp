// Draws: imports, 走势 and the 成绩单.
#include "web/engine/convert.h"

#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/analysis/sheet.h"
#include "core/bench/cases.h"
#include "core/bets/words.h"
#include "core/draws/drawsheets.h"
#include "core/draws/importing.h"
#include "core/draws/issues.h"
#include "core/draws/ledger.h"
#include "core/draws/storedrows.h"
#include "core/draws/trend.h"
#include "core/files/encoding.h"
#include "core/files/history.h"
#include "core/files/historycheck.h"
#include "core/files/historysheet.h"
#include "core/files/planfile.h"
#include "core/files/planjson.h"
#include "core/plan/filter.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/plan/reduced.h"
#include "core/rules/rules.h"
#include "core/text/amounts.h"
#include "core/text/fault.h"
#include "core/text/headings.h"
#include "core/wheel/build.h"
#include "core/wheel/shipped.h"
#include "core/wheel/statements.h"
#include "core/wheel/verify.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace lorvik;
using namespace lorvik::page;

// The draws of a history file's bytes or pasted text, as read: {draws: columns with hasIssue,
// rejectedNote, fault}.
val readDraws(const std::string &bytes, const val &report)
{
    PageProgress progress(report);
    const HistoryRead history = readHistory(bytes, gb18030(), &progress);
    Columns read;
    for (const Draw &draw : history.draws) {
        read.issues.push_back(draw.id);
        read.dates.push_back(draw.date);
        read.numbers.push_back(draw.numbers);
        read.hasIssue.push_back(draw.hasIssue);
    }
    val draws = columnsOf(read.issues, read.dates, read.numbers);
    draws.set("hasIssue", bytesOf(read.hasIssue));
    val answer = val::object();
    answer.set("draws", draws);
    answer.set("rejectedNote", rejectedLinesNote(history.rejected));
    answer.set("fault", faultOf(history.fault));
    return answer;
}

// The numbers a store lookup gives for an issue: `stored(issue)` answers with an array of
// numbers, or undefined for an issue the store does not hold.
std::function<std::optional<NumberSet>(const std::string &)> storeLookup(const val &stored)
{
    return [stored](const std::string &issue) -> std::optional<NumberSet> {
        const val numbers = stored(issue);
        if (numbers.isUndefined() || numbers.isNull())
            return std::nullopt;
        return NumberSet::of(intsOf(numbers));
    };
}

// What importing the draws read does to the store, both in columns: {added: columns, summary}.
// `storedCount` is how many draws the store holds before the import; `storedLengths` holds a
// stored issue of each number of digits, a line each, to name a second way of numbering.
val plannedImport(const val &readColumns, const val &storedColumns, int storedCount,
                  const std::string &storedLengths)
{
    const Columns read = columnsFrom(readColumns);
    std::vector<Draw> draws;
    draws.reserve(read.issues.size());
    for (size_t i = 0; i < read.issues.size(); ++i)
        draws.push_back({read.issues[i], read.numbers[i], read.dates[i],
                         i < read.hasIssue.size() && read.hasIssue[i]});
    const Columns stored = columnsFrom(storedColumns);
    std::unordered_map<std::string, NumberSet> storedNumbers;
    for (size_t i = 0; i < stored.issues.size(); ++i)
        storedNumbers.emplace(stored.issues[i], stored.numbers[i]);
    const ImportPlan plan =
        planImport(draws, [&](const std::string &issue) -> std::optional<NumberSet> {
            const auto found = storedNumbers.find(issue);
            return found == storedNumbers.end() ? std::nullopt
                                                : std::optional<NumberSet>(found->second);
        });
    Columns added;
    for (const StoredDraw &draw : plan.added) {
        added.issues.push_back(draw.issue);
        added.dates.push_back(draw.date);
        added.numbers.push_back(draw.numbers);
    }
    val answer = val::object();
    answer.set("added", columnsOf(added.issues, added.dates, added.numbers));
    std::vector<StoredDraw> lengths;
    if (!storedLengths.empty())
        for (std::string &issue :
             splitLines(storedLengths,
                        size_t(std::count(storedLengths.begin(), storedLengths.end(), '\n')) + 1))
            lengths.push_back({std::move(issue), "", {}});
    answer.set("summary", importSummary(plan, size_t(storedCount) + plan.added.size()) +
                              issueDigitsNote(plan, lengths));
    return answer;
}

// The issues of draws, newest first (by the dates of each way of numbering, as the store orders
// them), from their issues and dates a line each.
std::string newestFirst(const std::string &issueLines, const std::string &dateLines)
{
    std::vector<StoredDraw> draws = issuesAndDates(issueLines, dateLines);
    sortNewestFirst(draws);
    std::vector<std::string> sorted;
    sorted.reserve(draws.size());
    for (StoredDraw &draw : draws)
        sorted.push_back(std::move(draw.issue));
    return linesOf(sorted);
}

// The numbers of each draw, 20 a draw and newest first, in one flat array.
std::vector<NumberSet> drawsOf(const val &flat)
{
    const auto numbers = emscripten::convertJSArrayToNumberVector<std::uint8_t>(flat);
    std::vector<NumberSet> draws;
    draws.reserve(numbers.size() / kDrawn);
    for (size_t at = 0; at + kDrawn <= numbers.size(); at += kDrawn)
        draws.push_back(setOfBytes(numbers, at));
    return draws;
}
// 开奖历史 of the stored draws [{issue, date, numbers}], newest first: only those it lists are
// read.
val drawsList(const val &newest)
{
    const size_t stored = newest["length"].as<size_t>();
    std::vector<StoredDraw> listed;
    listed.reserve(std::min(stored, kDrawsListed));
    for (size_t i = 0; i < stored && i < kDrawsListed; ++i) {
        const val draw = newest[i];
        listed.push_back(
            {draw["issue"].as<std::string>(), draw["date"].as<std::string>(),
             NumberSet::of(emscripten::convertJSArrayToNumberVector<int>(draw["numbers"]))});
    }
    return sheetOf(drawsSheet(listed, stored));
}

// 号码走势 of the last `last` draws (all for 0): its sheet, and for the chart each number's count,
// the count expected, the band and the count axis.
val trendView(const val &flat, int last)
{
    const Trend trend = trendOf(drawsOf(flat), last);
    val numbers = val::array();
    for (const NumberTrend &number : trend.numbers) {
        val row = val::object();
        row.set("number", number.number);
        row.set("drawn", number.drawn);
        numbers.call<void>("push", row);
    }
    val answer = val::object();
    answer.set("sheet", sheetOf(trendSheet(trend, last)));
    answer.set("draws", trend.draws);
    answer.set("numbers", numbers);
    answer.set("expected", trend.expected);
    answer.set("bandLow", trend.bandLow);
    answer.set("bandHigh", trend.bandHigh);
    const CountAxis axis = countAxisOf(trend);
    answer.set("axisLow", axis.low);
    answer.set("axisHigh", axis.high);
    answer.set("axisStep", axis.step);
    return answer;
}

// What one draw of the plan is expected to win, and its standard deviation, in yuan: the
// figures a 成绩单 entry keeps.
val ledgerFigures(const val &object, const val &report)
{
    return answerOfAnalysis(
        object, report, [](val &answer, const Plan &, const Analysis &analysis, PageProgress &) {
            answer.set("expected", analysis.expected);
            answer.set("standardDeviation", analysis.standardDeviation);
        });
}

// 成绩单: the entries [{id, issue, plan (the plan file's JSON), expected, standardDeviation}], each
// settled when `stored(issue)` gives its draw: its sheet, and the entries it lists, in its order,
// as {id, issue, name} for the page's buttons that remove them. An entry whose plan no longer
// reads is left out.
val ledgerView(const val &entries, const val &stored)
{
    const auto lookup = storeLookup(stored);
    std::vector<LedgerRow> rows;
    val listed = val::array();
    const int length = entries["length"].as<int>();
    for (int i = 0; i < length; ++i) {
        const val entry = entries[i];
        const PlanRead read = planFromJson(entry["plan"].as<std::string>());
        if (!read.plan)
            continue;
        const std::string issue = entry["issue"].as<std::string>();
        const std::optional<NumberSet> draw = lookup(issue);
        rows.push_back(
            {settleEntry({issue, *read.plan}, draw ? &*draw : nullptr,
                         entry["expected"].as<double>(), entry["standardDeviation"].as<double>()),
             planName(*read.plan), boughtNumbers(*read.plan)});
        val shown = val::object();
        shown.set("id", entry["id"]);
        shown.set("issue", issue);
        shown.set("name", rows.back().plan);
        listed.call<void>("push", shown);
    }
    val answer = val::object();
    answer.set("sheet", sheetOf(ledgerSheet(rows)));
    answer.set("entries", listed);
    return answer;
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_draws)
{
    emscripten::function("readDraws", &readDraws);
    emscripten::function("planImport", &plannedImport);
    emscripten::function("newestFirst", &newestFirst);
    emscripten::function("nextIssue", &nextIssue);
    emscripten::function(
        "noDrawsYet", +[] { return std::string(text::kNoDrawsYet); });
    emscripten::function("drawsSheet", &drawsList);
    emscripten::function("trend", &trendView);
    emscripten::function("ledgerFigures", &ledgerFigures);
    emscripten::function("ledger", &ledgerView);
    emscripten::function(
        "ledgerHowTo", +[] { return std::string(kLedgerHowTo); });
    emscripten::function("settledByImport", &settledByImport);
    emscripten::function("entryRecorded", &entryRecorded);
}
