#include "app/drawcontroller.h"

#include "app/filedialogs.h"
#include "app/files/planfiles.h"
#include "app/slipcontroller.h"
#include "app/taskrunner.h"
#include "core/analysis/analysis.h"
#include "core/draws/ledger.h"
#include "core/draws/trend.h"
#include "gui/analysis/chartpanel.h"
#include "gui/common/fault.h"
#include "gui/draws/drawviews.h"
#include "gui/slip/slippanel.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QRegularExpression>
#include <QTimer>

#include <set>

DrawController::DrawController(SlipHost &host, SlipPanel *slip, ChartPanel *charts,
                               TaskRunner *tasks, QObject *parent)
    : QObject(parent), host(host), slip(slip), charts(charts), tasks(tasks)
{
}

DrawStore *DrawController::store()
{
    if (!opened) {
        QString refusal;
        opened = DrawStore::open(DrawStore::defaultPath(), &refusal);
        if (!opened)
            host.showInformation(refusal);
    }
    return opened.get();
}

void DrawController::importDraws()
{
    if (!store())
        return;
    const QString path =
        filedialogs::askOpenPath(host.dialogParent(), QStringLiteral("导入开奖"),
                                 QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖号码…"),
        [path](lorvik::Progress *progress) { return lorvik::openHistory(path, progress); },
        [this, path](lorvik::HistoryRead &&read, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("导入已取消，开奖库未变"));
                return;
            }
            addRead(std::move(read), QStringLiteral("“%1”").arg(QFileInfo(path).fileName()));
        });
}

void DrawController::pasteDraws()
{
    if (!store())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        host.showInformation(QStringLiteral("剪贴板中没有开奖号码"));
        return;
    }
    tasks->run<lorvik::HistoryRead>(
        QStringLiteral("正在读取开奖号码…"),
        [text](lorvik::Progress *progress) { return lorvik::readHistoryText(text, progress); },
        [this](lorvik::HistoryRead &&read, bool cancelled) {
            if (cancelled) {
                host.showNote(QStringLiteral("导入已取消，开奖库未变"));
                return;
            }
            addRead(std::move(read), QStringLiteral("剪贴板"));
        });
}

// Adds what is new of the draws read, in one transaction, and says what happened.
void DrawController::addRead(lorvik::HistoryRead &&read, const QString &source)
{
    DrawStore *draws = store();
    if (!draws)
        return;
    if (read.fault) {
        host.showInformation(QStringLiteral("无法读取%1中的开奖号码：\n%2")
                                 .arg(source, lorvik::faultText(read.fault)));
        return;
    }
    const lorvik::ImportPlan plan = lorvik::planImport(
        read.draws, [draws](const std::string &issue) { return draws->numbersOf(issue); });
    QString error;
    if (!draws->add(plan.added, &error)) {
        host.showInformation(QStringLiteral("开奖号码没有存入，开奖库未变：") + error);
        return;
    }
    const QString summary = QString::fromStdString(lorvik::importSummary(plan) +
                                                   lorvik::rejectedLinesNote(read.rejected));
    // An issue stored with other numbers is worth more than a line in the status bar.
    if (!plan.conflicts.empty())
        host.showInformation(summary);
    // The draws that came in settle 成绩单 entries: the ledger shows them at once.
    std::set<std::string> added;
    for (const lorvik::StoredDraw &draw : plan.added)
        added.insert(draw.issue);
    int settled = 0;
    for (const DrawStore::Entry &entry : draws->ledger())
        settled += int(added.count(entry.entry.issue));
    showDraws();
    host.showNote(summary);
    if (settled > 0)
        showLedgerThen(summary + QStringLiteral("；") +
                       QString::fromStdString(lorvik::settledByImport(settled)));
}

void DrawController::showDraws()
{
    if (DrawStore *draws = store())
        host.showView(std::make_unique<DrawsView>(host.resultTable(), draws->draws()));
}

void DrawController::showTrend(int choice)
{
    DrawStore *draws = store();
    if (!draws)
        return;
    trendChoice = choice;
    std::vector<lorvik::NumberSet> numbers;
    numbers.reserve(draws->draws().size());
    for (const lorvik::StoredDraw &draw : draws->draws())
        numbers.push_back(draw.numbers);
    const lorvik::Trend trend = lorvik::trendOf(numbers, TrendView::kChoices[choice]);
    charts->showTrend(trend);
    host.showCharts();
    host.showView(std::make_unique<TrendView>(host.resultTable(), trend, choice,
                                              [this](int chosen) { showTrendLater(chosen); }));
}

