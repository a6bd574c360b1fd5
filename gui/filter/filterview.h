#ifndef LORVIK_FILTERVIEW_H
#define LORVIK_FILTERVIEW_H

#include "core/analysis/filtercost.h"
#include "core/plan/plan.h"
#include "gui/common/resultview.h"

#include <QString>

class QTableWidget;

// The tickets a filter kept against the whole multiple bet: what they cost and what they give up.
class FilterView : public ResultView
{
public:
    FilterView(QTableWidget *table, lorvik::Plan multiple, QString conditions,
               lorvik::FilterCost cost);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Plan multiple;
    QString conditions;
    lorvik::FilterCost cost;
};

#endif
