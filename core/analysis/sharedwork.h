#ifndef LORVIK_CORE_ANALYSIS_SHAREDWORK_H
#define LORVIK_CORE_ANALYSIS_SHAREDWORK_H

#include "core/plan/progress.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace lorvik::analysis
{

// Work shared among threads that counts what is done: only the caller's thread (worker 0) talks
// to the progress, which may not be thread-safe, and a cancel it hears stops every worker.
struct SharedWork {
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> done{0};
    std::int64_t total = 0;
    Progress *progress = nullptr;

    // Called now and then by the workers: false once they should stop.
    bool keepGoing(std::int64_t justDone, bool isCaller);
};

// Runs work(chunk, worker) for chunks 0 .. chunks - 1 on up to `threads` threads, then reports
// the work whole unless it was stopped.
void runShared(int chunks, unsigned threads, const std::function<void(int, unsigned)> &work,
               SharedWork &shared);

}  // namespace lorvik::analysis

#endif
