#include "gamerules.h"
#include "parse.h"
#include "plan.h"
#include "planfile.h"

#include "reference.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <QtTest>

using namespace lorvik;
using namespace reference;

Q_DECLARE_METATYPE(lorvik::Plan)

namespace
{

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

PlanRead readBytes(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readPlan(buffer);
}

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
    explicit Recorder(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void report(qint64 done, qint64 total) override { reports.append({done, total}); }
    bool cancelled() const override { return stopAfter_ >= 0 && reports.size() >= stopAfter_; }

    QVector<QPair<qint64, qint64>> reports;

private:
    int stopAfter_;
};

QString drawLine(const QVector<int> &numbers)
{
    return numbersText(NumberSet::of(numbers));
}

}  // namespace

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
    void unwritableAndUnreadablePaths();
    void hugeAndGarbageFilesAreRefused();
    void historyLines();
    void historyFileLimits();
    void checkHistoryByHand();
    void checkHistoryOfLongListsMatchesCheckPlan();
    void checkHistoryOfAMillionTickets();
    void checkHistoryCancelKeepsTheRowsDone();

private:
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }
};

void TestPlanFile::roundTrip_data()
{
    QTest::addColumn<Plan>("plan");

    QTest::newRow("fushi") << multiple(5, {80, 1, 33, 64, 65, 7});
    QTest::newRow("fushi incomplete") << multiple(8, {3, 4});
    QTest::newRow("dantuo") << bankerDrag(6, {40, 2}, range(70, 80));
    QTest::newRow("tickets") << ticketList({{1}, range(71, 80), {5, 6, 7}, {1}});
    QTest::newRow("no tickets") << ticketList({});
}

// save → open gives the plan, and saving it again gives the same bytes.
void TestPlanFile::roundTrip()
{
    QFETCH(Plan, plan);
    const QString first = path(QStringLiteral("first.lorvik"));
    const QString second = path(QStringLiteral("second.lorvik"));
    QCOMPARE(savePlan(plan, first), QString());
    const PlanRead read = openPlan(first);
    QCOMPARE(read.error, QString());
    QVERIFY(read.plan.has_value());
    QVERIFY(*read.plan == plan);
    QCOMPARE(savePlan(*read.plan, second), QString());
    QCOMPARE(readAll(second), readAll(first));
    QCOMPARE(readAll(first), planJson(plan));
}

void TestPlanFile::fieldsOfEachKind()
{
    const auto object = [](const Plan &plan) {
        return QJsonDocument::fromJson(planJson(plan)).object();
    };
    const QJsonObject fushi = object(multiple(5, {9, 3, 70}));
    QCOMPARE(fushi.keys(), (QStringList{"format", "kind", "numbers", "playType", "version"}));
    QCOMPARE(fushi.value("format").toString(), QStringLiteral("lorvik-plan"));
    QCOMPARE(fushi.value("version").toInt(), 1);
    QCOMPARE(fushi.value("kind").toString(), QStringLiteral("fushi"));
    QCOMPARE(fushi.value("playType").toInt(), 5);
    QCOMPARE(fushi.value("numbers").toArray(), (QJsonArray{3, 9, 70}));

    const QJsonObject dantuo = object(bankerDrag(4, {8, 2}, {30, 10, 20}));
    QCOMPARE(dantuo.keys(),
             (QStringList{"bankers", "drags", "format", "kind", "playType", "version"}));
    QCOMPARE(dantuo.value("kind").toString(), QStringLiteral("dantuo"));
    QCOMPARE(dantuo.value("bankers").toArray(), (QJsonArray{2, 8}));
    QCOMPARE(dantuo.value("drags").toArray(), (QJsonArray{10, 20, 30}));

    const QJsonObject tickets = object(ticketList({{5, 1}, {80}}));
    QCOMPARE(tickets.keys(), (QStringList{"format", "kind", "tickets", "version"}));
    QCOMPARE(tickets.value("tickets").toArray(), (QJsonArray{QJsonArray{1, 5}, QJsonArray{80}}));
}

