#ifndef LORVIK_SHEETVIEW_H
#define LORVIK_SHEETVIEW_H

#include "core/text/sheet.h"
#include "gui/common/resultview.h"

#include <QPoint>
#include <QVector>

class QTableWidget;

// The desktop's one renderer of the engine's sheets. Widths are the least width of each column
// in pixels; a column past them keeps the table's default.
struct SheetPlacement {
    QVector<int> widths;
    // Where the sheet's choosers landed (row, column), for the view to put its widget there.
    QVector<QPoint> choosers;
};

// Fills the table, already reset, with the sheet: the title across row 0, then each section's
// heads and rows; returns the sheet's status texts.
StatusTexts renderSheet(QTableWidget *table, const lorvik::Sheet &sheet, SheetPlacement &placement);

// A view that is its sheet alone.
class SheetView : public ResultView
{
public:
    SheetView(QTableWidget *table, lorvik::Sheet sheet, QVector<int> widths);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Sheet sheet;
    SheetPlacement placement;
};

#endif
