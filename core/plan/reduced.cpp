/*
 * Converts a reduced bet between two forms: number sets held by a plan, and bit masks over
 * positions in its pool. Both directions read the pool in ascending order, so a mask has meaning
 * only beside the pool it was made for.
 */
#include "core/plan/reduced.h"

namespace lorvik
{

WheelParams wheelParamsOf(const Plan &plan)
{
    return {plan.numbers.size(), plan.playType, plan.promise.ifDrawn, plan.promise.hits};
}

NumberSet numbersOfMask(const NumberSet &pool, WheelTicket mask)
{
    const std::vector<int> numbers = pool.numbers();
    NumberSet chosen;
    // Over the pool 3, 9, 20 the mask 101 in binary gives 3 and 20.
    for (size_t i = 0; i < numbers.size(); ++i)
        if (mask >> i & 1u)
            chosen.insert(numbers[i]);
    return chosen;
}

Plan reducedPlan(const Plan &promised, const std::vector<WheelTicket> &tickets)
{
    Plan plan = promised;
    plan.kind = Plan::Kind::Tickets;
    plan.tickets.clear();
    plan.tickets.reserve(tickets.size());
    for (WheelTicket mask : tickets)
        plan.tickets.push_back(numbersOfMask(plan.numbers, mask));
    return plan;
}

std::vector<WheelTicket> wheelTicketsOf(const Plan &plan)
{
    const std::vector<int> pool = plan.numbers.numbers();
    std::vector<WheelTicket> masks;
    masks.reserve(plan.tickets.size());
    for (const NumberSet &ticket : plan.tickets) {
        WheelTicket mask = 0;
        // A ticket number outside the pool sets no bit, so the mask does not record it.
        for (size_t i = 0; i < pool.size(); ++i)
            if (ticket.contains(pool[i]))
                mask |= WheelTicket(1) << i;
        masks.push_back(mask);
    }
    return masks;
}

}  // namespace lorvik