void TestPlanFile::badPlanFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    const QByteArray head = R"({"format": "lorvik-plan", "version": 1, )";
    QTest::newRow("not json") << QByteArray("{ this is not json") << "不是Lorvik方案文件";
    QTest::newRow("not an object") << QByteArray("{}{}") << "不是Lorvik方案文件";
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
    QTest::newRow("version 2") << QByteArray(
                                      R"({"format": "lorvik-plan", "version": 2, "kind": "new"})")
                               << "版本2的方案需要更新的程序";
    QTest::newRow("no version") << QByteArray(R"({"format": "lorvik-plan", "kind": "fushi"})")
                                << "缺少“version”";
    QTest::newRow("version text")
        << QByteArray(R"({"format": "lorvik-plan", "version": "1", "kind": "fushi"})")
        << "“version”须为正整数";
    QTest::newRow("no kind") << head + R"("playType": 5})"
                             << "缺少“kind”";
    QTest::newRow("unknown kind") << head + R"("kind": "both"})"
                                  << "“kind”须为fushi、dantuo或tickets";
    QTest::newRow("no play type") << head + R"("kind": "fushi", "numbers": [1, 2, 3]})"
                                  << "缺少“playType”";
    QTest::newRow("play type 11") << head + R"("kind": "fushi", "playType": 11, "numbers": []})"
                                  << "“playType”须为1到10";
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
    QTest::newRow("banker is a drag")
        << head + R"("kind": "dantuo", "playType": 5, "bankers": [1, 2], "drags": [2, 3, 4, 5]})"
        << "胆码不能同时是拖码";
    QTest::newRow("no tickets") << head + R"("kind": "tickets"})"
                                << "缺少“tickets”";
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
    QTest::newRow("text long line") << QByteArray("01\n") + QByteArray(10000, ' ') + "02\n"
                                    << "第2行：太长，不是一注";
    QTest::newRow("only comments") << QByteArray("# tickets\n\n") << "文件里没有注";
}

void TestPlanFile::badPlanFiles()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    const PlanRead read = readBytes(data);
    QCOMPARE(read.error, error);
    QVERIFY(!read.plan.has_value());
    // The same from a file.
    const QString file = path(QStringLiteral("bad.lorvik"));
    QVERIFY(write(file, data));
    QCOMPARE(openPlan(file).error, error);
}

void TestPlanFile::ticketTextWithAnySeparators()
{
    const QByteArray text = "\xEF\xBB\xBF"
                            "01，02；03\r\n"
                            "\n"
                            "# a comment\n"
                            "   80\t4 5\n"
                            "7,8";
    const PlanRead read = readBytes(text);
    QCOMPARE(read.error, QString());
    QVERIFY(*read.plan == ticketList({{1, 2, 3}, {4, 5, 80}, {7, 8}}));
}

void TestPlanFile::exportedTicketsOpenAgain_data()
{
    QTest::addColumn<Plan>("plan");

    QTest::newRow("选3 over 8") << multiple(3, {2, 9, 17, 33, 64, 65, 71, 80});
    QTest::newRow("选10 over 12") << multiple(10, range(69, 80));
    QTest::newRow("选5 2胆6拖") << bankerDrag(5, {40, 5}, {1, 20, 41, 66, 70, 79});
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
    forEachTicket(plan, [&](const NumberSet &ticket) {
        expected += numbersText(ticket).toLatin1() + '\n';
        tickets.append(ticket);
        return true;
    });
    QCOMPARE(data, expected);
    QVERIFY(!progress.reports.isEmpty());
    QCOMPARE(progress.reports.last(), qMakePair(ticketCount(plan), ticketCount(plan)));

    const PlanRead read = openPlan(file);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.plan->kind, Plan::Kind::Tickets);
    QCOMPARE(read.plan->tickets, tickets);
}

void TestPlanFile::exportCancelLeavesNoFile()
{
    const Plan plan = multiple(6, range(1, 30));  // 593,775 tickets: reports along the way
    const QTemporaryDir own;
    const QString fresh = own.filePath(QStringLiteral("cancelled.txt"));
    Recorder cancelling(1);
    QCOMPARE(exportTickets(plan, fresh, &cancelling), QStringLiteral("已取消"));
    QCOMPARE(cancelling.reports.size(), 1);
    QVERIFY(cancelling.reports.first().first < ticketCount(plan));
    QVERIFY(!QFile::exists(fresh));

    const QString existing = own.filePath(QStringLiteral("existing.txt"));
    QVERIFY(write(existing, "01 02\n"));
    Recorder again(1);
    QCOMPARE(exportTickets(plan, existing, &again), QStringLiteral("已取消"));
    QCOMPARE(readAll(existing), QByteArray("01 02\n"));
    QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"existing.txt"});

    // Without a cancel every report counts up to the total.
    Recorder watching;
    QCOMPARE(exportTickets(plan, existing, &watching), QString());
    QVERIFY(watching.reports.size() >= 3);
    for (int i = 1; i < watching.reports.size(); ++i)
        QVERIFY(watching.reports[i].first > watching.reports[i - 1].first);
    QCOMPARE(QFileInfo(existing).size(), exportSize(plan));
    QVERIFY(QFile::remove(existing));

    // An incomplete plan writes nothing and says why.
    QCOMPARE(exportTickets(multiple(5, {1, 2}), fresh), QStringLiteral("选5至少要选5个号码"));
    QVERIFY(!QFile::exists(fresh));
}

