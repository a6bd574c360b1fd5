#ifndef LORVIK_CORE_WHEEL_KEPT_H
#define LORVIK_CORE_WHEEL_KEPT_H

#include "core/plan/progress.h"
#include "core/text/fault.h"
#include "core/wheel/store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lorvik
{

// The sets kept on this machine, as their file gave them. A file is written again only when it
// was read whole or is missing: after any fault it is left as it is.
struct KeptWheels {
    WheelStore store;  // the sets read; those of refused lines are left out
    // None (read whole, or `missing`); System: unreadable, with its errno; KeptTooLarge: not read;
    // KeptLinesRefused: how many; Cancelled: read in part.
    Fault fault;
    bool missing = false;  // no file yet: an empty store (the front end's reader tells)

    bool readWhole() const { return !fault; }
};

// A kept file is at most this large. The largest the rules allow (every one of the 11,825
// parameter sets with kMostKeptTickets tickets) would be 790 MB, but each kept set is a search run
// at the slip, and over 200 sets of the largest size fit in 16 MB: a larger file is not one this
// program wrote, and it is refused without being read.
constexpr std::int64_t kMostKeptBytes = 16 * 1024 * 1024;

// Whether a kept file of `bytes` bytes is refused unread: KeptTooLarge, or no fault.
Fault keptWheelsTooLarge(std::int64_t bytes);

// Reads a kept file's bytes, checking each set's promise with `progress` (a cancel stops the
// reading): KeptTooLarge beyond kMostKeptBytes (nothing read), Cancelled, KeptLinesRefused.
KeptWheels readKeptWheels(std::string_view bytes, Progress *progress = nullptr);

// The bytes of a kept file holding the store.
std::string keptWheelsText(const WheelStore &store);
// Whether a kept file of these bytes may be written: KeptFull beyond kMostKeptBytes, or no fault.
Fault keptWheelsFull(std::string_view text);

}  // namespace lorvik

#endif
