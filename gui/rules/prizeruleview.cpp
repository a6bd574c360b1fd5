/*
 * Draws the prize-rule sheet into a table, and separately turns a cell's position into two status
 * texts.
 */
#include "gui/rules/prizeruleview.h"

#include "core/bets/prizerules.h"
#include "core/rules/rules.h"
#include "gui/common/sheetview.h"

#include <QTableWidget>

namespace
{

// The hit counts' column, then each play type's prize and odds.
QVector<int> columnWidths()
{
    QVector<int> widths{50};
    // Two widths for each play type, so the list holds 1 + 2 * kPlayTypes entries.
    for (int p = 1; p <= lorvik::kPlayTypes; ++p)
        widths << 60 << 70;
    return widths;
}

}  // namespace

PrizeRuleView::PrizeRuleView(QTableWidget *table) : table(table) {}

StatusTexts PrizeRuleView::build()
{
    SheetPlacement placement{columnWidths(), {}};
    return renderSheet(table, lorvik::prizeRulesSheet(), placement);
}

std::optional<PrizeRuleView::ReadOut> PrizeRuleView::readOut(const QTableWidget *table, int row,
                                                             int column)
{
    // A position outside the table, such as row -1, has no item either and ends here.
    if (!table->item(row, column))
        return std::nullopt;
    const lorvik::SheetStatus status = lorvik::prizeRulesReadOut(row, column);
    // Only the first text decides whether there is a read-out.
    if (status.first.empty())
        return std::nullopt;
    return ReadOut{QString::fromStdString(status.first), QString::fromStdString(status.second)};
}