void TestPlanFile::unwritableAndUnreadablePaths()
{
    const QString nowhere = path(QStringLiteral("missing/plan.lorvik"));
    QVERIFY(savePlan(multiple(1, {1}), nowhere).startsWith(QStringLiteral("无法写入“")));
    QVERIFY(exportTickets(multiple(1, {1}), nowhere).startsWith(QStringLiteral("无法写入“")));
    QVERIFY(openPlan(nowhere).error.startsWith(QStringLiteral("无法打开“")));
    QVERIFY(openHistory(nowhere).error.startsWith(QStringLiteral("无法打开“")));
    QVERIFY(openPlan(dir_.path()).error.startsWith(QStringLiteral("无法打开“")));
}

// A sparse gigabyte and a megabyte of random bytes: refused with a message, not read whole.
void TestPlanFile::hugeAndGarbageFilesAreRefused()
{
    QTemporaryFile huge(path(QStringLiteral("huge-XXXXXX")));
    QVERIFY(huge.open());
    QVERIFY(huge.resize(qint64(1) << 30));
    huge.close();
    QCOMPARE(openPlan(huge.fileName()).error,
             QStringLiteral("文件太大（1024 MB）：注单最多512 MB"));
    QCOMPARE(openHistory(huge.fileName()).error,
             QStringLiteral("文件太大：开奖历史最多1000000行、256 MB"));

    QTemporaryFile hugeJson(path(QStringLiteral("json-XXXXXX")));
    QVERIFY(hugeJson.open());
    hugeJson.write("{\"format\": \"lorvik-plan\", ");
    QVERIFY(hugeJson.resize(100 * 1024 * 1024));
    hugeJson.close();
    QCOMPARE(openPlan(hugeJson.fileName()).error, QStringLiteral("文件太大：方案文件最多64 MB"));

    QRandomGenerator random(99);
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    garbage[0] = '\x01';
    const QString garbageFile = path(QStringLiteral("garbage.bin"));
    QVERIFY(write(garbageFile, garbage));
    const PlanRead read = openPlan(garbageFile);
    QVERIFY(!read.plan.has_value());
    QVERIFY2(read.error.startsWith(QStringLiteral("第")), qPrintable(read.error));
    const HistoryRead history = openHistory(garbageFile);
    QVERIFY(history.draws.isEmpty());
    QVERIFY(!history.rejected.isEmpty());
}

void TestPlanFile::historyLines()
{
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
                            "第5期；" + drawLine(range(21, 40)).replace(' ', "，").toUtf8() +
                            "\n" +                                         // 10
                            drawLine(range(1, 19)).toLatin1() + " ab\n" +  // 11
                            QByteArray(5000, '1') + "\n" +                 // 12
                            drawLine(range(41, 60)).toLatin1();            // 13
    const HistoryRead read = historyOf(text);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.draws.size(), 4);
    QCOMPARE(read.draws[0].id, QStringLiteral("2024001"));
    QCOMPARE(read.draws[0].numbers, NumberSet::of(range(1, 20)));
    QCOMPARE(read.draws[1].id, QStringLiteral("4"));
    QCOMPARE(read.draws[1].numbers, NumberSet::of(range(61, 80)));
    QCOMPARE(read.draws[2].id, QStringLiteral("第5期"));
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

void TestPlanFile::historyFileLimits()
{
    // A million and one short lines are more than a history holds.
    QByteArray many;
    many.reserve(2'000'002);
    for (int i = 0; i <= 1'000'000; ++i)
        many += "#\n";
    const HistoryRead read = historyOf(many);
    QCOMPARE(read.error, QStringLiteral("文件太大：开奖历史最多1000000行、256 MB"));
    QVERIFY(read.draws.isEmpty() && read.rejected.isEmpty());
    QVERIFY(historyOf(many.mid(2)).error.isEmpty());
}

