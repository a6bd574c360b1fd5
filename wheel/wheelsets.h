#ifndef LORVIK_WHEELSETS_H
#define LORVIK_WHEELSETS_H

// Sets of pool positions as 32-bit masks: binomials, ranks and subsets shared by the check and the
// search of reduced bets.
#include <QtGlobal>

namespace lorvik::wheelsets
{

struct BinomialTable {
    qint64 c[33][33];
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
inline qint64 binomial(int n, int k)
{
    return n < 0 || n > 32 || k < 0 || k > n ? 0 : kBinomials.c[n][k];
}

inline int lowest(quint32 mask)
{
    return __builtin_ctz(mask);
}

inline int bitCount(quint32 mask)
{
    return __builtin_popcount(mask);
}

// The place of a k-set among all k-sets in colexicographic order (the order of the masks as
// numbers): the sum of C(position, i) over its i-th smallest position.
inline quint32 rankOf(quint32 mask)
{
    quint32 rank = 0;
    for (int i = 1; mask; ++i, mask &= mask - 1)
        rank += quint32(kBinomials.c[lowest(mask)][i]);
    return rank;
}

inline quint32 unrank(qint64 rank, int k)
{
    quint32 mask = 0;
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
inline quint32 nextSet(quint32 mask)
{
    const quint32 low = mask & (~mask + 1);
    const quint32 ripple = mask + low;
    return (((ripple ^ mask) >> 2) / low) | ripple;
}

// Calls f(subset) for every k-subset of `mask`.
template <typename F> void forEachSubset(quint32 mask, int k, F &&f)
{
    int positions[32];
    int n = 0;
    for (quint32 rest = mask; rest; rest &= rest - 1)
        positions[n++] = lowest(rest);
    if (k < 0 || k > n)
        return;
    int index[32];
    for (int i = 0; i < k; ++i)
        index[i] = i;
    for (;;) {
        quint32 subset = 0;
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

inline quint32 poolMask(int v)
{
    return v >= 32 ? ~0u : (1u << v) - 1;
}

// Work between two questions to the progress, counted in ranks taken or counts looked up: each
// takes from a nanosecond to a tenth of a microsecond, far in a large table, so a question comes
// at most some milliseconds apart.
inline constexpr qint64 kWorkPerAsk = qint64(1) << 16;

}  // namespace lorvik::wheelsets

#endif
