#ifndef LORVIK_CORE_THREADS_WORKERS_H
#define LORVIK_CORE_THREADS_WORKERS_H

#include <atomic>
#include <functional>

namespace lorvik
{

// The threads a long computation may use: the processor's cores, at most 16. A front end without
// threads (the browser's main build) passes 1 instead.
unsigned defaultThreads();

// Runs work(chunk, worker) for every chunk 0 .. chunks - 1, shared among up to `threads` threads
// (the caller's own is worker 0; fewer when the system gives fewer). A chunk not yet started is
// skipped once `stop` is set. Returns when every started chunk is done.
void runChunks(int chunks, unsigned threads,
               const std::function<void(int chunk, unsigned worker)> &work,
               const std::atomic<bool> &stop);

}  // namespace lorvik

#endif
