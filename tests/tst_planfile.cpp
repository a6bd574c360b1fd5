/*
 * Checks that bet plans, ticket lists and draw histories survive being written and read, and that
 * a plan is checked rightly against past draws. Data travels as bytes through a QBuffer or through
 * files in temporary folders, and results are compared with exact messages, bytes and row values.
 * The functions ending in _data supply the rows for the test of the same name. Random data comes
 * from fixed seeds, so each run sees the same plans and draws. Injected write faults are state
 * shared between tests, which is why cleanup() disarms them; tests that list a folder's files work
 * in a folder of their own.
 */
#include "gamerules.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "planfile.h"
#include "safefile.h"

#include "filefaults.h"
#include "reference.h"
#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCodec>

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

using namespace lorvik;
using namespace reference;

// QtTest keeps the values of a data column by their meta type, so both types must be declared
// here, outside any namespace, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(lorvik::Plan)
Q_DECLARE_METATYPE(lorvik::WriteStep)

namespace
{

// A file that cannot be opened gives empty bytes, just as an empty file does. A comparison
// therefore proves that the file is there only when the expected bytes are not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held and is true when it took all of data. The QFile closes as it leaves
// scope, so its buffer has been flushed by the time the caller opens the path again.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Runs the plan reader on bytes in memory, so that a row tests the parsing without the file
// system. The error and the plan come back together in the PlanRead.
PlanRead readBytes(const QByteArray &data)
{
    QBuffer buffer;
    // setData does nothing on an open QBuffer, so it has to come before open().
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readPlan(buffer);
}

// The same for the history reader; draws, rejected lines and error are all in the result.
HistoryRead historyOf(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readHistory(buffer);
}

// Records what it hears and asks to stop after `stopAfter` reports (never when negative).
class Recorder : public Progress
{
public:
    // With the default of -1 it only listens. With 0 it is cancelled before the first report, with
    // 1 as soon as one report has come in.
    explicit Recorder(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void report(qint64 done, qint64 total) override { reports.append({done, total}); }
    // Worked out from the list length at each call, so once true it stays true: reports are only
    // ever appended.
    bool cancelled() const override { return stopAfter_ >= 0 && reports.size() >= stopAfter_; }

    // Pairs of done and total in the order they arrived. The unit is the caller's: tickets for an
    // export, draws for a history check, bytes for the readers.
    QVector<QPair<qint64, qint64>> reports;

private:
    int stopAfter_;
};

// Goes through a NumberSet, so the text has the same form as the program's own output and a test
// can append a bad number or swap the separators.
QString drawLine(const QVector<int> &numbers)
{
    return numbersText(NumberSet::of(numbers));
}

// The text in UTF-16 with its byte order mark, as QString holds it.
QByteArray utf16(const QString &text, bool bigEndian)
{
    // FE FF announces the high byte first, FF FE the low byte first.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        // Works on UTF-16 units, not characters, so a surrogate pair comes out as two units in
        // their order. The full-width comma U+FF0C has high byte FF and low byte 0C: FF 0C in big
        // endian, 0C FF in little endian.
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Flattens a result into one text, so that a single QCOMPARE covers error, draws and rejected
// lines and prints the difference. The first line is the error, empty on success; dates of draws
// are not part of it.
QString dump(const HistoryRead &read)
{
    QStringList lines{read.error};
    for (const Draw &draw : read.draws)
        lines << draw.id + ':' + numbersText(draw.numbers);
    for (const RejectedLine &rejected : read.rejected)
        lines << QString::number(rejected.line) + ':' + rejected.reason;
    return lines.join('\n');
}

// Three hundred random draws with their issue numbers from 2026001 and a day each from
// 2026-01-01, as the history formats below write them.
struct SampleDraw {
    // Kept as text because it is compared with the id that the reader gives.
    QString issue;
    QDate day;
    NumberSet numbers;
};

// Calling it again gives the same draws, since the generator is seeded anew each time.
// historyFormats needs this: the text is made from one call and the expected values from another.
QVector<SampleDraw> sampleDraws()
{
    QRandomGenerator random(2026);
    QVector<SampleDraw> draws;
    // The last one, i = 299, is issue 2026300 on 2026-10-27, so issue numbers and days rise
    // together and stay within one year.
    for (int i = 0; i < 300; ++i)
        draws.append(
            {QString::number(2026001 + i), QDate(2026, 1, 1).addDays(i), randomDraw(random)});
    return draws;
}

// The numbers with two digits each, joined by `separator`.
QString joined(const NumberSet &numbers, const QString &separator)
{
    QStringList texts;
    // Pads to two digits, so 7 becomes 07 and 70 stays as it is.
    for (const int number : numbers.numbers())
        texts << QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    return texts.join(separator);
}

// The header and a line per draw as `line` writes it.
QString historyText(const QString &header, const std::function<QString(const SampleDraw &)> &line,
                    const QString &lineEnd = QStringLiteral("\n"))
{
    // The header must bring its own line end, as lineEnd is put after draws only. An empty header
    // leaves no blank line in front.
    QString text = header;
    for (const SampleDraw &draw : sampleDraws())
        text += line(draw) + lineEnd;
    return text;
}

// The writers that go through a SafeFile, by name.
QString writeWith(const QString &writer, const QString &path)
{
    // Any name but "plan" means the export. Both write the same bet, 5 out of 7 numbers, which
    // makes 21 tickets, and hand back the writer's message, empty on success.
    if (writer == QLatin1String("plan"))
        return savePlan(multiple(5, range(1, 7)), path);
    return exportTickets(multiple(5, range(1, 7)), path);
}

}  // namespace

// QtTest runs the private slots in the order declared, once for each row where a matching _data
// slot exists. Helpers such as path() must stay outside the slots section, or they would be taken
// for tests.
class TestPlanFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fieldsOfEachKind();
    void badPlanFiles_data();
    void badPlanFiles();
    void ticketTextWithAnySeparators();
    void exportedTicketsOpenAgain_data();
    void exportedTicketsOpenAgain();
    void exportCancelLeavesNoFile();
    void unwritableAndUnreadablePaths_data();
    void unwritableAndUnreadablePaths();
    void writeFaultsLeaveTheOldFile_data();
    void writeFaultsLeaveTheOldFile();
    void fullAndReadOnlyDisks();
    void tooLargePlanIsRefusedUnbuilt();
    void hugeAndGarbageFilesAreRefused();
    void utf16Files_data();
    void utf16Files();
    void historyLines();
    void lastLineWithoutItsEnd();
    void historyWithoutDraws_data();
    void historyWithoutDraws();
    void historyFormats_data();
    void historyFormats();
    void historyIssuesAndDates_data();
    void historyIssuesAndDates();
    void historyFileLimits();
    void checkHistoryByHand();
    void checkHistoryOfLongListsMatchesCheckPlan();
    void checkHistoryOfAMillionTickets();
    void checkHistoryCancelKeepsTheRowsDone();
    void readersReportAndStopOnCancel();

