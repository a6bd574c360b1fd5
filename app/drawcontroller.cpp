/*
 * Carries out the menu actions on stored draws and on the ledger. Each action reaches the store
 * through withStore, then hands slow work to the task runner as a pair of functions: one that
 * works on the data and one that shows the outcome in the window. An import runs from readAndAdd
 * through addRead and importInto to the views; a recording checks the slip, refreshes the store,
 * asks for the issue in recordFor and ends in showLedgerThen. A cancel is told in a note, other
 * faults in a box.
 */
#include "app/drawcontroller.h"

#include "app/filedialogs.h"
#include "app/files/planfiles.h"
#include "app/slipcontroller.h"
#include "app/taskrunner.h"
#include "core/analysis/analysis.h"
#include "core/draws/issues.h"
#include "core/draws/ledger.h"
#include "core/draws/storedrows.h"
#include "core/draws/trend.h"
#include "core/text/notes.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/fault.h"
#include "gui/draws/drawviews.h"
#include "gui/slip/slippanel.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>

#include <unordered_set>

DrawController::DrawController(ViewHost &host, SlipPanel *slip, ChartPanel *charts,
                               TaskRunner *tasks, QObject *parent)
    : QObject(parent), host(host), slip(slip), charts(charts), tasks(tasks)
{
}

// With the store open, `then` runs before this returns; otherwise it runs after the opening task.
// Callers therefore put all further work inside `then` and capture their locals by value. After a
// fault `then` is dropped and `opened` stays empty, so the next action tries again.
void DrawController::withStore(std::function<void(DrawStore &)> then)
{
    if (opened) {
        then(*opened);
        return;
    }
    tasks->run<DrawStore::Opened>(
        QStringLiteral("正在打开开奖库…"),
        [](lorvik::Progress *progress) { return DrawStore::open(DrawStore::defaultPath(), progress); },
        [this, then = std::move(then)](DrawStore::Opened &&store, bool) {
            if (store.fault) {
                host.showInformation(lorvik::faultText(store.fault));
                return;
            }
            // This must come before the call of `then`, because addRead and recordFor take the
            // store from `opened` directly.
            opened = std::move(store.store);
            then(*opened);
        });
}

void DrawController::importDraws()
{
    // The store is opened before the file is asked for, so a store that is refused is reported
    // before the player has picked anything.
    withStore([this](DrawStore &) {
        const QString path =
            filedialogs::askOpenPath(host.dialogParent(), QStringLiteral("导入开奖"),
                                     QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)"));
        if (path.isEmpty())
            return;
        readAndAdd(
            QStringLiteral("正在读取开奖号码…"),
            [path](lorvik::Progress *progress) { return lorvik::openHistory(path, progress); },
            QFileInfo(path).fileName());
    });
}

void DrawController::pasteDraws()
{
    // The clipboard is read at once and its text copied along, since its contents could change
    // while the store opens. Blank text is turned down without opening the store.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        host.showInformation(
            lorvik::faultText(lorvik::Fault::of(lorvik::Fault::Code::PastedNoDraws)));
        return;
    }
    withStore([this, text](DrawStore &) {
        readAndAdd(
            QStringLiteral("正在读取开奖号码…"),
            [text](lorvik::Progress *progress) { return lorvik::readHistoryText(text, progress); },
            QString());
    });
}

void DrawController::readAndAdd(const QString &label,
                                std::function<lorvik::HistoryRead(lorvik::Progress *)> read,
                                const QString &file)
{
    tasks->run<lorvik::HistoryRead>(
        label, std::move(read), [this, file](lorvik::HistoryRead &&read, bool cancelled) {
            // Whatever was read up to the cancel is dropped here, so a cancelled read adds
            // nothing, not even a part of the file.
            if (cancelled) {
                host.showNote(lorvik::faultText(
                    lorvik::Fault::store(lorvik::Fault::Code::StoreCancelled, std::string(),
                                         lorvik::Fault::StoreAddingDraws)));
                return;
            }
            addRead(std::move(read), file);
        });
}

