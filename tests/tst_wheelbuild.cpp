#include "core/plan/plan.h"
#include "safefile.h"
#include "wheelbuild.h"

#include "filefaults.h"
#include "reference.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <optional>

using lorvik::WheelParams;
using lorvik::WheelResult;
using lorvik::WheelTicket;

namespace
{

const WheelParams kFano{7, 3, 2, 2};

// Every 3-set of seven numbers: a covering of pairs, five times larger than it needs to be.
QVector<WheelTicket> allTriples()
{
    QVector<WheelTicket> triples;
    for (WheelTicket mask = 0; mask < 1u << 7; ++mask)
        if (__builtin_popcount(mask) == 3)
            triples.append(mask);
    return triples;
}

lorvik::WheelSearch fewSteps()
{
    lorvik::WheelSearch search;
    search.steps = 20000;
    search.seed = 7;
    return search;
}

// The seven lines of the Fano plane, a covering of pairs by triples.
const QVector<WheelTicket> kFanoLines = {0x0b, 0x16, 0x2c, 0x58, 0x31, 0x62, 0x45};

lorvik::WheelStore fanoStore()
{
    lorvik::WheelStore store;
    store.offer(kFano, kFanoLines);
    return store;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Cancelled : public lorvik::Progress
{
public:
    void report(qint64, qint64) override {}
    bool cancelled() const override { return true; }
};

}  // namespace

class TestWheelBuild : public QObject
{
    Q_OBJECT

private slots:
    void conditionChanceSeenFromTheDraw_data();
    void conditionChanceSeenFromTheDraw();
    void searchBeatsAStoreAndIsKept();
    void keptSetIsUsedWithoutSearching();
    void smallerStoredSetIsTaken_data();
    void smallerStoredSetIsTaken();
    void storedSetThatFailsIsIgnored();
    void planRoundTripsThroughMasks();
    void keptFileRoundTripsAndFaultsAreNamed();
    void keptFileFaultsLeaveItAlone_data();
    void keptFileFaultsLeaveItAlone();
    void keptFileWriteFaults();
    void keptFileOnAFullDisk();

