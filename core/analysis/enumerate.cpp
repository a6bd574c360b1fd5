#include "core/analysis/enumerate.h"

#include "core/analysis/pooltickets.h"
#include "core/analysis/sharedwork.h"
#include "core/analysis/summary.h"
#include "core/analysis/tally.h"
#include "core/bits/binomial.h"
#include "core/bits/wide.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace lorvik::analysis
{

namespace
{

// The pool's first bits form a block; the other bits are walked in Gray order, each step changing
// the hits of only the tickets holding the flipped number. For each subset of the other bits the
// winnings of all its completions by the block come at once: a ticket with h hits outside the
// block and the numbers B in it wins prize(h + |A ∩ B|) when A of the block is drawn, which is the
// sum over the subsets C of A ∩ B of the |C|-th forward difference of its prize row at h. So each
// ticket adds its differences to the coefficients of the subsets of B, and one sum over subsets
// turns the coefficients into the winnings of every A.
constexpr int kBlockBits = 10;

struct Enumeration {
    int v = 0;
    int blockBits = 0;
    std::vector<double> weight;  // chance of one subset of each size
    // differences[state * 11 + m]: the m-th forward difference of the prize row at the state
    // playType * 11 + hits, for hits + m <= 10.
    std::vector<std::int64_t> differences;
    std::vector<std::uint32_t> outer, block;  // each ticket's pool bits beyond the block and in it
    std::vector<std::uint16_t> offset;
    std::vector<int> holderStart;  // tickets holding outer bit i: holders[holderStart[i] ..]
    std::vector<std::uint32_t> holders;
    std::vector<std::uint8_t> blockSize;  // bits of each block subset
    std::vector<std::uint16_t> bySize;    // the block subsets, fewest bits first
    std::vector<int> sizeStart;  // those of k bits: bySize[sizeStart[k] .. sizeStart[k + 1])
};

std::vector<std::int64_t> forwardDifferences(const FlatPrizes &prizes)
{
    std::vector<std::int64_t> differences(prizes.size() * 11, 0);
    for (size_t p = 0; p <= size_t(kPlayTypes); ++p) {
        for (size_t h = 0; h <= 10; ++h) {
            std::array<std::int64_t, 11> row{};
            for (size_t j = h; j <= 10; ++j)
                row[j - h] = prizes[p * 11 + j];
            for (size_t m = 0; h + m <= 10; ++m) {
                differences[(p * 11 + h) * 11 + m] = row[0];
                for (size_t j = 0; j + m < 10 - h; ++j)
                    row[j] = row[j + 1] - row[j];
            }
        }
    }
    return differences;
}

// Least, largest and sum of the winnings over the subsets of each size.
struct SizeStats {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    std::int64_t largest = std::numeric_limits<std::int64_t>::min();
    Uint128 sum = 0;
};

struct Partial {
    RangedTally::Writer tally;
    std::vector<SizeStats> sizes;

    Partial(RangedTally &shared, int v) : tally(shared), sizes(size_t(v + 1)) {}
};

// One worker's scratch space.
struct BlockWalk {
    // Each ticket's offset + hits outside the block, set when a range starts: left uninitialised,
    // so that millions of tickets take no time before the work asks about cancel.
    std::unique_ptr<std::uint16_t[]> state;
    std::vector<std::int64_t> coefficients;  // by block subset
    std::vector<std::int64_t> winnings;      // by block subset
    std::vector<std::int64_t> ordered;       // the winnings in bySize order

    explicit BlockWalk(const Enumeration &e)
        : state(new std::uint16_t[e.offset.size()]), coefficients(e.bySize.size()),
          winnings(e.bySize.size()), ordered(e.bySize.size())
    {
    }
};

// Adds row[|c|] to coefficients[c] for every subset c of mask.
void addOverSubsets(std::uint32_t mask, const std::int64_t *row, const std::uint8_t *bits,
                    std::int64_t *coefficients)
{
    for (std::uint32_t c = mask;; c = (c - 1) & mask) {
        coefficients[c] += row[bits[c]];
        if (c == 0)
            return;
    }
}

// f[a] becomes the sum of f[c] over the subsets c of a.
void sumOverSubsets(std::int64_t *f, size_t n)
{
    for (size_t half = 1; half < n; half <<= 1)
        for (size_t base = 0; base < n; base += 2 * half)
            for (size_t j = 0; j < half; ++j)
                f[base + half + j] += f[base + j];
}

// A ticket's hits outside the block go up or down by one.
void moveTicket(const Enumeration &e, size_t t, int step, BlockWalk &walk)
{
    const std::int64_t *from = e.differences.data() + walk.state[t] * 11;
    walk.state[t] = std::uint16_t(walk.state[t] + step);
    const std::int64_t *to = e.differences.data() + walk.state[t] * 11;
    std::array<std::int64_t, 11> delta;
    for (size_t m = 0; m < delta.size(); ++m)
        delta[m] = to[m] - from[m];
    addOverSubsets(e.block[t], delta.data(), e.blockSize.data(), walk.coefficients.data());
}

// Takes in the winnings of every completion of an outer subset of `outerSize` numbers.
void tallyBlock(const Enumeration &e, BlockWalk &walk, int outerSize, Partial &partial)
{
    std::int64_t *ordered = walk.ordered.data();
    for (size_t i = 0; i < e.bySize.size(); ++i)
        ordered[i] = walk.winnings[e.bySize[i]];
    for (int k = 0; k <= e.blockBits; ++k) {
        const size_t s = size_t(outerSize + k);
        const size_t first = size_t(e.sizeStart[size_t(k)]);
        const size_t last = size_t(e.sizeStart[size_t(k) + 1]);
        SizeStats &stats = partial.sizes[s];
        for (size_t i = first; i < last; ++i) {
            stats.least = std::min(stats.least, ordered[i]);
            stats.largest = std::max(stats.largest, ordered[i]);
            stats.sum += ordered[i];
        }
        const double weight = e.weight[s];
        if (weight > 0)
            for (size_t i = first; i < last; ++i)
                partial.tally.add(ordered[i], weight);
    }
}

// The work of tallying one completion, and of setting up or moving a ticket with k numbers in the
// block (2^k coefficients), in units of kWorkPerAsk: with a long list one outer step moves
// millions of tickets, so the moves count as much as the completions.
constexpr std::int64_t kCompletionWork = 16;
std::int64_t moveWork(const Enumeration &e, size_t t)
{
    return 16 + (std::int64_t(1) << e.blockSize[e.block[t]]);
}

// Walks the Gray codes [from, to) of the bits beyond the block.
void enumerateRange(const Enumeration &e, std::uint64_t from, std::uint64_t to, Partial &partial,
                    BlockWalk &walk, SharedWork &shared, bool isCaller)
{
    std::int64_t completions = 0, work = 0;
    // Counts work; false once the work should stop.
    const auto keepGoing = [&](std::int64_t justDone) {
        if ((work += justDone) < kWorkPerAsk)
            return true;
        work = 0;
        const bool going = shared.keepGoing(completions, isCaller);
        completions = 0;
        return going;
    };
    std::fill(walk.coefficients.begin(), walk.coefficients.end(), 0);
    std::uint64_t code = from ^ (from >> 1);
    for (size_t t = 0; t < e.offset.size(); ++t) {
        walk.state[t] = std::uint16_t(e.offset[t] + __builtin_popcountll(e.outer[t] & code));
        addOverSubsets(e.block[t], e.differences.data() + walk.state[t] * 11, e.blockSize.data(),
                       walk.coefficients.data());
        if (!keepGoing(moveWork(e, t)))
            return;
    }
    int outerSize = __builtin_popcountll(code);
    for (std::uint64_t x = from;;) {
        std::copy(walk.coefficients.begin(), walk.coefficients.end(), walk.winnings.begin());
        sumOverSubsets(walk.winnings.data(), walk.winnings.size());
        tallyBlock(e, walk, outerSize, partial);
        completions += std::int64_t(walk.winnings.size());
        if (!keepGoing(std::int64_t(walk.winnings.size()) * kCompletionWork))
            return;
        if (++x == to)
            break;
        const int bit = __builtin_ctzll(x);
        const int step = code >> bit & 1 ? -1 : 1;
        for (int h = e.holderStart[size_t(bit)]; h < e.holderStart[size_t(bit) + 1]; ++h) {
            moveTicket(e, e.holders[size_t(h)], step, walk);
            if (!keepGoing(moveWork(e, e.holders[size_t(h)])))
                return;
        }
        outerSize += step;
        code ^= std::uint64_t(1) << bit;
    }
    shared.keepGoing(completions, isCaller);
}

// None when cancelled.
std::optional<Enumeration> enumerationOf(const PoolTickets &pool, const Game &game,
                                         CancelPoll &poll)
{
    Enumeration e;
    e.v = int(pool.numbers.size());
    e.blockBits = std::min(e.v, kBlockBits);
    e.differences = forwardDifferences(flatPrizes(game));
    const std::uint32_t blockMask = (std::uint32_t(1) << e.blockBits) - 1;
    const size_t tickets = pool.low.size();
    e.block.reserve(tickets);
    e.outer.reserve(tickets);
    e.offset.reserve(tickets);
    size_t held = 0;
    for (size_t t = 0; t < tickets; ++t) {
        if (poll.cancelled(4))
            return std::nullopt;
        e.block.push_back(std::uint32_t(pool.low[t]) & blockMask);
        e.outer.push_back(std::uint32_t(pool.low[t] >> e.blockBits));
        e.offset.push_back(pool.offset[t]);
        held += size_t(__builtin_popcount(e.outer.back()));
    }
    e.holders.reserve(held);
    for (int bit = 0; bit < e.v - e.blockBits; ++bit) {
        e.holderStart.push_back(int(e.holders.size()));
        for (size_t t = 0; t < e.outer.size(); ++t) {
            if (poll.cancelled(2))
                return std::nullopt;
            if (e.outer[t] >> bit & 1)
                e.holders.push_back(std::uint32_t(t));
        }
    }
    e.holderStart.push_back(int(e.holders.size()));
    const std::uint32_t blockSubsets = std::uint32_t(1) << e.blockBits;
    for (std::uint32_t c = 0; c < blockSubsets; ++c)
        e.blockSize.push_back(std::uint8_t(__builtin_popcount(c)));
    for (int k = 0; k <= e.blockBits; ++k) {
        e.sizeStart.push_back(int(e.bySize.size()));
        for (std::uint32_t c = 0; c < blockSubsets; ++c)
            if (e.blockSize[c] == k)
                e.bySize.push_back(std::uint16_t(c));
    }
    e.sizeStart.push_back(int(e.bySize.size()));
    for (int k = 0; k <= e.v; ++k)
        e.weight.push_back(subsetChance(game, e.v, k));
    return e;
}

// The largest power of two that divides every prize the tickets can win, and so every total.
int commonStepBits(const Game &game, const PoolTickets &pool)
{
    std::uint32_t playTypes = 0;
    for (std::uint16_t offset : pool.offset)
        playTypes |= std::uint32_t(1) << (offset / 11);
    std::uint64_t prizeBits = 0;
    for (int p = 0; p <= kPlayTypes; ++p)
        if (playTypes >> p & 1)
            for (std::int64_t prize : game.prizeTenths[size_t(p)])
                prizeBits |= std::uint64_t(prize);
    return prizeBits == 0 ? 0 : __builtin_ctzll(prizeBits);
}

}  // namespace

Analysis enumerateTickets(const Plan &plan, const Game &game, Progress *progress, unsigned threads)
{
    CancelPoll poll(progress, kWorkPerAsk);
    std::optional<PoolTickets> pool = poolTickets(plan, poll);
    if (!pool)
        return {};
    const std::optional<Enumeration> enumeration = enumerationOf(*pool, game, poll);
    if (!enumeration)
        return {};
    const Enumeration &e = *enumeration;
    const int stepBits = commonStepBits(game, *pool);
    // The enumeration has its own copy of the masks: given back before the long part, so that
    // memory of millions of tickets is not released after a cancel.
    pool.reset();
    Analysis a;
    a.cost = listCost(plan);
    a.poolSize = e.v;

    const std::uint64_t codes = std::uint64_t(1) << e.v;
    const std::uint64_t outerCodes = std::uint64_t(1) << (e.v - e.blockBits);
    const int chunks = int(std::min<std::uint64_t>(outerCodes, 256));
    const std::uint64_t perChunk = outerCodes / std::uint64_t(chunks);
    const bool small = codes * (e.offset.size() + 1) < 200000;
    threads = small ? 1 : std::max(1u, threads);
    RangedTally tally(stepBits);
    std::vector<Partial> partials;
    for (unsigned t = 0; t < threads; ++t)
        partials.emplace_back(tally, e.v);
    std::vector<BlockWalk> walks;
    for (unsigned t = 0; t < threads; ++t)
        walks.emplace_back(e);
    SharedWork shared;
    shared.total = std::int64_t(codes);
    shared.progress = progress;
    runShared(
        chunks, threads,
        [&](int c, unsigned worker) {
            enumerateRange(e, std::uint64_t(c) * perChunk, std::uint64_t(c + 1) * perChunk,
                           partials[worker], walks[worker], shared, worker == 0);
        },
        shared);
    if (shared.stop)
        return {};
    partials[0].tally.flush();
    for (unsigned t = 1; t < threads; ++t) {
        partials[t].tally.flush();
        for (int k = 0; k <= e.v; ++k) {
            SizeStats &to = partials[0].sizes[size_t(k)];
            const SizeStats &from = partials[t].sizes[size_t(k)];
            to.least = std::min(to.least, from.least);
            to.largest = std::max(to.largest, from.largest);
            to.sum += from.sum;
        }
    }
    tally.appendTo(a.oneDraw);
    for (int j = 0; j <= e.v; ++j) {
        const SizeStats &stats = partials[0].sizes[size_t(j)];
        const bool seen = stats.largest >= stats.least;
        a.pool.push_back(
            {j, poolCountChance(game, e.v, j), seen ? double(stats.least) / 10 : 0,
             seen ? double(static_cast<long double>(stats.sum) / doubleCombination(e.v, j) / 10)
                  : 0,
             seen ? double(stats.largest) / 10 : 0});
    }
    fillSummary(a);
    return a;
}

}  // namespace lorvik::analysis
