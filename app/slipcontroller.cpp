#include "app/slipcontroller.h"

#include "app/filedialogs.h"
#include "app/files/keptwheels.h"
#include "app/taskrunner.h"
#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/files/ticketlist.h"
#include "core/plan/filter.h"
#include "core/threads/workers.h"
#include "core/wheel/verify.h"
#include "gui/analysis/analysisview.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/chancetext.h"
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

SlipController::SlipController(SlipHost &host, SlipPanel *slip, ChartPanel *charts,
                               TaskRunner *tasks, QObject *parent)
    : QObject(parent), host(host), slip(slip), charts(charts), tasks(tasks)
{
}

bool SlipController::completeSlipPlan()
{
    QString missing = slip->inputError();
    if (missing.isEmpty())
        missing = lorvik::faultText(lorvik::incompleteReason(slip->plan()));
    if (!missing.isEmpty())
        host.showInformation(missing);
    return missing.isEmpty();
}

void SlipController::showSlipTickets()
{
    if (!completeSlipPlan())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    host.showPlanView(std::make_unique<TicketListView>(host.resultTable(), slip->plan()),
                      slip->plan());
    QApplication::restoreOverrideCursor();
}

namespace
{

const QString kPlanFilter = QStringLiteral("Lorvik方案 (*.json);;单式票文本 (*.txt);;所有文件 (*)");
const QString kPlanSaveFilter = QStringLiteral("Lorvik方案 (*.json);;所有文件 (*)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)");

constexpr qint64 kAskBeforeExporting = 10000000;  // tickets

}  // namespace

bool SlipController::isCurrent(quint64 request, const lorvik::Plan &plan) const
{
    return request == host.tableRequest() && slip->plan() == plan;
}

void SlipController::exportSlipTickets()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const qint64 tickets = lorvik::ticketCount(plan);
    if (tickets > kAskBeforeExporting) {
        const QString question = QStringLiteral("将写出%1注，文件约%2 MB。继续吗？")
                                     .arg(chancetext::grouped(tickets))
                                     .arg(chancetext::grouped(lorvik::exportSize(plan) >> 20));
        if (QMessageBox::question(host.dialogParent(), QStringLiteral("确认"), question) !=
            QMessageBox::Yes)
            return;
    }
    const QString path = filedialogs::askSavePath(
        host.dialogParent(), QStringLiteral("导出单式票"), kTextFilter,
        QString::fromStdString(lorvik::planName(plan)) + QStringLiteral("-单式票"),
        QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    tasks->run<QString>(
        QStringLiteral("正在导出单式票…"),
        [plan, path](lorvik::Progress *progress) {
            return lorvik::faultText(lorvik::exportTickets(plan, path, progress));
        },
        [this, tickets, path](QString &&failure, bool cancelled) {
            if (failure.isEmpty())
                host.showNote(QStringLiteral("已导出%1注：%2").arg(tickets).arg(path));
            else if (cancelled)
                host.showNote(QStringLiteral("导出已取消，没有写出文件"));
            else
                host.showInformation(failure);
        });
}

void SlipController::checkSlip()
{
    lorvik::NumberSet draw;
    if (!slip->typedDraw(&draw) || !completeSlipPlan())
        return;
    host.showPlanView(std::make_unique<CheckView>(host.resultTable(), slip->plan(), draw),
                      slip->plan());
    slip->markDrawn(draw);
}

// Reads the history as a task, asks about lines that are no draw, then checks as a second task.
void SlipController::checkSlipHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const QString path =
        filedialogs::askOpenPath(host.dialogParent(), QStringLiteral("打开开奖历史"), kTextFilter);
    if (path.isEmpty())
        return;
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖历史…"),
        [path](lorvik::Progress *progress) { return lorvik::openHistory(path, progress); },
        [this, plan, path](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("历史对奖已取消"));
                return;
            }
            if (history.fault) {
                host.showInformation(
                    QStringLiteral("无法打开“%1”：\n%2")
                        .arg(QFileInfo(path).fileName(), lorvik::faultText(history.fault)));
                return;
            }
            checkReadHistory(plan, std::move(history), QStringLiteral("文件"));
        });
}

// The draws on the clipboard, read and checked as a history file is.
void SlipController::checkPastedHistory()
{
    if (!completeSlipPlan())
        return;
    const lorvik::Plan plan = slip->plan();
    const QString text = QGuiApplication::clipboard()->text();
    const QString none = QStringLiteral("剪贴板中没有开奖号码");
    if (text.trimmed().isEmpty()) {
        host.showInformation(none);
        return;
    }
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖号码…"),
        [text](lorvik::Progress *progress) { return lorvik::readHistoryText(text, progress); },
        [this, plan, none](lorvik::HistoryRead &&history, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("历史对奖已取消"));
                return;
            }
            if (history.fault.code == lorvik::Fault::Code::NoDraws) {
                host.showInformation(none);
                return;
            }
            if (history.fault) {
                host.showInformation(QStringLiteral("无法读取剪贴板中的开奖号码：\n") +
                                     lorvik::faultText(history.fault));
                return;
            }
            checkReadHistory(plan, std::move(history), QStringLiteral("剪贴板"));
        });
}

