#ifndef LORVIK_CORE_BETS_TICKETCOUNTS_H
#define LORVIK_CORE_BETS_TICKETCOUNTS_H

#include "core/rules/rules.h"

#include <vector>

// How many tickets of a bet win each prize level, for every outcome of a draw. Results are
// flat row-major lists of exact counts; the row width is given with each operation.
namespace lorvik
{

// Multiple bet: play type a over M covered numbers, all C(M, a) tickets. One row per hit count
// h of the covered numbers, from M down to the lowest at which an upper level can still be won
// (a - L + 1); L cells per row, level 1 (a hits) first.
std::vector<long long> fushiCounts(int a, int M);

// As fushiCounts, but rows for every h from M down to 0, each with the L level cells followed
// by the count of tickets that hit none of their numbers.
std::vector<long long> fushiCountsZeroHit(int a, int M);

// Banker-drag bet: play type N, D bankers on every ticket, N - D of T drags, C(T, N - D)
// tickets. One row per outcome: banker hits b from D down to 0, within them drag hits t from T
// down to 0. L cells per row, the cell i counting tickets that hit N - i numbers.
std::vector<long long> dantuoCounts(int N, int D, int T);

// As dantuoCounts, with one more cell per row for play types 7 to 10: the tickets that hit
// none of their numbers. Rows are levelCount(N) wide.
std::vector<long long> dantuoCountsZeroHit(int N, int D, int T);

// The winnings of each row of counts in fen, exact, rows as wide as prizes (in fen): cell i is
// paired with the prize prizes[W - 1 - i], so the first cell meets the top prize.
std::vector<Fen> winningsPerRow(const std::vector<long long> &counts,
                                const std::vector<long long> &prizes);

}  // namespace lorvik

#endif
