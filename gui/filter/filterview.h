#ifndef LORVIK_FILTERVIEW_H
#define LORVIK_FILTERVIEW_H

#include "core/analysis/filtercost.h"
#include "core/plan/plan.h"
#include "gui/common/sheetview.h"

#include <QString>

class QTableWidget;

// The tickets a filter kept against the whole multiple bet: what they cost and what they give up.
class FilterView : public SheetView
{
public:
    FilterView(QTableWidget *table, const lorvik::Plan &multiple, const QString &conditions,
               const lorvik::FilterCost &cost);
};

#endif
