/*
 * Builds bets and all-games schemes, and tells why given values make none. A bet gets its play
 * type, numbers and counts first, since its winnings and outcomes are worked out from them.
 * Chances and count rows share one order, most hits first, so an index means the same outcome in
 * both and across the bets of a scheme.
 */
#include "core/bets/bet.h"

#include "core/bets/ticketcounts.h"

namespace lorvik
{

namespace
{

// Fills in what follows from the counts: the winnings of each row and, with the chances of the
// outcomes, the outcomes.
void completeBet(Bet &bet, const std::vector<double> &chances)
{
    bet.width = levelCount(bet.playType);
    bet.rowWinnings = winningsPerRow(bet.counts, prizesOf(bet.playType));
    bet.outcomes.reserve(chances.size());
    // Runs over the chances, not the count rows, which may be fewer; outcomes past the last row
    // get winnings of 0.
    for (size_t i = 0; i < chances.size(); ++i)
        bet.outcomes.push_back({chances[i], yuanValue(bet.winnings(int(i)))});
}

std::vector<double> multipleChances(int covered)
{
    std::vector<double> chances;
    for (int h = covered; h >= 0; --h)
        chances.push_back(chanceOfDraws(drawsWithHits(covered, h)));
    return chances;
}

// The outcome of b banker and t drag hits lands at (bankers - b) * (drags + 1) + drags - t: with 2
// bankers and 3 drags, hits 1 and 3 give index 4.
std::vector<double> bankerDragChances(int bankers, int drags)
{
    std::vector<double> chances;
    for (int b = bankers; b >= 0; --b)
        for (int t = drags; t >= 0; --t)
            chances.push_back(chanceOfDraws(drawsWithBankerDragHits(bankers, drags, b, t)));
    return chances;
}

// Adds the bets' costs and their exact winnings outcome by outcome.
Scheme schemeOf(std::vector<Bet> bets)
{
    Scheme scheme;
    // The chances depend only on the numbers the bets share, so the first bet's serve for all; the
    // list must not be empty.
    scheme.outcomes = bets.front().outcomes;
    for (size_t i = 0; i < scheme.outcomes.size(); ++i) {
        Fen winnings = 0;
        for (const Bet &bet : bets)
            winnings += bet.winnings(int(i));
        scheme.outcomes[i].winnings = yuanValue(winnings);
    }
    for (const Bet &bet : bets)
        scheme.cost += bet.cost();
    scheme.bets = std::move(bets);
    return scheme;
}

}  // namespace

Bet multipleBet(int playType, int covered)
{
    Bet bet;
    bet.playType = playType;
    bet.numbers = covered;
    bet.tickets = combination(covered, playType);
    bet.counts = paysForNoHit(playType) ? fushiCountsZeroHit(playType, covered)
                                        : fushiCounts(playType, covered);
    completeBet(bet, multipleChances(covered));
    return bet;
}

Bet bankerDragBet(int playType, int bankers, int drags)
{
    Bet bet;
    bet.playType = playType;
    bet.bankers = bankers;
    bet.numbers = drags;
    // Drags fill the places the bankers leave: play type 5 with 2 bankers and 6 drags gives C(6,
    // 3) = 20 tickets.
    bet.tickets = combination(drags, playType - bankers);
    bet.counts = dantuoCountsZeroHit(playType, bankers, drags);
    completeBet(bet, bankerDragChances(bankers, drags));
    return bet;
}

Scheme multipleScheme(int covered)
{
    std::vector<Bet> bets;
    for (int p = kPlayTypes; p >= 1; --p)
        bets.push_back(multipleBet(p, covered));
    return schemeOf(std::move(bets));
}

Scheme bankerDragScheme(int totalCount, int bankers)
{
    std::vector<Bet> bets;
    for (int p = kPlayTypes; p > bankers; --p)
        bets.push_back(bankerDragBet(p, bankers, totalCount - bankers));
    return schemeOf(std::move(bets));
}

BetSummary summarize(const Bet &bet)
{
    return summarize(bet.outcomes, bet.cost());
}

BetSummary summarize(const Scheme &scheme)
{
    return summarize(scheme.outcomes, scheme.cost);
}

double ticketReturnRate(int playType)
{
    // Covering exactly `playType` numbers makes a single ticket, so the bet's rate is the
    // ticket's.
    return summarize(multipleBet(playType, playType)).returnRate;
}

Fault multipleBetRefusal(int playType, int covered)
{
    return playType > covered ? Fault::of(Fault::Code::CoveredBelowPlayType) : Fault();
}

Fault bankerDragBetRefusal(int playType, int bankers, int drags)
{
    if (playType > bankers + drags)
        return Fault::of(Fault::Code::BankerDragTooFew);
    if (bankers + drags > kNumbers)
        return Fault::of(Fault::Code::BankerDragPastEighty);
    // Past this check each ticket takes at least one drag, and the first check ensures there are
    // enough drags.
    if (bankers >= playType)
        return Fault::of(Fault::Code::BankersFillTheTicket);
    return Fault();
}

Fault bankerDragSchemeRefusal(int totalCount, int bankers)
{
    return totalCount <= bankers ? Fault::of(Fault::Code::SchemeBankersOnly) : Fault();
}

}  // namespace lorvik
