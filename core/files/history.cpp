#include "core/files/history.h"

#include "core/files/lines.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace lorvik
{

namespace
{

bool isFieldSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';' || c == '"';
}

// Full-width separators as a Chinese keyboard types them, and a byte order mark, become spaces;
// a full-width colon becomes ':'. The text is UTF-8, where these three bytes start no other
// character.
std::string asciiSeparators(std::string_view utf8)
{
    static const char *const kSpaces[] = {"\xEF\xBC\x8C", "\xEF\xBC\x9B", "\xE3\x80\x81",
                                          "\xE3\x80\x80", "\xEF\xBB\xBF"};
    const char *const colon = "\xEF\xBC\x9A";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::string_view three = utf8.substr(i, 3);
        if (std::any_of(std::begin(kSpaces), std::end(kSpaces),
                        [&](const char *space) { return three == space; })) {
            out += ' ';
            i += 3;
        } else if (three == colon) {
            out += ':';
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
    // The field as a fault quotes it: at most 12 characters.
    std::string quoted() const { return shortText(text, 24, 12); }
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

// The digits of an issue number, or the field as it is for an id of another form.
std::string issueText(const Field &field, bool &numeric)
{
    numeric = field.isDigits() || isWrittenIssue(field);
    if (!isWrittenIssue(field))
        return std::string(field.text);
    return std::string(field.text.substr(
        kIssueStart.size(), field.text.size() - kIssueStart.size() - kIssueEnd.size()));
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

bool isRealDay(int year, int month, int day)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string twoDigits(int value)
{
    return std::string{char('0' + value / 10), char('0' + value % 10)};
}

// The day of a date as players write it, 2026-01-01, 2026/1/1, 2026年1月1日 or 20260101, in
// yyyy-MM-dd; an empty text when the field is none or not a real day from 1980 to 2099.
std::string dateOf(const Field &field)
{
    int at = 0;
    int year = 0, month = 0, day = 0;
    if (field.length() == 8 && field.isDigits()) {
        year = digitsAt(field, at, 4);
        month = digitsAt(field, at, 2);
        day = digitsAt(field, at, 2);
    } else if (looksLikeDate(field)) {
        year = digitsAt(field, at, 4);
        const bool chinese = field.has(at, "年");
        const std::string_view between = chinese ? "月" : field.has(at, "-") ? "-" : "/";
        at += chinese ? int(std::strlen("年")) : 1;
        month = digitsAt(field, at, 2);
        if (!field.has(at, between))
            return "";
        at += int(between.size());
        day = digitsAt(field, at, 2);
        if (chinese && field.has(at, "日"))
            at += int(std::strlen("日"));
        if (at != field.length())
            return "";
    }
    if (year < 1980 || year > 2099 || !isRealDay(year, month, day))
        return "";
    return std::to_string(year) + '-' + twoDigits(month) + '-' + twoDigits(day);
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
    bool issue = false;   // the id is an issue number, digits only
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

// Where the date is: first, or after the issue number. An eight-digit field is a date only after
// the issue and only when it is a real day, so an issue such as 2026001 or 20260101 that leads
// the line stays the issue; other dates are known by their shape, and a wrong one is reported.
int dateField(const Field *fields, int count)
{
    if (count > 0 && looksLikeDate(fields[0]))
        return 0;
    if (count > 1 &&
        (looksLikeDate(fields[1]) ||
         (fields[1].length() == 8 && fields[1].isDigits() && !dateOf(fields[1]).empty())))
        return 1;
    return -1;
}

// The date and time from `at` on into draw.date; returns the first field after them, or -1 with
// the fault.
int readDate(const Field *fields, int count, int at, Draw &draw, Fault &fault)
{
    draw.date = dateOf(fields[at]);
    if (draw.date.empty()) {
        fault = Fault::at(Fault::Code::HistoryBadDate, fields[at].quoted());
        return -1;
    }
    ++at;
    if (at < count && fields[at].contains(':')) {
        const std::string time = timeOf(fields[at]);
        if (time.empty()) {
            fault = Fault::at(Fault::Code::HistoryBadTime, fields[at].quoted());
            return -1;
        }
        draw.date += ' ' + time;
        ++at;
    }
    return at;
}

// The draw of a line whose text is UTF-8 with ASCII separators.
DrawLine drawLine(std::string_view text, int lineNumber, Draw &draw)
{
    constexpr int kMostFields = kDrawn + 3;  // issue, date and time before the numbers
    Field fields[kMostFields];
    bool anyNumber = false;
    const int count = splitFields(text, fields, kMostFields, anyNumber);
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
    const bool hasId = date == 1 || (date < 0 && first == 1);
    draw.id = hasId ? issueText(fields[0], line.issue) : std::to_string(lineNumber);
    draw.hasIssue = hasId;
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

// Issue numbers in numeric order, however many digits, leading zeros aside.
int compareIssues(std::string_view a, std::string_view b)
{
    const auto significant = [](std::string_view issue) {
        std::size_t zeros = 0;
        while (zeros + 1 < issue.size() && issue[zeros] == '0')
            ++zeros;
        return issue.substr(zeros);
    };
    const std::string_view x = significant(a), y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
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
