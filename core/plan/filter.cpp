/*
 * Walks every ticket of a small multiple bet and keeps those whose traits fall inside a filter's
 * spans. countFiltered and filteredTickets take the same path: filterRefusal first, then
 * forEachTicket hands each subset to TicketFilter::keeps, which measures it with traitsOf. The
 * refusal has to come first, because the walk relies on the limits it checks. A poll after each
 * ticket can stop the walk, and a stopped walk gives no partial result. filterConditionsText
 * stands apart and only words the conditions.
 */
#include "core/plan/filter.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// Calls f(ticket) for every playType-subset of the pool in lexicographic order, while f returns
// true; false when stopped.
template <typename F> bool forEachTicket(const NumberSet &pool, int playType, F &&f)
{
    const std::vector<int> numbers = pool.numbers();
    const int v = int(numbers.size());
    // Positions into `numbers`, strictly increasing. The walk needs 1 <= playType <= v, or the
    // first subset would already index past the end.
    std::vector<int> at(static_cast<size_t>(playType));
    for (int i = 0; i < playType; ++i)
        at[size_t(i)] = i;
    while (true) {
        NumberSet ticket;
        for (int i : at)
            ticket.insert(numbers[size_t(i)]);
        if (!f(ticket))
            return false;
        // Find the rightmost position that can still move; position i can reach at most v -
        // playType + i. With v = 5 and playType = 3, {0,3,4} has positions 2 and 1 at their
        // limits, so position 0 moves and the rest close up behind it: {1,2,3}.
        int i = playType - 1;
        while (i >= 0 && at[size_t(i)] == v - playType + i)
            --i;
        if (i < 0)
            return true;
        ++at[size_t(i)];
        for (int j = i + 1; j < playType; ++j)
            at[size_t(j)] = at[size_t(j - 1)] + 1;
    }
}

// The numbers of a set, ascending, into `out` (room for 80); their count. No allocation: the
// filters look at every ticket of the multiple bet.
int numbersInto(const NumberSet &set, int *out)
{
    int count = 0;
    // rest & (rest - 1) clears the lowest set bit, so each turn yields the next larger number.
    for (std::uint64_t rest = set.low; rest; rest &= rest - 1)
        out[count++] = 1 + __builtin_ctzll(rest);
    for (std::uint64_t rest = set.high; rest; rest &= rest - 1)
        out[count++] = 65 + __builtin_ctzll(rest);
    return count;
}

}  // namespace

TicketTraits traitsOf(const NumberSet &ticket)
{
    int numbers[80];
    const int count = numbersInto(ticket, numbers);
    TicketTraits traits;
    std::uint32_t tails = 0;
    // One bit per difference; differences run up to 79, so a single word is too short.
    std::uint64_t differences[2] = {0, 0};
    int run = 0;
    for (int i = 0; i < count; ++i) {
        const int n = numbers[i];
        traits.sum += n;
        traits.odd += n % 2;
        traits.big += n >= 41;
        // 20 falls in zone 0 and 21 in zone 1.
        ++traits.zones[size_t((n - 1) / 20)];
        tails |= 1u << (n % 10);
        run = i > 0 && numbers[i - 1] == n - 1 ? run + 1 : 1;
        traits.longestRun = std::max(traits.longestRun, run);
        // The numbers ascend, so n is larger than each earlier one and d is at least 1.
        for (int j = 0; j < i; ++j) {
            const int d = n - numbers[j];
            differences[d / 64] |= std::uint64_t(1) << (d % 64);
        }
    }
    traits.tails = __builtin_popcount(tails);
    const int distinct =
        __builtin_popcountll(differences[0]) + __builtin_popcountll(differences[1]);
    // {1,2,3,5} has the distinct differences 1, 2, 3 and 4, so ac = 4 - 3 = 1. Without the special
    // case an empty set would give 1.
    traits.ac = count == 0 ? 0 : distinct - (count - 1);
    return traits;
}

bool TicketFilter::keeps(const NumberSet &ticket) const
{
    // Two mask tests settle these conditions before the pairwise work of traitsOf.
    if ((ticket & required) != required || !(ticket & excluded).isEmpty())
        return false;
    const TicketTraits t = traitsOf(ticket);
    for (size_t i = 0; i < zones.size(); ++i)
        if (!zones[i].holds(t.zones[i]))
            return false;
    return sum.holds(t.sum) && odd.holds(t.odd) && big.holds(t.big) &&
           longestRun.holds(t.longestRun) && tails.holds(t.tails) && ac.holds(t.ac);
}

