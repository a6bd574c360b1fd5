// The engine's benchmarks, the same on every target (native, and WebAssembly under node): each
// case's best time of a few runs, in seconds.
//   lorvik-bench-core [--threads N] [--kernel avx512|avx2|popcount|portable] [--runs N] [CASE...]
// With --runs 0 it only says (by its exit status) whether the processor has the kernel.
#include "core/analysis/analysis.h"
#include "core/analysis/ticketsums.h"
#include "core/bench/cases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    unsigned threads = lorvik::defaultThreads();
    int runs = 3;
    std::vector<std::string> cases;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--threads") == 0) {
            threads = unsigned(std::max(1, std::atoi(argv[++i])));
        } else if (valued && std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(0, std::atoi(argv[++i]));
        } else if (valued && std::strcmp(argv[i], "--kernel") == 0) {
            const lorvik::analysis::TicketSums sums = lorvik::analysis::ticketSumsNamed(argv[++i]);
            if (!sums) {
                std::fprintf(stderr, "no kernel %s on this processor\n", argv[i]);
                return 2;
            }
            lorvik::analysis::preferTicketSums(sums);
        } else {
            cases.emplace_back(argv[i]);
        }
    }
    if (cases.empty())
        cases = {"exact-pool-20-200", "simulated-10M-1000"};
    for (const std::string &name : cases) {
        double best = 1e300;
        for (int run = 0; run < runs; ++run)
            best = std::min(best, lorvik::bench::runCase(name, threads));
        if (runs > 0 && best < 0) {
            std::fprintf(stderr, "no case %s\n", name.c_str());
            return 2;
        }
        if (runs > 0)
            std::printf("%s %.4f\n", name.c_str(), best);
    }
    return 0;
}