    // QtTest calls this after each test function and each data row, also when a check failed and
    // returned early. Without it a fault armed by a failed row would spoil the writes of the tests
    // that follow. Error 0 means no fault.
    void cleanup() { failWritesAt(WriteStep::Open, 0); }

private:
    // One folder for the lifetime of the test object, removed with it. Files stay from test to
    // test and from row to row, so a row overwrites what the one before it left under the same
    // name.
    QTemporaryDir dir_;
    // Only builds the name; nothing is created.
    QString path(const QString &name) const { return dir_.filePath(name); }
};

void TestPlanFile::roundTrip_data()
{
    QTest::addColumn<Plan>("plan");

    QTest::newRow("fushi") << multiple(5, {80, 1, 33, 64, 65, 7});
    // Two numbers are too few for play type 8. Saving must keep such a half-made plan, although
    // exportTickets refuses an incomplete one.
    QTest::newRow("fushi incomplete") << multiple(8, {3, 4});
    QTest::newRow("dantuo") << bankerDrag(6, {40, 2}, range(70, 80));
    // Tickets of different sizes with {1} twice: order and duplicates belong to the plan and must
    // come back as they were.
    QTest::newRow("tickets") << ticketList({{1}, range(71, 80), {5, 6, 7}, {1}});
    // An empty list is a valid plan file here, while a reduced bet without tickets is refused in
    // badPlanFiles.
    QTest::newRow("no tickets") << ticketList({});
    // The fixed seed makes a failure repeatable.
    QRandomGenerator random(5);
    Plan many = ticketList({});
    // bounded() leaves out its upper limit, so sizes run from 1 to kPlayTypes.
    for (int i = 0; i < 2000; ++i)
        many.tickets.append(randomNumbers(random, 1 + int(random.bounded(kPlayTypes))));
    QTest::newRow("2000 random tickets") << many;
    // 选3 over 01 .. 06, 中3保2: any three of them drawn meet a ticket in two.
    Plan reduced = ticketList({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {3, 5, 6}});
    // Setting playType, numbers and promise turns a plain ticket list into a reduced bet. The
    // promise reads: with 3 of the numbers drawn, some ticket has 2 hits.
    reduced.playType = 3;
    reduced.numbers = NumberSet::of(range(1, 6));
    reduced.promise = {3, 2};
    QTest::newRow("reduced") << reduced;
}

// save → open gives the plan, and saving it again gives the same bytes, as many as foretold.
void TestPlanFile::roundTrip()
{
    QFETCH(Plan, plan);
    // planJsonSize has to agree with the real text to the byte, because savePlan judges a plan's
    // size before building the text; see tooLargePlanIsRefusedUnbuilt.
    QCOMPARE(planJsonSize(plan), qint64(planJson(plan).size()));
    const QString first = path(QStringLiteral("first.lorvik"));
    const QString second = path(QStringLiteral("second.lorvik"));
    // The writers return an empty string on success and otherwise the message for the user.
    QCOMPARE(savePlan(plan, first), QString());
    const PlanRead read = openPlan(first);
    QCOMPARE(read.error, QString());
    // QVERIFY returns from the test on failure, so the optional is not dereferenced below when it
    // is empty.
    QVERIFY(read.plan.has_value());
    QVERIFY(*read.plan == plan);
    QCOMPARE(savePlan(*read.plan, second), QString());
    QCOMPARE(readAll(second), readAll(first));
    // This anchors the comparison above: planJson is never empty, so two files that could not be
    // read would not pass as equal.
    QCOMPARE(readAll(first), planJson(plan));
}

void TestPlanFile::fieldsOfEachKind()
{
    // Parses the written text again, so the checks look at the values in the file and not at its
    // layout.
    const auto object = [](const Plan &plan) {
        return QJsonDocument::fromJson(planJson(plan)).object();
    };
    const QJsonObject fushi = object(multiple(5, {9, 3, 70}));
    // QJsonObject gives its keys sorted, whatever their order in the text. Comparing the whole
    // list also catches a key too many.
    QCOMPARE(fushi.keys(), (QStringList{"format", "kind", "numbers", "playType", "version"}));
    QCOMPARE(fushi.value("format").toString(), QStringLiteral("lorvik-plan"));
    QCOMPARE(fushi.value("version").toInt(), 1);
    QCOMPARE(fushi.value("kind").toString(), QStringLiteral("fushi"));
    QCOMPARE(fushi.value("playType").toInt(), 5);
    // Given as 9, 3, 70 and written in ascending order, so the same choice gives the same file
    // however it was entered.
    QCOMPARE(fushi.value("numbers").toArray(), (QJsonArray{3, 9, 70}));

    const QJsonObject dantuo = object(bankerDrag(4, {8, 2}, {30, 10, 20}));
    QCOMPARE(dantuo.keys(),
             (QStringList{"bankers", "drags", "format", "kind", "playType", "version"}));
    QCOMPARE(dantuo.value("kind").toString(), QStringLiteral("dantuo"));
    QCOMPARE(dantuo.value("bankers").toArray(), (QJsonArray{2, 8}));
    QCOMPARE(dantuo.value("drags").toArray(), (QJsonArray{10, 20, 30}));

    const QJsonObject tickets = object(ticketList({{5, 1}, {80}}));
    // No playType here: a ticket's own size is its play type, so 5, 1 is a bet on two numbers and
    // 80 a bet on one.
    QCOMPARE(tickets.keys(), (QStringList{"format", "kind", "tickets", "version"}));
    QCOMPARE(tickets.value("version").toInt(), 1);
    QCOMPARE(tickets.value("tickets").toArray(), (QJsonArray{QJsonArray{1, 5}, QJsonArray{80}}));

    // A reduced bet keeps its numbers and promise, in version 2.
    Plan wheel = ticketList({{3, 1}, {2, 4}});
    // These three fields move the list to kind "reduced" and raise the version to 2; the plain
    // ticket list above stays at version 1.
    wheel.playType = 2;
    wheel.numbers = NumberSet::of({4, 3, 2, 1});
    wheel.promise = {3, 2};
    const QJsonObject reduced = object(wheel);
    // The promise is stored as two keys: its first value, 3, as ifDrawn and its second, 2, as
    // hits.
    QCOMPARE(reduced.keys(), (QStringList{"format", "hits", "ifDrawn", "kind", "numbers",
                                          "playType", "tickets", "version"}));
    QCOMPARE(reduced.value("version").toInt(), 2);
    QCOMPARE(reduced.value("kind").toString(), QStringLiteral("reduced"));
    QCOMPARE(reduced.value("playType").toInt(), 2);
    QCOMPARE(reduced.value("numbers").toArray(), (QJsonArray{1, 2, 3, 4}));
    QCOMPARE(reduced.value("ifDrawn").toInt(), 3);
    QCOMPARE(reduced.value("hits").toInt(), 2);
    QCOMPARE(reduced.value("tickets").toArray(), (QJsonArray{QJsonArray{1, 3}, QJsonArray{2, 4}}));
}

void TestPlanFile::badPlanFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    // An object left open after a comma; each row adds the rest, so that format and version are
    // right and the fault lies in what follows.
    const QByteArray head = R"({"format": "lorvik-plan", "version": 1, )";
    QTest::newRow("not json") << QByteArray("{ this is not json") << "不是Lorvik方案文件";
    // Two objects one after the other: a valid beginning is not enough, the whole text must be one
    // JSON object.
    QTest::newRow("not an object") << QByteArray("{}{}") << "不是Lorvik方案文件";
    // A repeated key is refused instead of letting one of the two lists win unseen.
    QTest::newRow("repeated key")
        << head + R"("kind": "fushi", "playType": 2, "numbers": [1, 2], "numbers": [3, 4]})"
        << "不是Lorvik方案文件";
    QTest::newRow("repeated escaped key")
        << head + R"("kind": "fushi", "playType": 2, "numbers": [1, 2], "numb\u0065rs": [3]})"
        << "不是Lorvik方案文件";
    QTest::newRow("no format") << QByteArray(R"({"version": 1, "kind": "fushi"})")
                               << "不是Lorvik方案文件";
    QTest::newRow("other format") << QByteArray(R"({"format": "other", "version": 1})")
                                  << "不是Lorvik方案文件";
    // The version is judged before the kind: "new" is no known kind either, yet the user is told
    // that a newer program is needed.
    QTest::newRow("version 3") << QByteArray(
                                      R"({"format": "lorvik-plan", "version": 3, "kind": "new"})")
                               << "版本3的方案需要更新的程序";
    // The same kind of opening for version 2, which brings the reduced bet; sixNumbers adds a
    // valid play type and choice.
    const QByteArray two = R"({"format": "lorvik-plan", "version": 2, "kind": "reduced", )";
    const QByteArray sixNumbers = R"("playType": 3, "numbers": [1, 2, 3, 4, 5, 6], )";
    // The kinds allowed depend on the version: version 1 has no "reduced", and the message names
    // just the three it has.
    QTest::newRow("reduced in version 1")
        << head + R"("kind": "reduced", "playType": 3, "numbers": [1, 2, 3]})"
        << "“kind”须为fushi、dantuo或tickets";
    QTest::newRow("reduced without a promise") << two + sixNumbers + R"("tickets": [[1, 2, 3]]})"
                                               << "缺少“ifDrawn”";
    // The upper limit is the count of numbers, here 3. It is not the play type: the next row has
    // ifDrawn 5 over six numbers with play type 3, and the complaint there is about the hits.
    QTest::newRow("reduced promise past its numbers")
        << two + R"("playType": 3, "numbers": [1, 2, 3], "ifDrawn": 4, "hits": 2, "tickets": []})"
        << "“ifDrawn”须为1到3";
    // A ticket of 3 numbers cannot have 4 hits, so the range ends at 3 although ifDrawn is 5.
    QTest::newRow("reduced hits past the play type")
        << two + sixNumbers + R"("ifDrawn": 5, "hits": 4, "tickets": [[1, 2, 3]]})"
        << "“hits”须为1到3";
    QTest::newRow("reduced without tickets")
        << two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": []})"
        << "“tickets”是空的";
    // Tickets are counted from 1 in messages, so the short one, [4, 5], is number 2.
    QTest::newRow("reduced ticket of another size")
        << two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": [[1, 2, 3], [4, 5]]})"
        << "第2注：须有3个号码";
    // 7 is a number of the game but not one of the six chosen, and a reduced bet's tickets must
    // stay within its choice.
    QTest::newRow("reduced ticket outside its numbers")
        << two + sixNumbers + R"("ifDrawn": 3, "hits": 2, "tickets": [[1, 2, 7]]})"
        << "第1注：号码须在“numbers”之中";
    QTest::newRow("no version") << QByteArray(R"({"format": "lorvik-plan", "kind": "fushi"})")
                                << "缺少“version”";
    // The text "1" is not taken for the number 1.
    QTest::newRow("version text")
        << QByteArray(R"({"format": "lorvik-plan", "version": "1", "kind": "fushi"})")
        << "“version”须为正整数";
    QTest::newRow("no kind") << head + R"("playType": 5})"
                             << "缺少“kind”";
    QTest::newRow("unknown kind") << head + R"("kind": "both"})"
                                  << "“kind”须为fushi、dantuo或tickets";
    QTest::newRow("no play type") << head + R"("kind": "fushi", "numbers": [1, 2, 3]})"
                                  << "缺少“playType”";
    // The list is empty as well, but the play type is checked first and is what the message names.
    QTest::newRow("play type 11") << head + R"("kind": "fushi", "playType": 11, "numbers": []})"
                                  << "“playType”须为1到10";
    // A fraction is refused with the message for a value out of range; it is not cut to 2.
    QTest::newRow("play type 2.5")
        << head + R"("kind": "fushi", "playType": 2.5, "numbers": [1, 2, 3]})"
        << "“playType”须为1到10";
    QTest::newRow("no numbers") << head + R"("kind": "fushi", "playType": 2})"
                                << "缺少“numbers”";
    QTest::newRow("numbers not a list") << head + R"("kind": "fushi", "playType": 2, "numbers": 5})"
                                        << "“numbers”须为号码列表";
    QTest::newRow("number 0") << head + R"("kind": "fushi", "playType": 2, "numbers": [1, 0]})"
                              << "“numbers”：号码“0”超出01–80";
    QTest::newRow("number repeated")
        << head + R"("kind": "fushi", "playType": 2, "numbers": [17, 3, 17]})"
        << "“numbers”：号码“17”重复";
    QTest::newRow("number text") << head +
                                        R"("kind": "fushi", "playType": 2, "numbers": [1, "ab"]})"
                                 << "“numbers”：“ab”不是号码";
    QTest::newRow("no drags") << head + R"("kind": "dantuo", "playType": 5, "bankers": [1]})"
                              << "缺少“drags”";
    // 2 stands in both lists. A number is either a banker or a drag, since one in both would count
    // twice in a ticket.
    QTest::newRow("banker is a drag")
        << head + R"("kind": "dantuo", "playType": 5, "bankers": [1, 2], "drags": [2, 3, 4, 5]})"
        << "胆码不能同时是拖码";
    QTest::newRow("no tickets") << head + R"("kind": "tickets"})"
                                << "缺少“tickets”";
    // The first two tickets are good, which shows that the message counts tickets and does not
    // simply name the first.
    QTest::newRow("ticket 0") << head + R"("kind": "tickets", "tickets": [[1], [2], [3, 0]]})"
                              << "第3注：号码“0”超出01–80";
    QTest::newRow("ticket repeat")
        << head + R"("kind": "tickets", "tickets": [[1], [2], [17, 3, 17]]})"
        << "第3注：号码“17”重复";
    QTest::newRow("ticket empty") << head + R"("kind": "tickets", "tickets": [[1], [2], []]})"
                                  << "第3注：须有1到10个号码";
    QTest::newRow("ticket of 11")
        << head + R"("kind": "tickets", "tickets": [[1,2,3,4,5,6,7,8,9,10,11]]})"
        << "第1注：须有1到10个号码";
    QTest::newRow("ticket not a list") << head + R"("kind": "tickets", "tickets": [7]})"
                                       << "第1注：须为号码列表";
    // Nothing at all and nothing but white space get the same message from the plan reader. The
    // history reader tells them apart; see historyWithoutDraws_data.
    QTest::newRow("empty file") << QByteArray() << "文件是空的";
    QTest::newRow("blank file") << QByteArray(" \n\r\n\t") << "文件是空的";
    QByteArray twelve;
    for (int i = 1; i <= 11; ++i)
        twelve += "01 02 03\n";
    QTest::newRow("text 81") << twelve + "05 81\n"
                             << "第12行：“81”超出01–80";
    QTest::newRow("text repeat") << twelve + "17 5 17\n"
                                 << "第12行：“17”重复";
    QTest::newRow("text letters") << twelve + "05 ab\n"
                                  << "第12行：“ab”不是号码";
    QTest::newRow("text 11 numbers") << twelve + "1 2 3 4 5 6 7 8 9 10 11\n"
                                     << "第12行：须有1到10个号码";
    // The line is refused for its length, although it holds a single valid number behind the
    // 10,000 blanks.
    QTest::newRow("text long line") << QByteArray("01\n") + QByteArray(10000, ' ') + "02\n"
                                    << "第2行：太长，不是一注";
    // Lines starting with # are skipped, so the file is not empty but has no tickets, and the
    // message differs from that for a blank file.
    QTest::newRow("only comments") << QByteArray("# tickets\n\n") << "文件里没有注";
    // Blanks beyond any piece the reader looks at before deciding JSON or tickets.
    const QByteArray blanks = QByteArray(70000, '\n') + QByteArray(5000, ' ');
    QTest::newRow("blank beyond a piece") << blanks << "文件是空的";
    QTest::newRow("json after blanks") << blanks + head + R"("kind": "both"})"
                                       << "“kind”须为fushi、dantuo或tickets";
    QTest::newRow("tickets after blank lines") << blanks + "01 02\n05 81\n"
                                               << "第70002行：“81”超出01–80";
    // The full-width comma checks that the text was really decoded, not merely stripped of zero
    // bytes.
    QTest::newRow("utf-16 le tickets")
        << utf16(QStringLiteral("01，02\n05 81\n"), false) << "第2行：“81”超出01–80";
    QTest::newRow("utf-16 be json") << utf16(QString::fromUtf8(head) + "\"kind\": \"both\"}", true)
                                    << "“kind”须为fushi、dantuo或tickets";
    QTest::newRow("utf-16 blank") << utf16(QStringLiteral(" \r\n"), true) << "文件是空的";
}

