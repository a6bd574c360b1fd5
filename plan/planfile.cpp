#include "planfile.h"

#include "core/plan/parse.h"
#include "gamerules.h"
#include "safefile.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QTextCodec>
#include <QTime>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace lorvik
{

namespace
{

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kMaxJsonBytes = 64 * kMiB;
// 10 million tickets of 10 numbers are 310 MB as 导出 writes them; room for wider separators.
constexpr qint64 kMaxTicketTextBytes = 512 * kMiB;
constexpr int kMaxTicketLines = 10'000'000;
constexpr qint64 kMaxHistoryBytes = 256 * kMiB;
constexpr int kMaxHistoryLines = 1'000'000;
constexpr int kMaxLineBytes = 4096;
constexpr int kPiece = 64 * 1024;  // bytes read at a time where a whole line is not needed
constexpr qint64 kExportReportEvery = 1 << 18;
constexpr int kHistoryChunk = 64;  // most draws per unit of work and per progress report

const char kFormat[] = "lorvik-plan";
// Version 2 added the reduced kind; other plans are still written as version 1, which every
// earlier program reads.
constexpr int kVersion = 2;
constexpr int kReducedVersion = 2;

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + kMiB - 1) / kMiB);
}

// Bytes left to read, or -1 when the device cannot tell.
qint64 bytesLeft(const QIODevice &device)
{
    return device.isSequential() ? -1 : device.size() - device.pos();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The errno of a read that just failed; one that left none is reported as an I/O fault.
int readError()
{
    return errno != 0 ? errno : EIO;
}

QString systemFault(int error)
{
    return faultText(Fault::system(error));
}

// ---- Text encodings --------------------------------------------------------------------------

// A UTF-16 text after its byte order mark, read as UTF-8 a piece at a time. An unpaired surrogate
// and an odd last byte become U+FFFD.
class Utf16Reader : public QIODevice
{
public:
    Utf16Reader(QIODevice &source, bool bigEndian) : source_(source), bigEndian_(bigEndian)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 given = 0;
        while (given < maxSize) {
            if (at_ == utf8_.size() && !convertMore())
                break;
            const qint64 n = qMin<qint64>(maxSize - given, qint64(utf8_.size() - at_));
            std::memcpy(data + given, utf8_.data() + at_, size_t(n));
            at_ += size_t(n);
            given += n;
        }
        return given == 0 && failed_ ? -1 : given;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // The next piece of the source as UTF-8; false at the end or on a read fault.
    bool convertMore()
    {
        utf8_.clear();
        at_ = 0;
        char raw[kPiece];
        int have = 0;
        if (odd_ >= 0)
            raw[have++] = char(odd_);
        odd_ = -1;
        errno = 0;
        const qint64 got = source_.read(raw + have, kPiece - have);
        if (got < 0) {
            failed_ = true;
            return false;
        }
        if (got == 0) {
            if (have == 0 && high_ == 0)
                return false;
            append(0xFFFD);  // a character cut short by the end
            high_ = 0;
            return true;
        }
        const int total = have + int(got);
        int i = 0;
        for (; i + 1 < total; i += 2) {
            const uint a = static_cast<unsigned char>(raw[i]);
            const uint b = static_cast<unsigned char>(raw[i + 1]);
            unit(bigEndian_ ? a << 8 | b : b << 8 | a);
        }
        if (i < total)
            odd_ = static_cast<unsigned char>(raw[i]);
        return true;
    }

    void unit(uint u)
    {
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high_ != 0) {
            if (low) {
                append(0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            append(0xFFFD);
            high_ = 0;
        }
        if (high)
            high_ = u;
        else
            append(low ? 0xFFFD : u);
    }

    void append(uint c)
    {
        if (c < 0x80) {
            utf8_ += char(c);
        } else if (c < 0x800) {
            utf8_ += char(0xC0 | c >> 6);
            utf8_ += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8_ += char(0xE0 | c >> 12);
            utf8_ += char(0x80 | (c >> 6 & 0x3F));
            utf8_ += char(0x80 | (c & 0x3F));
        } else {
            utf8_ += char(0xF0 | c >> 18);
            utf8_ += char(0x80 | (c >> 12 & 0x3F));
            utf8_ += char(0x80 | (c >> 6 & 0x3F));
            utf8_ += char(0x80 | (c & 0x3F));
        }
    }

    QIODevice &source_;
    const bool bigEndian_;
    std::string utf8_;
    size_t at_ = 0;
    int odd_ = -1;   // a byte of the source not yet paired
    uint high_ = 0;  // a high surrogate waiting for its low one
    bool failed_ = false;
};

// The text of a device as UTF-8 after any byte order mark; UTF-16 is converted as it is read, in
// constant memory.
class TextSource
{
public:
    explicit TextSource(QIODevice &device) : device_(device)
    {
        const QByteArray mark = device.peek(3);
        if (mark.startsWith("\xFF\xFE") || mark.startsWith("\xFE\xFF")) {
            device.skip(2);
            utf16_ = std::make_unique<Utf16Reader>(device, mark.startsWith('\xFE'));
        } else if (mark == "\xEF\xBB\xBF") {
            device.skip(3);
        }
    }

    QIODevice &device() { return utf16_ ? *utf16_ : device_; }
    // The bytes of the file left, or -1 when the device cannot tell.
    qint64 fileLeft() const { return bytesLeft(device_); }
    // At least this many bytes of UTF-8 are left (every UTF-16 unit gives one or more), or -1.
    qint64 left() const
    {
        const qint64 bytes = fileLeft();
        return utf16_ && bytes > 0 ? bytes / 2 : bytes;
    }

private:
    QIODevice &device_;
    std::unique_ptr<Utf16Reader> utf16_;
};

// Where the text starts: the piece from its first byte that is not blank, and what came before.
struct Lead {
    QByteArray rest;     // from the first byte that is not blank to the end of its piece
    int lines = 0;       // line ends before it
    qint64 skipped = 0;  // blank bytes before it
    bool end = false;    // the text is all blank
    int error = 0;       // errno of a failed read
};

// Reads past the leading blanks, at most `most` bytes of them.
Lead leadOf(QIODevice &device, qint64 most)
{
    Lead lead;
    char piece[kPiece];
    while (lead.skipped < most) {
        errno = 0;
        const qint64 got = device.read(piece, kPiece);
        if (got < 0) {
            lead.error = readError();
            return lead;
        }
        if (got == 0) {
            lead.end = true;
            return lead;
        }
        for (int i = 0; i < got; ++i) {
            if (!isBlank(piece[i])) {
                lead.rest = QByteArray(piece + i, int(got) - i);
                return lead;
            }
            lead.lines += piece[i] == '\n';
            ++lead.skipped;
        }
    }
    return lead;
}

// ---- Plan files ------------------------------------------------------------------------------

// A ticket of a list starts a line of its own; the list ends on one.
const char kTicketLine[] = "\n        ";
const char kTicketsEnd[] = "\n    ]";

void appendNumbers(QByteArray &out, const NumberSet &set)
{
    out += '[';
    bool first = true;
    for (int number : set.numbers()) {
        if (!first)
            out += ", ";
        out += QByteArray::number(number);
        first = false;
    }
    out += ']';
}

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().left(12);
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QStringLiteral("[…]");
    case QJsonValue::Object:
        return QStringLiteral("{…}");
    default:
        return QStringLiteral("null");
    }
}

bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && std::floor(value.toDouble()) == value.toDouble();
}

bool integerOf(const QJsonValue &value, int low, int high, int &out)
{
    const double d = value.toDouble();
    if (!isInteger(value) || !(d >= low && d <= high))
        return false;
    out = int(d);
    return true;
}

// A list of distinct numbers 01 .. 80; the fault without its place, or an empty text.
QString numbersOf(const QJsonValue &value, NumberSet &out)
{
    if (!value.isArray())
        return QStringLiteral("须为号码列表");
    out = NumberSet();
    const QJsonArray array = value.toArray();
    for (const QJsonValue element : array) {
        int number = 0;
        if (!isInteger(element))
            return QStringLiteral("“%1”不是号码").arg(jsonText(element));
        if (!integerOf(element, 1, kNumbers, number))
            return QStringLiteral("号码“%1”超出01–80").arg(jsonText(element));
        if (out.contains(number))
            return QStringLiteral("号码“%1”重复").arg(number);
        out.insert(number);
    }
    return QString();
}

QString fieldNumbers(const QJsonObject &object, const QString &field, NumberSet &out)
{
    const QJsonValue value = object.value(field);
    if (value.isUndefined())
        return QStringLiteral("缺少“%1”").arg(field);
    const QString fault = numbersOf(value, out);
    if (fault.isEmpty())
        return fault;
    return QStringLiteral("“%1”").arg(field) +
           (value.isArray() ? QStringLiteral("：") : QString()) + fault;
}

QString fieldPlayType(const QJsonObject &object, int &playType)
{
    const QJsonValue value = object.value(QStringLiteral("playType"));
    if (value.isUndefined())
        return QStringLiteral("缺少“playType”");
    if (!integerOf(value, 1, kPlayTypes, playType))
        return QStringLiteral("“playType”须为1到10");
    return QString();
}

// The list of tickets; `wrongWith(ticket)` says what is wrong with one, or an empty text.
template <typename Check>
QString fieldTickets(const QJsonObject &object, Check wrongWith, std::vector<NumberSet> &out)
{
    const QJsonValue value = object.value(QStringLiteral("tickets"));
    if (value.isUndefined())
        return QStringLiteral("缺少“tickets”");
    if (!value.isArray())
        return QStringLiteral("“tickets”须为注的列表");
    const QJsonArray tickets = value.toArray();
    out.reserve(tickets.size());
    for (int i = 0; i < tickets.size(); ++i) {
        NumberSet ticket;
        QString fault = numbersOf(tickets[i], ticket);
        if (fault.isEmpty())
            fault = wrongWith(ticket);
        if (!fault.isEmpty())
            return QStringLiteral("第%1注：").arg(i + 1) + fault;
        out.push_back(ticket);
    }
    return QString();
}

PlanRead failed(const QString &error)
{
    PlanRead result;
    result.error = error;
    return result;
}

// Whether some object of the text names a key twice. Qt's parser loses memory on such objects,
// and a plan never repeats a key, so they are refused before it sees them. Also refuses nesting
// deeper than that parser takes.
bool repeatsAKey(const QByteArray &json)
{
    struct Level {
        bool object;
        QSet<QByteArray> keys;
    };
    constexpr int kMaxDepth = 1024;
    std::vector<Level> levels;
    const char *at = json.constData();
    const char *const end = at + json.size();
    while (at < end) {
        const char c = *at++;
        if (c == '{' || c == '[') {
            if (levels.size() >= kMaxDepth)
                return true;
            levels.push_back({c == '{', {}});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == '"') {
            const char *const start = at;
            bool escaped = false;
            while (at < end && *at != '"') {
                escaped |= *at == '\\';
                at += *at == '\\' ? 2 : 1;
            }
            if (at >= end)
                return false;  // unterminated: the parser refuses it
            QByteArray key(start, int(at - start));
            ++at;
            const char *next = at;
            while (next < end && isBlank(*next))
                ++next;
            if (next == end || *next != ':' || levels.empty() || !levels.back().object)
                continue;
            if (escaped)  // compare keys as the parser will read them
                key =
                    QJsonDocument::fromJson("[\"" + key + "\"]").array().at(0).toString().toUtf8();
            if (levels.back().keys.contains(key))
                return true;
            levels.back().keys.insert(key);
        }
    }
    return false;
}

// A reduced bet: its play type, its numbers, the promise and tickets of the play type drawn
// from the numbers. Whether the tickets keep the promise is the checker's to say.
PlanRead reducedFromJson(const QJsonObject &object)
{
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    QString fault = fieldPlayType(object, plan.playType);
    if (fault.isEmpty())
        fault = fieldNumbers(object, QStringLiteral("numbers"), plan.numbers);
    if (!fault.isEmpty())
        return failed(fault);
    const QJsonValue ifDrawn = object.value(QStringLiteral("ifDrawn"));
    const int pool = plan.numbers.size();
    if (ifDrawn.isUndefined())
        return failed(QStringLiteral("缺少“ifDrawn”"));
    if (!integerOf(ifDrawn, 1, qMin(pool, kDrawn), plan.promise.ifDrawn))
        return failed(QStringLiteral("“ifDrawn”须为1到%1").arg(qMax(1, qMin(pool, kDrawn))));
    const QJsonValue hits = object.value(QStringLiteral("hits"));
    const int mostHits = qMin(plan.playType, plan.promise.ifDrawn);
    if (hits.isUndefined())
        return failed(QStringLiteral("缺少“hits”"));
    if (!integerOf(hits, 1, mostHits, plan.promise.hits))
        return failed(QStringLiteral("“hits”须为1到%1").arg(mostHits));
    fault = fieldTickets(
        object,
        [&plan](const NumberSet &ticket) {
            if (ticket.size() != plan.playType)
                return QStringLiteral("须有%1个号码").arg(plan.playType);
            if ((ticket & plan.numbers).size() != ticket.size())
                return QStringLiteral("号码须在“numbers”之中");
            return QString();
        },
        plan.tickets);
    if (fault.isEmpty() && plan.tickets.empty())
        fault = QStringLiteral("“tickets”是空的");
    if (!fault.isEmpty())
        return failed(fault);
    return PlanRead{plan, QString()};
}