// Asks about the lines of `source` that are no draw, then checks the draws.
void SlipController::checkReadHistory(const lorvik::Plan &plan, lorvik::HistoryRead &&history,
                                      const QString &source)
{
    if (!history.rejected.empty()) {
        QStringList lines;
        for (std::size_t i = 0; i < std::min<std::size_t>(history.rejected.size(), 10); ++i)
            lines << QStringLiteral("第%1行：%2")
                         .arg(history.rejected[i].line)
                         .arg(lorvik::faultText(history.rejected[i].reason));
        if (history.rejected.size() > 10)
            lines << QStringLiteral("……共%1行无效").arg(history.rejected.size());
        if (history.draws.empty()) {
            host.showInformation(QStringLiteral("%1中没有有效的开奖号码：\n").arg(source) +
                                 lines.join('\n'));
            return;
        }
        lines << QStringLiteral("\n用其余%1期对奖吗？").arg(history.draws.size());
        // Plain text: the lines quote the file.
        QMessageBox ask(QMessageBox::Question, QStringLiteral("确认"), lines.join('\n'),
                        QMessageBox::Yes | QMessageBox::No, host.dialogParent());
        ask.setTextFormat(Qt::PlainText);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    startHistoryCheck(plan, std::move(history.draws));
}

void SlipController::startHistoryCheck(const lorvik::Plan &plan, std::vector<lorvik::Draw> draws)
{
    const quint64 request = host.tableRequest();
    const int total = int(draws.size());
    tasks->run<std::vector<lorvik::HistoryRow>>(
        QStringLiteral("正在逐期对奖…"),
        [plan, draws = std::move(draws)](lorvik::Progress *progress) {
            return lorvik::checkHistory(plan, draws, lorvik::defaultThreads(), progress);
        },
        [this, plan, request, total](std::vector<lorvik::HistoryRow> &&rows, bool) {
            if (isCurrent(request, plan))
                host.showPlanView(
                    std::make_unique<HistoryView>(host.resultTable(), plan, std::move(rows), total),
                    plan);
        });
}

void SlipController::saveSlipPlan()
{
    if (!completeSlipPlan())
        return;
    const QString path = filedialogs::askSavePath(
        host.dialogParent(), QStringLiteral("保存方案"), kPlanSaveFilter,
        QString::fromStdString(lorvik::planName(slip->plan())), QStringLiteral("json"));
    if (path.isEmpty())
        return;
    tasks->run<QString>(
        QStringLiteral("正在保存方案…"),
        [plan = slip->plan(), path](lorvik::Progress *) {
            return lorvik::faultText(lorvik::savePlan(plan, path));
        },
        [this, path](QString &&failure, bool) {
            if (failure.isEmpty())
                host.showNote(QStringLiteral("方案已保存：") + path);
            else
                host.showInformation(failure);
        });
}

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
                host.showNote(QStringLiteral("打开已取消，选号未变"));
                return;
            }
            if (!read.plan) {
                host.showInformation(
                    QStringLiteral("无法打开“%1”：\n%2")
                        .arg(QFileInfo(path).fileName(), lorvik::faultText(read.fault)));
                return;
            }
            slip->setPlan(*read.plan);
            host.showNote(QStringLiteral("已打开方案：") + path);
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
    const lorvik::Plan plan = slip->plan();
    const int draws = slip->draws();
    const quint64 request = host.tableRequest();
    tasks->run<AnalysisResult>(
        QStringLiteral("正在分析…"),
        [plan, draws](lorvik::Progress *progress) {
            AnalysisResult done;
            done.analysis = lorvik::analyze(plan, lorvik::Game::lorvik(), progress);
            if (!progress->cancelled())
                done.outlook =
                    lorvik::outlook(done.analysis.oneDraw, done.analysis.cost, draws, progress);
            return done;
        },
        [this, plan, request](AnalysisResult &&result, bool cancelled) {
            if (cancelled || result.outlook.draws == 0) {
                host.showNote(QStringLiteral("分析已取消"));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            host.showPlanView(std::make_unique<AnalysisView>(host.resultTable(), plan,
                                                             result.analysis, result.outlook),
                              plan);
            charts->show(result.analysis, result.outlook);
            chartName = QString::fromStdString(lorvik::planName(plan)) + QStringLiteral("-分析");
            host.showCharts();
        });
}

