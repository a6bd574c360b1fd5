/*
 * Carries out what the slip's buttons and menu entries ask for: it takes the slip's plan, works on
 * it and shows the outcome through the host as a view, a note or a message. Longer work goes to
 * the task runner in two halves. The first computes from copies and the shared constant plan and
 * touches no widget; the second gets the result and a cancelled flag and updates slip, table and
 * charts. Work that ends in a new table notes the table request at its start and drops its result
 * if table or plan has changed meanwhile.
 */
#include "app/slipcontroller.h"

#include "app/filedialogs.h"
#include "app/files/keptwheels.h"
#include "app/taskrunner.h"
#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/files/ticketlist.h"
#include "core/plan/filter.h"
#include "core/text/notes.h"
#include "core/threads/workers.h"
#include "core/wheel/verify.h"
#include "core/wheel/wheelsheet.h"
#include "gui/analysis/analysisview.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/fault.h"
#include "gui/filter/filterdialog.h"
#include "gui/filter/filterview.h"
#include "gui/slip/slippanel.h"
#include "gui/slip/slipviews.h"
#include "gui/wheel/verifyview.h"
#include "gui/wheel/wheelview.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

// Borrows all four objects. The second halves of tasks use them long after the call that started
// the task has returned, so they must live as long as such a task can still report.
SlipController::SlipController(ViewHost &host, SlipPanel *slip, ChartPanel *charts,
                               TaskRunner *tasks, QObject *parent)
    : QObject(parent), host(host), slip(slip), charts(charts), tasks(tasks)
{
}

// The gate before work that needs a finished plan: it tells the user why the slip is refused and
// returns false, and the caller then stops without a second message.
bool SlipController::completeSlipPlan()
{
    const lorvik::Fault &refusal = slip->refusal();
    if (refusal)
        host.showInformation(lorvik::faultText(refusal));
    return !refusal;
}

void SlipController::showSlipTickets()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    // The list is built here and now, not as a task, so the wait cursor covers it. Override
    // cursors stack, so each set needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host.showPlanView(std::make_unique<TicketListView>(host.resultTable(), *plan), *plan);
    QApplication::restoreOverrideCursor();
}

namespace
{

// Double semicolons part the entries of a Qt file filter. Text tickets can be opened as a plan but
// are no choice when saving one; exportSlipTickets writes them.
const QString kPlanFilter = QStringLiteral("Lorvik方案 (*.json);;单式票文本 (*.txt);;所有文件 (*)");
const QString kPlanSaveFilter = QStringLiteral("Lorvik方案 (*.json);;所有文件 (*)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)");

QString words(const char *text)
{
    return QString::fromUtf8(text);
}

QString words(const std::string &text)
{
    return QString::fromStdString(text);
}

constexpr qint64 kAskBeforeExporting = 10000000;  // tickets

}  // namespace

// True while a task's result still belongs on screen. If the table stood at request 7 when the
// task began and another view has since made it 8, the result is dropped, even if the plan is the
// same. The plan may be another object as long as it compares equal, so a change that was undone
// does no harm; the pointer test comes first to spare the full comparison.
bool SlipController::isCurrent(quint64 request, const lorvik::SharedPlan &plan) const
{
    const lorvik::SharedPlan &now = slip->plan();
    return request == host.tableRequest() && (now == plan || *now == *plan);
}

void SlipController::exportSlipTickets()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    const qint64 tickets = slip->tickets();
    // Exactly 10000000 tickets still go without a question. The shift by 20 divides the size by
    // 1048576, rounding down: 220000000 becomes 209.
    if (tickets > kAskBeforeExporting) {
        const QString question =
            words(lorvik::text::exportQuestion(tickets, lorvik::exportSize(*plan) >> 20));
        if (QMessageBox::question(host.dialogParent(), QStringLiteral("确认"), question) !=
            QMessageBox::Yes)
            return;
    }
    const QString path = filedialogs::askSavePath(
        host.dialogParent(), QStringLiteral("导出单式票"), kTextFilter,
        words(lorvik::planName(*plan) + lorvik::text::kTicketsFileSuffix), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    tasks->run<QString>(
        QStringLiteral("正在导出单式票…"),
        [plan, path](lorvik::Progress *progress) {
            return lorvik::faultText(lorvik::exportTickets(*plan, path, progress));
        },
        [this, tickets, path](QString &&failure, bool cancelled) {
            // Success is looked at first: an export that finished before the cancel took hold is
            // reported as written. Only a failure together with the flag counts as cancelled, so
            // its text is not shown as an error.
            if (failure.isEmpty())
                host.showNote(words(lorvik::text::exported(tickets, path.toStdString())));
            else if (cancelled)
                host.showNote(words(lorvik::text::kExportCancelled));
            else
                host.showInformation(failure);
        });
}

