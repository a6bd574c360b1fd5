#ifndef LORVIK_TESTS_CORE_PLANS_H
#define LORVIK_TESTS_CORE_PLANS_H

// Small builders of plans and number lists shared by the engine's tests.
#include "core/plan/plan.h"
#include "core/random/random.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace reference
{

using Numbers = std::vector<int>;

// first .. last.
inline Numbers range(int first, int last)
{
    Numbers numbers(size_t(std::max(0, last - first + 1)));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

inline Numbers joined(Numbers first, const Numbers &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline lorvik::Plan multipleOf(int playType, const Numbers &numbers)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Multiple;
    plan.playType = playType;
    plan.numbers = lorvik::NumberSet::of(numbers);
    return plan;
}

inline lorvik::Plan bankerDragOf(int playType, const Numbers &bankers, const Numbers &drags)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::BankerDrag;
    plan.playType = playType;
    plan.bankers = lorvik::NumberSet::of(bankers);
    plan.numbers = lorvik::NumberSet::of(drags);
    return plan;
}

inline lorvik::Plan ticketListOf(const std::vector<Numbers> &tickets)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    for (const Numbers &ticket : tickets)
        plan.tickets.push_back(lorvik::NumberSet::of(ticket));
    return plan;
}

// Fisher–Yates with the engine's generator, so that a seed gives the same cases on every target.
inline void shuffle(Numbers &numbers, lorvik::Random &random)
{
    for (size_t i = numbers.size(); i > 1; --i)
        std::swap(numbers[i - 1], numbers[random.below(std::uint32_t(i))]);
}

// `count` distinct numbers of 01 .. 80, ascending.
inline Numbers randomPick(lorvik::Random &random, int count)
{
    Numbers all = range(1, 80);
    shuffle(all, random);
    all.resize(size_t(count));
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace reference

#endif
