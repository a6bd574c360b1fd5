/*
 * Checks rows read back from a store before the rest of the program uses them. storedDrawFault
 * tests a draw's issue, numbers and date in turn and reports the first that fails; storedEntry
 * does the same kind of work for a ledger entry and also parses its plan. Both return an empty
 * Fault when the row is good, and badRow builds the one that names the row otherwise.
 */
#include "core/draws/storedrows.h"

#include "core/draws/issues.h"
#include "core/files/planjson.h"
#include "core/files/encoding.h"

#include <algorithm>

#include <cmath>

namespace lorvik
{

namespace
{

constexpr std::uint64_t kHighNumbers = (std::uint64_t(1) << 16) - 1;  // 65 .. 80

// The value of `count` digits at `at`, or -1 when any is no digit.
int digits(std::string_view text, std::size_t at, std::size_t count)
{
    // The bounds test comes before the character is read, so a text that is too short gives -1 as
    // well.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isRealDay(int year, int month, int day)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A -1 from digits() fails these ranges too, so callers need no test of their own. The month
    // must be checked before it indexes kDays.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// " HH:mm" or " HH:mm:ss".
bool isStoredTime(std::string_view time)
{
    // The size is tested first, since the characters at 0 and 3 are read right after it.
    if ((time.size() != 6 && time.size() != 9) || time[0] != ' ' || time[3] != ':')
        return false;
    const int hour = digits(time, 1, 2), minute = digits(time, 4, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    if (time.size() == 6)
        return true;
    const int second = digits(time, 7, 2);
    return time[6] == ':' && second >= 0 && second <= 59;
}

Fault badRow(int row, std::string field)
{
    Fault fault = Fault::of(Fault::Code::StoreBadRow);
    fault.second = row;
    fault.field = std::move(field);
    return fault;
}

// The issue as a fault may quote it: short, and without control or direction characters.
std::string quotedIssue(std::string_view issue)
{
    std::string quoted = shortText(issue, 24, 12);
    // Where char is signed, the bytes of UTF-8 characters are negative; c >= 0 keeps them from
    // being taken for control characters.
    std::replace_if(
        quoted.begin(), quoted.end(), [](char c) { return (c >= 0 && c < ' ') || c == 0x7f; },
        '?');
    for (const std::string_view direction : {"\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad", "\xe2\x80\xae",
                                             "\xe2\x81\xa6", "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9"})
        for (std::size_t at; (at = quoted.find(direction)) != std::string::npos;)
            quoted.replace(at, direction.size(), "?");
    return quoted;
}

}  // namespace

bool isStoredDate(std::string_view date)
{
    if (date.empty())
        return true;
    // At least ten characters are needed before the dashes at 4 and 7 are looked at.
    if (date.size() < 10 || date[4] != '-' || date[7] != '-')
        return false;
    if (!isRealDay(digits(date, 0, 4), digits(date, 5, 2), digits(date, 8, 2)))
        return false;
    return date.size() == 10 || isStoredTime(date.substr(10));
}

Fault storedDrawFault(const StoredDraw &draw)
{
    // The issue goes first: once it is canonical it is at most kMaxIssueDigits digits, so the
    // faults below can name it unshortened.
    if (!isCanonicalIssue(draw.issue))
        return badRow(Fault::StoreRowIssue, quotedIssue(draw.issue));
    if (draw.numbers.size() != kDrawn || (draw.numbers.high & ~kHighNumbers) != 0)
        return badRow(Fault::StoreRowNumbers, draw.issue);
    if (!isStoredDate(draw.date))
        return badRow(Fault::StoreRowDate, draw.issue);
    return {};
}

Fault ledgerEntrySizeFault(const Plan &plan)
{
    const std::int64_t size = planJsonSize(plan);
    return size > kMaxEntryBytes ? Fault::sized(Fault::Code::StoreEntryTooLarge, size, kMaxEntryBytes)
                                 : Fault();
}

Fault storedEntry(const StoredEntry &row, LedgerEntry &entry)
{
    // Names the row by its id, since the issue itself may be what is wrong.
    const Fault bad = badRow(Fault::StoreRowEntry, row.id);
    // The size is checked before parsing, so an oversized text never reaches planFromJson. A
    // negative deviation has to be caught here because settleEntry squares it, which would hide
    // the sign.
    if (!isCanonicalIssue(row.issue) || std::int64_t(row.planJson.size()) > kMaxEntryBytes ||
        !std::isfinite(row.expected) || !std::isfinite(row.standardDeviation) ||
        row.standardDeviation < 0)
        return bad;
    PlanRead read = planFromJson(row.planJson);
    if (!read.plan || incompleteReason(*read.plan))
        return bad;
    // `entry` is assigned only after every check, so on a fault the caller's value is untouched.
    entry = {row.issue, std::move(*read.plan)};
    return {};
}

}  // namespace lorvik
