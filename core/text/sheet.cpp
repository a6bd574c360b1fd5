/*
 * Measures rows of a sheet in columns rather than cells, and stretches two-cell rows to the full
 * width found.
 */
#include "core/text/sheet.h"

#include <algorithm>

namespace lorvik
{

std::vector<std::string> textsOf(const SheetRow &row)
{
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (const SheetCell &cell : row)
        texts.push_back(cell.text);
    return texts;
}

namespace
{

// A span below 1 still counts as one column, so cells with spans 1, 3 and 0 make 5.
int widthOf(const SheetRow &row)
{
    int width = 0;
    for (const SheetCell &cell : row)
        width += std::max(cell.span, 1);
    return width;
}

}  // namespace

int Sheet::columns() const
{
    int widest = 1;
    for (const SheetSection &section : sections) {
        widest = std::max(widest, widthOf(section.heads));
        for (const SheetRow &row : section.rows)
            widest = std::max(widest, widthOf(row));
    }
    return widest;
}

// Call it once the sheet's other sections are filled, as the width is measured only here. In a
// sheet of 5 columns the value gets span 4, beside a label of span 1.
void spanValues(Sheet &sheet, SheetSection &section)
{
    const int columns = sheet.columns();
    for (SheetRow &row : section.rows)
        if (row.size() == 2)
            row[1].span = std::max(columns - 1, 1);
}

}  // namespace lorvik
