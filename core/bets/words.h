#ifndef LORVIK_CORE_BETS_WORDS_H
#define LORVIK_CORE_BETS_WORDS_H

#include "core/text/sheet.h"

#include <string>

namespace lorvik
{

struct BetSummary;

// The chance of one outcome of a banker-drag bet, in words; a multiple bet is one with no bankers.
std::string outcomeText(int bankers, int drags, int bankerHits, int dragHits);

// Chance to win, to break even, expected winnings and return rate, one per line.
std::string betSummaryText(const BetSummary &summary);

// 中奖及其概率表: for each play type, every hit count that pays, from the most hits down, with its
// prize and the exact chance of one ticket.
Sheet prizeSheet();

}  // namespace lorvik

#endif