// Checks the plan against one typed draw, at once and without a task. typedDraw fills the draw and
// comes first, so a draw it does not accept ends the check before the plan is looked at.
void SlipController::checkSlip()
{
    lorvik::NumberSet draw;
    if (!slip->typedDraw(&draw) || !completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    host.showPlanView(std::make_unique<CheckView>(host.resultTable(), *plan, draw), *plan);
    slip->markDrawn(draw);
}

// Reads the history as a task, asks about lines that are no draw, then checks as a second task.
void SlipController::checkSlipHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    const QString path =
        filedialogs::askOpenPath(host.dialogParent(), QStringLiteral("打开开奖历史"), kTextFilter);
    if (path.isEmpty())
        return;
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖历史…"),
        [path](lorvik::Progress *progress) { return lorvik::openHistory(path, progress); },
        [this, plan, path](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kHistoryCheckCancelled));
                return;
            }
            if (history.fault) {
                host.showInformation(words(lorvik::text::cannotOpen(
                    QFileInfo(path).fileName().toStdString(), lorvik::text::fault(history.fault))));
                return;
            }
            checkReadHistory(plan, std::move(history), false);
        });
}

// The draws on the clipboard, read and checked as a history file is.
void SlipController::checkPastedHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    const QString text = QGuiApplication::clipboard()->text();
    const QString none = lorvik::faultText(lorvik::Fault::of(lorvik::Fault::Code::PastedNoDraws));
    if (text.trimmed().isEmpty()) {
        host.showInformation(none);
        return;
    }
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖号码…"),
        [text](lorvik::Progress *progress) { return lorvik::readHistoryText(text, progress); },
        [this, plan, none](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kHistoryCheckCancelled));
                return;
            }
            // Has to stand before the general test, which would catch this fault too and word it
            // otherwise.
            if (history.fault.code == lorvik::Fault::Code::NoDraws) {
                host.showInformation(none);
                return;
            }
            if (history.fault) {
                host.showInformation(words(lorvik::text::drawsNotRead(history.fault, {})));
                return;
            }
            checkReadHistory(plan, std::move(history), true);
        });
}

// Asks about the lines of `source` that are no draw, then checks the draws.
void SlipController::checkReadHistory(const lorvik::SharedPlan &plan, lorvik::HistoryRead &&history,
                                      bool clipboard)
{
    // With no rejected lines the check starts without a question. Otherwise up to ten lines are
    // quoted: 12 rejected ones give ten lines and one more made from the total of 12.
    if (!history.rejected.empty()) {
        QStringList lines;
        for (std::size_t i = 0; i < std::min<std::size_t>(history.rejected.size(), 10); ++i)
            lines << words(lorvik::text::rejectedLine(
                history.rejected[i].line, lorvik::text::fault(history.rejected[i].reason)));
        if (history.rejected.size() > 10)
            lines << words(lorvik::text::linesRejected(history.rejected.size()));
        if (history.draws.empty()) {
            host.showInformation(words(lorvik::text::noValidDraws(clipboard)) + '\n' +
                                 lines.join('\n'));
            return;
        }
        lines << QLatin1Char('\n') + words(lorvik::text::checkTheRest(history.draws.size()));
        // Plain text: the lines quote the file.
        QMessageBox ask(QMessageBox::Question, QStringLiteral("确认"), lines.join('\n'),
                        QMessageBox::Yes | QMessageBox::No, host.dialogParent());
        ask.setTextFormat(Qt::PlainText);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    startHistoryCheck(plan, std::move(history.draws));
}

void SlipController::startHistoryCheck(const lorvik::SharedPlan &plan,
                                       std::vector<lorvik::Draw> draws)
{
    // Noted when the check starts, not when the history was read: table resets before this point
    // do not count against the rows.
    const quint64 request = host.tableRequest();
    // Taken before the draws are moved into the task, which leaves the vector here empty.
    const int total = int(draws.size());
    tasks->run<std::vector<lorvik::HistoryRow>>(
        QStringLiteral("正在逐期对奖…"),
        [plan, draws = std::move(draws)](lorvik::Progress *progress) {
            return lorvik::checkHistory(*plan, draws, lorvik::defaultThreads(), progress);
        },
        [this, plan, request, total](std::vector<lorvik::HistoryRow> &&rows, bool) {
            // The cancelled flag is not looked at: whatever rows come back are shown, and the
            // total tells the view how many draws were to be checked.
            if (isCurrent(request, plan))
                host.showPlanView(std::make_unique<HistoryView>(host.resultTable(), *plan,
                                                                std::move(rows), total),
                                  *plan);
        });
}

void SlipController::saveSlipPlan()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    const QString path = filedialogs::askSavePath(
        host.dialogParent(), QStringLiteral("保存方案"), kPlanSaveFilter,
        QString::fromStdString(lorvik::planName(*plan)), QStringLiteral("json"));
    if (path.isEmpty())
        return;
    // Saving ignores progress and cancelling: the outcome rests on the failure text alone, empty
    // when the plan was written.
    tasks->run<QString>(
        QStringLiteral("正在保存方案…"),
        [plan, path](lorvik::Progress *) {
            return lorvik::faultText(lorvik::savePlan(*plan, path));
        },
        [this, path](QString &&failure, bool) {
            if (failure.isEmpty())
                host.showNote(words(lorvik::text::planSaved(path.toStdString())));
            else
                host.showInformation(failure);
        });
}

