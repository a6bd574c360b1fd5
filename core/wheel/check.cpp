#include "core/wheel/check.h"

#include "core/wheel/sets.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace lorvik
{

using namespace wheelsets;

namespace
{

// m = t: every t-set of the pool must lie on a ticket. A bitmap over the t-sets' ranks of those
// that do; empty when cancelled.
std::vector<std::uint64_t> coveredSets(const WheelParams &params,
                                       const std::vector<WheelTicket> &tickets, Progress *progress)
{
    const int t = params.hits;
    const std::int64_t cases = binomial(params.numbers, t);
    std::vector<std::uint64_t> covered(size_t(cases + 63) / 64);
    const std::int64_t perTicket = binomial(params.playType, t) * t;
    std::int64_t work = kWorkPerAsk;  // asks before the first ticket
    const std::int64_t count = std::int64_t(tickets.size());
    for (std::int64_t i = 0; i < count; ++i, work += perTicket) {
        if (progress && work >= kWorkPerAsk) {
            work = 0;
            if (progress->cancelled())
                return {};
            progress->report(cases * i / count, cases);
        }
        forEachSubset(tickets[size_t(i)], t, [&](std::uint32_t subset) {
            const std::uint32_t rank = rankOf(subset);
            covered[rank / 64] |= std::uint64_t(1) << (rank % 64);
        });
    }
    return covered;
}

// The bits of `word` of the bitmap that stand for t-sets no ticket holds.
std::uint64_t uncoveredBits(const std::vector<std::uint64_t> &covered, std::int64_t word,
                            std::int64_t cases)
{
    const std::int64_t first = word * 64;
    const std::uint64_t all =
        cases - first >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << (cases - first)) - 1;
    return all & ~covered[size_t(word)];
}

WheelCheck checkCovering(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                         Progress *progress)
{
    const int t = params.hits;
    WheelCheck check;
    check.cases = binomial(params.numbers, t);
    const std::vector<std::uint64_t> covered = coveredSets(params, tickets, progress);
    if (covered.empty() && check.cases > 0)
        return check;
    check.complete = true;
    for (std::int64_t word = 0; word < std::int64_t(covered.size()); ++word) {
        if (const std::uint64_t open = uncoveredBits(covered, word, check.cases)) {
            check.failure = unrank(word * 64 + __builtin_ctzll(open), t);
            return check;
        }
    }
    check.holds = true;
    return check;
}

WheelHoles coveringHoles(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                         size_t listed, Progress *progress)
{
    WheelHoles holes;
    holes.cases = binomial(params.numbers, params.hits);
    const std::vector<std::uint64_t> covered = coveredSets(params, tickets, progress);
    if (covered.empty() && holes.cases > 0)
        return holes;
    holes.complete = true;
    for (std::int64_t word = 0; word < std::int64_t(covered.size()); ++word) {
        std::uint64_t open = uncoveredBits(covered, word, holes.cases);
        holes.count += __builtin_popcountll(open);
        for (; open && holes.first.size() < listed; open &= open - 1)
            holes.first.push_back(unrank(word * 64 + __builtin_ctzll(open), params.hits));
    }
    return holes;
}

// m > t: the promise fails exactly when some m-set contains no t-set lying on a ticket. A
// depth-first search builds such a set from its smallest position up, keeping the positions that
// could still join without completing a covered t-set. It stops at the first such set, or with
// `listed` set lists them all in lexicographic order, counting them and keeping the first ones.
class FailureSearch
{
public:
    FailureSearch(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                  Progress *progress, std::optional<size_t> listed = std::nullopt)
        : v(params.numbers), m(params.ifDrawn), t(params.hits), progress(progress),
          poll(progress, kWorkPerAsk), listed(listed)
    {
        // link[T] for a (t-1)-set T: the positions that complete T to a covered t-set.
        link.assign(size_t(binomial(v, t - 1)), 0);
        const std::int64_t perTicket = binomial(params.playType, t - 1) * t;
        for (WheelTicket ticket : tickets) {
            if (poll.cancelled(perTicket))
                return;
            forEachSubset(ticket, t - 1,
                          [&](std::uint32_t subset) { link[rankOf(subset)] |= ticket & ~subset; });
        }
        ranks.resize(size_t(std::max(t - 1, 1)));
        ranks[0].push_back(0);
    }

    WheelCheck run()
    {
        WheelCheck check;
        check.cases = binomial(v, m);
        if (poll.wasCancelled())  // while linking
            return check;
        const std::uint32_t candidates = t == 1 ? poolMask(v) & ~link[0] : poolMask(v);
        std::int64_t done = 0;
        for (std::uint32_t rest = candidates; rest; rest &= rest - 1) {
            const int x = lowest(rest);
            if (1 + bitCount(rest & (rest - 1)) < m)
                break;
            if (progress && progress->cancelled())
                return check;
            if (!extend(0, x, rest & (rest - 1)))
                return check;
            if (found) {
                check.complete = true;
                check.failure = failure;
                return check;
            }
            done += binomial(v - 1 - x, m - 1);
            if (progress)
                progress->report(done, check.cases);
        }
        check.complete = true;
        check.holds = holes.count == 0;
        holes.cases = check.cases;
        holes.complete = true;
        return check;
    }

    const WheelHoles &allHoles() const { return holes; }

private:
    // Adds x to a set of `size` positions; false when cancelled.
    bool extend(int size, int x, std::uint32_t candidates)
    {
        // The work of a node: a look-up for each (t-2)-subset of the chosen set, and the ranks of
        // the subsets kept for the children.
        std::int64_t held = 1;
        for (const std::vector<std::uint32_t> &subsets : ranks)
            held += std::int64_t(subsets.size());
        if (poll.cancelled(2 * held))
            return false;
        chosen |= 1u << x;
        if (size + 1 == m) {
            if (!listed) {
                found = true;
                failure = chosen;
                return true;
            }
            ++holes.count;
            if (holes.first.size() < *listed)
                holes.first.push_back(chosen);
            chosen &= ~(1u << x);
            return true;
        }
        if (t >= 2) {
            std::uint32_t blocked = 0;
            const std::int64_t top = binomial(x, t - 1);
            for (std::uint32_t rank : ranks[size_t(t - 2)])
                blocked |= link[rank + std::uint32_t(top)];
            candidates &= ~blocked;
        }
        bool carryOn = true;
        if (size + 1 + bitCount(candidates) >= m) {
            std::vector<size_t> saved(ranks.size());
            for (size_t j = 0; j < ranks.size(); ++j)
                saved[j] = ranks[j].size();
            for (int j = t - 2; j >= 1; --j) {
                const std::int64_t top = binomial(x, j);
                const size_t count = saved[size_t(j - 1)];
                for (size_t i = 0; i < count; ++i)
                    ranks[size_t(j)].push_back(ranks[size_t(j - 1)][i] + std::uint32_t(top));
            }
            for (std::uint32_t rest = candidates; rest && carryOn && !found; rest &= rest - 1) {
                if (size + 2 + bitCount(rest & (rest - 1)) < m)
                    break;
                carryOn = extend(size + 1, lowest(rest), rest & (rest - 1));
            }
            for (size_t j = 0; j < ranks.size(); ++j)
                ranks[j].resize(saved[j]);
        }
        if (!found)
            chosen &= ~(1u << x);
        return carryOn;
    }

    const int v, m, t;
    Progress *const progress;
    CancelPoll poll;
    std::vector<std::uint32_t> link;
    std::vector<std::vector<std::uint32_t>> ranks;  // ranks[j]: the j-subsets of the chosen set
    std::uint32_t chosen = 0;
    std::uint32_t failure = 0;
    bool found = false;
    const std::optional<size_t> listed;
    WheelHoles holes;
};

std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

}  // namespace

