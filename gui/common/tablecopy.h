#ifndef LORVIK_TABLECOPY_H
#define LORVIK_TABLECOPY_H

#include <QString>

class QTableWidget;

// A table as tab-separated text, one row per line, for pasting into a spreadsheet. Cells covered
// by a span are empty, so a spanned cell is written once; a combo box gives its current text.
QString tableText(const QTableWidget *table);

// The same for the rectangle around the selected cells, unselected ones left empty.
QString selectionText(const QTableWidget *table);

#endif
