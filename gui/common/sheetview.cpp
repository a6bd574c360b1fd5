/*
 * Turns a sheet of texts, roles and spans into the items of a QTableWidget. renderSheet sizes the
 * table, puts the title in row 0 and hands the heads and rows of each section to a Filler. The
 * Filler finds the column of each cell, sets its spans, notes where choosers go and has itemOf
 * make the item. It carries the next row and the positions taken by row spans from one row to the
 * next, so rows must be passed from top to bottom. SheetView keeps a sheet and renders it at each
 * build.
 */
#include "gui/common/sheetview.h"

#include "gui/common/tablecells.h"

#include <QTableWidget>

#include <set>
#include <utility>

namespace
{

const QColor kRulesTitleBackground(255, 250, 180);

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// Colours a cell by its role; a role without a case of its own comes out centred and plain. A Note
// also gets the wrapping mark that cells::fitToText reads later.
QTableWidgetItem *roleItem(const lorvik::SheetCell &cell)
{
    const QString text = q(cell.text);
    QTableWidgetItem *item = nullptr;
    switch (cell.role) {
    case lorvik::CellRole::Note:
        item = cells::wrapping(text);
        break;
    case lorvik::CellRole::HitCount:
        item = cells::hitCount(text);
        break;
    case lorvik::CellRole::OverLimit:
        item = cells::centred(text);
        item->setForeground(QBrush(cells::kRed));
        break;
    case lorvik::CellRole::Head:
        item = cells::centred(text);
        item->setBackground(QBrush(cells::kBetTitleBackground));
        break;
    default:
        item = cells::centred(text);
        break;
    }
    return item;
}

// The prize rules write their hit counts and odds red, their prizes black.
QTableWidgetItem *rulesItem(const lorvik::SheetCell &cell)
{
    QTableWidgetItem *item = cells::centred(q(cell.text));
    if (cell.role == lorvik::CellRole::Amount)
        item->setForeground(QBrush(Qt::black));
    else if (cell.role == lorvik::CellRole::HitCount || cell.role == lorvik::CellRole::Chance)
        item->setForeground(QBrush(cells::kRed));
    return item;
}

// The order of the two backgrounds matters: the later call wins, so a marked cell in a highlighted
// head row shows kHighlight and not the head colour.
QTableWidgetItem *itemOf(const lorvik::SheetCell &cell, lorvik::SheetLook look,
                         bool highlightedHead)
{
    QTableWidgetItem *item = look == lorvik::SheetLook::Rules ? rulesItem(cell) : roleItem(cell);
    if (highlightedHead)
        item->setBackground(QBrush(cells::kBetTitleBackground));
    if (cell.marked)
        item->setBackground(QBrush(cells::kHighlight));
    if (!cell.tip.empty())
        item->setToolTip(q(cell.tip));
    return item;
}

// Lays the rows out cell by cell, skipping what a span above covers.
class Filler
{
public:
    Filler(QTableWidget *table, int columns, lorvik::SheetLook look, SheetPlacement &placement)
        : table(table), columns(columns), look(look), placement(placement)
    {
    }

    void fillRow(const lorvik::SheetRow &row, bool heads, bool highlighted)
    {
        int column = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            // A cell at row 1, column 0 with rowSpan 2 and span 2 covers (2, 0) and (2, 1), so the
            // first cell of row 2 lands in column 2.
            while (covered.count({next, column}))
                ++column;
            const lorvik::SheetCell &cell = row[i];
            // A note alone on its row runs across the table.
            int span = std::max(cell.span, 1);
            // Counted from the current column: with 6 columns of which the first is covered from
            // above, the note spans 5.
            if (cell.role == lorvik::CellRole::Note && row.size() == 1)
                span = columns - column;
            place(cell, column, span, heads && highlighted);
            column += span;
        }
        ++next;
    }

    int rows() const { return next; }

private:
    void place(const lorvik::SheetCell &cell, int column, int span, bool highlighted)
    {
        // A span below 1 counts as 1. The loop starts at the row below, because fillRow itself
        // steps over the rest of this row.
        const int rowSpan = std::max(cell.rowSpan, 1);
        for (int r = 1; r < rowSpan; ++r)
            for (int c = column; c < column + span; ++c)
                covered.insert({next + r, c});
        if (span > 1 || rowSpan > 1)
            table->setSpan(next, column, rowSpan, span);
        // The chooser's span is already set, but it gets no item. The point holds the column as x
        // and the row as y.
        if (cell.role == lorvik::CellRole::Chooser) {
            placement.choosers.append(QPoint(column, next));
            return;
        }
        // An empty cell in a highlighted head row still needs an item, as the item carries the
        // background.
        if (cell.text.empty() && cell.tip.empty() && !highlighted)
            return;
        table->setItem(next, column, itemOf(cell, look, highlighted));
    }

    QTableWidget *table;
    int columns;
    lorvik::SheetLook look;
    SheetPlacement &placement;
    std::set<std::pair<int, int>> covered;
    // Row 0 belongs to the title.
    int next = 1;
};

// Must agree with the fillRow calls in renderSheet, since the table drops items set beyond its
// last row. A section with heads and 3 rows and one with 2 rows and no heads give 1 + 4 + 2 = 7.
int rowsOf(const lorvik::Sheet &sheet)
{
    int rows = 1;
    for (const lorvik::SheetSection &section : sheet.sections)
        rows += (section.heads.empty() ? 0 : 1) + int(section.rows.size());
    return rows;
}

}  // namespace

StatusTexts renderSheet(QTableWidget *table, const lorvik::Sheet &sheet, SheetPlacement &placement)
{
    // Never fewer columns than widths, so the loop that sets the widths stays inside the table.
    const int columns = std::max(sheet.columns(), int(placement.widths.size()));
    // The same placement is rendered again when SheetView builds twice; old positions must not
    // pile up.
    placement.choosers.clear();
    table->setColumnCount(columns);
    table->setRowCount(rowsOf(sheet));
    table->setFont(cells::tableFont());
    for (int column = 0; column < placement.widths.size(); ++column)
        table->setColumnWidth(column, placement.widths[column]);
    if (columns > 1)
        table->setSpan(0, 0, 1, columns);
    table->setItem(0, 0,
                   cells::title(q(sheet.title), sheet.look == lorvik::SheetLook::Rules
                                                    ? kRulesTitleBackground
                                                    : cells::kBetTitleBackground));
    const bool highlighted = sheet.look == lorvik::SheetLook::Result;
    Filler filler(table, columns, sheet.look, placement);
    for (const lorvik::SheetSection &section : sheet.sections) {
        if (!section.heads.empty())
            filler.fillRow(section.heads, true, highlighted);
        for (const lorvik::SheetRow &row : section.rows)
            filler.fillRow(row, false, highlighted);
    }
    const lorvik::SheetStatus &status = sheet.status;
    return {q(status.first), q(status.second), q(status.third), q(status.secondTip)};
}

SheetView::SheetView(QTableWidget *table, lorvik::Sheet sheet, QVector<int> widths)
    : table(table), sheet(std::move(sheet))
{
    placement.widths = std::move(widths);
}

StatusTexts SheetView::build()
{
    return renderSheet(table, sheet, placement);
}
