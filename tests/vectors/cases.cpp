#include "tests/vectors/cases.h"

#include "core/analysis/filtercostsheet.h"
#include "core/analysis/game.h"
#include "core/analysis/sheet.h"
#include "core/bets/betsheets.h"
#include "core/bets/prizerules.h"
#include "core/bets/words.h"
#include "core/draws/ledger.h"
#include "core/files/history.h"
#include "core/files/historysheet.h"
#include "core/plan/checksheet.h"
#include "core/plan/filter.h"
#include "core/plan/reduced.h"
#include "core/plan/ticketsheet.h"
#include "core/wheel/shipped.h"
#include "core/wheel/wheelsheet.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace lorvik::vectors
{

json::Value member(const json::Value &object, const std::string &key)
{
    if (object.type != json::Value::Type::Object)
        return {};
    for (const auto &[name, value] : json::members(object))
        if (name == key)
            return value;
    return {};
}

int integer(const json::Value &value)
{
    return value.type == json::Value::Type::Number ? int(json::number(value)) : 0;
}

std::vector<int> integers(const json::Value &array)
{
    std::vector<int> out;
    if (array.type == json::Value::Type::Array)
        json::forEachElement(array, [&](const json::Value &element) {
            out.push_back(integer(element));
            return true;
        });
    return out;
}

NumberSet setOf(const json::Value &array)
{
    return NumberSet::of(integers(array));
}

std::vector<NumberSet> setsOf(const json::Value &arrays)
{
    std::vector<NumberSet> out;
    if (arrays.type == json::Value::Type::Array)
        json::forEachElement(arrays, [&](const json::Value &element) {
            out.push_back(setOf(element));
            return true;
        });
    return out;
}

Plan planOf(const json::Value &object)
{
    Plan plan;
    const std::string kind = json::string(member(object, "kind"));
    plan.kind = kind == "dantuo"    ? Plan::Kind::BankerDrag
                : kind == "tickets" ? Plan::Kind::Tickets
                                    : Plan::Kind::Multiple;
    plan.playType = std::max(1, integer(member(object, "playType")));
    plan.numbers = setOf(member(object, "numbers"));
    plan.bankers = setOf(member(object, "bankers"));
    plan.tickets = setsOf(member(object, "tickets"));
    return plan;
}

Bet betOf(const json::Value &input)
{
    const int playType = integer(member(input, "playType"));
    const int bankers = integer(member(input, "bankers"));
    const int drags = integer(member(input, "drags"));
    return bankers ? bankerDragBet(playType, bankers, drags) : multipleBet(playType, drags);
}

Scheme schemeOf(const json::Value &input)
{
    const int numbers = integer(member(input, "numbers"));
    const int bankers = integer(member(input, "bankers"));
    return bankers ? bankerDragScheme(numbers, bankers) : multipleScheme(numbers);
}

// One thread and the first seed: the figures every face gets of a small pool.
Analysis analysisOf(const Plan &plan)
{
    return analyze(plan, Game::lorvik(), nullptr, 1, 1);
}

AnalysisCase analysisOf(const json::Value &input)
{
    AnalysisCase out;
    out.plan = planOf(member(input, "plan"));
    out.analysis = analysisOf(out.plan);
    out.outlook = outlook(out.analysis.oneDraw, out.analysis.cost, integer(member(input, "draws")));
    return out;
}

WheelCase wheelOf(const json::Value &input)
{
    Plan promised;
    promised.kind = Plan::Kind::Tickets;
    promised.playType = integer(member(input, "playType"));
    promised.numbers = setOf(member(input, "numbers"));
    promised.promise = {integer(member(input, "ifDrawn")), integer(member(input, "hits"))};
    WheelCase out;
    out.wheel = buildWheel(wheelParamsOf(promised), shippedWheels(), nullptr, WheelSearch{});
    out.plan = reducedPlan(promised, out.wheel.tickets);
    out.analysis = analysisOf(out.plan);
    return out;
}

VerifyCase verifyOf(const json::Value &input)
{
    VerifyCase out;
    out.tickets = setsOf(member(input, "tickets"));
    out.verdict =
        verifyWheel(out.tickets, integer(member(input, "ifDrawn")), integer(member(input, "hits")));
    return out;
}

// [low, high], or `otherwise` when not given.
Span spanOf(const json::Value &pair, Span otherwise)
{
    const std::vector<int> bounds = integers(pair);
    return bounds.size() == 2 ? Span{bounds[0], bounds[1]} : otherwise;
}

FilterCase filterOf(const json::Value &input)
{
    FilterCase out;
    out.multiple.playType = integer(member(input, "playType"));
    out.multiple.numbers = setOf(member(input, "numbers"));
    const json::Value asked = member(input, "filter");
    TicketFilter filter;
    filter.sum = spanOf(member(asked, "sum"), filter.sum);
    filter.odd = spanOf(member(asked, "odd"), filter.odd);
    filter.big = spanOf(member(asked, "big"), filter.big);
    const NumberSet &pool = out.multiple.numbers;
    const int playType = out.multiple.playType;
    if (member(input, "conditions").type == json::Value::Type::Bool &&
        json::boolean(member(input, "conditions")))
        out.conditions = filterConditionsText(filter, pool, playType);
    out.cost = filterCost(pool, playType, filteredTickets(pool, playType, filter), nullptr, 1);
    return out;
}

HistoryCase historyOf(const json::Value &input)
{
    HistoryCase out;
    out.plan = planOf(member(input, "plan"));
    const HistoryRead read = readHistory(json::string(member(input, "text")));
    out.rows = checkHistory(out.plan, read.draws, 1);
    out.drawsRead = int(read.draws.size());
    return out;
}

std::vector<StoredDraw> storedDrawsOf(const json::Value &input)
{
    std::vector<StoredDraw> out;
    json::forEachElement(member(input, "draws"), [&](const json::Value &draw) {
        out.push_back({json::string(member(draw, "issue")), json::string(member(draw, "date")),
                       setOf(member(draw, "numbers"))});
        return true;
    });
    return out;
}

Trend trendOf(const json::Value &input)
{
    std::vector<NumberSet> draws;
    for (const StoredDraw &draw : storedDrawsOf(input))
        draws.push_back(draw.numbers);
    return lorvik::trendOf(draws, integer(member(input, "last")));
}

std::vector<LedgerRow> ledgerOf(const json::Value &input)
{
    const std::vector<StoredDraw> stored = storedDrawsOf(input);
    std::vector<LedgerRow> out;
    json::forEachElement(member(input, "entries"), [&](const json::Value &entry) {
        const Plan plan = planOf(member(entry, "plan"));
        const Analysis analysis = analysisOf(plan);
        const std::string issue = json::string(member(entry, "issue"));
        const auto drawn = std::find_if(stored.begin(), stored.end(), [&](const StoredDraw &draw) {
            return draw.issue == issue;
        });
        out.push_back({settleEntry({issue, plan}, drawn == stored.end() ? nullptr : &drawn->numbers,
                                   analysis.expected, analysis.standardDeviation),
                       planName(plan), boughtNumbers(plan)});
        return true;
    });
    return out;
}

namespace
{

Sheet ticketPage(const json::Value &input)
{
    const Plan plan = planOf(member(input, "plan"));
    const std::int64_t from = integer(member(input, "from"));
    const std::int64_t total = ticketCount(plan);
    std::vector<NumberSet> tickets;
    for (std::int64_t rank = from; rank < from + 100 && rank < total; ++rank)
        tickets.push_back(ticketAt(plan, rank));
    return ticketPageSheet(planName(plan), total, from, tickets);
}

Sheet checkPage(const json::Value &input)
{
    const std::vector<Sheet> sheets =
        checkPageSheets(planOf(member(input, "plan")), setOf(member(input, "draw")));
    return sheets.at(size_t(integer(member(input, "part"))));
}

}  // namespace

Sheet sheetOfCase(const std::string &view, const json::Value &input)
{
    if (view == "multipleBet")
        return multipleBetSheet(betOf(input));
    if (view == "bankerDragBet")
        return bankerDragBetSheet(betOf(input), integer(member(input, "bankerHits")));
    if (view == "multipleScheme")
        return multipleSchemeSheet(schemeOf(input));
    if (view == "bankerDragScheme")
        return bankerDragSchemeSheet(schemeOf(input), integer(member(input, "bankerHits")));
    if (view == "prizeRules")
        return prizeRulesSheet();
    if (view == "prizeTable")
        return prizeSheet();
    if (view == "check")
        return checkSheet(planOf(member(input, "plan")), setOf(member(input, "draw")));
    if (view == "checkPage")
        return checkPage(input);
    if (view == "tickets")
        return ticketListSheet(planOf(member(input, "plan")), integer(member(input, "mostRows")));
    if (view == "ticketPage")
        return ticketPage(input);
    if (view == "history") {
        const HistoryCase c = historyOf(input);
        return historySheet(c.plan, c.rows, kHistoryRows, c.drawsRead);
    }
    if (view == "analysis") {
        const AnalysisCase c = analysisOf(input);
        return analysisSheet(c.plan, c.analysis, c.outlook);
    }
    if (view == "wheel") {
        const WheelCase c = wheelOf(input);
        return wheelSheet(c.plan, c.wheel, c.analysis);
    }
    if (view == "verify") {
        const VerifyCase c = verifyOf(input);
        return verifySheet(std::int64_t(c.tickets.size()), c.verdict);
    }
    if (view == "filterCost") {
        const FilterCase c = filterOf(input);
        return filterCostSheet(c.multiple, c.conditions, c.cost);
    }
    if (view == "draws") {
        const std::vector<StoredDraw> draws = storedDrawsOf(input);
        return drawsSheet(draws, draws.size());
    }
    if (view == "trend")
        return trendSheet(trendOf(input), integer(member(input, "last")));
    if (view == "ledger")
        return ledgerSheet(ledgerOf(input));
    throw std::invalid_argument("no view " + view);
}

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace
{

std::string cellJson(const SheetCell &cell)
{
    const bool chooser = cell.role == CellRole::Chooser;
    if (cell.span == 1 && cell.rowSpan == 1 && !chooser)
        return quoted(cell.text);
    return "{\"text\": " + quoted(cell.text) + ", \"span\": " + std::to_string(cell.span) +
           ", \"rowSpan\": " + std::to_string(cell.rowSpan) +
           (chooser ? ", \"chooser\": true}" : "}");
}

std::string rowJson(const SheetRow &row)
{
    std::string out = "[";
    for (size_t i = 0; i < row.size(); ++i)
        out += (i ? ", " : "") + cellJson(row[i]);
    return out + "]";
}

SheetCell cellFromJson(const json::Value &value)
{
    if (value.type == json::Value::Type::String)
        return SheetCell(json::string(value));
    SheetCell cell(json::string(member(value, "text")));
    cell.span = integer(member(value, "span"));
    cell.rowSpan = integer(member(value, "rowSpan"));
    if (member(value, "chooser").type == json::Value::Type::Bool)
        cell.role = CellRole::Chooser;
    return cell;
}

SheetRow rowFromJson(const json::Value &array)
{
    SheetRow row;
    json::forEachElement(array, [&](const json::Value &cell) {
        row.push_back(cellFromJson(cell));
        return true;
    });
    return row;
}

}  // namespace

std::string sheetJson(const Sheet &sheet, const std::string &indent)
{
    const std::string in = indent + "  ";
    std::string out = "{\n" + in + "\"title\": " + quoted(sheet.title) + ",\n";
    out += in + "\"status\": [" + quoted(sheet.status.first) + ", " + quoted(sheet.status.second) +
           ", " + quoted(sheet.status.third) + "],\n";
    out += in + "\"sections\": [";
    for (size_t s = 0; s < sheet.sections.size(); ++s) {
        const SheetSection &section = sheet.sections[s];
        out +=
            (s ? ",\n" : "\n") + in + "  {\"heads\": " + rowJson(section.heads) + ", \"rows\": [";
        for (size_t r = 0; r < section.rows.size(); ++r)
            out += (r ? ",\n" : "\n") + in + "    " + rowJson(section.rows[r]);
        out += section.rows.empty() ? "]}" : "\n" + in + "  ]}";
    }
    out += sheet.sections.empty() ? "]\n" : "\n" + in + "]\n";
    return out + indent + "}";
}

Sheet sheetFromJson(const json::Value &value)
{
    Sheet sheet;
    sheet.title = json::string(member(value, "title"));
    std::vector<std::string> status;
    json::forEachElement(member(value, "status"), [&](const json::Value &line) {
        status.push_back(json::string(line));
        return true;
    });
    status.resize(3);
    sheet.status = {status[0], status[1], status[2], {}};
    json::forEachElement(member(value, "sections"), [&](const json::Value &section) {
        SheetSection read;
        read.heads = rowFromJson(member(section, "heads"));
        json::forEachElement(member(section, "rows"), [&](const json::Value &row) {
            read.rows.push_back(rowFromJson(row));
            return true;
        });
        sheet.sections.push_back(std::move(read));
        return true;
    });
    return sheet;
}

}  // namespace lorvik::vectors
