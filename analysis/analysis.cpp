#include "analysis.h"

#include "gamerules.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace lorvik
{

namespace
{

using Wide = __int128;

// C(n, k) in double for n <= 80, from Pascal's rule: sums of positive terms, accurate to a few
// units in the last place, and never overflowing where the 64-bit counts would.
double binomial(int n, int k)
{
    static const auto table = [] {
        std::array<std::array<double, kNumbers + 1>, kNumbers + 1> t{};
        for (int i = 0; i <= kNumbers; ++i) {
            t[i][0] = 1;
            for (int j = 1; j <= i; ++j)
                t[i][j] = t[i - 1][j - 1] + t[i - 1][j];
        }
        return t;
    }();
    if (n < 0 || n > kNumbers || k < 0 || k > n)
        return 0;
    return table[n][k];
}

// The chance that one particular s-subset of a v-number pool is what the draw takes of the pool.
double subsetChance(const Game &game, int v, int s)
{
    return binomial(game.numbers - v, game.drawn - s) / binomial(game.numbers, game.drawn);
}

// The chance that j of a v-number pool are drawn.
double poolCountChance(const Game &game, int v, int j)
{
    return binomial(v, j) * subsetChance(game, v, j);
}

unsigned workerCount()
{
    return std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
}

// Weights per distinct amount, in an open-addressing table keyed by the amount: one probe of one
// cache line for the common case.
class Tally
{
public:
    Tally() { rehash(12); }

    void add(qint64 amount, double weight)
    {
        if (amount == lastAmount_ && last_) {
            last_->weight += weight;
            return;
        }
        const size_t mask = slots_.size() - 1;
        size_t i = slotOf(amount);
        for (; slots_[i].amount != kEmpty; i = (i + 1) & mask) {
            if (slots_[i].amount == amount) {
                slots_[i].weight += weight;
                last_ = &slots_[i];
                lastAmount_ = amount;
                return;
            }
        }
        slots_[i] = {amount, weight};
        last_ = &slots_[i];
        lastAmount_ = amount;
        if (++size_ * 2 > slots_.size())
            rehash(bits_ + 1);
    }
    void merge(const Tally &other)
    {
        for (const Slot &slot : other.slots_)
            if (slot.amount != kEmpty)
                add(slot.amount, slot.weight);
    }
    // Amounts ascending with their weights, those of weight 0 left out.
    std::vector<std::pair<qint64, double>> sorted() const
    {
        std::vector<std::pair<qint64, double>> entries;
        entries.reserve(size_);
        for (const Slot &slot : slots_)
            if (slot.amount != kEmpty && slot.weight > 0)
                entries.emplace_back(slot.amount, slot.weight);
        std::sort(entries.begin(), entries.end());
        return entries;
    }

private:
    static constexpr qint64 kEmpty = std::numeric_limits<qint64>::min();  // no amount is
    struct Slot {
        qint64 amount = kEmpty;
        double weight = 0;
    };
    size_t slotOf(qint64 amount) const
    {
        return size_t((quint64(amount) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }
    void rehash(int bits)
    {
        std::vector<Slot> old = std::move(slots_);
        bits_ = bits;
        slots_.assign(size_t(1) << bits, Slot());
        size_ = 0;
        last_ = nullptr;
        const size_t mask = slots_.size() - 1;
        for (const Slot &slot : old) {
            if (slot.amount == kEmpty)
                continue;
            size_t i = slotOf(slot.amount);
            while (slots_[i].amount != kEmpty)
                i = (i + 1) & mask;
            slots_[i] = slot;
            ++size_;
        }
    }

    int bits_ = 0;
    size_t size_ = 0;
    std::vector<Slot> slots_;
    qint64 lastAmount_ = 0;
    Slot *last_ = nullptr;
};

// Runs `work(chunk, worker)` for chunks 0 .. chunks - 1 on every core, the calling thread
// included as worker 0; only it talks to the progress, which may not be thread-safe.
struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<qint64> done{0};
    qint64 total = 0;
    Progress *progress = nullptr;

    // Called now and then by the workers: false once they should stop.
    bool keepGoing(qint64 justDone, bool isCaller)
    {
        const qint64 now = done.fetch_add(justDone, std::memory_order_relaxed) + justDone;
        if (isCaller && progress) {
            progress->report(now, total);
            if (progress->cancelled())
                stop.store(true, std::memory_order_relaxed);
        }
        return !stop.load(std::memory_order_relaxed);
    }
};

void runChunks(int chunks, unsigned threads, const std::function<void(int, unsigned)> &work,
               Shared &shared)
{
    std::atomic<int> next{0};
    auto loop = [&](unsigned worker) {
        for (int c; !shared.stop.load(std::memory_order_relaxed) && (c = next++) < chunks;)
            work(c, worker);
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::min<unsigned>(threads, unsigned(chunks)); ++t)
        workers.emplace_back(loop, t);
    loop(0);
    for (std::thread &worker : workers)
        worker.join();
    if (shared.progress && !shared.stop)
        shared.progress->report(shared.total, shared.total);
}

// Prizes flattened as [playType * 11 + hits], so that a ticket's state is one small index.
std::array<qint64, 122> flatPrizes(const Game &game)
{
    std::array<qint64, 122> prizes{};
    for (int p = 0; p <= kPlayTypes; ++p)
        for (int h = 0; h <= kPlayTypes; ++h)
            prizes[size_t(p * 11 + h)] = game.prizeTenths[size_t(p)][size_t(h)];
    return prizes;
}

void fillSummary(Analysis &analysis)
{
    const Distribution &d = analysis.oneDraw;
    analysis.expected = d.mean();
    analysis.standardDeviation = d.standardDeviation();
    analysis.winChance = d.chanceOfAtLeast(0.1);
    analysis.breakEvenChance = d.chanceOfAtLeast(double(analysis.cost));
    analysis.tenfoldChance = d.chanceOfAtLeast(10.0 * double(analysis.cost));
    for (int i = d.amountTenths.size() - 1; i >= 0; --i) {
        if (d.chances[i] > 0) {
            analysis.largestPrize = double(d.amountTenths[i]) / 10;
            analysis.largestChance = d.chances[i];
            break;
        }
    }
}

Distribution fromAtoms(const std::map<qint64, double> &atoms)
{
    Distribution d;
    for (const auto &[amount, chance] : atoms) {
        if (chance > 0) {
            d.amountTenths.append(amount);
            d.chances.append(chance);
        }
    }
    return d;
}

// --- Closed forms -------------------------------------------------------------------------------

// What a banker-drag plan wins with b of its bankers and t of its drags drawn (a multiple plan
// is one with no bankers): every ticket hits the b, and j of the t in C(t, j) C(T - t, need - j)
// tickets.
qint64 closedFormWinnings(const Game &game, int playType, int T, int need, int b, int t)
{
    Wide total = 0;
    for (int j = 0; j <= need; ++j)
        total += Wide(combination(t, j)) * combination(T - t, need - j) *
                 game.prizeTenths[size_t(playType)][size_t(b + j)];
    return qint64(total);
}

Analysis analyzeClosedForm(const Plan &plan, const Game &game)
{
    Analysis a;
    a.cost = planCost(plan);
    const int D = plan.kind == Plan::Kind::BankerDrag ? plan.bankers.size() : 0;
    const int T = plan.numbers.size();
    const int need = plan.playType - D;
    const int v = D + T;
    a.poolSize = v;

    // Every (b, t) is one atom: all C(D, b) C(T, t) subsets with those counts win the same.
    std::map<qint64, double> atoms;
    struct Row {
        qint64 least = std::numeric_limits<qint64>::max(), largest = 0;
        long double weighted = 0;
    };
    std::vector<Row> rows(size_t(v + 1));
    for (int b = 0; b <= D; ++b) {
        for (int t = 0; t <= T; ++t) {
            const qint64 w = closedFormWinnings(game, plan.playType, T, need, b, t);
            const double subsets = binomial(D, b) * binomial(T, t);
            atoms[w] += subsets * subsetChance(game, v, b + t);
            Row &row = rows[size_t(b + t)];
            row.least = std::min(row.least, w);
            row.largest = std::max(row.largest, w);
            row.weighted += (long double)w * subsets;
        }
    }
    a.oneDraw = fromAtoms(atoms);
    for (int j = 0; j <= v; ++j) {
        const Row &row = rows[size_t(j)];
        a.pool.append({j, poolCountChance(game, v, j), double(row.least) / 10,
                       double(row.weighted / binomial(v, j) / 10), double(row.largest) / 10});
    }
    fillSummary(a);
    return a;
}

// --- Ticket lists -------------------------------------------------------------------------------

// A ticket list over its pool: pool bit i stands for numbers[i].
struct PoolTickets {
    QVector<int> numbers;
    std::vector<quint64> low, high;  // each ticket over the pool bits
    std::vector<quint16> offset;     // playType * 11
};

// The pool, ordered so that the numbers on the fewest tickets come first.
PoolTickets poolTickets(const Plan &plan)
{
    NumberSet all;
    for (const NumberSet &ticket : plan.tickets)
        all = all | ticket;
    QVector<int> numbers = all.numbers();
    std::map<int, int> holders;
    for (const NumberSet &ticket : plan.tickets)
        for (int n : ticket.numbers())
            ++holders[n];
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int x, int y) { return holders[x] < holders[y]; });
    PoolTickets pool;
    pool.numbers = numbers;
    for (const NumberSet &ticket : plan.tickets) {
        quint64 low = 0, high = 0;
        for (int i = 0; i < numbers.size(); ++i) {
            if (ticket.contains(numbers[i])) {
                if (i < 64)
                    low |= quint64(1) << i;
                else
                    high |= quint64(1) << (i - 64);
            }
        }
        pool.low.push_back(low);
        pool.high.push_back(high);
        pool.offset.push_back(quint16(ticket.size() * 11));
    }
    return pool;
}

struct Enumeration {
    int v = 0;
    std::vector<double> weight;  // chance of one subset of each size
    std::array<qint64, 122> prizes{};
    std::array<qint64, 122> up{};  // prizes[s + 1] - prizes[s]
    std::vector<quint32> masks;
    std::vector<quint16> offset;
    std::vector<int> holderStart;  // tickets holding pool bit i: holders[holderStart[i] ..]
    std::vector<quint32> holders;
};

// Walks the Gray codes of indices [from, to): each step flips one pool number, and only the
// tickets holding it change their hit count and their share of the running total.
// Least, largest and sum of the winnings over the subsets of each size.
struct SizeStats {
    qint64 least = std::numeric_limits<qint64>::max();
    qint64 largest = std::numeric_limits<qint64>::min();
    Wide sum = 0;
};

struct Partial {
    Tally tally;
    std::vector<SizeStats> sizes;
};

void enumerateRange(const Enumeration &e, quint64 from, quint64 to, Partial &partial,
                    Shared &shared, bool isCaller)
{
    Tally &tally = partial.tally;
    SizeStats *sizes = partial.sizes.data();
    const double *weight = e.weight.data();
    quint64 code = from ^ (from >> 1);
    std::vector<quint16> state(e.masks.size());
    qint64 total = 0;
    for (size_t t = 0; t < e.masks.size(); ++t) {
        state[t] = quint16(e.offset[t] + __builtin_popcount(e.masks[t] & quint32(code)));
        total += e.prizes[state[t]];
    }
    int s = __builtin_popcountll(code);
    quint16 *st = state.data();
    const qint64 *up = e.up.data();
    quint64 sinceReport = 0;
    for (quint64 x = from;;) {
        if (weight[s] > 0)
            tally.add(total, weight[s]);
        SizeStats &stats = sizes[s];
        stats.least = std::min(stats.least, total);
        stats.largest = std::max(stats.largest, total);
        stats.sum += total;
        if (++x == to)
            break;
        const int bit = __builtin_ctzll(x);
        const quint32 *h = e.holders.data() + e.holderStart[size_t(bit)];
        const quint32 *end = e.holders.data() + e.holderStart[size_t(bit) + 1];
        if (code >> bit & 1) {
            for (; h != end; ++h)
                total -= up[--st[*h]];
            --s;
        } else {
            for (; h != end; ++h)
                total += up[st[*h]++];
            ++s;
        }
        code ^= quint64(1) << bit;
        if (++sinceReport == 65536) {
            if (!shared.keepGoing(qint64(sinceReport), isCaller))
                return;
            sinceReport = 0;
        }
    }
    shared.keepGoing(qint64(sinceReport), isCaller);
}

Analysis enumerateTickets(const Plan &plan, const Game &game, Progress *progress)
{
    Analysis a;
    a.cost = planCost(plan);
    const PoolTickets pool = poolTickets(plan);
    Enumeration e;
    e.v = pool.numbers.size();
    a.poolSize = e.v;
    e.prizes = flatPrizes(game);
    for (size_t i = 0; i + 1 < e.prizes.size(); ++i)
        e.up[i] = e.prizes[i + 1] - e.prizes[i];
    e.masks.assign(pool.low.begin(), pool.low.end());
    e.offset = pool.offset;
    for (int bit = 0; bit < e.v; ++bit) {
        e.holderStart.push_back(int(e.holders.size()));
        for (size_t t = 0; t < e.masks.size(); ++t)
            if (e.masks[t] >> bit & 1)
                e.holders.push_back(quint32(t));
    }
    e.holderStart.push_back(int(e.holders.size()));

    const quint64 codes = quint64(1) << e.v;
    const int chunks = int(std::min<quint64>(codes, 256));
    const quint64 perChunk = codes / quint64(chunks);
    const bool small = codes * (e.masks.size() + 1) < 200000;
    const unsigned threads = small ? 1 : workerCount();
    for (int k = 0; k <= e.v; ++k)
        e.weight.push_back(subsetChance(game, e.v, k));
    std::vector<Partial> partials(threads);
    for (Partial &partial : partials)
        partial.sizes.resize(size_t(e.v + 1));
    Shared shared;
    shared.total = qint64(codes);
    shared.progress = progress;
    runChunks(
        chunks, threads,
        [&](int c, unsigned worker) {
            enumerateRange(e, quint64(c) * perChunk, quint64(c + 1) * perChunk, partials[worker],
                           shared, worker == 0);
        },
        shared);
    for (unsigned t = 1; t < threads; ++t) {
        partials[0].tally.merge(partials[t].tally);
        for (int k = 0; k <= e.v; ++k) {
            SizeStats &to = partials[0].sizes[size_t(k)];
            const SizeStats &from = partials[t].sizes[size_t(k)];
            to.least = std::min(to.least, from.least);
            to.largest = std::max(to.largest, from.largest);
            to.sum += from.sum;
        }
    }
    for (const auto &[amount, chance] : partials[0].tally.sorted()) {
        a.oneDraw.amountTenths.append(amount);
        a.oneDraw.chances.append(chance);
    }
    for (int j = 0; j <= e.v; ++j) {
        const SizeStats &stats = partials[0].sizes[size_t(j)];
        const bool seen = stats.largest >= stats.least;
        a.pool.append({j, poolCountChance(game, e.v, j), seen ? double(stats.least) / 10 : 0,
                       seen ? double((long double)stats.sum / binomial(e.v, j) / 10) : 0,
                       seen ? double(stats.largest) / 10 : 0});
    }
    fillSummary(a);
    return a;
}

// --- Simulation ---------------------------------------------------------------------------------

// xoshiro256**, seeded through SplitMix64.
class Generator
{
public:
    explicit Generator(quint64 seed)
    {
        for (quint64 &word : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            quint64 z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    quint64 next()
    {
        const quint64 result = rotl(s_[1] * 5, 7) * 9;
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, range), without bias (multiply and reject).
    quint32 below(quint32 range)
    {
        for (;;) {
            const quint64 m = quint64(quint32(next() >> 32)) * range;
            if (quint32(m) >= range || quint32(m) >= (0u - range) % range)
                return quint32(m >> 32);
        }
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 s_[4];
};

struct Simulation {
    int numbers = 0;
    int drawn = 0;
    std::array<qint64, 122> prizes{};
    std::array<quint64, kNumbers> numberLow{}, numberHigh{};  // pool bit of each number, if any
    std::vector<quint64> low, high;
    std::vector<quint16> offset;
};

template <bool TwoWords>
__attribute__((always_inline)) inline void simulateDraws(const Simulation &sim, Generator &random,
                                                         qint64 draws, Tally &tally, Shared &shared,
                                                         bool isCaller)
{
    // A partial Fisher–Yates shuffle takes the draw; the order left behind is as good a start as
    // any, so it is not reset.
    std::array<quint8, kNumbers> order;
    for (int i = 0; i < sim.numbers; ++i)
        order[size_t(i)] = quint8(i);
    const size_t tickets = sim.low.size();
    const quint64 *low = sim.low.data();
    const quint64 *high = sim.high.data();
    const quint16 *offset = sim.offset.data();
    const qint64 *prizes = sim.prizes.data();
    qint64 sinceReport = 0;
    for (qint64 d = 0; d < draws; ++d) {
        quint64 drawLow = 0, drawHigh = 0;
        for (int i = 0; i < sim.drawn; ++i) {
            const int j = i + int(random.below(quint32(sim.numbers - i)));
            std::swap(order[size_t(i)], order[size_t(j)]);
            drawLow |= sim.numberLow[order[size_t(i)]];
            if (TwoWords)
                drawHigh |= sim.numberHigh[order[size_t(i)]];
        }
        qint64 total = 0;
        for (size_t t = 0; t < tickets; ++t) {
            int hits = __builtin_popcountll(low[t] & drawLow);
            if (TwoWords)
                hits += __builtin_popcountll(high[t] & drawHigh);
            total += prizes[offset[t] + hits];
        }
        tally.add(total, 1);
        if (++sinceReport == 4096) {
            if (!shared.keepGoing(sinceReport, isCaller))
                return;
            sinceReport = 0;
        }
    }
    shared.keepGoing(sinceReport, isCaller);
}

// The same kernels with the popcount instruction, chosen when the processor has it.
__attribute__((target("popcnt"))) void simulateFast(const Simulation &sim, Generator &random,
                                                    qint64 draws, Tally &tally, Shared &shared,
                                                    bool isCaller)
{
    if (sim.high.empty())
        simulateDraws<false>(sim, random, draws, tally, shared, isCaller);
    else
        simulateDraws<true>(sim, random, draws, tally, shared, isCaller);
}

void simulatePlain(const Simulation &sim, Generator &random, qint64 draws, Tally &tally,
                   Shared &shared, bool isCaller)
{
    if (sim.high.empty())
        simulateDraws<false>(sim, random, draws, tally, shared, isCaller);
    else
        simulateDraws<true>(sim, random, draws, tally, shared, isCaller);
}

// The exact mean and standard deviation (yuan) of any ticket list, however large its pool: the
// winnings are a sum over the tickets, and the joint law of two tickets' hits depends only on
// their sizes a, b and the c numbers they share (x shared, y and z of the others drawn).
std::pair<double, double> ticketListMoments(const Plan &plan, const Game &game)
{
    const int N = game.numbers, K = game.drawn;
    const double all = binomial(N, K);
    std::array<long double, 11> single{};
    for (int a = 1; a <= kPlayTypes; ++a)
        for (int h = 0; h <= a; ++h)
            single[size_t(a)] += (long double)binomial(a, h) * binomial(N - a, K - h) / all *
                                 game.prizeTenths[size_t(a)][size_t(h)];
    // Ordered pairs of tickets, the ticket with itself included, by (a, b, c).
    std::vector<qint64> pairs(11 * 11 * 11, 0);
    long double mean = 0;
    const QVector<NumberSet> &tickets = plan.tickets;
    for (int t = 0; t < tickets.size(); ++t) {
        const int a = tickets[t].size();
        mean += single[size_t(a)];
        ++pairs[size_t((a * 11 + a) * 11 + a)];
        for (int u = t + 1; u < tickets.size(); ++u)
            pairs[size_t((a * 11 + tickets[u].size()) * 11 + tickets[t].common(tickets[u]))] += 2;
    }
    long double square = 0;
    for (int a = 1; a <= kPlayTypes; ++a) {
        for (int b = 1; b <= kPlayTypes; ++b) {
            for (int c = 0; c <= std::min(a, b); ++c) {
                const qint64 n = pairs[size_t((a * 11 + b) * 11 + c)];
                if (n == 0)
                    continue;
                long double product = 0;
                for (int x = 0; x <= c; ++x)
                    for (int y = 0; y <= a - c; ++y)
                        for (int z = 0; z <= b - c; ++z)
                            product += (long double)binomial(c, x) * binomial(a - c, y) *
                                       binomial(b - c, z) * binomial(N - a - b + c, K - x - y - z) /
                                       all * game.prizeTenths[size_t(a)][size_t(x + y)] *
                                       game.prizeTenths[size_t(b)][size_t(x + z)];
                square += product * n;
            }
        }
    }
    const long double variance = std::max<long double>(0, square - mean * mean);
    return {double(mean / 10), double(std::sqrt(variance) / 10)};
}

Analysis simulateTickets(const Plan &plan, const Game &game, qint64 draws, Progress *progress,
                         quint64 seed)
{
    Analysis a;
    a.cost = planCost(plan);
    a.estimated = true;
    const PoolTickets pool = poolTickets(plan);
    a.poolSize = pool.numbers.size();
    Simulation sim;
    sim.numbers = game.numbers;
    sim.drawn = game.drawn;
    sim.prizes = flatPrizes(game);
    for (int i = 0; i < pool.numbers.size(); ++i) {
        const size_t n = size_t(pool.numbers[i] - 1);
        if (n >= size_t(game.numbers))
            continue;  // outside the game: never drawn
        if (i < 64)
            sim.numberLow[n] = quint64(1) << i;
        else
            sim.numberHigh[n] = quint64(1) << (i - 64);
    }
    sim.low = pool.low;
    if (a.poolSize > 64)
        sim.high = pool.high;
    sim.offset = pool.offset;

    // A fixed number of blocks, each with its own generator, so that the counts do not depend
    // on how many cores share them.
    const int blocks = 64;
    const qint64 perBlock = (draws + blocks - 1) / blocks;
    const unsigned threads = workerCount();
    std::vector<Tally> tallies(blocks);
    Shared shared;
    shared.total = perBlock * blocks;
    shared.progress = progress;
    const bool fast = __builtin_cpu_supports("popcnt");
    runChunks(
        blocks, threads,
        [&](int block, unsigned worker) {
            Generator random(seed * 0x2545F4914F6CDD1Dull + quint64(block));
            (fast ? simulateFast : simulatePlain)(sim, random, perBlock, tallies[size_t(block)],
                                                  shared, worker == 0);
        },
        shared);
    for (int b = 1; b < blocks; ++b)
        tallies[0].merge(tallies[size_t(b)]);
    const std::vector<std::pair<qint64, double>> counts = tallies[0].sorted();
    double n = 0;
    for (const auto &entry : counts)
        n += entry.second;
    a.simulatedDraws = qint64(n);
    for (const auto &[amount, times] : counts) {
        a.oneDraw.amountTenths.append(amount);
        a.oneDraw.chances.append(times / n);
    }
    fillSummary(a);

    // The mean and the standard deviation are exact whatever the pool for lists of up to 20,000
    // tickets (pairs of tickets counted once each), so only the chances carry a margin (normal
    // approximation to the binomial): a margin from the sample's own spread is unreliable when
    // rare top prizes weigh in, as 10 million draws see a 选10 top prize about once. Longer lists
    // take the sample's figures: 1.96 sd / sqrt(n) for the mean, and for the standard deviation
    // the delta method, sd(s) ~ sqrt((m4 - s^4) / (4 s^2 n)), m4 the fourth central moment.
    const double z = 1.96;
    const double count = std::max(n, 1.0);
    if (plan.tickets.size() <= 20000) {
        const auto [mean, sd] = ticketListMoments(plan, game);
        a.expected = mean;
        a.standardDeviation = sd;
    } else {
        const double mu = a.expected, sd = a.standardDeviation;
        double m4 = 0;
        for (int i = 0; i < a.oneDraw.chances.size(); ++i)
            m4 += a.oneDraw.chances[i] * std::pow(double(a.oneDraw.amountTenths[i]) / 10 - mu, 4);
        a.expectedMargin = z * sd / std::sqrt(count);
        a.standardDeviationMargin =
            sd > 0 ? z * std::sqrt(std::max(0.0, m4 - sd * sd * sd * sd) / (4 * sd * sd * count))
                   : 0;
    }
    auto chanceMargin = [&](double p) { return z * std::sqrt(p * (1 - p) / count); };
    a.winChanceMargin = chanceMargin(a.winChance);
    a.breakEvenChanceMargin = chanceMargin(a.breakEvenChance);
    a.tenfoldChanceMargin = chanceMargin(a.tenfoldChance);
    return a;
}

// --- Outlook ------------------------------------------------------------------------------------

// A radix-2 complex FFT; the roots are kept for the last size used.
class Fft
{
public:
    void transform(std::vector<std::complex<double>> &x, bool inverse)
    {
        const size_t n = x.size();
        if (roots_.size() != n / 2) {
            roots_.resize(n / 2);
            for (size_t k = 0; k < n / 2; ++k)
                roots_[k] = std::polar(1.0, -2 * M_PI * double(k) / double(n));
        }
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            const size_t half = len / 2, step = n / len;
            for (size_t i = 0; i < n; i += len) {
                for (size_t k = 0; k < half; ++k) {
                    const std::complex<double> w = roots_[k * step];
                    const double wr = w.real(), wi = inverse ? -w.imag() : w.imag();
                    const std::complex<double> u = x[i + k], b = x[i + k + half];
                    const std::complex<double> v(b.real() * wr - b.imag() * wi,
                                                 b.real() * wi + b.imag() * wr);
                    x[i + k] = u + v;
                    x[i + k + half] = u - v;
                }
            }
        }
        if (inverse)
            for (std::complex<double> &value : x)
                value /= double(n);
    }

private:
    std::vector<std::complex<double>> roots_;
};

// A distribution of a total of winnings on a grid: mass[k] at k * width tenths, and `over` the
// chance of reaching the cap, beyond which nothing needs telling apart (winnings never shrink a
// total). Moving mass onto the grid splits it between the two nearest points so that the mean
// stays exact: rounding then only adds a little spread instead of a drift.
struct Grid {
    qint64 width = 1;
    std::vector<double> mass;
    double over = 0;
};

struct Convolver {
    qint64 cap;
    size_t bins;
    Fft fft;

    void truncate(Grid &g) const
    {
        const size_t capIndex = size_t((cap + g.width - 1) / g.width);
        if (g.mass.size() > capIndex) {
            for (size_t k = capIndex; k < g.mass.size(); ++k)
                g.over += g.mass[k];
            g.mass.resize(capIndex);
        }
    }
    void coarsen(Grid &g) const
    {
        std::vector<double> merged(g.mass.size() / 2 + 1, 0.0);
        for (size_t k = 0; k < g.mass.size(); ++k) {
            if (k % 2 == 0) {
                merged[k / 2] += g.mass[k];
            } else {
                merged[k / 2] += g.mass[k] / 2;
                merged[k / 2 + 1] += g.mass[k] / 2;
            }
        }
        while (merged.size() > 1 && merged.back() == 0)
            merged.pop_back();
        g.mass = std::move(merged);
        g.width *= 2;
        truncate(g);
    }
    void fit(Grid &g) const
    {
        truncate(g);
        while (g.mass.size() > bins)
            coarsen(g);
    }

    Grid fromDistribution(const Distribution &d) const
    {
        Grid g;
        const qint64 largest = d.amountTenths.isEmpty() ? 0 : d.amountTenths.last();
        while (std::min(largest, cap) / g.width + 2 > qint64(bins))
            g.width *= 2;
        for (int i = 0; i < d.amountTenths.size(); ++i) {
            const qint64 amount = d.amountTenths[i];
            if (amount >= cap) {
                g.over += d.chances[i];
                continue;
            }
            const size_t k = size_t(amount / g.width);
            const double f = double(amount % g.width) / double(g.width);
            if (g.mass.size() < k + 2)
                g.mass.resize(k + 2, 0.0);
            g.mass[k] += d.chances[i] * (1 - f);
            g.mass[k + 1] += d.chances[i] * f;
        }
        fit(g);
        return g;
    }

    Grid convolve(Grid a, Grid b)
    {
        while (a.width < b.width)
            coarsen(a);
        while (b.width < a.width)
            coarsen(b);
        Grid r;
        r.width = a.width;
        if (a.mass.empty() || b.mass.empty()) {
            r.over = 1;
            return r;
        }
        double sumA = 0, sumB = 0;
        for (double m : a.mass)
            sumA += m;
        for (double m : b.mass)
            sumB += m;
        const size_t la = a.mass.size(), lb = b.mass.size();
        r.mass.assign(la + lb - 1, 0.0);
        if (std::min(la, lb) <= 48) {
            for (size_t i = 0; i < la; ++i)
                if (a.mass[i] != 0)
                    for (size_t j = 0; j < lb; ++j)
                        r.mass[i + j] += a.mass[i] * b.mass[j];
        } else {
            // Both real inputs in one complex transform: z = a + ib.
            size_t n = 1;
            while (n < la + lb - 1)
                n <<= 1;
            std::vector<std::complex<double>> z(n);
            for (size_t i = 0; i < la; ++i)
                z[i].real(a.mass[i]);
            for (size_t i = 0; i < lb; ++i)
                z[i].imag(b.mass[i]);
            fft.transform(z, false);
            std::vector<std::complex<double>> product(n);
            for (size_t k = 0; k < n; ++k) {
                const std::complex<double> zk = z[k], zm = std::conj(z[(n - k) & (n - 1)]);
                const std::complex<double> fa = (zk + zm) * 0.5;
                const std::complex<double> fb = (zk - zm) * std::complex<double>(0, -0.5);
                product[k] = {fa.real() * fb.real() - fa.imag() * fb.imag(),
                              fa.real() * fb.imag() + fa.imag() * fb.real()};
            }
            fft.transform(product, true);
            for (size_t k = 0; k < r.mass.size(); ++k)
                r.mass[k] = std::max(0.0, product[k].real());  // round-off below zero
            double sum = 0;
            for (double m : r.mass)
                sum += m;
            if (sum > 0)
                for (double &m : r.mass)
                    m *= sumA * sumB / sum;
        }
        r.over = std::max(0.0, 1 - sumA * sumB);
        fit(r);
        return r;
    }

    // The sum of n draws by squaring.
    Grid power(const Grid &one, int n)
    {
        Grid result, base = one;
        bool empty = true;
        for (; n > 0; n >>= 1) {
            if (n & 1) {
                result = empty ? base : convolve(result, base);
                empty = false;
            }
            if (n > 1)
                base = convolve(base, base);
        }
        return result;
    }
};

// A cap on the total after n draws above the ahead threshold and the 95 % point: by Cantelli's
// inequality fewer than 5 % of totals exceed the mean by more than sqrt(19) deviations.
qint64 capFor(const Distribution &oneDraw, qint64 cost, int n)
{
    const double mean = oneDraw.mean() * 10 * n;
    const double sd = oneDraw.standardDeviation() * 10 * std::sqrt(double(n));
    const double bound = std::max(double(cost) * 10 * n, mean + sd * std::sqrt(19.0));
    return qint64(std::ceil(bound * 1.05)) + 16;
}

struct Summed {
    Grid grid;
    double ahead = 0;
};

Summed sumOfDraws(const Distribution &oneDraw, qint64 cost, int n, size_t bins)
{
    Convolver convolver{capFor(oneDraw, cost, n), bins, {}};
    Summed s;
    s.grid = convolver.power(convolver.fromDistribution(oneDraw), n);
    const double threshold = double(cost) * 10 * n;
    s.ahead = s.grid.over;
    for (size_t k = 0; k < s.grid.mass.size(); ++k)
        if (double(k) * double(s.grid.width) > threshold)
            s.ahead += s.grid.mass[k];
    return s;
}

// The least total (tenths) whose cumulative chance reaches q; the cap if none below it does.
double quantile(const Grid &g, double q, qint64 cap)
{
    double cumulative = 0;
    for (size_t k = 0; k < g.mass.size(); ++k) {
        cumulative += g.mass[k];
        if (cumulative >= q - 1e-12)
            return double(k) * double(g.width);
    }
    return double(cap);
}

}  // namespace

Game Game::lorvik()
{
    Game game;
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h < kHitColumns; ++h)
            game.prizeTenths[size_t(p)][size_t(h)] =
                std::llround(prizeTable[size_t(p - 1)][size_t(h)] * 10);
    return game;
}

double Distribution::mean() const
{
    long double sum = 0;
    for (int i = 0; i < amountTenths.size(); ++i)
        sum += (long double)amountTenths[i] * chances[i];
    return double(sum / 10);
}

double Distribution::standardDeviation() const
{
    const long double mu = (long double)mean() * 10;
    long double sum = 0;
    for (int i = 0; i < amountTenths.size(); ++i) {
        const long double d = amountTenths[i] - mu;
        sum += d * d * chances[i];
    }
    return double(std::sqrt(sum) / 10);
}

QVector<AmountRange> amountRanges(const Distribution &distribution, int most)
{
    const int amounts = distribution.amountTenths.size();
    const int perRange = qMax(1, (amounts + most - 1) / most);
    QVector<AmountRange> ranges;
    for (int first = 0; first < amounts; first += perRange) {
        const int last = qMin(first + perRange, amounts) - 1;
        AmountRange range{distribution.amountTenths[first], distribution.amountTenths[last], 0};
        for (int i = first; i <= last; ++i)
            range.chance += distribution.chances[i];
        ranges.append(range);
    }
    return ranges;
}

double Distribution::chanceOfAtLeast(double yuan) const
{
    const qint64 least = qint64(std::ceil(yuan * 10 - 1e-6));
    double sum = 0;
    for (int i = 0; i < amountTenths.size(); ++i)
        if (amountTenths[i] >= least)
            sum += chances[i];
    return sum;
}

namespace detail
{

Analysis enumeratePool(const Plan &plan, const Game &game, Progress *progress)
{
    return enumerateTickets(plan, game, progress);
}

Analysis simulate(const Plan &plan, const Game &game, qint64 draws, Progress *progress,
                  quint64 seed)
{
    Plan list = plan;
    if (plan.kind != Plan::Kind::Tickets) {
        list.kind = Plan::Kind::Tickets;
        list.tickets.clear();
        forEachTicket(plan, [&](const NumberSet &ticket) {
            list.tickets.append(ticket);
            return true;
        });
    }
    return simulateTickets(list, game, draws, progress, seed);
}

}  // namespace detail

Analysis analyze(const Plan &plan, const Game &game, Progress *progress, quint64 seed)
{
    if (!incompleteReason(plan).isEmpty())
        return Analysis();
    if (plan.kind != Plan::Kind::Tickets)
        return analyzeClosedForm(plan, game);
    NumberSet pool;
    for (const NumberSet &ticket : plan.tickets)
        pool = pool | ticket;
    if (pool.size() <= kLargestExactPool)
        return enumerateTickets(plan, game, progress);
    return simulateTickets(plan, game, kSimulatedDraws, progress, seed);
}

Outlook outlook(const Distribution &oneDraw, qint64 cost, int draws, Progress *progress)
{
    Outlook result;
    result.draws = draws;
    if (draws <= 0 || oneDraw.amountTenths.isEmpty())
        return result;
    result.expectedNet = (oneDraw.mean() - double(cost)) * draws;

    // The chance to be ahead after each number of draws: computed after every draw up to 16,
    // then at points 15 % apart, on a coarser grid of 2^11 points (within about 0.01 of the fine
    // one, see the tests), and drawn straight between them.
    QVector<int> points;
    for (int i = 1; i <= std::min(draws, 16); ++i)
        points.append(i);
    for (double i = 16; i < draws;) {
        i = std::max(i * 1.15, double(points.last() + 1));
        points.append(std::min(draws, int(i)));
    }
    // One step for the total after all draws, one for each point.
    const int steps = points.size() + 1;
    if (progress) {
        progress->report(0, steps);
        if (progress->cancelled())
            return result;
    }
    // The total after all draws on up to 2^16 grid points.
    const qint64 cap = capFor(oneDraw, cost, draws);
    const Summed all = sumOfDraws(oneDraw, cost, draws, size_t(1) << 16);
    result.aheadChance = all.ahead;
    const double spent = double(cost) * draws;
    result.median = quantile(all.grid, 0.5, cap) / 10 - spent;
    result.low = quantile(all.grid, 0.05, cap) / 10 - spent;
    result.high = quantile(all.grid, 0.95, cap) / 10 - spent;

    QVector<double> ahead;
    for (int i = 0; i < points.size(); ++i) {
        if (progress) {
            progress->report(i + 1, steps);
            if (progress->cancelled())
                return result;
        }
        ahead.append(points[i] == draws ? all.ahead
                                        : sumOfDraws(oneDraw, cost, points[i], 2048).ahead);
    }
    result.aheadByDraw.resize(draws);
    for (int i = 0; i + 1 < points.size(); ++i) {
        for (int d = points[i]; d <= points[i + 1]; ++d) {
            const double f = double(d - points[i]) / double(points[i + 1] - points[i]);
            result.aheadByDraw[d - 1] = ahead[i] * (1 - f) + ahead[i + 1] * f;
        }
    }
    result.aheadByDraw[points.last() - 1] = ahead.last();
    if (progress)
        progress->report(steps, steps);
    return result;
}

}  // namespace lorvik
