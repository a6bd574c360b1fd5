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
    : text_(text), at_(from), number_(linesBefore), progress_(progress), reported_(from)
{
}

bool Lines::next(std::string_view &line, bool &tooLong)
{
    if (cancelled_ || at_ >= text_.size())
        return false;
    const std::size_t newline = text_.find('\n', at_);
    const std::size_t end = newline == std::string_view::npos ? text_.size() : newline;
    // The megabytes up to the line's end, each heard of before the line is.
    while (progress_ && reported_ < std::min(text_.size(), end + 1)) {
        reported_ = std::min(text_.size(), reported_ + kReportEvery);
        progress_->report((long long)reported_, (long long)text_.size());
        if (progress_->cancelled()) {
            cancelled_ = true;
            return false;
        }
    }
    line = text_.substr(at_, end - at_);
    at_ = newline == std::string_view::npos ? text_.size() : newline + 1;
    ++number_;
    tooLong = line.size() > kMaxLineBytes;
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

int slipNumber(std::string_view token)
{
    int value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return -1;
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
