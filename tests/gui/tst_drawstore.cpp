// The draw store on disk: imports that add only what is new, one transaction each, a kill or a
// cancel in the middle that leaves the store as it was, damaged and foreign files refused
// untouched, a second connection that holds the file or writes beside it, and a full disk.
#include "app/files/drawstore.h"
#include "core/files/history.h"
#include "core/text/fault.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace
{

// The step of 3 taken 20 times spans only 57, so modulo 80 no number repeats and the draw always
// has 20 different numbers from 1 to 80. With first = 0 they are 1, 4 .. 58; with first = 40 they
// run 41 .. 80 and go on from 3. A negative first would give numbers below 1.
lorvik::StoredDraw drawOf(int issue, int first)
{
    lorvik::StoredDraw draw;
    draw.issue = std::to_string(issue);
    // Each draw gets the same date, so among these draws only the issue tells which is newer.
    // Tests about dates set their own.
    draw.date = "2026-01-01";
    for (int i = 0; i < 20; ++i)
        draw.numbers.insert((first + i * 3) % 80 + 1);
    return draw;
}

// Issues count up from `from` without gaps, while the numbers shift by one from draw to draw and
// repeat after 80 draws. Draws are therefore told apart by their issue, not by their numbers.
std::vector<lorvik::StoredDraw> manyDraws(int count, int from)
{
    std::vector<lorvik::StoredDraw> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(drawOf(from + i, i));
    return draws;
}

// A file that cannot be opened gives an empty array, which never equals the 32 bytes of a real
// SHA-256. A file that vanished between two calls therefore shows up as a difference.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Says it is writing once the first draws are in the open transaction, then waits to be killed.
class StallAfterFirstRows : public lorvik::Progress
{
public:
    void report(long long done, long long) override
    {
        // A report of zero means no draw has been written yet, and a kill then would hit no
        // half-done work. Only a count above zero stops the import here.
        if (done == 0)
            return;
        std::printf("writing\n");
        // The parent reads through a pipe, where stdout is buffered in blocks. Without the flush
        // the word would stay in this process while it sleeps, and the parent would wait until its
        // timeout.
        std::fflush(stdout);
        // Never returning keeps the import inside its call, with the transaction open, until the
        // process is killed.
        for (;;)
            QThread::sleep(1);
    }
    bool cancelled() const override { return false; }
};

// The import takes draws in the form the history reader gives, not the stored form that drawOf
// makes. The issue becomes the id, and hasIssue is set because these ids are real issue numbers.
std::vector<lorvik::Draw> asRead(const std::vector<lorvik::StoredDraw> &stored)
{
    std::vector<lorvik::Draw> read;
    for (const lorvik::StoredDraw &draw : stored) {
        lorvik::Draw line;
        line.id = draw.issue;
        line.numbers = draw.numbers;
        line.date = draw.date;
        line.hasIssue = true;
        read.push_back(line);
    }
    return read;
}

std::vector<lorvik::Draw> readMany(int count, int from)
{
    return asRead(manyDraws(count, from));
}

// Runs in the child process. Neither exit code means success: 2 says the store did not open, 1
// that the import returned instead of stalling. In both cases the parent finds the child no longer
// running and fails.
int importAndStall(const QString &path)
{
    auto store = DrawStore::open(path).store;
    if (!store)
        return 2;
    StallAfterFirstRows progress;
    // Issues from 3000000 on lie far above the 2026001 .. 2026003 the parent has stored, so all
    // 50000 are new and none is skipped as known.
    store->import(readMany(50000, 3000000), &progress);
    return 1;
}

// Imports with the file size limited to what it is now: the disk is full for this process.
int importOnFullDisk(const QString &path)
{
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // the write fails with an error instead, and the store has to deal with that as it would with
    // a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const QFileInfo info(path);
    // A store that does not exist yet gets a limit of 0, so not even its first byte can be
    // written.
    const rlim_t size = info.exists() ? rlim_t(info.size()) : 0;
    const rlimit limit{size, size};
    // The limit holds for each regular file this process writes, a journal beside the store
    // included, but not for the pipe that carries stdout. It has to be set before the store is
    // opened, so that creating a new file falls under it as well.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    DrawStore::Opened opened = DrawStore::open(path);
    // A refusal to open and a failed import both print their text and return 0. The parent tells
    // them apart by the text; exit code 3 is kept for a limit that could not be set.
    if (!opened.store) {
        std::printf("%s\n", lorvik::text::fault(opened.fault).c_str());
        return 0;
    }
    const DrawStore::Imported imported = opened.store->import(readMany(5000, 3000000));
    std::printf("%s\n", lorvik::text::fault(imported.fault).c_str());
    return 0;
}

// Another program's connection to the file, for SQL of the test's own.
class OtherConnection
{
public:
    // The connection name is fixed, so only one object of this class may exist at a time. Whether
    // opening worked is not looked at here; a failure shows when the first statement is run.
    explicit OtherConnection(const QString &path)
    {
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        database.setDatabaseName(path);
        database.open();
    }
    ~OtherConnection()
    {
        database.close();
        // Qt wants no handle left when a connection is removed, so the member is replaced by an
        // empty one first. Queries on this connection must be gone by then too, which is why the
        // tests declare them after the object, in the same block.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    // Takes one statement per call, since the SQLite driver does not run several in one exec. On
    // failure the statement and the database's error go to the test log before false is returned.
    bool run(const QString &statement)
    {
        QSqlQuery query(database);
        if (query.exec(statement))
            return true;
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return false;
    }

    QSqlDatabase database;
};

// A store of three draws and one entry, closed again.
QString smallStore(const QTemporaryDir &directory)
{
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    auto store = DrawStore::open(path).store;
    if (!store || store->import(readMany(3, 2026001)).fault)
        return {};
    lorvik::Plan plan;
    plan.playType = 5;
    plan.numbers = lorvik::NumberSet::of({1, 2, 3, 4, 5, 6});
    if (store->record("2026004", plan, 1.1, 2.2))
        return {};
    return path;
}

// Cancels once the first draws are written.
class CancelAfterFirstRows : public lorvik::Progress
{
public:
    // Once set, the flag stays set, so a later report of zero could not take the cancel back.
    void report(long long done, long long) override { stop = stop || done > 0; }
    bool cancelled() const override { return stop; }

private:
    bool stop = false;
};

}  // namespace

// Each test works in a temporary directory of its own, so the order of the slots does not matter.
// Slots ending in _data fill the rows for the test of the same name. The tests for the kill and
// the full disk start this same executable again with a special argument, which main handles.
class TestDrawStore : public QObject
{
    Q_OBJECT

private slots:
    void importTwiceAddsNothingAndNamesConflicts();
    void killDuringImportLeavesTheStoreAsItWas();
    void cancelDuringImportRollsBack();
    void filesNotOursAreRefusedAndLeftAlone_data();
    void filesNotOursAreRefusedAndLeftAlone();
    void invalidRowsRefuseTheStore_data();
    void invalidRowsRefuseTheStore();
    void damagedIndexIsRefused();
    void firstVersionStoreIsCarriedOver();
    void ledgerKeepsItsEntriesAndFigures();
    void lockedStoreIsBusyNotDamaged();
    void secondConnectionWritesBeside();
    void fullDiskKeepsTheStoreAndSaysSo();
    void failedFirstOpenLeavesNoFile();
    void secondNumberingIsNamedAndDatesTellTheLatest();
};

void TestDrawStore::importTwiceAddsNothingAndNamesConflicts()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    const lorvik::HistoryRead read = lorvik::readHistory(
        "2026002 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40\n"
        "2026001 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n");
    QCOMPARE(int(read.draws.size()), 2);
    // The store is opened anew in each round, so the second one compares against what reached the
    // disk: 2 added and 0 known at first, then 0 added and 2 known.
    for (int round = 0; round < 2; ++round) {
        DrawStore::Opened opened = DrawStore::open(path);
        QVERIFY2(opened.store, lorvik::text::fault(opened.fault).c_str());
        const DrawStore::Imported imported = opened.store->import(read.draws);
        QVERIFY(!imported.fault);
        QCOMPARE(int(imported.plan.added.size()), round == 0 ? 2 : 0);
        QCOMPARE(imported.plan.already, round == 0 ? 0 : 2);
        QCOMPARE(int(opened.store->draws().size()), 2);
        QCOMPARE(opened.store->draws().front().issue, std::string("2026002"));  // newest first
    }
    // The same issue with other numbers is named and the stored draw kept.
    auto store = DrawStore::open(path).store;
    QVERIFY(store);
    // The draw keeps its issue but takes the numbers of the other one, so the import has to
    // compare numbers and not just look the issue up.
    lorvik::Draw other = read.draws[0];
    other.numbers = read.draws[1].numbers;
    const DrawStore::Imported imported = store->import({other});
    QCOMPARE(imported.plan.conflicts, std::vector<std::string>{other.id});
    QVERIFY(*store->numbersOf(other.id) == read.draws[0].numbers);
}