// Three tickets over three draws, prizes from the table by hand.
void TestPlanFile::checkHistoryByHand()
{
    const Plan plan = ticketList({{1, 2, 3}, {1}, range(5, 11)});  // 选3, 选1, 选7: 6 yuan
    QVector<Draw> draws(3);
    draws[0] = {QStringLiteral("a"), NumberSet::of(range(1, 3) + range(61, 77))};
    draws[1] = {QStringLiteral("b"), NumberSet::of(range(61, 80))};
    draws[2] = {QStringLiteral("c"), NumberSet::of(range(2, 10) + range(70, 80))};
    const QVector<HistoryRow> rows = checkHistory(plan, draws);
    QCOMPARE(rows.size(), 3);
    // a: 选3 hits 3 (53), 选1 hits (4.6), 选7 hits none (2).
    QCOMPARE(rows[0].id, QStringLiteral("a"));
    QCOMPARE(rows[0].winningTickets, qint64(3));
    QCOMPARE(rows[0].prize, 53 + 4.6 + 2);
    QCOMPARE(rows[0].net, 53 + 4.6 + 2 - 6);
    QCOMPARE(rows[0].cumulativeNet, rows[0].net);
    // b: only the 选7 ticket, for hitting none.
    QCOMPARE(rows[1].winningTickets, qint64(1));
    QCOMPARE(rows[1].prize, 2.0);
    QCOMPARE(rows[1].net, -4.0);
    QCOMPARE(rows[1].cumulativeNet, 53 + 4.6 + 2 - 6 - 4);
    // c: 选3 hits 2 (3), 选1 misses, 选7 hits 6 of 05 .. 10 (288).
    QCOMPARE(rows[2].winningTickets, qint64(2));
    QCOMPARE(rows[2].prize, 291.0);
    QCOMPARE(rows[2].cumulativeNet, 53 + 4.6 + 2 - 6 - 4 + 285);

    // 选5 over 01 .. 10: three drawn win 63, none drawn nothing; 504 yuan a draw.
    const QVector<HistoryRow> fushi = checkHistory(multiple(5, range(1, 10)), draws);
    QCOMPARE(fushi[0].winningTickets, qint64(21));
    QCOMPARE(fushi[0].prize, 63.0);
    QCOMPARE(fushi[1].prize, 0.0);
    QCOMPARE(fushi[2].cumulativeNet, fushi[0].prize + fushi[1].prize + fushi[2].prize - 3 * 504);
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
    for (int i = 0; i < 1001; ++i)
        draws.append({QString::number(i), randomDraw(random)});
    Recorder progress;
    const QVector<HistoryRow> rows = checkHistory(plan, draws, &progress);
    QCOMPARE(rows.size(), draws.size());
    double cumulative = 0;
    for (int i = 0; i < draws.size(); ++i) {
        const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
        QCOMPARE(rows[i].id, draws[i].id);
        QCOMPARE(rows[i].winningTickets, expected.winningTickets());
        QCOMPARE(rows[i].prize, expected.prize());
        QCOMPARE(rows[i].net, expected.prize() - 10000);
        cumulative += rows[i].net;
        QCOMPARE(rows[i].cumulativeNet, cumulative);
    }
    QVERIFY(!progress.reports.isEmpty());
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
    for (int i = 0; i < (1 << 20) + 1000; ++i)
        plan.tickets.append(randomNumbers(random, 6));
    QVector<Draw> draws;
    for (int i = 0; i < 200; ++i)
        draws.append({QString::number(i), randomDraw(random)});
    const QVector<HistoryRow> rows = checkHistory(plan, draws.mid(0, 8));
    QCOMPARE(rows.size(), 8);
    for (int i = 0; i < rows.size(); ++i) {
        const CheckResult expected = checkEachTicket(plan, draws[i].numbers);
        QCOMPARE(rows[i].winningTickets, expected.winningTickets());
        QCOMPARE(rows[i].prize, expected.prize());
    }
    Recorder cancelling(1);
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
    Recorder cancelling(2);
    const QVector<HistoryRow> rows = checkHistory(plan, draws, &cancelling);
    QVERIFY(rows.size() < draws.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].id, draws[i].id);
        QCOMPARE(rows[i].prize, checkPlan(plan, draws[i].numbers).prize());
    }
    Recorder cancelled(0);
    QVERIFY(checkHistory(multiple(5, range(1, 10)), draws, &cancelled).isEmpty());
}

QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"
