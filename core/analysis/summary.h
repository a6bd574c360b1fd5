#ifndef LORVIK_CORE_ANALYSIS_SUMMARY_H
#define LORVIK_CORE_ANALYSIS_SUMMARY_H

// What every way of the analysis shares: the chances of subsets of a pool, the prizes as one flat
// row, and the figures read off a finished distribution.
#include "core/analysis/analysis.h"

#include <array>
#include <cstdint>
#include <map>

namespace lorvik::analysis
{

// The chance that one particular s-subset of a v-number pool is what the draw takes of the pool.
double subsetChance(const Game &game, int v, int s);

// The chance that j of a v-number pool are drawn.
double poolCountChance(const Game &game, int v, int j);

// Prizes flattened as [playType * 11 + hits], so that a ticket's state is one small index.
using FlatPrizes = std::array<std::int64_t, 122>;
FlatPrizes flatPrizes(const Game &game);

// The expected winnings, their spread, the chances and the largest prize from the distribution.
void fillSummary(Analysis &analysis);

// The distribution of amounts with their chances, those of chance 0 left out.
Distribution fromAtoms(const std::map<std::int64_t, double> &atoms);

}  // namespace lorvik::analysis

#endif
