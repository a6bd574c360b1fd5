/*
 * Keeps the running total of work done across threads and passes a cancel from the progress on to
 * the workers through one shared flag.
 */
#include "core/analysis/sharedwork.h"

#include "core/threads/workers.h"

namespace lorvik::analysis
{

bool SharedWork::keepGoing(std::int64_t justDone, bool isCaller)
{
    // fetch_add returns the count before the addition, so justDone is added again to include this
    // call's work.
    const std::int64_t now = done.fetch_add(justDone, std::memory_order_relaxed) + justDone;
    if (isCaller && progress) {
        progress->report(now, total);
        if (progress->cancelled())
            stop.store(true, std::memory_order_relaxed);
    }
    return !stop.load(std::memory_order_relaxed);
}

void runShared(int chunks, unsigned threads, const std::function<void(int, unsigned)> &work,
               SharedWork &shared)
{
    runChunks(chunks, threads, work, shared.stop);
    if (shared.progress && !shared.stop)
        shared.progress->report(shared.total, shared.total);
}

}  // namespace lorvik::analysis
