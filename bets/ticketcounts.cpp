#include "ticketcounts.h"

namespace lorvik
{

namespace
{

// Level cells of one multiple-bet row: tickets with a - l0 of the h drawn numbers and l0 of the
// j undrawn ones.
void appendFushiLevels(QVector<qint64> &counts, int a, int L, int h, int j)
{
    for (int l0 = 0; l0 < L; ++l0) {
        if (a - l0 > h || l0 > j)
            counts.append(0);
        else
            counts.append(combination(h, a - l0) * combination(j, l0));
    }
}

QVector<qint64> dantuoCountsWithWidth(int N, int D, int T, bool withZeroHitCell)
{
    const int L = upperLevelCount(N);
    const int need = N - D;
    QVector<qint64> counts;
    counts.reserve((D + 1) * (T + 1) * (L + 1));
    for (int b = D; b >= 0; --b) {
        const int m = D - b;  // bankers not drawn
        for (int t = T; t >= 0; --t) {
            const int u = T - t;  // drags not drawn
            for (int i = 0; i < qMin(m, L); ++i)
                counts.append(0);
            // Column m + d: the ticket holds d undrawn drags and c drawn ones.
            for (int d = 0; d < L - m; ++d) {
                const int c = need - d;
                const bool possible = c >= 0 && c <= t && d <= u;
                counts.append(possible ? combination(t, c) * combination(u, d) : 0);
            }
            if (withZeroHitCell)
                counts.append(b == 0 && u >= need ? combination(u, need) : 0);
        }
    }
    return counts;
}

}  // namespace

QVector<qint64> fushiCounts(int a, int M)
{
    const int L = upperLevelCount(a);
    QVector<qint64> counts;
    if (M <= a - L)
        return counts;
    counts.reserve((M - a + L) * L);
    for (int h = M; h >= a - L + 1; --h)
        appendFushiLevels(counts, a, L, h, M - h);
    return counts;
}

QVector<qint64> fushiCountsZeroHit(int a, int M)
{
    const int L = upperLevelCount(a);
    QVector<qint64> counts;
    if (M < 0)
        return counts;
    counts.reserve((M + 1) * (L + 1));
    for (int h = M; h >= 0; --h) {
        const int j = M - h;
        appendFushiLevels(counts, a, L, h, j);
        counts.append(j >= a ? combination(j, a) : 0);
    }
    return counts;
}

QVector<qint64> dantuoCounts(int N, int D, int T)
{
    return dantuoCountsWithWidth(N, D, T, false);
}

QVector<qint64> dantuoCountsZeroHit(int N, int D, int T)
{
    return dantuoCountsWithWidth(N, D, T, paysForNoHit(N));
}

// Cell i of a row counts the tickets of level i + 1; the zero-hit cell, last, meets the zero-hit
// prize, first.
QVector<Fen> winningsPerRow(const QVector<qint64> &counts, const QVector<qint64> &prizes)
{
    const int width = prizes.size();
    QVector<Fen> winnings;
    winnings.reserve(counts.size() / width);
    for (int row = 0; row + width <= counts.size(); row += width) {
        Fen total = 0;
        for (int i = 0; i < width; ++i)
            total += static_cast<Fen>(counts[row + i]) * static_cast<Fen>(prizes[width - 1 - i]);
        winnings.append(total);
    }
    return winnings;
}

}  // namespace lorvik
