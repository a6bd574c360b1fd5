// Feeds arbitrary bytes to every reader of outside input: plan files, ticket lists, draw
// histories, typed numbers and issues, and the rows read back from a draw store. Any crash, hang, leak or undefined behaviour is a finding.
#include "core/draws/issues.h"
#include "core/draws/storedrows.h"
#include "core/files/history.h"
#include "core/files/planfile.h"
#include "core/plan/parse.h"
#include "core/text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace
{

// A stored row as a damaged file may hold it: the bytes' first line its issue, the next its date,
// and its first 16 bytes its numbers; the whole as an entry's plan.
void readStoredRows(std::string_view bytes)
{
    lorvik::StoredDraw draw;
    const std::size_t end = bytes.find('\n');
    draw.issue = std::string(bytes.substr(0, end));
    if (end != std::string_view::npos)
        draw.date = std::string(bytes.substr(end + 1, bytes.find('\n', end + 1) - end - 1));
    if (bytes.size() >= 16) {
        std::memcpy(&draw.numbers.low, bytes.data(), 8);
        std::memcpy(&draw.numbers.high, bytes.data() + 8, 8);
    }
    lorvik::storedDrawFault(draw);
    lorvik::StoredEntry row;
    row.issue = draw.issue;
    row.planJson = bytes;
    lorvik::LedgerEntry entry;
    lorvik::storedEntry(row, entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const lorvik::PlanRead plan = lorvik::readPlan(bytes);
    if (plan.plan)
        lorvik::ticketCount(*plan.plan);
    lorvik::readHistory(bytes);
    // Lines that are no UTF-8 through a decoder that gives them back as Latin-1 would.
    lorvik::readHistory(bytes, [](std::string_view line) -> std::optional<std::string> {
        std::string utf8;
        for (const char c : line)
            lorvik::text::appendUtf8(utf8, static_cast<unsigned char>(c));
        return utf8;
    });
    lorvik::parseNumbers(bytes);
    lorvik::parseDraw(bytes);
    lorvik::canonicalIssue(bytes);
    readStoredRows(bytes);
    return 0;
}