void TestPlanFile::badPlanFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    const PlanRead read = readBytes(data);
    QCOMPARE(read.error, error);
    // A failed read has an error and no plan, never a part of one.
    QVERIFY(!read.plan.has_value());
    // The same from a file.
    const QString file = path(QStringLiteral("bad.lorvik"));
    // Overwritten by each row. Reading through a path must not change the message, and it carries
    // no file name.
    QVERIFY(write(file, data));
    QCOMPARE(openPlan(file).error, error);
}

void TestPlanFile::ticketTextWithAnySeparators()
{
    // The byte order mark is a literal of its own because a hex escape takes as many hex digits as
    // follow: written in one piece, \xBF01 would be read as a single escape.
    const QByteArray text = "\xEF\xBB\xBF"
                            "01，02；03\r\n"
                            "\n"
                            "# a comment\n"
                            "   80\t4 5\n"
                            "7,8";
    const PlanRead read = readBytes(text);
    QCOMPARE(read.error, QString());
    // Mixed separators, CRLF, a blank line, a comment and leading blanks in one file. "80 4 5"
    // equals {4, 5, 80} because a ticket is a set, and the last line counts without a line end.
    QVERIFY(*read.plan == ticketList({{1, 2, 3}, {4, 5, 80}, {7, 8}}));
}

void TestPlanFile::exportedTicketsOpenAgain_data()
{
    QTest::addColumn<Plan>("plan");

    // 3 of 8 numbers make 56 tickets.
    QTest::newRow("选3 over 8") << multiple(3, {2, 9, 17, 33, 64, 65, 71, 80});
    // 10 of the 12 numbers 69 to 80 make 66 tickets, each as long as a ticket can be.
    QTest::newRow("选10 over 12") << multiple(10, range(69, 80));
    // The two bankers are in each ticket and 3 of the 6 drags fill it up, so there are 20.
    QTest::newRow("选5 2胆6拖") << bankerDrag(5, {40, 5}, {1, 20, 41, 66, 70, 79});
    // The ticket 80 appears twice and must be written and read back twice.
    QTest::newRow("tickets") << ticketList({{80}, range(1, 10), {64, 65}, {80}});
}

