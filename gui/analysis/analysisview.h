#ifndef LORVIK_ANALYSISVIEW_H
#define LORVIK_ANALYSISVIEW_H

#include "core/analysis/analysis.h"
#include "core/plan/plan.h"
#include "gui/common/sheetview.h"

class QTableWidget;

// What a plan does in one draw and over many, as the engine words it: the summary, the
// distribution of one draw's winnings, the pool table and the outlook, each section under its own
// header row.
class AnalysisView : public SheetView
{
public:
    AnalysisView(QTableWidget *table, const lorvik::Plan &plan, const lorvik::Analysis &analysis,
                 const lorvik::Outlook &outlook);
};

#endif