    void cleanup() { lorvik::failWritesAt(lorvik::WriteStep::Open, 0); }
};

// P(at least m of v chosen numbers drawn), counted from the draw's side: of the C(80, v) ways to
// choose v numbers, C(20, j) * C(60, v - j) share j numbers with a given draw.
void TestWheelBuild::conditionChanceSeenFromTheDraw_data()
{
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("14 numbers, 3 drawn") << 14 << 3;
    QTest::newRow("10 numbers, 4 drawn") << 10 << 4;
    QTest::newRow("24 numbers, 12 drawn") << 24 << 12;
    QTest::newRow("20 numbers, all drawn") << 20 << 20;
    QTest::newRow("one number") << 1 << 1;
    QTest::newRow("nothing asked") << 5 << 0;
}

void TestWheelBuild::conditionChanceSeenFromTheDraw()
{
    QFETCH(int, pool);
    QFETCH(int, atLeast);
    reference::Wide ways = 0;
    for (int j = atLeast; j <= pool; ++j)
        ways += reference::pascal(20, j) * reference::pascal(60, pool - j);
    const double expected = double(ways) / double(reference::pascal(80, pool));
    QVERIFY(qAbs(lorvik::chanceOfAtLeastDrawn(pool, atLeast) - expected) <= 1e-15 * expected);
}

// The search starts from the stored 35 triples and reaches the Fano plane's 7, which then
// beats the shipped set and is kept.
void TestWheelBuild::searchBeatsAStoreAndIsKept()
{
    lorvik::WheelStore shipped;
    shipped.offer(kFano, allTriples());
    lorvik::WheelStore kept;
    const WheelResult result = lorvik::buildWheel(kFano, shipped, &kept, fewSteps());
    QCOMPARE(result.tickets.size(), 7);
    QVERIFY(result.check.holds);
    QVERIFY(result.check.complete);
    QCOMPARE(result.check.cases, qint64(21));
    QCOMPARE(result.lowerBound, qint64(7));
    QCOMPARE(result.source, WheelResult::Source::Search);
    QVERIFY(result.keptBetter);
    QCOMPARE(kept.best(kFano), result.tickets);
}

void TestWheelBuild::keptSetIsUsedWithoutSearching()
{
    lorvik::WheelStore kept;
    const WheelResult first = lorvik::buildWheel(kFano, {}, &kept, fewSteps());
    lorvik::WheelSearch other = fewSteps();
    other.seed = 99;
    const WheelResult again = lorvik::buildWheel(kFano, {}, &kept, other);
    QCOMPARE(again.source, WheelResult::Source::Kept);
    QCOMPARE(again.tickets, first.tickets);
    QVERIFY(!again.keptBetter);
}

void TestWheelBuild::smallerStoredSetIsTaken_data()
{
    QTest::addColumn<QVector<WheelTicket>>("shipped");
    QTest::addColumn<QVector<WheelTicket>>("kept");
    QTest::addColumn<int>("source");
    // The Fano plane's lines with the numbers relabelled: another covering of the same size.
    QVector<WheelTicket> relabelled;
    for (WheelTicket line : kFanoLines)
        relabelled.append(((line << 1) | (line >> 6)) & 0x7f);
    const int shipped = int(WheelResult::Source::Shipped);
    const int kept = int(WheelResult::Source::Kept);
    QTest::newRow("shipped smaller") << kFanoLines << allTriples() << shipped;
    QTest::newRow("kept smaller") << allTriples() << kFanoLines << kept;
    QTest::newRow("as small: the shipped one") << kFanoLines << relabelled << shipped;
    QTest::newRow("only kept") << QVector<WheelTicket>() << kFanoLines << kept;
}

// The smaller of the shipped and the kept set, which at the lower bound no search can beat;
// the kept store is left as it was.
void TestWheelBuild::smallerStoredSetIsTaken()
{
    QFETCH(QVector<WheelTicket>, shipped);
    QFETCH(QVector<WheelTicket>, kept);
    QFETCH(int, source);
    lorvik::WheelStore shippedStore;
    shippedStore.offer(kFano, shipped);
    lorvik::WheelStore keptStore;
    keptStore.offer(kFano, kept);
    const WheelResult result = lorvik::buildWheel(kFano, shippedStore, &keptStore, fewSteps());
    QCOMPARE(int(result.source), source);
    QVector<WheelTicket> taken = source == int(WheelResult::Source::Shipped) ? shipped : kept;
    std::sort(taken.begin(), taken.end());
    QCOMPARE(result.tickets, taken);
    QVERIFY(result.check.holds);
    QVERIFY(!result.keptBetter);
    QCOMPARE(keptStore.best(kFano).size(), kept.size());
}

// A store read from a file is checked as it is read; one given a set by other means may still
// hold one that fails, and the build must not take it however small it is.
void TestWheelBuild::storedSetThatFailsIsIgnored()
{
    lorvik::WheelStore kept;
    QVector<WheelTicket> broken = lorvik::buildWheel(kFano, {}, &kept, fewSteps()).tickets;
    broken.removeLast();
    lorvik::WheelStore shipped;
    shipped.offer(kFano, broken);
    const WheelResult result = lorvik::buildWheel(kFano, shipped, nullptr, fewSteps());
    QCOMPARE(result.tickets.size(), 7);
    QVERIFY(result.check.holds);
    QCOMPARE(result.source, WheelResult::Source::Search);
}

void TestWheelBuild::planRoundTripsThroughMasks()
{
    lorvik::Plan promised;
    promised.kind = lorvik::Plan::Kind::Tickets;
    promised.playType = 3;
    promised.numbers = lorvik::NumberSet::of({3, 17, 40, 41, 66, 79, 80});
    promised.promise = {2, 2};
    const QVector<WheelTicket> masks{0b0000111, 0b1100001, 0b1010100};
    const lorvik::Plan plan = lorvik::reducedPlan(promised, masks);
    QVERIFY(plan.isReduced());
    QCOMPARE(plan.tickets, (QVector<lorvik::NumberSet>{lorvik::NumberSet::of({3, 17, 40}),
                                                       lorvik::NumberSet::of({3, 79, 80}),
                                                       lorvik::NumberSet::of({40, 66, 80})}));
    QCOMPARE(lorvik::wheelTicketsOf(plan), masks);
    QCOMPARE(lorvik::wheelParamsOf(plan), (WheelParams{7, 3, 2, 2}));
    QCOMPARE(lorvik::planSummary(plan),
             QStringLiteral("选3 缩水 7码 中2保2：3注，6元（复式35注，70元）"));
    QCOMPARE(lorvik::planName(plan), QStringLiteral("选3缩水7码中2保2"));
}

void TestWheelBuild::keptFileRoundTripsAndFaultsAreNamed()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("data/wheels.txt"));
    const lorvik::KeptWheels missing = lorvik::openKeptWheels(path);
    QCOMPARE(missing.store.size(), 0);  // nothing kept yet
    QVERIFY(missing.missing);
    QVERIFY(missing.readWhole());

    lorvik::WheelStore kept;
    const QVector<WheelTicket> fano = lorvik::buildWheel(kFano, {}, &kept, fewSteps()).tickets;
    QCOMPARE(lorvik::writeKeptWheels(kept, path), QString());
    const lorvik::KeptWheels read = lorvik::openKeptWheels(path);
    QCOMPARE(read.store.best(kFano), fano);
    QVERIFY(read.readWhole());

    const QString underAFile = path + QStringLiteral("/wheels.txt");
    QVERIFY(!lorvik::writeKeptWheels(kept, underAFile).isEmpty());
    QCOMPARE(lorvik::openKeptWheels(path).store.best(kFano), fano);  // the file is untouched
}

