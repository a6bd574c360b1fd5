#ifndef LORVIK_CORE_BETS_PRIZERULES_H
#define LORVIK_CORE_BETS_PRIZERULES_H

#include "core/text/sheet.h"

namespace lorvik
{

// 各游戏中奖条件、奖金及其概率: 选十 .. 选一 side by side, each a column of prizes and one of odds
// "1 in N", a row per hit count from 10 down to 0; the outcomes paying at most 200 yuan marked.
// A play type's head tells one ticket's return rate, a prize what it adds to a ticket's expected
// prize.
Sheet prizeRulesSheet();

// What a face reads out with the pointer on a cell of that sheet, by the cell's row and column in
// its grid (the title is row 0): on a play type's head its chance to win anything, in the body
// the outcome with its prize or chance. Nothing (empty lines) elsewhere.
SheetStatus prizeRulesReadOut(int row, int column);

}  // namespace lorvik

#endif
