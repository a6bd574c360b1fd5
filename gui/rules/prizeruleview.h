#ifndef LORVIK_PRIZERULEVIEW_H
#define LORVIK_PRIZERULEVIEW_H

#include "gui/common/resultview.h"

#include <QString>

#include <optional>

class QTableWidget;

// The prize-rule view: prizes and odds of every play type and hit count, side by side, with a
// read-out of the outcome under the pointer.
class PrizeRuleView : public ResultView
{
public:
    explicit PrizeRuleView(QTableWidget *table);
    StatusTexts build() override;

    // The play type, outcome and prize or chance of a cell, for the first two status labels;
    // nothing for the title, the headers of rows 0 and 2, the hit counts and empty cells.
    struct ReadOut {
        QString first;
        QString second;
    };
    static std::optional<ReadOut> readOut(const QTableWidget *table, int row, int column);

private:
    QTableWidget *table;
};

#endif
