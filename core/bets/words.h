#ifndef LORVIK_CORE_BETS_WORDS_H
#define LORVIK_CORE_BETS_WORDS_H

#include <string>

namespace lorvik
{

struct BetSummary;

// The chance of one outcome of a banker-drag bet, in words; a multiple bet is one with no bankers.
std::string outcomeText(int bankers, int drags, int bankerHits, int dragHits);

// Chance to win, to break even, expected winnings and return rate, one per line.
std::string betSummaryText(const BetSummary &summary);

}  // namespace lorvik

#endif
