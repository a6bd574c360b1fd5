// The engine's benchmark cases, run in the page.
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

// One run of an engine benchmark case, in seconds, as the native tool runs it.
double benchmark(const std::string &name)
{
    // The 1 is the thread count, so the time is that of single-threaded work. The call makes a
    // single run, so a best of several takes repeated calls. A negative result, which the native
    // tool reports as an unknown case, is passed on unchanged.
    return bench::runCase(name, 1);
}

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_bench)
{
    // The page passes the case's name as a string and gets a number back. The call is synchronous,
    // so the calling thread is held until the run ends.
    emscripten::function("benchmark", &benchmark);
}