// Each line as numbersText writes the ticket, the byte count foretold, and the file opens as
// the same tickets in the same order.
void TestPlanFile::exportedTicketsOpenAgain()
{
    QFETCH(Plan, plan);
    const QString file = path(QStringLiteral("tickets.txt"));
    Recorder progress;
    QCOMPARE(exportTickets(plan, file, &progress), QString());
    const QByteArray data = readAll(file);
    QCOMPARE(qint64(data.size()), exportSize(plan));
    QByteArray expected;
    QVector<NumberSet> tickets;
    // Builds the expected text and list side by side from the same walk over the tickets, so order
    // counts in both comparisons. Returning true keeps the walk going.
    forEachTicket(plan, [&](const NumberSet &ticket) {
        expected += numbersText(ticket).toLatin1() + '\n';
        tickets.append(ticket);
        return true;
    });
    QCOMPARE(data, expected);
    QVERIFY(!progress.reports.isEmpty());
    // Progress is counted in tickets, and the last report says that all of them are done.
    QCOMPARE(progress.reports.last(), qMakePair(ticketCount(plan), ticketCount(plan)));

    const PlanRead read = openPlan(file);
    QCOMPARE(read.error, QString());
    // The file holds bare lines, so a bet by choice or with bankers comes back as a plain ticket
    // list with the same tickets, not as the kind it was.
    QCOMPARE(read.plan->kind, Plan::Kind::Tickets);
    QCOMPARE(read.plan->tickets, tickets);
}

void TestPlanFile::exportCancelLeavesNoFile()
{
    const Plan plan = multiple(6, range(1, 30));  // 593,775 tickets: reports along the way
    // A folder of its own, so that the listing below shows just what these exports left behind.
    const QTemporaryDir own;
    const QString fresh = own.filePath(QStringLiteral("cancelled.txt"));
    Recorder cancelling(1);
    QCOMPARE(exportTickets(plan, fresh, &cancelling), QStringLiteral("已取消"));
    // The export has to ask for a cancel after the report and stop there; a second report would
    // mean that it went on writing.
    QCOMPARE(cancelling.reports.size(), 1);
    // The cancel came in the middle of the work. Had the first report been the final one, the test
    // would not show that a started file is dropped.
    QVERIFY(cancelling.reports.first().first < ticketCount(plan));
    QVERIFY(!QFile::exists(fresh));

    const QString existing = own.filePath(QStringLiteral("existing.txt"));
    QVERIFY(write(existing, "01 02\n"));
    Recorder again(1);
    QCOMPARE(exportTickets(plan, existing, &again), QStringLiteral("已取消"));
    // The export replaces a file only when it is complete, so a cancel leaves the old ticket as it
    // was.
    QCOMPARE(readAll(existing), QByteArray("01 02\n"));
    // One name in the listing: neither the first cancelled export nor a temporary file of the
    // second is left.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"existing.txt"});

    // Without a cancel every report counts up to the total.
    Recorder watching;
    QCOMPARE(exportTickets(plan, existing, &watching), QString());
    // Several reports are needed for the comparison of neighbours below to mean something.
    QVERIFY(watching.reports.size() >= 3);
    for (int i = 1; i < watching.reports.size(); ++i)
        QVERIFY(watching.reports[i].first > watching.reports[i - 1].first);
    // The export that was not cancelled did replace the old ticket, in the size foretold.
    QCOMPARE(QFileInfo(existing).size(), exportSize(plan));
    QVERIFY(QFile::remove(existing));

    // An incomplete plan writes nothing and says why.
    QCOMPARE(exportTickets(multiple(5, {1, 2}), fresh), QStringLiteral("选5至少要选5个号码"));
    QVERIFY(!QFile::exists(fresh));
}

void TestPlanFile::unwritableAndUnreadablePaths_data()
{
    // The columns are the path inside the test's folder, the fault as a reader words it, and the
    // end of a writer's message: whether an old file is unchanged or none was written.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("afterWrite");

    QTest::newRow("missing folder") << "missing/plan.lorvik"
                                    << "文件或文件夹不存在"
                                    << "没有写出文件";
    QTest::newRow("a folder") << "folder"
                              << "这是一个文件夹"
                              << "没有写出文件";
    // 300 characters are more than the 255 bytes that common Linux file systems allow for one
    // name.
    QTest::newRow("name too long") << QString(300, 'n') << "文件名太长"
                                   << "没有写出文件";
    // Readable to none, writable to none but its owner: root as nobody.
    QTest::newRow("no permission") << "locked.lorvik"
                                   << "没有权限"
                                   << "原文件未改动";
}

// Each fault named once, in Chinese: a reader's alone (the window names the file), a writer's
// with what was not saved and what became of the file.
void TestPlanFile::unwritableAndUnreadablePaths()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QFETCH(QString, afterWrite);
    const QTemporaryDir own;
    // QTemporaryDir gives its folder to the owner alone. Letting others enter and list it makes
    // the locked file itself the obstacle, while writing into the folder stays with the owner.
    QVERIFY(QFile::setPermissions(
        own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString file = own.filePath(name);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(own.path()).mkdir(name));
    // Stays empty except in the locked row, so below it doubles as the mark for that row.
    QByteArray before;
    if (name == QLatin1String("locked.lorvik")) {
        before = planJson(multiple(1, {1}));
        // The content must be written before the permissions go, and it is real plan data, so the
        // reader has nothing to complain about but the access.
        QVERIFY(write(file, before));
        QVERIFY(QFile::setPermissions(file, {}));
    }
    {
        // Root ignores permission bits, so the locked row must run without root's rights. The
        // inner scope ends that before the file's permissions are changed again below; in the
        // other rows the optional stays empty.
        std::optional<WithoutRoot> nobody;
        if (!before.isEmpty() && !nobody.emplace().ok())
            QSKIP("root cannot act as nobody here");
        // Both readers must give the bare fault, as the text depends on the system's answer and
        // not on the kind of file.
        QCOMPARE(openPlan(file).error, fault);
        QCOMPARE(openHistory(file).error, fault);
        // A writer's message has three parts: the fault, what was not saved, and what became of
        // the file.
        QCOMPARE(savePlan(multiple(1, {1}), file),
                 fault + QStringLiteral("，方案没有保存，") + afterWrite);
        QCOMPARE(exportTickets(multiple(1, {1}), file),
                 fault + QStringLiteral("，单式票没有保存，") + afterWrite);
    }
    // Hidden files are listed too, so a temporary file with a leading dot would show up. The row
    // with a folder gives an empty list because QDir::Files leaves folders out.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             before.isEmpty() ? QStringList() : QStringList{name});
    if (!before.isEmpty()) {
        // The file was readable to nobody; the owner needs the right back to compare the bytes.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QCOMPARE(readAll(file), before);
    }
}

void TestPlanFile::writeFaultsLeaveTheOldFile_data()
{
    QTest::addColumn<QString>("writer");
    // The step at which the fault is injected: opening, writing, syncing or the final commit that
    // puts the new file in place.
    QTest::addColumn<WriteStep>("step");
    QTest::addColumn<int>("error");
    // Whether an old file is there beforehand, which decides the last part of the message.
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("message");

    QTest::newRow("plan, disk full")
        << "plan" << WriteStep::Write << ENOSPC << true << "磁盘已满，方案没有保存，原文件未改动";
    // A used-up quota gets the same words as a full disk.
    QTest::newRow("plan, quota, new file")
        << "plan" << WriteStep::Write << EDQUOT << false << "磁盘已满，方案没有保存，没有写出文件";
    QTest::newRow("plan, no permission")
        << "plan" << WriteStep::Open << EACCES << true << "没有权限，方案没有保存，原文件未改动";
    QTest::newRow("plan, fault on sync")
        << "plan" << WriteStep::Sync << EIO << true << "读写出错，方案没有保存，原文件未改动";
    // EPERM at the commit reads like EACCES at opening: two error codes, one message.
    QTest::newRow("plan, rename refused")
        << "plan" << WriteStep::Commit << EPERM << true << "没有权限，方案没有保存，原文件未改动";
    QTest::newRow("export, disk full") << "export" << WriteStep::Write << ENOSPC << true
                                       << "磁盘已满，单式票没有保存，原文件未改动";
    QTest::newRow("export, read-only, new file") << "export" << WriteStep::Open << EROFS << false
                                                 << "磁盘是只读的，单式票没有保存，没有写出文件";
    // ENXIO has no wording of its own, so the message falls back to the system error number, 6 on
    // Linux.
    QTest::newRow("export, other fault on sync")
        << "export" << WriteStep::Sync << ENXIO << true
        << "系统错误（错误号6），单式票没有保存，原文件未改动";
}

