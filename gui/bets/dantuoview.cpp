/*
 * Shows one banker-drag bet, first with all its bankers hit. build sizes the columns and places
 * the chooser; showBankerHits renders the sheet anew for the chosen count from the same bet and
 * summary.
 */
#include "gui/bets/dantuoview.h"

#include "core/bets/betsheets.h"
#include "gui/common/sheetview.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

// this->bet is the member; the parameter has already been moved from.
DantuoView::DantuoView(QTableWidget *table, lorvik::Bet bet)
    : table(table), bet(std::move(bet)), summary(lorvik::summarize(this->bet))
{
}

StatusTexts DantuoView::build()
{
    // The column count follows the play type: a width of 10 gives 13 columns.
    SheetPlacement placement{QVector<int>(bet.width + 3, 100), {}};
    const StatusTexts status =
        renderSheet(table, lorvik::bankerDragBetSheet(bet, bet.bankers, summary), placement);
    // The table owns the box once it is set into a cell; this pointer is null before build.
    bankerHits = cells::bankerHitsBox(bet.bankers);
    const QPoint at = placement.choosers.front();
    table->setCellWidget(at.y(), at.x(), bankerHits);
    return status;
}

// Given no widths, the renderer leaves the columns as wide as the table has them.
void DantuoView::showBankerHits(int hits)
{
    SheetPlacement placement;
    renderSheet(table, lorvik::bankerDragBetSheet(bet, hits, summary), placement);
}
