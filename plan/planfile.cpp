#include "planfile.h"

#include "gamerules.h"
#include "parse.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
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
constexpr qint64 kExportReportEvery = 1 << 18;
constexpr int kHistoryChunk = 64;  // most draws per unit of work and per progress report

const char kFormat[] = "lorvik-plan";
constexpr int kVersion = 1;

QString where(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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

// ---- Plan files ------------------------------------------------------------------------------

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
    else if (kind == QLatin1String("tickets"))
        plan.kind = Plan::Kind::Tickets;
    else
        return failed(QStringLiteral("“kind”须为fushi、dantuo或tickets"));

    if (plan.kind == Plan::Kind::Tickets) {
        const QJsonValue ticketsValue = object.value(QStringLiteral("tickets"));
        if (ticketsValue.isUndefined())
            return failed(QStringLiteral("缺少“tickets”"));
        if (!ticketsValue.isArray())
            return failed(QStringLiteral("“tickets”须为注的列表"));
        const QJsonArray tickets = ticketsValue.toArray();
        plan.tickets.reserve(tickets.size());
        for (int i = 0; i < tickets.size(); ++i) {
            NumberSet ticket;
            QString fault = numbersOf(tickets[i], ticket);
            if (fault.isEmpty() && (ticket.size() < 1 || ticket.size() > kPlayTypes))
                fault = QStringLiteral("须有1到10个号码");
            if (!fault.isEmpty())
                return failed(QStringLiteral("第%1注：").arg(i + 1) + fault);
            plan.tickets.append(ticket);
        }
        return PlanRead{plan, QString()};
    }

    const QJsonValue playType = object.value(QStringLiteral("playType"));
    if (playType.isUndefined())
        return failed(QStringLiteral("缺少“playType”"));
    if (!integerOf(playType, 1, kPlayTypes, plan.playType))
        return failed(QStringLiteral("“playType”须为1到10"));
    QString fault;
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
// reported, not kept.
class LineReader
{
public:
    explicit LineReader(QIODevice &device) : device_(device), buffer_(1 << 20) {}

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
                if (begin_ == end_)
                    return false;
                text = start;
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

private:
    // Moves the partial line to the front and reads more after it; false at the end.
    bool fill()
    {
        if (atEnd_)
            return false;
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        const qint64 got = device_.read(buffer_.data() + end_, qint64(buffer_.size() - end_));
        if (got <= 0) {
            atEnd_ = true;
            return false;
        }
        end_ += size_t(got);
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

PlanRead planFromTicketText(QIODevice &device)
{
    const qint64 left = bytesLeft(device);
    if (left > kMaxTicketTextBytes)
        return failed(QStringLiteral("文件太大（%1 MB）：注单最多%2 MB")
                          .arg(megabytes(left))
                          .arg(megabytes(kMaxTicketTextBytes)));
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    LineReader lines(device);
    const char *text = nullptr;
    int length = 0;
    bool tooLong = false;
    qint64 read = 0;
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
            const NumbersParse parsed = parseNumbers(QString::fromUtf8(text, length));
            if (!parsed.error.isEmpty())
                return failed(place() + parsed.error);
            if (parsed.numbers.size() < 1 || parsed.numbers.size() > kPlayTypes)
                return failed(place() + QStringLiteral("须有1到10个号码"));
            ticket = NumberSet::of(parsed.numbers);
        }
        // Room for as many lines as long as the first one.
        if (plan.tickets.isEmpty() && left > 0)
            plan.tickets.reserve(int(qMin<qint64>(kMaxTicketLines, left / (length + 1) + 16)));
        plan.tickets.append(ticket);
    }
    if (plan.tickets.isEmpty())
        return failed(QStringLiteral("文件里没有注"));
    return PlanRead{plan, QString()};
}

// ---- History ---------------------------------------------------------------------------------

bool isFieldSeparator(char c)
{
    return isBlank(c) || c == ',' || c == ';';
}

// Full-width separators as a Chinese keyboard types them, and a byte order mark, become spaces.
QByteArray asciiSeparators(const char *text, int length)
{
    QString line = QString::fromUtf8(text, length);
    for (QChar &c : line)
        if (c == QChar(0xFF0C) || c == QChar(0xFF1B) || c == QChar(0x3001) || c == QChar(0x3000) ||
            c == QChar(0xFEFF))
            c = QLatin1Char(' ');
    return line.toUtf8();
}

struct Field {
    const char *text;
    int length;
};

QString drawLine(const char *text, int length, int lineNumber, Draw &draw)
{
    QByteArray converted;
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            converted = asciiSeparators(text, length);
            text = converted.constData();
            length = converted.size();
            break;
        }
    Field fields[kDrawn + 2];
    int count = 0;
    for (int i = 0; i < length;) {
        if (isFieldSeparator(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && !isFieldSeparator(text[i]))
            ++i;
        if (count < kDrawn + 2)
            fields[count] = {text + start, i - start};
        ++count;
    }
    if (count != kDrawn && count != kDrawn + 1)
        return QStringLiteral("须为20个号码（或期号加20个号码），实有%1个").arg(count);
    const int first = count - kDrawn;
    draw.id = first == 1 ? QString::fromUtf8(fields[0].text, fields[0].length)
                         : QString::number(lineNumber);
    draw.numbers = NumberSet();
    for (int i = first; i < count; ++i) {
        const int value = numberValue(fields[i].text, fields[i].length);
        const auto token = [&] {
            return QString::fromUtf8(fields[i].text, qMin(fields[i].length, 24)).left(12);
        };
        if (value < 0)
            return QStringLiteral("“%1”不是号码").arg(token());
        if (value == 0)
            return QStringLiteral("“%1”超出01–80").arg(token());
        if (draw.numbers.contains(value))
            return QStringLiteral("“%1”重复").arg(token());
        draw.numbers.insert(value);
    }
    return QString();
}

// ---- Checking ticket lists -------------------------------------------------------------------

// Hit counts of one play type's tickets against four draws at once, so each ticket is loaded
// once for four draws. Built for the popcount instruction where the processor has it.
__attribute__((target_clones("popcnt", "default"))) void
countHits(const quint64 *low, const quint64 *high, int count, const quint64 *drawLow,
          const quint64 *drawHigh, quint32 (*hits)[16])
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

    TicketGroups(const QVector<NumberSet> &tickets, Progress *progress)
    {
        const auto cancelledAt = [&](int i) {
            return progress && i % 65536 == 0 && progress->cancelled();
        };
        std::array<size_t, kPlayTypes + 1> counts{};
        for (int i = 0; i < tickets.size(); ++i) {
            if (cancelledAt(i))
                return;
            const int p = tickets[i].size();
            if (p >= 1 && p <= kPlayTypes)
                ++counts[size_t(p)];
        }
        for (int p = 1; p <= kPlayTypes; ++p) {
            low[p].reserve(counts[size_t(p)]);
            high[p].reserve(counts[size_t(p)]);
        }
        for (int i = 0; i < tickets.size(); ++i) {
            if (cancelledAt(i))
                return;
            const NumberSet &ticket = tickets[i];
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
    double prize = 0;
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
            results[d + i] = {checked[i].winningTickets(), checked[i].prize()};
    }
    return true;
}

}  // namespace

