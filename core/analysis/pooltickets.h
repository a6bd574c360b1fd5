#ifndef LORVIK_CORE_ANALYSIS_POOLTICKETS_H
#define LORVIK_CORE_ANALYSIS_POOLTICKETS_H

// A ticket list over the numbers it uses, its pool: the form the enumeration and the simulation
// start from.
#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lorvik::analysis
{

// Work between two questions to the progress in the steps that go over every ticket before the
// work is shared out: a unit is about a nanosecond's work, so a question comes about every
// millisecond, or a few where new memory is slow to come by. Their arrays are reserved whole, as
// growing one of millions of tickets moves it at once.
constexpr std::int64_t kWorkPerAsk = std::int64_t(1) << 18;

// The cost of a complete ticket list, without looking at every ticket again as planCost() does.
std::int64_t listCost(const Plan &plan);

// A ticket list over its pool: pool bit i stands for numbers[i].
struct PoolTickets {
    std::vector<int> numbers;
    std::vector<std::uint64_t> low, high;  // each ticket over the pool bits
    std::vector<std::uint16_t> offset;     // playType * 11
};

// The pool, ordered so that the numbers on the fewest tickets come first; none when cancelled.
std::optional<PoolTickets> poolTickets(const Plan &plan, CancelPoll &poll);

}  // namespace lorvik::analysis

#endif
