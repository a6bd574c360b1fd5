#ifndef LORVIK_CORE_RULES_RULES_H
#define LORVIK_CORE_RULES_RULES_H

#include "core/bits/binomial.h"
#include "core/bits/wide.h"

#include <array>
#include <vector>

// The rules of the game as the program knows them: prizes, odds and win chances per play type
// (1..10, rows indexed play type - 1) and hit count (0..10, columns indexed directly).
namespace lorvik
{

constexpr int kNumbers = 80;      // 01 .. 80 on the slip
constexpr int kDrawn = 20;        // numbers drawn in each draw
constexpr int kTicketPrice = 2;   // yuan a ticket
constexpr int kPlayTypes = 10;    // 选一 .. 选十: a ticket picks 1 .. 10 numbers
constexpr int kHitColumns = 11;   // hit counts 0 .. 10
constexpr int kBetLimit = 20000;  // yuan; bets above it are warned about or shown red

using PrizeRow = std::array<double, kHitColumns>;
using OddsRow = std::array<int, kHitColumns>;

// Prize in yuan of one ticket; 0 means no prize. 4995427.97 is the floating top prize of 选十.
constexpr std::array<PrizeRow, kPlayTypes> prizeTable{{
    {0, 4.6, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 19, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 3, 53, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 3, 5, 100, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 3, 21, 1000, 0, 0, 0, 0, 0},
    {0, 0, 0, 3, 10, 30, 3000, 0, 0, 0, 0},
    {2, 0, 0, 0, 4, 28, 288, 10000, 0, 0, 0},
    {2, 0, 0, 0, 3, 10, 88, 800, 50000, 0, 0},
    {2, 0, 0, 0, 3, 5, 20, 200, 2000, 300000, 0},
    {2, 0, 0, 0, 0, 3, 5, 80, 800, 8000, 4995427.97},
}};

// Odds "1 in N" of each paying outcome; 0 where there is no prize.
constexpr std::array<OddsRow, kPlayTypes> oddsTable{{
    {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 7, 72, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 5, 23, 326, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 12, 83, 1551, 0, 0, 0, 0, 0},
    {0, 0, 0, 8, 35, 323, 7753, 0, 0, 0, 0},
    {8, 0, 0, 0, 19, 116, 1366, 40979, 0, 0, 0},
    {11, 0, 0, 0, 12, 55, 423, 6232, 230115, 0, 0},
    {16, 0, 0, 0, 9, 31, 175, 1690, 30682, 1380688, 0},
    {22, 0, 0, 0, 0, 19, 87, 621, 7384, 163381, 8911711},
}};

// Chance in percent that one ticket of a play type wins any prize.
constexpr std::array<double, kPlayTypes> totalWinPercent{25,    6.01,  15.26, 25.89, 9.67,
                                                         16.16, 18.32, 19.06, 21.68, 11.05};

// Money in fen, 1/100 yuan. Counts fit in 63 bits and prizes in fen in 32 (checked below), so
// a sum of fewer than 2^32 products of a count and a prize stays exact in 128 bits, where 64 would
// not: 选10 over 80 numbers with all of a ticket's ten drawn wins about 8.2e20 fen.
using Fen = Uint128;
constexpr int kFenPerYuan = 100;

namespace detail
{

// A stored prize in fen, to the nearest fen.
constexpr long long fenOf(double yuan)
{
    return static_cast<long long>(yuan * kFenPerYuan + 0.5);
}

// Every stored prize is a whole number of fen below 2^32.
constexpr bool prizesAreWholeFen()
{
    for (const PrizeRow &row : prizeTable)
        for (double prize : row)
            if (static_cast<double>(fenOf(prize)) / kFenPerYuan != prize ||
                fenOf(prize) >= (1LL << 32))
                return false;
    return true;
}

constexpr bool oddsMatchPrizes()
{
    for (int p = 0; p < kPlayTypes; ++p)
        for (int h = 0; h < kHitColumns; ++h)
            if ((prizeTable[p][h] > 0) != (oddsTable[p][h] > 0))
                return false;
    return true;
}

// The counting relies on this shape: the prizes other than for 0 hits form one run ending at
// h = p, and only play types 7 to 10 pay for 0 hits.
constexpr bool prizeRowsHaveCountableShape()
{
    for (int p = 1; p <= kPlayTypes; ++p) {
        const PrizeRow &row = prizeTable[p - 1];
        if ((row[0] > 0) != (p >= 7) || !(row[p] > 0))
            return false;
        for (int h = p + 1; h < kHitColumns; ++h)
            if (row[h] > 0)
                return false;
        bool runEnded = false;
        for (int h = p; h >= 1; --h) {
            if (!(row[h] > 0))
                runEnded = true;
            else if (runEnded)
                return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::oddsMatchPrizes(), "odds must be given exactly where a prize is paid");
static_assert(detail::prizeRowsHaveCountableShape(), "prize rows must have the countable shape");
static_assert(detail::prizesAreWholeFen(), "prizes must be whole fen below 2^32");

// Prize in fen of one ticket with `hits` of its numbers drawn; 0 means no prize.
constexpr long long prizeFen(int playType, int hits)
{
    return detail::fenOf(prizeTable[playType - 1][hits]);
}

// An amount in yuan, for the statistics and for reading it out roughly.
inline double yuanValue(Fen amount)
{
    return static_cast<double>(amount) / kFenPerYuan;
}

// Number of positive prizes of a play type, the hit-0 prize of play types 7 to 10 included.
int levelCount(int playType);

// Number of upper prize levels L: the contiguous paying hit counts playType, playType - 1, ...
int upperLevelCount(int playType);

// Whether the play type also pays for hitting none of its numbers.
bool paysForNoHit(int playType);

// Positive prizes of a play type in fen, lowest hit count first.
std::vector<long long> prizesOf(int playType);

}  // namespace lorvik

#endif