void TestDrawStore::killDuringImportLeavesTheStoreAsItWas()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    // The store is a temporary that is destroyed at the end of this statement, so the file is
    // closed before the child opens it.
    QVERIFY(!DrawStore::open(path).store->import(readMany(3, 2026001)).fault);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--import-and-stall"), path});
    QVERIFY(child.waitForStarted());
    // The macro asks again once it is satisfied, so what the child said is kept.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("writing") ||
                                 child.state() == QProcess::NotRunning,
                             20000);
    // Leaving the wait is not enough, as it also ends when the child exits by itself. Only a child
    // still running is one stopped in the middle of its import.
    QCOMPARE(child.state(), QProcess::Running);
    // On Unix this is SIGKILL: no destructor and no rollback runs in the child. Undoing the
    // half-written transaction is left to whoever opens the file next.
    child.kill();
    QVERIFY(child.waitForFinished());

    DrawStore::Opened opened = DrawStore::open(path);
    QVERIFY2(opened.store, lorvik::text::fault(opened.fault).c_str());
    QCOMPARE(int(opened.store->draws().size()), 3);
    // Writing again shows that the dead process left no lock or unfinished state that blocks the
    // store: 3 draws and 2 new ones make 5.
    QVERIFY(!opened.store->import(readMany(2, 2026004)).fault);
    QCOMPARE(int(opened.store->draws().size()), 5);
}