// Needs no finished plan on the slip, since the one read replaces it. The slip is not touched
// until the read has succeeded, so a cancelled or failed open leaves it as it was.
void SlipController::openSlipPlan()
{
    const QString path =
        filedialogs::askOpenPath(host.dialogParent(), QStringLiteral("打开方案"), kPlanFilter);
    if (path.isEmpty())
        return;
    tasks->run<lorvik::PlanRead>(
        QStringLiteral("正在打开方案…"),
        [path](lorvik::Progress *progress) { return lorvik::openPlan(path, progress); },
        [this, path](lorvik::PlanRead &&read, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kOpenCancelled));
                return;
            }
            if (!read.plan) {
                host.showInformation(words(lorvik::text::cannotOpen(
                    QFileInfo(path).fileName().toStdString(), lorvik::text::fault(read.fault))));
                return;
            }
            slip->setPlan(std::make_shared<const lorvik::Plan>(std::move(*read.plan)));
            host.showNote(words(lorvik::text::planOpened(path.toStdString())));
        });
}

namespace
{

// One analysis: the draw and the outlook over the chosen number of draws.
struct AnalysisResult {
    lorvik::Analysis analysis;
    lorvik::Outlook outlook;
};

}  // namespace

void SlipController::analyzeSlip()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan plan = slip->plan();
    const int draws = slip->draws();
    const quint64 request = host.tableRequest();
    tasks->run<AnalysisResult>(
        QStringLiteral("正在分析…"),
        [plan, draws](lorvik::Progress *progress) {
            AnalysisResult done;
            done.analysis = lorvik::analyze(*plan, lorvik::Game::lorvik(), progress);
            // The outlook is reckoned from the finished analysis of one draw, so after a cancel
            // there is nothing complete to build on and it is left at its defaults.
            if (!progress->cancelled())
                done.outlook =
                    lorvik::outlook(done.analysis.oneDraw, done.analysis.cost, draws, progress);
            return done;
        },
        [this, plan, request](AnalysisResult &&result, bool cancelled) {
            // An outlook over 0 draws counts as cancelled as well, whatever the flag says, so no
            // view is built on one that was not worked out.
            if (cancelled || result.outlook.draws == 0) {
                host.showNote(words(lorvik::text::kAnalysisCancelled));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            host.showPlanView(std::make_unique<AnalysisView>(host.resultTable(), *plan,
                                                             result.analysis, result.outlook),
                              *plan);
            // Past the isCurrent test, so the charts change only together with the table. The file
            // name is kept for saveChartPicture, which then names the picture after the plan drawn
            // even if the slip has moved on.
            charts->show(result.analysis, result.outlook);
            chartName = words(lorvik::planName(*plan) + lorvik::text::kAnalysisFileSuffix);
            host.showCharts();
        });
}

namespace
{

// The plan without its tickets: a reduced bet's promise, or the frame a repaired list goes in.
lorvik::Plan withoutTickets(const lorvik::Plan &plan)
{
    // Copied field by field, with the tickets left empty. A field added to the plan has to be
    // copied here as well, or reduced and repaired plans lose it.
    lorvik::Plan frame;
    frame.kind = plan.kind;
    frame.playType = plan.playType;
    frame.numbers = plan.numbers;
    frame.bankers = plan.bankers;
    frame.promise = plan.promise;
    return frame;
}

}  // namespace

