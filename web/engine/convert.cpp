/*
 * Translates between the page's JavaScript values and the engine's structs, in both directions and
 * without keeping state between calls. On the way in, planOf rebuilds a plan from a loosely filled
 * object and columnsFrom cuts draws out of flat bytes and joined lines. On the way out, sheets,
 * plans and faults become plain objects, while ticket lists and draws can leave as packed bytes.
 * answerOfAnalysis ties the two directions together: it reads a plan, refuses an incomplete one,
 * and otherwise lets its caller fill the answer from the analysis.
 */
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

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lorvik::page
{

// A field the page left out reads as an empty list, which is how planOf accepts plans without
// bankers or numbers.
std::vector<int> intsOf(const val &array)
{
    if (array.isUndefined() || array.isNull())
        return {};
    return emscripten::vecFromJSArray<int>(array);
}

// isView is true for typed arrays and false for ordinary arrays, so it tells a packed ticket list
// from an array of arrays.
bool isBytes(const val &value)
{
    return val::global("ArrayBuffer").call<bool>("isView", value);
}

// Byte i belongs to ticket i / kPlayTypes. The zeros that pad a shorter ticket are passed to
// insert like the rest.
std::vector<NumberSet> ticketsOfBytes(const val &packed)
{
    const auto bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(packed);
    std::vector<NumberSet> tickets(bytes.size() / kPlayTypes);
    for (size_t i = 0; i < bytes.size(); ++i)
        tickets[i / kPlayTypes].insert(bytes[i]);
    return tickets;
}

val bytesOfTickets(const std::vector<NumberSet> &tickets)
{
    // The vector starts zeroed, so slots a short ticket does not fill are already its padding.
    std::vector<std::uint8_t> bytes(tickets.size() * kPlayTypes);
    size_t at = 0;
    for (const NumberSet &ticket : tickets) {
        size_t i = at;
        // Each round takes the lowest set bit and then clears it, so numbers come out ascending.
        // Bit 0 of low is 1 and bit 0 of high is 65: a ticket of 3 and 70 has bit 2 of low and bit
        // 5 of high. The bound on i keeps a ticket with too many numbers out of the next one's
        // slots.
        for (std::uint64_t bits = ticket.low; bits != 0 && i < at + kPlayTypes; bits &= bits - 1)
            bytes[i++] = std::uint8_t(__builtin_ctzll(bits) + 1);
        for (std::uint64_t bits = ticket.high; bits != 0 && i < at + kPlayTypes; bits &= bits - 1)
            bytes[i++] = std::uint8_t(__builtin_ctzll(bits) + 65);
        at += kPlayTypes;
    }
    // typed_memory_view only points into WebAssembly memory, and the vector is freed on return;
    // slice gives the page its own copy.
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

std::vector<NumberSet> ticketsOf(const val &array)
{
    // This test must come first: a typed array also has a length, and the loop below would take
    // each of its bytes for a ticket.
    if (isBytes(array))
        return ticketsOfBytes(array);
    std::vector<NumberSet> tickets;
    const int length = array["length"].as<int>();
    tickets.reserve(size_t(length));
    for (int i = 0; i < length; ++i)
        tickets.push_back(NumberSet::of(intsOf(array[i])));
    return tickets;
}

val arrayOf(const std::vector<int> &numbers)
{
    val array = val::array();
    for (int number : numbers)
        array.call<void>("push", number);
    return array;
}

val arrayOfTickets(const std::vector<NumberSet> &tickets)
{
    val array = val::array();
    for (const NumberSet &ticket : tickets)
        array.call<void>("push", arrayOf(ticket.numbers()));
    return array;
}

Plan planOf(const val &object)
{
    Plan plan;
    const std::string kind = object["kind"].isString() ? object["kind"].as<std::string>() : "";
    // Anything but the two names tested, including a missing or unknown kind, becomes a multiple
    // bet.
    plan.kind = kind == "dantuo"    ? Plan::Kind::BankerDrag
                : kind == "tickets" ? Plan::Kind::Tickets
                                    : Plan::Kind::Multiple;
    plan.playType = object["playType"].isNumber() ? object["playType"].as<int>() : 0;
    plan.numbers = NumberSet::of(intsOf(object["numbers"]));
    plan.bankers = NumberSet::of(intsOf(object["bankers"]));
    const val tickets = object["tickets"];
    if (!tickets.isUndefined() && !tickets.isNull())
        plan.tickets = ticketsOf(tickets);
    const val promise = object["promise"];
    // Without a promise the plan keeps its default one; objectOf likewise leaves the key out
    // unless ifDrawn is above 0.
    if (!promise.isUndefined() && !promise.isNull()) {
        plan.promise.ifDrawn = promise["ifDrawn"].as<int>();
        plan.promise.hits = promise["hits"].as<int>();
    }
    return plan;
}

// No fault becomes null, so the page can test the value directly.
val faultOf(const Fault &fault)
{
    return fault ? val(text::fault(fault)) : val::null();
}

val summaryOf(const Plan &plan)
{
    val result = val::object();
    result.set("text", planSummary(plan));
    result.set("name", planName(plan));
    result.set("fault", faultOf(incompleteReason(plan)));
    // Count and cost cross as JavaScript numbers, exact up to 2^53. They are set even when fault
    // is.
    result.set("count", double(ticketCount(plan)));
    result.set("cost", double(planCost(plan)));
    return result;
}

const char *roleName(CellRole role)
{
    // Indexed by the enum's value, so the order must match CellRole, and a new role needs its name
    // here at the same position.
    static const char *const names[] = {"text",   "head",    "label",   "count", "amount",
                                        "chance", "net",     "verdict", "note",  "hits",
                                        "over",   "chooser", "outside"};
    return names[int(role)];
}

val cellOf(const SheetCell &cell)
{
    val item = val::object();
    item.set("text", cell.text);
    item.set("role", std::string(roleName(cell.role)));
    // Tip, span and rowSpan are sent only when they differ from the plain case; the page has to
    // read a missing span as 1.
    if (!cell.tip.empty())
        item.set("tip", cell.tip);
    if (cell.span > 1)
        item.set("span", cell.span);
    if (cell.rowSpan > 1)
        item.set("rowSpan", cell.rowSpan);
    return item;
}

val rowOf(const SheetRow &cells)
{
    val row = val::array();
    for (const SheetCell &cell : cells)
        row.call<void>("push", cellOf(cell));
    return row;
}

val sheetOf(const Sheet &sheet)
{
    val sections = val::array();
    for (const SheetSection &section : sheet.sections) {
        val rows = val::array();
        for (const SheetRow &cells : section.rows)
            rows.call<void>("push", rowOf(cells));
        val item = val::object();
        item.set("heads", rowOf(section.heads));
        item.set("rows", rows);
        sections.call<void>("push", item);
    }
    val status = val::array();
    // Three entries are pushed even when some are empty, so a line's position tells which one it
    // is.
    for (const std::string *line : {&sheet.status.first, &sheet.status.second, &sheet.status.third})
        status.call<void>("push", *line);
    val result = val::object();
    result.set("title", sheet.title);
    result.set("sections", sections);
    result.set("columns", sheet.columns());
    result.set("status", status);
    return result;
}

val objectOf(const Plan &plan)
{
    val object = val::object();
    object.set("kind", plan.kind == Plan::Kind::BankerDrag ? "dantuo"
                       : plan.kind == Plan::Kind::Tickets  ? "tickets"
                                                           : "fushi");
    object.set("playType", plan.playType);
    object.set("numbers", arrayOf(plan.numbers.numbers()));
    object.set("bankers", arrayOf(plan.bankers.numbers()));
    object.set("tickets", arrayOfTickets(plan.tickets));
    if (plan.promise.ifDrawn > 0) {
        val promise = val::object();
        promise.set("ifDrawn", plan.promise.ifDrawn);
        promise.set("hits", plan.promise.hits);
        object.set("promise", promise);
    }
    return object;
}

val answerOfAnalysis(const val &object, const val &report, const AnalysisAnswer &fill)
{
    const Plan plan = planOf(object);
    val answer = val::object();
    // Checked before the analysis starts, so fill never sees an incomplete plan and the answer
    // then holds only the fault.
    if (const Fault fault = incompleteReason(plan)) {
        answer.set("fault", text::fault(fault));
        return answer;
    }
    PageProgress progress(report);
    // The analysis is a temporary that lives until fill returns, so fill must copy what it wants
    // to keep.
    fill(answer, plan, analyze(plan, Game::lorvik(), &progress, 1, 1), progress);
    return answer;
}

std::string rejectedText(const RejectedLine &line)
{
    return "第" + std::to_string(line.line) + "行：" + text::fault(line.reason);
}

std::string linesOf(const std::vector<std::string> &texts)
{
    std::string lines;
    // The first text is recognised by its address, not its content, so an empty first text still
    // gets its separator after it: "" and "a" give "\na". There is no trailing newline.
    for (const std::string &text : texts)
        lines.append(&text == texts.data() ? "" : "\n").append(text);
    return lines;
}

// The caller passes the count because an empty string could mean no texts or one empty text. The
// input must hold at least that many lines; further ones are ignored.
std::vector<std::string> splitLines(const std::string &lines, size_t count)
{
    std::vector<std::string> texts;
    texts.reserve(count);
    size_t start = 0;
    while (texts.size() < count) {
        // The last line has no newline, so find returns npos and min turns that into the end of
        // the string. For "a\nb" and 2, end is 1 and then 3.
        const size_t end = std::min(lines.find('\n', start), lines.size());
        texts.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

val bytesOf(const std::vector<std::uint8_t> &bytes)
{
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

// Does no bounds check: kDrawn bytes must be present from `at` on, which columnsFrom ensures by
// counting whole draws only.
NumberSet setOfBytes(const std::vector<std::uint8_t> &numbers, size_t at)
{
    NumberSet drawn;
    for (size_t i = at; i < at + kDrawn; ++i)
        drawn.insert(numbers[i]);
    return drawn;
}

Columns columnsFrom(const val &columns)
{
    const auto bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(columns["numbers"]);
    Columns read;
    // The bytes decide how many draws there are, and the issues and dates are split to match, so
    // the three lists have equal length.
    const size_t count = bytes.size() / kDrawn;
    for (size_t i = 0; i < count; ++i)
        read.numbers.push_back(setOfBytes(bytes, kDrawn * i));
    read.issues = splitLines(columns["issues"].as<std::string>(), count);
    read.dates = splitLines(columns["dates"].as<std::string>(), count);
    // Optional: stored draws may come without it, and the list then stays empty.
    if (columns.hasOwnProperty("hasIssue"))
        read.hasIssue = emscripten::convertJSArrayToNumberVector<std::uint8_t>(columns["hasIssue"]);
    return read;
}

val columnsOf(const std::vector<std::string> &issues, const std::vector<std::string> &dates,
              const std::vector<NumberSet> &numbers)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kDrawn * numbers.size());
    // Nothing marks where a draw ends, so each set must hold exactly kDrawn numbers or every later
    // draw would be read shifted.
    for (const NumberSet &drawn : numbers)
        for (const int n : drawn.numbers())
            bytes.push_back(std::uint8_t(n));
    val columns = val::object();
    columns.set("issues", linesOf(issues));
    columns.set("dates", linesOf(dates));
    columns.set("numbers", bytesOf(bytes));
    return columns;
}

std::vector<StoredDraw> issuesAndDates(const std::string &issueLines, const std::string &dateLines)
{
    // Lines are separated, not ended, by newlines, so there is one more line than newlines; an
    // empty string counts as one draw with an empty issue.
    const size_t count = size_t(std::count(issueLines.begin(), issueLines.end(), '\n')) + 1;
    const std::vector<std::string> issues = splitLines(issueLines, count);
    const std::vector<std::string> dates = splitLines(dateLines, count);
    std::vector<StoredDraw> draws;
    draws.reserve(count);
    for (size_t i = 0; i < count; ++i)
        draws.push_back({issues[i], dates[i], {}});
    return draws;
}

LegacyDecoder gb18030()
{
    return [](std::string_view legacy) -> std::optional<std::string> {
        const val decoder = val::global("TextDecoder").new_(std::string("gb18030"));
        // No slice is needed here: decode reads the view at once, while the legacy bytes are still
        // alive.
        const val view = val(emscripten::typed_memory_view(
            legacy.size(), reinterpret_cast<const unsigned char *>(legacy.data())));
        // Without its fatal option TextDecoder replaces malformed bytes with U+FFFD, so bad input
        // yields text rather than nullopt.
        return decoder.call<std::string>("decode", view);
    };
}

}  // namespace lorvik::page