void TestDrawStore::cancelDuringImportRollsBack()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    auto store = DrawStore::open(path).store;
    QVERIFY(!store->import(readMany(3, 2026001)).fault);
    CancelAfterFirstRows cancel;
    // The import is large enough to report progress before it is done, which is when the cancel is
    // asked for.
    const DrawStore::Imported imported = store->import(readMany(20000, 3000000), &cancel);
    QCOMPARE(imported.fault.code, lorvik::Fault::Code::StoreCancelled);
    QCOMPARE(QString::fromStdString(lorvik::text::fault(imported.fault)),
             QStringLiteral("已取消，开奖号码没有存入，开奖库未变"));
    QCOMPARE(int(store->draws().size()), 3);
    // The count above came from the open store. Closing it and opening the file again checks that
    // the disk also has just the three draws.
    store.reset();
    QCOMPARE(int(DrawStore::open(path).store->draws().size()), 3);
}

void TestDrawStore::filesNotOursAreRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database")
        << QByteArray("期号,号码\n2026001,01 02 03\n") << QStringLiteral("开奖库已损坏：");
    // Other programs' databases and newer stores are made below.
    QTest::newRow("newer, our id") << QByteArray("PRAGMA user_version = 3")
                                   << QStringLiteral("由更新的程序建立（版本3）");
    // In this form the version stands in the meta table while both header fields are zero, so the
    // version has to be found there as well.
    QTest::newRow("newer, first form")
        << QByteArray("UPDATE meta SET value = '3' WHERE key = 'schema'; PRAGMA application_id = 0; "
                      "PRAGMA user_version = 0")
        << QStringLiteral("由更新的程序建立（版本3）");
    QTest::newRow("another program's id")
        << QByteArray("PRAGMA application_id = 1234") << QStringLiteral("不是本程序的开奖库");
    // With the meta table gone and both header fields zero, nothing marks the file as a draw
    // store, although its draws and ledger tables are still there.
    QTest::newRow("another program's tables")
        << QByteArray("DROP TABLE meta; PRAGMA application_id = 0; PRAGMA user_version = 0")
        << QStringLiteral("不是本程序的开奖库");
}

