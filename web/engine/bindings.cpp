// The engine as the page sees it: plain JavaScript objects in and out. A plan is
// {kind: "fushi" | "dantuo" | "tickets", playType, numbers: [...], bankers: [...],
//  tickets: [[...], ...], promise: {ifDrawn, hits}}, the shape of the plan file.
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
#include <emscripten/val.h>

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

using emscripten::val;
using namespace lorvik;

std::vector<int> intsOf(const val &array)
{
    if (array.isUndefined() || array.isNull())
        return {};
    return emscripten::vecFromJSArray<int>(array);
}

// A typed array, as the page's bytes come.
bool isBytes(const val &value)
{
    return val::global("ArrayBuffer").call<bool>("isView", value);
}

// A long ticket list crosses between the page, the worker and the engine packed: kPlayTypes
// bytes a ticket, its numbers ascending, zeros after them.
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
    std::vector<std::uint8_t> bytes(tickets.size() * kPlayTypes);
    size_t at = 0;
    for (const NumberSet &ticket : tickets) {
        size_t i = at;
        for (std::uint64_t bits = ticket.low; bits != 0 && i < at + kPlayTypes; bits &= bits - 1)
            bytes[i++] = std::uint8_t(__builtin_ctzll(bits) + 1);
        for (std::uint64_t bits = ticket.high; bits != 0 && i < at + kPlayTypes; bits &= bits - 1)
            bytes[i++] = std::uint8_t(__builtin_ctzll(bits) + 65);
        at += kPlayTypes;
    }
    return val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

