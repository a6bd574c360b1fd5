#include "gui/wheel/wheelview.h"

#include "core/analysis/sheet.h"
#include "core/wheel/statements.h"
#include "gui/analysis/analysisview.h"
#include "gui/common/chancetext.h"
#include "gui/common/gamerules.h"
#include "gui/common/numberset.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kColumns = 5;

}  // namespace

WheelView::WheelView(QTableWidget *table, lorvik::Plan plan, lorvik::WheelResult wheel,
                     lorvik::Analysis analysis)
    : table(table), plan(std::move(plan)), wheel(std::move(wheel)), analysis(std::move(analysis))
{
}

StatusTexts WheelView::build()
{
    const std::vector<lorvik::WheelStatement> lines =
        lorvik::wheelStatements(wheel, plan.numbers, analysis.returnRate());
    table->setRowCount(int(1 + 1 + lines.size() + 1 + analysis.pool.size()));
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 140);
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(0, 0,
                   cells::title(QStringLiteral("缩水：%1，%2注")
                                    .arg(QString::fromStdString(lorvik::planName(plan)),
                                         chancetext::grouped(qint64(wheel.tickets.size()))),
                                cells::kBetTitleBackground));

    int row = 1;
    AnalysisView::header(table, row++, {QStringLiteral("缩水方案"), QStringLiteral("说明")});
    for (const lorvik::WheelStatement &line : lines) {
        table->setItem(row, 0, cells::centred(QString::fromStdString(line.label)));
        table->setSpan(row, 1, 1, kColumns - 1);
        table->setItem(row, 1, cells::centred(QString::fromStdString(line.text)));
        ++row;
    }
    row = AnalysisView::fillSections(table, row, lorvik::poolSections(analysis.pool));
    table->setRowCount(row);

    const QString third =
        wheel.keptBetter ? QStringLiteral("找到更小的缩水，已保存在本机")
                         : QString::fromStdString(lorvik::wheelVerification(wheel, plan.numbers));
    return {QStringLiteral("缩水：") + QString::fromStdString(lorvik::planName(plan)),
            QStringLiteral("总投注额：%1元").arg(chancetext::grouped(lorvik::planCost(plan))),
            third, QString()};
}
