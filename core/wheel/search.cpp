// The search for small reduced bets: constructions give a valid set at once, then simulated
// annealing over the tickets, as in the published covering-design searches, removes tickets one
// at a time: with b tickets it moves single numbers to drive the count of unkept m-sets to zero,
// records the set and goes on with b - 1.
#include "core/wheel/search.h"

#include "core/wheel/greedy.h"

#include "core/random/random.h"
#include "core/wheel/check.h"
#include "core/wheel/sets.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

namespace lorvik
{

namespace
{

using namespace wheelsets;

// A random position of a non-empty mask.
int positionIn(Random &random, std::uint32_t mask)
{
    for (std::uint32_t skip = random.below(std::uint32_t(bitCount(mask))); skip; --skip)
        mask &= mask - 1;
    return lowest(mask);
}

// Every m-set that meets `block` in at least `least` numbers of a pool.
template <typename F>
void forEachMet(std::uint32_t pool, std::uint32_t block, int m, int least, F &&f)
{
    const std::uint32_t outside = pool & ~block;
    for (int i = least; i <= std::min(bitCount(block), m); ++i)
        forEachSubset(block, i, [&](std::uint32_t inside) {
            forEachSubset(outside, m - i, [&](std::uint32_t rest) { f(inside | rest); });
        });
}

// Blocks of at most p numbers over the positions 0 .. n - 1 such that every s-set of them meets
// one in t numbers: single blocks, a greedy covering, or the pool split into k groups of which one
// must hold ceil(s / k) of the numbers, each group with its own design. The designs are kept and
// handed out by reference, as one can be millions of blocks. Once cancelled they are unfinished
// and not to be used.
class Construction
{
public:
    Construction(int p, int t, CancelPoll &poll) : p(p), t(t), poll(poll) {}

    const std::vector<std::uint32_t> &design(int n, int s)
    {
        const auto known = designs.find({n, s});
        if (known != designs.end())
            return *known->second;
        std::vector<std::uint32_t> &own = built[{n, s}];  // a map's elements stay where they are
        const std::vector<std::uint32_t> *best = &own;
        if (n <= p || s - (n - p) >= t) {
            own = {poolMask(std::min(n, p))};
        } else if (t == 1) {
            for (int first = 0; first <= n - s; first += p)
                own.push_back(poolMask(std::min(first + p, n - s + 1)) & ~poolMask(first));
        } else {
            best = &covering(n);
            for (int k = 2; (s + k - 1) / k >= t; ++k) {
                const int share = (s + k - 1) / k;
                std::vector<std::uint32_t> blocks;
                for (int group = 0, first = 0; group < k; ++group) {
                    const int size = n / k + (group < n % k);
                    if (size >= share)
                        for (std::uint32_t block : design(size, share))
                            blocks.push_back(block << first);
                    first += size;
                }
                if (blocks.size() < best->size()) {
                    own = std::move(blocks);
                    best = &own;
                }
            }
        }
        designs[{n, s}] = best;
        return *best;
    }

private:
    // Greedy C(n, p, t): the first t-set not yet covered, grown one number at a time by the number
    // that covers the most new t-sets.
    const std::vector<std::uint32_t> &covering(int n)
    {
        const auto known = coverings.find(n);
        if (known != coverings.end())
            return known->second;
        std::vector<std::uint32_t> &blocks = coverings[n];
        std::vector<char> covered(size_t(binomial(n, t)));
        blocks.reserve(covered.size());  // at most a block a t-set; untouched room costs nothing
        // Each block: p - t numbers chosen among n, each choice ranking (t-1)-subsets.
        const std::int64_t blockWork =
            (p - t) * n * binomial(p - 1, t - 1) * t + binomial(p, t) * t;
        std::int64_t next = 0;
        for (;;) {
            if (poll.cancelled(blockWork))
                return blocks;
            while (next < std::int64_t(covered.size()) && covered[size_t(next)])
                ++next;
            if (next == std::int64_t(covered.size()))
                return blocks;
            std::uint32_t block = unrank(next, t);
            while (bitCount(block) < p) {
                int chosen = -1, most = -1;
                for (std::uint32_t rest = poolMask(n) & ~block; rest; rest &= rest - 1) {
                    const int y = lowest(rest);
                    int gain = 0;
                    forEachSubset(block, t - 1, [&](std::uint32_t subset) {
                        gain += !covered[rankOf(subset | 1u << y)];
                    });
                    if (gain > most) {
                        most = gain;
                        chosen = y;
                    }
                }
                block |= 1u << chosen;
            }
            forEachSubset(block, t, [&](std::uint32_t subset) { covered[rankOf(subset)] = 1; });
            blocks.push_back(block);
        }
    }

