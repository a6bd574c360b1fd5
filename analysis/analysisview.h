#ifndef LORVIK_ANALYSISVIEW_H
#define LORVIK_ANALYSISVIEW_H

#include "analysis.h"
#include "plan.h"
#include "resultview.h"

class QTableWidget;

// What a plan does in one draw and over many: the summary, the distribution of one draw's
// winnings, the pool table and the outlook, each section under its own header row.
class AnalysisView : public ResultView
{
public:
    static constexpr int kMaxDistributionRows = 200;

    AnalysisView(QTableWidget *table, lorvik::Plan plan, lorvik::Analysis analysis,
                 lorvik::Outlook outlook);
    StatusTexts build() override;

private:
    int fillSummary(int row);
    int fillDistribution(int row);
    int fillPool(int row);
    int fillOutlook(int row);
    void header(int row, const QStringList &titles);

    QTableWidget *table;
    lorvik::Plan plan;
    lorvik::Analysis analysis;
    lorvik::Outlook outlook;
};

#endif
