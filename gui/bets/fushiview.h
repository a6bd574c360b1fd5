#ifndef LORVIK_FUSHIVIEW_H
#define LORVIK_FUSHIVIEW_H

#include "core/bets/bet.h"
#include "gui/common/resultview.h"

class QTableWidget;

// The multiple-bet query: the bet's cost and its winning tickets for every hit count.
class FushiView : public ResultView
{
public:
    FushiView(QTableWidget *table, lorvik::Bet bet);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Bet bet;
};

#endif
