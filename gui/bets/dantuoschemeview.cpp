/*
 * Shows a banker-drag scheme in a table it does not own. build renders the sheet with the bankers'
 * full count as the hits and sets a combo box into the cell the renderer reports; showBankerHits
 * renders again for another count, reusing the stored summary.
 */
#include "gui/bets/dantuoschemeview.h"

#include "core/bets/betsheets.h"
#include "gui/common/sheetview.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

// The summary reads this->scheme, since the parameter of that name has been moved from.
DantuoSchemeView::DantuoSchemeView(QTableWidget *table, lorvik::Scheme scheme)
    : table(table), scheme(std::move(scheme)), summary(lorvik::summarize(this->scheme))
{
}

StatusTexts DantuoSchemeView::build()
{
    // Needs at least one bet in the scheme.
    const int bankers = scheme.bets.front().bankers;
    SheetPlacement placement{QVector<int>(lorvik::kSchemeColumns, 100), {}};
    const StatusTexts status =
        renderSheet(table, lorvik::bankerDragSchemeSheet(scheme, bankers, summary), placement);
    bankerHits = cells::bankerHitsBox(bankers);
    // The point holds column in x and row in y, so setCellWidget takes them swapped.
    const QPoint at = placement.choosers.front();
    table->setCellWidget(at.y(), at.x(), bankerHits);
    return status;
}

// Given no widths, the renderer leaves the columns as wide as the table has them.
void DantuoSchemeView::showBankerHits(int hits)
{
    SheetPlacement placement;
    renderSheet(table, lorvik::bankerDragSchemeSheet(scheme, hits, summary), placement);
}