namespace
{

// What an import did, worked out beside the window: a million draws added are never walked on
// the window's thread.
struct ImportDone {
    // When this is set, the other fields keep their defaults and mean nothing.
    lorvik::Fault fault;
    QString summary;
    bool worthABox = false;  // an issue stored with other numbers, or a second numbering
    int settled = 0;         // ledger entries whose draws came in
};

ImportDone importInto(DrawStore &draws, const std::vector<lorvik::Draw> &read,
                      const std::vector<lorvik::RejectedLine> &rejected,
                      lorvik::Progress *progress)
{
    const DrawStore::Imported imported = draws.import(read, progress);
    ImportDone done;
    done.fault = imported.fault;
    if (done.fault)
        return done;
    const lorvik::ImportPlan &plan = imported.plan;
    // The store's size is taken after the import, so the total in the summary includes the draws
    // just added.
    done.summary = QString::fromStdString(lorvik::importSummary(plan, draws.draws().size()) +
                                          imported.digitsNote +
                                          lorvik::rejectedLinesNote(rejected));
    done.worthABox = !plan.conflicts.empty() || !imported.digitsNote.empty();
    // A set of the ledger's issues makes each added draw cost one lookup instead of a walk through
    // the whole ledger, which matters when a million draws come in.
    std::unordered_set<std::string> entries;
    for (const DrawStore::Entry &entry : draws.ledger())
        entries.insert(entry.entry.issue);
    for (const lorvik::StoredDraw &draw : plan.added)
        done.settled += int(entries.count(draw.issue));
    return done;
}

}  // namespace

// Adds what is new of the draws read, in one transaction in a task, and says what happened.
void DrawController::addRead(lorvik::HistoryRead &&read, const QString &file)
{
    if (read.fault) {
        host.showInformation(
            QString::fromStdString(lorvik::text::drawsNotRead(read.fault, file.toStdString())));
        return;
    }
    // The task works on a plain pointer while `opened` keeps ownership. It is set by now, because
    // reading starts only inside withStore.
    DrawStore *draws = opened.get();
    tasks->run<ImportDone>(
        QStringLiteral("正在存入开奖号码…"),
        [draws, read = std::move(read.draws),
         rejected = std::move(read.rejected)](lorvik::Progress *progress) {
            return importInto(*draws, read, rejected, progress);
        },
        [this](ImportDone &&done, bool) {
            // The runner's own cancel flag is ignored: a cancel that comes after the commit has
            // undone nothing, and only the store's fault tells whether the draws were kept. This
            // test stands before the general one because a cancel is a fault too, but deserves a
            // note and not a box.
            if (done.fault.code == lorvik::Fault::Code::StoreCancelled) {
                host.showNote(lorvik::faultText(done.fault));
                return;
            }
            if (done.fault) {
                host.showInformation(lorvik::faultText(done.fault));
                return;
            }
            if (done.worthABox)
                host.showInformation(done.summary);
            // The store is open at this point, so the table is filled before the note is shown.
            showDraws();
            host.showNote(done.summary);
            // The draws that came in settle 成绩单 entries: the ledger shows them at once.
            if (done.settled > 0)
                showLedgerThen(done.summary + QStringLiteral("；") +
                               QString::fromStdString(lorvik::settledByImport(done.settled)));
        });
}

void DrawController::showDraws()
{
    withStore([this](DrawStore &draws) {
        host.showView(std::make_unique<DrawsView>(host.resultTable(), draws.draws()));
    });
}

// `choice` is used as an index into TrendView::kChoices without a check, so callers must pass a
// valid position. It is remembered even if the store then fails to open, and showCurrentTrend uses
// it again.
void DrawController::showTrend(int choice)
{
    trendChoice = choice;
    withStore([this, choice](DrawStore &draws) {
        std::vector<lorvik::NumberSet> numbers;
        numbers.reserve(draws.draws().size());
        for (const lorvik::StoredDraw &draw : draws.draws())
            numbers.push_back(draw.numbers);
        const lorvik::Trend trend = lorvik::trendOf(numbers, TrendView::kChoices[choice]);
        charts->showTrend(trend);
        host.showCharts();
        // The view reports a new choice through showTrendLater and not through showTrend, which
        // would replace the view while it is still sending its signal.
        host.showView(std::make_unique<TrendView>(
            host.resultTable(), trend, choice, [this](int chosen) { showTrendLater(chosen); }));
    });
}

