// The draw store on disk: imports that add only what is new, one transaction each, a kill in the
// middle that leaves the store as it was, and files it must not touch.
#include "app/files/drawstore.h"
#include "core/files/history.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace
{

// Steps of 3 over 20 numbers span 57, less than 80, so the numbers stay distinct even when they
// wrap round. first = 0 gives 1, 4, ... 58 and first = 79 gives 80, 3, 6 and so on.
lorvik::StoredDraw drawOf(int issue, int first)
{
    lorvik::StoredDraw draw;
    draw.issue = std::to_string(issue);
    draw.date = "2026-01-01";
    for (int i = 0; i < 20; ++i)
        draw.numbers.insert((first + i * 3) % 80 + 1);
    return draw;
}

// Issues count up from `from`, so two calls whose ranges do not overlap never share an issue. The
// numbers repeat every 80 draws, which does no harm since draws are told apart by issue.
std::vector<lorvik::StoredDraw> manyDraws(int count, int from)
{
    std::vector<lorvik::StoredDraw> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(drawOf(from + i, i));
    return draws;
}

// Hashes the whole content, so a change of a single byte shows up when digests from before and
// after are compared.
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
    // Does not return once done is above 0, so a caller that waits for it stays where it is, with
    // its work half done.
    void report(long long done, long long) override
    {
        if (done == 0)
            return;
        std::printf("writing\n");
        // Standard output to a pipe is buffered in blocks. Without the flush the parent would see
        // nothing until its timeout, and the kill would discard the line.
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    bool cancelled() const override { return false; }
};

// The child's side of the kill test. Both return codes mean it ended without being killed: 2 when
// the store did not open, 1 when the import ran to its end. The parent notices either by the
// process no longer running.
int importAndStall(const QString &path)
{
    QString refusal;
    auto store = DrawStore::open(path, &refusal);
    if (!store)
        return 2;
    StallAfterFirstRows progress;
    QString error;
    // Issues from 3000000 up cannot meet the draws already stored under 2026001 to 2026003, so
    // rows left behind would show as extra draws.
    store->add(manyDraws(50000, 3000000), &error, &progress);
    return 1;
}

}  // namespace

class TestDrawStore : public QObject
{
    Q_OBJECT

private slots:
    void importTwiceAddsNothingAndNamesConflicts();
    void killDuringImportLeavesTheStoreAsItWas();
    void filesNotOursAreRefusedAndLeftAlone_data();
    void filesNotOursAreRefusedAndLeftAlone();
    void ledgerKeepsItsEntries();
};

void TestDrawStore::importTwiceAddsNothingAndNamesConflicts()
{
    // Declared before the stores so that it is destroyed after them; the files are let go before
    // the directory is removed.
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    const lorvik::HistoryRead read = lorvik::readHistory(
        "2026002 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40\n"
        "2026001 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n");
    QCOMPARE(int(read.draws.size()), 2);
    // Each round opens the file afresh, so the second one sees what reached the disk and not what
    // the first store held in memory. The plan then moves both draws from added to already, and
    // adding an empty list must still succeed.
    for (int round = 0; round < 2; ++round) {
        QString refusal;
        auto store = DrawStore::open(path, &refusal);
        QVERIFY2(store, qPrintable(refusal));
        const lorvik::ImportPlan plan = lorvik::planImport(
            read.draws, [&](const std::string &issue) { return store->numbersOf(issue); });
        QCOMPARE(int(plan.added.size()), round == 0 ? 2 : 0);
        QCOMPARE(plan.already, round == 0 ? 0 : 2);
        QString error;
        QVERIFY2(store->add(plan.added, &error), qPrintable(error));
        QCOMPARE(int(store->draws().size()), 2);
        QCOMPARE(store->draws().front().issue, std::string("2026002"));  // newest first
    }
    // The same issue with other numbers is named and the stored draw kept.
    QString refusal;
    auto store = DrawStore::open(path, &refusal);
    QVERIFY(store);
    lorvik::Draw other = read.draws[0];
    // Keeps the issue of draws[0] but takes the numbers of draws[1], which makes a conflict and
    // neither a new draw nor a known one.
    other.numbers = read.draws[1].numbers;
    const lorvik::ImportPlan plan = lorvik::planImport(
        {other}, [&](const std::string &issue) { return store->numbersOf(issue); });
    QCOMPARE(plan.conflicts, std::vector<std::string>{other.id});
    QVERIFY(*store->numbersOf(other.id) == read.draws[0].numbers);
}

