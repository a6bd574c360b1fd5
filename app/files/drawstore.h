#ifndef LORVIK_DRAWSTORE_H
#define LORVIK_DRAWSTORE_H

#include "core/draws/importing.h"
#include "core/draws/ledger.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The draws kept on this machine and the 成绩单, in one SQLite file. Every change is one
// transaction: a crash or a kill leaves the file as it was before or after, never half. A file
// that is no store of ours (its application id), was made by a newer program (its user
// version), fails SQLite's full integrity check, or holds a row that is no valid draw or entry is
// refused whole and never written. The draws are read once and kept in memory, newest first, so
// that views open at once; a write first reads what another program committed since.
//
// Every call opens a connection of its own on the calling thread, so the task runner may run
// any of them; one call at a time.
class DrawStore
{
public:
    static constexpr int kSchema = 2;
    static constexpr int kApplicationId = 0x4c52564b;  // "LRVK"

    struct Entry {
        qint64 id = 0;
        lorvik::LedgerEntry entry;
        double expected = 0;  // yuan a draw, kept from when it was recorded
        double standardDeviation = 0;
    };

    struct Opened {
        std::unique_ptr<DrawStore> store;
        lorvik::Fault fault;
    };
    // The store at `path`, made when there is no file (a failed first open leaves none), checked
    // whole and read; or the fault, the file left as it was. Progress counts rows read.
    static Opened open(const QString &path, lorvik::Progress *progress = nullptr);
    // Where the program keeps its store.
    static QString defaultPath();

    const QString &path() const { return file; }
    const std::vector<lorvik::StoredDraw> &draws() const { return contents.newestFirst; }
    const std::vector<Entry> &ledger() const { return contents.ledger; }
    std::optional<lorvik::NumberSet> numbersOf(const std::string &issue) const;
    // The latest draw, the first of draws(): by date where draws have dates, else by issue; null
    // for none.
    const lorvik::StoredDraw *latest() const;

    struct Imported {
        lorvik::ImportPlan plan;
        std::string digitsNote;  // issues numbered with other digits than those stored, if so
        lorvik::Fault fault;
    };
    // Adds what is new of the draws read, deciding per issue inside one write transaction
    // against what the file holds then. Progress counts draws written and may cancel: the
    // transaction is rolled back (StoreCancelled).
    Imported import(const std::vector<lorvik::Draw> &read, lorvik::Progress *progress = nullptr);
    // Records a plan bought for `issue` with its figures for one draw.
    lorvik::Fault record(const std::string &issue, const lorvik::Plan &plan, double expected,
                         double standardDeviation);
    // Removes the entry of `id`, a plan recorded by mistake; StoreNothingRemoved when it is gone.
    lorvik::Fault forget(qint64 id);
    // Reads what another program committed since this one last read or wrote.
    lorvik::Fault refresh();

    struct Contents {
        std::vector<lorvik::StoredDraw> newestFirst;
        std::vector<Entry> ledger;
        qint64 generation = 0;  // counts the file's committed changes
    };

private:
    enum class Step { Failed, Unchanged, Changed };

    explicit DrawStore(QString path) : file(std::move(path)) {}
    // Runs `steps` in one write transaction, after reading what another program committed since;
    // a change they make is counted in the file's generation. The fault, or none.
    template <typename Steps> lorvik::Fault write(int work, Steps steps);
    // Newest first again, and the index by issue.
    void reindex();

    QString file;
    Contents contents;
    std::unordered_map<std::string, size_t> byIssue;
};

#endif
