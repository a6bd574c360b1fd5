#include "analysis.h"

#include "gamerules.h"
#include "largestprize.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <functional>
#include <immintrin.h>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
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

// Amounts ascending, by their bits least significant first.
void sortByAmount(std::vector<std::pair<qint64, double>> &entries)
{
    if (entries.empty())
        return;
    const auto [least, most] =
        std::minmax_element(entries.begin(), entries.end(),
                            [](const auto &x, const auto &y) { return x.first < y.first; });
    const quint64 base = quint64(least->first);
    const quint64 range = quint64(most->first) - base;
    constexpr int kDigitBits = 11;
    constexpr size_t kDigits = size_t(1) << kDigitBits;
    std::vector<std::pair<qint64, double>> sorted(entries.size());
    for (int shift = 0; shift < 64 && range >> shift != 0; shift += kDigitBits) {
        auto digit = [&](qint64 amount) {
            return (quint64(amount) - base) >> shift & (kDigits - 1);
        };
        std::vector<size_t> start(kDigits + 1, 0);
        for (const auto &entry : entries)
            ++start[digit(entry.first) + 1];
        for (size_t d = 1; d <= kDigits; ++d)
            start[d] += start[d - 1];
        for (const auto &entry : entries)
            sorted[start[digit(entry.first)]++] = entry;
        entries.swap(sorted);
    }
}

// How many additions ahead a batch fetches the slots it will add to.
constexpr size_t kFetchAhead = 8;