void TestDrawStore::filesNotOursAreRefusedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir directory;
    QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    if (bytes.contains("PRAGMA")) {
        path = smallStore(directory);
        OtherConnection other(path);
        // The statements are separated by semicolons and run one by one, so none of them may
        // contain a semicolon within a text value.
        for (const QByteArray &statement : bytes.split(';'))
            QVERIFY(other.run(QString::fromUtf8(statement)));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.repeated(200));
    }
    // Taken after the other connection has closed at the end of its block, so that its own writes
    // are already in the digest and any later difference comes from the refused open.
    const QByteArray before = digestOf(path);
    const DrawStore::Opened opened = DrawStore::open(path);
    QVERIFY(!opened.store);
    const QString refusal = QString::fromStdString(lorvik::text::fault(opened.fault));
    QVERIFY2(refusal.contains(reason), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("未打开，也未改动")), qPrintable(refusal));
    QVERIFY2(refusal.contains(path), qPrintable(refusal));
    QCOMPARE(digestOf(path), before);
}

// A draw's numbers are stored as bits in two integers, 64 in low and 16 in high, which makes 80.
// The rows break this, the issue, the date or a ledger entry, one at a time, with statements
// SQLite itself accepts.
void TestDrawStore::invalidRowsRefuseTheStore_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("reason");
    QTest::newRow("every bit set") << QStringLiteral(
        "UPDATE draws SET low = -1, high = -1 WHERE issue = '2026002'")
                                   << QStringLiteral("第2026002期的号码不是20个不同的01–80之间的数字");
    QTest::newRow("one number") << QStringLiteral(
        "UPDATE draws SET low = 1, high = 0 WHERE issue = '2026002'")
                                << QStringLiteral("第2026002期的号码");
    // 65536 is bit 16 of high, the 81st bit after the 64 of low. Issue 2026001 holds 1, 4 .. 58;
    // with number 1 at the lowest bit, the shift drops it and leaves 19, and the new bit brings
    // the count back to 20. Counting bits alone would let this row through.
    QTest::newRow("a bit past 80") << QStringLiteral(
        "UPDATE draws SET low = low >> 1, high = 65536 WHERE issue = '2026001'")
                                   << QStringLiteral("第2026001期的号码");
    QTest::newRow("issue abc") << QStringLiteral("UPDATE draws SET issue = 'abc' WHERE issue = "
                                                 "'2026003'")
                               << QStringLiteral("有一期的期号“abc”不是数字");
    // As a number this is still 2026003, but a second spelling would let one issue be stored
    // twice. Only a store of the first version has such spellings converted; here they count as
    // damage.
    QTest::newRow("issue with a zero before")
        << QStringLiteral("UPDATE draws SET issue = '02026003' WHERE issue = '2026003'")
        << QStringLiteral("有一期的期号“02026003”不是数字");
    // The text has the right form, so only a check against the calendar finds that February has no
    // 30th day.
    QTest::newRow("impossible date") << QStringLiteral(
        "UPDATE draws SET date = '2026-02-30' WHERE issue = '2026001'")
                                     << QStringLiteral("第2026001期的日期无效");
    QTest::newRow("broken plan") << QStringLiteral("UPDATE ledger SET plan = '{\"version\": 1'")
                                 << QStringLiteral("成绩单第1条记录无法读取");
    // This one is well-formed JSON, unlike the row before, but play type 5 comes with only two
    // numbers. Parsing must therefore be followed by a check of the plan.
    QTest::newRow("incomplete plan")
        << QStringLiteral("UPDATE ledger SET plan = '{\"version\":1,\"kind\":\"fushi\","
                          "\"playType\":5,\"numbers\":[1,2]}'")
        << QStringLiteral("成绩单第1条记录无法读取");
    // A lenient conversion to a number would accept the plus sign, so the issue has to be checked
    // digit by digit.
    QTest::newRow("entry's issue") << QStringLiteral("UPDATE ledger SET issue = '+2026004'")
                                   << QStringLiteral("成绩单第1条记录无法读取");
}

