#include "core/bets/betstats.h"

#include "core/rules/rules.h"

#include <cmath>

namespace lorvik
{

long long drawsWithHits(int covered, int hits)
{
    return drawsWithBankerDragHits(0, covered, 0, hits);
}

long long drawsWithBankerDragHits(int bankers, int drags, int bankerHits, int dragHits)
{
    const int hits = bankerHits + dragHits;
    const int others = kNumbers - bankers - drags;
    if (hits > kDrawn || kDrawn - hits > others)
        return 0;  // more than 20 drawn, or more than 60 undrawn
    // Every factor and partial product is at most C(80, 20), which 64 bits hold.
    return combination(bankers, bankerHits) * combination(drags, dragHits) *
           combination(others, kDrawn - hits);
}

double chanceOfDraws(long long draws)
{
    return static_cast<double>(draws) / static_cast<double>(combination(kNumbers, kDrawn));
}

BetSummary summarize(const std::vector<Outcome> &outcomes, long long cost)
{
    BetSummary summary{0, 0, 0, 0, 0};
    for (const Outcome &outcome : outcomes) {
        if (outcome.winnings > 0)
            summary.winChance += outcome.chance;
        if (outcome.winnings >= static_cast<double>(cost))
            summary.breakEvenChance += outcome.chance;
        summary.expectedWinnings += outcome.chance * outcome.winnings;
    }
    double spread = 0;  // about the mean, which keeps the sum free of cancellation
    for (const Outcome &outcome : outcomes) {
        const double deviation = outcome.winnings - summary.expectedWinnings;
        spread += outcome.chance * deviation * deviation;
    }
    summary.standardDeviation = std::sqrt(spread);
    summary.returnRate = cost > 0 ? summary.expectedWinnings / static_cast<double>(cost) : 0;
    return summary;
}

}  // namespace lorvik