PlanRead planFromJson(const QByteArray &data)
{
    const QString notAPlan = QStringLiteral("不是Lorvik方案文件");
    if (repeatsAKey(data))
        return failed(notAPlan);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return failed(notAPlan);
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        return failed(notAPlan);

    const QJsonValue versionValue = object.value(QStringLiteral("version"));
    int version = 0;
    if (versionValue.isUndefined())
        return failed(QStringLiteral("缺少“version”"));
    if (!integerOf(versionValue, 1, std::numeric_limits<int>::max(), version))
        return failed(QStringLiteral("“version”须为正整数"));
    if (version > kVersion)
        return failed(QStringLiteral("版本%1的方案需要更新的程序").arg(version));

    const QJsonValue kindValue = object.value(QStringLiteral("kind"));
    if (kindValue.isUndefined())
        return failed(QStringLiteral("缺少“kind”"));
    const QString kind = kindValue.toString();
    Plan plan;
    if (kind == QLatin1String("fushi"))
        plan.kind = Plan::Kind::Multiple;
    else if (kind == QLatin1String("dantuo"))
        plan.kind = Plan::Kind::BankerDrag;
    else if (kind == QLatin1String("tickets") ||
             (kind == QLatin1String("reduced") && version >= kReducedVersion))
        plan.kind = Plan::Kind::Tickets;
    else
        return failed(version >= kReducedVersion
                          ? QStringLiteral("“kind”须为fushi、dantuo、tickets或reduced")
                          : QStringLiteral("“kind”须为fushi、dantuo或tickets"));
    if (kind == QLatin1String("reduced"))
        return reducedFromJson(object);

    if (plan.kind == Plan::Kind::Tickets) {
        const QString fault = fieldTickets(
            object,
            [](const NumberSet &ticket) {
                return ticket.size() < 1 || ticket.size() > kPlayTypes
                           ? QStringLiteral("须有1到10个号码")
                           : QString();
            },
            plan.tickets);
        return fault.isEmpty() ? PlanRead{plan, QString()} : failed(fault);
    }

    QString fault = fieldPlayType(object, plan.playType);
    if (!fault.isEmpty())
        return failed(fault);
    if (plan.kind == Plan::Kind::Multiple) {
        fault = fieldNumbers(object, QStringLiteral("numbers"), plan.numbers);
    } else {
        fault = fieldNumbers(object, QStringLiteral("bankers"), plan.bankers);
        if (fault.isEmpty())
            fault = fieldNumbers(object, QStringLiteral("drags"), plan.numbers);
        if (fault.isEmpty() && !(plan.bankers & plan.numbers).isEmpty())
            fault = QStringLiteral("胆码不能同时是拖码");
    }
    if (!fault.isEmpty())
        return failed(fault);
    // A plan with too few numbers is kept as the slip was: the slip says what it lacks.
    return PlanRead{plan, QString()};
}

// ---- Lines -----------------------------------------------------------------------------------

// Reads a device line by line through a large buffer; longer lines than kMaxLineBytes are
// reported, not kept. A read fault ends the lines; error() then gives its errno.
class LineReader
{
public:
    explicit LineReader(QIODevice &device) : device_(device), buffer_(1 << 20) {}
    // Starts with the text of `lead` (already read from the device), counting its lines before.
    LineReader(QIODevice &device, const Lead &lead) : LineReader(device)
    {
        std::memcpy(buffer_.data(), lead.rest.constData(), size_t(lead.rest.size()));
        end_ = size_t(lead.rest.size());
        number_ = lead.lines;
        read_ = lead.skipped + lead.rest.size();
    }

    // False at the end. `tooLong` is set for a line beyond kMaxLineBytes, whose text is dropped.
    bool next(const char *&text, int &length, bool &tooLong)
    {
        tooLong = false;
        for (;;) {
            const char *const start = buffer_.data() + begin_;
            const char *const newline =
                static_cast<const char *>(std::memchr(start, '\n', end_ - begin_));
            if (newline) {
                text = start;
                length = int(newline - start);
                begin_ = size_t(newline - buffer_.data()) + 1;
                tooLong = length > kMaxLineBytes;
                break;
            }
            if (end_ - begin_ > size_t(kMaxLineBytes)) {
                skipLine();
                tooLong = true;
                text = buffer_.data();
                length = 0;
                break;
            }
            if (!fill()) {
                if (begin_ == end_ || cancelled_)
                    return false;
                text = buffer_.data() + begin_;  // fill() moved the line to the front
                length = int(end_ - begin_);
                begin_ = end_;
                break;
            }
        }
        ++number_;
        while (length > 0 && text[length - 1] == '\r')
            --length;
        return true;
    }
    int number() const { return number_; }
    int error() const { return error_; }
    bool cancelled() const { return cancelled_; }

    // Reports the bytes read against `total` after each piece, and ends the lines on a cancel.
    void watch(Progress *progress, qint64 total)
    {
        progress_ = progress;
        total_ = total;
    }

private:
    // Moves the partial line to the front and reads more after it; false at the end.
    bool fill()
    {
        if (atEnd_)
            return false;
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        errno = 0;
        const qint64 got = device_.read(buffer_.data() + end_, qint64(buffer_.size() - end_));
        if (got <= 0) {
            if (got < 0)
                error_ = readError();
            atEnd_ = true;
            return false;
        }
        end_ += size_t(got);
        read_ += got;
        if (progress_) {
            progress_->report(read_, total_);
            if (progress_->cancelled()) {
                cancelled_ = atEnd_ = true;
                return false;
            }
        }
        return true;
    }

    void skipLine()
    {
        for (;;) {
            const char *const start = buffer_.data() + begin_;
            const char *const newline =
                static_cast<const char *>(std::memchr(start, '\n', end_ - begin_));
            if (newline) {
                begin_ = size_t(newline - buffer_.data()) + 1;
                return;
            }
            begin_ = end_;
            if (!fill())
                return;
        }
    }

    QIODevice &device_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool atEnd_ = false;
    int number_ = 0;
    Progress *progress_ = nullptr;
    qint64 total_ = 0;
    qint64 read_ = 0;
    bool cancelled_ = false;
    int error_ = 0;
};

// Blank lines and comments carry nothing.
bool skipped(const char *text, int length)
{
    int i = 0;
    while (i < length && isBlank(text[i]))
        ++i;
    if (i + 3 <= length && std::memcmp(text + i, "\xEF\xBB\xBF", 3) == 0)  // byte order mark
        i += 3;
    while (i < length && isBlank(text[i]))
        ++i;
    return i == length || text[i] == '#';
}

bool isAsciiTokenChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// 1 .. 80 for a decimal number of the slip, 0 for one out of range, -1 for no number.
int numberValue(const char *token, int length)
{
    int value = 0;
    for (int i = 0; i < length; ++i) {
        if (token[i] < '0' || token[i] > '9')
            return -1;
        value = qMin(value * 10 + (token[i] - '0'), 1000);
    }
    return value >= 1 && value <= kNumbers ? value : 0;
}

