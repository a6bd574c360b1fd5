#ifndef LORVIK_CORE_FILES_HISTORY_H
#define LORVIK_CORE_FILES_HISTORY_H

#include "core/files/encoding.h"
#include "core/plan/numberset.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik
{

// A file of draws, one a line: an optional issue number (digits, or 第…期), an optional date
// (2026-01-01, 2026/1/1, 2026年1月1日, or 20260101 after an issue number or before a weekday) with
// an optional weekday (周四, 星期四, 星期天, alone or in brackets, in the date's field or the next)
// and time (21:30 or 21:30:00), then the 20 numbers; separators spaces, commas, tabs or
// semicolons, so a CSV or TSV with one number a column reads too. Words after the numbers, as a
// web page prints them (详情, 开奖公告: no digit and no Latin letter), are left out.
//
// An issue number is digits only and kept without leading zeros, so 02026001 and 第2026001期 are
// issue 2026001. A first field of another form (a sign, a point, a letter, a control or bidi
// character) refuses the line naming it. A line of 21 numbers whose first is of one or two digits,
// with no date, is refused too: it is 21 numbers as likely as an issue, and an issue of a real
// history has at least three. A line without an issue number takes its line number as its id.
// A weekday that is not the date's refuses the line.
//
// Blank lines, lines starting with # and header lines (no field of digits alone, or a first line
// that is no draw and starts with a word) are skipped. Lines end with LF, CR LF or a CR alone.
// UTF-8, UTF-16 with a byte order mark or without one (known by its zero bytes), or lines in the
// legacy decoder's encoding (GB18030). Draws with an issue number come in issue order; a repeated
// issue is a rejected line. Lines that are not a valid draw are kept with their number and the
// reason. A file without bytes or without any draw line is a fault (Empty, NoDraws).
struct Draw {
    std::string id;  // the issue number, digits without 第/期 and leading zeros, or the line number
    NumberSet numbers;
    std::string date{};     // yyyy-MM-dd, with " HH:mm" or " HH:mm:ss" when a time is given
    bool hasIssue = false;  // whether `id` is an issue number the line gives
};
struct RejectedLine {
    int line;
    Fault reason;
};
struct HistoryRead {
    std::vector<Draw> draws;
    std::vector<RejectedLine> rejected;
    Fault fault;  // a file that cannot be read at all, or has no draw lines
};

constexpr std::int64_t kMaxHistoryBytes = std::int64_t(256) << 20;
constexpr int kMaxHistoryLines = 1'000'000;

// Whether a file of `size` bytes, starting with `head` (its first bytes, at least 3), is larger
// than a history can be: the fault, or none. The caller asks before reading the file.
Fault historySizeFault(std::int64_t size, std::string_view head);

// The draws of a history file's bytes. A line that is no UTF-8 goes to `legacy`; without one, or
// when it cannot read the line either, the file is refused naming the line. Reports the bytes
// read to `progress` and stops on its cancel (Cancelled, with nothing read kept).
HistoryRead readHistory(std::string_view bytes, const LegacyDecoder &legacy = {},
                        Progress *progress = nullptr);

}  // namespace lorvik

#endif
