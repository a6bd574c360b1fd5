#ifndef LORVIK_DRAWSTORE_H
#define LORVIK_DRAWSTORE_H

#include "core/draws/importing.h"
#include "core/draws/ledger.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The draws kept on this machine and the 成绩单, in one SQLite file. Every change is one
// transaction: a crash or a kill leaves the file as it was before or after, never half. A file
// that is no store of ours, is damaged or was made by a newer program is refused and left as it
// is. The draws are read once and kept in memory, newest first, so that views open at once.
class DrawStore
{
public:
    static constexpr int kSchema = 1;

    // The store at `path`, created when there is no file; null with the reason otherwise.
    static std::unique_ptr<DrawStore> open(const QString &path, QString *refusal);
    // Where the program keeps its store.
    static QString defaultPath();
    ~DrawStore();

    const std::vector<lorvik::StoredDraw> &draws() const { return newestFirst; }
    std::optional<lorvik::NumberSet> numbersOf(const std::string &issue) const;
    // Adds the draws in one transaction; on failure nothing is added and `error` says why.
    // Progress counts draws written and may cancel (nothing added).
    bool add(const std::vector<lorvik::StoredDraw> &added, QString *error,
             lorvik::Progress *progress = nullptr);

    struct Entry {
        qint64 id = 0;
        lorvik::LedgerEntry entry;
    };
    std::vector<Entry> ledger() const;
    bool record(const std::string &issue, const lorvik::Plan &plan, QString *error);
    // Removes the entry of `id`, a plan recorded by mistake.
    bool forget(qint64 id, QString *error);

private:
    DrawStore(QSqlDatabase database, QString connection);
    bool migrate(int from, QString *error);
    bool loadDraws(QString *error);
    // Newest first again, and the index by issue.
    void reindex();

    QSqlDatabase database;
    QString connection;
    std::vector<lorvik::StoredDraw> newestFirst;
    std::unordered_map<std::string, size_t> byIssue;
};

#endif
