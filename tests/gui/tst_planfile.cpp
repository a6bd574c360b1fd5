// The desktop's files on disk: what the engine's readers and writers do through real files,
// faults of the system, the atomic writer, and GB18030 read through Qt's codec. The formats
// themselves are checked byte by byte in the engine's suite.
#include "app/files/planfiles.h"
#include "core/files/history.h"
#include "core/files/planfile.h"
#include "core/files/planjson.h"
#include "core/files/ticketlist.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/random/random.h"
#include "gui/common/fault.h"
#include "gui/common/safefile.h"

#include "tests/gui/filefaults.h"
#include "tests/reference.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCodec>

#include <QtTest>

#include <sys/stat.h>

#include <cerrno>
#include <optional>

using namespace lorvik;
using namespace reference;

// Lets the two types be used as columns of test data, which travel through QVariant.
Q_DECLARE_METATYPE(lorvik::Plan)
Q_DECLARE_METATYPE(lorvik::WriteStep)

namespace
{

// A file that cannot be opened gives the same empty array as an empty file, so callers that care
// check for its existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces an existing file's content; true only if the whole of the data was accepted.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The view owns nothing, so the array must outlive it. The size is passed along because UTF-16
// data holds zero bytes, at which a plain C string would end.
std::string_view bytesOf(const QByteArray &data)
{
    return std::string_view(data.constData(), std::size_t(data.size()));
}

// Records what it hears and asks to stop after `stopAfter` reports (never when negative).
class Recorder : public Progress
{
public:
    explicit Recorder(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void report(long long done, long long total) override { reports.append({done, total}); }
    // With stopAfter 1 it asks to stop once the first report is in, with 0 before any report, and
    // with -1 not at all. Reports are counted over the object's life, so each cancelled run needs
    // a fresh Recorder.
    bool cancelled() const override { return stopAfter_ >= 0 && reports.size() >= stopAfter_; }

    QVector<QPair<qint64, qint64>> reports;

private:
    int stopAfter_;
};

// Turns a whole result into one text, so that two results compare in one step and a failure shows
// both. The first line is the fault, empty when there is none; then come the draws and then the
// refused lines with their numbers.
QString dump(const HistoryRead &read)
{
    QStringList lines{faultText(read.fault)};
    for (const Draw &draw : read.draws)
        lines << QString::fromStdString(draw.id + ':' + text::numbers(draw.numbers) + ' ' +
                                        draw.date);
    for (const RejectedLine &rejected : read.rejected)
        lines << QString::number(rejected.line) + ':' + faultText(rejected.reason);
    return lines.join('\n');
}

// The text in UTF-16 with its byte order mark, as QString holds it.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        // Splits each 16-bit unit into two bytes: 期, U+671F, gives 67 1F in big-endian order and
        // 1F 67 in little-endian. A character outside the basic plane is two units in a QString
        // and is written as two.
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

QString drawLine(const QVector<int> &numbers)
{
    return numbersText(NumberSet::of(numbers));
}

// The writers that go through a SafeFile, by name.
QString writeWith(const QString &writer, const QString &path)
{
    // Any name but "plan" means the ticket export. Both use the same bet, 选5 over seven numbers,
    // which makes 21 tickets.
    if (writer == QLatin1String("plan"))
        return faultText(savePlan(multiple(5, range(1, 7)), path));
    return faultText(exportTickets(multiple(5, range(1, 7)), path));
}

}  // namespace

// The tests share one temporary folder through path(). Those that list a folder to look for
// leftovers use one of their own, so that files of other tests do not show up there.
class TestPlanFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fieldsOfEachKind();
    void filesReadAsTheirBytes_data();
    void filesReadAsTheirBytes();
    void exportedTicketsOpenAgain();
    void exportCancelLeavesNoFile();
    void devicesAndPipesAreRefusedAtOnce();
    void unwritableAndUnreadablePaths_data();
    void unwritableAndUnreadablePaths();
    void writeFaultsLeaveTheOldFile_data();
    void writeFaultsLeaveTheOldFile();
    void fullAndReadOnlyDisks();
    void tooLargePlanIsRefusedUnbuilt();
    void hugeAndGarbageFilesAreRefused();
    void gb18030History();
    void pastedHistory();