// Every step of the writers checked, on any file system: the message names the fault and the old
// file stays byte for byte, with no temporary file beside it.
void TestPlanFile::writeFaultsLeaveTheOldFile()
{
    QFETCH(QString, writer);
    QFETCH(WriteStep, step);
    QFETCH(int, error);
    QFETCH(bool, existed);
    QFETCH(QString, message);
    const QTemporaryDir own;
    const QString file = own.filePath(QStringLiteral("kept.txt"));
    const QByteArray before = "01 02\n";
    if (existed)
        QVERIFY(write(file, before));
    // Armed only now that the old file is in place; from here the writer meets the error at the
    // chosen step.
    failWritesAt(step, error);
    QCOMPARE(writeWith(writer, file), message);
    // An empty folder or the old file alone: a failed write has to remove its temporary file,
    // whichever step it reached.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             existed ? QStringList{"kept.txt"} : QStringList());
    if (existed)
        QCOMPARE(readAll(file), before);
    // With the fault taken away the same writer must succeed at the same path, so the failure left
    // nothing behind that blocks a later save.
    failWritesAt(step, 0);
    QCOMPARE(writeWith(writer, file), QString());
}

// A full disk is seen by every writer, though a plan fits the write buffer and fails only when it
// is flushed; a read-only one too. Old files are left byte for byte.
void TestPlanFile::fullAndReadOnlyDisks()
{
    SmallDisk disk;
    // Mounting needs rights that not every machine grants, so the test is skipped there instead of
    // failing.
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    const QString plan = disk.filePath(QStringLiteral("plan.lorvik"));
    const QString tickets = disk.filePath(QStringLiteral("tickets.txt"));
    // Both files must exist before the disk is filled, as the later writes are meant to fail while
    // replacing them.
    QCOMPARE(savePlan(multiple(5, range(1, 7)), plan), QString());
    QCOMPARE(exportTickets(multiple(2, range(1, 4)), tickets), QString());
    const QByteArray planBefore = readAll(plan);
    const QByteArray ticketsBefore = readAll(tickets);
    QVERIFY(disk.fill());

    // A different bet from the one saved: were an old file touched, the byte comparison would show
    // it. As an export it makes 330 tickets, 4 of the 11 drags beside the banker.
    const Plan other = bankerDrag(5, {1}, range(10, 20));
    QCOMPARE(savePlan(other, plan), QStringLiteral("磁盘已满，方案没有保存，原文件未改动"));
    QCOMPARE(savePlan(other, disk.filePath(QStringLiteral("new.lorvik"))),
             QStringLiteral("磁盘已满，方案没有保存，没有写出文件"));
    QCOMPARE(exportTickets(other, tickets),
             QStringLiteral("磁盘已满，单式票没有保存，原文件未改动"));
    // "filler" is what takes up the space. new.lorvik is missing, and no temporary file is left.
    QCOMPARE(disk.files(), (QStringList{"filler", "plan.lorvik", "tickets.txt"}));
    QCOMPARE(readAll(plan), planBefore);
    QCOMPARE(readAll(tickets), ticketsBefore);

    QVERIFY(disk.makeReadOnly());
    // The disk is still full, but being read-only is met first and is what the message must name.
    QCOMPARE(savePlan(other, plan), QStringLiteral("磁盘是只读的，方案没有保存，原文件未改动"));
    QCOMPARE(exportTickets(other, disk.filePath(QStringLiteral("new.txt"))),
             QStringLiteral("磁盘是只读的，单式票没有保存，没有写出文件"));
    QCOMPARE(disk.files(), (QStringList{"filler", "plan.lorvik", "tickets.txt"}));
    // Reading needs no writable disk, and the plan is the first one saved, not the refused one.
    const PlanRead read = openPlan(plan);
    QCOMPARE(read.error, QString());
    QVERIFY(*read.plan == multiple(5, range(1, 7)));
}

// A list whose plan file would pass the limit is refused from its size alone, which is counted
// here from one ticket's line of planJson.
void TestPlanFile::tooLargePlanIsRefusedUnbuilt()
{
    // Enough to pass the limit: at 50 bytes a ticket the list takes about 70,000,000 bytes, while
    // 64 MB are 67,108,864.
    const int count = 1'400'000;
    const QVector<int> numbers = range(71, 80);
    Plan plan = ticketList({numbers});
    // The comma, the line end, eight blanks and 40 characters of list, 50 bytes in all: what each
    // ticket after the first adds to the file.
    const qint64 line = QByteArray(",\n        [71, 72, 73, 74, 75, 76, 77, 78, 79, 80]").size();
    const qint64 size = planJson(plan).size() + (count - 1) * line;
    // fill() also resizes, so one ticket becomes 1,400,000 equal ones. planJson has been called
    // only for the single ticket, so this test does not build the large text.
    plan.tickets.fill(NumberSet::of(numbers), count);
    QCOMPARE(planJsonSize(plan), size);
    const QString file = path(QStringLiteral("large.lorvik"));
    // Adding one less than a megabyte before the shift rounds up, so the message says 67 MB, not
    // 66, for a size between the two.
    QCOMPARE(savePlan(plan, file),
             QStringLiteral("方案有%1 MB，超过方案文件的64 MB上限：请用导出保存这些注")
                 .arg((size + (1 << 20) - 1) >> 20));
    QVERIFY(!QFile::exists(file));
}

// A sparse gigabyte and a megabyte of random bytes: refused with a message, not read whole.
void TestPlanFile::hugeAndGarbageFilesAreRefused()
{
    QTemporaryFile huge(path(QStringLiteral("huge-XXXXXX")));
    QVERIFY(huge.open());
    // Growing the file by resize() writes no data, so where the file system supports holes the
    // gigabyte takes hardly any space.
    QVERIFY(huge.resize(qint64(1) << 30));
    huge.close();
    // The same file meets two limits: without a brace at its start it counts as a ticket list with
    // 512 MB allowed, while a history ends at 256 MB.
    QCOMPARE(openPlan(huge.fileName()).error,
             QStringLiteral("文件太大（1024 MB）：注单最多512 MB"));
    QCOMPARE(openHistory(huge.fileName()).error,
             QStringLiteral("文件太大：开奖历史最多1000000行、256 MB"));

    QTemporaryFile hugeJson(path(QStringLiteral("json-XXXXXX")));
    QVERIFY(hugeJson.open());
    hugeJson.write("{\"format\": \"lorvik-plan\", ");
    // 100 MB would be allowed for a ticket list. The brace at the start makes it a plan file, for
    // which the limit is 64 MB.
    QVERIFY(hugeJson.resize(100 * 1024 * 1024));
    hugeJson.close();
    QCOMPARE(openPlan(hugeJson.fileName()).error, QStringLiteral("文件太大：方案文件最多64 MB"));

    QRandomGenerator random(99);
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    // Filled in words of four bytes; a megabyte divides evenly, so no byte stays uninitialized.
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    // Fixes the first byte, so the data can start neither with a brace nor with a byte order mark
    // and goes to the reader of ticket lines.
    garbage[0] = '\x01';
    const QString garbageFile = path(QStringLiteral("garbage.bin"));
    QVERIFY(write(garbageFile, garbage));
    const PlanRead read = openPlan(garbageFile);
    QVERIFY(!read.plan.has_value());
    // The plan reader gives up with a message that names the place.
    QVERIFY2(read.error.startsWith(QStringLiteral("第")), qPrintable(read.error));
    const HistoryRead history = openHistory(garbageFile);
    // The history reader goes on past a bad line instead, so the garbage ends up among the
    // rejected lines and no draw is made from it.
    QVERIFY(history.draws.isEmpty());
    QVERIFY(!history.rejected.isEmpty());
}

void TestPlanFile::utf16Files_data()
{
    QTest::addColumn<QString>("text");

    // A surrogate pair cut by the reader's first piece: the draw's id starts at UTF-16 unit 32766.
    QString cut;
    while (cut.size() < 32766 - 40)
        cut += QStringLiteral("# 第%1期以前\n").arg(cut.size());
    // Adds #, the x's and the line end, 32766 less the present size in all, so the next line
    // starts exactly at unit 32766.
    cut += QStringLiteral("#") + QString(32766 - cut.size() - 2, 'x') + QStringLiteral("\n");
    // The character 期 is unit 32766 and the two halves of the pair are 32767 and 32768, so a piece
    // of 32768 units ends between them. A reader that decodes pieces separately would spoil the
    // id.
    cut += QStringLiteral("期\U0001F3B2 ") + drawLine(range(1, 20)) + '\n';
    // A good line, one rejected for 81, and one whose id is a surrogate pair, so dump() has draws
    // and rejections to compare.
    QTest::newRow("history") << QStringLiteral("# 本周\n2024001，") +
                                    drawLine(range(1, 20)).replace(' ', "，") + "\r\n" +
                                    drawLine(range(61, 80)) + " 81\n\U0001F3B2 " +
                                    drawLine(range(41, 60)) + "\n";
    QTest::newRow("history, pair cut by a piece") << cut;
    QTest::newRow("json plan") << QString::fromUtf8(planJson(bankerDrag(6, {40, 2}, range(9, 14))));
    QTest::newRow("ticket list") << QStringLiteral("01，02；03\r\n\n# 注释\n   80\t4 5\n7,8");
}

