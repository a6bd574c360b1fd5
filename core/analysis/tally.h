#ifndef LORVIK_CORE_ANALYSIS_TALLY_H
#define LORVIK_CORE_ANALYSIS_TALLY_H

// Weights of winnings by their amount: a hash table for the simulation's totals, and a tally
// shared by the workers of an enumeration that lists its amounts in order.
#include "core/analysis/game.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace lorvik::analysis
{

// Amounts ascending, by their bits least significant first.
inline void sortByAmount(std::vector<std::pair<std::int64_t, double>> &entries)
{
    if (entries.empty())
        return;
    const auto [least, most] =
        std::minmax_element(entries.begin(), entries.end(),
                            [](const auto &x, const auto &y) { return x.first < y.first; });
    const std::uint64_t base = std::uint64_t(least->first);
    const std::uint64_t range = std::uint64_t(most->first) - base;
    constexpr int kDigitBits = 11;
    constexpr size_t kDigits = size_t(1) << kDigitBits;
    std::vector<std::pair<std::int64_t, double>> sorted(entries.size());
    for (int shift = 0; shift < 64 && range >> shift != 0; shift += kDigitBits) {
        auto digit = [&](std::int64_t amount) {
            return (std::uint64_t(amount) - base) >> shift & (kDigits - 1);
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

    void add(std::int64_t amount, double weight)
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
    void addAll(const std::int64_t *amounts, size_t count)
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
    void prefetch(std::int64_t amount) const { __builtin_prefetch(&slots_[slotOf(amount)]); }
    // The amounts of weight above 0 with their weights, in no order.
    void appendTo(std::vector<std::pair<std::int64_t, double>> &entries) const
    {
        for (const Slot &slot : slots_)
            if (slot.amount != kEmpty && slot.weight > 0)
                entries.emplace_back(slot.amount, slot.weight);
    }
    // Amounts ascending with their weights, those of weight 0 left out.
    std::vector<std::pair<std::int64_t, double>> sorted() const
    {
        std::vector<std::pair<std::int64_t, double>> entries;
        entries.reserve(size_);
        appendTo(entries);
        sortByAmount(entries);
        return entries;
    }

private:
    static constexpr std::int64_t kEmpty =
        std::numeric_limits<std::int64_t>::min();  // no amount is
    struct Slot {
        std::int64_t amount = kEmpty;
        double weight = 0;
    };
    size_t slotOf(std::int64_t amount) const
    {
        return size_t((std::uint64_t(amount) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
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
    std::int64_t lastAmount_ = 0;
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
        std::int64_t amount;
        double weight;
    };
    // The bit length and the next four bits: ascending with the amount, 0 for amounts up to 0.
    static size_t bucketOf(std::int64_t amount)
    {
        if (amount <= 0)
            return 0;
        const int length = 64 - __builtin_clzll(std::uint64_t(amount));
        return size_t(length) * 16 + size_t(std::uint64_t(amount) << (64 - length) >> 59 & 15);
    }

    // One bucket's weights: in a hash table while they are few, then in an array with a slot for
    // every amount the bucket can hold, once that takes no more room.
    class Bucket
    {
    public:
        // The amounts from `first` to `last`, all multiples of 2^stepBits; none for bucket 0.
        Bucket(std::int64_t first, std::int64_t last, int stepBits)
            : hash_(4), base_(first & ~((std::int64_t(1) << stepBits) - 1)), stepBits_(stepBits),
              slots_(last >= first ? std::uint64_t((last - base_) >> stepBits) + 1 : 0)
        {
        }
        void prefetch(std::int64_t amount) const
        {
            if (dense_.empty())
                hash_.prefetch(amount);
            else
                __builtin_prefetch(&dense_[slotOf(amount)]);
        }
        void add(std::int64_t amount, double weight)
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
                std::uint64_t(hash_.bytes()) < slots_ * sizeof(double))
                return;
            dense_.assign(size_t(slots_), 0.0);
            std::vector<std::pair<std::int64_t, double>> entries;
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
        void appendTo(std::vector<std::pair<std::int64_t, double>> &entries) const
        {
            if (dense_.empty()) {
                hash_.appendTo(entries);
                sortByAmount(entries);
                return;
            }
            for (size_t slot = 0; slot < dense_.size(); ++slot)
                if (dense_[slot] > 0)
                    entries.emplace_back(base_ + (std::int64_t(slot) << stepBits_), dense_[slot]);
        }

    private:
        size_t slotOf(std::int64_t amount) const { return size_t((amount - base_) >> stepBits_); }

        Tally hash_;
        std::int64_t base_;
        int stepBits_;
        std::uint64_t slots_;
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
        void add(std::int64_t amount, double weight)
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
            const std::int64_t lead = std::int64_t(16 + bucket % 16);
            const std::int64_t first = length >= 5 ? lead << (length - 5) : lead >> (5 - length);
            const std::int64_t last =
                length >= 5 ? first + ((std::int64_t(1) << (length - 5)) - 1) : first;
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
        d.amountTenths.reserve(size);
        d.chances.reserve(size);
        std::vector<std::pair<std::int64_t, double>> entries;
        for (const Bucket &bucket : buckets_) {
            entries.clear();
            bucket.appendTo(entries);
            for (const auto &[amount, weight] : entries) {
                d.amountTenths.push_back(amount);
                d.chances.push_back(weight);
            }
        }
    }

private:
    std::vector<Bucket> buckets_;
    std::vector<std::mutex> locks_;
};

}  // namespace lorvik::analysis

#endif