void TestWheelBuild::keptFileFaultsLeaveItAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("sets");

    QTest::newRow("too large") << "文件太大（1024 MB）：缩水文件最多16 MB" << 0;
    QTest::newRow("parameters no slip asks for") << "有3行无效" << 1;
    QTest::newRow("one line that is no set") << "有1行无效" << 1;
    QTest::newRow("a folder") << "这是一个文件夹" << 0;
    QTest::newRow("unreadable") << "没有权限" << 0;
    QTest::newRow("cancelled") << "已取消" << 0;
}

// Each fault is told apart from a missing file, and the file is not one to write over.
void TestWheelBuild::keptFileFaultsLeaveItAlone()
{
    QFETCH(QString, fault);
    QFETCH(int, sets);
    const QByteArray tag = QTest::currentDataTag();
    QTemporaryDir directory;
    QVERIFY(QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadGroup |
                                                        QFile::ExeGroup | QFile::ReadOther |
                                                        QFile::ExeOther));
    const QString path = directory.filePath(QStringLiteral("wheels.txt"));
    QByteArray text = fanoStore().toText();
    if (tag == "parameters no slip asks for")
        text = "24 24 12 12: ffffff\n24 24 12 12: ffffff\n" + text + "24 24 12 12: ffffff\n";
    if (tag == "one line that is no set")
        text += "not a set\n";
    if (tag == "a folder") {
        QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("wheels.txt")));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), qint64(text.size()));
        if (tag == "too large")
            QVERIFY(file.resize(qint64(1) << 30));  // sparse
    }
    if (tag == "unreadable")
        QVERIFY(QFile::setPermissions(path, {}));

    lorvik::KeptWheels kept;
    {
        std::optional<WithoutRoot> nobody;
        if (tag == "unreadable" && !nobody.emplace().ok())
            QSKIP("root cannot act as nobody here");
        Cancelled cancelled;
        kept = lorvik::openKeptWheels(path, tag == "cancelled" ? &cancelled : nullptr);
    }
    QCOMPARE(lorvik::faultText(kept.fault), fault);
    QVERIFY(!kept.readWhole());
    QVERIFY(!kept.missing);
    QCOMPARE(kept.store.size(), sets);
    if (sets > 0)
        QCOMPARE(kept.store.best(kFano), fanoStore().best(kFano));
}

// Every step of writing the kept file checked: the old file stays byte for byte, with no
// temporary file beside it. A store beyond the file's bound is not written.
void TestWheelBuild::keptFileWriteFaults()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("wheels.txt"));
    QCOMPARE(lorvik::writeKeptWheels(fanoStore(), path), QString());
    const QByteArray before = readAll(path);
    lorvik::WheelStore more = fanoStore();
    more.offer({9, 3, 2, 1}, {0x7, 0x38, 0x1c0});  // three triples meet any drawn number

    lorvik::failWritesAt(lorvik::WriteStep::Write, ENOSPC);
    QCOMPARE(lorvik::writeKeptWheels(more, path),
             QStringLiteral("磁盘已满，缩水没有保存，原文件未改动"));
    lorvik::failWritesAt(lorvik::WriteStep::Open, EROFS);
    QCOMPARE(lorvik::writeKeptWheels(more, directory.filePath(QStringLiteral("new.txt"))),
             QStringLiteral("磁盘是只读的，缩水没有保存，没有写出文件"));
    lorvik::failWritesAt(lorvik::WriteStep::Open, 0);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"wheels.txt"});
    QCOMPARE(readAll(path), before);

    // 300 sets of the most tickets with six hex digits each: 21 MB.
    lorvik::WheelStore huge;
    const QVector<WheelTicket> full(lorvik::kMostKeptTickets, 0xffffff);
    for (int v = 19; v <= 24; ++v)
        for (int p = 1; p <= 10; ++p)
            for (int m = 1; m <= 5; ++m)
                huge.offer({v, p, m, 1}, full);
    QCOMPARE(lorvik::writeKeptWheels(huge, path),
             QStringLiteral("缩水文件将超过16 MB上限，缩水没有保存"));
    QCOMPARE(readAll(path), before);
}

void TestWheelBuild::keptFileOnAFullDisk()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    const QString path = disk.filePath(QStringLiteral("wheels.txt"));
    QCOMPARE(lorvik::writeKeptWheels(fanoStore(), path), QString());
    const QByteArray before = readAll(path);
    QVERIFY(disk.fill());
    lorvik::WheelStore more = fanoStore();
    more.offer({9, 3, 2, 1}, {0x7, 0x38, 0x1c0});  // three triples meet any drawn number
    QCOMPARE(lorvik::writeKeptWheels(more, path),
             QStringLiteral("磁盘已满，缩水没有保存，原文件未改动"));
    QCOMPARE(disk.files(), (QStringList{"filler", "wheels.txt"}));
    QCOMPARE(readAll(path), before);
    QVERIFY(disk.makeReadOnly());
    QCOMPARE(lorvik::writeKeptWheels(more, path),
             QStringLiteral("磁盘是只读的，缩水没有保存，原文件未改动"));
    QCOMPARE(lorvik::openKeptWheels(path).store.best(kFano), fanoStore().best(kFano));
}

QTEST_GUILESS_MAIN(TestWheelBuild)
#include "tst_wheelbuild.moc"