    // Qt Test runs this after every test and data row. An error of 0 turns the planned failure
    // off, so a row that stops halfway does not make the next one fail.
    void cleanup() { failWritesAt(WriteStep::Open, 0); }

private:
    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }
};

void TestPlanFile::roundTrip_data()
{
    QTest::addColumn<Plan>("plan");

    // The numbers are given out of order, as the plan must not depend on the order in which they
    // were picked.
    QTest::newRow("fushi") << multiple(5, {80, 1, 33, 64, 65, 7});
    // Two numbers for 选8 make no ticket yet, but an unfinished plan can still be saved and opened.
    QTest::newRow("fushi incomplete") << multiple(8, {3, 4});
    QTest::newRow("dantuo") << bankerDrag(6, {40, 2}, range(70, 80));
    // Tickets of different lengths, with one of them twice: neither the order nor the duplicate
    // may be lost.
    QTest::newRow("tickets") << ticketList({{1}, range(71, 80), {5, 6, 7}, {1}});
    QTest::newRow("no tickets") << ticketList({});
    // The fixed seed gives the same tickets on every run, so a failure can be repeated.
    Random random(5);
    Plan many = ticketList({});
    // below() starts at 0, so the added 1 gives ticket lengths from 1 to kPlayTypes.
    for (int i = 0; i < 2000; ++i)
        many.tickets.push_back(randomNumbers(random, 1 + int(random.below(kPlayTypes))));
    QTest::newRow("2000 random tickets") << many;
    // 选3 over 01 .. 06, 中3保2: any three of them drawn meet a ticket in two.
    Plan reduced = ticketList({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {3, 5, 6}});
    // A reduced bet is a ticket list that also carries its play type, numbers and promise. If 4, 5
    // and 6 are drawn, for example, the ticket 2 4 6 holds two of them.
    reduced.playType = 3;
    reduced.numbers = NumberSet::of(range(1, 6));
    reduced.promise = {3, 2};
    QTest::newRow("reduced") << reduced;
}

// save → open gives the plan, and saving it again gives the same bytes, as planJson writes them.
void TestPlanFile::roundTrip()
{
    QFETCH(Plan, plan);
    const QString first = path(QStringLiteral("first.lorvik"));
    const QString second = path(QStringLiteral("second.lorvik"));
    QCOMPARE(faultText(savePlan(plan, first)), QString());
    const PlanRead read = openPlan(first);
    QCOMPARE(faultText(read.fault), QString());
    // Must hold before the plan is dereferenced below.
    QVERIFY(read.plan.has_value());
    QVERIFY(*read.plan == plan);
    QCOMPARE(faultText(savePlan(*read.plan, second)), QString());
    // Compares bytes as well as plans, so a difference in the text that reads back as an equal
    // plan is also caught.
    QCOMPARE(readAll(second), readAll(first));
    QCOMPARE(readAll(first), QByteArray::fromStdString(planJson(plan)));
}

