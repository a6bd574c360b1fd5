#ifndef LORVIK_CORE_BETS_BETSHEETS_H
#define LORVIK_CORE_BETS_BETSHEETS_H

#include "core/bets/bet.h"
#include "core/text/sheet.h"

// The reckoners' tables, laid out once for every face: a bet's winning tickets and winnings at
// each hit count, and a scheme's play types side by side. A figure of 10,000 or more has its
// reading in Chinese units as its tip; a hit count has the chance of its outcome. The status
// names the bet and its cost, with what the bet returns as the cost's tip.
namespace lorvik
{

// The play types of a scheme's table: 选10 in column 1 down to 选1 in column 10, then the totals.
constexpr int kSchemeColumns = kPlayTypes + 2;

// 复式: a row per hit count of the covered numbers, from all of them down; a column per prize
// level, then the total winnings.
Sheet multipleBetSheet(const Bet &bet);

// 胆拖: the rows of the drag hits, from all down, with `bankerHits` of the bankers drawn. The
// banker hits stand in the first row's first cell, a chooser of the other counts on the desktop.
// A chooser shows one count after another: its summary, computed once, comes along.
Sheet bankerDragBetSheet(const Bet &bet, int bankerHits);
Sheet bankerDragBetSheet(const Bet &bet, int bankerHits, const BetSummary &summary);

// 复式糖葫芦: each play type's cost, then its winnings at every hit count of the covered numbers.
Sheet multipleSchemeSheet(const Scheme &scheme);

// 胆拖糖葫芦: the same for the play types above the banker count, at `bankerHits` of the bankers
// drawn, which a chooser beside the winnings shows.
Sheet bankerDragSchemeSheet(const Scheme &scheme, int bankerHits);
Sheet bankerDragSchemeSheet(const Scheme &scheme, int bankerHits, const BetSummary &summary);

}  // namespace lorvik

#endif
