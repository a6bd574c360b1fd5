// Reduced bets: built, verified and repaired.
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
#include "core/wheel/wheelsheet.h"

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

// A reduced bet over the plan's numbers for its promise: the shipped set, improved by a search
// (from `start` when 继续优化 asks, which then says what it found), checked whole.
val builtWheel(const val &object, double seed, bool improve, const val &report)
{
    Plan promised = planOf(object);
    // Keeps the plan as it came, because the next lines empty `promised` of its tickets while the
    // improving run still needs them, both as its starting point and for the count before.
    const Plan asked = promised;
    promised.kind = Plan::Kind::Tickets;
    promised.tickets.clear();
    const WheelParams params = wheelParamsOf(promised);
    val answer = val::object();
    // Refused before any search starts. The answer then has only `fault`; a successful one has
    // `plan` and `sheet` and no `fault`.
    if (const Fault refusal = wheelRefusal(params)) {
        answer.set("fault", text::fault(refusal));
        return answer;
    }
    WheelSearch search;
    search.seed = std::uint64_t(seed);
    // Without `improve` the start is left unset, even if the plan came with tickets.
    if (improve)
        search.start = wheelTicketsOf(asked);
    // One progress object serves both the search and the analysis, so the page's `report` hears
    // about both.
    PageProgress progress(report);
    const WheelResult wheel = buildWheel(params, shippedWheels(), nullptr, search, &progress);
    // A set whose check does not hold is never handed out: the page gets this fault and no plan.
    if (!wheel.check.holds) {
        answer.set("fault", std::string("缩水未通过验证，未采用"));
        return answer;
    }
    // Built from the emptied copy and the new tickets, so none of the old tickets can slip into
    // the result.
    const Plan plan = reducedPlan(promised, wheel.tickets);
    const Analysis analysis = analyze(plan, Game::lorvik(), &progress, 1, 1);
    answer.set("plan", objectOf(plan));
    answer.set("sheet", sheetOf(wheelSheet(plan, wheel, analysis)));
    // Compares the ticket counts before and after the search, so it needs the untouched `asked`.
    if (improve)
        answer.set("improvement", wheelImprovementText(std::int64_t(asked.tickets.size()),
                                                       std::int64_t(wheel.tickets.size())));
    return answer;
}

// A ticket list against a promise: the verdict first, then the cases that fail, up to ten.
val verifiedWheel(const val &tickets, int ifDrawn, int hits, const val &report)
{
    PageProgress progress(report);
    // Converted once and kept in a variable, because the sheet also needs the number of tickets
    // checked.
    const std::vector<NumberSet> list = ticketsOf(tickets);
    const WheelVerdict verdict = verifyWheel(list, ifDrawn, hits, &progress);
    val answer = val::object();
    // The bare verdict, so the page can act on it without reading the sheet.
    answer.set("holds", verdict.holds());
    answer.set("sheet", sheetOf(verifySheet(std::int64_t(list.size()), verdict)));
    return answer;
}

// The tickets that make the promise hold, and what the repair says.
val repairedWheel(const val &tickets, int ifDrawn, int hits, const val &report)
{
    PageProgress progress(report);
    const WheelRepair repair = repairWheel(ticketsOf(tickets), ifDrawn, hits, &progress);
    val answer = val::object();
    // All three fields are set whether or not the repair worked, so `fault` decides whether
    // `added` may be used.
    answer.set("added", arrayOfTickets(repair.added));
    answer.set("text", repairText(repair));
    answer.set("fault", faultOf(repair.fault));
    return answer;
}

}  // namespace

// These strings are what the page calls; the C++ functions have other names, so that builtWheel
// does not clash with the engine's buildWheel.
EMSCRIPTEN_BINDINGS(lorvik_wheel)
{
    emscripten::function("buildWheel", &builtWheel);
    emscripten::function("verifyWheel", &verifiedWheel);
    emscripten::function("repairWheel", &repairedWheel);
}
