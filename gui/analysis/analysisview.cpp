#include "gui/analysis/analysisview.h"

#include "core/analysis/sheet.h"
#include "gui/common/sheetview.h"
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
        for (const lorvik::SheetCell &head : section.heads)
            heads << q(head.text);
        header(table, row++, heads);
        const bool labelled = section.heads.size() == 2;
        for (const lorvik::SheetRow &cells : section.rows) {
            for (int column = 0; column < int(cells.size()); ++column)
                table->setItem(row, column, cells::centred(q(cells[size_t(column)].text)));
            if (labelled)
                table->setSpan(row, 1, 1, kColumns - 1);
            ++row;
        }
    }
    return row;
}

StatusTexts AnalysisView::build()
{
    SheetPlacement placement{QVector<int>(kColumns, 140), {}};
    return renderSheet(table, lorvik::analysisSheet(plan, analysis, outlook), placement);
}
