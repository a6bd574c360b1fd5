// Feeds arbitrary bytes to every reader of outside input: plan files, ticket lists, draw
// histories and typed numbers. Any crash, hang, leak or undefined behaviour is a finding.
#include "core/files/history.h"
#include "core/files/planfile.h"
#include "core/plan/parse.h"
#include "core/text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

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
    return 0;
}
