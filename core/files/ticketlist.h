#ifndef LORVIK_CORE_FILES_TICKETLIST_H
#define LORVIK_CORE_FILES_TICKETLIST_H

#include "core/files/planread.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace lorvik
{

// A ticket list is one ticket a line, as 导出 writes it ("03 11 25 40 77", UTF-8 with LF) or as a
// player types them, with any separators; blank lines and comments (# …) are skipped.
constexpr std::int64_t kMaxTicketTextBytes = std::int64_t(512) << 20;
constexpr int kMaxTicketLines = 10'000'000;

// The tickets of a list's UTF-8 text from `from` on, after `linesBefore` lines. The fault names
// the line ("第12行：“81”超出01–80"). The bytes read are reported to `progress`, which may cancel.
PlanRead planFromTicketText(std::string_view text, std::size_t from = 0, int linesBefore = 0,
                            Progress *progress = nullptr);

// Takes bytes written in order; false when they could not be written, which stops the writer.
using ByteSink = std::function<bool(const char *data, std::size_t size)>;

// Writes every ticket of the plan to `sink`, one a line as text::numbers writes it, UTF-8 with
// LF, a megabyte at a time whatever the plan's size. Returns no fault, why the plan buys no
// ticket, Cancelled, or SinkFailed (the sink knows why).
Fault writeTickets(const Plan &plan, const ByteSink &sink, Progress *progress = nullptr);

// The size in bytes that writeTickets writes.
std::int64_t exportSize(const Plan &plan);

}  // namespace lorvik

#endif
