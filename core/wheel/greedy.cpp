#include "core/wheel/greedy.h"

#include "core/wheel/check.h"
#include "core/wheel/sets.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace lorvik
{

namespace
{

using namespace wheelsets;

// Calls f(set) for every set holding `inside` numbers of `a` and `outside` of `b`. The subsets
// of `b` are listed once in `seconds`, as they are met once for every subset of `a`.
template <typename F>
void forEachMix(std::uint32_t a, int inside, std::uint32_t b, int outside,
                std::vector<std::uint32_t> &seconds, F &&f)
{
    seconds.clear();
    forEachSubset(b, outside, [&](std::uint32_t second) { seconds.push_back(second); });
    forEachSubset(a, inside, [&](std::uint32_t first) {
        for (const std::uint32_t second : seconds)
            f(first | second);
    });
}

// Calls f(other) for every k-set of the pool that shares at least t numbers with `set`, with a
// buffer of its own for each depth of nested calls.
template <typename F>
void forEachMeeting(std::uint32_t pool, std::uint32_t set, int k, int t,
                    std::vector<std::uint32_t> &buffer, F &&f)
{
    const int size = bitCount(set);
    for (int shared = t; shared <= std::min(size, k); ++shared)
        forEachMix(set, shared, pool & ~set, k - shared, buffer, f);
}

// The colexicographic rank of a set among the sets of its size, from two small tables: the low
// twelve positions give their part, and the high ones theirs once the count of low ones is known.
class SplitRank
{
public:
    SplitRank() : low(kHalf), high(size_t(kBits + 1) * kHalf)
    {
        for (std::uint32_t x = 0; x < kHalf; ++x) {
            low[x] = rankOf(x);
            for (int below = 0; below <= kBits; ++below) {
                std::uint32_t rank = 0;
                int i = below;
                for (std::uint32_t rest = x; rest; rest &= rest - 1)
                    rank += std::uint32_t(binomial(kBits + lowest(rest), ++i));
                high[size_t(below) * kHalf + x] = rank;
            }
        }
    }
    std::uint32_t operator()(std::uint32_t mask) const
    {
        const std::uint32_t bottom = mask & (kHalf - 1);
        return low[bottom] + high[size_t(bitCount(bottom)) * kHalf + (mask >> kBits)];
    }

private:
    static constexpr int kBits = 12;
    static constexpr std::uint32_t kHalf = 1u << kBits;
    std::vector<std::uint32_t> low, high;
};

std::int64_t meetingCount(int v, int size, int k, int t)
{
    std::int64_t count = 0;
    for (int shared = t; shared <= std::min(size, k); ++shared)
        count += binomial(size, shared) * binomial(v - size, k - shared);
    return count;
}

// The greedy steps after `start`: the tickets added, or none when refused or stopped.
std::optional<std::vector<WheelTicket>> greedyAfter(const WheelParams &params,
                                                    const std::vector<WheelTicket> &start,
                                                    Progress *progress, double mostWork,
                                                    double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (wheelRefusal(params))
        return std::nullopt;
    const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
    const std::int64_t tickets = binomial(v, p), msets = binomial(v, m);
    const std::int64_t firstGain = meetingCount(v, p, m, t);
    // Each m-set kept lowers the gain of every ticket that meets it; the tickets are looked over
    // about twice for each value the largest gain takes, at most the first gain and (roughly) the
    // number of picks, at least the lower bound.
    const double work =
        double(msets) * double(meetingCount(v, m, p, t)) +
        2.0 * double(tickets) * double(std::min(firstGain, wheelLowerBound(params)));
    if (work > mostWork)
        return std::nullopt;
    const std::uint32_t pool = poolMask(v);
    // Gains by the ticket's rank, a table small enough to stay in the cache while every ticket
    // meeting a newly kept m-set loses one; kept m-sets by their mask.
    const SplitRank rank;
    std::vector<std::int32_t> gain(static_cast<size_t>(tickets),
                                   static_cast<std::int32_t>(firstGain));
    std::vector<char> kept(size_t(1) << v, 0);
    std::int64_t left = msets;
    std::vector<std::uint32_t> outer, inner;  // one buffer for each depth of the loops below
    const auto keep = [&](WheelTicket ticket) {
        forEachMeeting(pool, ticket, m, t, outer, [&](std::uint32_t mset) {
            char &done = kept[mset];
            if (done)
                return;
            done = 1;
            --left;
            forEachMeeting(pool, mset, p, t, inner,
                           [&](std::uint32_t other) { --gain[rank(other)]; });
        });
    };
    CancelPoll poll(progress, kWorkPerAsk);
    for (const WheelTicket ticket : start) {
        if (poll.cancelled(msets / std::max<std::int64_t>(1, tickets)))
            return std::nullopt;
        keep(ticket);
    }
    // The largest gain and the first ticket that has it. Gains only fall (the chosen ticket's to
    // nought), so the next ticket with the same largest gain, if any, comes after the chosen one:
    // the tickets are looked over once for each value the largest gain takes, not for each pick.
    std::int32_t most = 0;
    size_t at = gain.size();
    std::vector<WheelTicket> added;
    while (left > 0) {
        if (poll.cancelled(tickets) || (seconds > 0 && std::chrono::steady_clock::now() > deadline))
            return std::nullopt;
        while (at < gain.size() && gain[at] != most)
            ++at;
        if (at == gain.size()) {
            at = size_t(std::max_element(gain.begin(), gain.end()) - gain.begin());
            most = gain[at];
        }
        const std::uint32_t ticket = unrank(std::int64_t(at), p);
        added.push_back(ticket);
        keep(ticket);
    }
    std::sort(added.begin(), added.end());
    return added;
}

}  // namespace

std::vector<WheelTicket> greedyWheel(const WheelParams &params, Progress *progress, double mostWork,
                                     double seconds)
{
    return greedyAfter(params, {}, progress, mostWork, seconds)
        .value_or(std::vector<WheelTicket>{});
}

std::optional<std::vector<WheelTicket>> greedyRepair(const WheelParams &params,
                                                     const std::vector<WheelTicket> &tickets,
                                                     Progress *progress, double mostWork)
{
    return greedyAfter(params, tickets, progress, mostWork, 0);
}

}  // namespace lorvik
