// 分析 of a plan.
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
#include "core/text/notes.h"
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

// Fills the answer with two things from one outlook: the finished sheet, and the bare numbers and
// titles the chart is drawn from. Sharing the outlook keeps the table and the chart in agreement.
void addAnalysis(val &answer, const Plan &plan, const Analysis &analysis, int draws,
                 PageProgress &progress)
{
    // The qualifier is needed because the new variable already hides the function of the same name
    // inside its own initializer.
    const Outlook outlook = lorvik::outlook(analysis.oneDraw, analysis.cost, draws, &progress);
    answer.set("sheet", sheetOf(analysisSheet(plan, analysis, outlook)));
    val amounts = val::array();
    val chances = val::array();
    // Amounts and chances are parallel arrays, so position i in one belongs to position i in the
    // other, and chances must be at least as long as amountTenths. Converting to double before
    // dividing keeps the tenths: 25 becomes 2.5.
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
    // The title takes its number of draws from the outlook, not from the argument, so it describes
    // the figures pushed above.
    chart.set("aheadTitle", text::outlookTitle(outlook.draws, outlook.aheadError));
    answer.set("chart", chart);
}

val analyzed(const val &object, int draws, const val &report)
{
    // The callback's parameters have no place for the number of draws, so the lambda carries it as
    // a captured copy.
    return answerOfAnalysis(
        object, report,
        [draws](val &answer, const Plan &plan, const Analysis &analysis, PageProgress &progress) {
            addAnalysis(answer, plan, analysis, draws, progress);
        });
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_analysis)
{
    emscripten::function("analyze", &analyzed);
}