void SlipController::buildSlipWheel()
{
    const QString fault = slip->inputError();
    lorvik::Plan promised = slip->plan();
    promised.tickets.clear();
    const QString refusal =
        fault.isEmpty() ? lorvik::faultText(lorvik::wheelRefusal(lorvik::wheelParamsOf(promised)))
                        : fault;
    if (!refusal.isEmpty()) {
        host.showInformation(refusal);
        return;
    }
    wheelSeed = 1;
    showWheel(promised, lorvik::WheelSearch{});
}

void SlipController::improveSlipWheel()
{
    const lorvik::Plan built = slip->plan();
    if (!built.isReduced() || built.tickets.empty()) {
        host.showInformation(QStringLiteral("请先生成缩水"));
        return;
    }
    lorvik::WheelSearch search;
    search.seed = ++wheelSeed;
    search.start = lorvik::wheelTicketsOf(built);
    lorvik::Plan promised = built;
    promised.tickets.clear();
    showWheel(promised, search);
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
    lorvik::KeptWheels kept = lorvik::openKeptWheels(keptPath, progress);
    done.wheel = lorvik::buildWheel(params, lorvik::shippedWheels(), &kept.store, search, progress);
    if (progress->cancelled())
        return done;
    if (done.wheel.check.holds)
        done.analysis = lorvik::analyze(lorvik::reducedPlan(promised, done.wheel.tickets),
                                        lorvik::Game::lorvik(), progress);
    if (!done.wheel.keptBetter)
        return done;
    // A file not read whole is left as it is.
    done.keptFailure =
        kept.readWhole() ? lorvik::writeKeptWheels(kept.store, keptPath)
                         : QStringLiteral("本机保存的缩水文件无法读取：%1，找到的更小缩水没有保存")
                               .arg(lorvik::faultText(kept.fault));
    done.wheel.keptBetter = done.keptFailure.isEmpty();
    return done;
}

}  // namespace

// Builds the set in the background from the stores and a search, shows it on the slip and in
// the table, and keeps a better set on this machine.
void SlipController::showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search)
{
    const quint64 request = host.tableRequest();
    const lorvik::Plan asked = slip->plan();
    const int startSize = search.start.size();
    tasks->run<WheelWork>(
        startSize > 0 ? QStringLiteral("正在继续优化…") : QStringLiteral("正在生成缩水…"),
        [promised, search](lorvik::Progress *progress) {
            return buildAndKeepWheel(promised, search, progress);
        },
        [this, promised, request, asked, startSize](WheelWork &&work, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("缩水已取消"));
                return;
            }
            if (!isCurrent(request, asked))
                return;
            if (!work.wheel.check.holds) {
                host.showInformation(QStringLiteral("缩水未通过验证，未采用"));
                return;
            }
            const lorvik::Plan plan = lorvik::reducedPlan(
                promised, {work.wheel.tickets.begin(), work.wheel.tickets.end()});
            slip->setPlan(plan);
            host.showPlanView(
                std::make_unique<WheelView>(host.resultTable(), plan, work.wheel, work.analysis),
                plan);
            const int size = work.wheel.tickets.size();
            if (startSize > 0)
                host.showNote(
                    size < startSize
                        ? QStringLiteral("继续优化：从%1注减到%2注").arg(startSize).arg(size)
                        : QStringLiteral("继续优化：没有找到更小的，仍为%1注").arg(startSize));
            if (!work.keptFailure.isEmpty())
                host.showNote(work.keptFailure);
        });
}

bool SlipController::slipTicketList(lorvik::Plan *plan)
{
    *plan = slip->plan();
    if (plan->kind == lorvik::Plan::Kind::Tickets && !plan->tickets.empty())
        return true;
    host.showInformation(QStringLiteral("先打开、粘贴或生成一组单式票，再验证"));
    return false;
}

void SlipController::verifySlipWheel()
{
    lorvik::Plan plan;
    if (!slipTicketList(&plan))
        return;
    const lorvik::Plan::Promise promise = slip->promise();
    const quint64 request = host.tableRequest();
    tasks->run<lorvik::WheelVerdict>(
        QStringLiteral("正在验证缩水…"),
        [plan, promise](lorvik::Progress *progress) {
            return lorvik::verifyWheel(plan.tickets, promise.ifDrawn, promise.hits, progress);
        },
        [this, plan, request](lorvik::WheelVerdict &&verdict, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("验证已取消"));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            if (verdict.fault) {
                host.showInformation(lorvik::faultText(verdict.fault));
                return;
            }
            host.showPlanView(std::make_unique<VerifyView>(host.resultTable(),
                                                           qint64(plan.tickets.size()),
                                                           std::move(verdict)),
                              plan);
        });
}

namespace
{

struct RepairWork {
    lorvik::WheelRepair repair;
    lorvik::WheelVerdict verdict;  // of the list with the tickets added
};

}  // namespace

