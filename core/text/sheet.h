#ifndef LORVIK_CORE_TEXT_SHEET_H
#define LORVIK_CORE_TEXT_SHEET_H

#include <string>
#include <vector>

namespace lorvik
{

// A result in words, laid out the same by every front end: a title, then sections, each with its
// column heads and rows. A row shorter than the heads is a label and its value, the value
// spanning the remaining columns.
struct SheetSection {
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
};

struct Sheet {
    std::string title;
    std::vector<SheetSection> sections;
};

}  // namespace lorvik

#endif
