// The search for reduced bets from the command line: the engine alone, no Qt.
//
//   lorvik-wheel V P M T [--seconds S] [--steps N] [--seed X] [--start STORE] [--goal G]
//                [--stats [--greedy] [--greedy-seconds S]]
//     searches for tickets of P of V numbers keeping "M drawn, T hit" and prints the set as a
//     store line; with --stats prints "size seconds bound shipped" instead (tab-separated), and
//     with --greedy also "greedy greedy-seconds": the plain greedy set's size, built on its own
//     after the search ("-" where its work passes greedyWheel's default limit or it takes longer
//     than --greedy-seconds). --start improves on the set STORE holds for the parameters; --goal
//     stops at a set of G tickets.
//   lorvik-wheel --merge OUT STORE...
//     writes to OUT the smallest checked set of each parameters found in the stores.
#include "core/text/fault.h"
#include "core/wheel/check.h"
#include "core/wheel/greedy.h"
#include "core/wheel/search.h"
#include "core/wheel/shipped.h"
#include "core/wheel/store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

std::string readFile(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

WheelStore readStore(const char *path)
{
    std::vector<WheelStoreProblem> problems;
    const WheelStore store = WheelStore::fromText(readFile(path), &problems);
    for (const WheelStoreProblem &problem : problems)
        std::fprintf(stderr, "%s: %s\n", path,
                     text::lineFault(problem.line, problem.fault).c_str());
    return store;
}

int merge(int argc, char **argv)
{
    WheelStore merged;
    for (int i = 3; i < argc; ++i) {
        const WheelStore store = readStore(argv[i]);
        for (const WheelParams &params : store.parameters())
            merged.offer(params, store.best(params));
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    out << "# Reduced bets found by scripts/make-wheels: \"v p m t:\" and the tickets as "
           "hexadecimal masks\n# of positions in the pool (bit i: the i-th smallest number). Sets taken from "
           "published\n# tables are credited in docs/wheel-best-known.md.\n"
        << merged.toText();
    std::fprintf(stderr, "%d sets\n", merged.size());
    return 0;
}

int usage()
{
    std::fprintf(
        stderr, "usage: lorvik-wheel V P M T [--seconds S] [--steps N] [--seed X] "
                "[--start STORE] [--goal G] [--stats [--greedy] [--greedy-seconds S]]\n       lorvik-wheel --merge OUT STORE...\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--merge") == 0)
        return merge(argc, argv);
    if (argc < 5)
        return usage();
    const WheelParams params{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                             std::atoi(argv[4])};
    const std::string refusal = text::fault(wheelRefusal(params));
    if (params.numbers < 1 || !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 2;
    }
    WheelSearch search;
    bool stats = false, greedy = false;
    double greedyLimit = 0;  // seconds; none
    for (int i = 5; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--stats" || option == "--greedy") {
            (option == "--stats" ? stats : greedy) = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const char *value = argv[++i];
        if (option == "--seconds")
            search.seconds = std::atof(value);
        else if (option == "--steps")
            search.steps = std::atoll(value);
        else if (option == "--goal")
            search.goal = std::atoll(value);
        else if (option == "--greedy-seconds")
            greedyLimit = std::atof(value);
        else if (option == "--seed")
            search.seed = std::strtoull(value, nullptr, 10);
        else if (option == "--start")
            search.start = readStore(value).best(params);
        else
            return usage();
    }

    const auto started = std::chrono::steady_clock::now();
    const std::vector<WheelTicket> tickets = searchWheel(params, search);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!checkWheel(params, tickets).holds) {
        std::fprintf(stderr, "the search returned a set that does not keep its promise\n");
        return 1;
    }
    const int shipped = int(shippedWheels().best(params).size());
    const long long bound = static_cast<long long>(wheelLowerBound(params));
    if (stats) {
        std::printf("%d\t%.2f\t%lld\t%d", int(tickets.size()), seconds, bound, shipped);
        if (greedy) {
            const auto greedyStarted = std::chrono::steady_clock::now();
            const std::vector<WheelTicket> plain = greedyWheel(params, nullptr, 2e9, greedyLimit);
            const double greedySeconds = std::chrono::duration<double>(
                                             std::chrono::steady_clock::now() - greedyStarted)
                                             .count();
            if (!plain.empty() && !checkWheel(params, plain).holds) {
                std::fprintf(stderr, "the greedy set does not keep its promise\n");
                return 1;
            }
            if (plain.empty())
                std::printf("\t-\t%.2f", greedySeconds);
            else
                std::printf("\t%d\t%.2f", int(plain.size()), greedySeconds);
        }
        std::printf("\n");
        return 0;
    }
    WheelStore store;
    store.offer(params, tickets);
    std::fputs(store.toText().c_str(), stdout);
    std::fprintf(stderr, "%d %d %d %d: %d tickets in %.2f s (bound %lld, shipped %d)\n",
                 params.numbers, params.playType, params.ifDrawn, params.hits, int(tickets.size()),
                 seconds, bound, shipped);
    return 0;
}