bool wheelTicketsFit(const WheelParams &params, const std::vector<WheelTicket> &tickets)
{
    const std::uint32_t pool = poolMask(params.numbers);
    return std::all_of(tickets.begin(), tickets.end(), [&](WheelTicket ticket) {
        return (ticket & ~pool) == 0 && bitCount(ticket) == params.playType;
    });
}

WheelCheck checkWheel(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                      Progress *progress)
{
    if (wheelRefusal(params))
        return {};
    if (!wheelTicketsFit(params, tickets)) {
        WheelCheck check;
        check.complete = true;
        check.cases = binomial(params.numbers, params.ifDrawn);
        return check;
    }
    if (params.ifDrawn == params.hits)
        return checkCovering(params, tickets, progress);
    return FailureSearch(params, tickets, progress).run();
}

WheelHoles wheelHoles(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                      size_t listed, Progress *progress)
{
    if (wheelRefusal(params))
        return {};
    const std::uint32_t outside = ~poolMask(params.numbers);
    if (std::any_of(tickets.begin(), tickets.end(),
                    [&](WheelTicket ticket) { return (ticket & outside) != 0; }))
        return {};
    if (params.ifDrawn == params.hits)
        return coveringHoles(params, tickets, listed, progress);
    FailureSearch search(params, tickets, progress, listed);
    search.run();
    return search.allHoles();
}

std::int64_t wheelLowerBound(const WheelParams &params)
{
    if (wheelRefusal(params))
        return 1;
    const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
    if (m == t) {
        // Schönheim: L(v, p, t) >= ceil(v/p * L(v-1, p-1, t-1)), with L(., ., 0) = 1.
        std::int64_t bound = 1;
        for (int i = t - 1; i >= 0; --i)
            bound = ceilDiv((v - i) * bound, p - i);
        return bound;
    }
    // Counting: a ticket meets at least t of only so many m-sets, and every m-set must be met so.
    std::int64_t met = 0;
    for (int i = t; i <= std::min(p, m); ++i)
        met += binomial(p, i) * binomial(v - p, m - i);
    const std::int64_t counting = ceilDiv(binomial(v, m), met);
    // Union: were fewer than v - m + t numbers on tickets, m - t + 1 numbers off every ticket
    // with t - 1 on them would be drawn without a win.
    const std::int64_t spread = ceilDiv(v - m + t, p);
    return std::max({std::int64_t(1), counting, spread});
}

}  // namespace lorvik