    const int p, t;
    CancelPoll &poll;
    std::map<std::pair<int, int>, const std::vector<std::uint32_t> *> designs;  // the best for n, s
    std::map<std::pair<int, int>, std::vector<std::uint32_t>> built;  // those that are no covering
    std::map<int, std::vector<std::uint32_t>> coverings;
};

// The blocks filled up to p numbers, sorted and without repeats; unfinished once `poll` (if any)
// finds the work cancelled.
std::vector<WheelTicket> ticketsOf(const std::vector<std::uint32_t> &blocks, int v, int p,
                                   CancelPoll *poll = nullptr)
{
    std::vector<WheelTicket> tickets;
    tickets.reserve(blocks.size());
    for (std::uint32_t block : blocks) {
        if (poll && poll->cancelled(p))
            return tickets;
        for (std::uint32_t free = poolMask(v) & ~block; bitCount(block) < p; free &= free - 1)
            block |= 1u << lowest(free);
        tickets.push_back(block);
    }
    // A covering comes in order already, and can be millions of tickets.
    if (!std::is_sorted(tickets.begin(), tickets.end()))
        std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

// The local search's state: the tickets, and for every m-set how many tickets meet it in t or
// more numbers, with a list of those met by none (the cost).
class Annealer
{
public:
    Annealer(const WheelParams &params, std::uint64_t seed)
        : v(params.numbers), m(params.ifDrawn), t(params.hits), pool(poolMask(v)),
          metByTicket(metBy(params)), random(seed)
    {
    }

    // Every m-set unkept, then the tickets added; false when cancelled, the counts then
    // unfinished. The work is counted in m-sets, asking in the middle of a ticket: one can meet
    // millions of them, each a look-up far in memory.
    bool load(const std::vector<WheelTicket> &tickets, CancelPoll &poll)
    {
        const size_t sets = size_t(binomial(v, m));
        met.reserve(sets);
        slot.reserve(sets);
        failing.reserve(sets);
        std::uint32_t set = poolMask(m);
        for (size_t rank = 0; rank < sets; ++rank, set = nextSet(set)) {
            if (poll.cancelled())
                return false;
            met.push_back(0);
            slot.push_back(std::int32_t(rank));
            failing.push_back(set);
        }
        for (WheelTicket ticket : tickets) {
            blocks.push_back(ticket);
            forEachMet(pool, ticket, m, t, [&](std::uint32_t metSet) {
                if (!poll.cancelled())
                    raise(metSet);
            });
            if (poll.wasCancelled())
                return false;
        }
        return true;
    }

    // How many m-sets a step touches, and a ticket meets in t numbers: measures of the work.
    static double stepWork(const WheelParams &params)
    {
        const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
        return 2.0 * double(binomial(p - 1, t - 1)) * double(binomial(v - p - 1, m - t));
    }
    static double metBy(const WheelParams &params)
    {
        const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
        double sets = 0;
        for (int i = t; i <= std::min(p, m); ++i)
            sets += double(binomial(p, i)) * double(binomial(v - p, m - i));
        return sets;
    }

    std::int64_t cost() const { return std::int64_t(failing.size()); }
    const std::vector<std::uint32_t> &tickets() const { return blocks; }

    // Takes out the ticket that alone keeps the fewest m-sets, of all tickets or, where counting
    // for all would take long, of a sample; false when cancelled, the counts then unfinished.
    bool dropOne(CancelPoll &poll)
    {
        const size_t looked = std::clamp(size_t(3e7 / metByTicket), size_t(1), blocks.size());
        size_t chosen = 0;
        std::int64_t fewest = -1;
        std::uint32_t ties = 0;
        for (size_t n = 0; n < looked; ++n) {
            const size_t i =
                looked == blocks.size() ? n : random.below(std::uint32_t(blocks.size()));
            std::int64_t alone = 0;
            forEachMet(pool, blocks[i], m, t, [&](std::uint32_t set) {
                if (!poll.cancelled())
                    alone += met[rankOf(set)] == 1;
            });
            if (poll.wasCancelled())
                return false;
            if (fewest < 0 || alone < fewest) {
                fewest = alone;
                chosen = i;
                ties = 1;
            } else if (alone == fewest && random.below(++ties) == 0) {
                chosen = i;
            }
        }
        const std::uint32_t block = blocks[chosen];
        blocks[chosen] = blocks.back();
        blocks.pop_back();
        forEachMet(pool, block, m, t, [&](std::uint32_t set) {
            if (!poll.cancelled())
                lower(set);
        });
        return !poll.wasCancelled();
    }

    // One step: an unkept m-set M, a ticket meeting it in t - 1 numbers where there is one, and
    // one of M's numbers off the ticket swapped in for the ticket's number off M that costs least.
    void step(double temperature)
    {
        const std::uint32_t target = failing[random.below(std::uint32_t(failing.size()))];
        size_t chosen = 0;
        std::uint32_t seen = 0;
        for (size_t i = 0; i < blocks.size(); ++i)
            if (bitCount(blocks[i] & target) == t - 1 && random.below(++seen) == 0)
                chosen = i;
        if (seen == 0)
            chosen = random.below(std::uint32_t(blocks.size()));
        const std::uint32_t block = blocks[chosen];
        const int y = positionIn(random, target & ~block);
        const std::uint32_t outside = pool & ~block & ~(1u << y);
        int x = -1;
        std::int64_t delta = 0;
        std::uint32_t ties = 0;
        for (std::uint32_t choices = block & ~target; choices; choices &= choices - 1) {
            const int candidate = lowest(choices);
            const std::uint32_t keep = block & ~(1u << candidate);
            std::int64_t change = 0;
            forChanged(keep, outside, [&](std::uint32_t base) {
                change += met[rankOf(base | 1u << candidate)] == 1;
                change -= met[rankOf(base | 1u << y)] == 0;
            });
            if (x < 0 || change < delta) {
                x = candidate;
                delta = change;
                ties = 1;
            } else if (change == delta && random.below(++ties) == 0) {
                x = candidate;
            }
        }
        const std::uint32_t keep = block & ~(1u << x);
        if (delta > 0 && random.unit() >= std::exp(-double(delta) / temperature))
            return;
        forChanged(keep, outside, [&](std::uint32_t base) {
            lower(base | 1u << x);
            raise(base | 1u << y);
        });
        blocks[chosen] = keep | 1u << y;
    }

private:
    // The m-sets whose count may change when x leaves a ticket for y, without x or y: a
    // (t-1)-subset of what stays with an (m-t)-subset of what is off the ticket.
    template <typename F> void forChanged(std::uint32_t keep, std::uint32_t outside, F &&f)
    {
        forEachSubset(keep, t - 1, [&](std::uint32_t inside) {
            forEachSubset(outside, m - t, [&](std::uint32_t rest) { f(inside | rest); });
        });
    }

    void raise(std::uint32_t set)
    {
        const std::uint32_t rank = rankOf(set);
        if (met[rank]++ == 0) {
            const std::int32_t at = slot[rank];
            const std::uint32_t last = failing.back();
            failing[size_t(at)] = last;
            slot[rankOf(last)] = at;
            failing.pop_back();
            slot[rank] = -1;
        }
    }

    void lower(std::uint32_t set)
    {
        const std::uint32_t rank = rankOf(set);
        if (--met[rank] == 0) {
            slot[rank] = std::int32_t(failing.size());
            failing.push_back(set);
        }
    }

    const int v, m, t;
    const std::uint32_t pool;
    const double metByTicket;
    Random random;
    std::vector<std::uint32_t> blocks;
    std::vector<std::uint32_t> met;      // by rank of the m-set
    std::vector<std::int32_t> slot;      // where the m-set is in `failing`, or -1
    std::vector<std::uint32_t> failing;  // the m-sets met by no ticket
};

// About a second's work for the greedy set (24 numbers, 选6 中6保4 takes 3.3e8): what a seeded run
// of `steps` gives it, so that tests stay quick.
constexpr double kGreedyWork = 4e8;
// What a run on the clock gives it: up to several seconds on the largest promises, past the
// program's 2 s, as an answer larger than the plain greedy set is worse than a wait.
constexpr double kTimedGreedyWork = 2e9;

}  // namespace

std::vector<WheelTicket> searchWheel(const WheelParams &params, const WheelSearch &search,
                                     Progress *progress)
{
    if (wheelRefusal(params))
        return {};
    const auto started = std::chrono::steady_clock::now();
    const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
    CancelPoll poll(progress, kWorkPerAsk);
    Construction construction(p, t, poll);
    const std::vector<std::uint32_t> &design = construction.design(v, m);
    if (poll.wasCancelled())
        return {};
    std::vector<WheelTicket> best = ticketsOf(design, v, p, &poll);
    if (poll.wasCancelled())
        return {};
    const std::int64_t bound = std::max(wheelLowerBound(params), search.goal);
    if (std::int64_t(best.size()) <= bound)
        return best;
    // The plain greedy set within its work limit (more with a longer budget), run to its end
    // whatever the clock says: a busy or slow machine then takes longer, but never answers with
    // a larger set. Not where a construction already meets the bound.
    const double greedyWork =
        search.steps > 0 ? kGreedyWork : kTimedGreedyWork * std::max(1.0, search.seconds / 2);
    const std::vector<WheelTicket> greedy = greedyWheel(params, progress, greedyWork);
    if (poll.wasCancelled() || (progress && progress->cancelled()))
        return best;
    if (!greedy.empty() && greedy.size() < best.size())
        best = greedy;
    if (!search.start.empty() && search.start.size() < best.size() &&
        checkWheel(params, search.start, progress).holds)
        best = search.start;
    // Where a load changes too many m-sets (large m on large pools) the constructions stand;
    // where a step does, tickets are only taken out while the promise holds.
    const double counts = Annealer::metBy(params) * double(best.size()) + double(binomial(v, m));
    if (std::int64_t(best.size()) <= bound || counts > 1e7)
        return best;
    const bool stepping = Annealer::stepWork(params) <= 1e5;

    Annealer annealer(params, search.seed);
    if (!annealer.load(best, poll))
        return best;

    const std::int64_t budgetMs = std::int64_t(search.seconds * 1000);
    const auto expired = [&](std::int64_t steps) {
        if (search.steps > 0) {
            if (progress)
                progress->report(steps, search.steps);
        } else {
            const std::int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count();
            if (elapsed >= budgetMs)
                return true;
            if (progress)
                progress->report(elapsed, budgetMs);
        }
        return progress && progress->cancelled();
    };
    // Steps between two looks at the clock and the progress: a step goes over the tickets and
    // touches stepWork m-sets.
    const std::int64_t between =
        std::clamp(std::int64_t(20000 / (Annealer::stepWork(params) + double(best.size()))),
                   std::int64_t(1), std::int64_t(4096));
    // Coverings do best near one temperature; lotto designs, whose steps change many m-sets at
    // once, with repeated cooling.
    const double hottest = m == t ? 0.25 : 0.6, coolest = m == t ? 0.25 : 0.1, cooling = 0.99999;
    double temperature = hottest;
    for (std::int64_t steps = 0;; ++steps) {
        while (annealer.cost() == 0) {
            if (annealer.tickets().size() < best.size())
                best = ticketsOf(annealer.tickets(), v, p);
            if (std::int64_t(best.size()) <= bound || annealer.tickets().size() == 1 ||
                expired(steps) || !annealer.dropOne(poll))
                return best;
        }
        if (!stepping || (search.steps > 0 && steps >= search.steps))
            return best;
        if (steps % between == 0 && expired(steps))
            return best;
        annealer.step(temperature);
        temperature *= cooling;
        if (temperature < coolest)
            temperature = hottest;
    }
}

}  // namespace lorvik