void TestDrawStore::invalidRowsRefuseTheStore()
{
    QFETCH(QString, statement);
    QFETCH(QString, reason);
    QTemporaryDir directory;
    const QString path = smallStore(directory);
    QVERIFY(!path.isEmpty());
    {
        // The block closes the connection before the digest is taken and the store is opened, so
        // neither meets a lock or an unfinished write.
        OtherConnection other(path);
        QVERIFY(other.run(statement));
    }
    const QByteArray before = digestOf(path);
    const DrawStore::Opened opened = DrawStore::open(path);
    QVERIFY(!opened.store);
    const QString refusal = QString::fromStdString(lorvik::text::fault(opened.fault));
    // The refusal must open with the damage and the path, then give the reason, and further on
    // tell the user to move the file away.
    QVERIFY2(refusal.startsWith(QStringLiteral("开奖库已损坏：“") + path), qPrintable(refusal));
    QVERIFY2(refusal.contains(reason), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("请把这个文件移到别处")), qPrintable(refusal));
    QCOMPARE(digestOf(path), before);
}

// Three bytes changed inside the index of issues: the table and its index disagree.
void TestDrawStore::damagedIndexIsRefused()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    QVERIFY(!DrawStore::open(path).store->import(readMany(2000, 2026001)).fault);
    int indexPage = 0, pageSize = 0;
    {
        OtherConnection other(path);
        QSqlQuery query(other.database);
        QVERIFY(query.exec("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = 'draws'") &&
                query.next());
        // SQLite counts pages from 1, so page n begins at (n - 1) * pageSize. With pages of 4096
        // bytes, page 3 covers the bytes 8192 .. 12287.
        indexPage = query.value(0).toInt();
        QVERIFY(query.exec("PRAGMA page_size") && query.next());
        pageSize = query.value(0).toInt();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The issues' digits near the end of the index's root page, where its cells are.
    const int at = indexPage * pageSize - 64;
    // SQLite fills a page with cells from its end, so the search begins in the middle of the root
    // page. With page 3 of 4096 bytes it starts at 10240, and the check below demands a hit before
    // 12288, where the page ends.
    const int digit = bytes.indexOf("2026", (indexPage - 1) * pageSize + pageSize / 2);
    QVERIFY(digit > 0 && digit < at + 64);
    // Only the last three digits change, so 2026001 becomes 2026999, and a 9 turns into an 8 so
    // that every byte differs. The length stays the same and the page keeps its structure; the
    // fault shows only when index and table are compared.
    for (int i = 4; i < 7; ++i)
        bytes[digit + i] = char(bytes[digit + i] == '9' ? '8' : '9');
    // Reading left the position at the end of the file, where the write would have appended a
    // second copy.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const DrawStore::Opened opened = DrawStore::open(path);
    QVERIFY(!opened.store);
    QCOMPARE(opened.fault.code, lorvik::Fault::Code::StoreDamaged);
}