// Weights per distinct amount, in an open-addressing table keyed by the amount: one probe of one
// cache line for the common case.
class Tally
{
public:
    explicit Tally(int bits = 12) { rehash(bits); }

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
        if (++size_ * 4 > slots_.size() * 3)
            rehash(bits_ + 1);
    }
    void merge(const Tally &other)
    {
        for (const Slot &slot : other.slots_)
            if (slot.amount != kEmpty)
                add(slot.amount, slot.weight);
    }
    // Adds 1 for each of the amounts, fetching slots ahead.
    void addAll(const qint64 *amounts, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            if (i + kFetchAhead < count)
                prefetch(amounts[i + kFetchAhead]);
            add(amounts[i], 1);
        }
    }
    size_t size() const { return size_; }
    size_t bytes() const { return slots_.size() * sizeof(Slot); }
    // Starts fetching the slot of an amount about to be added.
    void prefetch(qint64 amount) const { __builtin_prefetch(&slots_[slotOf(amount)]); }
    // The amounts of weight above 0 with their weights, in no order.
    void appendTo(std::vector<std::pair<qint64, double>> &entries) const
    {
        for (const Slot &slot : slots_)
            if (slot.amount != kEmpty && slot.weight > 0)
                entries.emplace_back(slot.amount, slot.weight);
    }
    // Amounts ascending with their weights, those of weight 0 left out.
    std::vector<std::pair<qint64, double>> sorted() const
    {
        std::vector<std::pair<qint64, double>> entries;
        entries.reserve(size_);
        appendTo(entries);
        sortByAmount(entries);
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

// The weights of millions of distinct amounts, added to by several workers, in one copy to keep
// the memory touched small. Each worker keeps its additions pending per bucket, and a full bucket
// goes at once, under the bucket's lock, into the bucket's table, its slots fetched ahead. The
// buckets split the amounts by their leading bits, so that listing them bucket by bucket lists
// them in order.
class RangedTally
{
    static constexpr size_t kBuckets = 64 * 16;
    static constexpr size_t kPending = 256;
    struct Entry {
        qint64 amount;
        double weight;
    };
    // The bit length and the next four bits: ascending with the amount, 0 for amounts up to 0.
    static size_t bucketOf(qint64 amount)
    {
        if (amount <= 0)
            return 0;
        const int length = 64 - __builtin_clzll(quint64(amount));
        return size_t(length) * 16 + size_t(quint64(amount) << (64 - length) >> 59 & 15);
    }

    // One bucket's weights: in a hash table while they are few, then in an array with a slot for
    // every amount the bucket can hold, once that takes no more room.
    class Bucket
    {
    public:
        // The amounts from `first` to `last`, all multiples of 2^stepBits; none for bucket 0.
        Bucket(qint64 first, qint64 last, int stepBits)
            : hash_(4), base_(first & ~((qint64(1) << stepBits) - 1)), stepBits_(stepBits),
              slots_(last >= first ? quint64((last - base_) >> stepBits) + 1 : 0)
        {
        }
        void prefetch(qint64 amount) const
        {
            if (dense_.empty())
                hash_.prefetch(amount);
            else
                __builtin_prefetch(&dense_[slotOf(amount)]);
        }
        void add(qint64 amount, double weight)
        {
            if (dense_.empty())
                hash_.add(amount, weight);
            else
                dense_[slotOf(amount)] += weight;
        }
        // Goes over to the array once the hash table is as large.
        void settle()
        {
            // In 64 bits: on a 32-bit target the array's bytes would wrap a size_t.
            if (slots_ == 0 || !dense_.empty() || slots_ > dense_.max_size() ||
                quint64(hash_.bytes()) < slots_ * sizeof(double))
                return;
            dense_.assign(size_t(slots_), 0.0);
            std::vector<std::pair<qint64, double>> entries;
            hash_.appendTo(entries);
            for (const auto &[amount, weight] : entries)
                dense_[slotOf(amount)] += weight;
            hash_ = Tally(1);
        }
        size_t size() const
        {
            if (dense_.empty())
                return hash_.size();
            return size_t(
                std::count_if(dense_.begin(), dense_.end(), [](double w) { return w > 0; }));
        }
        // Amounts ascending with their weights, those of weight 0 left out.
        void appendTo(std::vector<std::pair<qint64, double>> &entries) const
        {
            if (dense_.empty()) {
                hash_.appendTo(entries);
                sortByAmount(entries);
                return;
            }
            for (size_t slot = 0; slot < dense_.size(); ++slot)
                if (dense_[slot] > 0)
                    entries.emplace_back(base_ + (qint64(slot) << stepBits_), dense_[slot]);
        }

    private:
        size_t slotOf(qint64 amount) const { return size_t((amount - base_) >> stepBits_); }

        Tally hash_;
        qint64 base_;
        int stepBits_;
        quint64 slots_;
        std::vector<double> dense_;
    };

public:
    class Writer
    {
    public:
        explicit Writer(RangedTally &tally)
            : tally_(tally), pending_(new Entry[kBuckets * kPending]), fill_(kBuckets, 0)
        {
        }
        void add(qint64 amount, double weight)
        {
            const size_t bucket = bucketOf(amount);
            pending_[bucket * kPending + fill_[bucket]] = {amount, weight};
            if (++fill_[bucket] == kPending)
                flush(bucket);
        }
        void flush()
        {
            for (size_t bucket = 0; bucket < kBuckets; ++bucket)
                flush(bucket);
        }

    private:
        void flush(size_t bucket)
        {
            const Entry *entries = &pending_[bucket * kPending];
            const size_t count = fill_[bucket];
            const std::lock_guard<std::mutex> lock(tally_.locks_[bucket]);
            Bucket &table = tally_.buckets_[bucket];
            for (size_t i = 0; i < count; ++i) {
                if (i + kFetchAhead < count)
                    table.prefetch(entries[i + kFetchAhead].amount);
                table.add(entries[i].amount, entries[i].weight);
            }
            table.settle();
            fill_[bucket] = 0;
        }

        RangedTally &tally_;
        std::unique_ptr<Entry[]> pending_;  // left uninitialised: untouched pages cost nothing
        std::vector<size_t> fill_;
    };

    // For amounts that are all multiples of 2^stepBits.
    explicit RangedTally(int stepBits) : locks_(kBuckets)
    {
        buckets_.emplace_back(0, -1, 0);
        for (size_t bucket = 1; bucket < kBuckets; ++bucket) {
            const int length = int(bucket / 16);
            const qint64 lead = qint64(16 + bucket % 16);
            const qint64 first = length >= 5 ? lead << (length - 5) : lead >> (5 - length);
            const qint64 last = length >= 5 ? first + ((qint64(1) << (length - 5)) - 1) : first;
            buckets_.emplace_back(first, last, stepBits);
        }
    }

    // Amounts ascending with their weights, those of weight 0 left out, once every writer has
    // flushed.
    void appendTo(Distribution &d) const
    {
        size_t size = 0;
        for (const Bucket &bucket : buckets_)
            size += bucket.size();
        d.amountTenths.reserve(int(size));
        d.chances.reserve(int(size));
        std::vector<std::pair<qint64, double>> entries;
        for (const Bucket &bucket : buckets_) {
            entries.clear();
            bucket.appendTo(entries);
            for (const auto &[amount, weight] : entries) {
                d.amountTenths.append(amount);
                d.chances.append(weight);
            }
        }
    }

private:
    std::vector<Bucket> buckets_;
    std::vector<std::mutex> locks_;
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
// In 128 bits: with more of the plan's numbers than a draw holds, the rows of the pool table
// reach past 64 bits (选10 复式 over 80 numbers all "drawn": about 1e19 tenths).
Wide closedFormWinnings(const Game &game, int playType, int T, int need, int b, int t)
{
    Wide total = 0;
    for (int j = 0; j <= need; ++j)
        total += Wide(combination(t, j)) * combination(T - t, need - j) *
                 game.prizeTenths[size_t(playType)][size_t(b + j)];
    return total;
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
        Wide least = std::numeric_limits<Wide>::max(), largest = 0;
        long double weighted = 0;
    };
    std::vector<Row> rows(size_t(v + 1));
    for (int b = 0; b <= D; ++b) {
        for (int t = 0; t <= T; ++t) {
            const Wide w = closedFormWinnings(game, plan.playType, T, need, b, t);
            const double subsets = binomial(D, b) * binomial(T, t);
            // Only draws that can happen are atoms; their amounts fit 64 bits.
            if (b + t <= game.drawn)
                atoms[qint64(w)] += subsets * subsetChance(game, v, b + t);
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
                       double(row.weighted / (long double)binomial(v, j) / 10),
                       double(row.largest) / 10});
    }
    fillSummary(a);
    return a;
}