// A ticket line of plain ASCII as 导出 writes it; false sends the line to the full parser.
bool quickTicket(const char *text, int length, NumberSet &ticket)
{
    ticket = NumberSet();
    int count = 0;
    int i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            return false;
        if (!isAsciiTokenChar(c)) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && isAsciiTokenChar(static_cast<unsigned char>(text[i])))
            ++i;
        const int value = numberValue(text + start, i - start);
        if (value <= 0 || ticket.contains(value))
            return false;
        ticket.insert(value);
        ++count;
    }
    return count >= 1 && count <= kPlayTypes;
}

PlanRead ticketsTooLarge(qint64 fileSize)
{
    return failed(QStringLiteral("文件太大（%1 MB）：注单最多%2 MB")
                      .arg(megabytes(fileSize))
                      .arg(megabytes(kMaxTicketTextBytes)));
}

// The ticket list from the lead on; `left` and `fileLeft` as TextSource told them before it.
PlanRead planFromTicketText(QIODevice &device, const Lead &lead, qint64 left, qint64 fileLeft,
                            Progress *progress)
{
    if (left > kMaxTicketTextBytes)
        return ticketsTooLarge(fileLeft);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    LineReader lines(device, lead);
    lines.watch(progress, left);
    const char *text = nullptr;
    int length = 0;
    bool tooLong = false;
    qint64 read = lead.skipped;
    while (lines.next(text, length, tooLong)) {
        const auto place = [&] { return QStringLiteral("第%1行：").arg(lines.number()); };
        read += length + 1;
        if (read > kMaxTicketTextBytes)
            return failed(
                QStringLiteral("文件太大：注单最多%1 MB").arg(megabytes(kMaxTicketTextBytes)));
        if (tooLong)
            return failed(place() + QStringLiteral("太长，不是一注"));
        if (skipped(text, length))
            continue;
        if (plan.tickets.size() >= kMaxTicketLines)
            return failed(place() + QStringLiteral("注单超过%1注，无法打开").arg(kMaxTicketLines));
        NumberSet ticket;
        if (!quickTicket(text, length, ticket)) {
            const NumbersParse parsed = parseNumbers(std::string_view(text, size_t(length)));
            if (parsed.fault)
                return failed(place() + faultText(parsed.fault));
            if (parsed.numbers.size() < 1 || parsed.numbers.size() > kPlayTypes)
                return failed(place() + QStringLiteral("须有1到10个号码"));
            ticket = NumberSet::of(parsed.numbers);
        }
        // Room for as many lines as long as the first one.
        if (plan.tickets.empty() && left > 0)
            plan.tickets.reserve(size_t(qMin<qint64>(kMaxTicketLines, left / (length + 1) + 16)));
        plan.tickets.push_back(ticket);
    }
    if (lines.cancelled())
        return failed(faultText(Fault::of(Fault::Code::Cancelled)));
    if (lines.error())
        return failed(systemFault(lines.error()));
    if (plan.tickets.empty())
        return failed(QStringLiteral("文件里没有注"));
    return PlanRead{plan, QString()};
}

// ---- History ---------------------------------------------------------------------------------

bool isFieldSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';' || c == '"';
}

