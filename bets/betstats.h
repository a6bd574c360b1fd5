#ifndef LORVIK_BETSTATS_H
#define LORVIK_BETSTATS_H

#include <QVector>
#include <QtGlobal>

// Chances of the outcomes of one draw (20 of 80 numbers) and what a bet returns on average.
// Chances come from exact 64-bit counts of draws; winnings use the stored prizes in double
// precision.
namespace lorvik
{

constexpr int kDrawn = 20;
constexpr int kNumbers = 80;

// Draws, out of all C(80, 20), in which exactly `hits` of `covered` chosen numbers are drawn.
qint64 drawsWithHits(int covered, int hits);

// The same for a banker-drag bet: bankerHits of the bankers and dragHits of the drags drawn.
qint64 drawsWithBankerDragHits(int bankers, int drags, int bankerHits, int dragHits);

// The chance of an outcome from its number of draws.
double chanceOfDraws(qint64 draws);

struct Outcome {
    double chance;
    double winnings;  // yuan
};

struct BetSummary {
    double winChance;         // chance to win anything
    double breakEvenChance;   // chance to win back at least the cost
    double expectedWinnings;  // yuan per draw
    double returnRate;        // expected winnings / cost
};

// Every outcome of a multiple bet: hit counts 0..M of the covered numbers.
QVector<Outcome> fushiOutcomes(int playType, int covered);

// Every outcome of a banker-drag bet: banker hits and drag hits.
QVector<Outcome> dantuoOutcomes(int playType, int bankers, int drags);

// The all-games schemes: every play type the scheme buys, winnings added per outcome.
QVector<Outcome> fushiSchemeOutcomes(int covered);
QVector<Outcome> dantuoSchemeOutcomes(int totalCount, int bankers);

BetSummary summarize(const QVector<Outcome> &outcomes, qint64 cost);

// Expected prize of one ticket divided by its price of 2 yuan.
double ticketReturnRate(int playType);

}  // namespace lorvik

#endif
