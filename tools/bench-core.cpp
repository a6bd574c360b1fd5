// The engine's benchmarks, the same on every target (native, and WebAssembly under node): the
// exact 20-number pool with 200 tickets, and 10 million simulated draws of 1,000 tickets over 60
// numbers (the simulation alone). Prints each case's best time of a few runs, in seconds.
//   lorvik-bench-core [--threads N] [--kernel avx512|avx2|popcount|portable] [--runs N]
// With --runs 0 it only says (by its exit status) whether the processor has the kernel.
#include "core/analysis/analysis.h"
#include "core/analysis/ticketsums.h"
#include "core/random/random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

using namespace lorvik;

// `count` tickets of random play types 1 .. 10 over the numbers 1 .. pool, every number used.
Plan randomList(int pool, int count, std::uint64_t seed)
{
    Random random(seed);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int i = 0; i < count; ++i) {
        NumberSet ticket;
        if (i < pool)
            ticket.insert(i + 1);
        const int size = 1 + int(random.below(std::uint32_t(std::min(10, pool))));
        while (ticket.size() < size)
            ticket.insert(1 + int(random.below(std::uint32_t(pool))));
        plan.tickets.push_back(ticket);
    }
    return plan;
}

template <typename Work> double bestOf(int runs, Work work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char **argv)
{
    unsigned threads = defaultThreads();
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--threads") == 0) {
            threads = unsigned(std::max(1, std::atoi(argv[i + 1])));
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(0, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--kernel") == 0) {
            const analysis::TicketSums sums = analysis::ticketSumsNamed(argv[i + 1]);
            if (!sums) {
                std::fprintf(stderr, "no kernel %s on this processor\n", argv[i + 1]);
                return 2;
            }
            analysis::preferTicketSums(sums);
        }
    }
    if (runs == 0)
        return 0;
    const Plan pool = randomList(20, 200, 20);
    const Plan list = randomList(60, 1000, 21);
    double sink = 0;
    const double exact =
        bestOf(runs, [&] { sink += analyze(pool, Game::lorvik(), nullptr, 1, threads).expected; });
    // The simulation alone: the analysis adds a search for the largest prize of up to 2 s.
    const double simulated = bestOf(runs, [&] {
        sink += detail::simulate(list, Game::lorvik(), kSimulatedDraws, nullptr, 1, true, threads)
                    .winChance;
    });
    std::printf("exact-pool-20-200 %.4f\nsimulated-10M-1000 %.4f\n", exact, simulated);
    return sink < 0;  // keeps the work from being optimised away
}
