#ifndef LORVIK_CORE_BENCH_CASES_H
#define LORVIK_CORE_BENCH_CASES_H

#include "core/plan/plan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik::bench
{

// The engine's benchmark cases, the same wherever the engine runs (natively, under node, in the
// page's worker), so that their times can be set side by side:
//   exact-pool-20-200     the exact analysis of 200 tickets over a 20-number pool
//   simulated-10M-1000    10 million simulated draws of 1,000 tickets over 60 numbers
//   analysis-fushi-6-10   the analysis of 选6 复式 over 10 numbers, outlook over 10 draws
//   wheel-14-5-3-3        缩水 of 14 numbers, 选5 中3保3, from the shipped set
std::vector<std::string> caseNames();

// `count` tickets of random play types 1 .. 10 over the numbers 1 .. pool, every number used: the
// ticket lists the cases analyse, shared with the desktop's benchmarks.
Plan randomList(int pool, int count, std::uint64_t seed);

// Seconds one run of the case takes on `threads` threads; a negative figure for an unknown name.
double runCase(const std::string &name, unsigned threads);

}  // namespace lorvik::bench

#endif
