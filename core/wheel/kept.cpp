/*
 * Turns a kept file's bytes into a store and a store into text, opening no file itself;
 * keptWheelsText checks no size, so that is left to keptWheelsFull before writing.
 */
#include "core/wheel/kept.h"

namespace lorvik
{

Fault keptWheelsTooLarge(std::int64_t bytes)
{
    return bytes > kMostKeptBytes ? Fault::sized(Fault::Code::KeptTooLarge, bytes, kMostKeptBytes)
                                  : Fault();
}

KeptWheels readKeptWheels(std::string_view bytes, Progress *progress)
{
    KeptWheels kept;
    if ((kept.fault = keptWheelsTooLarge(std::int64_t(bytes.size()))))
        return kept;
    std::vector<WheelStoreProblem> problems;
    kept.store = WheelStore::fromText(bytes, &problems, progress);
    // Asked before the problems are looked at, so a cancelled reading gives Cancelled even when
    // some lines were already refused.
    if (progress && progress->cancelled())
        kept.fault = Fault::of(Fault::Code::Cancelled);
    else if (!problems.empty())
        kept.fault = Fault::sized(Fault::Code::KeptLinesRefused, std::int64_t(problems.size()));
    return kept;
}

std::string keptWheelsText(const WheelStore &store)
{
    return store.toText();
}

Fault keptWheelsFull(std::string_view text)
{
    const std::int64_t size = std::int64_t(text.size());
    // Exactly 16,777,216 bytes still pass; one more gives KeptFull.
    return size > kMostKeptBytes ? Fault::sized(Fault::Code::KeptFull, size, kMostKeptBytes)
                                 : Fault();
}

}  // namespace lorvik