void SlipController::repairSlipWheel()
{
    lorvik::Plan plan;
    if (!slipTicketList(&plan))
        return;
    const lorvik::Plan::Promise promise = slip->promise();
    const quint64 request = host.tableRequest();
    tasks->run<RepairWork>(
        QStringLiteral("正在修补…"),
        [plan, promise](lorvik::Progress *progress) {
            RepairWork work;
            work.repair =
                lorvik::repairWheel(plan.tickets, promise.ifDrawn, promise.hits, progress);
            if (work.repair.fault)
                return work;
            std::vector<lorvik::NumberSet> whole = plan.tickets;
            whole.insert(whole.end(), work.repair.added.begin(), work.repair.added.end());
            work.verdict = lorvik::verifyWheel(whole, promise.ifDrawn, promise.hits, progress);
            return work;
        },
        [this, plan, request](RepairWork &&work, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("修补已取消，单式票未变"));
                return;
            }
            if (!isCurrent(request, plan))
                return;
            if (work.repair.fault) {
                host.showInformation(lorvik::faultText(work.repair.fault));
                return;
            }
            lorvik::Plan repaired = plan;
            repaired.tickets.insert(repaired.tickets.end(), work.repair.added.begin(),
                                    work.repair.added.end());
            slip->setPlan(repaired);
            const QString done = QString::fromStdString(lorvik::repairText(work.repair));
            host.showPlanView(std::make_unique<VerifyView>(host.resultTable(),
                                                           qint64(repaired.tickets.size()),
                                                           std::move(work.verdict), done),
                              repaired);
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
    const lorvik::Plan multiple = slip->plan();
    if (multiple.kind != lorvik::Plan::Kind::Multiple) {
        host.showInformation(QStringLiteral("条件过滤用于复式：请选复式"));
        return;
    }
    if (const lorvik::Fault refusal = lorvik::filterRefusal(multiple.numbers, multiple.playType)) {
        host.showInformation(lorvik::faultText(refusal));
        return;
    }
    FilterDialog dialog(multiple.numbers, multiple.playType, host.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const lorvik::TicketFilter filter = dialog.filter();
    const QString conditions = QString::fromStdString(
        lorvik::filterConditionsText(filter, multiple.numbers, multiple.playType));
    const quint64 request = host.tableRequest();
    tasks->run<FilterWork>(
        QStringLiteral("正在过滤…"),
        [multiple, filter](lorvik::Progress *progress) {
            FilterWork work;
            work.kept =
                lorvik::filteredTickets(multiple.numbers, multiple.playType, filter, progress);
            if (!work.kept.empty())
                work.cost = lorvik::filterCost(multiple.numbers, multiple.playType, work.kept,
                                               progress, lorvik::defaultThreads());
            return work;
        },
        [this, multiple, conditions, request](FilterWork &&work, bool cancelled) {
            if (cancelled || (!work.kept.empty() && !work.cost.complete)) {
                host.showNote(QStringLiteral("过滤已取消，选号未变"));
                return;
            }
            if (!isCurrent(request, multiple))
                return;
            if (work.kept.empty()) {
                host.showInformation(QStringLiteral("没有一注满足这些条件，选号未变"));
                return;
            }
            lorvik::Plan list;
            list.kind = lorvik::Plan::Kind::Tickets;
            list.tickets = std::move(work.kept);
            slip->setPlan(list);
            host.showPlanView(std::make_unique<FilterView>(host.resultTable(), multiple, conditions,
                                                           std::move(work.cost)),
                              list);
        });
}

void SlipController::pasteSlipTickets()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        host.showInformation(QStringLiteral("剪贴板中没有单式票"));
        return;
    }
    tasks->run<lorvik::PlanRead>(
        QStringLiteral("正在读取单式票…"),
        [text](lorvik::Progress *progress) {
            return lorvik::planFromTicketText(text, 0, 0, progress);
        },
        [this](lorvik::PlanRead &&read, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("粘贴已取消，选号未变"));
                return;
            }
            if (!read.plan) {
                host.showInformation(QStringLiteral("无法读取剪贴板中的单式票：\n") +
                                     lorvik::faultText(read.fault));
                return;
            }
            slip->setPlan(*read.plan);
            host.showNote(QStringLiteral("已粘贴%1注")
                              .arg(chancetext::grouped(qint64(read.plan->tickets.size()))));
        });
}

void SlipController::saveChartPicture()
{
    const QString path = filedialogs::askSavePath(host.dialogParent(), QStringLiteral("保存图片"),
                                                  QStringLiteral("PNG图片 (*.png)"), chartName,
                                                  QStringLiteral("png"));
    if (path.isEmpty())
        return;
    const QString failure = charts->savePicture(path);
    if (failure.isEmpty())
        host.showNote(QStringLiteral("图片已保存：") + path);
    else
        host.showInformation(failure);
}
