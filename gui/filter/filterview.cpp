#include "gui/filter/filterview.h"

#include "core/plan/plan.h"
#include "gui/analysis/analysisview.h"
#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kColumns = 3;

}  // namespace

FilterView::FilterView(QTableWidget *table, lorvik::Plan multiple, QString conditions,
                       lorvik::FilterCost cost)
    : table(table), multiple(std::move(multiple)), conditions(std::move(conditions)),
      cost(std::move(cost))
{
}

StatusTexts FilterView::build()
{
    const std::vector<lorvik::FilterCostRow> rows = lorvik::filterCostRows(cost);
    table->setRowCount(int(rows.size()) + 4);
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    table->setColumnWidth(0, 160);
    table->setColumnWidth(1, 220);
    table->setColumnWidth(2, 220);
    const QString name = QString::fromStdString(lorvik::planName(multiple));
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(0, 0,
                   cells::title(QStringLiteral("条件过滤：%1，留下%2注")
                                    .arg(name, chancetext::grouped(cost.kept.tickets)),
                                cells::kBetTitleBackground));
    table->setItem(1, 0, cells::centred(QStringLiteral("条件")));
    table->setSpan(1, 1, 1, kColumns - 1);
    table->setItem(1, 1, cells::centred(conditions));
    int row = 2;
    AnalysisView::header(table, row++,
                         {QString(), QStringLiteral("过滤后"), QStringLiteral("复式")});
    for (const lorvik::FilterCostRow &line : rows) {
        table->setItem(row, 0, cells::centred(QString::fromStdString(line.label)));
        table->setItem(row, 1, cells::centred(QString::fromStdString(line.kept)));
        table->setItem(row, 2, cells::centred(QString::fromStdString(line.full)));
        ++row;
    }
    table->setSpan(row, 0, 1, kColumns);
    table->setItem(row, 0, cells::centred(QString::fromUtf8(lorvik::kFilterReturnLine)));
    return {QStringLiteral("条件过滤：") + name,
            QStringLiteral("总投注额：%1元").arg(chancetext::grouped(cost.kept.cost)),
            QString::fromUtf8(lorvik::kFilterReturnLine), QString()};
}
