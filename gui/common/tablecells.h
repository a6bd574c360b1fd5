#ifndef LORVIK_TABLECELLS_H
#define LORVIK_TABLECELLS_H

#include "gui/common/gamerules.h"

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

// Header of a prize-level column: "1等个数" .. , the last of 选7 .. 选10 "0码中个数".
QTableWidgetItem *levelHeader(int level, int levels, int playType);

// Figures in the tables, written plainly; a large one gets a tool tip that groups its digits and
// reads it in Chinese units.
QTableWidgetItem *ticketCount(qint64 tickets);
QTableWidgetItem *cost(qint64 yuan);

// A play type's cost in a scheme: red above the bet limit.
QTableWidgetItem *schemeCost(qint64 cost);

// Winnings, exact, in yuan: one decimal when the amount has no more (530.0), two otherwise
// (4995427.97); a large one gets the tool tip too.
QTableWidgetItem *winnings(lorvik::Fen amount);

// Winnings in whole yuan, written as winnings are: the stake returned when nothing is drawn.
QTableWidgetItem *exactWinnings(qint64 yuan);

// The all-games schemes: play type 10 in column 1 down to play type 1 in column 10, then totals.
constexpr int kSchemeColumns = 12;
constexpr int kSchemeTotalColumn = 11;
constexpr int schemeColumnOf(int playType)
{
    return 11 - playType;
}
constexpr int schemePlayTypeOf(int column)
{
    return 11 - column;
}

// The header row of a scheme table: "玩法", 选10 .. 选1, "合计", 100 pixels a column.
void fillSchemeHeader(QTableWidget *table, int row);

// Widens the columns and rows of a filled table so that no text is cut: each column at least as
// wide as it is and as its widest cell at the cell's font; a cell spanning columns (a title)
// widens them evenly when together they are too narrow, and a wrapping one makes its row taller.
void fitToText(QTableWidget *table);

// The banker-hit chooser of the banker-drag tables: D, D - 1, ..., 0, red on yellow.
QComboBox *bankerHitsBox(int bankers);

}  // namespace cells

#endif