// Qt's own JSON reader, independent of the engine's, finds each kind's fields.
void TestPlanFile::fieldsOfEachKind()
{
    // Works on the text in memory, without a file. Text that is not valid JSON gives an empty
    // object, which the comparison of keys then reports.
    const auto object = [](const Plan &plan) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(planJson(plan))).object();
    };
    const QJsonObject fushi = object(multiple(5, {9, 3, 70}));
    // QJsonObject gives its keys in alphabetical order, so this list says which fields exist, not
    // how the file orders them.
    QCOMPARE(fushi.keys(), (QStringList{"format", "kind", "numbers", "playType", "version"}));
    QCOMPARE(fushi.value("format").toString(), QStringLiteral("lorvik-plan"));
    QCOMPARE(fushi.value("version").toInt(), 1);
    QCOMPARE(fushi.value("kind").toString(), QStringLiteral("fushi"));
    QCOMPARE(fushi.value("playType").toInt(), 5);
    // Given as 9, 3, 70 and written in ascending order.
    QCOMPARE(fushi.value("numbers").toArray(), (QJsonArray{3, 9, 70}));

    const QJsonObject dantuo = object(bankerDrag(4, {8, 2}, {30, 10, 20}));
    QCOMPARE(dantuo.keys(),
             (QStringList{"bankers", "drags", "format", "kind", "playType", "version"}));
    QCOMPARE(dantuo.value("kind").toString(), QStringLiteral("dantuo"));
    QCOMPARE(dantuo.value("bankers").toArray(), (QJsonArray{2, 8}));
    QCOMPARE(dantuo.value("drags").toArray(), (QJsonArray{10, 20, 30}));

    const QJsonObject tickets = object(ticketList({{5, 1}, {80}}));
    // A plain ticket list has no play type, as its tickets may differ in length.
    QCOMPARE(tickets.keys(), (QStringList{"format", "kind", "tickets", "version"}));
    QCOMPARE(tickets.value("version").toInt(), 1);
    // Numbers are sorted within a ticket, but the tickets keep the order in which they were given.
    QCOMPARE(tickets.value("tickets").toArray(), (QJsonArray{QJsonArray{1, 5}, QJsonArray{80}}));

    // A reduced bet keeps its numbers and promise, in version 2.
    Plan wheel = ticketList({{3, 1}, {2, 4}});
    wheel.playType = 2;
    wheel.numbers = NumberSet::of({4, 3, 2, 1});
    // The pair is written as ifDrawn 3 and hits 2. It holds for these two tickets: any three of
    // the four numbers contain 1 and 3 or 2 and 4.
    wheel.promise = {3, 2};
    const QJsonObject reduced = object(wheel);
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

void TestPlanFile::filesReadAsTheirBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    // An empty text in this column or the next does not mean that no fault is expected. It means
    // the row names none, and the result is compared only with that of the reader working on the
    // bytes.
    QTest::addColumn<QString>("plan");     // openPlan's fault
    QTest::addColumn<QString>("history");  // openHistory's fault

    // Ends inside the object, after a comma, so that a row can append the remaining fields and the
    // closing brace.
    const QByteArray head = R"({"format": "lorvik-plan", "version": 1, )";
    QTest::newRow("not json") << QByteArray("{ this is not json") << "不是Lorvik方案文件"
                              << "";
    // The kind is unknown as well, yet the message must be about the version, since a newer
    // version may bring new kinds.
    QTest::newRow("version 3") << QByteArray(
                                      R"({"format": "lorvik-plan", "version": 3, "kind": "new"})")
                               << "版本3的方案需要更新的程序"
                               << "";
    QTest::newRow("ticket 0") << head + R"("kind": "tickets", "tickets": [[1], [2], [3, 0]]})"
                              << "第3注：号码“0”超出01–80"
                              << "";
    QTest::newRow("text 81") << QByteArray("01 02 03\n05 81\n") << "第2行：“81”超出01–80"
                             << "";
    QTest::newRow("empty") << QByteArray() << "文件是空的"
                           << "文件是空的";
    // White space alone is an empty file to the plan reader, while the history reader says that it
    // holds no draws.
    QTest::newRow("blank") << QByteArray(" \n\r\n\t") << "文件是空的"
                           << "文件中没有开奖号码";
    QTest::newRow("comments") << QByteArray("# 开奖历史\n\n# 没有\n") << "文件里没有注"
                              << "文件中没有开奖号码";
    // A byte order mark with nothing after it counts as an empty file.
    QTest::newRow("utf-16 mark only") << QByteArray("\xFF\xFE") << "文件是空的"
                                      << "文件是空的";
    QTest::newRow("tickets after blank lines") << QByteArray(70000, '\n') + "01 02\n05 81\n"
                                               << "第70002行：“81”超出01–80"
                                               << "";
    // A surrogate pair cut by a reader's first 64 KiB piece: the draw's id starts at unit 32766.
    QString cut;
    // Comment lines fill the space, as they add neither tickets nor draws.
    while (cut.size() < 32766 - 40)
        cut += QStringLiteral("# 第%1期以前\n").arg(cut.size());
    // The loop stops with 29 to 40 units still to fill, because its last line has 12. This comment
    // line fills them exactly: the 2 stands for its # and its line end, the rest is x.
    cut += QStringLiteral("#") + QString(32766 - cut.size() - 2, 'x') + QStringLiteral("\n");
    cut += QStringLiteral("期\U0001F3B2 ") + drawLine(range(1, 20)) + '\n';
    for (const bool bigEndian : {false, true}) {
        const char *const order = bigEndian ? ", big-endian" : ", little-endian";
        QTest::newRow(QByteArray("utf-16 history").append(order))
            << utf16(QStringLiteral("# 本周\n2024001，") +
                         drawLine(range(1, 20)).replace(' ', "，") + "\r\n" +
                         drawLine(range(61, 80)) + " 81\n\U0001F3B2 " + drawLine(range(41, 60)) +
                         "\n",
                     bigEndian)
            << "第2行：“2024001”超出01–80"
            << "";
        QTest::newRow(QByteArray("utf-16 pair cut by a piece").append(order))
            << utf16(cut, bigEndian) << ""
            << "";
        QTest::newRow(QByteArray("utf-16 json plan").append(order))
            << utf16(QString::fromStdString(planJson(bankerDrag(6, {40, 2}, range(9, 14)))),
                     bigEndian)
            << ""
            << "文件中没有开奖号码";
        // Mixes the separators: full-width comma and semicolon, tab, spaces and plain comma, both
        // kinds of line end, and a last line without one.
        QTest::newRow(QByteArray("utf-16 ticket list").append(order))
            << utf16(QStringLiteral("01，02；03\r\n\n# 注释\n   80\t4 5\n7,8"), bigEndian) << ""
            << "";
    }
}

