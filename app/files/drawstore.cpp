#include "app/files/drawstore.h"

#include "core/files/planjson.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace
{

// Each step takes the schema from the version before it to its own; a new version adds a step.
const char *const kMigrations[][4] = {
    {"CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
     "CREATE TABLE draws(issue TEXT PRIMARY KEY, date TEXT NOT NULL, low INTEGER NOT NULL, "
     "high INTEGER NOT NULL)",
     "CREATE TABLE ledger(id INTEGER PRIMARY KEY AUTOINCREMENT, issue TEXT NOT NULL, "
     "plan TEXT NOT NULL)",
     "INSERT INTO meta(key, value) VALUES('schema', '1')"},
};

QString failed(const QSqlError &error)
{
    return error.text().trimmed();
}

bool run(QSqlDatabase &database, const QString &statement, QString *error)
{
    QSqlQuery query(database);
    if (query.exec(statement))
        return true;
    *error = failed(query.lastError());
    return false;
}

// The tables of the file: none for a new store.
QStringList tablesOf(QSqlDatabase &database, QString *error)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        *error = failed(query.lastError());
        return {QStringLiteral("?")};
    }
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

}  // namespace

QString DrawStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/draws.sqlite");
}

DrawStore::DrawStore(QSqlDatabase database, QString connection)
    : database(std::move(database)), connection(std::move(connection))
{
}

DrawStore::~DrawStore()
{
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
}

std::unique_ptr<DrawStore> DrawStore::open(const QString &path, QString *refusal)
{
    static std::atomic<int> opened{0};
    const QString connection = QStringLiteral("draws%1").arg(++opened);
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<DrawStore> store;
    {  // no copy of the connection may outlive the store, which removes it
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        store.reset(new DrawStore(database, connection));
    }
    const auto refuse = [&](const QString &why) {
        *refusal = QStringLiteral("开奖库“%1”%2，未打开，也未改动").arg(path, why);
        return nullptr;
    };
    if (!store->database.open())
        return refuse(QStringLiteral("无法打开：") + failed(store->database.lastError()));
    QString error;
    QSqlQuery check(store->database);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
        check.value(0).toString() != QStringLiteral("ok"))
        return refuse(QStringLiteral("已损坏"));
    const QStringList tables = tablesOf(store->database, &error);
    int version = 0;
    if (!tables.isEmpty()) {
        QSqlQuery meta(store->database);
        if (!tables.contains(QStringLiteral("meta")) ||
            !meta.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'")) ||
            !meta.next())
            return refuse(QStringLiteral("不是本程序的开奖库"));
        version = meta.value(0).toInt();
        if (version > kSchema)
            return refuse(QStringLiteral("由更新的程序建立（版本%1）").arg(version));
        if (version < 1)
            return refuse(QStringLiteral("的版本无法识别"));
    }
    if (!run(store->database, QStringLiteral("PRAGMA synchronous = FULL"), &error) ||
        !store->migrate(version, &error) || !store->loadDraws(&error))
        return refuse(QStringLiteral("无法读取：") + error);
    return store;
}

bool DrawStore::migrate(int from, QString *error)
{
    if (from >= kSchema)
        return true;
    if (!database.transaction()) {
        *error = failed(database.lastError());
        return false;
    }
    for (int step = from; step < kSchema; ++step)
        for (const char *statement : kMigrations[step])
            if (!run(database, QString::fromUtf8(statement), error)) {
                database.rollback();
                return false;
            }
    if (!run(database,
             QStringLiteral("UPDATE meta SET value = '%1' WHERE key = 'schema'").arg(kSchema),
             error) ||
        !database.commit()) {
        if (error->isEmpty())
            *error = failed(database.lastError());
        database.rollback();
        return false;
    }
    return true;
}

bool DrawStore::loadDraws(QString *error)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT issue, date, low, high FROM draws"))) {
        *error = failed(query.lastError());
        return false;
    }
    newestFirst.clear();
    while (query.next()) {
        lorvik::StoredDraw draw;
        draw.issue = query.value(0).toString().toStdString();
        draw.date = query.value(1).toString().toStdString();
        draw.numbers.low = quint64(query.value(2).toLongLong());
        draw.numbers.high = quint64(query.value(3).toLongLong());
        newestFirst.push_back(std::move(draw));
    }
    reindex();
    return true;
}

void DrawStore::reindex()
{
    std::sort(newestFirst.begin(), newestFirst.end(),
              [](const lorvik::StoredDraw &a, const lorvik::StoredDraw &b) {
                  return lorvik::issueBefore(b.issue, a.issue);
              });
    byIssue.clear();
    for (size_t i = 0; i < newestFirst.size(); ++i)
        byIssue.emplace(newestFirst[i].issue, i);
}

std::optional<lorvik::NumberSet> DrawStore::numbersOf(const std::string &issue) const
{
    const auto it = byIssue.find(issue);
    if (it == byIssue.end())
        return std::nullopt;
    return newestFirst[it->second].numbers;
}

bool DrawStore::add(const std::vector<lorvik::StoredDraw> &added, QString *error,
                    lorvik::Progress *progress)
{
    if (added.empty())
        return true;
    if (!database.transaction()) {
        *error = failed(database.lastError());
        return false;
    }
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO draws(issue, date, low, high) VALUES(?, ?, ?, ?)"));
    const auto abandon = [&](const QString &why) {
        *error = why;
        database.rollback();
        return false;
    };
    for (size_t i = 0; i < added.size(); ++i) {
        if (progress && i % 1000 == 0) {
            if (progress->cancelled())
                return abandon(QStringLiteral("已取消"));
            progress->report(qint64(i), qint64(added.size()));
        }
        const lorvik::StoredDraw &draw = added[i];
        insert.bindValue(0, QString::fromStdString(draw.issue));
        insert.bindValue(1, QString::fromStdString(draw.date));
        insert.bindValue(2, qint64(draw.numbers.low));
        insert.bindValue(3, qint64(draw.numbers.high));
        if (!insert.exec())
            return abandon(failed(insert.lastError()));
    }
    if (!database.commit())
        return abandon(failed(database.lastError()));
    for (const lorvik::StoredDraw &draw : added)
        newestFirst.push_back(draw);
    reindex();
    return true;
}

std::vector<DrawStore::Entry> DrawStore::ledger() const
{
    QSqlQuery query(database);
    std::vector<Entry> entries;
    if (!query.exec(QStringLiteral("SELECT id, issue, plan FROM ledger ORDER BY id")))
        return entries;
    while (query.next()) {
        const QByteArray json = query.value(2).toString().toUtf8();
        const lorvik::PlanRead read =
            lorvik::planFromJson(std::string_view(json.constData(), size_t(json.size())));
        if (!read.plan)
            continue;
        Entry entry;
        entry.id = query.value(0).toLongLong();
        entry.entry = {query.value(1).toString().toStdString(), *read.plan};
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool DrawStore::forget(qint64 id, QString *error)
{
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM ledger WHERE id = ?"));
    remove.bindValue(0, id);
    if (remove.exec())
        return true;
    *error = failed(remove.lastError());
    return false;
}

bool DrawStore::record(const std::string &issue, const lorvik::Plan &plan, QString *error)
{
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO ledger(issue, plan) VALUES(?, ?)"));
    insert.bindValue(0, QString::fromStdString(issue));
    insert.bindValue(1, QString::fromStdString(lorvik::planJson(plan)));
    if (insert.exec())
        return true;
    *error = failed(insert.lastError());
    return false;
}
