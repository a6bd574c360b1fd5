// The slip: the page's one lorvik::Slip and what the player does to it; summaries, typed numbers,
// ticket pages, 对奖, random picks, the prize table.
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
#include "core/slip/slip.h"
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
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace lorvik;
using namespace lorvik::page;

// Works on the plan object passed in, so it can describe a plan without touching the page's slip.
val summary(const val &object)
{
    return summaryOf(planOf(object));
}

// Both `numbers` and `fault` are set whether or not the text parses, so a caller has to look at
// `fault` before it uses `numbers`.
val parsedNumbers(const std::string &typed)
{
    const NumbersParse parsed = parseNumbers(typed);
    val result = val::object();
    result.set("numbers", arrayOf(parsed.numbers));
    result.set("fault", faultOf(parsed.fault));
    return result;
}

// Answers in the same shape as parsedNumbers, with the numbers taken out of the parsed draw.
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
    // Stops at whichever end comes first: from 20 with count 10 in a plan of 25 tickets gives
    // ranks 20 to 24, and a `from` at or past the total gives an empty array.
    for (double rank = from; rank < from + count && rank < total; ++rank)
        page.call<void>("push", text::numbers(ticketAt(plan, std::int64_t(rank))));
    return page;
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
    // The seed comes over as a JavaScript number. The cast drops its fraction and is defined only
    // for values that fit 64 unsigned bits, so the page must not pass a negative one.
    Random random{std::uint64_t(seed)};
    return arrayOf(randomNumbers(random, count).numbers());
}

val prizeTableSheet()
{
    return sheetOf(prizeSheet());
}

// The page's slip. A list opened on it is held here, once, however long.
Slip &slip()
{
    // Built on the first call and kept for as long as the module lives. The slip functions below
    // all work on this one object; those that change it return nothing, so the page calls slipView
    // afterwards to see the result.
    static Slip theSlip;
    return theSlip;
}

// Indexed by the value of Slip::Kind, so the order must follow that enum. slipSetKind reads the
// same table backwards, and slipKept stores these names, so renaming one makes slips already kept
// restore differently.
const char *const kKindNames[] = {"fushi", "dantuo", "wheel"};
// Indexed by the value of the role the slip gives a number; the order must follow that enum.
const char *const kRoleNames[] = {"", "pick", "banker"};

const char *kindName(Slip::Kind kind)
{
    return kKindNames[static_cast<int>(kind)];
}

// Uses the two keys that slipKept writes by hand for the promise of a built wheel.
val promiseOf(Plan::Promise promise)
{
    val object = val::object();
    object.set("ifDrawn", promise.ifDrawn);
    object.set("hits", promise.hits);
    return object;
}

// The slip as the page shows it: each number's role (roles[n], "" for none), the choices, the
// fields with their faults, the summary and which of the slip's parts apply.
val slipView()
{
    const Slip &s = slip();
    val roles = val::array();
    // An empty entry for index 0, so that roles[n] belongs to number n and the page needs no shift
    // by one.
    roles.call<void>("push", std::string());
    for (int number = 1; number <= kNumbers; ++number)
        roles.call<void>("push", std::string(kRoleNames[static_cast<int>(s.role(number))]));
    val view = val::object();
    view.set("roles", roles);
    view.set("numbers", arrayOf(s.numbers().numbers()));
    view.set("kind", kindName(s.kind()));
    view.set("playType", s.playType());
    view.set("promise", promiseOf(s.promise()));
    view.set("numbersText", s.numbersText());
    view.set("bankersText", s.bankersText());
    view.set("numbersFault", s.numbersFault() ? text::fault(s.numbersFault()) : std::string());
    view.set("bankersFault", s.bankersFault() ? text::fault(s.bankersFault()) : std::string());
    view.set("refusal", faultOf(s.refusal()));
    view.set("summary", s.summary());
    view.set("name", planName(*s.plan()));
    // A double, because a 64-bit integer does not cross to JavaScript as an ordinary number; whole
    // counts stay exact up to 2^53.
    view.set("tickets", double(s.tickets()));
    view.set("holdsList", s.holdsList());
    view.set("buildsWheel", s.buildsWheel());
    view.set("showsPromise", s.showsPromise());
    view.set("hasBuiltWheel", s.hasBuiltWheel());
    view.set("hasTicketList", s.hasTicketList());
    view.set("filters", s.filters());
    return view;
}

// The slip's plan in the plan file's shape, its tickets packed.
val slipPlan()
{
    const Plan &plan = *slip().plan();
    // Copies everything but the tickets, so that objectOf does not turn a long list into arrays
    // only for the packed bytes to replace it below. Any Plan field not copied here reaches the
    // page with its default value.
    Plan shape;
    shape.kind = plan.kind;
    shape.playType = plan.playType;
    shape.numbers = plan.numbers;
    shape.bankers = plan.bankers;
    shape.promise = plan.promise;
    val object = objectOf(shape);
    object.set("tickets", bytesOfTickets(plan.tickets));
    return object;
}

void slipTap(int number)
{
    slip().tap(number);
}

