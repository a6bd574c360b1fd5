/*
 * Turns table cells into tab-separated lines. Both public functions choose a rectangle and a test
 * for the cells to include, and rangeText walks it row by row, taking each text from cellText.
 */
#include "gui/common/tablecopy.h"

#include <QComboBox>
#include <QStringList>
#include <QTableWidget>

namespace
{

QString cellText(const QTableWidget *table, int row, int column)
{
    if (const QTableWidgetItem *item = table->item(row, column))
        return item->text();
    if (const auto *box = qobject_cast<const QComboBox *>(table->cellWidget(row, column)))
        return box->currentText();
    return QString();
}

// The bounds are inclusive. A cell that include rejects still leaves an empty field, which keeps
// the columns aligned. A table without rows gives bottom = -1 and so an empty string.
template <typename Include>
QString rangeText(const QTableWidget *table, int top, int left, int bottom, int right,
                  Include include)
{
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList fields;
        for (int column = left; column <= right; ++column)
            fields << (include(row, column) ? cellText(table, row, column) : QString());
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QString tableText(const QTableWidget *table)
{
    return rangeText(table, 0, 0, table->rowCount() - 1, table->columnCount() - 1,
                     [](int, int) { return true; });
}

QString selectionText(const QTableWidget *table)
{
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    // With nothing selected the whole table is taken.
    if (ranges.isEmpty())
        return tableText(table);
    // The rectangle grows to hold every range: with (0, 0) and (2, 1) selected it covers rows 0 to
    // 2 and columns 0 to 1, and four of its six fields stay empty.
    int top = ranges.first().topRow(), left = ranges.first().leftColumn();
    int bottom = ranges.first().bottomRow(), right = ranges.first().rightColumn();
    for (const QTableWidgetSelectionRange &range : ranges) {
        top = qMin(top, range.topRow());
        left = qMin(left, range.leftColumn());
        bottom = qMax(bottom, range.bottomRow());
        right = qMax(right, range.rightColumn());
    }
    const QItemSelectionModel *selection = table->selectionModel();
    return rangeText(table, top, left, bottom, right, [table, selection](int row, int column) {
        return selection->isSelected(table->model()->index(row, column));
    });
}