void SlipController::buildSlipWheel()
{
    const lorvik::Plan promised = withoutTickets(*slip->plan());
    const lorvik::Fault &fault = slip->inputError();
    // The slip's own input error goes first; whether the promise can be built is asked only when
    // the input has none.
    const lorvik::Fault refusal =
        fault ? fault : lorvik::wheelRefusal(lorvik::wheelParamsOf(promised));
    if (refusal) {
        host.showInformation(lorvik::faultText(refusal));
        return;
    }
    // The seed count begins again with each build: the first improvement after it searches with
    // seed 2, the next with seed 3, so repeating the action does not repeat the seed.
    wheelSeed = 1;
    showWheel(promised, lorvik::WheelSearch{});
}

void SlipController::improveSlipWheel()
{
    const lorvik::SharedPlan built = slip->plan();
    if (!built->isReduced() || built->tickets.empty()) {
        host.showInformation(words(lorvik::text::kBuildWheelFirst));
        return;
    }
    lorvik::WheelSearch search;
    search.seed = ++wheelSeed;
    // The set on the slip is the starting point, and its size is what showWheel compares the
    // result with.
    search.start = lorvik::wheelTicketsOf(*built);
    showWheel(withoutTickets(*built), search);
}

namespace
{

// A reduced bet, the analysis of the plan it makes (for its pool table and return rate), and
// what became of a better set to keep on this machine.
struct WheelWork {
    lorvik::WheelResult wheel;
    lorvik::Analysis analysis;
    QString keptFailure;  // why a better set could not be kept, or empty
};

QString keptWheelsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/wheels.txt");
}

WheelWork buildAndKeepWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search,
                            lorvik::Progress *progress)
{
    const lorvik::WheelParams params = lorvik::wheelParamsOf(promised);
    const QString keptPath = keptWheelsPath();
    WheelWork done;
    // The store read here is lent to buildWheel, and the same object is later handed to keepWheels
    // for writing, which is why it is opened first and held to the end.
    lorvik::KeptWheels kept = lorvik::openKeptWheels(keptPath, progress);
    done.wheel = lorvik::buildWheel(params, lorvik::shippedWheels(), &kept.store, search, progress);
    if (progress->cancelled())
        return done;
    // Only a set that passed its check is analysed. showWheel turns away any other, so an empty
    // analysis does not reach the table.
    if (done.wheel.check.holds)
        done.analysis = lorvik::analyze(lorvik::reducedPlan(promised, done.wheel.tickets),
                                        lorvik::Game::lorvik(), progress);
    if (!done.wheel.keptBetter)
        return done;
    // A file not read whole is left as it is.
    done.keptFailure = lorvik::faultText(lorvik::keepWheels(kept, keptPath));
    // From here the flag says what came of it: it stays true only if the set was kept, and
    // WheelView is handed this corrected value.
    done.wheel.keptBetter = done.keptFailure.isEmpty();
    return done;
}

}  // namespace

// Builds the set in the background from the stores and a search, shows it on the slip and in
// the table, and keeps a better set on this machine.
void SlipController::showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search)
{
    const quint64 request = host.tableRequest();
    const lorvik::SharedPlan asked = slip->plan();
    // 0 for a fresh build. For an improvement it is the old number of tickets, which picks the
    // busy text now and calls for the comparison note at the end.
    const int startSize = search.start.size();
    tasks->run<WheelWork>(
        startSize > 0 ? QStringLiteral("正在继续优化…") : QStringLiteral("正在生成缩水…"),
        [promised, search](lorvik::Progress *progress) {
            return buildAndKeepWheel(promised, search, progress);
        },
        [this, promised, request, asked, startSize](WheelWork &&work, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kWheelCancelled));
                return;
            }
            if (!isCurrent(request, asked))
                return;
            // A set that fails its check does not reach the slip, which keeps the plan it had.
            if (!work.wheel.check.holds) {
                host.showInformation(words(lorvik::text::kWheelFailedCheck));
                return;
            }
            const lorvik::SharedPlan plan =
                std::make_shared<const lorvik::Plan>(lorvik::reducedPlan(
                    promised, {work.wheel.tickets.begin(), work.wheel.tickets.end()}));
            slip->setPlan(plan);
            host.showPlanView(
                std::make_unique<WheelView>(host.resultTable(), *plan, work.wheel, work.analysis),
                *plan);
            const int size = work.wheel.tickets.size();
            // Notes come after the view, because showing a view rewrites the label they stand in.
            // A failure to keep the set comes last and replaces the note on the improvement.
            if (startSize > 0)
                host.showNote(words(lorvik::wheelImprovementText(startSize, size)));
            if (!work.keptFailure.isEmpty())
                host.showNote(work.keptFailure);
        });
}