// A line in UTF-8 when it is valid UTF-8, else in GB18030 as Chinese spreadsheet programs write
// it. ASCII, and so every digit and separator, reads alike in both.
QString decodedLine(const char *text, int length)
{
    QTextCodec::ConverterState state;
    const QString utf8 = QTextCodec::codecForMib(106)->toUnicode(text, length, &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return utf8;
    static QTextCodec *const gb18030 = QTextCodec::codecForName("GB18030");
    return gb18030 ? gb18030->toUnicode(text, length) : utf8;
}

// Full-width separators as a Chinese keyboard types them, and a byte order mark, become spaces;
// a full-width colon becomes ':'.
QByteArray asciiSeparators(const char *text, int length)
{
    QString line = decodedLine(text, length);
    for (QChar &c : line)
        if (c == QChar(0xFF0C) || c == QChar(0xFF1B) || c == QChar(0x3001) || c == QChar(0x3000) ||
            c == QChar(0xFEFF))
            c = QLatin1Char(' ');
        else if (c == QChar(0xFF1A))
            c = QLatin1Char(':');
    return line.toUtf8();
}

struct Field {
    const char *text;
    int length;

    bool isDigits(int from, int to) const
    {
        for (int i = from; i < to; ++i)
            if (text[i] < '0' || text[i] > '9')
                return false;
        return from < to;
    }
    bool isDigits() const { return isDigits(0, length); }
    bool has(int at, const char *word) const
    {
        const int size = int(std::strlen(word));
        return at >= 0 && at + size <= length && std::memcmp(text + at, word, size_t(size)) == 0;
    }
    bool contains(char c) const { return std::memchr(text, c, size_t(length)) != nullptr; }
    QString toString() const { return QString::fromUtf8(text, length); }
    // The field as a message quotes it: at most 12 characters.
    QString quoted() const { return QString::fromUtf8(text, qMin(length, 24)).left(12); }
};

const char kIssueStart[] = "第";
const char kIssueEnd[] = "期";

// 第2026001期: the digits between 第 and 期.
bool isWrittenIssue(const Field &field)
{
    const int start = int(sizeof kIssueStart) - 1;
    const int end = field.length - int(sizeof kIssueEnd) + 1;
    return field.has(0, kIssueStart) && field.has(end, kIssueEnd) && field.isDigits(start, end);
}

// The digits of an issue number, or the field as it is for an id of another form.
QString issueText(const Field &field, bool &numeric)
{
    numeric = field.isDigits() || isWrittenIssue(field);
    if (!isWrittenIssue(field))
        return field.toString();
    const int start = int(sizeof kIssueStart) - 1;
    return QString::fromLatin1(field.text + start,
                               field.length - start - int(sizeof kIssueEnd) + 1);
}

// Reads up to `most` digits at `at`, at least one; -1 when there is none.
int digitsAt(const Field &field, int &at, int most)
{
    int value = 0;
    const int start = at;
    while (at < field.length && at - start < most && field.text[at] >= '0' && field.text[at] <= '9')
        value = value * 10 + (field.text[at++] - '0');
    return at > start ? value : -1;
}

// A field shaped as a written date: four digits then '-', '/' or 年.
bool looksLikeDate(const Field &field)
{
    return field.isDigits(0, 4) && (field.has(4, "-") || field.has(4, "/") || field.has(4, "年"));
}

// The day of a date as players write it, 2026-01-01, 2026/1/1, 2026年1月1日 or 20260101, in
// yyyy-MM-dd; an empty text when the field is none or not a real day from 1980 to 2099.
QString dateOf(const Field &field)
{
    int at = 0;
    int year = 0, month = 0, day = 0;
    if (field.length == 8 && field.isDigits()) {
        year = digitsAt(field, at, 4);
        month = digitsAt(field, at, 2);
        day = digitsAt(field, at, 2);
    } else if (looksLikeDate(field)) {
        year = digitsAt(field, at, 4);
        const bool chinese = field.has(at, "年");
        const char *const between = chinese ? "月" : field.has(at, "-") ? "-" : "/";
        at += chinese ? int(std::strlen("年")) : 1;
        month = digitsAt(field, at, 2);
        if (!field.has(at, between))
            return QString();
        at += int(std::strlen(between));
        day = digitsAt(field, at, 2);
        if (chinese && field.has(at, "日"))
            at += int(std::strlen("日"));
        if (at != field.length)
            return QString();
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1980 || year > 2099)
        return QString();
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// 21:30 or 21:30:00 as HH:mm or HH:mm:ss; an empty text when the field is no time of day.
QString timeOf(const Field &field)
{
    int at = 0;
    const int hours = digitsAt(field, at, 2);
    int parts[2] = {-1, 0};  // minutes and seconds, two digits each
    int count = 0;
    while (count < 2 && field.has(at, ":")) {
        const int from = ++at;
        parts[count++] = digitsAt(field, at, 2);
        if (at - from != 2)
            return QString();
    }
    const QTime time(hours, parts[0], parts[1]);
    if (at != field.length || count == 0 || !time.isValid())
        return QString();
    return time.toString(count == 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// What a history line holds besides its numbers: where the numbers start, the id and the date.
struct DrawLine {
    bool header = false;  // no field of digits alone: a header line
    bool issue = false;   // the id is an issue number, digits only
    bool worded = false;  // the first field has no digit: a header when it is the first line
    QString fault;
};

// Splits a line into its fields; the count of fields beyond `most` is counted but not kept.
int splitFields(const char *text, int length, Field *fields, int most, bool &anyNumber)
{
    int count = 0;
    anyNumber = false;
    for (int i = 0; i < length;) {
        if (isFieldSeparator(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && !isFieldSeparator(text[i]))
            ++i;
        const Field field{text + start, i - start};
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
    if (count > 1 && (looksLikeDate(fields[1]) || (fields[1].length == 8 && fields[1].isDigits() &&
                                                   !dateOf(fields[1]).isEmpty())))
        return 1;
    return -1;
}

// The date and time from `at` on into draw.date; returns the first field after them, or -1 with
// the fault.
int readDate(const Field *fields, int count, int at, Draw &draw, QString &fault)
{
    draw.date = dateOf(fields[at]);
    if (draw.date.isEmpty()) {
        fault = QStringLiteral("“%1”不是有效日期").arg(fields[at].quoted());
        return -1;
    }
    ++at;
    if (at < count && fields[at].contains(':')) {
        const QString time = timeOf(fields[at]);
        if (time.isEmpty()) {
            fault = QStringLiteral("“%1”不是有效时间").arg(fields[at].quoted());
            return -1;
        }
        draw.date += QLatin1Char(' ') + time;
        ++at;
    }
    return at;
}

DrawLine drawLine(const char *text, int length, int lineNumber, Draw &draw)
{
    QByteArray converted;
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            converted = asciiSeparators(text, length);
            text = converted.constData();
            length = converted.size();
            break;
        }
    constexpr int kMostFields = kDrawn + 3;  // issue, date and time before the numbers
    Field fields[kMostFields];
    bool anyNumber = false;
    const int count = splitFields(text, length, fields, kMostFields, anyNumber);
    DrawLine line;
    line.worded = count > 0 && !std::any_of(fields[0].text, fields[0].text + fields[0].length,
                                            [](char c) { return c >= '0' && c <= '9'; });
    if (!anyNumber) {
        line.header = true;
        return line;
    }
    const int date = dateField(fields, qMin(count, kMostFields));
    int first = count - kDrawn;
    if (date >= 0) {
        first = readDate(fields, qMin(count, kMostFields), date, draw, line.fault);
        if (first < 0)
            return line;
        if (count - first != kDrawn) {
            line.fault = QStringLiteral("日期后须为20个号码，实有%1个").arg(count - first);
            return line;
        }
    } else if (isWrittenIssue(fields[0]) && count != kDrawn + 1) {
        line.fault = QStringLiteral("期号后须为20个号码，实有%1个").arg(count - 1);
        return line;
    } else if (count != kDrawn && count != kDrawn + 1) {
        line.fault = QStringLiteral("须为20个号码（或期号加20个号码），实有%1个").arg(count);
        return line;
    }
    const bool hasId = date == 1 || (date < 0 && first == 1);
    draw.id = hasId ? issueText(fields[0], line.issue) : QString::number(lineNumber);
    draw.numbers = NumberSet();
    for (int i = first; i < count; ++i) {
        const int value = numberValue(fields[i].text, fields[i].length);
        if (value < 0)
            line.fault = QStringLiteral("“%1”不是号码").arg(fields[i].quoted());
        else if (value == 0)
            line.fault = QStringLiteral("“%1”超出01–80").arg(fields[i].quoted());
        else if (draw.numbers.contains(value))
            line.fault = QStringLiteral("“%1”重复").arg(fields[i].quoted());
        if (!line.fault.isEmpty())
            return line;
        draw.numbers.insert(value);
    }
    return line;
}

// Issue numbers in numeric order, however many digits, leading zeros aside.
int compareIssues(const QString &a, const QString &b)
{
    const auto significant = [](const QString &issue) {
        int zeros = 0;
        while (zeros + 1 < issue.size() && issue[zeros] == QLatin1Char('0'))
            ++zeros;
        return QStringView(issue).mid(zeros);
    };
    const QStringView x = significant(a), y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

// The draws with an issue number put in issue order in the places they hold, the others staying
// where they are; a repeated issue is rejected naming the line that gave it first. `lines` and
// `issued` tell each draw's line and whether it has an issue number.
void orderByIssue(QVector<Draw> &draws, const QVector<int> &lines, const QVector<bool> &issued,
                  QVector<RejectedLine> &rejected)
{
    std::vector<int> order;
    for (int i = 0; i < draws.size(); ++i)
        if (issued[i])
            order.push_back(i);
    const auto before = [&](int a, int b) { return compareIssues(draws[a].id, draws[b].id) < 0; };
    const auto outOfOrder = [&](int a, int b) { return !before(a, b); };
    if (std::adjacent_find(order.begin(), order.end(), outOfOrder) == order.end())
        return;
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<bool> repeated(size_t(draws.size()), false);
    size_t first = 0;
    for (size_t k = 1; k < order.size(); ++k) {
        if (before(order[first], order[k])) {
            first = k;
            continue;
        }
        repeated[size_t(order[k])] = true;
        rejected.append({lines[order[k]], QStringLiteral("期号%1与第%2行重复")
                                              .arg(draws[order[k]].id)
                                              .arg(lines[order[first]])});
    }
    QVector<Draw> ordered;
    ordered.reserve(draws.size());
    size_t next = 0;
    for (int i = 0; i < draws.size(); ++i) {
        if (!issued[i]) {
            ordered.append(draws[i]);
        } else if (!repeated[size_t(i)]) {
            while (repeated[size_t(order[next])])
                ++next;
            ordered.append(draws[order[next++]]);
        }
    }
    draws = std::move(ordered);
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const RejectedLine &a, const RejectedLine &b) { return a.line < b.line; });
}

// ---- Checking ticket lists -------------------------------------------------------------------

// Hit counts of one play type's tickets against four draws at once, so each ticket is loaded
// once for four draws.
[[gnu::always_inline]] inline void countHitsLoop(const quint64 *low, const quint64 *high, int count,
                                                 const quint64 *drawLow, const quint64 *drawHigh,
                                                 quint32 (*hits)[16])
{
    const quint64 l0 = drawLow[0], l1 = drawLow[1], l2 = drawLow[2], l3 = drawLow[3];
    const quint64 h0 = drawHigh[0], h1 = drawHigh[1], h2 = drawHigh[2], h3 = drawHigh[3];
    for (int i = 0; i < count; ++i) {
        const quint64 l = low[i];
        const quint64 h = high[i];
        ++hits[0][__builtin_popcountll(l & l0) + __builtin_popcountll(h & h0)];
        ++hits[1][__builtin_popcountll(l & l1) + __builtin_popcountll(h & h1)];
        ++hits[2][__builtin_popcountll(l & l2) + __builtin_popcountll(h & h2)];
        ++hits[3][__builtin_popcountll(l & l3) + __builtin_popcountll(h & h3)];
    }
}

using CountHits = void (*)(const quint64 *, const quint64 *, int, const quint64 *, const quint64 *,
                           quint32 (*)[16]);

void countHitsPortable(const quint64 *low, const quint64 *high, int count, const quint64 *drawLow,
                       const quint64 *drawHigh, quint32 (*hits)[16])
{
    countHitsLoop(low, high, count, drawLow, drawHigh, hits);
}

#if defined(__x86_64__)
// The same loop built for the popcount instruction, chosen at run time where the processor has
// it; the counts are the same either way.
__attribute__((target("popcnt"))) void countHitsPopcnt(const quint64 *low, const quint64 *high,
                                                       int count, const quint64 *drawLow,
                                                       const quint64 *drawHigh, quint32 (*hits)[16])
{
    countHitsLoop(low, high, count, drawLow, drawHigh, hits);
}
#endif

CountHits chooseCountHits()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("popcnt"))
        return countHitsPopcnt;
#endif
    return countHitsPortable;
}

const CountHits countHits = chooseCountHits();

// Ticket checks in a unit of work of checkHistory, and between two questions to the progress
// within a unit: some milliseconds' work. A unit holds as many draws as make about
// kChecksPerChunk checks, a multiple of four from 4 to kHistoryChunk; with so many tickets that
// four draws take longer, the progress is asked between spans of kTicketsPerAsk tickets.
constexpr qint64 kChecksPerChunk = qint64(1) << 22;
constexpr int kTicketsPerAsk = 1 << 20;

int historyChunk(qint64 tickets)
{
    return int(
        qBound<qint64>(4, kChecksPerChunk / qMax<qint64>(tickets, 1) / 4 * 4, kHistoryChunk));
}

// The tickets by play type, as flat arrays of masks; `whole` false when cancelled while sorting
// them. The arrays are counted first and taken whole, as growing one of millions of tickets moves
// it at once; the progress is asked every 65,536 tickets, new memory being slow to come by.
struct TicketGroups {
    std::vector<quint64> low[kPlayTypes + 1];
    std::vector<quint64> high[kPlayTypes + 1];
    bool whole = false;

    TicketGroups(const std::vector<NumberSet> &tickets, Progress *progress)
    {
        const auto cancelledAt = [&](int i) {
            return progress && i % 65536 == 0 && progress->cancelled();
        };
        std::array<size_t, kPlayTypes + 1> counts{};
        for (int i = 0; i < int(tickets.size()); ++i) {
            if (cancelledAt(i))
                return;
            const int p = tickets[size_t(i)].size();
            if (p >= 1 && p <= kPlayTypes)
                ++counts[size_t(p)];
        }
        for (int p = 1; p <= kPlayTypes; ++p) {
            low[p].reserve(counts[size_t(p)]);
            high[p].reserve(counts[size_t(p)]);
        }
        for (int i = 0; i < int(tickets.size()); ++i) {
            if (cancelledAt(i))
                return;
            const NumberSet &ticket = tickets[size_t(i)];
            const int p = ticket.size();
            if (p < 1 || p > kPlayTypes)
                continue;
            low[p].push_back(ticket.low);
            high[p].push_back(ticket.high);
        }
        whole = true;
    }
};

struct DrawResult {
    qint64 winningTickets = 0;
    Fen prize = 0;
};

// Checks the draws [from, to); false, with the results unfinished, once keepGoing() says to stop.
template <typename KeepGoing>
bool checkTicketDraws(const TicketGroups &groups, const QVector<Draw> &draws, int from, int to,
                      DrawResult *results, KeepGoing &&keepGoing)
{
    int sinceAsked = 0;
    for (int d = from; d < to; d += 4) {
        quint64 drawLow[4] = {};
        quint64 drawHigh[4] = {};
        const int n = qMin(4, to - d);
        for (int i = 0; i < n; ++i) {
            drawLow[i] = draws[d + i].numbers.low;
            drawHigh[i] = draws[d + i].numbers.high;
        }
        CheckResult checked[4];
        for (int p = 1; p <= kPlayTypes; ++p) {
            if (groups.low[p].empty())
                continue;
            quint32 hits[4][16] = {};
            const int count = int(groups.low[p].size());
            for (int first = 0; first < count; first += kTicketsPerAsk) {
                const int span = qMin(kTicketsPerAsk, count - first);
                if (sinceAsked >= kTicketsPerAsk) {
                    if (!keepGoing())
                        return false;
                    sinceAsked = 0;
                }
                sinceAsked += span;
                countHits(groups.low[p].data() + first, groups.high[p].data() + first, span,
                          drawLow, drawHigh, hits);
            }
            for (int i = 0; i < n; ++i)
                for (int h = 0; h <= p; ++h)
                    checked[i].tickets[p][h] = hits[i][h];
        }
        for (int i = 0; i < n; ++i)
            results[d + i] = {checked[i].winningTickets(), checked[i].winnings()};
    }
    return true;
}

}  // namespace

QByteArray planJson(const Plan &plan)
{
    QByteArray out;
    out += "{\n    \"format\": \"";
    out += kFormat;
    const int version = plan.isReduced() ? kReducedVersion : 1;
    out += "\",\n    \"version\": " + QByteArray::number(version) + ",\n";
    if (plan.isReduced()) {
        out += "    \"kind\": \"reduced\",\n    \"playType\": " + QByteArray::number(plan.playType);
        out += ",\n    \"numbers\": ";
        appendNumbers(out, plan.numbers);
        out += ",\n    \"ifDrawn\": " + QByteArray::number(plan.promise.ifDrawn);
        out += ",\n    \"hits\": " + QByteArray::number(plan.promise.hits) + ",\n";
    }
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        out += "    \"kind\": \"fushi\",\n    \"playType\": " + QByteArray::number(plan.playType);
        out += ",\n    \"numbers\": ";
        appendNumbers(out, plan.numbers);
        break;
    case Plan::Kind::BankerDrag:
        out += "    \"kind\": \"dantuo\",\n    \"playType\": " + QByteArray::number(plan.playType);
        out += ",\n    \"bankers\": ";
        appendNumbers(out, plan.bankers);
        out += ",\n    \"drags\": ";
        appendNumbers(out, plan.numbers);
        break;
    case Plan::Kind::Tickets:
        // One ticket a line keeps long lists readable and small.
        if (!plan.isReduced())
            out += "    \"kind\": \"tickets\",\n";
        out += "    \"tickets\": [";
        for (size_t i = 0; i < plan.tickets.size(); ++i) {
            if (i > 0)
                out += ',';
            out += kTicketLine;
            appendNumbers(out, plan.tickets[i]);
        }
        out += plan.tickets.empty() ? "]" : kTicketsEnd;
        break;
    }
    out += "\n}\n";
    return out;
}