QByteArray planJson(const Plan &plan)
{
    QByteArray out;
    out += "{\n    \"format\": \"";
    out += kFormat;
    out += "\",\n    \"version\": " + QByteArray::number(kVersion) + ",\n";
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
        out += "    \"kind\": \"tickets\",\n    \"tickets\": [";
        for (int i = 0; i < plan.tickets.size(); ++i) {
            out += i == 0 ? "\n        " : ",\n        ";
            appendNumbers(out, plan.tickets[i]);
        }
        out += plan.tickets.isEmpty() ? "]" : "\n    ]";
        break;
    }
    out += "\n}\n";
    return out;
}

QString savePlan(const Plan &plan, const QString &path)
{
    const QByteArray json = planJson(plan);
    if (json.size() > kMaxJsonBytes)
        return QStringLiteral("方案有%1 MB，超过方案文件的%2 MB上限：请用导出保存这些注")
            .arg(megabytes(json.size()))
            .arg(megabytes(kMaxJsonBytes));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入“%1”：%2").arg(where(path), file.errorString());
    if (file.write(json) != json.size() || !file.commit())
        return QStringLiteral("保存“%1”失败：%2").arg(where(path), file.errorString());
    return QString();
}

PlanRead readPlan(QIODevice &device)
{
    if (!device.isOpen() || !device.isReadable())
        return failed(QStringLiteral("文件无法读取"));
    // JSON or a ticket list, by the first byte that is not blank.
    const QByteArray head = device.peek(4096);
    int i = 0;
    if (head.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < head.size() && isBlank(head[i]))
        ++i;
    if (head.isEmpty() || (i == head.size() && head.size() < 4096))
        return failed(QStringLiteral("文件是空的"));
    if (i < head.size() && head[i] == '{') {
        const qint64 left = bytesLeft(device);
        const QString tooLarge =
            QStringLiteral("文件太大：方案文件最多%1 MB").arg(megabytes(kMaxJsonBytes));
        if (left > kMaxJsonBytes)
            return failed(tooLarge);
        // In pieces: a read of the whole limit at once would reserve all of it.
        QByteArray data;
        char piece[64 * 1024];
        qint64 got = 0;
        while ((got = device.read(piece, sizeof piece)) > 0) {
            data.append(piece, int(got));
            if (data.size() > kMaxJsonBytes)
                return failed(tooLarge);
        }
        return planFromJson(data);
    }
    return planFromTicketText(device);
}

