// Plan files, ticket lists and draw histories read and written.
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

std::string planFileText(const val &object)
{
    return planJson(planOf(object));
}

// A plan file or a ticket list the player picked, as its bytes: {plan} or {fault}. A ticket list
// comes packed, {plan: {kind: "tickets", tickets: packed}, summary}, however long it is.
val openedPlan(const std::string &bytes, const val &report)
{
    PageProgress progress(report);
    const PlanRead read = readPlan(bytes, &progress);
    val answer = val::object();
    if (!read.plan) {
        answer.set("fault", text::fault(read.fault));
        return answer;
    }
    const Plan &plan = *read.plan;
    if (plan.kind != Plan::Kind::Tickets || plan.isReduced()) {
        answer.set("plan", objectOf(plan));
        return answer;
    }
    val list = val::object();
    list.set("kind", "tickets");
    list.set("tickets", bytesOfTickets(plan.tickets));
    answer.set("plan", list);
    answer.set("summary", summaryOf(plan));
    return answer;
}

// The plan file of the plan: {text}, or {fault} for a plan larger than a plan file may be, known
// before its text is built.
val planFile(const val &object)
{
    const Plan plan = planOf(object);
    val answer = val::object();
    if (const Fault fault = planJsonFault(plan))
        answer.set("fault", text::fault(fault));
    else
        answer.set("text", planJson(plan));
    return answer;
}

// How much of a file's start planFileFault needs.
constexpr int kPlanHeadBytesForPage = int(kPlanHeadBytes);

// Whether a file of `size` bytes starting with `head` is larger than any plan can be: the fault
// named, or null. Asked before the file is read.
val planFileFault(double size, const std::string &head)
{
    return faultOf(planFileSizeFault(std::int64_t(size), head));
}

// A history from a file's bytes or pasted text, checked against the plan.
val checkedHistory(const val &object, const std::string &bytes, const val &report)
{
    const Plan plan = planOf(object);
    val answer = val::object();
    if (const Fault fault = incompleteReason(plan)) {
        answer.set("fault", text::fault(fault));
        return answer;
    }
    PageProgress progress(report);
    const HistoryRead history = readHistory(bytes, gb18030(), &progress);
    if (history.fault) {
        answer.set("fault", text::fault(history.fault));
        return answer;
    }
    val rejected = val::array();
    for (const RejectedLine &line : history.rejected)
        rejected.call<void>("push", rejectedText(line));
    answer.set("rejected", rejected);
    const std::vector<HistoryRow> rows = checkHistory(plan, history.draws, 1, &progress);
    answer.set("sheet", sheetOf(historySheet(plan, rows, 100000, int(history.draws.size()))));
    return answer;
}

// Whether a file of `size` bytes starting with `head` is too large to be a history: the fault
// named, or null. Asked before the page reads the file.
val historyFileFault(double size, const std::string &head)
{
    return faultOf(historySizeFault(std::int64_t(size), head));
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_files)
{
    emscripten::function("planFileText", &planFileText);
    emscripten::function("openPlan", &openedPlan);
    emscripten::function("checkHistory", &checkedHistory);
    emscripten::function("historyFileFault", &historyFileFault);
    emscripten::function("planFileFault", &planFileFault);
    emscripten::constant("planHeadBytes", kPlanHeadBytesForPage);
    emscripten::constant("packedTicketBytes", kPlayTypes);
    emscripten::function("planFile", &planFile);
}
