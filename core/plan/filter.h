#ifndef LORVIK_CORE_PLAN_FILTER_H
#define LORVIK_CORE_PLAN_FILTER_H

#include "core/plan/numberset.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// What the filters look at in one ticket.
struct TicketTraits {
    int sum = 0;
    int odd = 0;
    int big = 0;                 // numbers 41 .. 80
    std::array<int, 4> zones{};  // numbers in 01-20, 21-40, 41-60, 61-80
    int longestRun = 0;          // the longest run of consecutive numbers
    int tails = 0;               // distinct last digits
    int ac = 0;                  // distinct differences between two numbers, less (count - 1)
};

TicketTraits traitsOf(const NumberSet &ticket);

// Bounds, both kept.
struct Span {
    int low = 0;
    int high = 0;
    bool holds(int value) const { return low <= value && value <= high; }
};

// The conditions a ticket must meet; the default keeps every ticket.
struct TicketFilter {
    Span sum{0, 800};
    Span odd{0, 10};
    Span big{0, 10};
    std::array<Span, 4> zones{Span{0, 10}, Span{0, 10}, Span{0, 10}, Span{0, 10}};
    Span longestRun{0, 10};
    Span tails{0, 10};
    Span ac{0, 45};
    NumberSet required;
    NumberSet excluded;

    bool keeps(const NumberSet &ticket) const;
};

// The least and the most sum a ticket of `playType` of the pool can have.
Span sumSpanOf(const NumberSet &pool, int playType);

// The conditions that narrow anything, in words: "和值150–230，奇数2–3个，必含 07"; "不过滤"
// when none does. `playType` and `pool` give what "anything" is.
std::string filterConditionsText(const TicketFilter &filter, const NumberSet &pool, int playType);

// Filters are laid over a multiple bet of at most this many numbers, so that the tickets left
// are analysed exactly.
constexpr int kLargestFilterPool = 24;

// Why the multiple bet of `pool` cannot be filtered, or no fault.
Fault filterRefusal(const NumberSet &pool, int playType);

// How many of the multiple bet's tickets the filter keeps; -1 when cancelled or refused.
std::int64_t countFiltered(const NumberSet &pool, int playType, const TicketFilter &filter,
                           Progress *progress = nullptr);
// The tickets kept, in lexicographic order; empty when cancelled or refused.
std::vector<NumberSet> filteredTickets(const NumberSet &pool, int playType,
                                       const TicketFilter &filter, Progress *progress = nullptr);

}  // namespace lorvik

#endif