// Hands out the slip's plan and tells whether it is a list with at least one ticket. On false the
// user has already been told, and the plan is set all the same, so callers go by the return value.
bool SlipController::slipTicketList(lorvik::SharedPlan *plan)
{
    *plan = slip->plan();
    if ((*plan)->kind == lorvik::Plan::Kind::Tickets && !(*plan)->tickets.empty())
        return true;
    host.showInformation(words(lorvik::text::kTicketsBeforeVerifying));
    return false;
}

void SlipController::verifySlipWheel()
{
    lorvik::SharedPlan plan;
    if (!slipTicketList(&plan))
        return;
    // The promise is read from the slip's present choice, not from the plan, so one ticket list
    // can be tested against different promises in turn.
    const lorvik::Plan::Promise promise = slip->promise();
    const quint64 request = host.tableRequest();
    tasks->run<lorvik::WheelVerdict>(
        QStringLiteral("正在验证缩水…"),
        [plan, promise](lorvik::Progress *progress) {
            return lorvik::verifyWheel(plan->tickets, promise.ifDrawn, promise.hits, progress);
        },
        [this, plan, request](lorvik::WheelVerdict &&verdict, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kVerifyCancelled));
                return;
            }
            // A result that is out of date is dropped before its fault is looked at, so the user
            // gets no message about a list no longer there.
            if (!isCurrent(request, plan))
                return;
            if (verdict.fault) {
                host.showInformation(lorvik::faultText(verdict.fault));
                return;
            }
            host.showPlanView(std::make_unique<VerifyView>(host.resultTable(),
                                                           qint64(plan->tickets.size()),
                                                           std::move(verdict)),
                              *plan);
        });
}

namespace
{

struct RepairWork {
    lorvik::WheelRepair repair;
    std::vector<lorvik::NumberSet> whole;  // the list with the tickets added
    lorvik::WheelVerdict verdict;          // of that list
};

}  // namespace

void SlipController::repairSlipWheel()
{
    lorvik::SharedPlan plan;
    if (!slipTicketList(&plan))
        return;
    const lorvik::Plan::Promise promise = slip->promise();
    const quint64 request = host.tableRequest();
    tasks->run<RepairWork>(
        QStringLiteral("正在修补…"),
        [plan, promise](lorvik::Progress *progress) {
            RepairWork work;
            work.repair =
                lorvik::repairWheel(plan->tickets, promise.ifDrawn, promise.hits, progress);
            // With a fault there is nothing to add; the list and the verdict stay empty, and the
            // second half shows the fault instead of using them.
            if (work.repair.fault)
                return work;
            const std::vector<lorvik::NumberSet> &added = work.repair.added;
            // Old tickets first, then the added ones: 20 tickets with 3 added make a list of 23,
            // and the verdict is worked out anew on all 23, not taken from the repair.
            work.whole.reserve(plan->tickets.size() + added.size());
            work.whole.insert(work.whole.end(), plan->tickets.begin(), plan->tickets.end());
            work.whole.insert(work.whole.end(), added.begin(), added.end());
            work.verdict = lorvik::verifyWheel(work.whole, promise.ifDrawn, promise.hits, progress);
            return work;
        },
        [this, plan, request](RepairWork &&work, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kRepairCancelled));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            if (work.repair.fault) {
                host.showInformation(lorvik::faultText(work.repair.fault));
                return;
            }
            // The frame keeps the kind and promise of the old list, and as slipTicketList lets
            // only ticket lists through, the repaired plan is one too.
            lorvik::Plan whole = withoutTickets(*plan);
            whole.tickets = std::move(work.whole);
            const lorvik::SharedPlan repaired =
                std::make_shared<const lorvik::Plan>(std::move(whole));
            slip->setPlan(repaired);
            const QString done = QString::fromStdString(lorvik::repairText(work.repair));
            host.showPlanView(std::make_unique<VerifyView>(host.resultTable(),
                                                           qint64(repaired->tickets.size()),
                                                           std::move(work.verdict), done),
                              *repaired);
            host.showNote(done);
        });
}