// The table that holds the choice is rebuilt, so the new view waits for the choice's signal to
// end.
void DrawController::showTrendLater(int choice)
{
    trendChoice = choice;
    // A timer of zero fires once control is back in the event loop. The choice is read from
    // trendChoice at that moment, so of two quick changes the later one is shown both times. With
    // `this` as context, the call is dropped if the controller is gone.
    QTimer::singleShot(0, this, &DrawController::showCurrentTrend);
}

namespace
{

// The three lists run in parallel: position i in each belongs to the same ledger entry, so they
// must be filled together.
struct LedgerWork {
    std::vector<lorvik::LedgerLine> lines;
    QStringList names;
    QStringList bought;
};

}  // namespace

void DrawController::showLedgerThen(const QString &note)
{
    withStore([this, note](DrawStore &draws) {
        // Each entry keeps its figures from when it was recorded: settling checks tickets only.
        std::vector<std::pair<DrawStore::Entry, std::optional<lorvik::NumberSet>>> entries;
        // Entries and their draws are copied before the task starts, so settling never touches the
        // store. An issue without a stored draw gets an empty optional.
        for (const DrawStore::Entry &entry : draws.ledger())
            entries.emplace_back(entry, draws.numbersOf(entry.entry.issue));
        tasks->run<LedgerWork>(
            QStringLiteral("正在结算成绩单…"),
            [entries = std::move(entries)](lorvik::Progress *progress) {
                LedgerWork work;
                for (const auto &[entry, draw] : entries) {
                    // The lists are incomplete on this way out; the finishing function sees the
                    // cancel and throws them away.
                    if (progress->cancelled())
                        return work;
                    // A null pointer tells settleEntry that no draw is stored for this entry's
                    // issue. The figures passed are those kept with the entry, so nothing is
                    // analysed again.
                    work.lines.push_back(lorvik::settleEntry(entry.entry,
                                                             draw ? &*draw : nullptr,
                                                             entry.expected,
                                                             entry.standardDeviation));
                    work.names << QString::fromStdString(lorvik::planName(entry.entry.plan));
                    work.bought << QString::fromStdString(lorvik::boughtNumbers(entry.entry.plan));
                }
                return work;
            },
            [this, note](LedgerWork &&work, bool cancelled) {
                if (cancelled) {
                    // The note goes into the cancel message, so the player still learns of work
                    // done before settling began, such as an entry just recorded.
                    host.showNote(lorvik::faultText(lorvik::Fault::at(
                        lorvik::Fault::Code::SettlingCancelled, note.toStdString())));
                    return;
                }
                host.showView(std::make_unique<LedgerView>(
                    host.resultTable(), std::move(work.lines), std::move(work.names),
                    std::move(work.bought)));
                if (!note.isEmpty())
                    host.showNote(note);
            });
    });
}

void DrawController::forgetEntry()
{
    withStore([this](DrawStore &draws) {
        const std::vector<DrawStore::Entry> &entries = draws.ledger();
        if (entries.empty()) {
            host.showInformation(
                lorvik::faultText(lorvik::Fault::of(lorvik::Fault::Code::LedgerEmpty)));
            return;
        }
        QStringList choices;
        // Choices are added in ledger order and numbered from 1, so a position in the list is also
        // the position in `entries`.
        for (const DrawStore::Entry &entry : entries)
            choices << QString::fromStdString(
                lorvik::entryChoice(int(choices.size()) + 1, entry.entry));
        bool accepted = false;
        // The last entry, the one recorded latest, is preselected, and the list can't be edited.
        const QString chosen =
            QInputDialog::getItem(host.dialogParent(), QStringLiteral("删除成绩单记录"),
                                  QString::fromUtf8(lorvik::text::kWhichEntry), choices,
                                  int(choices.size()) - 1, false, &accepted);
        const int index = int(choices.indexOf(chosen));
        if (!accepted || index < 0)
            return;
        // The task gets the entry's id and not its position, because the store may read the ledger
        // anew before it deletes, and positions could then differ.
        const qint64 id = entries[size_t(index)].id;
        DrawStore *store = &draws;
        tasks->run<lorvik::Fault>(
            QStringLiteral("正在删除记录…"),
            [store, id](lorvik::Progress *) { return store->forget(id); },
            [this, chosen](lorvik::Fault &&fault, bool) {
                if (fault) {
                    host.showInformation(lorvik::faultText(fault));
                    return;
                }
                showLedgerThen(QString::fromStdString(lorvik::entryRemoved(chosen.toStdString())));
            });
    });
}

