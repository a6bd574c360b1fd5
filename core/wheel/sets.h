#ifndef LORVIK_CORE_WHEEL_SETS_H
#define LORVIK_CORE_WHEEL_SETS_H

// Sets of pool positions as 32-bit masks: binomials, ranks and subsets shared by the check and the
// search of reduced bets. Private to core/wheel.
#include <cstdint>

namespace lorvik::wheelsets
{

struct BinomialTable {
    std::int64_t c[33][33];
};

constexpr BinomialTable makeBinomials()
{
    BinomialTable t{};
    for (int n = 0; n <= 32; ++n) {
        t.c[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            t.c[n][k] = t.c[n - 1][k - 1] + t.c[n - 1][k];
    }
    return t;
}

inline constexpr BinomialTable kBinomials = makeBinomials();

// C(n, k) for n <= 32; 0 outside 0 <= k <= n.
inline std::int64_t binomial(int n, int k)
{
    return n < 0 || n > 32 || k < 0 || k > n ? 0 : kBinomials.c[n][k];
}

inline int lowest(std::uint32_t mask)
{
    return __builtin_ctz(mask);
}

inline int bitCount(std::uint32_t mask)
{
    return __builtin_popcount(mask);
}

// The place of a k-set among all k-sets in colexicographic order (the order of the masks as
// numbers): the sum of C(position, i) over its i-th smallest position.
inline std::uint32_t rankOf(std::uint32_t mask)
{
    std::uint32_t rank = 0;
    for (int i = 1; mask; ++i, mask &= mask - 1)
        rank += std::uint32_t(kBinomials.c[lowest(mask)][i]);
    return rank;
}

inline std::uint32_t unrank(std::int64_t rank, int k)
{
    std::uint32_t mask = 0;
    for (int i = k, c = 31; i >= 1; --i) {
        while (kBinomials.c[c][i] > rank)
            --c;
        rank -= kBinomials.c[c][i];
        mask |= 1u << c;
        --c;
    }
    return mask;
}

// The k-set after `mask` in colexicographic order (Gosper's hack); k >= 1.
inline std::uint32_t nextSet(std::uint32_t mask)
{
    const std::uint32_t low = mask & (~mask + 1);
    const std::uint32_t ripple = mask + low;
    return (((ripple ^ mask) >> 2) / low) | ripple;
}

// Calls f(subset) for every k-subset of `mask`.
template <typename F> void forEachSubset(std::uint32_t mask, int k, F &&f)
{
    int positions[32];
    int n = 0;
    for (std::uint32_t rest = mask; rest; rest &= rest - 1)
        positions[n++] = lowest(rest);
    if (k < 0 || k > n)
        return;
    int index[32];
    for (int i = 0; i < k; ++i)
        index[i] = i;
    for (;;) {
        std::uint32_t subset = 0;
        for (int i = 0; i < k; ++i)
            subset |= 1u << positions[index[i]];
        f(subset);
        int i = k - 1;
        while (i >= 0 && index[i] == n - k + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        for (int j = i + 1; j < k; ++j)
            index[j] = index[j - 1] + 1;
    }
}

inline std::uint32_t poolMask(int v)
{
    return v >= 32 ? ~0u : (1u << v) - 1;
}

// Work between two questions to the progress, counted in ranks taken or counts looked up: each
// takes from a nanosecond to a tenth of a microsecond, far in a large table, so a question comes
// at most some milliseconds apart.
inline constexpr std::int64_t kWorkPerAsk = std::int64_t(1) << 16;

}  // namespace lorvik::wheelsets

#endif
