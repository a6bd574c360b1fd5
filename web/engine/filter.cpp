// 条件过滤: the tickets a filter keeps and what they cost.
#include "web/engine/convert.h"

#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/analysis/filtercostsheet.h"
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

// [low, high], either side null to keep the default bound.
Span spanOf(const val &pair, Span bounds)
{
    if (pair.isUndefined() || pair.isNull())
        return bounds;
    const auto side = [](const val &value, int otherwise) {
        return value.isNumber() ? value.as<int>() : otherwise;
    };
    return {side(pair[0], bounds.low), side(pair[1], bounds.high)};
}

// {sum: [low, high], odd, big, zones: [[low, high] x 4], longestRun, tails, ac, required: [...],
// excluded: [...]}; a bound left out keeps every ticket.
TicketFilter filterOf(const val &object)
{
    TicketFilter filter;
    filter.sum = spanOf(object["sum"], filter.sum);
    filter.odd = spanOf(object["odd"], filter.odd);
    filter.big = spanOf(object["big"], filter.big);
    const val zones = object["zones"];
    if (!zones.isUndefined() && !zones.isNull())
        for (size_t i = 0; i < filter.zones.size(); ++i)
            filter.zones[i] = spanOf(zones[i], filter.zones[i]);
    filter.longestRun = spanOf(object["longestRun"], filter.longestRun);
    filter.tails = spanOf(object["tails"], filter.tails);
    filter.ac = spanOf(object["ac"], filter.ac);
    filter.required = NumberSet::of(intsOf(object["required"]));
    filter.excluded = NumberSet::of(intsOf(object["excluded"]));
    return filter;
}

// How many tickets of the multiple bet over `numbers` the filter keeps, or why it cannot filter.
val keptCount(const val &numbers, int playType, const val &filter)
{
    const NumberSet pool = NumberSet::of(intsOf(numbers));
    val answer = val::object();
    if (const Fault refusal = filterRefusal(pool, playType))
        answer.set("fault", text::fault(refusal));
    else
        answer.set("count", double(countFiltered(pool, playType, filterOf(filter))));
    return answer;
}

// The tickets the filter keeps.
val keptTickets(const val &numbers, int playType, const val &filter)
{
    const NumberSet pool = NumberSet::of(intsOf(numbers));
    val answer = val::object();
    if (const Fault refusal = filterRefusal(pool, playType))
        answer.set("fault", text::fault(refusal));
    else
        answer.set("tickets", arrayOfTickets(filteredTickets(pool, playType, filterOf(filter))));
    return answer;
}

// What the kept tickets buy in one draw against the whole multiple bet, as a sheet; the panel
// beside it shows the conditions.
val keptCost(const val &numbers, int playType, const val &filter, const val &report)
{
    Plan multiple;
    multiple.playType = playType;
    multiple.numbers = NumberSet::of(intsOf(numbers));
    val answer = val::object();
    if (const Fault refusal = filterRefusal(multiple.numbers, playType)) {
        answer.set("fault", text::fault(refusal));
        return answer;
    }
    PageProgress progress(report);
    const std::vector<NumberSet> kept =
        filteredTickets(multiple.numbers, playType, filterOf(filter));
    const FilterCost cost = filterCost(multiple.numbers, playType, kept, &progress, 1);
    answer.set("sheet", sheetOf(filterCostSheet(multiple, {}, cost)));
    return answer;
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_filter)
{
    emscripten::function("filterCount", &keptCount);
    emscripten::function("filterTickets", &keptTickets);
    emscripten::function("filterCost", &keptCost);
}
