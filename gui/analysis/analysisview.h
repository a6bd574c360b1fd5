#ifndef LORVIK_ANALYSISVIEW_H
#define LORVIK_ANALYSISVIEW_H

#include "core/analysis/analysis.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"
#include "gui/common/resultview.h"

#include <QString>

#include <vector>

class QTableWidget;

// What a plan does in one draw and over many, as the engine words it: the summary, the
// distribution of one draw's winnings, the pool table and the outlook, each section under its own
// header row.
class AnalysisView : public ResultView
{
public:
    AnalysisView(QTableWidget *table, lorvik::Plan plan, lorvik::Analysis analysis,
                 lorvik::Outlook outlook);
    StatusTexts build() override;

    // A section's header row, and sections of a sheet from `row` on, shared with the reduced-bet
    // view; fillSections returns the row after what it wrote. A section of two columns is a label
    // and its value, the value across the table's other columns.
    static void header(QTableWidget *table, int row, const QStringList &titles);
    static int fillSections(QTableWidget *table, int row,
                            const std::vector<lorvik::SheetSection> &sections);

private:
    QTableWidget *table;
    lorvik::Plan plan;
    lorvik::Analysis analysis;
    lorvik::Outlook outlook;
};

#endif
