#include "gui/analysis/analysisview.h"

#include "core/analysis/sheet.h"
#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kColumns = 5;

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace

AnalysisView::AnalysisView(QTableWidget *table, lorvik::Plan plan, lorvik::Analysis analysis,
                           lorvik::Outlook outlook)
    : table(table), plan(std::move(plan)), analysis(std::move(analysis)),
      outlook(std::move(outlook))
{
}

void AnalysisView::header(QTableWidget *table, int row, const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column) {
        QTableWidgetItem *item = cells::centred(titles[column]);
        item->setBackground(QBrush(cells::kBetTitleBackground));
        table->setItem(row, column, item);
    }
}

int AnalysisView::fillSections(QTableWidget *table, int row,
                               const std::vector<lorvik::SheetSection> &sections)
{
    int rows = row;
    for (const lorvik::SheetSection &section : sections)
        rows += 1 + int(section.rows.size());
    table->setRowCount(qMax(table->rowCount(), rows));
    for (const lorvik::SheetSection &section : sections) {
        QStringList heads;
        for (const std::string &head : section.heads)
            heads << q(head);
        header(table, row++, heads);
        const bool labelled = section.heads.size() == 2;
        for (const std::vector<std::string> &cells : section.rows) {
            for (int column = 0; column < int(cells.size()); ++column)
                table->setItem(row, column, cells::centred(q(cells[size_t(column)])));
            if (labelled)
                table->setSpan(row, 1, 1, kColumns - 1);
            ++row;
        }
    }
    return row;
}

StatusTexts AnalysisView::build()
{
    const lorvik::Sheet sheet = lorvik::analysisSheet(plan, analysis, outlook);
    table->setRowCount(1);
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(0, 0, cells::title(q(sheet.title), cells::kBetTitleBackground));
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 140);
    table->setRowCount(fillSections(table, 1, sheet.sections));

    const QString third =
        analysis.estimated
            ? QStringLiteral("号码池超过%1个：数值为模拟估计").arg(lorvik::kLargestExactPool)
            : QStringLiteral("精确计算，覆盖全部开奖组合");
    return {QStringLiteral("分析：") + q(lorvik::planName(plan)),
            QStringLiteral("总投注额：%1元").arg(chancetext::grouped(analysis.cost)), third,
            QString()};
}
