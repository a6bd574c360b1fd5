#ifndef LORVIK_TABLECELLS_H
#define LORVIK_TABLECELLS_H

#include <QColor>
#include <QFont>
#include <QString>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

// The look the result tables share.
namespace cells
{

const QColor kTitleText(200, 111, 100);
const QColor kBetTitleBackground(255, 255, 180);
const QColor kHighlight(255, 255, 0);
const QColor kRed(255, 0, 0);

QFont tableFont();

QTableWidgetItem *centred(const QString &text);

// A sentence spanning columns: fitToText wraps it within them, on taller rows, instead of
// widening them, so that a narrow window still shows the figures beside it.
QTableWidgetItem *wrapping(const QString &text);

// The title in row 0: "Microsoft YaHei" 16 points on a pale yellow background.
QTableWidgetItem *title(const QString &text, const QColor &background);

// A hit count: red on yellow.
QTableWidgetItem *hitCount(const QString &text);

// Widens the columns and rows of a filled table so that no text is cut: each column at least as
// wide as it is and as its widest cell at the cell's font; a cell spanning columns (a title)
// widens them evenly when together they are too narrow, and a wrapping one makes its row taller.
void fitToText(QTableWidget *table);

// The banker-hit chooser of the banker-drag tables: D, D - 1, ..., 0, red on yellow.
QComboBox *bankerHitsBox(int bankers);

}  // namespace cells

#endif