// UTF-16 with its byte order mark, either way round, reads as the same text in UTF-8 does.
void TestPlanFile::utf16Files()
{
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    for (const bool bigEndian : {false, true}) {
        const QByteArray bytes = utf16(text, bigEndian);
        // The row's name picks the reader, so a new history row must start with "history".
        if (QByteArray(QTest::currentDataTag()).startsWith("history")) {
            const HistoryRead expected = historyOf(utf8);
            // Makes sure there is something to compare; two failed reads with the same message
            // would otherwise pass.
            QVERIFY(!expected.draws.isEmpty());
            QCOMPARE(dump(historyOf(bytes)), dump(expected));
        } else {
            const PlanRead expected = readBytes(utf8);
            const PlanRead read = readBytes(bytes);
            QCOMPARE(expected.error, QString());
            QCOMPARE(read.error, QString());
            QVERIFY(*read.plan == *expected.plan);
        }
        const QString file = path(QStringLiteral("utf16.txt"));
        QVERIFY(write(file, bytes));
        // Both readers get each file, also the one it is not meant for: a refusal must read the
        // same in both encodings.
        QCOMPARE(dump(openHistory(file)), dump(historyOf(utf8)));
        QCOMPARE(openPlan(file).error, readBytes(utf8).error);
    }
}

void TestPlanFile::historyLines()
{
    // The numbers at the right are the line numbers that the reader should report. Blank and
    // comment lines count too, although they give neither a draw nor a rejection.
    const QByteArray text = "\xEF\xBB\xBF# draws of the week\n"  // 1
                            "\n"                                 // 2
                            "2024001 " +
                            drawLine(range(1, 20)).toLatin1() + "\n" +               // 3
                            drawLine(range(61, 80)).toLatin1() + "\r\n" +            // 4
                            "2024003," + drawLine(range(1, 19)).toLatin1() + "\n" +  // 5
                            drawLine(range(1, 19)).toLatin1() + " 81\n" +            // 6
                            drawLine(range(1, 19)).toLatin1() + " 17\n" +            // 7
                            "x y " + drawLine(range(1, 20)).toLatin1() + "\n" +      // 8
                            "   \t\n" +                                              // 9
                            "第2024005期；" + drawLine(range(21, 40)).replace(' ', "，").toUtf8() +
                            "\n" +                                         // 10
                            drawLine(range(1, 19)).toLatin1() + " ab\n" +  // 11
                            QByteArray(5000, '1') + "\n" +                 // 12
                            drawLine(range(41, 60)).toLatin1();            // 13
    const HistoryRead read = historyOf(text);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.draws.size(), 4);
    QCOMPARE(read.draws[0].id, QStringLiteral("2024001"));
    QCOMPARE(read.draws[0].numbers, NumberSet::of(range(1, 20)));
    // A line without an issue number gets its line number as id. The draws stay in file order
    // here, although 4 is less than 2024001.
    QCOMPARE(read.draws[1].id, QStringLiteral("4"));
    QCOMPARE(read.draws[1].numbers, NumberSet::of(range(61, 80)));
    // The id is the bare number, without the characters around it.
    QCOMPARE(read.draws[2].id, QStringLiteral("2024005"));
    QCOMPARE(read.draws[2].numbers, NumberSet::of(range(21, 40)));
    QCOMPARE(read.draws[3].id, QStringLiteral("13"));
    QCOMPARE(read.draws[3].numbers, NumberSet::of(range(41, 60)));

    const QVector<QPair<int, QString>> expected{
        {5, QStringLiteral("“2024003”超出01–80")},
        {6, QStringLiteral("“81”超出01–80")},
        {7, QStringLiteral("“17”重复")},
        {8, QStringLiteral("须为20个号码（或期号加20个号码），实有22个")},
        {11, QStringLiteral("“ab”不是号码")},
        {12, QStringLiteral("这一行太长")},
    };
    QCOMPARE(read.rejected.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(read.rejected[i].line, expected[i].first);
        QCOMPARE(read.rejected[i].reason, expected[i].second);
    }
}

// The last line without its line end reads whole, also after a line shorter than it.
void TestPlanFile::lastLineWithoutItsEnd()
{
    const HistoryRead history = historyOf("#\n" + drawLine(range(1, 20)).toLatin1());
    QCOMPARE(history.rejected.size(), 0);
    QCOMPARE(history.draws.size(), 1);
    QCOMPARE(history.draws[0].numbers, NumberSet::of(range(1, 20)));
    // The long line follows a much shorter one, so nothing of its end may be lost because of the
    // length of the line before.
    const PlanRead tickets = readBytes("1\n11 12 13 14 15");
    QCOMPARE(tickets.error, QString());
    QCOMPARE(tickets.plan->tickets.last(), NumberSet::of(range(11, 15)));
}

void TestPlanFile::historyWithoutDraws_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    // Empty means no content besides a byte order mark, whichever encoding the mark stands for.
    QTest::newRow("empty") << QByteArray() << "文件是空的";
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF") << "文件是空的";
    QTest::newRow("utf-16 mark only") << QByteArray("\xFF\xFE") << "文件是空的";
    // Here the file has lines but no draws, so the message differs from that for an empty file.
    QTest::newRow("blank lines") << QByteArray("\n \r\n\t\n") << "文件中没有开奖号码";
    QTest::newRow("comments") << QByteArray("# 开奖历史\n\n# 没有\n") << "文件中没有开奖号码";
}

// A file with no draw lines says so, instead of giving no draws and no message.
void TestPlanFile::historyWithoutDraws()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    const HistoryRead read = historyOf(data);
    QCOMPARE(read.error, error);
    // Blank and comment lines are not reported as rejected, so the error is all the user gets to
    // see.
    QVERIFY(read.draws.isEmpty() && read.rejected.isEmpty());
    const QString file = path(QStringLiteral("history.txt"));
    QVERIFY(write(file, data));
    QCOMPARE(openHistory(file).error, error);
}