void TestDrawStore::killDuringImportLeavesTheStoreAsItWas()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    {
        // The block ends the first store's life before the child opens the same file.
        QString refusal, error;
        auto store = DrawStore::open(path, &refusal);
        QVERIFY(store);
        QVERIFY(store->add(manyDraws(3, 2026001), &error));
    }
    QProcess child;
    // Runs this same executable again; main sees the option and imports instead of testing.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--import-and-stall"), path});
    QVERIFY(child.waitForStarted());
    // The macro asks again once it is satisfied, so what the child said is kept.
    QByteArray said;
    // A child that ends early also satisfies the condition, so its failure is reported at once and
    // not after 20 seconds. The next line tells the two cases apart.
    QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("writing") ||
                                 child.state() == QProcess::NotRunning,
                             20000);
    QCOMPARE(child.state(), QProcess::Running);
    // kill ends the process without running destructors or exit handlers, so nothing in the child
    // can roll back or commit. Waiting for the end matters, as the system frees its file locks
    // only then.
    child.kill();
    QVERIFY(child.waitForFinished());

    QString refusal;
    auto store = DrawStore::open(path, &refusal);
    QVERIFY2(store, qPrintable(refusal));
    QCOMPARE(int(store->draws().size()), 3);
    QString error;
    // Writing must work again too, so no lock or half-finished transaction may remain: 3 + 2
    // draws.
    QVERIFY2(store->add(manyDraws(2, 2026004), &error), qPrintable(error));
    QCOMPARE(int(store->draws().size()), 5);
}

void TestDrawStore::filesNotOursAreRefusedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database")
        << QByteArray("期号,号码\n2026001,01 02 03\n") << QStringLiteral("已损坏");
    // A newer program's store and another program's database are made below.
    QTest::newRow("newer") << QByteArray("newer") << QStringLiteral("由更新的程序建立（版本2）");
    QTest::newRow("another program's")
        << QByteArray("foreign") << QStringLiteral("不是本程序的开奖库");
}

void TestDrawStore::filesNotOursAreRefusedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    // These two are markers for databases built here, not file content. Any other value is written
    // to the file as it is.
    if (bytes == "newer" || bytes == "foreign") {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "maker");
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        if (bytes == "newer") {
            QVERIFY(query.exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)"));
            QVERIFY(query.exec("INSERT INTO meta VALUES('schema', '2')"));
        } else {
            QVERIFY(query.exec("CREATE TABLE photos(id INTEGER)"));
        }
        // removeDatabase needs the connection to be out of use, so the query and the database
        // handle are replaced by empty ones first. Otherwise Qt warns and the connection's name is
        // not cleanly free for the next row.
        query = QSqlQuery();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase("maker");
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Repeated so that the file is well past the 100-byte header of a SQLite database.
        file.write(bytes.repeated(200));
    }
    // Taken after the maker has closed the file, so a later difference can only come from the
    // attempt to open it.
    const QByteArray before = digestOf(path);
    QString refusal;
    QVERIFY(!DrawStore::open(path, &refusal));
    QVERIFY2(refusal.contains(reason), qPrintable(refusal));
    QVERIFY2(refusal.endsWith(QStringLiteral("未打开，也未改动")), qPrintable(refusal));
    QCOMPARE(digestOf(path), before);
}

void TestDrawStore::ledgerKeepsItsEntries()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("draws.sqlite"));
    lorvik::Plan plan;
    plan.playType = 5;
    plan.numbers = lorvik::NumberSet::of({1, 2, 3, 4, 5, 6});
    {
        // The first store is closed before the second opens, so the entry has to come back from
        // the file.
        QString refusal, error;
        auto store = DrawStore::open(path, &refusal);
        QVERIFY(store);
        QVERIFY(store->record("2026004", plan, &error));
    }
    QString refusal;
    auto store = DrawStore::open(path, &refusal);
    QVERIFY(store);
    const auto entries = store->ledger();
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries[0].entry.issue, std::string("2026004"));
    QVERIFY(entries[0].entry.plan == plan);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before the tests start, else the child would run the whole suite and start children
    // of its own. The application object has to exist by then, as Qt finds its database drivers
    // through it.
    if (argc == 3 && qstrcmp(argv[1], "--import-and-stall") == 0)
        return importAndStall(QString::fromLocal8Bit(argv[2]));
    TestDrawStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawstore.moc"
