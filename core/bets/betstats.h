#ifndef LORVIK_CORE_BETS_BETSTATS_H
#define LORVIK_CORE_BETS_BETSTATS_H

#include <vector>

// Chances of the outcomes of one draw and what a bet returns on average. Chances come from exact
// 64-bit counts of draws; winnings are the exact amounts in fen, taken in yuan as doubles.
namespace lorvik
{

// Draws, out of all C(80, 20), in which exactly `hits` of `covered` chosen numbers are drawn.
long long drawsWithHits(int covered, int hits);

// The same for a banker-drag bet: bankerHits of the bankers and dragHits of the drags drawn.
long long drawsWithBankerDragHits(int bankers, int drags, int bankerHits, int dragHits);

// The chance of an outcome from its number of draws.
double chanceOfDraws(long long draws);

struct Outcome {
    double chance;
    double winnings;  // yuan
};

struct BetSummary {
    double winChance;          // chance to win anything
    double breakEvenChance;    // chance to win back at least the cost
    double expectedWinnings;   // yuan per draw
    double standardDeviation;  // of one draw's winnings, yuan
    double returnRate;         // expected winnings / cost
};

BetSummary summarize(const std::vector<Outcome> &outcomes, long long cost);

}  // namespace lorvik

#endif