// A file reads as its bytes do, whatever the reader: the same plan, draws and faults.
void TestPlanFile::filesReadAsTheirBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, plan);
    QFETCH(QString, history);
    const QString file = path(QStringLiteral("read.txt"));
    QVERIFY(write(file, data));
    // The reader working on the bytes in memory sets the standard; the one going through the file
    // must agree with it.
    const PlanRead expected = readPlan(bytesOf(data));
    const PlanRead read = openPlan(file);
    QCOMPARE(faultText(read.fault), faultText(expected.fault));
    // Since both have a plan or neither has, testing one of them below is enough to dereference
    // both.
    QCOMPARE(read.plan.has_value(), expected.plan.has_value());
    if (read.plan)
        QVERIFY(*read.plan == *expected.plan);
    if (!plan.isEmpty())
        QCOMPARE(faultText(read.fault), plan);
    const HistoryRead draws = openHistory(file);
    // Compares the draws and the refused lines too, not just the fault.
    QCOMPARE(dump(draws), dump(readHistory(bytesOf(data))));
    if (!history.isEmpty())
        QCOMPARE(faultText(draws.fault), history);
}

// Each line as numbersText writes the ticket, the byte count foretold, and the file opens as
// the same tickets in the same order.
void TestPlanFile::exportedTicketsOpenAgain()
{
    // Two bankers leave three places for the six drags, which makes 20 tickets.
    const Plan plan = bankerDrag(5, {40, 5}, {1, 20, 41, 66, 70, 79});
    const QString file = path(QStringLiteral("tickets.txt"));
    Recorder progress;
    QCOMPARE(faultText(exportTickets(plan, file, &progress)), QString());
    const QByteArray data = readAll(file);
    QCOMPARE(qint64(data.size()), exportSize(plan));
    QByteArray expected;
    std::vector<NumberSet> tickets;
    // Builds the expected bytes and the expected tickets in one walk, so the file is checked
    // against the plan's own order of tickets.
    forEachTicket(plan, [&](const NumberSet &ticket) {
        expected += numbersText(ticket).toLatin1() + '\n';
        tickets.push_back(ticket);
        return true;
    });
    QCOMPARE(data, expected);
    // last() needs a vector that is not empty.
    QVERIFY(!progress.reports.isEmpty());
    QCOMPARE(progress.reports.last(),
             qMakePair(qint64(ticketCount(plan)), qint64(ticketCount(plan))));

    const PlanRead read = openPlan(file);
    QCOMPARE(faultText(read.fault), QString());
    // The text keeps only the tickets, so the banker bet comes back as a plain list.
    QCOMPARE(read.plan->kind, Plan::Kind::Tickets);
    QVERIFY(read.plan->tickets == tickets);
}

