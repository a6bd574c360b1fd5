/*
 * Times a fixed set of engine workloads chosen by name. The name is checked against the list of
 * cases, then the matching branch runs between two clock readings and stores its result in a
 * volatile variable. Ticket lists are built from fixed seeds, so timings of a case compare like
 * with like. A new case needs both a name in the list and a branch, or it would time nothing.
 */
#include "core/bench/cases.h"

#include "core/analysis/analysis.h"
#include "core/plan/reduced.h"
#include "core/random/random.h"
#include "core/wheel/build.h"
#include "core/wheel/shipped.h"

#include <algorithm>
#include <chrono>

namespace lorvik::bench
{

namespace
{

Plan multipleOf(int playType, int numbers)
{
    Plan plan;
    plan.playType = playType;
    for (int n = 1; n <= numbers; ++n)
        plan.numbers.insert(n);
    return plan;
}

// Keeps a result from being optimised away.
volatile double sink = 0;

void run(const std::string &name, unsigned threads)
{
    if (name == "exact-pool-20-200") {
        sink = analyze(randomList(20, 200, 20), Game::lorvik(), nullptr, 1, threads).expected;
    } else if (name == "simulated-10M-1000") {
        // The simulation alone: the analysis adds a search for the largest prize of up to 2 s.
        sink = detail::simulate(randomList(60, 1000, 21), Game::lorvik(), kSimulatedDraws, nullptr,
                                1, true, threads)
                   .winChance;
    } else if (name == "analysis-fushi-6-10") {
        const Analysis a = analyze(multipleOf(6, 10), Game::lorvik(), nullptr, 1, threads);
        sink = outlook(a.oneDraw, a.cost, 10).aheadChance;
    } else if (name == "wheel-14-5-3-3") {
        const WheelResult wheel =
            buildWheel({14, 5, 3, 3}, shippedWheels(), nullptr, WheelSearch{}, nullptr);
        sink = double(wheel.tickets.size());
    }
}

}  // namespace

Plan randomList(int pool, int count, std::uint64_t seed)
{
    Random random(seed);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int i = 0; i < count; ++i) {
        NumberSet ticket;
        // The first `pool` tickets start with 1, 2, .. pool in turn, so every number is used only
        // if `count` is at least `pool`.
        if (i < pool)
            ticket.insert(i + 1);
        // Capped by the pool too: the loop below could never fill a ticket with more distinct
        // numbers than exist.
        const int size = 1 + int(random.below(std::uint32_t(std::min(10, pool))));
        while (ticket.size() < size)
            ticket.insert(1 + int(random.below(std::uint32_t(pool))));
        plan.tickets.push_back(ticket);
    }
    return plan;
}

std::vector<std::string> caseNames()
{
    return {"exact-pool-20-200", "simulated-10M-1000", "analysis-fushi-6-10", "wheel-14-5-3-3"};
}

double runCase(const std::string &name, unsigned threads)
{
    const std::vector<std::string> names = caseNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return -1;
    // Building the random lists happens inside run, so it counts in the time.
    const auto start = std::chrono::steady_clock::now();
    run(name, threads);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lorvik::bench