void slipTypeNumbers(const std::string &text)
{
    slip().typeNumbers(text);
}

void slipTypeBankers(const std::string &text)
{
    slip().typeBankers(text);
}

void slipClear()
{
    slip().clear();
}

void slipFillRandomly(double seed)
{
    // A new generator for each call, so nothing carries over from an earlier fill.
    Random random{std::uint64_t(seed)};
    slip().fillRandomly(random);
}

void slipSetKind(const std::string &name)
{
    // Looks the name up in kKindNames; a name that is not there leaves the slip as it was. The
    // bound must match the length of the table.
    for (int kind = 0; kind < 3; ++kind)
        if (name == kKindNames[kind])
            slip().setKind(Slip::Kind(kind));
}

void slipSetPlayType(int playType)
{
    slip().setPlayType(playType);
}

void slipSetPromise(int ifDrawn, int hits)
{
    slip().setPromise({ifDrawn, hits});
}

// A plan in the plan file's shape, its tickets as arrays or packed.
void slipSetPlan(const val &object)
{
    // Handed over as a shared pointer to a const plan, so passing on a long list copies no
    // tickets.
    slip().setPlan(std::make_shared<const Plan>(planOf(object)));
}

// A page of the slip's tickets from rank `from`, at most `count`.
val slipTicketSheet(double from, int count)
{
    const Plan &plan = *slip().plan();
    const std::int64_t total = slip().tickets();
    std::vector<NumberSet> tickets;
    // With 45 tickets, from 40 and count 20 collect ranks 40 to 44. The sheet also gets the total
    // and the first rank, which the collected tickets alone cannot tell it.
    for (auto rank = std::int64_t(from); rank < std::int64_t(from) + count && rank < total; ++rank)
        tickets.push_back(ticketAt(plan, rank));
    return sheetOf(ticketPageSheet(planName(plan), total, std::int64_t(from), tickets));
}

// The slip as the page keeps it across a reload, in the layout it always had: {playType, kind,
// tickets, wheel, picks, bankers, wheelIf, wheelHits}, with an opened list's tickets and a
// reduced bet built.
std::string jsonOf(const std::vector<int> &numbers)
{
    // The comma goes before each element but the first: 3 and 7 give "[3,7]", and an empty list
    // gives "[]". Only integers are written, so nothing needs escaping.
    std::string json = "[";
    for (size_t i = 0; i < numbers.size(); ++i)
        json += (i ? "," : "") + std::to_string(numbers[i]);
    return json + "]";
}

std::string jsonOf(const std::vector<NumberSet> &tickets)
{
    // Nests the overload above, so two tickets come out as "[[1,2,3],[4,5,6]]", the plain arrays
    // slipRestore looks for.
    std::string json = "[";
    for (size_t i = 0; i < tickets.size(); ++i)
        json += (i ? "," : "") + jsonOf(tickets[i].numbers());
    return json + "]";
}

std::string slipKept()
{
    const Slip &s = slip();
    const Plan &plan = *s.plan();
    const std::string promise = "{\"ifDrawn\":" + std::to_string(s.promise().ifDrawn) +
                                ",\"hits\":" + std::to_string(s.promise().hits) + "}";
    // Written only when a reduced bet has been built. slipRestore ignores a `wheel` that is not an
    // object, so "null" stands for none.
    const std::string wheel =
        s.hasBuiltWheel()
            ? "{\"kind\":\"tickets\",\"playType\":" + std::to_string(plan.playType) +
                  ",\"numbers\":" + jsonOf(plan.numbers.numbers()) + ",\"promise\":" + promise +
                  ",\"tickets\":" + jsonOf(plan.tickets) + "}"
            : "null";
    // A play type of 0 is written as 5, which is also what slipRestore assumes when the field is
    // missing. wheelIf and wheelHits are written as strings, not numbers; keptInt reads either
    // form.
    return "{\"playType\":" + std::to_string(s.playType() ? s.playType() : 5) + ",\"kind\":\"" +
           kindName(s.kind()) +
           "\",\"tickets\":" + (s.holdsList() ? jsonOf(plan.tickets) : "null") +
           ",\"wheel\":" + wheel + ",\"picks\":" + jsonOf(s.numbers().numbers()) +
           ",\"bankers\":" + jsonOf(s.bankers().numbers()) + ",\"wheelIf\":\"" +
           std::to_string(s.promise().ifDrawn) + "\",\"wheelHits\":\"" +
           std::to_string(s.promise().hits) + "\"}";
}

// A kept slip back, as slipKept wrote it or the page before it: the reduced bet built first, then
// the numbers with their kind and play type, the promise, and an opened list last.
bool isArray(const val &value)
{
    // Asked of JavaScript itself, because typeof says "object" for an array too.
    return val::global("Array").call<bool>("isArray", value);
}

bool isObject(const val &value)
{
    // typeof null is also "object" in JavaScript, hence the separate test. Arrays pass as well.
    return !value.isNull() && value.typeOf().as<std::string>() == "object";
}