void TestPlanFile::exportCancelLeavesNoFile()
{
    const Plan plan = multiple(6, range(1, 30));  // 593,775 tickets: reports along the way
    // A folder of its own, so that the listing further down shows only what this test left.
    const QTemporaryDir own;
    const QString fresh = own.filePath(QStringLiteral("cancelled.txt"));
    Recorder cancelling(1);
    QCOMPARE(exportTickets(plan, fresh, &cancelling).code, Fault::Code::Cancelled);
    // One report and no more: the export stops at the first request. The next check shows that
    // this report came before the end, so the run was really cut short.
    QCOMPARE(cancelling.reports.size(), 1);
    QVERIFY(cancelling.reports.first().first < ticketCount(plan));
    QVERIFY(!QFile::exists(fresh));

    const QString existing = own.filePath(QStringLiteral("existing.txt"));
    QVERIFY(write(existing, "01 02\n"));
    // The first Recorder already holds its one report and would ask to stop before this export
    // began.
    Recorder again(1);
    QCOMPARE(exportTickets(plan, existing, &again).code, Fault::Code::Cancelled);
    QCOMPARE(readAll(existing), QByteArray("01 02\n"));
    QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"existing.txt"});

    // Without a cancel every report counts up to the total.
    Recorder watching;
    QCOMPARE(faultText(exportTickets(plan, existing, &watching)), QString());
    // Three reports or more show that progress is told along the way and not just at the start and
    // the end.
    QVERIFY(watching.reports.size() >= 3);
    for (int i = 1; i < watching.reports.size(); ++i)
        QVERIFY(watching.reports[i].first > watching.reports[i - 1].first);
    QCOMPARE(QFileInfo(existing).size(), exportSize(plan));
    QVERIFY(QFile::remove(existing));

    // An incomplete plan writes nothing and says why.
    QCOMPARE(faultText(exportTickets(multiple(5, {1, 2}), fresh)),
             QStringLiteral("选5至少要选5个号码"));
    // The first export to this name was cancelled and this one refused, so the file has still not
    // appeared.
    QVERIFY(!QFile::exists(fresh));
}

// A device or a pipe has no size to check and may never end: refused before any byte is read.
void TestPlanFile::devicesAndPipesAreRefusedAtOnce()
{
    const QTemporaryDir own;
    const QString pipe = own.filePath(QStringLiteral("pipe"));
    // Nothing writes to this pipe. Opening it for reading in the usual way would wait for a
    // writer, so a reader that does not look at the kind of file first hangs here.
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString refused = QStringLiteral("这不是普通文件（设备、管道或文件夹），无法读取");
    for (const QString &path : {QStringLiteral("/dev/zero"), pipe}) {
        QCOMPARE(faultText(openHistory(path).fault), refused);
        QCOMPARE(faultText(openPlan(path).fault), refused);
    }
}

