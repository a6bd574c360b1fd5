/*
 * Keeps one bet and renders its sheet on build, with bet.width + 2 columns, so 12 for width 10.
 */
#include "gui/bets/fushiview.h"

#include "core/bets/betsheets.h"
#include "gui/common/sheetview.h"

FushiView::FushiView(QTableWidget *table, lorvik::Bet bet) : table(table), bet(std::move(bet)) {}

StatusTexts FushiView::build()
{
    SheetPlacement placement{QVector<int>(bet.width + 2, 100), {}};
    return renderSheet(table, lorvik::multipleBetSheet(bet), placement);
}
