/*
 * Rewrites a ticket list over just the numbers it uses, so that each ticket becomes two 64-bit
 * words indexed by pool position. Three passes over the tickets build it: the union of their
 * numbers, the count of tickets holding each number, and the recoded bits. Each pass polls for a
 * cancel and then returns nothing rather than a partial pool.
 */
#include "core/analysis/pooltickets.h"

#include "core/rules/rules.h"

#include <algorithm>
#include <array>

namespace lorvik::analysis
{

namespace
{

// Calls f(n) for each number n of a ticket, by its bits: lists run to millions of tickets.
template <typename F> void forEachNumber(const NumberSet &ticket, F &&f)
{
    // Each step clears the lowest set bit, so the loop runs once per number held; bit 0 is number
    // 1.
    for (std::uint64_t bits = ticket.low; bits != 0; bits &= bits - 1)
        f(__builtin_ctzll(bits) + 1);
    for (std::uint64_t bits = ticket.high & 0xFFFF; bits != 0; bits &= bits - 1)
        f(__builtin_ctzll(bits) + 65);
}

}  // namespace

std::int64_t listCost(const Plan &plan)
{
    return kTicketPrice * std::int64_t(plan.tickets.size());
}

std::optional<PoolTickets> poolTickets(const Plan &plan, CancelPoll &poll)
{
    NumberSet all;
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(2))
            return std::nullopt;
        all = all | ticket;
    }
    std::vector<int> numbers = all.numbers();
    std::array<int, kNumbers + 1> holders{};
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(16))
            return std::nullopt;
        forEachNumber(ticket, [&](int n) { ++holders[size_t(n)]; });
    }
    // If 3, 7 and 9 are on 5, 1 and 2 tickets, the pool is 7, 9, 3, and the ticket {3, 7} gets
    // bits 2 and 0, low = 5. Ties keep their earlier order.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int x, int y) { return holders[size_t(x)] < holders[size_t(y)]; });
    std::array<int, kNumbers + 1> poolBit{};
    for (size_t i = 0; i < numbers.size(); ++i)
        poolBit[size_t(numbers[i])] = int(i);
    PoolTickets pool;
    pool.numbers = numbers;
    pool.low.reserve(plan.tickets.size());
    pool.high.reserve(plan.tickets.size());
    pool.offset.reserve(plan.tickets.size());
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(16))
            return std::nullopt;
        std::uint64_t low = 0, high = 0;
        forEachNumber(ticket, [&](int n) {
            const int i = poolBit[size_t(n)];
            if (i < 64)
                low |= std::uint64_t(1) << i;
            else
                high |= std::uint64_t(1) << (i - 64);
        });
        pool.low.push_back(low);
        pool.high.push_back(high);
        pool.offset.push_back(std::uint16_t(ticket.size() * 11));
    }
    return pool;
}

}  // namespace lorvik::analysis
