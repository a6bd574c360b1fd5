// The notes, questions and chart texts the page shows, worded by the engine as the desktop's.
#include "web/engine/convert.h"

#include "core/draws/ledger.h"
#include "core/text/fault.h"
#include "core/text/notes.h"

#include <emscripten/bind.h>

#include <string>
#include <utility>

namespace lorvik::page
{

namespace
{

// The words without figures, by name.
val notes()
{
    // Built anew on each call as a plain object from name to text, so the page can fetch it once
    // and look words up by key.
    val words = val::object();
    // The first of each pair is the key the page looks up, the second the engine's text. A new
    // fixed note needs only a new row here.
    const std::pair<const char *, const char *> kNotes[] = {
        {"analysisCancelled", text::kAnalysisCancelled},
        {"wheelCancelled", text::kWheelCancelled},
        {"verifyCancelled", text::kVerifyCancelled},
        {"repairCancelled", text::kRepairCancelled},
        {"filterCancelled", text::kFilterCancelled},
        {"historyCheckCancelled", text::kHistoryCheckCancelled},
        {"exportCancelled", text::kExportCancelled},
        {"openCancelled", text::kOpenCancelled},
        {"buildWheelFirst", text::kBuildWheelFirst},
        {"filterNeedsMultiple", text::kFilterNeedsMultiple},
        {"nothingFiltered", text::kNothingFiltered},
        {"correctNumbersFirst", text::kCorrectNumbersFirst},
        {"ticketsFileSuffix", text::kTicketsFileSuffix},
        {"amountAxis", text::kAmountAxis},
        {"chance", text::kChance},
        {"drawsAxis", text::kDrawsAxis},
        {"aheadChance", text::kAheadChance},
    };
    for (const auto &[name, note] : kNotes)
        words.set(name, std::string(note));
    // These three are not constants but come from function calls, so they stand outside the table.
    words.set("workerFailed", text::fault(Fault::of(Fault::Code::WorkerFailed)));
    words.set("workBusy", text::fault(Fault::of(Fault::Code::WorkBusy)));
    words.set("pastedNoDraws", text::pastedNoDrawsIntoBox());
    return words;
}

// The page passes the source as a number, cast without a range check, so its numbering must follow
// the DrawsSource enum.
std::string drawsSource(int source, const std::string &file)
{
    return text::drawsSource(text::DrawsSource(source), file);
}

// The qualified call is needed: inside this function the plain name finds this two-argument
// version and hides the engine's.
std::string entryRemoved(const std::string &issue, const std::string &name)
{
    return lorvik::entryRemoved(text::ledgerEntryName(issue, name));
}

// The counts arrive as JavaScript numbers and are cut to whole 64-bit ones for the engine.
std::string filterLeft(double kept, double all)
{
    return text::filterLeft(std::int64_t(kept), std::int64_t(all));
}

}  // namespace

}  // namespace lorvik::page

EMSCRIPTEN_BINDINGS(lorvik_words)
{
    using namespace lorvik;
    // Functions with a wrapper above are bound through page::, the others directly from text::,
    // whose parameters embind can convert as they are.
    emscripten::function("notes", &page::notes);
    emscripten::function("drawsSource", &page::drawsSource);
    emscripten::function("drawsNotRead", &text::drawsNotReadFrom);
    emscripten::function("cannotRead", &text::cannotRead);
    emscripten::function("forgetQuestion", &text::forgetQuestion);
    emscripten::function("entryRemoved", &page::entryRemoved);
    emscripten::function("cannotOpen", &text::cannotOpen);
    emscripten::function("planOpened", &text::planOpened);
    emscripten::function("filterLeft", &page::filterLeft);
    emscripten::function("trendTitle", &text::trendTitle);
}
