// The desktop's side of reduced bets: a set's plan and the kept file on disk, with its faults. The
// engine's logic (check, search, stores, build) is tested in tests/core/wheel*_test.cpp.
#include "app/files/keptwheels.h"
#include "core/plan/plan.h"
#include "gui/common/safefile.h"

#include "tests/gui/filefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <vector>

using lorvik::WheelParams;
using lorvik::WheelTicket;

namespace
{

// Fields run in the order v, p, m and a last one. Here 7 numbers are covered by tickets of 3 so
// that every drawn pair lies on a ticket. There are 21 pairs and a triple holds 3, so the seven
// lines below hold each pair exactly once. A ticket is a bit mask: 0x0b sets bits 0, 1 and 3.
const WheelParams kFano{7, 3, 2, 2};

lorvik::WheelSearch fewSteps()
{
    // A fixed seed and a step budget. The test compares the built tickets only with what is read
    // back, so it does not depend on which covering the search finds.
    lorvik::WheelSearch search;
    search.steps = 20000;
    search.seed = 7;
    return search;
}

// The seven lines of the Fano plane, a covering of pairs by triples.
const std::vector<WheelTicket> kFanoLines = {0x0b, 0x16, 0x2c, 0x58, 0x31, 0x62, 0x45};

lorvik::WheelStore fanoStore()
{
    lorvik::WheelStore store;
    store.offer(kFano, kFanoLines);
    return store;
}

// A file that cannot be opened gives the same empty array as an empty one, so the tests take their
// first reading only after a write that reported no fault.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Says cancelled from the first time it is asked, before any progress has been reported.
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
    void keptFileRoundTripsAndFaultsAreNamed();
    void keptFileFaultsLeaveItAlone_data();
    void keptFileFaultsLeaveItAlone();
    void keptFileWriteFaults();
    void keptFileOnAFullDisk();

    // Qt Test runs this after each test function and data row, also when a check failed and
    // returned early, so an injected write fault cannot leak into the next test.
    void cleanup() { lorvik::failWritesAt(lorvik::WriteStep::Open, 0); }
};

void TestWheelBuild::keptFileRoundTripsAndFaultsAreNamed()
{
    QTemporaryDir directory;
    // The test never creates data/ itself, so a write without a fault shows that the folder was
    // made on the way.
    const QString path = directory.filePath(QStringLiteral("data/wheels.txt"));
    const lorvik::KeptWheels missing = lorvik::openKeptWheels(path);
    QCOMPARE(missing.store.size(), 0);  // nothing kept yet
    QVERIFY(missing.missing);
    // A missing file counts as read whole: there is nothing in it that a later write could lose.
    QVERIFY(missing.readWhole());

    lorvik::WheelStore kept;
    const std::vector<WheelTicket> fano = lorvik::buildWheel(kFano, {}, &kept, fewSteps()).tickets;
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(kept, path)), QString());
    const lorvik::KeptWheels read = lorvik::openKeptWheels(path);
    QCOMPARE(read.store.best(kFano), fano);
    QVERIFY(read.readWhole());

    // The kept file stands where a folder would have to be, so this write fails whatever the
    // user's rights, even for root.
    const QString underAFile = path + QStringLiteral("/wheels.txt");
    QVERIFY(!lorvik::faultText(lorvik::writeKeptWheels(kept, underAFile)).isEmpty());
    QCOMPARE(lorvik::openKeptWheels(path).store.best(kFano), fano);  // the file is untouched
}

