/*
 * Derives pool chances and a flat prize row from a game's rules, and distributions and their
 * headline figures from weighted amounts.
 */
#include "core/analysis/summary.h"

#include "core/bits/binomial.h"
#include "core/rules/rules.h"

namespace lorvik::analysis
{

double subsetChance(const Game &game, int v, int s)
{
    // The other drawn - s numbers must come from outside the pool: with 80 numbers, 20 drawn and v
    // = s = 1 this is C(79,19) / C(80,20) = 0.25.
    return doubleCombination(game.numbers - v, game.drawn - s) /
           doubleCombination(game.numbers, game.drawn);
}

double poolCountChance(const Game &game, int v, int j)
{
    return doubleCombination(v, j) * subsetChance(game, v, j);
}

FlatPrizes flatPrizes(const Game &game)
{
    FlatPrizes prizes{};
    for (int p = 0; p <= kPlayTypes; ++p)
        for (int h = 0; h <= kPlayTypes; ++h)
            prizes[size_t(p * 11 + h)] = game.prizeTenths[size_t(p)][size_t(h)];
    return prizes;
}

void fillSummary(Analysis &analysis)
{
    const Distribution &d = analysis.oneDraw;
    analysis.expected = d.mean();
    analysis.standardDeviation = d.standardDeviation();
    analysis.winChance = d.chanceOfAtLeast(0.1);
    // The cost must be set before the call, since this chance and the next are measured against
    // it.
    analysis.breakEvenChance = d.chanceOfAtLeast(double(analysis.cost));
    analysis.tenfoldChance = d.chanceOfAtLeast(10.0 * double(analysis.cost));
    // Relies on ascending amounts; if no chance is above 0, both fields keep their earlier values.
    for (size_t i = d.amountTenths.size(); i-- > 0;) {
        if (d.chances[i] > 0) {
            analysis.largestPrize = double(d.amountTenths[i]) / 10;
            analysis.largestChance = d.chances[i];
            break;
        }
    }
}

Distribution fromAtoms(const std::map<std::int64_t, double> &atoms)
{
    Distribution d;
    // The map iterates in ascending order, which fillSummary's search from the end needs.
    for (const auto &[amount, chance] : atoms) {
        if (chance > 0) {
            d.amountTenths.push_back(amount);
            d.chances.push_back(chance);
        }
    }
    return d;
}

}  // namespace lorvik::analysis
