/*
 * Shows a plan's tickets, its check against one draw and its results over a history as tables. The
 * first two pass a sheet straight to SheetView. The history keeps its sheet and draws it itself,
 * because one column is fitted after drawing.
 */
#include "gui/slip/slipviews.h"

#include "core/files/historysheet.h"
#include "core/plan/checksheet.h"
#include "core/plan/ticketsheet.h"

#include <QTableWidget>

namespace
{

constexpr int kColumnWidth = 100;
constexpr int kCheckColumns = 5;
// The history's columns without dates: 期号, 中奖注数, 奖金, 净收益, 累计净收益.
constexpr int kUndatedHistoryColumns = 5;

}  // namespace

TicketListView::TicketListView(QTableWidget *table, const lorvik::Plan &plan)
    : SheetView(table, lorvik::ticketListSheet(plan, kMaxRows), {kColumnWidth, 300})
{
}

CheckView::CheckView(QTableWidget *table, const lorvik::Plan &plan, const lorvik::NumberSet &draw)
    : SheetView(table, lorvik::checkSheet(plan, draw), QVector<int>(kCheckColumns, kColumnWidth))
{
}

// The rows are held to the same limit as the ticket list.
HistoryView::HistoryView(QTableWidget *table, const lorvik::Plan &plan,
                         const std::vector<lorvik::HistoryRow> &rows, int drawsInFile)
    : table(table), sheet(lorvik::historySheet(plan, rows, TicketListView::kMaxRows, drawsInFile))
{
}

StatusTexts HistoryView::build()
{
    SheetPlacement placement{QVector<int>(sheet.columns(), kColumnWidth), {}};
    const StatusTexts status = renderSheet(table, sheet, placement);
    // A sixth column means dates are present; fitting follows renderSheet because it measures the
    // cells' contents.
    if (sheet.columns() > kUndatedHistoryColumns)  // the date column
        table->resizeColumnToContents(1);
    return status;
}