// --- Ticket lists -------------------------------------------------------------------------------

// The cost of a complete ticket list, without looking at every ticket again as planCost() does.
qint64 listCost(const Plan &plan)
{
    return kTicketPrice * qint64(plan.tickets.size());
}

// A ticket list over its pool: pool bit i stands for numbers[i].
struct PoolTickets {
    QVector<int> numbers;
    std::vector<quint64> low, high;  // each ticket over the pool bits
    std::vector<quint16> offset;     // playType * 11
};

// Work between two questions to the progress in the steps that go over every ticket before the
// work is shared out: a unit is about a nanosecond's work, so a question comes about every
// millisecond, or a few where new memory is slow to come by. Their arrays are reserved whole, as
// growing one of millions of tickets moves it at once.
constexpr qint64 kWorkPerAsk = qint64(1) << 18;

// Calls f(n) for each number n of a ticket, by its bits: lists run to millions of tickets.
template <typename F> void forEachNumber(const NumberSet &ticket, F &&f)
{
    for (quint64 bits = ticket.low; bits != 0; bits &= bits - 1)
        f(__builtin_ctzll(bits) + 1);
    for (quint64 bits = ticket.high & 0xFFFF; bits != 0; bits &= bits - 1)
        f(__builtin_ctzll(bits) + 65);
}

// The pool, ordered so that the numbers on the fewest tickets come first; none when cancelled.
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
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](int x, int y) { return holders[size_t(x)] < holders[size_t(y)]; });
    std::array<int, kNumbers + 1> poolBit{};
    for (size_t i = 0; i < numbers.size(); ++i)
        poolBit[size_t(numbers[i])] = int(i);
    PoolTickets pool;
    pool.numbers = QVector<int>(numbers.begin(), numbers.end());
    pool.low.reserve(size_t(plan.tickets.size()));
    pool.high.reserve(size_t(plan.tickets.size()));
    pool.offset.reserve(size_t(plan.tickets.size()));
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(16))
            return std::nullopt;
        quint64 low = 0, high = 0;
        forEachNumber(ticket, [&](int n) {
            const int i = poolBit[size_t(n)];
            if (i < 64)
                low |= quint64(1) << i;
            else
                high |= quint64(1) << (i - 64);
        });
        pool.low.push_back(low);
        pool.high.push_back(high);
        pool.offset.push_back(quint16(ticket.size() * 11));
    }
    return pool;
}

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
    std::vector<qint64> differences;
    std::vector<quint32> outer, block;  // each ticket's pool bits beyond the block and in it
    std::vector<quint16> offset;
    std::vector<int> holderStart;  // tickets holding outer bit i: holders[holderStart[i] ..]
    std::vector<quint32> holders;
    std::vector<quint8> blockSize;  // bits of each block subset
    std::vector<quint16> bySize;    // the block subsets, fewest bits first
    std::vector<int> sizeStart;     // those of k bits: bySize[sizeStart[k] .. sizeStart[k + 1])
};