void TestWheelBuild::keptFileFaultsLeaveItAlone_data()
{
    QTest::addColumn<QString>("fault");
    // How many sets must still be handed out despite the fault: bad lines cost only themselves,
    // while the other faults give an empty store.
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
    // A temporary directory is open to its owner alone. Others need to pass through it here, so
    // that the unreadable row is refused at the file and not at the folder.
    QVERIFY(QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadGroup |
                                                        QFile::ExeGroup | QFile::ReadOther |
                                                        QFile::ExeOther));
    const QString path = directory.filePath(QStringLiteral("wheels.txt"));
    QByteArray text = QByteArray::fromStdString(fanoStore().toText());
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
        // The valid set still stands at the head of the file, yet the row expects no sets: the
        // size alone rules the file out.
        if (tag == "too large")
            QVERIFY(file.resize(qint64(1) << 30));  // sparse
    }
    // Rights are dropped only after the contents are written.
    if (tag == "unreadable")
        QVERIFY(QFile::setPermissions(path, {}));

    lorvik::KeptWheels kept;
    {
        // Root reads files whatever their permission bits, so this row gives root up for the read.
        // The inner scope ends that before the checks and the removal of the directory, and kept
        // is declared outside it to outlive it.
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
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(fanoStore(), path)), QString());
    const QByteArray before = readAll(path);
    lorvik::WheelStore more = fanoStore();
    // Bits 0-2, 3-5 and 6-8 split the nine numbers. The extra set makes this store differ from the
    // file, so a write that went through would show in the bytes.
    more.offer({9, 3, 2, 1}, {0x7, 0x38, 0x1c0});  // three triples meet any drawn number

    lorvik::failWritesAt(lorvik::WriteStep::Write, ENOSPC);
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(more, path)),
             QStringLiteral("磁盘已满，缩水没有保存，原文件未改动"));
    // Nothing exists at new.txt, so the message must say that no file was written instead of that
    // the original is unchanged.
    lorvik::failWritesAt(lorvik::WriteStep::Open, EROFS);
    QCOMPARE(lorvik::faultText(
                 lorvik::writeKeptWheels(more, directory.filePath(QStringLiteral("new.txt")))),
             QStringLiteral("磁盘是只读的，缩水没有保存，没有写出文件"));
    // Disarmed before the oversized store is tried, so that its refusal comes from the bound and
    // not from an injected error. Hidden files are listed too, as a leftover temporary file could
    // have a dotted name.
    lorvik::failWritesAt(lorvik::WriteStep::Open, 0);
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"wheels.txt"});
    QCOMPARE(readAll(path), before);

    // 300 sets of the most tickets with six hex digits each: 21 MB.
    lorvik::WheelStore huge;
    const std::vector<WheelTicket> full(lorvik::kMostKeptTickets, 0xffffff);
    // 6 × 10 × 5 = 300 different parameter sets, so no offer competes with another for the same
    // place.
    for (int v = 19; v <= 24; ++v)
        for (int p = 1; p <= 10; ++p)
            for (int m = 1; m <= 5; ++m)
                huge.offer({v, p, m, 1}, full);
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(huge, path)),
             QStringLiteral("缩水文件将超过16 MB上限，缩水没有保存"));
    QCOMPARE(readAll(path), before);
}

void TestWheelBuild::keptFileOnAFullDisk()
{
    // The same messages as with injected errors, now from a real file system that is full and then
    // read-only.
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not permitted here");
    const QString path = disk.filePath(QStringLiteral("wheels.txt"));
    // The old file has to be in place before the disk is filled.
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(fanoStore(), path)), QString());
    const QByteArray before = readAll(path);
    QVERIFY(disk.fill());
    lorvik::WheelStore more = fanoStore();
    more.offer({9, 3, 2, 1}, {0x7, 0x38, 0x1c0});  // three triples meet any drawn number
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(more, path)),
             QStringLiteral("磁盘已满，缩水没有保存，原文件未改动"));
    QCOMPARE(disk.files(), (QStringList{"filler", "wheels.txt"}));
    QCOMPARE(readAll(path), before);
    QVERIFY(disk.makeReadOnly());
    // The disk is still full, but being read-only is the fault to name.
    QCOMPARE(lorvik::faultText(lorvik::writeKeptWheels(more, path)),
             QStringLiteral("磁盘是只读的，缩水没有保存，原文件未改动"));
    // Reading needs neither free space nor write access.
    QCOMPARE(lorvik::openKeptWheels(path).store.best(kFano), fanoStore().best(kFano));
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWheelBuild)
#include "tst_wheelbuild.moc"