qint64 planJsonSize(const Plan &plan)
{
    if (plan.kind != Plan::Kind::Tickets || plan.tickets.empty())
        return planJson(plan).size();  // a few hundred bytes at most
    // The list's frame as planJson writes it, and then each ticket: its line, the comma before
    // all but the first, the brackets, ", " between its numbers and one or two digits each.
    Plan frame = plan;
    frame.tickets.clear();
    qint64 size = planJson(frame).size() - 1 + qint64(sizeof kTicketsEnd - 1);
    size += plan.tickets.size() * qint64(sizeof kTicketLine - 1 + 1 + 2) - 1;
    constexpr quint64 kOneDigit = 0x1FF;  // 1 .. 9
    for (const NumberSet &ticket : plan.tickets) {
        const int n = ticket.size();
        size += n + __builtin_popcountll(ticket.low & ~kOneDigit) +
                __builtin_popcountll(ticket.high) + (n > 0 ? 2 * (n - 1) : 0);
    }
    return size;
}

QString savePlan(const Plan &plan, const QString &path)
{
    const qint64 size = planJsonSize(plan);
    if (size > kMaxJsonBytes)
        return faultText(Fault::sized(Fault::Code::PlanTooLarge, size, kMaxJsonBytes));
    return faultText(saveFile(path, planJson(plan), Fault::What::Plan));
}

