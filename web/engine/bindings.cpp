// The engine as the page sees it: plain JavaScript objects in and out. A plan is
// {kind: "fushi" | "dantuo" | "tickets", playType, numbers: [...], bankers: [...],
//  tickets: [[...], ...], promise: {ifDrawn, hits}}, the shape of the plan file.
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/rules/rules.h"
#include "core/text/amounts.h"
#include "core/text/fault.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace
{

using emscripten::val;
using namespace lorvik;

std::vector<int> intsOf(const val &array)
{
    if (array.isUndefined() || array.isNull())
        return {};
    return emscripten::vecFromJSArray<int>(array);
}

val arrayOf(const std::vector<int> &numbers)
{
    val array = val::array();
    for (int number : numbers)
        array.call<void>("push", number);
    return array;
}

Plan planOf(const val &object)
{
    Plan plan;
    const std::string kind = object["kind"].isString() ? object["kind"].as<std::string>() : "";
    plan.kind = kind == "dantuo"    ? Plan::Kind::BankerDrag
                : kind == "tickets" ? Plan::Kind::Tickets
                                    : Plan::Kind::Multiple;
    plan.playType = object["playType"].isNumber() ? object["playType"].as<int>() : 0;
    plan.numbers = NumberSet::of(intsOf(object["numbers"]));
    plan.bankers = NumberSet::of(intsOf(object["bankers"]));
    const val tickets = object["tickets"];
    if (!tickets.isUndefined() && !tickets.isNull()) {
        const int length = tickets["length"].as<int>();
        plan.tickets.reserve(size_t(length));
        for (int i = 0; i < length; ++i)
            plan.tickets.push_back(NumberSet::of(intsOf(tickets[i])));
    }
    const val promise = object["promise"];
    if (!promise.isUndefined() && !promise.isNull()) {
        plan.promise.ifDrawn = promise["ifDrawn"].as<int>();
        plan.promise.hits = promise["hits"].as<int>();
    }
    return plan;
}

val faultOf(const Fault &fault)
{
    return fault ? val(text::fault(fault)) : val::null();
}

val summary(const val &object)
{
    const Plan plan = planOf(object);
    val result = val::object();
    result.set("text", planSummary(plan));
    result.set("name", planName(plan));
    result.set("fault", faultOf(incompleteReason(plan)));
    result.set("count", double(ticketCount(plan)));
    result.set("cost", double(planCost(plan)));
    return result;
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

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik)
{
    emscripten::function("summary", &summary);
    emscripten::function("parseNumbers", &parsedNumbers);
    emscripten::function("parseDraw", &parsedDraw);
    emscripten::function("ticketPage", &ticketPage);
    emscripten::function("check", &checked);
    emscripten::function("randomPick", &randomPick);
}
