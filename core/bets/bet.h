#ifndef LORVIK_CORE_BETS_BET_H
#define LORVIK_CORE_BETS_BET_H

#include "core/bets/betstats.h"
#include "core/rules/rules.h"
#include "core/text/fault.h"

#include <vector>

namespace lorvik
{

// One bet, computed once: its tickets, how many of them win each prize level in every outcome of
// a draw, and what each outcome is worth. The views show it and the statistics read it.
//
// Rows run over the outcomes: for a multiple bet the hit count of the covered numbers from all
// down; for a banker-drag bet the banker hits from all down and, within them, the drag hits from
// all down. A row has `width` = levelCount(playType) cells, level 1 (every number hit) first;
// for play types 7 to 10 the last cell counts the tickets that hit nothing.
struct Bet {
    int playType = 0;
    int bankers = 0;  // none for a multiple bet
    int numbers = 0;  // covered numbers of a multiple bet, drags of a banker-drag bet
    long long tickets = 0;
    int width = 0;
    std::vector<long long> counts;
    std::vector<Fen> rowWinnings;  // per row, exact
    // Every outcome of a draw in row order, with its chance and winnings. A multiple bet of play
    // types 1 to 6 has no rows for the lowest hit counts, which win nothing.
    std::vector<Outcome> outcomes;

    long long cost() const { return kTicketPrice * tickets; }
    int rows() const { return width > 0 ? int(counts.size()) / width : 0; }
    long long count(int row, int level) const { return counts[size_t(row * width + level - 1)]; }
    // The row's winnings; outcomes past the last row win nothing.
    Fen winnings(int row) const
    {
        return size_t(row) < rowWinnings.size() ? rowWinnings[size_t(row)] : 0;
    }
    // What the bet wins when none of its numbers is drawn: play types 7 to 10 return the stake.
    long long noHitReturn() const { return paysForNoHit(playType) ? cost() : 0; }
};

// A multiple bet: every ticket of the play type over the covered numbers. A play type above the
// covered count buys nothing.
Bet multipleBet(int playType, int covered);

// A banker-drag bet: the bankers on every ticket, the rest of each ticket from the drags.
Bet bankerDragBet(int playType, int bankers, int drags);

// An all-games scheme: one bet per play type on the same numbers, 选10 first, and the outcomes of
// all of them together.
struct Scheme {
    std::vector<Bet> bets;
    long long cost = 0;
    std::vector<Outcome> outcomes;
};

// Multiple bets of every play type 10 .. 1 over the covered numbers.
Scheme multipleScheme(int covered);

// Banker-drag bets of every play type 10 .. bankers + 1 over the same bankers and drags.
Scheme bankerDragScheme(int totalCount, int bankers);

BetSummary summarize(const Bet &bet);
BetSummary summarize(const Scheme &scheme);

// Expected prize of one ticket divided by its price.
double ticketReturnRate(int playType);

// Why the dialogs' values make no bet, or no fault.
Fault multipleBetRefusal(int playType, int covered);
Fault bankerDragBetRefusal(int playType, int bankers, int drags);
Fault bankerDragSchemeRefusal(int totalCount, int bankers);

}  // namespace lorvik

#endif