PlanRead readPlan(QIODevice &device, Progress *progress)
{
    if (!device.isOpen() || !device.isReadable())
        return failed(QStringLiteral("文件无法读取"));
    TextSource source(device);
    QIODevice &text = source.device();
    // JSON or a ticket list, by the first byte that is not blank however many blanks lead. A file
    // too large to be either is named by its first piece.
    const qint64 left = source.left();
    const qint64 fileLeft = source.fileLeft();
    const Lead lead = leadOf(text, left > kMaxTicketTextBytes ? kPiece : kMaxTicketTextBytes);
    if (lead.error)
        return failed(systemFault(lead.error));
    if (lead.rest.isEmpty())
        return lead.end ? failed(faultText(Fault::of(Fault::Code::Empty)))
                        : ticketsTooLarge(qMax(fileLeft, lead.skipped));
    if (lead.rest[0] != '{')
        return planFromTicketText(text, lead, left, fileLeft, progress);

    const PlanRead tooLarge =
        failed(QStringLiteral("文件太大：方案文件最多%1 MB").arg(megabytes(kMaxJsonBytes)));
    if (left > kMaxJsonBytes || lead.skipped > kMaxJsonBytes)
        return tooLarge;
    // In pieces: a read of the whole limit at once would reserve all of it.
    QByteArray data = lead.rest;
    char piece[kPiece];
    qint64 got = 0;
    errno = 0;
    while ((got = text.read(piece, sizeof piece)) > 0) {
        data.append(piece, int(got));
        if (lead.skipped + data.size() > kMaxJsonBytes)
            return tooLarge;
    }
    if (got < 0)
        return failed(systemFault(readError()));
    return planFromJson(data);
}

PlanRead openPlan(const QString &path, Progress *progress)
{
    QFile file(path);
    if (const int error = openToRead(file))
        return failed(systemFault(error));
    return readPlan(file, progress);
}

qint64 exportSize(const Plan &plan)
{
    if (incompleteReason(plan))
        return 0;
    if (plan.kind != Plan::Kind::Tickets)
        return ticketCount(plan) * 3 * plan.playType;  // "NN" and a space or the line end
    qint64 size = 0;
    for (const NumberSet &ticket : plan.tickets)
        size += 3 * ticket.size();
    return size;
}

QString exportTickets(const Plan &plan, const QString &path, Progress *progress)
{
    if (const Fault reason = incompleteReason(plan))
        return faultText(reason);
    SafeFile file(path, Fault::What::Tickets);
    if (!file.open())
        return faultText(file.fault());

    static const auto digits = [] {
        std::array<std::array<char, 3>, kNumbers + 1> table{};
        for (int n = 0; n <= kNumbers; ++n)
            table[n] = {char('0' + n / 10), char('0' + n % 10), ' '};
        return table;
    }();
    constexpr int kLineMax = 3 * kPlayTypes;
    std::vector<char> buffer(1 << 20);
    char *const begin = buffer.data();
    char *const flushAt = begin + buffer.size() - kLineMax;
    char *out = begin;
    bool writeFailed = false;
    bool cancelled = false;
    const auto flush = [&] {
        if (!file.write(begin, out - begin))
            writeFailed = true;
        out = begin;
    };
    const auto put = [&](quint64 bits, int first) {
        for (; bits != 0; bits &= bits - 1) {
            std::memcpy(out, digits[__builtin_ctzll(bits) + first].data(), 3);
            out += 3;
        }
    };

    const qint64 total = ticketCount(plan);
    qint64 done = 0;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        put(ticket.low, 1);
        put(ticket.high, 65);
        out[-1] = '\n';
        if (out > flushAt) {
            flush();
            if (writeFailed)
                return false;
        }
        if (++done % kExportReportEvery == 0 && progress) {
            progress->report(done, total);
            if (progress->cancelled()) {
                cancelled = true;
                return false;
            }
        }
        return true;
    });
    if (!cancelled && !writeFailed)
        flush();
    if (cancelled) {
        file.cancel();
        return faultText(Fault::of(Fault::Code::Cancelled));
    }
    if (writeFailed || !file.commit())
        return faultText(file.fault());
    if (progress)
        progress->report(total, total);
    return QString();
}

