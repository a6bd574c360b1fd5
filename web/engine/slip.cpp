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

// The check of a plan against a draw: a row per play type and hit count that has tickets.
val checked(const val &object, const val &drawNumbers)
{
    const Plan plan = planOf(object);
    const CheckResult result = checkPlan(plan, NumberSet::of(intsOf(drawNumbers)));
    val rows = val::array();
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = p; h >= 0; --h) {
            const std::int64_t tickets = result.tickets[size_t(p)][size_t(h)];
            if (tickets == 0)
                continue;
            val row = val::object();
            row.set("playType", p);
            row.set("hits", h);
            row.set("tickets", double(tickets));
            row.set("prize", text::amount(prizeFen(p, h)));
            row.set("total", text::amount(Fen(tickets) * prizeFen(p, h)));
            rows.call<void>("push", row);
        }
    const Fen cost = Fen(planCost(plan)) * kFenPerYuan;
    val answer = val::object();
    answer.set("rows", rows);
    answer.set("winningTickets", double(result.winningTickets()));
    answer.set("winnings", text::amount(result.winnings()));
    answer.set("cost", text::amount(cost));
    answer.set("net", text::netAmount(result.winnings(), cost));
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
    emscripten::function("check", &checked);
    emscripten::function("randomPick", &randomPick);
    emscripten::function("prizeTable", &prizeTableSheet);
}
