#ifndef LORVIK_TESTS_VECTORS_CASES_H
#define LORVIK_TESTS_VECTORS_CASES_H

// The shared sheet vectors (tests/vectors/sheets.json): each case names a view and its input, and
// holds the sheet the engine makes of it. The generator writes them, the engine's suite, the
// desktop's and the page's check each face against them. Inputs read here into the engine's
// values, so that every reader builds a view from the same values.

#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/analysis/outlook.h"
#include "core/bets/bet.h"
#include "core/draws/drawsheets.h"
#include "core/draws/importing.h"
#include "core/draws/trend.h"
#include "core/files/historycheck.h"
#include "core/files/json.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"
#include "core/wheel/build.h"
#include "core/wheel/verify.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::vectors
{

// A member of an object, or a null value when it has none.
json::Value member(const json::Value &object, const std::string &key);
int integer(const json::Value &value);
std::vector<int> integers(const json::Value &array);
NumberSet setOf(const json::Value &array);
std::vector<NumberSet> setsOf(const json::Value &arrays);

// A plan as the page keeps it: {kind: fushi | dantuo | tickets, playType, numbers, bankers,
// tickets}.
Plan planOf(const json::Value &plan);

// The values each view is built from, read from a case's input.
Bet betOf(const json::Value &input);        // {playType, bankers, drags} (0 bankers: 复式)
Scheme schemeOf(const json::Value &input);  // {numbers, bankers}

struct AnalysisCase {  // {plan, draws}
    Plan plan;
    Analysis analysis;
    Outlook outlook;
};
AnalysisCase analysisOf(const json::Value &input);

struct WheelCase {  // {playType, numbers, ifDrawn, hits}
    Plan plan;
    WheelResult wheel;
    Analysis analysis;
};
WheelCase wheelOf(const json::Value &input);

struct VerifyCase {  // {tickets, ifDrawn, hits}
    std::vector<NumberSet> tickets;
    WheelVerdict verdict;
};
VerifyCase verifyOf(const json::Value &input);

struct FilterCase {  // {playType, numbers, filter: {sum, odd, big: [low, high]}, conditions}
    Plan multiple;
    std::string conditions;
    FilterCost cost;
};
FilterCase filterOf(const json::Value &input);

struct HistoryCase {  // {plan, text}
    Plan plan;
    std::vector<HistoryRow> rows;
    int drawsRead = 0;
};
// The rows a face lists at most.
constexpr int kHistoryRows = 100000;
HistoryCase historyOf(const json::Value &input);

// {draws: [{issue, date, numbers}], newest first}
std::vector<StoredDraw> storedDrawsOf(const json::Value &input);
// {draws as above, last}
Trend trendOf(const json::Value &input);
// {draws as above, entries: [{issue, plan}]}: an entry is settled when its issue is drawn.
std::vector<LedgerRow> ledgerOf(const json::Value &input);

// The sheet the case's view makes of its input; throws std::invalid_argument for a view it does
// not know.
Sheet sheetOfCase(const std::string &view, const json::Value &input);

// A sheet as the vectors keep it: {title, status: [3], sections: [{heads, rows}]}, a cell its
// text, or {text, span, rowSpan, chooser: true} when it spans or is a chooser (which the desktop
// leaves to its own widget).
std::string sheetJson(const Sheet &sheet, const std::string &indent);
Sheet sheetFromJson(const json::Value &sheet);

// A JSON string of the text.
std::string quoted(std::string_view text);

}  // namespace lorvik::vectors

#endif
