/*
 * Turns what a filter costs into a sheet of three columns and leaves the drawing to SheetView.
 */
#include "gui/filter/filterview.h"

#include "core/analysis/filtercostsheet.h"

FilterView::FilterView(QTableWidget *table, const lorvik::Plan &multiple, const QString &conditions,
                       const lorvik::FilterCost &cost)
    : SheetView(table, lorvik::filterCostSheet(multiple, conditions.toStdString(), cost),
                {160, 220, 220})
{
}