HistoryRead readHistory(QIODevice &device, Progress *progress)
{
    HistoryRead result;
    if (!device.isOpen() || !device.isReadable()) {
        result.error = QStringLiteral("文件无法读取");
        return result;
    }
    const QString tooLarge = QStringLiteral("文件太大：开奖历史最多%1行、%2 MB")
                                 .arg(kMaxHistoryLines)
                                 .arg(megabytes(kMaxHistoryBytes));
    TextSource source(device);
    if (source.left() > kMaxHistoryBytes) {
        result.error = tooLarge;
        return result;
    }
    LineReader lines(source.device());
    lines.watch(progress, source.left());
    const char *text = nullptr;
    int length = 0;
    bool tooLong = false;
    qint64 read = 0;
    QVector<int> drawLines;
    QVector<bool> issued;
    while (lines.next(text, length, tooLong)) {
        read += length + 1;
        if (lines.number() > kMaxHistoryLines || read > kMaxHistoryBytes) {
            result = HistoryRead();
            result.error = tooLarge;
            return result;
        }
        if (tooLong) {
            result.rejected.append({lines.number(), QStringLiteral("这一行太长")});
            continue;
        }
        if (skipped(text, length))
            continue;
        Draw draw;
        const DrawLine line = drawLine(text, length, lines.number(), draw);
        const bool firstLine = result.draws.isEmpty() && result.rejected.isEmpty();
        if (line.header || (!line.fault.isEmpty() && line.worded && firstLine))
            continue;
        if (!line.fault.isEmpty()) {
            result.rejected.append({lines.number(), line.fault});
            continue;
        }
        result.draws.append(draw);
        drawLines.append(lines.number());
        issued.append(line.issue);
    }
    if (lines.cancelled()) {
        result = HistoryRead();
        result.error = faultText(Fault::of(Fault::Code::Cancelled));
    } else if (lines.error()) {
        result = HistoryRead();
        result.error = systemFault(lines.error());
    } else if (lines.number() == 0) {
        result.error = faultText(Fault::of(Fault::Code::Empty));
    } else if (result.draws.isEmpty() && result.rejected.isEmpty()) {
        result.error = faultText(Fault::of(Fault::Code::NoDraws));
    } else {
        orderByIssue(result.draws, drawLines, issued, result.rejected);
    }
    return result;
}

HistoryRead openHistory(const QString &path, Progress *progress)
{
    QFile file(path);
    if (const int error = openToRead(file)) {
        HistoryRead result;
        result.error = systemFault(error);
        return result;
    }
    return readHistory(file, progress);
}

HistoryRead readHistoryText(const QString &text, Progress *progress)
{
    QBuffer buffer;
    buffer.setData(text.toUtf8());
    buffer.open(QIODevice::ReadOnly);
    return readHistory(buffer, progress);
}

QVector<HistoryRow> checkHistory(const Plan &plan, const QVector<Draw> &draws, Progress *progress)
{
    if (incompleteReason(plan) || draws.isEmpty())
        return {};
    const int total = draws.size();
    std::vector<DrawResult> results(static_cast<size_t>(total));
    const bool closedForm = plan.kind != Plan::Kind::Tickets;
    const int chunkDraws = closedForm ? kHistoryChunk : historyChunk(plan.tickets.size());
    const int chunks = (total + chunkDraws - 1) / chunkDraws;
    std::vector<char> chunkDone(size_t(chunks), 0);
    std::atomic<int> nextChunk{0};
    std::atomic<bool> stop{progress && progress->cancelled()};
    std::mutex reporting;  // progress hears from one thread at a time
    qint64 drawsDone = 0;
    const auto keepGoing = [&] {
        if (progress && !stop) {
            const std::lock_guard<std::mutex> lock(reporting);
            if (progress->cancelled())
                stop = true;
        }
        return !stop;
    };

    std::unique_ptr<TicketGroups> groups;
    if (!closedForm) {
        groups = std::make_unique<TicketGroups>(plan.tickets, progress);
        if (!groups->whole)
            return {};
    }

    const auto work = [&] {
        for (;;) {
            const int chunk = nextChunk++;
            if (chunk >= chunks || stop)
                return;
            const int from = chunk * chunkDraws;
            const int to = qMin(total, from + chunkDraws);
            if (closedForm) {
                for (int d = from; d < to; ++d) {
                    const CheckResult checked = checkPlan(plan, draws[d].numbers);
                    results[size_t(d)] = {checked.winningTickets(), checked.winnings()};
                }
            } else if (!checkTicketDraws(*groups, draws, from, to, results.data(), keepGoing)) {
                return;
            }
            chunkDone[size_t(chunk)] = 1;
            if (progress) {
                const std::lock_guard<std::mutex> lock(reporting);
                drawsDone += to - from;
                progress->report(drawsDone, total);
                if (progress->cancelled())
                    stop = true;
            }
        }
    };

    // The closed form is immediate; ticket lists share the draws among the cores.
    const qint64 ticketDraws = closedForm ? 0 : qint64(plan.tickets.size()) * total;
    const int cores = int(qMax(1u, std::thread::hardware_concurrency()));
    const int threads = ticketDraws < 4'000'000 ? 1 : qMin(qMin(cores, 8), chunks);
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error &) {
            break;  // fewer threads then
        }
    }
    work();
    for (std::thread &helper : helpers)
        helper.join();

    // Rows for the draws done without a gap.
    int rows = 0;
    while (rows < chunks && chunkDone[size_t(rows)])
        ++rows;
    rows = qMin(total, rows * chunkDraws);
    // The plan is complete: a list costs its tickets, without looking at each again.
    const qint64 yuan = closedForm ? planCost(plan) : kTicketPrice * qint64(plan.tickets.size());
    const Fen cost = Fen(yuan) * kFenPerYuan;
    QVector<HistoryRow> table;
    table.reserve(rows);
    HistoryRow last;
    for (int d = 0; d < rows; ++d) {
        HistoryRow row;
        row.id = draws[d].id;
        row.date = draws[d].date;
        row.winningTickets = results[size_t(d)].winningTickets;
        row.prize = results[size_t(d)].prize;
        row.cost = cost;
        row.prizeSoFar = last.prizeSoFar + row.prize;
        row.costSoFar = last.costSoFar + cost;
        table.append(row);
        last = row;
    }
    return table;
}

}  // namespace lorvik
