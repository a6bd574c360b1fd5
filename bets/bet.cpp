/*
 * Works out what a multiple or banker-drag bet costs and wins, outcome by outcome, for a single
 * play type or for a scheme of several. A builder sets the play type and ticket counts, then
 * completeBet pairs winnings with chances by index, so both must run in the same order, highest
 * hits first. Schemes add their bets' winnings per outcome, and summarize reduces either to
 * averages. The builders do not check their arguments; the refusal functions say which ones make
 * no bet.
 */
#include "bet.h"

#include "ticketcounts.h"

namespace lorvik
{

namespace
{

// Fills in what follows from the counts: the winnings of each row and, with the chances of the
// outcomes, the outcomes.
void completeBet(Bet &bet, const QVector<double> &chances)
{
    bet.width = levelCount(bet.playType);
    bet.rowWinnings = winningsPerRow(bet.counts, prizeVector(bet.playType));
    bet.outcomes.reserve(chances.size());
    for (int i = 0; i < chances.size(); ++i)
        bet.outcomes.append({chances[i], yuanValue(bet.winnings(i))});
}

QVector<double> multipleChances(int covered)
{
    QVector<double> chances;
    for (int h = covered; h >= 0; --h)
        chances.append(chanceOfDraws(drawsWithHits(covered, h)));
    return chances;
}

// Banker hits vary slowest, so b and t sit at index (bankers - b) * (drags + 1) + drags - t. With
// 2 bankers and 3 drags, 1 banker hit and 2 drag hits are at 1 * 4 + 1 = 5 of 12 entries.
QVector<double> bankerDragChances(int bankers, int drags)
{
    QVector<double> chances;
    for (int b = bankers; b >= 0; --b)
        for (int t = drags; t >= 0; --t)
            chances.append(chanceOfDraws(drawsWithBankerDragHits(bankers, drags, b, t)));
    return chances;
}

// Adds the bets' costs and their exact winnings outcome by outcome.
Scheme schemeOf(QVector<Bet> bets)
{
    Scheme scheme;
    // Takes the chances from the first bet, so the list must not be empty and the bets must share
    // one order of outcomes. Its winnings are overwritten below; the sum is kept in Fen and turned
    // into yuan once per outcome.
    scheme.outcomes = bets.first().outcomes;
    for (int i = 0; i < scheme.outcomes.size(); ++i) {
        Fen winnings = 0;
        for (const Bet &bet : bets)
            winnings += bet.winnings(i);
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
    // Each ticket holds all the bankers and fills up with drags: 选4 with 2 bankers and 3 drags
    // gives C(3, 2) = 3 tickets.
    bet.tickets = combination(drags, playType - bankers);
    bet.counts = dantuoCountsZeroHit(playType, bankers, drags);
    completeBet(bet, bankerDragChances(bankers, drags));
    return bet;
}

Scheme multipleScheme(int covered)
{
    QVector<Bet> bets;
    for (int p = kPlayTypes; p >= 1; --p)
        bets.append(multipleBet(p, covered));
    return schemeOf(std::move(bets));
}

Scheme bankerDragScheme(int totalCount, int bankers)
{
    QVector<Bet> bets;
    for (int p = kPlayTypes; p > bankers; --p)
        bets.append(bankerDragBet(p, bankers, totalCount - bankers));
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
    return summarize(multipleBet(playType, playType)).returnRate;
}

QString multipleBetRefusal(int playType, int covered)
{
    if (playType > covered)
        return QStringLiteral("包号个数不能少于游戏玩法所需号码个数。\n"
                              "例如选5玩法包号个数必须大于等于5。");
    return QString();
}

QString bankerDragBetRefusal(int playType, int bankers, int drags)
{
    if (playType > bankers + drags)
        return QStringLiteral("胆拖玩法的胆个数与拖个数之和不能小于玩法规定的选号个数。\n"
                              "例如选5玩法胆拖之和不能小于5。");
    if (bankers + drags > kNumbers)
        return QStringLiteral("胆拖玩法的胆个数与拖个数之和不能超过80。");
    // As many bankers as the play type has numbers would leave no place for a drag, so 选5 with 5
    // bankers is refused too.
    if (bankers >= playType)
        return QStringLiteral("胆拖玩法的胆个数不能超过玩法的选号个数。\n"
                              "例如选5玩法胆个数不能超过5。");
    return QString();
}

QString bankerDragSchemeRefusal(int totalCount, int bankers)
{
    if (totalCount <= bankers)
        return QStringLiteral("包号总个数必须大于胆码个数。\n"
                              "例如包9个号码其中胆码个数不能超过8。");
    return QString();
}

}  // namespace lorvik