PlanRead openPlan(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("无法打开“%1”：%2").arg(where(path), file.errorString()));
    return readPlan(file);
}

qint64 exportSize(const Plan &plan)
{
    if (!incompleteReason(plan).isEmpty())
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
    const QString reason = incompleteReason(plan);
    if (!reason.isEmpty())
        return reason;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("无法写入“%1”：%2").arg(where(path), file.errorString());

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
        if (out != begin && file.write(begin, out - begin) != out - begin)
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
        file.cancelWriting();
        return QStringLiteral("已取消");
    }
    if (writeFailed || !file.commit()) {
        const QString error =
            QStringLiteral("写入“%1”失败：%2").arg(where(path), file.errorString());
        file.cancelWriting();
        return error;
    }
    if (progress)
        progress->report(total, total);
    return QString();
}

HistoryRead readHistory(QIODevice &device)
{
    HistoryRead result;
    if (!device.isOpen() || !device.isReadable()) {
        result.error = QStringLiteral("文件无法读取");
        return result;
    }
    const QString tooLarge = QStringLiteral("文件太大：开奖历史最多%1行、%2 MB")
                                 .arg(kMaxHistoryLines)
                                 .arg(megabytes(kMaxHistoryBytes));
    if (bytesLeft(device) > kMaxHistoryBytes) {
        result.error = tooLarge;
        return result;
    }
    LineReader lines(device);
    const char *text = nullptr;
    int length = 0;
    bool tooLong = false;
    qint64 read = 0;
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
        const QString reason = drawLine(text, length, lines.number(), draw);
        if (reason.isEmpty())
            result.draws.append(draw);
        else
            result.rejected.append({lines.number(), reason});
    }
    return result;
}

HistoryRead openHistory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        HistoryRead result;
        result.error = QStringLiteral("无法打开“%1”：%2").arg(where(path), file.errorString());
        return result;
    }
    return readHistory(file);
}

QVector<HistoryRow> checkHistory(const Plan &plan, const QVector<Draw> &draws, Progress *progress)
{
    if (!incompleteReason(plan).isEmpty() || draws.isEmpty())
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
                    results[size_t(d)] = {checked.winningTickets(), checked.prize()};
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
    const double cost =
        double(closedForm ? planCost(plan) : kTicketPrice * qint64(plan.tickets.size()));
    QVector<HistoryRow> table;
    table.reserve(rows);
    double cumulative = 0;
    for (int d = 0; d < rows; ++d) {
        HistoryRow row;
        row.id = draws[d].id;
        row.winningTickets = results[size_t(d)].winningTickets;
        row.prize = results[size_t(d)].prize;
        row.net = row.prize - cost;
        cumulative += row.net;
        row.cumulativeNet = cumulative;
        table.append(row);
    }
    return table;
}

}  // namespace lorvik
