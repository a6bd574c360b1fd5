/*
 * Cuts a text into numbered lines and judges what a line or a token holds. Each call of
 * Lines::next asks findLineEnd for the end of the current line, reports the bytes up to it, and
 * only then moves on. The helpers below keep no state and look only at the characters given.
 */
#include "core/files/lines.h"

#include <algorithm>

namespace lorvik
{

namespace
{

constexpr std::size_t kReportEvery = std::size_t(1) << 20;

}  // namespace

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

Lines::Lines(std::string_view text, std::size_t from, int linesBefore, Progress *progress)
    : text_(text), at_(from), newline_(std::min(text.find('\n', from), text.size())),
      number_(linesBefore), progress_(progress), reported_(from)
{
}

bool Lines::next(std::string_view &line, bool &tooLong)
{
    if (cancelled_ || at_ >= text_.size())
        return false;
    std::size_t end = 0, next = 0;
    findLineEnd(end, next);
    // The megabytes up to the line's end, each heard of before the line is.
    while (progress_ && reported_ < next) {
        reported_ = std::min(text_.size(), reported_ + kReportEvery);
        progress_->report((long long)reported_, (long long)text_.size());
        if (progress_->cancelled()) {
            // The line is held back on a cancel, and at_ and number_ stay at the last line given.
            cancelled_ = true;
            return false;
        }
    }
    line = text_.substr(at_, end - at_);
    at_ = next;
    ++number_;
    tooLong = line.size() > kMaxLineBytes;
    return true;
}

// The LF is looked for once for all the lines before it, so that a file of CRs alone is read in
// one pass.
void Lines::findLineEnd(std::size_t &end, std::size_t &next)
{
    if (newline_ < at_)
        newline_ = std::min(text_.find('\n', at_), text_.size());
    next = std::min(newline_ + 1, text_.size());
    end = std::min(text_.substr(at_, newline_ - at_).find('\r'), newline_ - at_) + at_;
    if (end == newline_)
        return;
    // A run of CRs that reaches the LF, or the text's end, belongs to one line end; otherwise only
    // the first CR ends the line. "a\r\rb" gives "a", an empty line and "b".
    const std::size_t afterCrs = std::min(text_.find_first_not_of('\r', end), text_.size());
    if (afterCrs != newline_)
        next = end + 1;
}

int slipNumber(std::string_view token)
{
    int value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return -1;
        // The cap keeps a long run of digits from overflowing int, yet still out of range; "007"
        // is 7, "81" is 0.
        value = std::min(value * 10 + (c - '0'), 1000);
    }
    return value >= 1 && value <= 80 ? value : 0;
}

bool isSkippedLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (line.substr(i, 3) == "\xEF\xBB\xBF")
        i += 3;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    return i == line.size() || line[i] == '#';
}

}  // namespace lorvik