// A store of the first version: no application id, no figures with an entry, and issues as the
// files wrote them.
void TestDrawStore::firstVersionStoreIsCarriedOver()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    {
        // The tables are made by hand, because the store itself writes its current form and could
        // not produce this one.
        OtherConnection other(path);
        for (const char *statement :
             {"CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
              "CREATE TABLE draws(issue TEXT PRIMARY KEY, date TEXT NOT NULL, low INTEGER NOT "
              "NULL, high INTEGER NOT NULL)",
              "CREATE TABLE ledger(id INTEGER PRIMARY KEY AUTOINCREMENT, issue TEXT NOT NULL, "
              "plan TEXT NOT NULL)",
              "INSERT INTO meta VALUES('schema', '1')"})
            QVERIFY(other.run(QString::fromUtf8(statement)));
        QSqlQuery insert(other.database);
        insert.prepare("INSERT INTO draws VALUES(?, '', ?, ?)");
        const auto draw = drawOf(0, 5).numbers;
        // The first two are one issue in two spellings and carry the same numbers, so merging them
        // loses nothing. The three rows must come out as two draws, 2026001 and 2026002.
        for (const char *issue : {"2026001", "02026001", "002026002"}) {
            insert.bindValue(0, QString::fromLatin1(issue));
            // SQLite integers are signed with 64 bits; the cast keeps the bit pattern even where
            // the top bit makes the value negative.
            insert.bindValue(1, qint64(draw.low));
            insert.bindValue(2, qint64(draw.high));
            QVERIFY(insert.exec());
        }
        QVERIFY(other.run("INSERT INTO ledger(issue, plan) VALUES('02026003', "
                          "'{\"format\":\"lorvik-plan\",\"version\":1,\"kind\":\"fushi\","
                          "\"playType\":1,\"numbers\":[7]}')"));
    }
    // The first round converts the file, the second opens the result. Both must show the same, so
    // the conversion has to be complete on disk and must not be applied to its own output.
    for (int round = 0; round < 2; ++round) {
        DrawStore::Opened opened = DrawStore::open(path);
        QVERIFY2(opened.store, lorvik::text::fault(opened.fault).c_str());
        QCOMPARE(int(opened.store->draws().size()), 2);
        QCOMPARE(opened.store->draws().front().issue, std::string("2026002"));
        QCOMPARE(opened.store->ledger().front().entry.issue, std::string("2026003"));
        // 选1 pays 4.6 yuan with a chance of 1/4: the expected return is exact.
        QVERIFY(qAbs(opened.store->ledger().front().expected - 1.15) < 1e-9);
    }
}

