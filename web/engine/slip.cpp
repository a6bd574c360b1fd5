// The slip: its summary, typed numbers, ticket pages, 对奖, random picks, the prize table.
#include "web/engine/convert.h"

#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/analysis/sheet.h"
#include "core/bench/cases.h"
#include "core/bets/words.h"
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
#include "core/plan/checksheet.h"
#include "core/plan/filter.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/plan/reduced.h"
#include "core/plan/ticketsheet.h"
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

val summary(const val &object)
{
    return summaryOf(planOf(object));
}

val parsedNumbers(const std::string &typed)
{
    const NumbersParse parsed = parseNumbers(typed);
    val result = val::object();
    result.set("numbers", arrayOf(parsed.numbers));
    result.set("fault", faultOf(parsed.fault));
    return result;
}

val parsedDraw(const std::string &typed)
{
    const DrawParse parsed = parseDraw(typed);
    val result = val::object();
    result.set("numbers", arrayOf(parsed.draw.numbers()));
    result.set("fault", faultOf(parsed.fault));
    return result;
}

// Tickets [from, from + count) of the plan, as the slip writes them.
val ticketPage(const val &object, double from, int count)
{
    const Plan plan = planOf(object);
    val page = val::array();
    const auto total = double(ticketCount(plan));
    for (double rank = from; rank < from + count && rank < total; ++rank)
        page.call<void>("push", text::numbers(ticketAt(plan, std::int64_t(rank))));
    return page;
}

// A page of the plan's tickets from rank `from`, at most `count`. A packed list's page comes as a
// list of its own, with the whole list's summary {name, count}.
val ticketSheet(const val &object, double from, int count, const val &whole)
{
    const Plan plan = planOf(object);
    std::vector<NumberSet> tickets;
    if (whole.isUndefined() || whole.isNull()) {
        const auto total = double(ticketCount(plan));
        for (double rank = from; rank < from + count && rank < total; ++rank)
            tickets.push_back(ticketAt(plan, std::int64_t(rank)));
        return sheetOf(
            ticketPageSheet(planName(plan), std::int64_t(total), std::int64_t(from), tickets));
    }
    const size_t shown = std::min(plan.tickets.size(), size_t(count));
    tickets.assign(plan.tickets.begin(), plan.tickets.begin() + std::ptrdiff_t(shown));
    return sheetOf(ticketPageSheet(whole["name"].as<std::string>(),
                                   std::int64_t(whole["count"].as<double>()), std::int64_t(from),
                                   tickets));
}

// The check of a plan against a draw: the prize levels, then the totals.
val checked(const val &object, const val &drawNumbers)
{
    val sheets = val::array();
    for (const Sheet &sheet : checkPageSheets(planOf(object), NumberSet::of(intsOf(drawNumbers))))
        sheets.call<void>("push", sheetOf(sheet));
    val answer = val::object();
    answer.set("sheets", sheets);
    return answer;
}

// Random numbers from the engine's generator, seeded by the page.
val randomPick(double seed, int count)
{
    Random random{std::uint64_t(seed)};
    return arrayOf(randomNumbers(random, count).numbers());
}

val prizeTableSheet()
{
    return sheetOf(prizeSheet());
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_slip)
{
    emscripten::function("summary", &summary);
    emscripten::function("parseNumbers", &parsedNumbers);
    emscripten::function("parseDraw", &parsedDraw);
    emscripten::function("ticketPage", &ticketPage);
    emscripten::function("ticketSheet", &ticketSheet);
    emscripten::function("check", &checked);
    emscripten::function("randomPick", &randomPick);
    emscripten::function("prizeTable", &prizeTableSheet);
}
