/*
 * Shows draws, trends and recorded plans by building the matching engine sheet and passing it to
 * renderSheet with the least column widths. TrendView also fills the chooser positions that
 * renderSheet reports with a combo box.
 */
#include "gui/draws/drawviews.h"

#include "core/draws/drawsheets.h"
#include "gui/common/sheetview.h"

#include <QComboBox>
#include <QTableWidget>

namespace
{

// The columns' least widths: the draws' numbers are wide, the figures of 走势 and 成绩单 narrow.
const QVector<int> kDrawsWidths{140, 140, 560};
// Six columns of 64 pixels; braces instead of parentheses would make a list of the two widths 6
// and 64.
const QVector<int> kNarrowWidths(6, 64);

}  // namespace

// draws is a reference, so the caller's vector must outlive the view.
DrawsView::DrawsView(QTableWidget *table, const std::vector<lorvik::StoredDraw> &newestFirst)
    : table(table), draws(newestFirst)
{
}

StatusTexts DrawsView::build()
{
    SheetPlacement placement{kDrawsWidths, {}};
    return renderSheet(table, lorvik::drawsSheet(draws, draws.size()), placement);
}

// Indexed by choice, in the same order as the items of choiceBox: index 1 is both 100 and 最近100期.
const int TrendView::kChoices[4] = {30, 100, 500, 0};

TrendView::TrendView(QTableWidget *table, lorvik::Trend trend, int choice,
                     std::function<void(int)> chosen)
    : table(table), trend(std::move(trend)), choice(choice), chosen(std::move(chosen))
{
}

QWidget *TrendView::choiceBox() const
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("comboStatsDraws"));
    combo->addItems({QStringLiteral("最近30期"), QStringLiteral("最近100期"),
                     QStringLiteral("最近500期"), QStringLiteral("全部")});
    // Selected before the signal is connected, so that making the box does not call chosen.
    combo->setCurrentIndex(choice);
    // The lambda owns a copy of the callback and does not use the view, which may be gone when the
    // user chooses.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
                     [chosen = chosen](int index) { chosen(index); });
    return combo;
}

StatusTexts TrendView::build()
{
    SheetPlacement placement{kNarrowWidths, {}};
    const StatusTexts status =
        renderSheet(table, lorvik::trendSheet(trend, kChoices[choice]), placement);
    for (const QPoint &at : placement.choosers)
        table->setCellWidget(at.y(), at.x(), choiceBox());
    return status;
}

LedgerView::LedgerView(QTableWidget *table, std::vector<lorvik::LedgerLine> lines,
                       QStringList names, QStringList bought)
    : table(table), lines(std::move(lines)), names(std::move(names)), bought(std::move(bought))
{
}

StatusTexts LedgerView::build()
{
    std::vector<lorvik::LedgerRow> rows;
    rows.reserve(lines.size());
    // value gives an empty string past the end, so a short list of names or bought still yields a
    // row for each line.
    for (size_t i = 0; i < lines.size(); ++i)
        rows.push_back(
            {lines[i], names.value(int(i)).toStdString(), bought.value(int(i)).toStdString()});
    SheetPlacement placement{kNarrowWidths, {}};
    return renderSheet(table, lorvik::ledgerSheet(rows), placement);
}