void TestPlanFile::unwritableAndUnreadablePaths_data()
{
    QTest::addColumn<QString>("name");
    // A reader's message is this text alone. A writer's adds what was not saved and then the third
    // column, as in 文件名太长，方案没有保存，没有写出文件.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("afterWrite");

    QTest::newRow("missing folder") << "missing/plan.lorvik"
                                    << "文件或文件夹不存在"
                                    << "没有写出文件";
    QTest::newRow("a folder") << "folder"
                              << "这是一个文件夹"
                              << "没有写出文件";
    // Usual Linux file systems allow 255 bytes in a name, and this one has 300.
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
    // QTemporaryDir gives access to its owner only. Others must be able to enter and list the
    // folder, or the locked file would not be reached at all; writing stays with the owner.
    QVERIFY(QFile::setPermissions(
        own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString file = own.filePath(name);
    if (name == QLatin1String("folder"))
        QVERIFY(QDir(own.path()).mkdir(name));
    // Also serves as a flag: it is filled only in the row with the locked file.
    QByteArray before;
    if (name == QLatin1String("locked.lorvik")) {
        before = QByteArray::fromStdString(planJson(multiple(1, {1})));
        QVERIFY(write(file, before));
        // Taken away after the content is written, as the test itself could not write it
        // otherwise.
        QVERIFY(QFile::setPermissions(file, {}));
    }
    {
        // Root is not held back by permission bits, so the locked row has to run as another user.
        // The optional leaves the other rows as they are, and the end of this block gives the old
        // rights back before the folder is examined.
        std::optional<WithoutRoot> nobody;
        if (!before.isEmpty() && !nobody.emplace().ok())
            QSKIP("root cannot act as nobody here");
        QCOMPARE(faultText(openPlan(file).fault), fault);
        QCOMPARE(faultText(openHistory(file).fault), fault);
        QCOMPARE(faultText(savePlan(multiple(1, {1}), file)),
                 fault + QStringLiteral("，方案没有保存，") + afterWrite);
        QCOMPARE(faultText(exportTickets(multiple(1, {1}), file)),
                 fault + QStringLiteral("，单式票没有保存，") + afterWrite);
    }
    // Hidden files are listed too, so a leftover temporary file is found. The row with a folder
    // expects an empty list, because QDir::Files leaves folders out.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             before.isEmpty() ? QStringList() : QStringList{name});
    if (!before.isEmpty()) {
        // Gives the owner the right to read again, without which the content could not be
        // compared.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QCOMPARE(readAll(file), before);
    }
}

void TestPlanFile::writeFaultsLeaveTheOldFile_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<WriteStep>("step");
    QTest::addColumn<int>("error");
    // Says whether the target was there before the fault, which decides how the message ends: the
    // old file is unchanged, or no file was written.
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("message");

    QTest::newRow("plan, disk full")
        << "plan" << WriteStep::Write << ENOSPC << true << "磁盘已满，方案没有保存，原文件未改动";
    // A used-up quota is told in the same words as a full disk.
    QTest::newRow("plan, quota, new file")
        << "plan" << WriteStep::Write << EDQUOT << false << "磁盘已满，方案没有保存，没有写出文件";
    QTest::newRow("plan, no permission")
        << "plan" << WriteStep::Open << EACCES << true << "没有权限，方案没有保存，原文件未改动";
    QTest::newRow("plan, fault on sync")
        << "plan" << WriteStep::Sync << EIO << true << "读写出错，方案没有保存，原文件未改动";
    // The last step fails after all the data has been written and synced, and the old file must
    // still be untouched.
    QTest::newRow("plan, rename refused")
        << "plan" << WriteStep::Commit << EPERM << true << "没有权限，方案没有保存，原文件未改动";
    QTest::newRow("export, disk full") << "export" << WriteStep::Write << ENOSPC << true
                                       << "磁盘已满，单式票没有保存，原文件未改动";
    QTest::newRow("export, read-only, new file") << "export" << WriteStep::Open << EROFS << false
                                                 << "磁盘是只读的，单式票没有保存，没有写出文件";
    // ENXIO has no text of its own, so the message falls back to the error's number, which is 6 on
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
    failWritesAt(step, error);
    QCOMPARE(writeWith(writer, file), message);
    // A temporary file with a hidden name would be listed here as well.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             existed ? QStringList{"kept.txt"} : QStringList());
    if (existed)
        QCOMPARE(readAll(file), before);
    // With the failure turned off the same call succeeds, which shows that it was the chosen step
    // that failed and that the failed attempt does not block the next.
    failWritesAt(step, 0);
    QCOMPARE(writeWith(writer, file), QString());
}

// A full disk is seen by every writer, though a plan fits the write buffer and fails only when it
// is flushed; a read-only one too. Old files are left byte for byte.
void TestPlanFile::fullAndReadOnlyDisks()
{
    // A real file system of small size, to get the faults from the system itself and not from
    // failWritesAt.
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    const QString plan = disk.filePath(QStringLiteral("plan.lorvik"));
    const QString tickets = disk.filePath(QStringLiteral("tickets.txt"));
    // Both files are saved while there is still room, so that there is something to keep.
    QCOMPARE(faultText(savePlan(multiple(5, range(1, 7)), plan)), QString());
    QCOMPARE(faultText(exportTickets(multiple(2, range(1, 4)), tickets)), QString());
    const QByteArray planBefore = readAll(plan);
    const QByteArray ticketsBefore = readAll(tickets);
    // Takes up the remaining space with the file that the listings below show as filler.
    QVERIFY(disk.fill());

    // Differs from what the files hold, so that unchanged bytes prove that nothing of it got
    // through.
    const Plan other = bankerDrag(5, {1}, range(10, 20));
    QCOMPARE(faultText(savePlan(other, plan)),
             QStringLiteral("磁盘已满，方案没有保存，原文件未改动"));
    QCOMPARE(faultText(savePlan(other, disk.filePath(QStringLiteral("new.lorvik")))),
             QStringLiteral("磁盘已满，方案没有保存，没有写出文件"));
    QCOMPARE(faultText(exportTickets(other, tickets)),
             QStringLiteral("磁盘已满，单式票没有保存，原文件未改动"));
    // Neither the new plan nor a temporary file is left over from the three failed writes.
    QCOMPARE(disk.files(), (QStringList{"filler", "plan.lorvik", "tickets.txt"}));
    QCOMPARE(readAll(plan), planBefore);
    QCOMPARE(readAll(tickets), ticketsBefore);

    // Done last, since nothing can be written to the disk from here on.
    QVERIFY(disk.makeReadOnly());
    QCOMPARE(faultText(savePlan(other, plan)),
             QStringLiteral("磁盘是只读的，方案没有保存，原文件未改动"));
    QCOMPARE(faultText(exportTickets(other, disk.filePath(QStringLiteral("new.txt")))),
             QStringLiteral("磁盘是只读的，单式票没有保存，没有写出文件"));
    QCOMPARE(disk.files(), (QStringList{"filler", "plan.lorvik", "tickets.txt"}));
    const PlanRead read = openPlan(plan);
    QCOMPARE(faultText(read.fault), QString());
    // The plan saved first can still be opened, and it is not the one whose saving failed.
    QVERIFY(*read.plan == multiple(5, range(1, 7)));
}

// A list whose plan file would pass the limit is refused before anything is written.
void TestPlanFile::tooLargePlanIsRefusedUnbuilt()
{
    Plan plan = ticketList({});
    // The same ticket 1,400,000 times: the limit is on the size of the text, so repeated tickets
    // count in full.
    plan.tickets.assign(1'400'000, NumberSet::of(range(71, 80)));
    const QString file = path(QStringLiteral("large.lorvik"));
    const Fault fault = savePlan(plan, file);
    QCOMPARE(fault.code, Fault::Code::PlanTooLarge);
    // planJsonFault gives the same answer from the plan alone, and the writer has to pass it on
    // unchanged.
    QCOMPARE(faultText(fault), faultText(planJsonFault(plan)));
    QVERIFY(!QFile::exists(file));
}

// A sparse gigabyte and a megabyte of random bytes: refused with a message, not read whole.
void TestPlanFile::hugeAndGarbageFilesAreRefused()
{
    QTemporaryFile huge(path(QStringLiteral("huge-XXXXXX")));
    QVERIFY(huge.open());
    // Sets the length without writing data, so the gigabyte takes almost no room on a file system
    // with sparse files. It is the 1024 MB named in the message.
    QVERIFY(huge.resize(qint64(1) << 30));
    huge.close();
    QCOMPARE(faultText(openPlan(huge.fileName()).fault),
             QStringLiteral("文件太大（1024 MB）：注单最多512 MB"));
    QCOMPARE(faultText(openHistory(huge.fileName()).fault),
             QStringLiteral("文件太大：开奖历史最多1000000行、256 MB"));

    QTemporaryFile hugeJson(path(QStringLiteral("json-XXXXXX")));
    QVERIFY(hugeJson.open());
    // The opening brace and format make this a plan file, for which the limit is 64 MB. At 100 MB
    // it would still be within the 512 MB allowed for a ticket list.
    hugeJson.write("{\"format\": \"lorvik-plan\", ");
    QVERIFY(hugeJson.resize(100 * 1024 * 1024));
    // Closing keeps the file on disk; QTemporaryFile removes it when it is destroyed.
    hugeJson.close();
    QCOMPARE(faultText(openPlan(hugeJson.fileName()).fault),
             QStringLiteral("文件太大：方案文件最多64 MB"));

    // The seed is fixed, so the bytes are random in kind but the same on every run.
    Random random(99);
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    for (char &c : garbage)
        c = char(random.below(256));
    // Keeps the data from starting, by chance, with a byte order mark or a brace, which would send
    // it to another reader.
    garbage[0] = '\x01';
    const QString garbageFile = path(QStringLiteral("garbage.bin"));
    QVERIFY(write(garbageFile, garbage));
    const PlanRead read = openPlan(garbageFile);
    QVERIFY(!read.plan.has_value());
    // The messages about a line start with this character, so the refusal points to a place in the
    // file.
    QVERIFY2(faultText(read.fault).startsWith(QStringLiteral("第")),
             qPrintable(faultText(read.fault)));
    // Lines that are no UTF-8 go to GB18030, which reads any bytes: draws are refused line by line.
    const HistoryRead history = openHistory(garbageFile);
    // No fault for the file as a whole: each bad line is listed with its reason, and the list of
    // draws stays empty.
    QCOMPARE(faultText(history.fault), QString());
    QVERIFY(history.draws.empty());
    QVERIFY(!history.rejected.empty());
}

// A history as a Chinese spreadsheet program writes it, through Qt's GB18030 codec both ways:
// the same draws, ids and days as the text in UTF-8.
void TestPlanFile::gb18030History()
{
    QTextCodec *codec = QTextCodec::codecForName("GB18030");
    QVERIFY(codec);
    QString text = QStringLiteral("期号,开奖日期,开奖号码\r\n");
    Random random(2026);
    // The ids run from 2026001 to 2026030 and the days from the 1st to the 30th of January, so all
    // 30 dates exist.
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("第%1期,2026年1月%2日,").arg(2026001 + i).arg(i + 1) +
                numbersText(randomDraw(random)).replace(' ', ',') + QStringLiteral("\r\n");
    // Draws twenty good numbers on a day that does not exist, so the date alone is the reason to
    // refuse the line.
    text += QStringLiteral("第2026031期,2026年2月30日,") + drawLine(range(1, 20)) + "\r\n";
    const QString file = path(QStringLiteral("gb18030.csv"));
    QVERIFY(write(file, codec->fromUnicode(text)));
    const HistoryRead read = openHistory(file);
    // The 30 draws of January, without the header line and the one with the bad date.
    QCOMPARE(read.draws.size(), size_t(30));
    // The id loses the characters around it, and the day is written with two digits each for month
    // and day.
    QCOMPARE(QString::fromStdString(read.draws[0].id + ' ' + read.draws[0].date),
             QStringLiteral("2026001 2026-01-01"));
    // The dump includes the refused lines, so both encodings must also agree on line numbers and
    // reasons.
    QCOMPARE(dump(read), dump(readHistory(text.toStdString())));
    // The first refused line is the one with the bad date, so the header line was passed over and
    // not counted as an error.
    QCOMPARE(faultText(read.rejected.at(0).reason), QStringLiteral("“2026年2月30日”不是有效日期"));
}

// Pasted draws read as a file of them does.
void TestPlanFile::pastedHistory()
{
    // One draw has its id in the long form with a full-width comma, the other as a bare number
    // followed by a space; both must be read.
    const QString text = QStringLiteral("第2026002期，") + drawLine(range(1, 20)) + "\n2026001 " +
                         drawLine(range(61, 80)) + "\n";
    QCOMPARE(dump(readHistoryText(text)), dump(readHistory(text.toStdString())));
    QCOMPARE(readHistoryText(text).draws.size(), size_t(2));
    // Text with nothing but a comment is not an empty success: it gives the fault for having no
    // draws.
    QCOMPARE(readHistoryText(QStringLiteral("# 没有\n")).fault.code, Fault::Code::NoDraws);
    // With 0 it asks to stop from the start, so even a text this short, which may bring no report,
    // is cancelled.
    Recorder stopped(0);
    QCOMPARE(readHistoryText(text, &stopped).fault.code, Fault::Code::Cancelled);
}

// These tests use no widgets, so a QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"
