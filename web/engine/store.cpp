// The page's store: every record checked before anything of it shows, every word about it the
// engine's.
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

}  // namespace

EMSCRIPTEN_BINDINGS(lorvik_store)
{
    emscripten::function("storedDrawsFault", &storedDrawsFault);
    emscripten::function("storedEntriesFault", &storedEntriesFault);
    emscripten::function("storeFault", &storeFaultText);
    emscripten::function("typedIssue", &typedIssue);
    emscripten::function("ledgerEntryText", &ledgerEntryText);
    emscripten::function("issueAfterLatest", &issueAfterLatest);
}
