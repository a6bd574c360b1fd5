#ifndef LORVIK_CORE_TEXT_SHEET_H
#define LORVIK_CORE_TEXT_SHEET_H

#include <string>
#include <vector>

namespace lorvik
{

// What a cell holds, which each face shows in its own look: a figure is centred, a hit count red
// on yellow, a cost over the limit red, a head on the heads' background, a note wraps.
enum class CellRole {
    Text,       // a word or a figure shown as it is
    Head,       // a column's head
    Label,      // what a row is about
    Count,      // a number of tickets, draws or times
    Amount,     // yuan
    Chance,     // a probability
    Net,        // winnings less cost, signed
    Verdict,    // 已开奖, 保证成立, …
    Note,       // a sentence across columns; it wraps instead of widening them
    HitCount,   // how many numbers are hit: red on yellow
    OverLimit,  // a cost above what one bet may cost: red
    Chooser,    // a choice the desktop offers in place (the banker hits of a banker-drag table)
    Outside,    // a count outside the range chance keeps it within 95 % of the time
};

// One cell: its text, its role, the tool tip the desktop shows on it (and the page as a title),
// and how many columns and rows it spans. A cell covered by a span from the row above is left out
// of its row.
struct SheetCell {
    std::string text;
    CellRole role = CellRole::Text;
    std::string tip;
    int span = 1;
    int rowSpan = 1;
    // Brought out among its neighbours (the desktop's yellow): the prize rules' outcomes that pay
    // at most 200 yuan.
    bool marked = false;

    SheetCell() = default;
    SheetCell(std::string text, CellRole role = CellRole::Text, std::string tip = {}, int span = 1)
        : text(std::move(text)), role(role), tip(std::move(tip)), span(span)
    {
    }
    SheetCell(const char *text) : text(text) {}

    bool operator==(const SheetCell &other) const
    {
        return text == other.text && role == other.role && tip == other.tip && span == other.span &&
               rowSpan == other.rowSpan && marked == other.marked;
    }
};

using SheetRow = std::vector<SheetCell>;

// The texts of a row, which is how tests and the page compare what two faces show.
std::vector<std::string> textsOf(const SheetRow &row);

// A block of the sheet: its column heads (none for a block that continues the one above), then
// its rows.
struct SheetSection {
    SheetRow heads;
    std::vector<SheetRow> rows;
};

// How a face colours the whole: a result (its heads on the heads' background), a listing (plain
// heads: the reckoners of bets and schemes, tickets, 对奖) or the prize rules (their own title).
enum class SheetLook { Result, Listing, Rules };

// The three lines a face shows beside a result (the desktop's status bar), the second one's
// tool tip and, when the result is cut short, why.
struct SheetStatus {
    std::string first;
    std::string second;
    std::string third;
    std::string secondTip;
};

// A result in words, laid out the same by every front end: a title, then sections.
struct Sheet {
    std::string title;
    std::vector<SheetSection> sections;
    SheetLook look = SheetLook::Result;
    SheetStatus status;
    // The widest row, in columns: what the title spans.
    int columns() const;
};

// Makes each row of a two-column section (a label and its value) as wide as the sheet: the value
// spans the other columns.
void spanValues(Sheet &sheet, SheetSection &section);

}  // namespace lorvik

#endif