std::vector<qint64> forwardDifferences(const std::array<qint64, 122> &prizes)
{
    std::vector<qint64> differences(prizes.size() * 11, 0);
    for (size_t p = 0; p <= size_t(kPlayTypes); ++p) {
        for (size_t h = 0; h <= 10; ++h) {
            std::array<qint64, 11> row{};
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
    qint64 least = std::numeric_limits<qint64>::max();
    qint64 largest = std::numeric_limits<qint64>::min();
    Wide sum = 0;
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
    std::unique_ptr<quint16[]> state;
    std::vector<qint64> coefficients;  // by block subset
    std::vector<qint64> winnings;      // by block subset
    std::vector<qint64> ordered;       // the winnings in bySize order

    explicit BlockWalk(const Enumeration &e)
        : state(new quint16[e.offset.size()]), coefficients(e.bySize.size()),
          winnings(e.bySize.size()), ordered(e.bySize.size())
    {
    }
};

// Adds row[|c|] to coefficients[c] for every subset c of mask.
void addOverSubsets(quint32 mask, const qint64 *row, const quint8 *bits, qint64 *coefficients)
{
    for (quint32 c = mask;; c = (c - 1) & mask) {
        coefficients[c] += row[bits[c]];
        if (c == 0)
            return;
    }
}

// f[a] becomes the sum of f[c] over the subsets c of a.
void sumOverSubsets(qint64 *f, size_t n)
{
    for (size_t half = 1; half < n; half <<= 1)
        for (size_t base = 0; base < n; base += 2 * half)
            for (size_t j = 0; j < half; ++j)
                f[base + half + j] += f[base + j];
}

// A ticket's hits outside the block go up or down by one.
void moveTicket(const Enumeration &e, size_t t, int step, BlockWalk &walk)
{
    const qint64 *from = e.differences.data() + walk.state[t] * 11;
    walk.state[t] = quint16(walk.state[t] + step);
    const qint64 *to = e.differences.data() + walk.state[t] * 11;
    std::array<qint64, 11> delta;
    for (size_t m = 0; m < delta.size(); ++m)
        delta[m] = to[m] - from[m];
    addOverSubsets(e.block[t], delta.data(), e.blockSize.data(), walk.coefficients.data());
}

// Takes in the winnings of every completion of an outer subset of `outerSize` numbers.
void tallyBlock(const Enumeration &e, BlockWalk &walk, int outerSize, Partial &partial)
{
    qint64 *ordered = walk.ordered.data();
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
constexpr qint64 kCompletionWork = 16;
qint64 moveWork(const Enumeration &e, size_t t)
{
    return 16 + (qint64(1) << e.blockSize[e.block[t]]);
}

// Walks the Gray codes [from, to) of the bits beyond the block.
void enumerateRange(const Enumeration &e, quint64 from, quint64 to, Partial &partial,
                    BlockWalk &walk, Shared &shared, bool isCaller)
{
    qint64 completions = 0, work = 0;
    // Counts work; false once the work should stop.
    const auto keepGoing = [&](qint64 justDone) {
        if ((work += justDone) < kWorkPerAsk)
            return true;
        work = 0;
        const bool going = shared.keepGoing(completions, isCaller);
        completions = 0;
        return going;
    };
    std::fill(walk.coefficients.begin(), walk.coefficients.end(), 0);
    quint64 code = from ^ (from >> 1);
    for (size_t t = 0; t < e.offset.size(); ++t) {
        walk.state[t] = quint16(e.offset[t] + __builtin_popcountll(e.outer[t] & code));
        addOverSubsets(e.block[t], e.differences.data() + walk.state[t] * 11, e.blockSize.data(),
                       walk.coefficients.data());
        if (!keepGoing(moveWork(e, t)))
            return;
    }
    int outerSize = __builtin_popcountll(code);
    for (quint64 x = from;;) {
        std::copy(walk.coefficients.begin(), walk.coefficients.end(), walk.winnings.begin());
        sumOverSubsets(walk.winnings.data(), walk.winnings.size());
        tallyBlock(e, walk, outerSize, partial);
        completions += qint64(walk.winnings.size());
        if (!keepGoing(qint64(walk.winnings.size()) * kCompletionWork))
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
        code ^= quint64(1) << bit;
    }
    shared.keepGoing(completions, isCaller);
}

// None when cancelled.
std::optional<Enumeration> enumerationOf(const PoolTickets &pool, const Game &game,
                                         CancelPoll &poll)
{
    Enumeration e;
    e.v = pool.numbers.size();
    e.blockBits = std::min(e.v, kBlockBits);
    e.differences = forwardDifferences(flatPrizes(game));
    const quint32 blockMask = (quint32(1) << e.blockBits) - 1;
    const size_t tickets = pool.low.size();
    e.block.reserve(tickets);
    e.outer.reserve(tickets);
    e.offset.reserve(tickets);
    size_t held = 0;
    for (size_t t = 0; t < tickets; ++t) {
        if (poll.cancelled(4))
            return std::nullopt;
        e.block.push_back(quint32(pool.low[t]) & blockMask);
        e.outer.push_back(quint32(pool.low[t] >> e.blockBits));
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
                e.holders.push_back(quint32(t));
        }
    }
    e.holderStart.push_back(int(e.holders.size()));
    const quint32 blockSubsets = quint32(1) << e.blockBits;
    for (quint32 c = 0; c < blockSubsets; ++c)
        e.blockSize.push_back(quint8(__builtin_popcount(c)));
    for (int k = 0; k <= e.blockBits; ++k) {
        e.sizeStart.push_back(int(e.bySize.size()));
        for (quint32 c = 0; c < blockSubsets; ++c)
            if (e.blockSize[c] == k)
                e.bySize.push_back(quint16(c));
    }
    e.sizeStart.push_back(int(e.bySize.size()));
    for (int k = 0; k <= e.v; ++k)
        e.weight.push_back(subsetChance(game, e.v, k));
    return e;
}

// The largest power of two that divides every prize the tickets can win, and so every total.
int commonStepBits(const Game &game, const PoolTickets &pool)
{
    quint32 playTypes = 0;
    for (quint16 offset : pool.offset)
        playTypes |= quint32(1) << (offset / 11);
    quint64 prizeBits = 0;
    for (int p = 0; p <= kPlayTypes; ++p)
        if (playTypes >> p & 1)
            for (qint64 prize : game.prizeTenths[size_t(p)])
                prizeBits |= quint64(prize);
    return prizeBits == 0 ? 0 : __builtin_ctzll(prizeBits);
}

Analysis enumerateTickets(const Plan &plan, const Game &game, Progress *progress)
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

    const quint64 codes = quint64(1) << e.v;
    const quint64 outerCodes = quint64(1) << (e.v - e.blockBits);
    const int chunks = int(std::min<quint64>(outerCodes, 256));
    const quint64 perChunk = outerCodes / quint64(chunks);
    const bool small = codes * (e.offset.size() + 1) < 200000;
    const unsigned threads = small ? 1 : workerCount();
    RangedTally tally(stepBits);
    std::vector<Partial> partials;
    for (unsigned t = 0; t < threads; ++t)
        partials.emplace_back(tally, e.v);
    std::vector<BlockWalk> walks;
    for (unsigned t = 0; t < threads; ++t)
        walks.emplace_back(e);
    Shared shared;
    shared.total = qint64(codes);
    shared.progress = progress;
    runChunks(
        chunks, threads,
        [&](int c, unsigned worker) {
            enumerateRange(e, quint64(c) * perChunk, quint64(c + 1) * perChunk, partials[worker],
                           walks[worker], shared, worker == 0);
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

// The tickets sorted by play type, so that the wide kernel finds each type's prize row once.
struct Simulation {
    int numbers = 0;
    int drawn = 0;
    std::array<qint64, 122> prizes{};
    std::array<quint64, kNumbers> numberLow{}, numberHigh{};  // pool bit of each number, if any
    std::vector<quint64> low, high;
    std::vector<quint16> offset;
    // The tickets of play type p: [typeStart[p], typeStart[p + 1]).
    std::array<size_t, kPlayTypes + 2> typeStart{};
};

// A partial Fisher–Yates shuffle takes the draw; the order left behind is as good a start as any,
// so it is not reset.
template <bool TwoWords>
__attribute__((always_inline)) inline void takeDraw(const Simulation &sim, Generator &random,
                                                    std::array<quint8, kNumbers> &order,
                                                    quint64 &drawLow, quint64 &drawHigh)
{
    drawLow = 0;
    drawHigh = 0;
    for (int i = 0; i < sim.drawn; ++i) {
        const size_t j = size_t(i) + random.below(quint32(sim.numbers - i));
        const quint8 picked = order[j];
        order[j] = order[size_t(i)];
        order[size_t(i)] = picked;
        drawLow |= sim.numberLow[picked];
        if (TwoWords)
            drawHigh |= sim.numberHigh[picked];
    }
}

// Draws simulated between two reports of progress at most; their totals are tallied together.
constexpr size_t kBatch = 4096;
// Ticket checks between two questions to the progress, a few milliseconds' work: a batch holds as
// many draws as make about this many, at least one, and a draw of more tickets asks between
// spans of this many tickets.
constexpr size_t kChecksPerAsk = size_t(1) << 21;

size_t batchFor(size_t tickets)
{
    return std::clamp(kChecksPerAsk / std::max<size_t>(tickets, 1), size_t(1), kBatch);
}

std::array<quint8, kNumbers> startingOrder()
{
    std::array<quint8, kNumbers> order;
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint8(i);
    return order;
}

template <bool TwoWords>
__attribute__((always_inline)) inline void simulateDraws(const Simulation &sim, Generator random,
                                                         qint64 draws, Tally &tally, Shared &shared,
                                                         bool isCaller)
{
    std::array<quint8, kNumbers> order = startingOrder();
    std::array<qint64, kBatch> totals;
    const size_t tickets = sim.low.size();
    const quint64 *low = sim.low.data();
    const quint64 *high = sim.high.data();
    const quint16 *offset = sim.offset.data();
    const qint64 *prizes = sim.prizes.data();
    const qint64 batchSize = qint64(batchFor(tickets));
    for (qint64 done = 0; done < draws;) {
        const size_t batch = size_t(std::min(batchSize, draws - done));
        for (size_t d = 0; d < batch; ++d) {
            quint64 drawLow, drawHigh;
            takeDraw<TwoWords>(sim, random, order, drawLow, drawHigh);
            qint64 total = 0;
            for (size_t from = 0; from < tickets; from += kChecksPerAsk) {
                if (from > 0 && !shared.keepGoing(0, isCaller))
                    return;
                const size_t to = std::min(tickets, from + kChecksPerAsk);
                for (size_t t = from; t < to; ++t) {
                    int hits = __builtin_popcountll(low[t] & drawLow);
                    if (TwoWords)
                        hits += __builtin_popcountll(high[t] & drawHigh);
                    total += prizes[offset[t] + hits];
                }
            }
            totals[d] = total;
        }
        tally.addAll(totals.data(), batch);
        done += qint64(batch);
        if (!shared.keepGoing(qint64(batch), isCaller))
            return;
    }
}

// The same kernels with the popcount instruction, chosen when the processor has it.
__attribute__((target("popcnt"))) void simulateFast(const Simulation &sim, Generator random,
                                                    qint64 draws, Tally &tally, Shared &shared,
                                                    bool isCaller)
{
    if (sim.high.empty())
        simulateDraws<false>(sim, random, draws, tally, shared, isCaller);
    else
        simulateDraws<true>(sim, random, draws, tally, shared, isCaller);
}

void simulatePlain(const Simulation &sim, Generator random, qint64 draws, Tally &tally,
                   Shared &shared, bool isCaller)
{
    if (sim.high.empty())
        simulateDraws<false>(sim, random, draws, tally, shared, isCaller);
    else
        simulateDraws<true>(sim, random, draws, tally, shared, isCaller);
}

// The wide kernel, for processors with AVX-512 and its vector popcount (see hasWideKernel()).
#define LORVIK_WIDE __attribute__((target("avx512f,avx512vpopcntdq")))

// The prizes of eight tickets of one play type: their hits by one vector popcount, their prizes by
// one permutation of the type's prize row (hits 0 .. 10, in two vectors).
template <bool TwoWords>
LORVIK_WIDE inline __m512i widePrizes(const Simulation &sim, size_t t, __mmask8 lanes,
                                      __m512i lowDraw, __m512i highDraw, __m512i rowLow,
                                      __m512i rowHigh)
{
    __m512i hits = _mm512_popcnt_epi64(
        _mm512_and_si512(_mm512_maskz_loadu_epi64(lanes, &sim.low[t]), lowDraw));
    if (TwoWords)
        hits =
            _mm512_add_epi64(hits, _mm512_popcnt_epi64(_mm512_and_si512(
                                       _mm512_maskz_loadu_epi64(lanes, &sim.high[t]), highDraw)));
    return _mm512_permutex2var_epi64(rowLow, hits, rowHigh);
}

// The winnings of the tickets [from, to).
template <bool TwoWords>
LORVIK_WIDE inline qint64 wideTotal(const Simulation &sim, const __m512i *rows, quint64 drawLow,
                                    quint64 drawHigh, size_t from, size_t to)
{
    const __m512i lowDraw = _mm512_set1_epi64(qint64(drawLow));
    const __m512i highDraw = _mm512_set1_epi64(qint64(drawHigh));
    __m512i total = _mm512_setzero_si512();
    for (size_t p = 1; p <= size_t(kPlayTypes); ++p) {
        const __m512i rowLow = rows[2 * p], rowHigh = rows[2 * p + 1];
        const size_t end = std::min(sim.typeStart[p + 1], to);
        size_t t = std::max(sim.typeStart[p], from);
        __m512i other = _mm512_setzero_si512();  // a second sum, to keep two vectors in flight
        for (; t + 16 <= end; t += 16) {
            total = _mm512_add_epi64(
                total, widePrizes<TwoWords>(sim, t, 0xFF, lowDraw, highDraw, rowLow, rowHigh));
            other = _mm512_add_epi64(
                other, widePrizes<TwoWords>(sim, t + 8, 0xFF, lowDraw, highDraw, rowLow, rowHigh));
        }
        total = _mm512_add_epi64(total, other);
        for (; t + 8 <= end; t += 8)
            total = _mm512_add_epi64(
                total, widePrizes<TwoWords>(sim, t, 0xFF, lowDraw, highDraw, rowLow, rowHigh));
        if (t < end) {
            const __mmask8 lanes = __mmask8((1u << (end - t)) - 1);
            total = _mm512_mask_add_epi64(
                total, lanes, total,
                widePrizes<TwoWords>(sim, t, lanes, lowDraw, highDraw, rowLow, rowHigh));
        }
    }
    alignas(64) std::array<qint64, 8> lanes;
    _mm512_store_si512(lanes.data(), total);
    return std::accumulate(lanes.begin(), lanes.end(), qint64(0));
}

template <bool TwoWords>
LORVIK_WIDE void wideDraws(const Simulation &sim, Generator random, qint64 draws, Tally &tally,
                           Shared &shared, bool isCaller)
{
    std::array<qint64, 16 * 2 * (kPlayTypes + 1)> padded{};
    for (size_t p = 1; p <= size_t(kPlayTypes); ++p)
        std::copy_n(sim.prizes.begin() + ptrdiff_t(p * 11), 11, padded.begin() + ptrdiff_t(p * 16));
    __m512i rows[2 * (kPlayTypes + 1)];
    for (size_t i = 0; i < 2 * (size_t(kPlayTypes) + 1); ++i)
        rows[i] = _mm512_loadu_si512(&padded[i * 8]);
    std::array<quint8, kNumbers> order = startingOrder();
    std::array<qint64, kBatch> totals;
    const size_t tickets = sim.low.size();
    const qint64 batchSize = qint64(batchFor(tickets));
    for (qint64 done = 0; done < draws;) {
        const size_t batch = size_t(std::min(batchSize, draws - done));
        for (size_t d = 0; d < batch; ++d) {
            quint64 drawLow, drawHigh;
            takeDraw<TwoWords>(sim, random, order, drawLow, drawHigh);
            qint64 total = 0;
            for (size_t from = 0; from < tickets; from += kChecksPerAsk) {
                if (from > 0 && !shared.keepGoing(0, isCaller))
                    return;
                total += wideTotal<TwoWords>(sim, rows, drawLow, drawHigh, from,
                                             std::min(tickets, from + kChecksPerAsk));
            }
            totals[d] = total;
        }
        tally.addAll(totals.data(), batch);
        done += qint64(batch);
        if (!shared.keepGoing(qint64(batch), isCaller))
            return;
    }
}

LORVIK_WIDE void simulateWide(const Simulation &sim, Generator random, qint64 draws, Tally &tally,
                              Shared &shared, bool isCaller)
{
    if (sim.high.empty())
        wideDraws<false>(sim, random, draws, tally, shared, isCaller);
    else
        wideDraws<true>(sim, random, draws, tally, shared, isCaller);
}

#undef LORVIK_WIDE

using SimulationKernel = void (*)(const Simulation &, Generator, qint64, Tally &, Shared &, bool);

SimulationKernel simulationKernel(bool allowWide)
{
    if (allowWide && detail::hasWideKernel())
        return simulateWide;
    return __builtin_cpu_supports("popcnt") ? simulateFast : simulatePlain;
}

// The exact mean and standard deviation (yuan) of any ticket list, however large its pool: the
// winnings are a sum over the tickets, and the joint law of two tickets' hits depends only on
// their sizes a, b and the c numbers they share (x shared, y and z of the others drawn). None when
// cancelled.
std::optional<std::pair<double, double>> ticketListMoments(const Plan &plan, const Game &game,
                                                           CancelPoll &poll)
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
    const std::vector<NumberSet> &tickets = plan.tickets;
    for (size_t t = 0; t < tickets.size(); ++t) {
        if (poll.cancelled(qint64(tickets.size() - t)))
            return std::nullopt;
        const int a = tickets[t].size();
        mean += single[size_t(a)];
        ++pairs[size_t((a * 11 + a) * 11 + a)];
        for (size_t u = t + 1; u < tickets.size(); ++u)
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
    return std::make_pair(double(mean / 10), double(std::sqrt(variance) / 10));
}

// The simulation's tables of a pool: the tickets sorted by play type, the second words only for
// pools beyond 64 numbers; none when cancelled.
std::optional<Simulation> simulationOf(const PoolTickets &pool, const Game &game, CancelPoll &poll)
{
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
    const bool twoWords = pool.numbers.size() > 64;
    sim.low.reserve(pool.low.size());
    if (twoWords)
        sim.high.reserve(pool.high.size());
    sim.offset.reserve(pool.offset.size());
    for (int p = 0; p <= kPlayTypes; ++p) {
        sim.typeStart[size_t(p)] = sim.low.size();
        for (size_t t = 0; t < pool.offset.size(); ++t) {
            if (poll.cancelled(2))
                return std::nullopt;
            if (pool.offset[t] != p * 11)
                continue;
            sim.low.push_back(pool.low[t]);
            if (twoWords)
                sim.high.push_back(pool.high[t]);
            sim.offset.push_back(pool.offset[t]);
        }
    }
    sim.typeStart[size_t(kPlayTypes) + 1] = sim.low.size();
    return sim;
}

Analysis simulateTickets(const Plan &plan, const Game &game, qint64 draws, Progress *progress,
                         quint64 seed, bool allowWide)
{
    CancelPoll poll(progress, kWorkPerAsk);
    Analysis a;
    std::optional<Simulation> found;
    {
        // The pool is given back before the long part, so that the memory of millions of
        // tickets is not released after a cancel.
        const std::optional<PoolTickets> pool = poolTickets(plan, poll);
        if (!pool)
            return {};
        a.poolSize = pool->numbers.size();
        found = simulationOf(*pool, game, poll);
        if (!found)
            return {};
    }
    const Simulation &sim = *found;
    a.cost = listCost(plan);
    a.estimated = true;

    // A fixed number of blocks, each with its own generator, so that the counts do not depend
    // on how many cores share them.
    const int blocks = 64;
    const qint64 perBlock = (draws + blocks - 1) / blocks;
    const unsigned threads = workerCount();
    std::vector<Tally> tallies(threads);
    Shared shared;
    shared.total = perBlock * blocks;
    shared.progress = progress;
    const SimulationKernel kernel = simulationKernel(allowWide);
    runChunks(
        blocks, threads,
        [&](int block, unsigned worker) {
            kernel(sim, Generator(seed * 0x2545F4914F6CDD1Dull + quint64(block)), perBlock,
                   tallies[worker], shared, worker == 0);
        },
        shared);
    if (shared.stop)
        return {};
    for (unsigned t = 1; t < threads; ++t)
        tallies[0].merge(tallies[t]);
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
        const auto moments = ticketListMoments(plan, game, poll);
        if (!moments)
            return {};
        a.expected = moments->first;
        a.standardDeviation = moments->second;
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
    QVector<AmountRange> ranges;
    int first = 0;
    if (amounts > most && most > 1 && distribution.amountTenths[0] == 0) {
        ranges.append({0, 0, distribution.chances[0]});
        first = 1;
        --most;
    }
    const int perRange = qMax(1, (amounts - first + most - 1) / most);
    for (; first < amounts; first += perRange) {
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

bool hasWideKernel()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
}

Analysis simulate(const Plan &plan, const Game &game, qint64 draws, Progress *progress,
                  quint64 seed, bool wide)
{
    Plan list = plan;
    if (plan.kind != Plan::Kind::Tickets) {
        list.kind = Plan::Kind::Tickets;
        list.tickets.clear();
        // Reserved at once (up to 2^24 tickets, 256 MiB): growing moves the whole list at each
        // doubling, half a second at millions of tickets.
        list.tickets.reserve(
            size_t(std::min<std::int64_t>(ticketCount(plan), std::int64_t(1) << 24)));
        CancelPoll poll(progress, kWorkPerAsk);
        bool cancelled = false;
        forEachTicket(plan, [&](const NumberSet &ticket) {
            list.tickets.push_back(ticket);
            cancelled = poll.cancelled(16);
            return !cancelled;
        });
        if (cancelled)
            return {};
    }
    return simulateTickets(list, game, draws, progress, seed, wide);
}

}  // namespace detail

Analysis analyze(const Plan &plan, const Game &game, Progress *progress, quint64 seed)
{
    if (incompleteReason(plan))
        return Analysis();
    if (plan.kind != Plan::Kind::Tickets)
        return analyzeClosedForm(plan, game);
    CancelPoll poll(progress, kWorkPerAsk);
    NumberSet pool;
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(2))
            return {};
        pool = pool | ticket;
    }
    if (pool.size() <= kLargestExactPool)
        return enumerateTickets(plan, game, progress);
    Analysis a = simulateTickets(plan, game, kSimulatedDraws, progress, seed, true);
    if (progress && progress->cancelled())
        return {};
    // The simulation's largest amount is only what it happened to see.
    const LargestPrize largest =
        searchLargestPrize(plan, game, kLargestPrizeMilliseconds, progress);
    if (progress && progress->cancelled())
        return {};
    a.largestPrizeProven = largest.proven;
    if (largest.proven) {
        a.largestPrize = double(largest.amountTenths) / 10;
        a.largestChance = largest.chance;
    } else {
        a.largestPrizeBound = double(largest.boundTenths) / 10;
    }
    return a;
}

}  // namespace lorvik
