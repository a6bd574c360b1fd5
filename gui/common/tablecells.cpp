/*
 * Makes the styled items and the hit chooser of the result tables, and sizes a filled table to its
 * content. The item makers start from centred, and wrapping adds a mark that the sizing code looks
 * for. fitToText lets demandOf collect the wanted sizes, widens single columns, then spanned ones,
 * and measures wrapped text last, because its height depends on the final widths. The chooser is a
 * combo box that remembers whether it has been pressed and handles the wheel accordingly.
 */
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTableWidget>
#include <QWheelEvent>

#include <array>

namespace cells
{

QFont tableFont()
{
    return QFont(QStringLiteral("song"), 12);
}

// Marks the spanning cells that wrap rather than widen their columns.
constexpr int kWrapsRole = Qt::UserRole + 1;

// The item has no owner until setItem puts it into a table, which then deletes it.
QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The mark counts only where the cell spans several columns; in a single column the text is
// measured like any other and widens it.
QTableWidgetItem *wrapping(const QString &text)
{
    QTableWidgetItem *item = centred(text);
    item->setData(kWrapsRole, true);
    return item;
}

QTableWidgetItem *title(const QString &text, const QColor &background)
{
    QTableWidgetItem *item = centred(text);
    item->setBackground(background);
    item->setForeground(kTitleText);
    item->setFont(QFont(QStringLiteral("Microsoft YaHei"), 16));
    return item;
}

QTableWidgetItem *hitCount(const QString &text)
{
    QTableWidgetItem *item = centred(text);
    item->setBackground(QBrush(kHighlight));
    item->setForeground(QBrush(kRed));
    return item;
}

namespace
{

// Room the item delegate keeps around a cell's text, and a little to spare.
int textPadding(const QTableWidget *table)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
    // The frame margin and 1 pixel more on both sides, then 6 to spare: a style margin of 2 gives
    // 2 * 3 + 6 = 12.
    return 2 * (margin + 1) + 6;
}

QSize textSize(const QTableWidget *table, const QTableWidgetItem *item)
{
    // Without a font of its own an item is drawn in the table's font, but item->font() would
    // return a default one, so the role is checked first.
    const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : table->font();
    const QSize text = QFontMetrics(font).size(0, item->text());
    const int padding = textPadding(table);
    return {text.width() + padding, text.height() + padding / 2};
}

bool wraps(const QTableWidgetItem *item)
{
    return item && item->data(kWrapsRole).toBool();
}

// Widths the cells ask for: columns from unspanned cells, spans as (first column, count, width);
// wrapping cells as (row, first column, count).
struct Demand {
    QVector<int> columns;
    QVector<std::array<int, 3>> spans;
    // The least height of each row; fitToText adds the wrapping cells once the widths are settled.
    QVector<int> rows;
    QVector<std::array<int, 3>> wrapped;
};

Demand demandOf(const QTableWidget *table)
{
    Demand demand{
        QVector<int>(table->columnCount(), 0), {}, QVector<int>(table->rowCount(), 0), {}};
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            QSize wanted;
            // An item goes before a cell widget, and a position with neither asks for nothing.
            if (const QTableWidgetItem *item = table->item(row, column))
                wanted = textSize(table, item);
            else if (const QWidget *widget = table->cellWidget(row, column))
                wanted = widget->sizeHint();
            else
                continue;
            const int span = table->columnSpan(row, column);
            // The size measured above is that of the unwrapped text. Using its width would widen
            // the columns, and the wrapped height is not known yet, so just the position is kept.
            if (span > 1 && wraps(table->item(row, column))) {
                demand.wrapped.append({row, column, span});
                continue;
            }
            if (span > 1)
                demand.spans.append({column, span, wanted.width()});
            else
                demand.columns[column] = qMax(demand.columns[column], wanted.width());
            // A cell over several rows is left out, or its whole height would be charged to its
            // first row.
            if (table->rowSpan(row, column) == 1)
                demand.rows[row] = qMax(demand.rows[row], wanted.height());
        }
    return demand;
}

