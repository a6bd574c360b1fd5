/*
 * Pairs the chance of an outcome with its winnings and reduces the pairs to averages. Chances and
 * winnings are built separately as two lists in the same order, hits falling and banker hits
 * varying slowest, and zipOutcomes joins them by index, so a change of order on one side must be
 * made on the other. The counts come as flat lists, cut into rows by the number of prizes. A
 * scheme adds the winnings of its play types before pairing, because they share the same draw.
 */
#include "betstats.h"

#include "gamerules.h"
#include "ticketcounts.h"

namespace lorvik
{

namespace
{

// Prizes in yuan of the columns of a zero-hit count row: hit counts p, p - 1, ... for the upper
// levels, then no hit.
QVector<double> columnPrizes(int playType)
{
    // prizeTable is indexed by play type less one, then by hit count: with three upper levels, 选5
    // takes hits 5, 4 and 3, then 0.
    const int L = upperLevelCount(playType);
    QVector<double> prizes;
    for (int i = 0; i < L; ++i)
        prizes.append(prizeTable[playType - 1][playType - i]);
    prizes.append(prizeTable[playType - 1][0]);
    return prizes;
}

// The number of prizes sets the row width, so it must match the columns of the counts. With prizes
// 10 and 3, counts 1, 4, 2, 0 give 22 and 20; an incomplete last row is left out.
QVector<double> winningsOfRows(const QVector<qint64> &counts, const QVector<double> &prizes)
{
    const int width = prizes.size();
    QVector<double> winnings;
    for (int row = 0; row + width <= counts.size(); row += width) {
        double total = 0;
        for (int i = 0; i < width; ++i)
            total += static_cast<double>(counts[row + i]) * prizes[i];
        winnings.append(total);
    }
    return winnings;
}

// Winnings of a multiple bet for hit counts M down to 0.
QVector<double> fushiWinnings(int playType, int covered)
{
    return winningsOfRows(fushiCountsZeroHit(playType, covered), columnPrizes(playType));
}

// Winnings of a banker-drag bet in the row order of its counts. Play types up to 6 have no
// zero-hit column, and their last column prize is dropped to match.
QVector<double> dantuoWinnings(int playType, int bankers, int drags)
{
    QVector<double> prizes = columnPrizes(playType);
    if (!paysForNoHit(playType))
        prizes.removeLast();
    return winningsOfRows(dantuoCountsZeroHit(playType, bankers, drags), prizes);
}

QVector<double> fushiChances(int covered)
{
    QVector<double> chances;
    for (int h = covered; h >= 0; --h)
        chances.append(chanceOfDraws(drawsWithHits(covered, h)));
    return chances;
}

QVector<double> dantuoChances(int bankers, int drags)
{
    QVector<double> chances;
    for (int b = bankers; b >= 0; --b)
        for (int t = drags; t >= 0; --t)
            chances.append(chanceOfDraws(drawsWithBankerDragHits(bankers, drags, b, t)));
    return chances;
}

QVector<Outcome> zipOutcomes(const QVector<double> &chances, const QVector<double> &winnings)
{
    QVector<Outcome> outcomes;
    for (int i = 0; i < chances.size(); ++i)
        outcomes.append({chances[i], winnings[i]});
    return outcomes;
}

void addInto(QVector<double> &sum, const QVector<double> &more)
{
    for (int i = 0; i < sum.size(); ++i)
        sum[i] += more[i];
}

}  // namespace

qint64 drawsWithHits(int covered, int hits)
{
    // Treats the covered numbers as drags without bankers; the banker factor is then C(0, 0) = 1.
    return drawsWithBankerDragHits(0, covered, 0, hits);
}

qint64 drawsWithBankerDragHits(int bankers, int drags, int bankerHits, int dragHits)
{
    const int hits = bankerHits + dragHits;
    // Drawn numbers are picked separately from bankers, drags and the rest, so the three counts
    // multiply. Covering 70 numbers leaves 10 others: 5 hits would need 15 of them, which no draw
    // can give.
    const int others = kNumbers - bankers - drags;
    if (hits > kDrawn || kDrawn - hits > others)
        return 0;  // more than 20 drawn, or more than 60 undrawn
    // Every factor and partial product is at most C(80, 20), which 64 bits hold.
    return combination(bankers, bankerHits) * combination(drags, dragHits) *
           combination(others, kDrawn - hits);
}

double chanceOfDraws(qint64 draws)
{
    return static_cast<double>(draws) / static_cast<double>(combination(kNumbers, kDrawn));
}

QVector<Outcome> fushiOutcomes(int playType, int covered)
{
    return zipOutcomes(fushiChances(covered), fushiWinnings(playType, covered));
}

QVector<Outcome> dantuoOutcomes(int playType, int bankers, int drags)
{
    return zipOutcomes(dantuoChances(bankers, drags), dantuoWinnings(playType, bankers, drags));
}

QVector<Outcome> fushiSchemeOutcomes(int covered)
{
    QVector<double> winnings(covered + 1, 0);
    // Play types above the covered count have too few numbers for a ticket: 6 covered numbers add
    // up 选1 to 选6.
    for (int p = 1; p <= qMin(covered, kPlayTypes); ++p)
        addInto(winnings, fushiWinnings(p, covered));
    return zipOutcomes(fushiChances(covered), winnings);
}

QVector<Outcome> dantuoSchemeOutcomes(int totalCount, int bankers)
{
    const int drags = totalCount - bankers;
    // 9 numbers with 2 bankers give 3 * 8 = 24 outcomes, over which 选9 down to 选3 are added.
    QVector<double> winnings((bankers + 1) * (drags + 1), 0);
    for (int g = qMin(totalCount, kPlayTypes); g > bankers; --g)
        addInto(winnings, dantuoWinnings(g, bankers, drags));
    return zipOutcomes(dantuoChances(bankers, drags), winnings);
}

BetSummary summarize(const QVector<Outcome> &outcomes, qint64 cost)
{
    BetSummary summary{0, 0, 0, 0};
    for (const Outcome &outcome : outcomes) {
        if (outcome.winnings > 0)
            summary.winChance += outcome.chance;
        // Winning exactly the cost counts as breaking even, as 2 yuan back on a 2 yuan ticket.
        if (outcome.winnings >= static_cast<double>(cost))
            summary.breakEvenChance += outcome.chance;
        summary.expectedWinnings += outcome.chance * outcome.winnings;
    }
    summary.returnRate = cost > 0 ? summary.expectedWinnings / static_cast<double>(cost) : 0;
    return summary;
}

double ticketReturnRate(int playType)
{
    return summarize(fushiOutcomes(playType, playType), 2).returnRate;
}

}  // namespace lorvik
