#ifndef LORVIK_DANTUOSCHEMEVIEW_H
#define LORVIK_DANTUOSCHEMEVIEW_H

#include "core/bets/bet.h"
#include "gui/common/resultview.h"

class QComboBox;
class QTableWidget;

// The all-games banker-drag scheme: one set of bankers and drags bought as a banker-drag bet in
// every play type above the banker count, the banker hits chosen in a combo box.
class DantuoSchemeView : public ResultView
{
public:
    DantuoSchemeView(QTableWidget *table, lorvik::Scheme scheme);
    StatusTexts build() override;

    QComboBox *bankerHitsBox() const { return bankerHits; }
    void showBankerHits(int hits);

private:
    QTableWidget *table;
    lorvik::Scheme scheme;
    lorvik::BetSummary summary;  // the same for every banker-hit count shown
    QComboBox *bankerHits = nullptr;
};

#endif
