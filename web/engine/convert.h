#ifndef LORVIK_WEB_ENGINE_CONVERT_H
#define LORVIK_WEB_ENGINE_CONVERT_H

// What the page's bindings share: plans, tickets, draws, faults and sheets between JavaScript
// values and the engine's. A plan is {kind: "fushi" | "dantuo" | "tickets", playType,
// numbers: [...], bankers: [...], tickets: [[...], ...], promise: {ifDrawn, hits}}, the shape of
// the plan file.
#include "core/analysis/analysis.h"
#include "core/draws/importing.h"
#include "core/files/encoding.h"
#include "core/files/historycheck.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"
#include "core/text/sheet.h"

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lorvik::page
{

using emscripten::val;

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

// A column's draws and their numbers: the count is the numbers' bytes over 20.
struct Columns {
    std::vector<std::string> issues, dates;
    std::vector<NumberSet> numbers;
    std::vector<std::uint8_t> hasIssue;
};

std::vector<int> intsOf(const val &array);

// A typed array, as the page's bytes come.
bool isBytes(const val &value);

// A long ticket list crosses between the page, the worker and the engine packed: kPlayTypes
// bytes a ticket, its numbers ascending, zeros after them.
std::vector<NumberSet> ticketsOfBytes(const val &packed);

val bytesOfTickets(const std::vector<NumberSet> &tickets);

// The tickets of an array of number arrays, or of a packed list.
std::vector<NumberSet> ticketsOf(const val &array);

val arrayOf(const std::vector<int> &numbers);

val arrayOfTickets(const std::vector<NumberSet> &tickets);

Plan planOf(const val &object);

val faultOf(const Fault &fault);

val summaryOf(const Plan &plan);

const char *roleName(CellRole role);

val cellOf(const SheetCell &cell);

val rowOf(const SheetRow &cells);

val sheetOf(const Sheet &sheet);

val objectOf(const Plan &plan);

// The answer for a plan from its analysis, or the fault of a plan not complete yet.
val answerOfAnalysis(const val &object, const val &report, const AnalysisAnswer &fill);

std::string rejectedText(const RejectedLine &line);

// Draws cross between the page and the engine in columns, a few values for any number of them:
// {issues, dates} with a line each, numbers 20 bytes to a draw, and for draws read hasIssue a
// byte each.
std::string linesOf(const std::vector<std::string> &texts);

std::vector<std::string> splitLines(const std::string &lines, size_t count);

val bytesOf(const std::vector<std::uint8_t> &bytes);

// The set of the 20 numbers from `at` on.
NumberSet setOfBytes(const std::vector<std::uint8_t> &numbers, size_t at);

Columns columnsFrom(const val &columns);

val columnsOf(const std::vector<std::string> &issues, const std::vector<std::string> &dates,
              const std::vector<NumberSet> &numbers);

// Draws as ordering them needs them, their numbers left out: from their issues and dates, a line
// each.
std::vector<StoredDraw> issuesAndDates(const std::string &issueLines, const std::string &dateLines);

// The lines of a history in GB18030, decoded by the browser.
LegacyDecoder gb18030();

}  // namespace lorvik::page

#endif