namespace
{

// "和值150–230" for a span narrower than `widest`, else nothing.
void addSpan(std::vector<std::string> &parts, const char *name, const Span &span,
             const Span &widest, const char *unit = "")
{
    // Clip to what the pool allows, so a bound beyond reach is not worded: a sum of 150–800 where
    // 230 is the most reads 150–230.
    const Span kept{std::max(span.low, widest.low), std::min(span.high, widest.high)};
    if (kept.low <= widest.low && kept.high >= widest.high)
        return;
    const std::string range = kept.low == kept.high
                                  ? std::to_string(kept.low)
                                  : std::to_string(kept.low) + "–" + std::to_string(kept.high);
    parts.push_back(name + range + unit);
}

}  // namespace

Span sumSpanOf(const NumberSet &pool, int playType)
{
    const std::vector<int> numbers = pool.numbers();
    Span span;
    // The smallest numbers add up to the low bound and the largest to the high one: 1, 2, 3, 10
    // with playType 2 give 3 to 13. A shorter pool adds up what it has.
    for (int i = 0; i < playType && i < int(numbers.size()); ++i) {
        span.low += numbers[size_t(i)];
        span.high += numbers[numbers.size() - 1 - size_t(i)];
    }
    return span;
}

std::string filterConditionsText(const TicketFilter &filter, const NumberSet &pool, int playType)
{
    const Span count{0, playType};
    std::vector<std::string> parts;
    addSpan(parts, "和值", filter.sum, sumSpanOf(pool, playType));
    addSpan(parts, "奇数", filter.odd, count, "个");
    addSpan(parts, "大号", filter.big, count, "个");
    const char *zones[] = {"01–20有", "21–40有", "41–60有", "61–80有"};
    for (size_t i = 0; i < 4; ++i)
        addSpan(parts, zones[i], filter.zones[i], count, "个");
    // A ticket with a number in it has a run of at least 1 and at least one tail, so a low bound
    // of 1 narrows nothing.
    addSpan(parts, "最长连号", filter.longestRun, {std::min(1, playType), playType}, "个");
    addSpan(parts, "尾数", filter.tails, {std::min(1, playType), std::min(10, playType)}, "种");
    // The widest AC has all pairs different: for playType 5, 10 pairs less 4 is 6.
    addSpan(parts, "AC值", filter.ac, {0, playType * (playType - 1) / 2 - (playType - 1)});
    if (!filter.required.isEmpty())
        parts.push_back("必含 " + text::numbers(filter.required));
    if (!filter.excluded.isEmpty())
        parts.push_back("排除 " + text::numbers(filter.excluded));
    if (parts.empty())
        return "不过滤";
    std::string joined = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        joined += "，" + parts[i];
    return joined;
}

Fault filterRefusal(const NumberSet &pool, int playType)
{
    // A pass guarantees 1 <= playType <= pool.size() <= kLargestFilterPool. The largest case is
    // C(24, 10) = 1,961,256 tickets.
    if (playType < 1 || playType > 10)
        return Fault::of(Fault::Code::PlanPlayType);
    if (pool.size() > kLargestFilterPool)
        return Fault::refusal(Fault::Code::FilterPoolTooLarge, pool.size(), kLargestFilterPool);
    if (pool.size() < playType)
        return Fault::refusal(Fault::Code::PlanTooFewNumbers, playType);
    return {};
}

std::int64_t countFiltered(const NumberSet &pool, int playType, const TicketFilter &filter,
                           Progress *progress)
{
    if (filterRefusal(pool, playType))
        return -1;
    CancelPoll poll(progress, 1 << 14);
    std::int64_t kept = 0;
    const bool whole = forEachTicket(pool, playType, [&](const NumberSet &ticket) {
        kept += filter.keeps(ticket);
        return !poll.cancelled();
    });
    // A partial count is dropped, so -1 stays distinct from 0, which means that no ticket passed.
    return whole ? kept : -1;
}

std::vector<NumberSet> filteredTickets(const NumberSet &pool, int playType,
                                       const TicketFilter &filter, Progress *progress)
{
    if (filterRefusal(pool, playType))
        return {};
    CancelPoll poll(progress, 1 << 14);
    std::vector<NumberSet> kept;
    const bool whole = forEachTicket(pool, playType, [&](const NumberSet &ticket) {
        if (filter.keeps(ticket))
            kept.push_back(ticket);
        return !poll.cancelled();
    });
    // An empty list can also mean that the filter kept nothing; countFiltered tells the two apart.
    return whole ? kept : std::vector<NumberSet>{};
}

}  // namespace lorvik