void TestDrawStore::ledgerKeepsItsEntriesAndFigures()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    lorvik::Plan plan;
    plan.playType = 5;
    plan.numbers = lorvik::NumberSet::of({1, 2, 3, 4, 5, 6});
    // The store closes at the end of this statement, so the figures checked below have been
    // written and read back, not just kept in memory.
    QVERIFY(!DrawStore::open(path).store->record("2026004", plan, 7.25, 30.5));
    auto store = DrawStore::open(path).store;
    QVERIFY(store);
    const auto &entries = store->ledger();
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries[0].entry.issue, std::string("2026004"));
    QVERIFY(entries[0].entry.plan == plan);
    QCOMPARE(entries[0].expected, 7.25);
    QCOMPARE(entries[0].standardDeviation, 30.5);

    // A list too large to keep is refused with its size, before anything is written.
    lorvik::Plan list;
    list.kind = lorvik::Plan::Kind::Tickets;
    // 1 + i % 70 stays within 1 .. 70 and never meets the fixed 71 .. 79, so each ticket has ten
    // different numbers. Tickets repeat after 70, which does no harm as only the size of the list
    // counts.
    for (int i = 0; i < 200000; ++i)
        list.tickets.push_back(lorvik::NumberSet::of({1 + i % 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
    const lorvik::Fault tooLarge = store->record("2026005", list, 1, 1);
    QCOMPARE(tooLarge.code, lorvik::Fault::Code::StoreEntryTooLarge);
    QVERIFY(tooLarge.size > tooLarge.limit);
    // A second store reads the file while the first is still open, which shows that nothing of the
    // refused entry reached the disk.
    QCOMPARE(int(DrawStore::open(path).store->ledger().size()), 1);
}

// Another program holds the file: the store says it is busy, never that it is damaged, and what
// it showed stays.
void TestDrawStore::lockedStoreIsBusyNotDamaged()
{
    QTemporaryDir directory;
    const QString path = smallStore(directory);
    auto opened = DrawStore::open(path).store;
    QVERIFY(opened);
    OtherConnection other(path);
    // From here until the ROLLBACK below, the other connection keeps the file to itself, and both
    // a new open and a write through the open store must fail as busy.
    QVERIFY(other.run("BEGIN EXCLUSIVE"));
    const DrawStore::Opened second = DrawStore::open(path);
    QVERIFY(!second.store);
    QCOMPARE(second.fault.code, lorvik::Fault::Code::StoreBusy);
    QVERIFY(QString::fromStdString(lorvik::text::fault(second.fault))
                .startsWith(QStringLiteral("开奖库正被另一个程序使用，请稍后再试")));
    QCOMPARE(opened->import(readMany(2, 2026010)).fault.code, lorvik::Fault::Code::StoreBusy);
    // The file is locked at this point, so the open store has to answer from what it already
    // loaded. A failed import must not empty those lists.
    QCOMPARE(int(opened->ledger().size()), 1);
    QCOMPARE(int(opened->draws().size()), 3);
    QVERIFY(other.run("ROLLBACK"));
    // The same import goes through once the lock is gone, without reopening: being busy leaves the
    // store usable.
    QVERIFY(!opened->import(readMany(2, 2026010)).fault);
}

// Two instances on one file: each write decides on what the file holds then.
void TestDrawStore::secondConnectionWritesBeside()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    auto first = DrawStore::open(path).store;
    auto second = DrawStore::open(path).store;
    QVERIFY(first && second);
    const std::vector<lorvik::Draw> five = readMany(5, 2026001);
    QVERIFY(!first->import({five.begin(), five.begin() + 3}).fault);  // 2026001 .. 2026003
    std::vector<lorvik::Draw> overlapping(five.begin() + 1, five.end());
    overlapping[0].numbers = drawOf(0, 40).numbers;  // 2026002 with other numbers
    // The second store was opened while the file was empty and has not been refreshed. Its import
    // must still find the three draws the first one wrote; going by its own list it would add all
    // four and see no conflict.
    const DrawStore::Imported imported = second->import(overlapping);
    QVERIFY(!imported.fault);
    QCOMPARE(int(imported.plan.added.size()), 2);  // 2026004 and 2026005
    QCOMPARE(imported.plan.already, 1);            // 2026003
    QCOMPARE(imported.plan.conflicts, std::vector<std::string>{"2026002"});
    QCOMPARE(int(second->draws().size()), 5);
    QCOMPARE(second->latest()->issue, std::string("2026005"));
    // A write updates only the list of the store that made it, so the first one needs a refresh to
    // learn of 2026005. A result that tests false means no fault.
    QVERIFY(!first->refresh());
    QCOMPARE(first->latest()->issue, std::string("2026005"));

    lorvik::Plan plan;
    plan.numbers = lorvik::NumberSet::of({9});
    QVERIFY(!first->record("2026006", plan, 1, 1));
    QVERIFY(!second->refresh());
    QCOMPARE(int(second->ledger().size()), 1);
    const qint64 id = second->ledger().front().id;
    QVERIFY(!first->forget(id));
    // The second store still lists the entry the first has just deleted. Its own delete removes no
    // row, which is reported as a fault, yet the stale entry must leave its list.
    QCOMPARE(second->forget(id).code, lorvik::Fault::Code::StoreNothingRemoved);
    QVERIFY(second->ledger().empty());
}

void TestDrawStore::fullDiskKeepsTheStoreAndSaysSo()
{
    QTemporaryDir directory;
    const QString path = smallStore(directory);
    const QByteArray before = digestOf(path);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--import-on-full-disk"), path});
    QVERIFY(child.waitForFinished(30000));
    // Zero means the limit could be set; without that the child would have imported with room to
    // spare and the test would prove nothing.
    QCOMPARE(child.exitCode(), 0);
    const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    // Only the end is compared, as the cause before it depends on the error met. A refusal to open
    // ends in other words, so this also shows that the child got as far as the import.
    QVERIFY2(said.endsWith(QStringLiteral("开奖号码没有存入，开奖库未变")), qPrintable(said));
    QCOMPARE(digestOf(path), before);
    QCOMPARE(int(DrawStore::open(path).store->draws().size()), 3);

    // No store yet and no room for one: none is left behind.
    const QString fresh = directory.filePath(QStringLiteral("new.sqlite"));
    // The path does not exist, so the child limits itself to 0 bytes and already fails at opening,
    // which gives the other ending.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--import-on-full-disk"), fresh});
    QVERIFY(child.waitForFinished(30000));
    const QString refused = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    QVERIFY2(refused.endsWith(QStringLiteral("开奖库未打开，也未改动")), qPrintable(refused));
    QVERIFY(!QFileInfo::exists(fresh));
}

void TestDrawStore::failedFirstOpenLeavesNoFile()
{
    QTemporaryDir directory;
    QFile blocker(directory.filePath(QStringLiteral("folder")));
    // Opening for writing creates an empty file named folder, which takes the place of the
    // directory the store would need.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store's folder is a file: nothing can be made under it.
    const QString path = directory.filePath(QStringLiteral("folder/draws.sqlite"));
    const DrawStore::Opened opened = DrawStore::open(path);
    QVERIFY(!opened.store);
    QCOMPARE(opened.fault.code, lorvik::Fault::Code::StoreCannotOpen);
    QVERIFY(!QFileInfo::exists(path));
}

// A year numbered 2025001 .. 2026035, then two years numbered 20230001 .. 20241098: the dates
// tell which draw came last, and the import names the other numbering.
void TestDrawStore::secondNumberingIsNamedAndDatesTellTheLatest()
{
    QTemporaryDir directory;
    auto store = DrawStore::open(directory.filePath(QStringLiteral("draws.sqlite"))).store;
    // The numbers depend only on the issue modulo 80, for example 35 for 2026035, giving 36, 39
    // and so on. The issue given to drawOf is not used, since only its numbers are taken.
    const auto dated = [](long long issue, const char *date) {
        lorvik::Draw draw;
        draw.id = std::to_string(issue);
        draw.date = date;
        draw.numbers = drawOf(0, int(issue % 80)).numbers;
        draw.hasIssue = true;
        return draw;
    };
    QVERIFY(!store->import({dated(2025001, "2025-01-01"), dated(2026035, "2026-02-04")}).fault);
    // As plain numbers both issues are larger than 2026035, but their dates are earlier. Ordering
    // by issue would make 20241098 the latest and propose a next issue in the wrong numbering.
    const DrawStore::Imported imported =
        store->import({dated(20230001, "2023-01-01"), dated(20241098, "2024-12-31")});
    QVERIFY(!imported.fault);
    QCOMPARE(QString::fromStdString(imported.digitsNote),
             QStringLiteral("；文件中的期号为8位，库中已有的为7位"));
    QCOMPARE(store->latest()->issue, std::string("2026035"));
    QCOMPARE(lorvik::nextIssue(store->latest()->issue), std::string("2026036"));
}

int main(int argc, char **argv)
{
    // The application object comes before the child modes, as they too open databases and Qt loads
    // the driver as a plugin. A main of its own is needed because QTest::qExec would not know the
    // two special arguments; anything else is passed on to it.
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--import-and-stall") == 0)
        return importAndStall(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--import-on-full-disk") == 0)
        return importOnFullDisk(QString::fromLocal8Bit(argv[2]));
    TestDrawStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawstore.moc"
