/*
 * Keeps draws and ledger entries in an SQLite file, with a full copy in memory for fast reading.
 * Opening checks the file, creates or upgrades its tables and loads everything. Each later
 * operation makes its own short-lived connection; changes go through write, which takes the write
 * lock, catches up with other programs, runs the change and commits. A generation number in the
 * meta table tells programs that their copy is out of date. An operation's own change reaches
 * memory only after its commit, and reindex must follow each change to the draws.
 */
#include "app/files/drawstore.h"

#include "core/analysis/analysis.h"
#include "core/draws/issues.h"
#include "core/draws/storedrows.h"
#include "core/files/planjson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>

using lorvik::Fault;

namespace
{

// Looking at the cancel and reporting progress on each row would slow down a read of a million
// draws.
constexpr int kRowsBetweenLooks = 4096;

// SQLite's primary result codes the store tells apart.
enum SqliteCode {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCannotOpen = 14,
    kNotADatabase = 26,
};

// The statements run in this order in one transaction. The primary key on issue lets the file hold
// one draw per issue. AUTOINCREMENT keeps ids of removed entries from being given out again, so an
// id held in memory can't come to mean a newer entry.
const char *const kTables[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE draws(issue TEXT PRIMARY KEY, date TEXT NOT NULL, low INTEGER NOT NULL, "
    "high INTEGER NOT NULL)",
    "CREATE TABLE ledger(id INTEGER PRIMARY KEY AUTOINCREMENT, issue TEXT NOT NULL, "
    "plan TEXT NOT NULL, expected REAL NOT NULL DEFAULT 0, deviation REAL NOT NULL DEFAULT 0)",
    "INSERT INTO meta(key, value) VALUES('schema', '2'), ('generation', '0')",
};

// The version 1 store kept no application id, no user version and no figures with an entry.
const char *const kFromVersion1[] = {
    "ALTER TABLE ledger ADD COLUMN expected REAL NOT NULL DEFAULT 0",
    "ALTER TABLE ledger ADD COLUMN deviation REAL NOT NULL DEFAULT 0",
    "UPDATE meta SET value = '2' WHERE key = 'schema'",
    "INSERT OR REPLACE INTO meta(key, value) VALUES('generation', '0')",
};

// A connection of the calling thread's own, removed with it.
class Connection
{
public:
    explicit Connection(const QString &path)
    {
        // Qt replaces a connection when its name is used again, so each one gets a new number; the
        // counter is atomic because connections may be made on several threads at once.
        static std::atomic<int> made{0};
        name = QStringLiteral("draws%1").arg(++made);
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // SQLite waits up to 3000 ms for another program's lock before it answers busy.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    }
    ~Connection()
    {
        database.close();
        // The handle must be let go before removeDatabase, which otherwise finds the connection
        // still in use. Queries on it must be gone by then as well.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // A copy would remove the same named connection a second time.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase database;

private:
    QString name;
};

// The store's fault for what SQLite answered.
Fault faultOf(const QSqlError &error, const QString &path, int work)
{
    const QString file = QDir::toNativeSeparators(path);
    const auto store = [&](Fault::Code code) { return Fault::store(code, file.toStdString(), work); };
    const auto notSaved = [&](int errorNumber) {
        Fault fault = store(Fault::Code::StoreNotSaved);
        fault.error = errorNumber;
        return fault;
    };
    // SQLite's extended codes keep the primary code in the low byte: 517, a form of busy, gives
    // 517 & 0xff = 5. An error without a code gives 0 and ends in the default case.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case kBusy:
    case kLocked:
        return store(Fault::Code::StoreBusy);
    case kCorrupt:
    case kNotADatabase:
        return store(Fault::Code::StoreDamaged);
    case kFull:
        return notSaved(ENOSPC);
    case kReadOnly:
        return notSaved(EACCES);
    case kCannotOpen: {
        Fault fault = store(Fault::Code::StoreCannotOpen);
        // SQLite does not say why it could not open the file, so the folder is looked at: one that
        // can't be written gives EACCES, any other cause EIO.
        fault.error = QFileInfo(QFileInfo(path).absolutePath()).isWritable() ? EIO : EACCES;
        return fault;
    }
    // kIoError lands here too, together with each code that has no case of its own.
    default:
        return notSaved(EIO);
    }
}

// Runs statements one after another on one connection; the first failure is kept as the fault.
class Statements
{
public:
    // Database and path are kept as references and must outlive this object.
    Statements(QSqlDatabase &database, const QString &path, int work)
        : database(database), path(path), work(work)
    {
    }

    bool run(const QString &statement)
    {
        QSqlQuery query(database);
        return query.exec(statement) || failed(query.lastError());
    }
    // The result is always false, so a caller can record the error and leave in one return
    // statement.
    bool failed(const QSqlError &error)
    {
        fault = faultOf(error, path, work);
        return false;
    }
    // The first column of the first row of `statement`; nothing when it fails or has no row.
    std::optional<QVariant> value(const QString &statement)
    {
        QSqlQuery query(database);
        if (!query.exec(statement)) {
            failed(query.lastError());
            return std::nullopt;
        }
        // No row is not an error and leaves `fault` unset; that is how callers tell an empty
        // answer from a failed one.
        if (!query.next())
            return std::nullopt;
        return query.value(0);
    }
    // Only builds a fault that names the file; the caller decides whether to keep it in `fault`.
    Fault store(Fault::Code code) const
    {
        return Fault::store(code, QDir::toNativeSeparators(path).toStdString(), work);
    }

    QSqlDatabase &database;
    const QString &path;
    int work;
    Fault fault;
};

// The file's header and its meta table: the schema of a store of ours (0 for a new file), or
// the fault that refuses it.
int schemaOf(Statements &sql)
{
    const std::optional<QVariant> id = sql.value(QStringLiteral("PRAGMA application_id"));
    const std::optional<QVariant> version = sql.value(QStringLiteral("PRAGMA user_version"));
    const std::optional<QVariant> tables =
        sql.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    // These three queries give a row whenever they succeed, so a missing value means a failure,
    // and value has already set the fault.
    if (!id || !version || !tables)
        return -1;
    if (id->toInt() == DrawStore::kApplicationId) {
        // A store written by a newer program is refused, not read, and the fault carries the
        // version found. With kSchema at 2, a 3 in the header ends here.
        if (version->toInt() > DrawStore::kSchema) {
            sql.fault = sql.store(Fault::Code::StoreNewer);
            sql.fault.second = version->toInt();
            return -1;
        }
        if (version->toInt() == DrawStore::kSchema)
            return DrawStore::kSchema;
    } else if (id->toInt() == 0 && version->toInt() == 0) {
        // No application id, no version and no tables: an empty file, such as the one SQLite has
        // just made for a new store.
        if (tables->toInt() == 0)
            return 0;
        // The first version's store: its meta table says so.
        const std::optional<QVariant> schema =
            sql.value(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'"));
        if (schema && schema->toInt() == 1)
            return 1;
        if (schema && schema->toInt() > DrawStore::kSchema) {
            sql.fault = sql.store(Fault::Code::StoreNewer);
            sql.fault.second = schema->toInt();
            return -1;
        }
    }
    // A file of another kind often has no meta table, so the query above fails and leaves its own
    // fault; this one replaces it. A store with our id but an older version number also ends here.
    sql.fault = sql.store(Fault::Code::StoreForeign);
    return -1;
}

bool intact(Statements &sql)
{
    // The argument 1 ends the check at the first problem found. A sound file answers with the
    // single row ok.
    const std::optional<QVariant> check = sql.value(QStringLiteral("PRAGMA integrity_check(1)"));
    if (check && check->toString() == QStringLiteral("ok"))
        return true;
    // A failed query has set a more exact fault, such as busy, and keeps it; only a check that ran
    // and found something is called damage here.
    if (!sql.fault)
        sql.fault = sql.store(Fault::Code::StoreDamaged);
    return false;
}

struct Reading {
    int schema = DrawStore::kSchema;
    lorvik::Progress *progress = nullptr;
    qint64 done = 0;
    qint64 total = 0;
    // Version 1 only: issues written with leading zeros, as they were stored.
    std::vector<std::pair<std::string, std::string>> renamed;

    // Returns true only for a cancel. With 10,000 rows it looks at rows 4096 and 8192; without a
    // progress it neither counts nor stops.
    bool stopped()
    {
        if (progress && ++done % kRowsBetweenLooks == 0) {
            if (progress->cancelled())
                return true;
            progress->report(done, total);
        }
        return false;
    }
};

Fault badRow(Fault fault, const Statements &sql)
{
    // The row checks do not know which file they look at, so the token that names it is filled in
    // here.
    fault.token = sql.store(fault.code).token;
    return fault;
}

// The first version stored issues as read, leading zeros and all: they are kept without, and a
// draw stored twice so is kept once.
Fault mergeRenamed(std::vector<lorvik::StoredDraw> &draws, const Statements &sql)
{
    // Sorting puts draws of the same issue next to each other, which both the comparison below and
    // std::unique rely on.
    std::sort(draws.begin(), draws.end(),
              [](const lorvik::StoredDraw &a, const lorvik::StoredDraw &b) {
                  return lorvik::issueBefore(a.issue, b.issue);
              });
    // 007 and 7 both end up as issue 7. If their numbers differ, nothing tells which is right, so
    // the whole store is refused and the issue named.
    for (size_t i = 1; i < draws.size(); ++i)
        if (draws[i].issue == draws[i - 1].issue && draws[i].numbers != draws[i - 1].numbers) {
            Fault fault = Fault::of(Fault::Code::StoreBadRow);
            fault.second = Fault::StoreRowIssue;
            fault.field = draws[i].issue;
            return badRow(fault, sql);
        }
    draws.erase(std::unique(draws.begin(), draws.end(),
                            [](const lorvik::StoredDraw &a, const lorvik::StoredDraw &b) {
                                return a.issue == b.issue;
                            }),
                draws.end());
    return {};
}

bool readDraws(Statements &sql, Reading &reading, std::vector<lorvik::StoredDraw> &draws)
{
    QSqlQuery query(sql.database);
    // Rows are read once from first to last, so Qt need not keep the earlier ones in memory.
    query.setForwardOnly(true);
    // No order is asked for, because reindex sorts the draws after loading.
    if (!query.exec(QStringLiteral("SELECT issue, date, low, high FROM draws")))
        return sql.failed(query.lastError());
    draws.clear();
    while (query.next()) {
        if (reading.stopped()) {
            sql.fault = sql.store(Fault::Code::StoreCancelled);
            return false;
        }
        lorvik::StoredDraw draw;
        draw.issue = query.value(0).toString().toStdString();
        draw.date = query.value(1).toString().toStdString();
        // SQLite integers are signed, so each half of the number set is stored as the signed value
        // with the same 64 bits; the cast brings back even the top bit.
        draw.numbers.low = quint64(query.value(2).toLongLong());
        draw.numbers.high = quint64(query.value(3).toLongLong());
        if (reading.schema == 1) {
            const std::optional<std::string> canonical = lorvik::canonicalIssue(draw.issue);
            // An issue with no canonical form is left as it stands for the row check below to
            // judge.
            if (canonical && *canonical != draw.issue) {
                // Both spellings are kept, because fromVersion1 needs the old one to find the row
                // in the file.
                reading.renamed.emplace_back(draw.issue, *canonical);
                draw.issue = *canonical;
            }
        }
        // One bad row refuses the whole read; a store is never loaded in part.
        if (Fault fault = lorvik::storedDrawFault(draw)) {
            sql.fault = badRow(fault, sql);
            return false;
        }
        draws.push_back(std::move(draw));
    }
    // next() returns false at the end of the rows and on an error alike, so the error has to be
    // asked for separately.
    if (query.lastError().isValid())
        return sql.failed(query.lastError());
    // Without renaming, the primary key already rules out two draws of one issue, and the extra
    // sort is saved.
    if (!reading.renamed.empty())
        sql.fault = mergeRenamed(draws, sql);
    return !sql.fault;
}

bool readLedger(Statements &sql, Reading &reading, std::vector<DrawStore::Entry> &entries)
{
    QSqlQuery query(sql.database);
    query.setForwardOnly(true);
    // A version 1 ledger lacks the two figure columns, and naming them would make the query fail.
    // Its entries carry 0 until fromVersion1 works them out.
    const bool figures = reading.schema >= 2;
    if (!query.exec(figures ? QStringLiteral("SELECT id, issue, plan, expected, deviation FROM "
                                             "ledger ORDER BY id")
                            : QStringLiteral("SELECT id, issue, plan FROM ledger ORDER BY id")))
        return sql.failed(query.lastError());
    entries.clear();
    while (query.next()) {
        // row.planJson is only a view into these bytes, so they must live until storedEntry has
        // read the row.
        const QByteArray json = query.value(2).toString().toUtf8();
        lorvik::StoredEntry row;
        row.id = query.value(0).toString().toStdString();
        row.issue = query.value(1).toString().toStdString();
        if (!figures)
            row.issue = lorvik::canonicalIssue(row.issue).value_or(row.issue);
        row.planJson = std::string_view(json.constData(), size_t(json.size()));
        row.expected = figures ? query.value(3).toDouble() : 0;
        row.standardDeviation = figures ? query.value(4).toDouble() : 0;
        DrawStore::Entry entry;
        entry.id = query.value(0).toLongLong();
        if (Fault fault = lorvik::storedEntry(row, entry.entry)) {
            sql.fault = badRow(fault, sql);
            return false;
        }
        entry.expected = row.expected;
        entry.standardDeviation = row.standardDeviation;
        entries.push_back(std::move(entry));
    }
    if (query.lastError().isValid())
        return sql.failed(query.lastError());
    return true;
}

bool readContents(Statements &sql, Reading &reading, DrawStore::Contents &contents)
{
    // The count serves only the progress report; if it fails, the total is 0 and reading goes on.
    if (reading.progress) {
        const std::optional<QVariant> rows = sql.value(QStringLiteral("SELECT COUNT(*) FROM draws"));
        reading.total = rows ? rows->toLongLong() : 0;
    }
    if (!readDraws(sql, reading, contents.newestFirst) ||
        !readLedger(sql, reading, contents.ledger))
        return false;
    // A version 1 store has no generation row yet; its upgrade adds one at 0.
    if (reading.schema >= 2) {
        const std::optional<QVariant> generation =
            sql.value(QStringLiteral("SELECT value FROM meta WHERE key = 'generation'"));
        // A failed query keeps its own fault, while a meta table that lacks the row counts as
        // damaged.
        if (!generation)
            return sql.fault ? false : (sql.fault = sql.store(Fault::Code::StoreDamaged), false);
        contents.generation = generation->toLongLong();
    }
    return true;
}

bool stampHeader(Statements &sql)
{
    return sql.run(QStringLiteral("PRAGMA application_id = %1").arg(DrawStore::kApplicationId)) &&
           sql.run(QStringLiteral("PRAGMA user_version = %1").arg(DrawStore::kSchema));
}

bool makeTables(Statements &sql)
{
    for (const char *statement : kTables)
        if (!sql.run(QString::fromUtf8(statement)))
            return false;
    return stampHeader(sql);
}

// The first version's entries gain their figures; its issues lose their leading zeros.
bool fromVersion1(Statements &sql, const Reading &reading, DrawStore::Contents &contents,
                  lorvik::Progress *progress)
{
    for (const char *statement : kFromVersion1)
        if (!sql.run(QString::fromUtf8(statement)))
            return false;
    QSqlQuery rename(sql.database);
    // If the canonical issue already has a row, as when 007 is renamed and 7 exists, REPLACE
    // deletes that row instead of failing on the key. No numbers are lost, since mergeRenamed has
    // refused stores where the two differ.
    rename.prepare(QStringLiteral("UPDATE OR REPLACE draws SET issue = ? WHERE issue = ?"));
    for (const auto &[written, canonical] : reading.renamed) {
        rename.bindValue(0, QString::fromStdString(canonical));
        rename.bindValue(1, QString::fromStdString(written));
        if (!rename.exec())
            return sql.failed(rename.lastError());
    }
    QSqlQuery figures(sql.database);
    figures.prepare(
        QStringLiteral("UPDATE ledger SET issue = ?, expected = ?, deviation = ? WHERE id = ?"));
    for (DrawStore::Entry &entry : contents.ledger) {
        const lorvik::Analysis analysis =
            lorvik::analyze(entry.entry.plan, lorvik::Game::lorvik(), progress);
        // The figures of a cancelled analysis are not usable. The fault rolls back the whole
        // upgrade, so the file stays a version 1 store and can be upgraded at the next opening.
        if (progress && progress->cancelled()) {
            sql.fault = sql.store(Fault::Code::StoreCancelled);
            return false;
        }
        entry.expected = analysis.expected;
        entry.standardDeviation = analysis.standardDeviation;
        // The issue is written too, because readLedger has already brought it into canonical form
        // in memory.
        figures.bindValue(0, QString::fromStdString(entry.entry.issue));
        figures.bindValue(1, entry.expected);
        figures.bindValue(2, entry.standardDeviation);
        figures.bindValue(3, entry.id);
        if (!figures.exec())
            return sql.failed(figures.lastError());
    }
    return stampHeader(sql);
}

// Runs `steps` in one write transaction, committed only when every step succeeds.
template <typename Steps> bool inTransaction(Statements &sql, Steps steps)
{
    // IMMEDIATE takes the write lock at the start. What the steps read can then not be changed by
    // another program before they write, and a busy store is noticed before any work is done.
    if (!sql.run(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (steps() && sql.run(QStringLiteral("COMMIT")))
        return true;
    // Also reached when COMMIT itself fails. The result is ignored and sql.fault left alone, so
    // the caller hears of the failure that led here.
    QSqlQuery(sql.database).exec(QStringLiteral("ROLLBACK"));
    return false;
}

void removeNewFile(const QString &path)
{
    // A creation that was broken off can leave SQLite's rollback journal beside the file.
    for (const QString &suffix : {QString(), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

bool openConnection(Connection &connection, Statements &sql)
{
    return connection.database.open() || sql.failed(connection.database.lastError());
}

}  // namespace

QString DrawStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/draws.sqlite");
}

DrawStore::Opened DrawStore::open(const QString &path, lorvik::Progress *progress)
{
    const QFileInfo info(path);
    // This has to be asked before connecting, because SQLite creates a missing file and it would
    // then seem to have been there all along.
    const bool existed = info.exists();
    Opened opened;
    if (existed && !info.isFile()) {
        opened.fault = Fault::store(Fault::Code::StoreForeign,
                                    QDir::toNativeSeparators(path).toStdString());
        return opened;
    }
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(info.absolutePath());
    std::unique_ptr<DrawStore> store(new DrawStore(path));
    {
        // The inner block ends the connection before removeNewFile runs; some systems do not
        // delete a file that is still open.
        Connection connection(path);
        Statements sql(connection.database, path, Fault::StoreOpening);
        Reading reading;
        reading.progress = progress;
        const auto ready = [&] {
            // The steps stop at the first failure, which has then set sql.fault. The integrity
            // check comes before anything in the file is believed.
            if (!openConnection(connection, sql) || !intact(sql))
                return false;
            reading.schema = schemaOf(sql);
            if (reading.schema < 0)
                return false;
            // A new store has nothing to read, so its contents stay empty.
            if (reading.schema == 0)
                return inTransaction(sql, [&] { return makeTables(sql); });
            if (!readContents(sql, reading, store->contents))
                return false;
            // Reading comes before the upgrade, which needs the renamed issues and the plans of
            // the ledger that were just read.
            return reading.schema == kSchema || inTransaction(sql, [&] {
                       return fromVersion1(sql, reading, store->contents, progress);
                   });
        };
        if (!ready())
            opened.fault = sql.fault;
    }
    if (opened.fault) {
        // Only a file made by this call is removed. One that was there before stays in place,
        // whatever the fault.
        if (!existed)
            removeNewFile(path);
        return opened;
    }
    store->reindex();
    opened.store = std::move(store);
    return opened;
}

// Must run after each change to newestFirst: byIssue holds positions in that list, and an
// insertion or a sort makes them point at other draws.
void DrawStore::reindex()
{
    std::vector<lorvik::StoredDraw> &draws = contents.newestFirst;
    lorvik::sortNewestFirst(draws);
    byIssue.clear();
    byIssue.reserve(draws.size());
    for (size_t i = 0; i < draws.size(); ++i)
        byIssue.emplace(draws[i].issue, i);
}

std::optional<lorvik::NumberSet> DrawStore::numbersOf(const std::string &issue) const
{
    const auto it = byIssue.find(issue);
    if (it == byIssue.end())
        return std::nullopt;
    return contents.newestFirst[it->second].numbers;
}

// The pointer leads into the list in memory and holds only until the draws next change.
const lorvik::StoredDraw *DrawStore::latest() const
{
    return contents.newestFirst.empty() ? nullptr : &contents.newestFirst.front();
}

namespace
{

// Inside a write transaction: what another program committed since `contents` was read.
bool catchUp(Statements &sql, DrawStore::Contents &contents, bool &changed)
{
    const std::optional<QVariant> generation =
        sql.value(QStringLiteral("SELECT value FROM meta WHERE key = 'generation'"));
    if (!generation)
        return sql.fault ? false : (sql.fault = sql.store(Fault::Code::StoreDamaged), false);
    // Any difference counts, not just a higher number, as either way the copy in memory does not
    // match the file.
    changed = generation->toLongLong() != contents.generation;
    if (!changed)
        return true;
    // Reading goes into a separate object, so a failure halfway leaves the old contents whole.
    DrawStore::Contents fresh;
    // The defaults fit here: the current schema, and no progress, so catching up can't be
    // cancelled.
    Reading reading;
    if (!readContents(sql, reading, fresh))
        return false;
    contents = std::move(fresh);
    return true;
}

bool nextGeneration(Statements &sql, DrawStore::Contents &contents)
{
    QSqlQuery bump(sql.database);
    bump.prepare(QStringLiteral("UPDATE meta SET value = ? WHERE key = 'generation'"));
    // Only the file gets the new number here. With 41 in memory, 42 is written, and write raises
    // the copy to 42 after the commit; after a rollback both still say 41.
    bump.bindValue(0, QString::number(contents.generation + 1));
    return bump.exec() || sql.failed(bump.lastError());
}

// The last look at the cancel before the commit.
bool notCancelled(Statements &sql, lorvik::Progress *progress)
{
    // insertDraws looks only at each thousandth row, so a cancel during the last rows is caught
    // here.
    if (progress && progress->cancelled()) {
        sql.fault = sql.store(Fault::Code::StoreCancelled);
        return false;
    }
    return true;
}

bool insertDraws(Statements &sql, const std::vector<lorvik::StoredDraw> &added,
                 lorvik::Progress *progress)
{
    QSqlQuery insert(sql.database);
    // A plain INSERT is enough, because the plan was made under the same write lock and holds only
    // issues not yet stored. A clash would fail and undo the whole import.
    insert.prepare(QStringLiteral("INSERT INTO draws(issue, date, low, high) VALUES(?, ?, ?, ?)"));
    for (size_t i = 0; i < added.size(); ++i) {
        // For 2500 draws this looks at 0, 1000 and 2000, so a cancel is seen even before the first
        // row.
        if (progress && i % 1000 == 0) {
            if (progress->cancelled()) {
                sql.fault = sql.store(Fault::Code::StoreCancelled);
                return false;
            }
            progress->report(qint64(i), qint64(added.size()));
        }
        const lorvik::StoredDraw &draw = added[i];
        insert.bindValue(0, QString::fromStdString(draw.issue));
        insert.bindValue(1, QString::fromStdString(draw.date));
        // The reverse of the cast in readDraws: the same 64 bits, read as a signed number.
        insert.bindValue(2, qint64(draw.numbers.low));
        insert.bindValue(3, qint64(draw.numbers.high));
        if (!insert.exec())
            return sql.failed(insert.lastError());
    }
    return true;
}

}  // namespace

// Runs `steps` under the write lock. It returns Changed, Unchanged or Failed, and must set
// sql.fault before it returns Failed. It should leave the contents in memory alone, since the
// commit can still fail; callers update them once write returns without a fault.
template <typename Steps> Fault DrawStore::write(int work, Steps steps)
{
    Connection connection(file);
    Statements sql(connection.database, file, work);
    bool caughtUp = false;
    bool changed = false;
    const bool written = openConnection(connection, sql) && inTransaction(sql, [&] {
        if (!catchUp(sql, contents, caughtUp))
            return false;
        // Needed before the steps run, because planning an import looks up issues through
        // numbersOf. What catching up brought in stays even after a rollback, as another program
        // had already committed it.
        if (caughtUp)
            reindex();
        const Step step = steps(sql);
        changed = step == Step::Changed;
        // Unchanged commits without a new generation, so other programs are not made to read
        // everything again for nothing.
        return step != Step::Failed && (!changed || nextGeneration(sql, contents));
    });
    if (!written)
        return sql.fault;
    if (changed)
        ++contents.generation;
    return {};
}

DrawStore::Imported DrawStore::import(const std::vector<lorvik::Draw> &read,
                                      lorvik::Progress *progress)
{
    Imported imported;
    imported.fault = write(Fault::StoreAddingDraws, [&](Statements &sql) {
        // Planning happens inside the transaction, so the draws are compared with what the file
        // holds now and not with what it held at opening.
        imported.plan = lorvik::planImport(
            read, [this](const std::string &issue) { return numbersOf(issue); });
        if (imported.plan.added.empty())
            return Step::Unchanged;
        return insertDraws(sql, imported.plan.added, progress) && notCancelled(sql, progress)
                   ? Step::Changed
                   : Step::Failed;
    });
    if (imported.fault || imported.plan.added.empty())
        return imported;
    // The note compares the plan with the draws stored earlier, so it has to be made before the
    // new ones join the list.
    imported.digitsNote = lorvik::issueDigitsNote(imported.plan, contents.newestFirst);
    contents.newestFirst.insert(contents.newestFirst.end(), imported.plan.added.begin(),
                                imported.plan.added.end());
    reindex();
    return imported;
}

lorvik::Fault DrawStore::record(const std::string &issue, const lorvik::Plan &plan,
                                double expected, double standardDeviation)
{
    if (Fault tooLarge = lorvik::ledgerEntrySizeFault(plan))
        return tooLarge;
    // The plan is turned into text before write is called, which keeps the time under the lock
    // short.
    const std::string json = lorvik::planJson(plan);
    qint64 id = 0;
    const Fault fault = write(Fault::StoreRecording, [&](Statements &sql) {
        QSqlQuery insert(sql.database);
        insert.prepare(QStringLiteral(
            "INSERT INTO ledger(issue, plan, expected, deviation) VALUES(?, ?, ?, ?)"));
        insert.bindValue(0, QString::fromStdString(issue));
        insert.bindValue(1, QString::fromStdString(json));
        insert.bindValue(2, expected);
        insert.bindValue(3, standardDeviation);
        if (!insert.exec())
            return sql.failed(insert.lastError()), Step::Failed;
        // The id SQLite has chosen goes into memory with the entry; without it, forget could not
        // find the row.
        id = insert.lastInsertId().toLongLong();
        return Step::Changed;
    });
    // Ids only grow, so adding at the end keeps the order in which readLedger loads the entries.
    if (!fault)
        contents.ledger.push_back({id, {issue, plan}, expected, standardDeviation});
    return fault;
}

lorvik::Fault DrawStore::forget(qint64 id)
{
    const Fault fault = write(Fault::StoreRemoving, [&](Statements &sql) {
        QSqlQuery remove(sql.database);
        remove.prepare(QStringLiteral("DELETE FROM ledger WHERE id = ?"));
        remove.bindValue(0, id);
        if (!remove.exec())
            return sql.failed(remove.lastError()), Step::Failed;
        // No row with this id means another program has removed the entry. The player is told, and
        // the catch-up in write has by then dropped it from memory as well.
        if (remove.numRowsAffected() == 0) {
            sql.fault = Fault::of(Fault::Code::StoreNothingRemoved);
            return Step::Failed;
        }
        return Step::Changed;
    });
    if (!fault) {
        auto &ledger = contents.ledger;
        ledger.erase(std::remove_if(ledger.begin(), ledger.end(),
                                    [id](const Entry &entry) { return entry.id == id; }),
                     ledger.end());
    }
    return fault;
}

lorvik::Fault DrawStore::refresh()
{
    Connection connection(file);
    Statements sql(connection.database, file, Fault::StoreOpening);
    bool changed = false;
    // A plain BEGIN takes no write lock, yet the generation and the rows are read from one and the
    // same state of the file, even if another program wants to write meanwhile.
    const bool read = openConnection(connection, sql) && sql.run(QStringLiteral("BEGIN")) &&
                      catchUp(sql, contents, changed);
    // Nothing was written, so this merely ends the reading. It runs after a failure too, where its
    // own result does not matter.
    QSqlQuery(sql.database).exec(QStringLiteral("ROLLBACK"));
    if (changed)
        reindex();
    return read ? Fault() : sql.fault;
}
