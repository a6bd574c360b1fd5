#ifndef LORVIK_ANALYSISVIEW_H
#define LORVIK_ANALYSISVIEW_H

#include "core/analysis/analysis.h"
#include "core/plan/plan.h"
#include "gui/common/resultview.h"

#include <QPair>
#include <QString>

#include <vector>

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

    // A section's header row and the pool table, shared with the reduced-bet view; each returns
    // the row after what it wrote.
    static void header(QTableWidget *table, int row, const QStringList &titles);
    static int fillPool(QTableWidget *table, int row, const std::vector<lorvik::PoolRow> &pool);

private:
    int fillSummary(int row);
    QPair<QString, QString> largestPrizeLine() const;
    int fillDistribution(int row);
    int fillOutlook(int row);

    QTableWidget *table;
    lorvik::Plan plan;
    lorvik::Analysis analysis;
    lorvik::Outlook outlook;
};

#endif