void DrawController::recordSlipPlan()
{
    // The plan is copied, so changes made to the slip while the tasks below run do not alter what
    // is recorded.
    const lorvik::Plan plan = *slip->plan();
    const QString missing = lorvik::faultText(lorvik::incompleteReason(plan));
    if (!missing.isEmpty()) {
        host.showInformation(missing);
        return;
    }
    // Checked here so that a plan too large for the ledger is turned down before the store is
    // opened or an issue asked for.
    if (const lorvik::Fault tooLarge = lorvik::ledgerEntrySizeFault(plan)) {
        host.showInformation(lorvik::faultText(tooLarge));
        return;
    }
    // What another program stored since is read first, so the issue proposed is not drawn yet.
    withStore([this, plan](DrawStore &draws) {
        DrawStore *store = &draws;
        tasks->run<lorvik::Fault>(
            QStringLiteral("正在读取开奖库…"),
            [store](lorvik::Progress *) { return store->refresh(); },
            [this, plan](lorvik::Fault &&fault, bool) {
                if (fault) {
                    host.showInformation(lorvik::faultText(fault));
                    return;
                }
                recordFor(plan);
            });
    });
}

// Needs an open store and is called only after a refresh, so that the latest draw is up to date.
void DrawController::recordFor(const lorvik::Plan &plan)
{
    const lorvik::StoredDraw *latest = opened->latest();
    bool accepted = false;
    // The proposal follows the latest stored issue; with no draws stored, nextIssue is given an
    // empty text. What the player types instead counts just as well.
    const QString typed =
        QInputDialog::getText(
            host.dialogParent(), QStringLiteral("记入成绩单"),
            QString::fromUtf8(lorvik::text::kWhichIssue), QLineEdit::Normal,
            QString::fromStdString(lorvik::nextIssue(latest ? latest->issue : std::string())),
            &accepted)
            .trimmed();
    if (!accepted)
        return;
    // The entry is stored under the canonical form, the form in which draws are looked up. Text
    // that has none is quoted in the message, cut to 24 characters.
    const std::optional<std::string> issue = lorvik::canonicalIssue(typed.toStdString());
    if (!issue) {
        host.showInformation(lorvik::faultText(
            lorvik::Fault::at(lorvik::Fault::Code::IssueNotANumber, typed.left(24).toStdString())));
        return;
    }
    DrawStore *store = opened.get();
    tasks->run<lorvik::Fault>(
        QStringLiteral("正在记入成绩单…"),
        [store, plan, issue = *issue](lorvik::Progress *progress) {
            // The expected winnings and deviation are worked out once, here, and stored with the
            // entry, which is why showing the ledger later needs no analysis.
            const lorvik::Analysis analysis =
                lorvik::analyze(plan, lorvik::Game::lorvik(), progress);
            // Figures from a cancelled analysis must not be stored. This is also the last chance
            // to cancel, as record takes no progress.
            if (progress->cancelled())
                return lorvik::Fault::store(lorvik::Fault::Code::StoreCancelled, std::string(),
                                            lorvik::Fault::StoreRecording);
            return store->record(issue, plan, analysis.expected, analysis.standardDeviation);
        },
        [this, issue = *issue](lorvik::Fault &&fault, bool) {
            if (fault) {
                host.showInformation(lorvik::faultText(fault));
                return;
            }
            showLedgerThen(QString::fromStdString(lorvik::entryRecorded(issue)));
        });
}