// The table that holds the choice is rebuilt, so the new view waits for the choice's signal to
// end.
void DrawController::showTrendLater(int choice)
{
    trendChoice = choice;
    QTimer::singleShot(0, this, &DrawController::showCurrentTrend);
}

namespace
{

struct LedgerWork {
    std::vector<lorvik::LedgerLine> lines;
    QStringList names;
    QStringList bought;
};

}  // namespace

void DrawController::showLedgerThen(const QString &note)
{
    DrawStore *draws = store();
    if (!draws)
        return;
    std::vector<std::pair<lorvik::LedgerEntry, std::optional<lorvik::NumberSet>>> entries;
    for (const DrawStore::Entry &entry : draws->ledger())
        entries.emplace_back(entry.entry, draws->numbersOf(entry.entry.issue));
    tasks->run<LedgerWork>(
        QStringLiteral("正在结算成绩单…"),
        [entries](lorvik::Progress *progress) {
            LedgerWork work;
            for (const auto &[entry, draw] : entries) {
                if (progress->cancelled())
                    return work;
                const lorvik::Analysis analysis =
                    lorvik::analyze(entry.plan, lorvik::Game::lorvik(), progress);
                work.lines.push_back(lorvik::settleEntry(
                    entry, draw ? &*draw : nullptr, analysis.expected, analysis.standardDeviation));
                work.names << QString::fromStdString(lorvik::planName(entry.plan));
                work.bought << QString::fromStdString(lorvik::boughtNumbers(entry.plan));
            }
            return work;
        },
        [this, note](LedgerWork &&work, bool cancelled) {
            if (cancelled) {
                host.showNote(note.isEmpty() ? QStringLiteral("结算已取消")
                                             : note + QStringLiteral("（结算已取消）"));
                return;
            }
            host.showView(std::make_unique<LedgerView>(host.resultTable(), std::move(work.lines),
                                                       std::move(work.names),
                                                       std::move(work.bought)));
            if (!note.isEmpty())
                host.showNote(note);
        });
}

void DrawController::forgetEntry()
{
    DrawStore *draws = store();
    if (!draws)
        return;
    const std::vector<DrawStore::Entry> entries = draws->ledger();
    if (entries.empty()) {
        host.showInformation(QStringLiteral("成绩单中没有记录"));
        return;
    }
    QStringList choices;
    for (const DrawStore::Entry &entry : entries)
        choices << QStringLiteral("%1. 第%2期  %3")
                       .arg(choices.size() + 1)
                       .arg(QString::fromStdString(entry.entry.issue),
                            QString::fromStdString(lorvik::planName(entry.entry.plan)));
    bool accepted = false;
    const QString chosen = QInputDialog::getItem(
        host.dialogParent(), QStringLiteral("删除成绩单记录"), QStringLiteral("删除哪一条记录？"),
        choices, int(choices.size()) - 1, false, &accepted);
    const int index = int(choices.indexOf(chosen));
    if (!accepted || index < 0)
        return;
    QString error;
    if (!draws->forget(entries[size_t(index)].id, &error)) {
        host.showInformation(QStringLiteral("没有删除：") + error);
        return;
    }
    showLedgerThen(QStringLiteral("已删除成绩单记录：") + chosen);
}

void DrawController::recordSlipPlan()
{
    const lorvik::Plan plan = slip->plan();
    const QString missing = lorvik::faultText(lorvik::incompleteReason(plan));
    if (!missing.isEmpty()) {
        host.showInformation(missing);
        return;
    }
    DrawStore *draws = store();
    if (!draws)
        return;
    const std::string latest =
        draws->draws().empty() ? std::string() : draws->draws().front().issue;
    bool accepted = false;
    const QString issue =
        QInputDialog::getText(host.dialogParent(), QStringLiteral("记入成绩单"),
                              QStringLiteral("买的是哪一期？期号："), QLineEdit::Normal,
                              QString::fromStdString(lorvik::nextIssue(latest)), &accepted)
            .trimmed();
    if (!accepted)
        return;
    if (!QRegularExpression(QStringLiteral("^\\d{1,20}$")).match(issue).hasMatch()) {
        host.showInformation(QStringLiteral("期号须为数字，例如2026001"));
        return;
    }
    QString error;
    if (!draws->record(issue.toStdString(), plan, &error)) {
        host.showInformation(QStringLiteral("没有记入成绩单：") + error);
        return;
    }
    showLedgerThen(QStringLiteral("已记入成绩单：第%1期").arg(issue));
}