int keptInt(const val &value, int fallback)
{
    // Numbers are taken as they are, strings go through JavaScript's Number(), and anything else
    // becomes NaN and so the fallback. "7" gives 7 and "abc" gives the fallback, but an empty
    // string gives 0, since Number("") is 0.
    const double number = value.isNumber()   ? value.as<double>()
                          : value.isString() ? val::global("Number")(value).as<double>()
                                             : NAN;
    // Clamped while still a double, because casting one too large for an int is undefined: 5000
    // becomes 1000 and -20 becomes -1.
    return std::isfinite(number) ? int(std::clamp(number, -1.0, 1000.0)) : fallback;
}

NumberSet keptNumbers(const val &array)
{
    NumberSet numbers;
    if (!isArray(array))
        return numbers;
    // The range is tested before the cast, so NaN, which fails both comparisons, and values
    // outside 1 to kNumbers are dropped. A fraction is cut off: 3.7 becomes 3.
    for (double number : emscripten::vecFromJSArray<double>(array))
        if (number >= 1 && number <= kNumbers)
            numbers.insert(int(number));
    return numbers;
}

void slipRestore(const val &kept)
{
    Slip &s = slip();
    const val wheel = kept["wheel"];
    // The tests run in this order because reading a property of null or undefined throws in
    // JavaScript: `wheel` has to be known as an object before its tickets are looked at. For the
    // same reason `kept` itself must be an object.
    if (isObject(wheel) && isArray(wheel["tickets"]) && isObject(wheel["promise"])) {
        Plan built = planOf(wheel);
        // The kind is set here whatever the record says, since its tickets are what is being
        // restored.
        built.kind = Plan::Kind::Tickets;
        s.setPlan(std::make_shared<const Plan>(std::move(built)));
    }
    const std::string kind = kept["kind"].isString() ? kept["kind"].as<std::string>() : "";
    Plan numbers;
    // Only "dantuo" becomes a banker bet. "fushi", "wheel", a missing kind and unknown names all
    // start as a multiple bet, and "wheel" is switched over further down.
    numbers.kind = kind == "dantuo" ? Plan::Kind::BankerDrag : Plan::Kind::Multiple;
    // A missing play type becomes 5, 0 becomes 1, and anything above kPlayTypes comes down to it.
    numbers.playType = std::clamp(keptInt(kept["playType"], 5), 1, kPlayTypes);
    numbers.bankers = kind == "dantuo" ? keptNumbers(kept["bankers"]) : NumberSet();
    // The bankers are joined in so that they are among the plan's numbers even when the kept picks
    // leave them out.
    numbers.numbers = keptNumbers(kept["picks"]) | numbers.bankers;
    s.setPlan(std::make_shared<const Plan>(std::move(numbers)));
    // After setPlan, because the plan just set is a multiple bet and the reduced kind has to be
    // chosen on top of it.
    if (kind == "wheel")
        s.setKind(Slip::Kind::Reduced);
    const int ifDrawn = keptInt(kept["wheelIf"], 0);
    const int hits = keptInt(kept["wheelHits"], 0);
    // Missing or unreadable values come back as 0, and then the slip keeps the promise it already
    // has.
    if (ifDrawn > 0 && hits > 0)
        s.setPromise({ifDrawn, hits});
    if (isArray(kept["tickets"])) {
        // Starts from a fresh plan holding only the kind and the tickets, so none of the picks or
        // bankers above end up in the opened list.
        Plan list;
        list.kind = Plan::Kind::Tickets;
        list.tickets = ticketsOf(kept["tickets"]);
        s.setPlan(std::make_shared<const Plan>(std::move(list)));
    }
}

}  // namespace

// The strings are the names the page calls and differ in places from the C++ ones, such as "check"
// for checked. Renaming a string breaks the page; renaming a function does not.
EMSCRIPTEN_BINDINGS(lorvik_slip)
{
    emscripten::function("summary", &summary);
    emscripten::function("parseNumbers", &parsedNumbers);
    emscripten::function("parseDraw", &parsedDraw);
    emscripten::function("ticketPage", &ticketPage);
    emscripten::function("check", &checked);
    emscripten::function("randomPick", &randomPick);
    emscripten::function("prizeTable", &prizeTableSheet);
    emscripten::function("slipView", &slipView);
    emscripten::function("slipPlan", &slipPlan);
    emscripten::function("slipTap", &slipTap);
    emscripten::function("slipTypeNumbers", &slipTypeNumbers);
    emscripten::function("slipTypeBankers", &slipTypeBankers);
    emscripten::function("slipClear", &slipClear);
    emscripten::function("slipFillRandomly", &slipFillRandomly);
    emscripten::function("slipSetKind", &slipSetKind);
    emscripten::function("slipSetPlayType", &slipSetPlayType);
    emscripten::function("slipSetPromise", &slipSetPromise);
    emscripten::function("slipSetPlan", &slipSetPlan);
    emscripten::function("slipTicketSheet", &slipTicketSheet);
    emscripten::function("slipKept", &slipKept);
    emscripten::function("slipRestore", &slipRestore);
}
