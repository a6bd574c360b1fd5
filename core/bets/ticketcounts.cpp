#include "core/bets/ticketcounts.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// Level cells of one multiple-bet row: tickets with a - l0 of the h drawn numbers and l0 of the
// j undrawn ones.
void appendFushiLevels(std::vector<long long> &counts, int a, int L, int h, int j)
{
    for (int l0 = 0; l0 < L; ++l0) {
        if (a - l0 > h || l0 > j)
            counts.push_back(0);
        else
            counts.push_back(combination(h, a - l0) * combination(j, l0));
    }
}

std::vector<long long> dantuoCountsWithWidth(int N, int D, int T, bool withZeroHitCell)
{
    const int L = upperLevelCount(N);
    const int need = N - D;
    std::vector<long long> counts;
    counts.reserve(size_t((D + 1) * (T + 1) * (L + 1)));
    for (int b = D; b >= 0; --b) {
        const int m = D - b;  // bankers not drawn
        for (int t = T; t >= 0; --t) {
            const int u = T - t;  // drags not drawn
            for (int i = 0; i < std::min(m, L); ++i)
                counts.push_back(0);
            // Column m + d: the ticket holds d undrawn drags and c drawn ones.
            for (int d = 0; d < L - m; ++d) {
                const int c = need - d;
                const bool possible = c >= 0 && c <= t && d <= u;
                counts.push_back(possible ? combination(t, c) * combination(u, d) : 0);
            }
            if (withZeroHitCell)
                counts.push_back(b == 0 && u >= need ? combination(u, need) : 0);
        }
    }
    return counts;
}

}  // namespace

std::vector<long long> fushiCounts(int a, int M)
{
    const int L = upperLevelCount(a);
    std::vector<long long> counts;
    if (M <= a - L)
        return counts;
    counts.reserve(size_t((M - a + L) * L));
    for (int h = M; h >= a - L + 1; --h)
        appendFushiLevels(counts, a, L, h, M - h);
    return counts;
}

std::vector<long long> fushiCountsZeroHit(int a, int M)
{
    const int L = upperLevelCount(a);
    std::vector<long long> counts;
    if (M < 0)
        return counts;
    counts.reserve(size_t((M + 1) * (L + 1)));
    for (int h = M; h >= 0; --h) {
        const int j = M - h;
        appendFushiLevels(counts, a, L, h, j);
        counts.push_back(j >= a ? combination(j, a) : 0);
    }
    return counts;
}

std::vector<long long> dantuoCounts(int N, int D, int T)
{
    return dantuoCountsWithWidth(N, D, T, false);
}

std::vector<long long> dantuoCountsZeroHit(int N, int D, int T)
{
    return dantuoCountsWithWidth(N, D, T, paysForNoHit(N));
}

// Cell i of a row counts the tickets of level i + 1; the zero-hit cell, last, meets the zero-hit
// prize, first.
std::vector<Fen> winningsPerRow(const std::vector<long long> &counts,
                                const std::vector<long long> &prizes)
{
    const size_t width = prizes.size();
    std::vector<Fen> winnings;
    winnings.reserve(counts.size() / width);
    for (size_t row = 0; row + width <= counts.size(); row += width) {
        Fen total = 0;
        for (size_t i = 0; i < width; ++i)
            total += static_cast<Fen>(counts[row + i]) * static_cast<Fen>(prizes[width - 1 - i]);
        winnings.push_back(total);
    }
    return winnings;
}

}  // namespace lorvik