// The tickets of an array of number arrays, or of a packed list.
std::vector<NumberSet> ticketsOf(const val &array)
{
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

val arrayOfStrings(const std::vector<std::string> &lines)
{
    val array = val::array();
    for (const std::string &line : lines)
        array.call<void>("push", line);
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
    if (!tickets.isUndefined() && !tickets.isNull())
        plan.tickets = ticketsOf(tickets);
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

val summaryOf(const Plan &plan)
{
    val result = val::object();
    result.set("text", planSummary(plan));
    result.set("name", planName(plan));
    result.set("fault", faultOf(incompleteReason(plan)));
    result.set("count", double(ticketCount(plan)));
    result.set("cost", double(planCost(plan)));
    return result;
}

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

val sheetOf(const Sheet &sheet)
{
    val sections = val::array();
    for (const SheetSection &section : sheet.sections) {
        val rows = val::array();
        for (const std::vector<std::string> &cells : section.rows) {
            val row = val::array();
            for (const std::string &cell : cells)
                row.call<void>("push", cell);
            rows.call<void>("push", row);
        }
        val heads = val::array();
        for (const std::string &head : section.heads)
            heads.call<void>("push", head);
        val item = val::object();
        item.set("heads", heads);
        item.set("rows", rows);
        sections.call<void>("push", item);
    }
    val result = val::object();
    result.set("title", sheet.title);
    result.set("sections", sections);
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

// Long work tells the page how far it is; the page stops it by ending the worker.
class PageProgress : public Progress
{
public:
    explicit PageProgress(val report) : report_(std::move(report)) {}
    void report(long long done, long long total) override
    {
        if (total > 0 && !report_.isUndefined() && !report_.isNull())
            report_(double(done) / double(total));
    }
    bool cancelled() const override { return false; }

private:
    val report_;
};

// The answer for a plan from its analysis, which `fill` writes into it; for a plan not complete
// yet, its fault.
using AnalysisAnswer = std::function<void(val &answer, const Plan &plan, const Analysis &analysis,
                                          PageProgress &progress)>;
val answerOfAnalysis(const val &object, const val &report, const AnalysisAnswer &fill)
{
    const Plan plan = planOf(object);
    val answer = val::object();
    if (const Fault fault = incompleteReason(plan)) {
        answer.set("fault", text::fault(fault));
        return answer;
    }
    PageProgress progress(report);
    fill(answer, plan, analyze(plan, Game::lorvik(), &progress, 1, 1), progress);
    return answer;
}

void addAnalysis(val &answer, const Plan &plan, const Analysis &analysis, int draws,
                 PageProgress &progress)
{
    const Outlook outlook = lorvik::outlook(analysis.oneDraw, analysis.cost, draws, &progress);
    answer.set("sheet", sheetOf(analysisSheet(plan, analysis, outlook)));
    val amounts = val::array();
    val chances = val::array();
    for (std::size_t i = 0; i < analysis.oneDraw.amountTenths.size(); ++i) {
        amounts.call<void>("push", double(analysis.oneDraw.amountTenths[i]) / 10);
        chances.call<void>("push", analysis.oneDraw.chances[i]);
    }
    val ahead = val::array();
    for (double chance : outlook.aheadByDraw)
        ahead.call<void>("push", chance);
    val chart = val::object();
    chart.set("amounts", amounts);
    chart.set("chances", chances);
    chart.set("aheadByDraw", ahead);
    chart.set("title", std::string(text::kAmountChartTitle));
    answer.set("chart", chart);
}

val analyzed(const val &object, int draws, const val &report)
{
    return answerOfAnalysis(
        object, report,
        [draws](val &answer, const Plan &plan, const Analysis &analysis, PageProgress &progress) {
            addAnalysis(answer, plan, analysis, draws, progress);
        });
}

// A reduced bet over the plan's numbers for its promise: the shipped set, improved by a search
// (from `start` when 继续优化 asks), checked whole.
val builtWheel(const val &object, double seed, bool improve, const val &report)
{
    Plan promised = planOf(object);
    const Plan asked = promised;
    promised.kind = Plan::Kind::Tickets;
    promised.tickets.clear();
    const WheelParams params = wheelParamsOf(promised);
    val answer = val::object();
    if (const Fault refusal = wheelRefusal(params)) {
        answer.set("fault", text::fault(refusal));
        return answer;
    }
    WheelSearch search;
    search.seed = std::uint64_t(seed);
    if (improve)
        search.start = wheelTicketsOf(asked);
    PageProgress progress(report);
    const WheelResult wheel = buildWheel(params, shippedWheels(), nullptr, search, &progress);
    if (!wheel.check.holds) {
        answer.set("fault", std::string("缩水未通过验证，未采用"));
        return answer;
    }
    const Plan plan = reducedPlan(promised, wheel.tickets);
    const Analysis analysis = analyze(plan, Game::lorvik(), &progress, 1, 1);
    Sheet sheet{"缩水：" + planName(plan) + "，" +
                    text::grouped(std::int64_t(wheel.tickets.size())) + "注",
                {{{"缩水方案", "说明"}, {}}}};
    for (const WheelStatement &line : wheelStatements(wheel, plan.numbers, analysis.returnRate()))
        sheet.sections[0].rows.push_back({line.label, line.text});
    for (SheetSection &pool : poolSections(analysis.pool))
        sheet.sections.push_back(std::move(pool));
    answer.set("plan", objectOf(plan));
    answer.set("sheet", sheetOf(sheet));
    return answer;
}

// A ticket list against a promise: the verdict first, then the cases that fail, up to ten.
val verifiedWheel(const val &tickets, int ifDrawn, int hits, const val &report)
{
    PageProgress progress(report);
    const WheelVerdict verdict = verifyWheel(ticketsOf(tickets), ifDrawn, hits, &progress);
    val answer = val::object();
    answer.set("holds", verdict.holds());
    answer.set("lines", arrayOfStrings(verdictLines(verdict)));
    return answer;
}

// The tickets that make the promise hold, and what the repair says.
val repairedWheel(const val &tickets, int ifDrawn, int hits, const val &report)
{
    PageProgress progress(report);
    const WheelRepair repair = repairWheel(ticketsOf(tickets), ifDrawn, hits, &progress);
    val answer = val::object();
    answer.set("added", arrayOfTickets(repair.added));
    answer.set("text", repairText(repair));
    answer.set("fault", faultOf(repair.fault));
    return answer;
}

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

// What the kept tickets buy in one draw against the whole multiple bet: rows of a label, the
// kept tickets' figure and the multiple bet's, and the line under them.
val keptCost(const val &numbers, int playType, const val &filter, const val &report)
{
    const NumberSet pool = NumberSet::of(intsOf(numbers));
    val answer = val::object();
    if (const Fault refusal = filterRefusal(pool, playType)) {
        answer.set("fault", text::fault(refusal));
        return answer;
    }
    PageProgress progress(report);
    const std::vector<NumberSet> kept = filteredTickets(pool, playType, filterOf(filter));
    val rows = val::array();
    for (const FilterCostRow &row : filterCostRows(filterCost(pool, playType, kept, &progress, 1)))
        rows.call<void>("push", arrayOfStrings({row.label, row.kept, row.full}));
    answer.set("rows", rows);
    answer.set("line", std::string(kFilterReturnLine));
    return answer;
}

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

// The lines of a history in GB18030, decoded by the browser.
LegacyDecoder gb18030()
{
    return [](std::string_view legacy) -> std::optional<std::string> {
        const val decoder = val::global("TextDecoder").new_(std::string("gb18030"));
        const val view = val(emscripten::typed_memory_view(
            legacy.size(), reinterpret_cast<const unsigned char *>(legacy.data())));
        return decoder.call<std::string>("decode", view);
    };
}

std::string rejectedText(const RejectedLine &line)
{
    return "第" + std::to_string(line.line) + "行：" + text::fault(line.reason);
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
    answer.set("sheet", sheetOf(historySheet(plan, rows, 100000)));
    return answer;
}

// Whether a file of `size` bytes starting with `head` is too large to be a history: the fault
// named, or null. Asked before the page reads the file.
val historyFileFault(double size, const std::string &head)
{
    return faultOf(historySizeFault(std::int64_t(size), head));
}

// Draws cross between the page and the engine in columns, a few values for any number of them:
// {issues, dates} with a line each, numbers 20 bytes to a draw, and for draws read hasIssue a
// byte each.
std::string linesOf(const std::vector<std::string> &texts)
{
    std::string lines;
    for (const std::string &text : texts)
        lines.append(&text == texts.data() ? "" : "\n").append(text);
    return lines;
}

std::vector<std::string> splitLines(const std::string &lines, size_t count)
{
    std::vector<std::string> texts;
    texts.reserve(count);
    size_t start = 0;
    while (texts.size() < count) {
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

// The set of the 20 numbers from `at` on.
NumberSet setOfBytes(const std::vector<std::uint8_t> &numbers, size_t at)
{
    NumberSet drawn;
    for (size_t i = at; i < at + kDrawn; ++i)
        drawn.insert(numbers[i]);
    return drawn;
}

// A column's draws and their numbers: the count is the numbers' bytes over 20.
struct Columns {
    std::vector<std::string> issues, dates;
    std::vector<NumberSet> numbers;
    std::vector<std::uint8_t> hasIssue;
};

Columns columnsFrom(const val &columns)
{
    const auto bytes = emscripten::convertJSArrayToNumberVector<std::uint8_t>(columns["numbers"]);
    Columns read;
    const size_t count = bytes.size() / kDrawn;
    for (size_t i = 0; i < count; ++i)
        read.numbers.push_back(setOfBytes(bytes, kDrawn * i));
    read.issues = splitLines(columns["issues"].as<std::string>(), count);
    read.dates = splitLines(columns["dates"].as<std::string>(), count);
    if (columns.hasOwnProperty("hasIssue"))
        read.hasIssue = emscripten::convertJSArrayToNumberVector<std::uint8_t>(columns["hasIssue"]);
    return read;
}

val columnsOf(const std::vector<std::string> &issues, const std::vector<std::string> &dates,
              const std::vector<NumberSet> &numbers)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kDrawn * numbers.size());
    for (const NumberSet &drawn : numbers)
        for (const int n : drawn.numbers())
            bytes.push_back(std::uint8_t(n));
    val columns = val::object();
    columns.set("issues", linesOf(issues));
    columns.set("dates", linesOf(dates));
    columns.set("numbers", bytesOf(bytes));
    return columns;
}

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
        for (std::string &issue : splitLines(storedLengths, size_t(std::count(storedLengths.begin(),
                                                                               storedLengths.end(),
                                                                               '\n')) + 1))
            lengths.push_back({std::move(issue), "", {}});
    answer.set("summary", importSummary(plan, size_t(storedCount) + plan.added.size()) +
                              issueDigitsNote(plan, lengths));
    return answer;
}

// Draws as ordering them needs them, their numbers left out: from their issues and dates, a line
// each.
std::vector<StoredDraw> issuesAndDates(const std::string &issueLines, const std::string &dateLines)
{
    const size_t count = size_t(std::count(issueLines.begin(), issueLines.end(), '\n')) + 1;
    const std::vector<std::string> issues = splitLines(issueLines, count);
    const std::vector<std::string> dates = splitLines(dateLines, count);
    std::vector<StoredDraw> draws;
    draws.reserve(count);
    for (size_t i = 0; i < count; ++i)
        draws.push_back({issues[i], dates[i], {}});
    return draws;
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
val gapRowsOf(const std::vector<GapRow> &gaps)
{
    val rows = val::array();
    for (const GapRow &gap : gaps) {
        val row = val::object();
        row.set("length", gap.length);
        row.set("andLonger", gap.andLonger);
        row.set("seen", double(gap.seen));
        row.set("expected", gap.expected);
        rows.call<void>("push", row);
    }
    return rows;
}

// 号码走势 of the last `last` draws (all for 0): the figures of each number, the band, the test
// of randomness and its words, the gaps against their law.
val trendView(const val &flat, int last)
{
    const Trend trend = trendOf(drawsOf(flat), last);
    val numbers = val::array();
    for (const NumberTrend &number : trend.numbers) {
        val row = val::object();
        row.set("number", number.number);
        row.set("drawn", number.drawn);
        row.set("currentGap", number.currentGap);
        row.set("longestGap", number.longestGap);
        numbers.call<void>("push", row);
    }
    val answer = val::object();
    answer.set("draws", trend.draws);
    answer.set("numbers", numbers);
    answer.set("expected", trend.expected);
    answer.set("bandLow", trend.bandLow);
    answer.set("bandHigh", trend.bandHigh);
    answer.set("chiSquare", trend.chiSquare);
    answer.set("pValue", trend.pValue);
    const CountAxis axis = countAxisOf(trend);
    answer.set("axisLow", axis.low);
    answer.set("axisHigh", axis.high);
    answer.set("axisStep", axis.step);
    answer.set("gaps", gapRowsOf(trend.gaps));
    answer.set("title", trendTitle(trend, last));
    answer.set("verdict", trendVerdict(trend));
    answer.set("truth", std::string(kTrendTruth));
    answer.set("gapsHeading", std::string(text::kGapsHeading));
    answer.set("expectedCount", std::string(text::kExpectedCount));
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

val ledgerRowOf(const LedgerLine &line, const Plan &plan)
{
    const Fen spent = Fen(line.cost) * kFenPerYuan;
    val row = val::object();
    row.set("issue", line.issue);
    row.set("name", planName(plan));
    row.set("bought", boughtNumbers(plan));
    row.set("cost", text::grouped(line.cost));
    row.set("settled", line.settled);
    row.set("winnings", line.settled ? text::amount(line.winnings) : std::string());
    row.set("net", line.settled ? text::netAmount(line.winnings, spent) : std::string());
    // What it won by level, for an entry that won anything.
    row.set("levels", line.winnings > 0 ? winningsByLevel(line.check) : std::string());
    return row;
}

// 成绩单: the entries [{issue, plan (the plan file's JSON), expected, standardDeviation}], each
// settled when `stored(issue)` gives its draw; a row each, the totals and the verdict. An entry
// whose plan no longer reads is left out.
val ledgerView(const val &entries, const val &stored)
{
    const auto lookup = storeLookup(stored);
    std::vector<LedgerLine> lines;
    val rows = val::array();
    const int length = entries["length"].as<int>();
    for (int i = 0; i < length; ++i) {
        const val entry = entries[i];
        const PlanRead read = planFromJson(entry["plan"].as<std::string>());
        if (!read.plan)
            continue;
        const std::string issue = entry["issue"].as<std::string>();
        const std::optional<NumberSet> draw = lookup(issue);
        lines.push_back(settleEntry({issue, *read.plan}, draw ? &*draw : nullptr,
                                    entry["expected"].as<double>(),
                                    entry["standardDeviation"].as<double>()));
        val row = ledgerRowOf(lines.back(), *read.plan);
        row.set("id", entry["id"]);
        rows.call<void>("push", row);
    }
    const LedgerTotals totals = ledgerTotals(lines);
    const Fen spent = Fen(totals.cost) * kFenPerYuan;
    val sums = val::object();
    sums.set("settled", totals.settled);
    sums.set("open", totals.open);
    sums.set("cost", text::grouped(totals.cost));
    sums.set("winnings", text::amount(totals.winnings));
    sums.set("net", text::netAmount(totals.winnings, spent));
    val answer = val::object();
    answer.set("rows", rows);
    answer.set("totals", sums);
    answer.set("verdict", ledgerVerdict(totals));
    return answer;
}

val prizeTableSheet()
{
    return sheetOf(prizeSheet());
}

// The page's store ----------------------------------------------------------------------------
// What the page keeps in the browser (IndexedDB) is read back through these: every record is
// checked before the page shows or counts anything of it, and every word about the store is the
// engine's.

// The store as the page's words name it.
const char *const kPageStore = "浏览器中的开奖库";

std::string pageStoreWords(Fault fault)
{
    fault.token = kPageStore;
    fault.what = Fault::What::BrowserDraws;
    return text::fault(fault);
}

// The `count` lines of `text`, or false when it has another number of lines (none for none).
bool splitExactly(std::string_view text, size_t count, std::vector<std::string_view> &lines)
{
    lines.clear();
    if (count == 0)
        return text.empty();
    for (size_t start = 0; lines.size() < count;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
    }
    return lines.size() == count && lines.back().end() == text.end();
}

// Why the records of draws read from the page's store, [{issues, dates, numbers}] (a line each,
// 20 bytes a draw), are not draws as the store keeps them: the first fault worded, or "".
std::string storedDrawsFault(const val &records)
{
    const std::string damaged = pageStoreWords(Fault::store(Fault::Code::StoreDamaged, ""));
    std::vector<std::string_view> issues, dates;
    const int length = records["length"].as<int>();
    for (int r = 0; r < length; ++r) {
        const val record = records[r];
        if (!record["issues"].isString() || !record["dates"].isString() ||
            !isBytes(record["numbers"]))
            return damaged;
        const auto numbers =
            emscripten::convertJSArrayToNumberVector<std::uint8_t>(record["numbers"]);
        const std::string issueLines = record["issues"].as<std::string>();
        const std::string dateLines = record["dates"].as<std::string>();
        const size_t count = numbers.size() / kDrawn;
        if (numbers.size() % kDrawn != 0 || !splitExactly(issueLines, count, issues) ||
            !splitExactly(dateLines, count, dates))
            return damaged;
        for (size_t i = 0; i < count; ++i) {
            const StoredDraw draw{std::string(issues[i]), std::string(dates[i]),
                                  setOfBytes(numbers, kDrawn * i)};
            if (const Fault fault = storedDrawFault(draw))
                return pageStoreWords(fault);
        }
    }
    return "";
}

std::string textOr(const val &value, const std::string &otherwise)
{
    return value.isString() ? value.as<std::string>() : otherwise;
}

double numberOr(const val &value, double otherwise)
{
    return value.isNumber() ? value.as<double>() : otherwise;
}

// Why the 成绩单 entries read from the page's store, [{id, issue, plan, expected,
// standardDeviation}], are not entries it keeps: the first fault worded, or "".
std::string storedEntriesFault(const val &entries)
{
    const int length = entries["length"].as<int>();
    for (int i = 0; i < length; ++i) {
        const val entry = entries[i];
        const std::string plan = textOr(entry["plan"], "");
        StoredEntry row;
        row.id = std::to_string(std::int64_t(numberOr(entry["id"], 0)));
        row.issue = textOr(entry["issue"], "");
        row.planJson = plan;
        row.expected = numberOr(entry["expected"], std::nan(""));
        row.standardDeviation = numberOr(entry["standardDeviation"], std::nan(""));
        LedgerEntry read;
        if (const Fault fault = storedEntry(row, read))
            return pageStoreWords(fault);
    }
    return "";
}

// What went wrong with the page's store, in the engine's words. `code` is one of "quota",
// "newer", "busy", "unavailable", "cannotOpen", "notSaved", "nothingRemoved", "cancelled",
// "entryTooLarge", "slipTooLarge", "slipNotKept"; `work` what the page was doing ("opening",
// "adding", "recording", "removing"); `detail` {version} of a newer store, {size, limit} of an
// entry or a slip.
std::string storeFaultText(const std::string &code, const std::string &work, const val &detail)
{
    using Code = Fault::Code;
    static const std::unordered_map<std::string, Code> codes{
        {"quota", Code::StoreQuotaFull},
        {"newer", Code::StoreNewer},
        {"busy", Code::StoreBusy},
        {"unavailable", Code::StoreCannotOpen},
        {"cannotOpen", Code::StoreCannotOpen},
        {"notSaved", Code::StoreNotSaved},
        {"nothingRemoved", Code::StoreNothingRemoved},
        {"cancelled", Code::StoreCancelled},
        {"entryTooLarge", Code::StoreEntryTooLarge},
        {"slipTooLarge", Code::SlipTooLarge},
        {"slipNotKept", Code::SlipNotKept}};
    static const std::unordered_map<std::string, int> works{{"opening", Fault::StoreOpening},
                                                            {"adding", Fault::StoreAddingDraws},
                                                            {"recording", Fault::StoreRecording},
                                                            {"removing", Fault::StoreRemoving}};
    const auto found = codes.find(code);
    const auto doing = works.find(work);
    Fault fault = Fault::store(found == codes.end() ? Code::StoreNotSaved : found->second, "",
                               doing == works.end() ? Fault::StoreOpening : doing->second);
    // The browser says only that it refused, or that it failed.
    fault.error = code == "unavailable" ? EACCES : EIO;
    if (!detail.isUndefined() && !detail.isNull()) {
        fault.second = int(numberOr(detail["version"], 0));
        fault.size = std::int64_t(numberOr(detail["size"], 0));
        fault.limit = std::int64_t(numberOr(detail["limit"], 0));
    }
    return pageStoreWords(fault);
}

// The plan as a 成绩单 entry keeps it, the plan file's JSON: {text}, or {fault} for a plan larger
// than an entry may be, known before its text is built.
val ledgerEntryText(const val &object)
{
    const Plan plan = planOf(object);
    val answer = val::object();
    if (const Fault tooLarge = ledgerEntrySizeFault(plan))
        answer.set("fault", pageStoreWords(tooLarge));
    else
        answer.set("text", planJson(plan));
    return answer;
}

// An issue typed for 记入成绩单, as the store keeps it: {issue}, or {fault} worded.
val typedIssue(const std::string &typed)
{
    val answer = val::object();
    if (const std::optional<std::string> issue = canonicalIssue(typed)) {
        answer.set("issue", *issue);
    } else {
        Fault fault = Fault::of(Fault::Code::IssueNotANumber);
        fault.token = shortText(typed, 48, 24);
        answer.set("fault", text::fault(fault));
    }
    return answer;
}

// The issue after the latest of the draws, their issues and dates a line each: the one 记入成绩单
// offers; "" for no draws.
std::string issueAfterLatest(const std::string &issueLines, const std::string &dateLines)
{
    if (issueLines.empty())
        return "";
    const std::vector<StoredDraw> draws = issuesAndDates(issueLines, dateLines);
    const StoredDraw *latest = latestDraw(draws);
    return latest ? nextIssue(latest->issue) : "";
}

// One run of an engine benchmark case, in seconds, as the native tool runs it.
double benchmark(const std::string &name)
{
    return bench::runCase(name, 1);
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
    emscripten::function("analyze", &analyzed);
    emscripten::function("prizeTable", &prizeTableSheet);
    emscripten::function("benchmark", &benchmark);
    emscripten::function("buildWheel", &builtWheel);
    emscripten::function("planFileText", &planFileText);
    emscripten::function("openPlan", &openedPlan);
    emscripten::function("checkHistory", &checkedHistory);
    emscripten::function("verifyWheel", &verifiedWheel);
    emscripten::function("repairWheel", &repairedWheel);
    emscripten::function("filterCount", &keptCount);
    emscripten::function("filterTickets", &keptTickets);
    emscripten::function("filterCost", &keptCost);
    emscripten::function("historyFileFault", &historyFileFault);
    emscripten::function("readDraws", &readDraws);
    emscripten::function("planImport", &plannedImport);
    emscripten::function("newestFirst", &newestFirst);
    emscripten::function("nextIssue", &nextIssue);
    emscripten::function("noDrawsYet", +[] { return std::string(text::kNoDrawsYet); });
    emscripten::function("trend", &trendView);
    emscripten::function("ledgerFigures", &ledgerFigures);
    emscripten::function("ledger", &ledgerView);
    emscripten::function("settledByImport", &settledByImport);
    // The page's store and the kept slip.
    emscripten::function("storedDrawsFault", &storedDrawsFault);
    emscripten::function("storedEntriesFault", &storedEntriesFault);
    emscripten::function("storeFault", &storeFaultText);
    emscripten::function("typedIssue", &typedIssue);
    emscripten::function("ledgerEntryText", &ledgerEntryText);
    emscripten::function("issueAfterLatest", &issueAfterLatest);
    // A plan file or a ticket list read in the worker, a long list packed, and a plan file made.
    emscripten::function("planFileFault", &planFileFault);
    emscripten::constant("planHeadBytes", kPlanHeadBytesForPage);
    emscripten::constant("packedTicketBytes", kPlayTypes);
    emscripten::function("planFile", &planFile);
}
