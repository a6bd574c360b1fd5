#ifndef LORVIK_DANTUOVIEW_H
#define LORVIK_DANTUOVIEW_H

#include "core/bets/bet.h"
#include "gui/common/resultview.h"

class QComboBox;
class QTableWidget;

// The banker-drag query: the bet's cost and its winning tickets for every drag-hit count, the
// banker hits chosen in a combo box inside the table.
class DantuoView : public ResultView
{
public:
    DantuoView(QTableWidget *table, lorvik::Bet bet);
    StatusTexts build() override;

    QComboBox *bankerHitsBox() const { return bankerHits; }
    void showBankerHits(int hits);

private:
    QTableWidget *table;
    lorvik::Bet bet;
    lorvik::BetSummary summary;  // the same for every banker-hit count shown
    QComboBox *bankerHits = nullptr;
};

#endif