void TestPlanFile::historyFormats_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Whether the lines carry issue numbers and dates; without an issue the id is the line number.
    // time is the time of day as it should come back, empty if the format has none.
    QTest::addColumn<bool>("issued");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("time");

    const auto day = [](const SampleDraw &d) {
        return d.day.toString(QStringLiteral("yyyy-MM-dd"));
    };
    const auto csv = [&](const SampleDraw &d) {
        return d.issue + ',' + day(d) + ',' + joined(d.numbers, QStringLiteral(" "));
    };
    // Returns a line writer for the separator. The inner lambda copies what it uses, so the writer
    // does not depend on the argument still being there when it is called.
    const auto columns = [&](const QString &separator) {
        return [=](const SampleDraw &d) {
            return d.issue + separator + day(d) + separator + joined(d.numbers, separator);
        };
    };
    // Headings for one column each: issue, day and twenty numbers, 22 in all.
    QStringList heads{QStringLiteral("期号"), QStringLiteral("日期")};
    for (int i = 1; i <= 20; ++i)
        heads << QStringLiteral("号码%1").arg(i);

    QTest::newRow("bare") << historyText({},
                                         [](const SampleDraw &d) {
                                             return joined(d.numbers, QStringLiteral(" "));
                                         })
                                 .toUtf8()
                          << false << false << QString();
    QTest::newRow("csv with date") << historyText({}, csv).toUtf8() << true << true << QString();
    QTest::newRow("csv with header")
        << historyText(QStringLiteral("期号,日期,开奖号码\n"), csv).toUtf8() << true << true
        << QString();
    QTest::newRow("one number a column")
        << historyText(heads.join(',') + '\n', columns(QStringLiteral(","))).toUtf8() << true
        << true << QString();
    // The separator carries the inner quotes and the line adds the outer ones, so a line begins
    // "2026001","2026-01-01", and the reader must strip the quotes from each cell.
    QTest::newRow("quoted cells") << historyText(
                                         '"' + heads.join(QStringLiteral("\",\"")) + "\"\n",
                                         [&](const SampleDraw &d) {
                                             return '"' + columns(QStringLiteral("\",\""))(d) + '"';
                                         })
                                         .toUtf8()
                                  << true << true << QString();
    QTest::newRow("tab-separated")
        << historyText(heads.join('\t') + '\n', columns(QStringLiteral("\t"))).toUtf8() << true
        << true << QString();
    QTest::newRow("semicolons") << historyText({}, columns(QStringLiteral(";"))).toUtf8() << true
                                << true << QString();
    QTest::newRow("第…期 and 2026/1/1")
        << historyText({},
                       [](const SampleDraw &d) {
                           return QStringLiteral("第%1期 %2 %3")
                               .arg(d.issue, d.day.toString(QStringLiteral("yyyy/M/d")),
                                    joined(d.numbers, QStringLiteral(" ")));
                       })
               .toUtf8()
        << true << true << QString();
    QTest::newRow("第…期 and 2026年1月1日")
        << historyText({},
                       [](const SampleDraw &d) {
                           return QStringLiteral("第%1期，%2，%3")
                               .arg(d.issue, d.day.toString(QStringLiteral("yyyy年M月d日")),
                                    joined(d.numbers, QStringLiteral("，")));
                       })
               .toUtf8()
        << true << true << QString();
    // Eight digits without separators after the issue number are a day, not a number out of range.
    QTest::newRow("20260101") << historyText({},
                                             [](const SampleDraw &d) {
                                                 return d.issue + ' ' +
                                                        d.day.toString(QStringLiteral("yyyyMMdd")) +
                                                        ' ' +
                                                        joined(d.numbers, QStringLiteral(" "));
                                             })
                                     .toUtf8()
                              << true << true << QString();
    QTest::newRow("with a time") << historyText({},
                                                [&](const SampleDraw &d) {
                                                    return d.issue + ',' + day(d) +
                                                           QStringLiteral(" 21:30,") +
                                                           joined(d.numbers, QStringLiteral(","));
                                                })
                                        .toUtf8()
                                 << true << true << QStringLiteral("21:30");
    // The hour has one digit in the file and comes back with two, while the seconds are kept.
    QTest::newRow("with seconds") << historyText({},
                                                 [](const SampleDraw &d) {
                                                     return d.issue + '\t' +
                                                            d.day.toString(
                                                                QStringLiteral("yyyy/M/d")) +
                                                            QStringLiteral(" 9:05:00\t") +
                                                            joined(d.numbers, QStringLiteral("\t"));
                                                 })
                                         .toUtf8()
                                  << true << true << QStringLiteral("09:05:00");
    // Skipping empty parts drops the one after the last line end, which would otherwise be
    // shuffled in as a blank line. The expected draws are still those in issue order.
    QStringList shuffled = historyText({}, csv).split('\n', Qt::SkipEmptyParts);
    QRandomGenerator random(3);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    QTest::newRow("issues out of order")
        << (shuffled.join('\n') + '\n').toUtf8() << true << true << QString();
    QTest::newRow("utf-8 with byte order mark")
        << "\xEF\xBB\xBF" + historyText(QStringLiteral("期号,日期,开奖号码\n"), csv).toUtf8()
        << true << true << QString();
    // Bytes without any mark of their encoding, so the reader has to find out by itself that they
    // are not UTF-8. The dates in Chinese characters and CRLF come on top.
    QTextCodec *gb18030 = QTextCodec::codecForName("GB18030");
    QTest::newRow("GB18030") << gb18030->fromUnicode(historyText(
                                    QStringLiteral("期号,开奖日期,开奖号码\r\n"),
                                    [](const SampleDraw &d) {
                                        return QStringLiteral("第%1期,%2,%3")
                                            .arg(d.issue,
                                                 d.day.toString(QStringLiteral("yyyy年M月d日")),
                                                 joined(d.numbers, QStringLiteral(",")));
                                    },
                                    QStringLiteral("\r\n")))
                             << true << true << QString();
}

// Every way players keep their draws reads as the same draws, in issue order, with the issue
// numbers and days they give.
void TestPlanFile::historyFormats()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, issued);
    QFETCH(bool, dated);
    QFETCH(QString, time);
    const HistoryRead read = historyOf(bytes);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.rejected.size(), 0);
    // Gives the draws the text was made from, because the seed is fixed.
    const QVector<SampleDraw> expected = sampleDraws();
    QCOMPARE(read.draws.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const SampleDraw &draw = expected[i];
        QString date;
        // Whatever form the file uses, the day comes back as yyyy-MM-dd, with the time after a
        // blank: 2026/1/1 9:05:00 becomes 2026-01-01 09:05:00.
        if (dated)
            date = draw.day.toString(QStringLiteral("yyyy-MM-dd")) +
                   (time.isEmpty() ? QString() : ' ' + time);
        QCOMPARE(read.draws[i].numbers, draw.numbers);
        QCOMPARE(read.draws[i].id, issued ? draw.issue : QString::number(i + 1));
        QCOMPARE(read.draws[i].date, date);
    }
}

void TestPlanFile::historyIssuesAndDates_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("draws");  // id and date of each draw read
    QTest::addColumn<QStringList>("rejected");

    const QString draw = drawLine(range(1, 20));
    const QString nineteen = drawLine(range(1, 19));
    // The first draw of an issue stays and the later one is rejected with the line it repeats. The
    // numbers are equal in all five lines, so it is the issue that must be unique, not the
    // numbers.
    QTest::newRow("repeated issue")
        << QStringList{"2026001 " + draw, "2026002 " + draw, "2026003 " + draw, "2026004 " + draw,
                       "2026003 " + draw}
        << QStringList{"2026001", "2026002", "2026003", "2026004"}
        << QStringList{"5:期号2026003与第3行重复"};
    // Messages name lines of the file, 3 and 1, although the draws come back sorted. The repeat is
    // found whether or not the number is written with the characters around it.
    QTest::newRow("repeated issue written 第…期, out of order")
        << QStringList{"第2026003期 " + draw, "2026001 " + draw, "第2026003期 " + draw}
        << QStringList{"2026001", "2026003"} << QStringList{"3:期号2026003与第1行重复"};
    // Sorted as text, 999 would come last.
    QTest::newRow("issues of different lengths in numeric order")
        << QStringList{"2026010 " + draw, "999 " + draw, "2026009 " + draw}
        << QStringList{"999", "2026009", "2026010"} << QStringList{};
    // A first entry of eight digits could be either; it counts as the issue, so the first draw has
    // no date. In the second line the same digits are the issue once and the day once.
    QTest::newRow("eight digits first are the issue, after it the date")
        << QStringList{"20260101 " + draw, "20260102 20260102 " + draw}
        << QStringList{"20260101", "20260102 2026-01-02"} << QStringList{};
    QTest::newRow("faulty dates and times")
        << QStringList{"2026001 2026-02-30 " + draw,     "2026002 2026-01-02 25:00 " + draw,
                       "2026003 2026-01-03 " + nineteen, "1899-01-01 " + draw,
                       "2026005 2026-1-5 " + draw,       "第2026006期 " + nineteen}
        << QStringList{"2026005 2026-01-05"}
        << QStringList{"1:“2026-02-30”不是有效日期", "2:“25:00”不是有效时间",
                       "3:日期后须为20个号码，实有19个", "4:“1899-01-01”不是有效日期",
                       "6:期号后须为20个号码，实有19个"};
    QStringList numberedHeads{QStringLiteral("期号"), QStringLiteral("日期")};
    for (int i = 1; i <= 20; ++i)
        numberedHeads << QString::number(i);
    QTest::newRow("numbered header columns only on the first line")
        << QStringList{numberedHeads.join(','), "2026001,2026-01-01," + draw,
                       QStringLiteral("期号,日期,号码"), numberedHeads.join(',')}
        << QStringList{"2026001 2026-01-01"}
        << QStringList{"4:须为20个号码（或期号加20个号码），实有22个"};
}

// Issue numbers order the draws and may not repeat; a wrong date or time is named where it is.
void TestPlanFile::historyIssuesAndDates()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, draws);
    QFETCH(QStringList, rejected);
    const HistoryRead read = historyOf(lines.join('\n').toUtf8());
    QCOMPARE(read.error, QString());
    QStringList readDraws, readRejected;
    for (const Draw &draw : read.draws) {
        QCOMPARE(draw.numbers, NumberSet::of(range(1, 20)));
        // trimmed() removes the blank that is left when a draw has no date.
        readDraws << (draw.id + ' ' + draw.date).trimmed();
    }
    for (const RejectedLine &line : read.rejected)
        readRejected << QString::number(line.line) + ':' + line.reason;
    QCOMPARE(readDraws, draws);
    QCOMPARE(readRejected, rejected);
}

void TestPlanFile::historyFileLimits()
{
    // A million and one short lines are more than a history holds.
    QByteArray many;
    many.reserve(2'000'100);
    // With the draw line after these there are 1,000,001 lines in about 2 MB, so it is the line
    // limit that is passed, not the size limit named in the same message.
    for (int i = 0; i < 1'000'000; ++i)
        many += "#\n";
    many += drawLine(range(1, 20)).toLatin1() + '\n';
    const HistoryRead read = historyOf(many);
    QCOMPARE(read.error, QStringLiteral("文件太大：开奖历史最多1000000行、256 MB"));
    QVERIFY(read.draws.isEmpty() && read.rejected.isEmpty());
    // Leaves out the first two bytes, one comment line, which makes exactly 1,000,000 lines: the
    // limit itself is still allowed.
    const HistoryRead most = historyOf(many.mid(2));
    QCOMPARE(most.error, QString());
    QCOMPARE(most.draws.size(), 1);
}

