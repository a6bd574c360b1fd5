#ifndef LORVIK_CORE_FILES_LINES_H
#define LORVIK_CORE_FILES_LINES_H

#include "core/plan/progress.h"

#include <cstddef>
#include <string_view>

namespace lorvik
{

// Lines longer than this are no ticket and no draw: reported, not read.
constexpr std::size_t kMaxLineBytes = 4096;

// The lines of a text one at a time, with their numbers, each without its line end: LF, with any
// CRs before it, or a CR alone as old Mac files end their lines. The bytes read are reported to
// `progress` a megabyte at a time, and the lines end on its cancel.
class Lines
{
public:
    // The lines from `from` on, after `linesBefore` lines.
    Lines(std::string_view text, std::size_t from, int linesBefore, Progress *progress);

    // False at the end or on a cancel. `tooLong` is set for a line beyond kMaxLineBytes.
    bool next(std::string_view &line, bool &tooLong);
    int number() const { return number_; }
    // The bytes up to the end of the last line given.
    std::size_t read() const { return at_; }
    bool cancelled() const { return cancelled_; }

private:
    // Where the line from at_ ends, and where the next one starts.
    void findLineEnd(std::size_t &end, std::size_t &next);

    std::string_view text_;
    std::size_t at_;
    std::size_t newline_;  // the first LF at or after at_, or the text's size
    int number_;
    Progress *progress_;
    std::size_t reported_ = 0;
    bool cancelled_ = false;
};

// Blank lines and comments (# …) carry nothing; a byte order mark before them neither.
bool isSkippedLine(std::string_view line);

bool isBlank(char c);

// 1 .. 80 for a number of the slip written in decimal digits, 0 for one out of range, -1 for a
// token that is no number.
int slipNumber(std::string_view token);

}  // namespace lorvik

#endif
