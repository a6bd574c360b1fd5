#ifndef LORVIK_TESTS_CORE_PLANS_H
#define LORVIK_TESTS_CORE_PLANS_H

// Small builders of plans for the engine's tests.
#include "core/plan/plan.h"

#include <vector>

namespace plans
{

inline lorvik::Plan multiple(int playType, const std::vector<int> &numbers)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Multiple;
    plan.playType = playType;
    plan.numbers = lorvik::NumberSet::of(numbers);
    return plan;
}

inline lorvik::Plan bankerDrag(int playType, const std::vector<int> &bankers,
                               const std::vector<int> &drags)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::BankerDrag;
    plan.playType = playType;
    plan.bankers = lorvik::NumberSet::of(bankers);
    plan.numbers = lorvik::NumberSet::of(drags);
    return plan;
}

inline lorvik::Plan ticketList(const std::vector<std::vector<int>> &tickets)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    for (const std::vector<int> &ticket : tickets)
        plan.tickets.push_back(lorvik::NumberSet::of(ticket));
    return plan;
}

// first, first + 1, ..., last
inline std::vector<int> range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

inline std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace plans

#endif