// The height a wrapping cell needs within the columns it spans.
int wrappedHeight(const QTableWidget *table, int row, int first, int count)
{
    // Not null: demandOf lists a cell as wrapped only after wraps has found its item.
    const QTableWidgetItem *item = table->item(row, first);
    int width = 0;
    for (int column = first; column < first + count; ++column)
        width += table->columnWidth(column);
    const int padding = textPadding(table);
    const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : table->font();
    // The height of 1 << 16 leaves room for many lines, so that the width alone shapes the text;
    // qMax keeps that width positive when the columns are narrower than the padding.
    const QRect lines = QFontMetrics(font).boundingRect(
        QRect(0, 0, qMax(1, width - padding), 1 << 16), Qt::TextWordWrap, item->text());
    return lines.height() + padding / 2;
}

}  // namespace

void fitToText(QTableWidget *table)
{
    Demand demand = demandOf(table);
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->columnWidth(column) < demand.columns[column])
            table->setColumnWidth(column, demand.columns[column]);
    // Each span adds up the current widths, so what an earlier span has widened counts for the
    // later ones.
    for (const auto &[first, count, width] : demand.spans) {
        int total = 0;
        for (int column = first; column < first + count; ++column)
            total += table->columnWidth(column);
        const int missing = width - total;
        // Rounding hands the remainder to the first columns: 10 missing pixels over 3 columns
        // become 12 / 3 = 4, 11 / 3 = 3 and 10 / 3 = 3, together exactly 10.
        for (int i = 0; missing > 0 && i < count; ++i)
            table->setColumnWidth(first + i, table->columnWidth(first + i) +
                                                 (missing + count - 1 - i) / count);
    }
    for (const auto &[row, first, count] : demand.wrapped)
        demand.rows[row] = qMax(demand.rows[row], wrappedHeight(table, row, first, count));
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->rowHeight(row) < demand.rows[row])
            table->setRowHeight(row, demand.rows[row]);
}

namespace
{

// Takes no keyboard focus, so Ctrl+C reaches the window's copy action, and lets the wheel scroll
// the table until the user has clicked the box itself. Opening the list resets the line edit's
// colours, so its style sheet is applied again.
class BankerHitsBox : public QComboBox
{
public:
    // A press on a child such as the line edit does not reach the box's own mousePressEvent, so a
    // filter has to notice it.
    void armOnPress(QWidget *part) { part->installEventFilter(this); }
    void showPopup() override
    {
        QComboBox::showPopup();
        restyleLineEdit();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        restyleLineEdit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The press is noted and passed on, not consumed.
        if (event->type() == QEvent::MouseButtonPress)
            clicked = true;
        return QComboBox::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        clicked = true;
        QComboBox::mousePressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored wheel event travels on to the parent widget, which is how the table gets to
        // scroll.
        if (clicked)
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }

private:
    void restyleLineEdit()
    {
        if (QLineEdit *edit = lineEdit())
            edit->setStyleSheet(edit->styleSheet());
    }

    // Set by the first press and never cleared, so the wheel works on this box from then on.
    bool clicked = false;
};

}  // namespace

QComboBox *bankerHitsBox(int bankers)
{
    auto *box = new BankerHitsBox;
    box->setFocusPolicy(Qt::NoFocus);
    // Item i reads bankers - i: for 3 the list is 3, 2, 1, 0. The box starts on the first item
    // added, here 3.
    for (int hits = bankers; hits >= 0; --hits)
        box->addItem(QString::number(hits));
    auto *edit = new QLineEdit;
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("background-color:yellow;color:red"));
    QFont font = tableFont();
    font.setBold(true);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
    // The box takes ownership of the edit, which shows the current item in its own colours, font
    // and alignment.
    box->setLineEdit(edit);
    edit->setFocusPolicy(Qt::NoFocus);
    box->armOnPress(edit);
    return box;
}

}  // namespace cells
