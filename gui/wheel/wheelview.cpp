/*
 * Builds a sheet from the plan, its wheel and its analysis and passes it to SheetView.
 */
#include "gui/wheel/wheelview.h"

#include "core/wheel/wheelsheet.h"

WheelView::WheelView(QTableWidget *table, const lorvik::Plan &plan,
                     const lorvik::WheelResult &wheel, const lorvik::Analysis &analysis)
    : SheetView(table, lorvik::wheelSheet(plan, wheel, analysis), QVector<int>(5, 140))
{
}
