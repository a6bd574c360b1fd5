#include "core/files/history.h"

#include "core/draws/issues.h"
#include "core/files/lines.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace lorvik
{

namespace
{

bool isFieldSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';' || c == '"';
}

// Full-width separators as a Chinese keyboard types them, and a byte order mark, become spaces;
// a full-width colon and brackets become ':', '(' and ')'. The text is UTF-8, where these three
// bytes start no other character.
std::string asciiSeparators(std::string_view utf8)
{
    static const char *const kSpaces[] = {"\xEF\xBC\x8C", "\xEF\xBC\x9B", "\xE3\x80\x81",
                                          "\xE3\x80\x80", "\xEF\xBB\xBF"};
    static const std::pair<std::string_view, char> kAscii[] = {
        {"\xEF\xBC\x9A", ':'}, {"\xEF\xBC\x88", '('}, {"\xEF\xBC\x89", ')'}};
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::string_view three = utf8.substr(i, 3);
        const auto ascii = std::find_if(std::begin(kAscii), std::end(kAscii),
                                        [&](const auto &pair) { return three == pair.first; });
        if (std::any_of(std::begin(kSpaces), std::end(kSpaces),
                        [&](const char *space) { return three == space; })) {
            out += ' ';
            i += 3;
        } else if (ascii != std::end(kAscii)) {
            out += ascii->second;
            i += 3;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

struct Field {
    std::string_view text;

    int length() const { return int(text.size()); }
    bool isDigits(int from, int to) const
    {
        for (int i = from; i < to; ++i)
            if (text[std::size_t(i)] < '0' || text[std::size_t(i)] > '9')
                return false;
        return from < to;
    }
    bool isDigits() const { return isDigits(0, length()); }
    bool has(int at, std::string_view word) const
    {
        return at >= 0 && std::size_t(at) + word.size() <= text.size() &&
               text.substr(std::size_t(at), word.size()) == word;
    }
    bool contains(char c) const { return text.find(c) != std::string_view::npos; }
    // The field as a fault quotes it: at most 12 characters, none of them hidden.
    std::string quoted() const { return shortText(visibleText(text), 24, 12); }
};

const std::string_view kIssueStart = "第";
const std::string_view kIssueEnd = "期";

// 第2026001期: the digits between 第 and 期.
bool isWrittenIssue(const Field &field)
{
    const int start = int(kIssueStart.size());
    const int end = field.length() - int(kIssueEnd.size());
    return field.has(0, kIssueStart) && field.has(end, kIssueEnd) && field.isDigits(start, end);
}

// Reads up to `most` digits at `at`, at least one; -1 when there is none.
int digitsAt(const Field &field, int &at, int most)
{
    int value = 0;
    const int start = at;
    while (at < field.length() && at - start < most && field.text[std::size_t(at)] >= '0' &&
           field.text[std::size_t(at)] <= '9')
        value = value * 10 + (field.text[std::size_t(at++)] - '0');
    return at > start ? value : -1;
}

// A field shaped as a written date: four digits then '-', '/' or 年.
bool looksLikeDate(const Field &field)
{
    return field.isDigits(0, 4) && (field.has(4, "-") || field.has(4, "/") || field.has(4, "年"));
}

// Eight digits and no more at the start of the field: 20260101, or 20260101(周四).
bool startsWithEightDigits(const Field &field)
{
    return field.isDigits(0, 8) && !field.isDigits(8, std::min(field.length(), 9));
}

bool isRealDay(int year, int month, int day)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// 0 for Sunday .. 6 for Saturday, of a real day in the Gregorian calendar.
int dayOfWeek(int year, int month, int day)
{
    static const int kMonthShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthShift[month - 1] + day) % 7;
}

// The weekday a text names, 周三, 星期三 or 星期天, alone or in brackets: 0 for Sunday .. 6;
// -1 when it names none.
int weekdayOf(std::string_view text)
{
    static const std::string_view kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    bool named = false;
    for (const std::string_view week : {"星期", "周"}) {
        if (!named && text.substr(0, week.size()) == week) {
            text.remove_prefix(week.size());
            named = true;
        }
    }
    if (!named)
        return -1;
    if (text == "天")
        return 0;
    const auto day = std::find(std::begin(kDays), std::end(kDays), text);
    return day == std::end(kDays) ? -1 : int(day - std::begin(kDays));
}

std::string twoDigits(int value)
{
    return std::string{char('0' + value / 10), char('0' + value % 10)};
}

// A day as a line gives it, with the weekday written after it, if any.
struct Day {
    int year = 0, month = 0, day = 0;
    int weekday = -1;  // as written: 0 for Sunday .. 6, -1 for none

    bool isReal() const { return year >= 1980 && year <= 2099 && isRealDay(year, month, day); }
    std::string text() const
    {
        return std::to_string(year) + '-' + twoDigits(month) + '-' + twoDigits(day);
    }
};

// The day of a date as players write it, 2026-01-01, 2026/1/1, 2026年1月1日 or 20260101, with
// its weekday when one follows in the same field (2026-01-01(周四), 2026-01-01周四); nothing when
// the field is none or not a real day from 1980 to 2099.
std::optional<Day> dayOf(const Field &field)
{
    int at = 0;
    Day day;
    if (startsWithEightDigits(field)) {
        day.year = digitsAt(field, at, 4);
        day.month = digitsAt(field, at, 2);
        day.day = digitsAt(field, at, 2);
    } else if (looksLikeDate(field)) {
        day.year = digitsAt(field, at, 4);
        const bool chinese = field.has(at, "年");
        const std::string_view between = chinese ? "月" : field.has(at, "-") ? "-" : "/";
        at += chinese ? int(std::strlen("年")) : 1;
        day.month = digitsAt(field, at, 2);
        if (!field.has(at, between))
            return std::nullopt;
        at += int(between.size());
        day.day = digitsAt(field, at, 2);
        if (chinese && field.has(at, "日"))
            at += int(std::strlen("日"));
    }
    if (at < field.length()) {
        day.weekday = weekdayOf(field.text.substr(std::size_t(at)));
        if (day.weekday < 0)
            return std::nullopt;
    }
    if (!day.isReal())
        return std::nullopt;
    return day;
}

// 21:30 or 21:30:00 as HH:mm or HH:mm:ss; an empty text when the field is no time of day.
std::string timeOf(const Field &field)
{
    int at = 0;
    const int hours = digitsAt(field, at, 2);
    int parts[2] = {-1, 0};  // minutes and seconds, two digits each
    int count = 0;
    while (count < 2 && field.has(at, ":")) {
        const int from = ++at;
        parts[count++] = digitsAt(field, at, 2);
        if (at - from != 2)
            return "";
    }
    const bool valid = hours >= 0 && hours < 24 && parts[0] >= 0 && parts[0] < 60 &&
                       parts[1] >= 0 && parts[1] < 60;
    if (at != field.length() || count == 0 || !valid)
        return "";
    std::string time = twoDigits(hours) + ':' + twoDigits(parts[0]);
    if (count == 2)
        time += ':' + twoDigits(parts[1]);
    return time;
}

// What a history line holds besides its numbers.
struct DrawLine {
    bool header = false;  // no field of digits alone: a header line
    bool issue = false;   // the id is an issue number
    bool worded = false;  // the first field has no digit: a header when it is the first line
    Fault fault;
};

// Splits a line into its fields; the count of fields beyond `most` is counted but not kept.
int splitFields(std::string_view text, Field *fields, int most, bool &anyNumber)
{
    int count = 0;
    anyNumber = false;
    for (std::size_t i = 0; i < text.size();) {
        if (isFieldSeparator(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !isFieldSeparator(text[i]))
            ++i;
        const Field field{text.substr(start, i - start)};
        anyNumber = anyNumber || field.isDigits() || isWrittenIssue(field);
        if (count < most)
            fields[count] = field;
        ++count;
    }
    return count;
}

// A real day of eight digits, alone or with its weekday.
bool isEightDigitDay(const Field &field)
{
    return startsWithEightDigits(field) && dayOf(field).has_value();
}

// Where the date is: first, or after the issue number. Eight digits are a date only after the
// issue, or first when a weekday follows them, and only when they are a real day, so that an
// issue such as 2026001 or 20260101 that leads the line stays the issue; other dates are known by
// their shape, and a wrong one is reported.
int dateField(const Field *fields, int count)
{
    const bool weekdayNext = count > 1 && weekdayOf(fields[1].text) >= 0;
    if (count > 0 && (looksLikeDate(fields[0]) ||
                      (isEightDigitDay(fields[0]) && (fields[0].length() > 8 || weekdayNext))))
        return 0;
    if (count > 1 && (looksLikeDate(fields[1]) || isEightDigitDay(fields[1])))
        return 1;
    return -1;
}

// The date from `at` on into draw.date, with the weekday and the time of day that may follow it
// in either order; returns the first field after them, or -1 with the fault. A weekday that is
// not the date's is a fault: one of the two is wrong.
int readDate(const Field *fields, int count, int at, Draw &draw, Fault &fault)
{
    std::optional<Day> day = dayOf(fields[at]);
    if (!day) {
        fault = Fault::at(Fault::Code::HistoryBadDate, fields[at].quoted());
        return -1;
    }
    std::string time;
    for (++at; at < count; ++at) {
        const int weekday = weekdayOf(fields[at].text);
        if (day->weekday < 0 && weekday >= 0) {
            day->weekday = weekday;
        } else if (time.empty() && fields[at].contains(':')) {
            time = timeOf(fields[at]);
            if (time.empty()) {
                fault = Fault::at(Fault::Code::HistoryBadTime, fields[at].quoted());
                return -1;
            }
        } else {
            break;
        }
    }
    const int actual = dayOfWeek(day->year, day->month, day->day);
    if (day->weekday >= 0 && day->weekday != actual) {
        fault = Fault::refusal(Fault::Code::HistoryWrongWeekday, day->weekday, actual);
        fault.token = day->text();
        return -1;
    }
    draw.date = day->text() + (time.empty() ? "" : ' ' + time);
    return at;
}

// The issue number a line starts with, in the form the store keeps. With nothing but numbers
// after it, one or two digits are as likely a 21st number as an issue: the line is refused rather
// than stored under an issue that may be none.
Fault readIssue(const Field &field, bool numbersOnly, Draw &draw)
{
    if (numbersOnly && field.isDigits() && field.length() <= 2)
        return Fault::at(Fault::Code::HistoryShortIssue, field.quoted());
    std::optional<std::string> issue = canonicalIssue(field.text);
    if (!issue)
        return Fault::at(Fault::Code::HistoryBadIssue, field.quoted());
    draw.id = std::move(*issue);
    return {};
}

// A word a web page prints after the numbers, 详情 or 开奖公告: no digit, no Latin letter (a
// typo of a number is reported, not dropped) and not ASCII alone.
bool isTrailingWord(std::string_view field)
{
    const bool ascii =
        std::all_of(field.begin(), field.end(), [](char c) { return (unsigned char)c < 0x80; });
    const bool alphanumeric = std::any_of(field.begin(), field.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    const std::string_view fullWidthDigit = "\xEF\xBC";  // U+FF10 .. U+FF19 follow with 90 .. 99
    bool wideDigit = false;
    for (std::size_t at = field.find(fullWidthDigit); at != std::string_view::npos;
         at = field.find(fullWidthDigit, at + 1)) {
        const unsigned char next = at + 2 < field.size() ? (unsigned char)field[at + 2] : 0;
        wideDigit = wideDigit || (next >= 0x90 && next <= 0x99);
    }
    return !ascii && !alphanumeric && !wideDigit;
}

// The line without the words that follow its last number.
std::string_view withoutTrailingWords(std::string_view text)
{
    for (;;) {
        std::size_t end = text.size();
        while (end > 0 && isFieldSeparator(text[end - 1]))
            --end;
        std::size_t start = end;
        while (start > 0 && !isFieldSeparator(text[start - 1]))
            --start;
        if (start == end || !isTrailingWord(text.substr(start, end - start)))
            return text.substr(0, end);
        text = text.substr(0, start);
    }
}

// The draw of a line whose text is UTF-8 with ASCII separators.
DrawLine drawLine(std::string_view text, int lineNumber, Draw &draw)
{
    constexpr int kMostFields = kDrawn + 4;  // issue, date, weekday and time before the numbers
    Field fields[kMostFields];
    bool anyNumber = false;
    const int count = splitFields(withoutTrailingWords(text), fields, kMostFields, anyNumber);
    DrawLine line;
    line.worded = count > 0 && std::none_of(fields[0].text.begin(), fields[0].text.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
    if (!anyNumber) {
        line.header = true;
        return line;
    }
    const int date = dateField(fields, std::min(count, kMostFields));
    int first = count - kDrawn;
    if (date >= 0) {
        first = readDate(fields, std::min(count, kMostFields), date, draw, line.fault);
        if (first < 0)
            return line;
        if (count - first != kDrawn) {
            line.fault = Fault::refusal(Fault::Code::HistoryAfterDate, count - first);
            return line;
        }
    } else if (isWrittenIssue(fields[0]) && count != kDrawn + 1) {
        line.fault = Fault::refusal(Fault::Code::HistoryAfterIssue, count - 1);
        return line;
    } else if (count != kDrawn && count != kDrawn + 1) {
        line.fault = Fault::refusal(Fault::Code::HistoryFieldCount, count);
        return line;
    }
    line.issue = date == 1 || (date < 0 && first == 1);
    if (line.issue)
        line.fault = readIssue(fields[0], date < 0, draw);
    else
        draw.id = std::to_string(lineNumber);
    if (line.fault)
        return line;
    draw.hasIssue = line.issue;
    draw.numbers = NumberSet();
    for (int i = first; i < count; ++i) {
        const int value = slipNumber(fields[i].text);
        if (value < 0)
            line.fault = Fault::at(Fault::Code::NumbersNotANumber, fields[i].quoted());
        else if (value == 0)
            line.fault = Fault::at(Fault::Code::NumbersOutOfRange, fields[i].quoted());
        else if (draw.numbers.contains(value))
            line.fault = Fault::at(Fault::Code::NumbersRepeated, fields[i].quoted());
        if (line.fault)
            return line;
        draw.numbers.insert(value);
    }
    return line;
}

// Issue numbers without leading zeros in numeric order, however many digits.
int compareIssues(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The draws with an issue number put in issue order in the places they hold, the others staying
// where they are; a repeated issue is rejected naming the line that gave it first. `lines` and
// `issued` tell each draw's line and whether it has an issue number.
void orderByIssue(std::vector<Draw> &draws, const std::vector<int> &lines,
                  const std::vector<bool> &issued, std::vector<RejectedLine> &rejected)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (issued[i])
            order.push_back(i);
    const auto before = [&](std::size_t a, std::size_t b) {
        return compareIssues(draws[a].id, draws[b].id) < 0;
    };
    const auto outOfOrder = [&](std::size_t a, std::size_t b) { return !before(a, b); };
    if (std::adjacent_find(order.begin(), order.end(), outOfOrder) == order.end())
        return;
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<bool> repeated(draws.size(), false);
    std::size_t first = 0;
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (before(order[first], order[k])) {
            first = k;
            continue;
        }
        repeated[order[k]] = true;
        Fault fault = Fault::at(Fault::Code::HistoryRepeatedIssue, draws[order[k]].id);
        fault.first = lines[order[first]];
        rejected.push_back({lines[order[k]], fault});
    }
    std::vector<Draw> ordered;
    ordered.reserve(draws.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (!issued[i]) {
            ordered.push_back(draws[i]);
        } else if (!repeated[i]) {
            while (repeated[order[next]])
                ++next;
            ordered.push_back(draws[order[next++]]);
        }
    }
    draws = std::move(ordered);
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const RejectedLine &a, const RejectedLine &b) { return a.line < b.line; });
}

HistoryRead historyFault(Fault fault)
{
    HistoryRead read;
    read.fault = std::move(fault);
    return read;
}

// A line as UTF-8 with ASCII separators; nothing when it is no UTF-8 and the legacy decoder
// cannot read it.
std::optional<std::string> lineText(std::string_view line, const LegacyDecoder &legacy)
{
    if (std::all_of(line.begin(), line.end(), [](char c) { return (unsigned char)c < 0x80; }))
        return std::string(line);
    if (isUtf8(line))
        return asciiSeparators(line);
    std::optional<std::string> decoded = legacy ? legacy(line) : std::nullopt;
    if (!decoded || !isUtf8(*decoded))
        return std::nullopt;
    return asciiSeparators(*decoded);
}

Fault historyTooLarge()
{
    Fault fault = Fault::refusal(Fault::Code::HistoryTooLarge, kMaxHistoryLines);
    fault.limit = kMaxHistoryBytes;
    return fault;
}

}  // namespace

Fault historySizeFault(std::int64_t size, std::string_view head)
{
    if (textSize(size, head).leastText > kMaxHistoryBytes)
        return historyTooLarge();
    return {};
}

HistoryRead readHistory(std::string_view bytes, const LegacyDecoder &legacy, Progress *progress)
{
    if (Fault tooLarge = historySizeFault(std::int64_t(bytes.size()), bytes))
        return historyFault(tooLarge);
    const FileText file(bytes);
    Lines lines(file.text(), 0, 0, progress);
    std::string_view text;
    bool tooLong = false;
    HistoryRead result;
    std::vector<int> drawLines;
    std::vector<bool> issued;
    while (lines.next(text, tooLong)) {
        if (lines.number() > kMaxHistoryLines || std::int64_t(lines.read()) > kMaxHistoryBytes)
            return historyFault(historyTooLarge());
        if (tooLong) {
            result.rejected.push_back({lines.number(), Fault::of(Fault::Code::HistoryLineTooLong)});
            continue;
        }
        if (isSkippedLine(text))
            continue;
        const std::optional<std::string> utf8 = lineText(text, legacy);
        if (!utf8)
            return historyFault(Fault::placed(Fault::of(Fault::Code::UnknownEncoding),
                                              Fault::Place::Line, lines.number()));
        Draw draw;
        const DrawLine line = drawLine(*utf8, lines.number(), draw);
        const bool firstLine = result.draws.empty() && result.rejected.empty();
        if (line.header || (line.fault && line.worded && firstLine))
            continue;
        if (line.fault) {
            result.rejected.push_back({lines.number(), line.fault});
            continue;
        }
        result.draws.push_back(std::move(draw));
        drawLines.push_back(lines.number());
        issued.push_back(line.issue);
    }
    if (lines.cancelled())
        return historyFault(Fault::of(Fault::Code::Cancelled));
    if (lines.number() == 0)
        return historyFault(Fault::of(Fault::Code::Empty));
    if (result.draws.empty() && result.rejected.empty())
        return historyFault(Fault::of(Fault::Code::NoDraws));
    orderByIssue(result.draws, drawLines, issued, result.rejected);
    return result;
}

}  // namespace lorvik