// Three tickets over three draws, prizes from the table by hand.
void TestPlanFile::checkHistoryByHand()
{
    const Plan plan = ticketList({{1, 2, 3}, {1}, range(5, 11)});  // 选3, 选1, 选7: 6 yuan
    QVector<Draw> draws(3);
    // Each draw needs 20 numbers: 3 + 17 here, 9 + 11 in the third.
    draws[0] = {QStringLiteral("a"), NumberSet::of(range(1, 3) + range(61, 77))};
    draws[1] = {QStringLiteral("b"), NumberSet::of(range(61, 80))};
    draws[2] = {QStringLiteral("c"), NumberSet::of(range(2, 10) + range(70, 80))};
    const QVector<HistoryRow> rows = checkHistory(plan, draws);
    QCOMPARE(rows.size(), 3);
    // Amounts in fen: a: 选3 hits 3 (53), 选1 hits (4.6), 选7 hits none (2); b: only the 选7
    // ticket, for hitting none; c: 选3 hits 2 (3), 选1 misses, 选7 hits 6 of 05 .. 10 (288).
    struct Expected {
        const char *id;
        qint64 winning;
        int prize, prizeSoFar;
    };
    // Draw a adds 5300 + 460 + 200 = 5960. Draw b adds 200, so the sum is 6160. Draw c adds 300 +
    // 28800 = 29100 and brings it to 35260.
    const Expected expected[] = {{"a", 3, 5960, 5960}, {"b", 1, 200, 6160}, {"c", 2, 29100, 35260}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rows[i].id, QString::fromLatin1(expected[i].id));
        QCOMPARE(rows[i].winningTickets, expected[i].winning);
        QVERIFY(rows[i].prize == Fen(expected[i].prize));
        // Three tickets at 200 fen, whether they win or not, so costSoFar runs 600, 1200, 1800.
        QVERIFY(rows[i].cost == 600);
        QVERIFY(rows[i].prizeSoFar == Fen(expected[i].prizeSoFar));
        QVERIFY(rows[i].costSoFar == Fen(600 * (i + 1)));
    }

    // 选5 over 01 .. 10: three drawn win 63, none drawn nothing; 504 yuan a draw.
    const QVector<HistoryRow> fushi = checkHistory(multiple(5, range(1, 10)), draws);
    // 5 of 10 numbers make 252 tickets at 200 fen, 50400 a draw. Those with all of 1, 2 and 3 take
    // 2 of the other 7 numbers: 21 tickets at 300 fen, 6300 together.
    QCOMPARE(fushi[0].winningTickets, qint64(21));
    QVERIFY(fushi[0].prize == 6300);
    QVERIFY(fushi[1].prize == 0);
    QVERIFY(fushi[2].prizeSoFar == fushi[0].prize + fushi[1].prize + fushi[2].prize);
    QVERIFY(fushi[2].costSoFar == 3 * 50400);
    // An incomplete bet has no tickets to check, so there are no rows at all, not rows of zero.
    QVERIFY(checkHistory(multiple(5, {1}), draws).isEmpty());
}

// Lists long enough to be shared among threads give what checkPlan gives draw by draw.
void TestPlanFile::checkHistoryOfLongListsMatchesCheckPlan()
{
    QRandomGenerator random(7);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int i = 0; i < 5000; ++i)
        plan.tickets.append(randomNumbers(random, 1 + int(random.bounded(kPlayTypes))));
    QVector<Draw> draws;
    // 1001 is no multiple of the 64 draws that make a full unit: fifteen units leave 41 over, so a
    // part-filled last unit is checked as well.
    for (int i = 0; i < 1001; ++i)
        draws.append({QString::number(i), randomDraw(random)});
    Recorder progress;
    const QVector<HistoryRow> rows = checkHistory(plan, draws, &progress);
    QCOMPARE(rows.size(), draws.size());
    Fen prizeSoFar = 0;
    for (int i = 0; i < draws.size(); ++i) {
        const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
        // Summed up here in draw order, so a row whose running total missed an earlier draw, or
        // took it twice, would show.
        prizeSoFar += expected.winnings();
        QCOMPARE(rows[i].id, draws[i].id);
        QCOMPARE(rows[i].winningTickets, expected.winningTickets());
        QVERIFY(rows[i].prize == expected.winnings());
        QVERIFY(rows[i].prizeSoFar == prizeSoFar);
        // 5000 tickets at 200 fen are 1,000,000 fen for each draw.
        QVERIFY(rows[i].costSoFar == Fen(1000000) * Fen(i + 1));
    }
    QVERIFY(!progress.reports.isEmpty());
    // The total is the number of draws, not of tickets.
    QCOMPARE(progress.reports.last().second, qint64(draws.size()));
}

// More tickets of one play type than are checked in one go: the counts add up over the parts,
// and a cancel is heard after a few draws instead of after a full unit of 64.
void TestPlanFile::checkHistoryOfAMillionTickets()
{
    QRandomGenerator random(13);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    plan.tickets.reserve((1 << 20) + 1000);
    // 1,000 more than 2 to the power of 20, 1,049,576 tickets, all of six numbers so that they
    // belong to one play type.
    for (int i = 0; i < (1 << 20) + 1000; ++i)
        plan.tickets.append(randomNumbers(random, 6));
    QVector<Draw> draws;
    for (int i = 0; i < 200; ++i)
        draws.append({QString::number(i), randomDraw(random)});
    // Eight draws are enough to compare the sums, as each means judging more than a million
    // tickets again; the full 200 serve the cancel below.
    const QVector<HistoryRow> rows = checkHistory(plan, draws.mid(0, 8));
    QCOMPARE(rows.size(), 8);
    for (int i = 0; i < rows.size(); ++i) {
        const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
        QCOMPARE(rows[i].winningTickets, expected.winningTickets());
        QVERIFY(rows[i].prize == expected.winnings());
    }
    Recorder cancelling(1);
    // The check may finish what it has begun, but must stop before 64 draws are done.
    QVERIFY(checkHistory(plan, draws, &cancelling).size() < 64);
}

void TestPlanFile::checkHistoryCancelKeepsTheRowsDone()
{
    QRandomGenerator random(11);
    Plan plan;
    plan.kind = Plan::Kind::Tickets;
    for (int i = 0; i < 2000; ++i)
        plan.tickets.append(randomNumbers(random, 5));
    QVector<Draw> draws;
    for (int i = 0; i < 5000; ++i)
        draws.append({QString::number(i), randomDraw(random)});
    // Lets two reports through, so the cancel falls somewhere within the 5000 draws.
    Recorder cancelling(2);
    const QVector<HistoryRow> rows = checkHistory(plan, draws, &cancelling);
    QVERIFY(rows.size() < draws.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Rows must be the first draws without a gap. If threads finish out of order, rows behind
        // an unfinished draw may not be kept, or row i would no longer belong to draw i.
        QCOMPARE(rows[i].id, draws[i].id);
        QVERIFY(rows[i].prize == checkPlan(plan, draws[i].numbers).winnings());
    }
    // Cancelled before any report, so the check has to ask before its first draw and return no
    // rows.
    Recorder cancelled(0);
    QVERIFY(checkHistory(multiple(5, range(1, 10)), draws, &cancelled).isEmpty());
}

// Reading a long ticket list or history reports the bytes read and ends on a cancel with nothing
// read kept; read through, the last report is the whole file.
void TestPlanFile::readersReportAndStopOnCancel()
{
    QByteArray tickets;
    QByteArray history;
    for (int i = 0; i < 60000; ++i) {
        tickets += "01 02 03 04 05 06 07 08 09 10\n";
        history += "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n";
    }
    for (const bool isHistory : {false, true}) {
        const QByteArray &text = isHistory ? history : tickets;
        // Opens a new buffer for each call, so the second read starts at the beginning again and
        // not where the first one ended.
        const auto read = [&](Progress *progress) {
            QBuffer buffer;
            buffer.setData(text);
            buffer.open(QIODevice::ReadOnly);
            return isHistory ? readHistory(buffer, progress).error
                             : readPlan(buffer, progress).error;
        };
        Recorder whole;
        QCOMPARE(read(&whole), QString());
        QVERIFY(whole.reports.size() >= 2);
        // Progress is counted in bytes of the input, and the last report covers the last line too.
        QCOMPARE(whole.reports.last().first, qint64(text.size()));
        Recorder stopped(1);
        QCOMPARE(read(&stopped), QStringLiteral("已取消"));
        // The reader must stop at the first report after which a cancel is asked for, without
        // reporting again.
        QCOMPARE(stopped.reports.size(), 1);
    }
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"
