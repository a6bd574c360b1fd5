/*
 * Passes the engine's analysis sheet to SheetView, which gets five column widths of 140 with it.
 */
#include "gui/analysis/analysisview.h"

#include "core/analysis/sheet.h"

AnalysisView::AnalysisView(QTableWidget *table, const lorvik::Plan &plan,
                           const lorvik::Analysis &analysis, const lorvik::Outlook &outlook)
    : SheetView(table, lorvik::analysisSheet(plan, analysis, outlook), QVector<int>(5, 140))
{
}