namespace
{

struct FilterWork {
    std::vector<lorvik::NumberSet> kept;
    lorvik::FilterCost cost;
};

}  // namespace

void SlipController::filterSlip()
{
    if (!completeSlipPlan())
        return;
    const lorvik::SharedPlan multiple = slip->plan();
    if (multiple->kind != lorvik::Plan::Kind::Multiple) {
        host.showInformation(words(lorvik::text::kFilterNeedsMultiple));
        return;
    }
    // Asked before the dialog opens, so that nobody sets conditions for a plan that cannot be
    // filtered.
    if (const lorvik::Fault refusal =
            lorvik::filterRefusal(multiple->numbers, multiple->playType)) {
        host.showInformation(lorvik::faultText(refusal));
        return;
    }
    FilterDialog dialog(multiple->numbers, multiple->playType, host.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const lorvik::TicketFilter filter = dialog.filter();
    const QString conditions = QString::fromStdString(
        lorvik::filterConditionsText(filter, multiple->numbers, multiple->playType));
    const quint64 request = host.tableRequest();
    tasks->run<FilterWork>(
        QStringLiteral("正在过滤…"),
        [multiple, filter](lorvik::Progress *progress) {
            FilterWork work;
            work.kept =
                lorvik::filteredTickets(multiple->numbers, multiple->playType, filter, progress);
            // The cost is worked out only if tickets are left; with none, the second half stops at
            // its message.
            if (!work.kept.empty())
                work.cost = lorvik::filterCost(multiple->numbers, multiple->playType, work.kept,
                                               progress, lorvik::defaultThreads());
            return work;
        },
        [this, multiple, conditions, request](FilterWork &&work, bool cancelled) {
            // Tickets without a complete cost count as cancelled, even with the flag unset. An
            // empty list passes this test, since it has no cost to wait for.
            if (cancelled || (!work.kept.empty() && !work.cost.complete)) {
                host.showNote(words(lorvik::text::kFilterCancelled));
                return;
            }
            if (!isCurrent(request, multiple))
                return;
            if (work.kept.empty()) {
                host.showInformation(words(lorvik::text::kNothingFiltered));
                return;
            }
            lorvik::Plan kept;
            kept.kind = lorvik::Plan::Kind::Tickets;
            kept.tickets = std::move(work.kept);
            const lorvik::SharedPlan list = std::make_shared<const lorvik::Plan>(std::move(kept));
            slip->setPlan(list);
            // The view is given the multiple bet it started from, but the plan recorded for the
            // table is the new list, the one the slip now holds; otherwise the title would be
            // marked as changed at the next comparison.
            host.showPlanView(std::make_unique<FilterView>(host.resultTable(), *multiple,
                                                           conditions, std::move(work.cost)),
                              *list);
        });
}

void SlipController::pasteSlipTickets()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        host.showInformation(words(lorvik::text::kNoTicketsPasted));
        return;
    }
    tasks->run<lorvik::PlanRead>(
        QStringLiteral("正在读取单式票…"),
        [text](lorvik::Progress *progress) {
            return lorvik::planFromTicketText(text, 0, 0, progress);
        },
        [this](lorvik::PlanRead &&read, bool cancelled) {
            if (cancelled) {
                host.showNote(words(lorvik::text::kPasteCancelled));
                return;
            }
            if (!read.plan) {
                host.showInformation(
                    words(lorvik::text::ticketsNotRead(lorvik::text::fault(read.fault))));
                return;
            }
            // Counted before the move below takes the tickets out of the plan that was read.
            const qint64 pasted = qint64(read.plan->tickets.size());
            slip->setPlan(std::make_shared<const lorvik::Plan>(std::move(*read.plan)));
            host.showNote(words(lorvik::text::ticketsPasted(pasted)));
        });
}

// Runs directly, not as a task. The suggested name is the one analyzeSlip set with the charts last
// shown; leaving the dialog without a path saves nothing.
void SlipController::saveChartPicture()
{
    const QString path = filedialogs::askSavePath(host.dialogParent(), QStringLiteral("保存图片"),
                                                  QStringLiteral("PNG图片 (*.png)"), chartName,
                                                  QStringLiteral("png"));
    if (path.isEmpty())
        return;
    const QString failure = charts->savePicture(path);
    if (failure.isEmpty())
        host.showNote(words(lorvik::text::pictureSaved(path.toStdString())));
    else
        host.showInformation(failure);
}
