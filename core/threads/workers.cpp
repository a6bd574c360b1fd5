/*
 * Shares numbered chunks of work among the caller and extra threads through one atomic counter, so
 * a slow chunk holds up only its own worker.
 */
#include "core/threads/workers.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace lorvik
{

unsigned defaultThreads()
{
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
}

void runChunks(int chunks, unsigned threads, const std::function<void(int, unsigned)> &work,
               const std::atomic<bool> &stop)
{
    std::atomic<int> next{0};
    auto loop = [&](unsigned worker) {
        // `stop` is tested before a number is taken, so each chunk taken is also run.
        for (int c; !stop.load(std::memory_order_relaxed) && (c = next++) < chunks;)
            work(c, worker);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 1;  // a build without threads: the caller's alone
#endif
    std::vector<std::thread> workers;
    // Starts at 1 because the caller is worker 0: 3 chunks and 8 threads start only 2 more.
    for (unsigned t = 1; t < std::min<unsigned>(threads, unsigned(std::max(chunks, 0))); ++t) {
        try {
            workers.emplace_back(loop, t);
        } catch (...) {
            break;  // fewer threads then
        }
    }
    loop(0);
    // The threads use `next`, `work` and `stop` by reference, so they must end before this
    // returns.
    for (std::thread &worker : workers)
        worker.join();
}

}  // namespace lorvik
