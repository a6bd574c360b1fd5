#ifndef LORVIK_DRAWCONTROLLER_H
#define LORVIK_DRAWCONTROLLER_H

#include "app/files/drawstore.h"
#include "core/files/history.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ChartPanel;
class ViewHost;
class SlipPanel;
class TaskRunner;

// The draws kept on this machine: 导入开奖 and 粘贴开奖 add to the store, 开奖历史, 号码走势 and
// 成绩单 show it, and 记入成绩单 records the slip's plan for an issue. The store opens at the
// first use, in a task; one that is refused is named and left alone, and asked for again the
// next time. Every read and write of the file runs in the task runner.
class DrawController : public QObject
{
    Q_OBJECT

public:
    DrawController(ViewHost &host, SlipPanel *slip, ChartPanel *charts, TaskRunner *tasks,
                   QObject *parent = nullptr);

    void importDraws();
    void pasteDraws();
    void showDraws();
    void showTrend(int choice);
    void showCurrentTrend() { showTrend(trendChoice); }
    void showLedger() { showLedgerThen(QString()); }
    void recordSlipPlan();
    // Asks which 成绩单 entry to remove, and removes it.
    void forgetEntry();

private:
    // Runs `then` with the store, opening it first when it is not open yet.
    void withStore(std::function<void(DrawStore &)> then);
    // Reads draws in a task and adds them; `file` is the name of the file read, empty for the
    // clipboard.
    void readAndAdd(const QString &label,
                    std::function<lorvik::HistoryRead(lorvik::Progress *)> read,
                    const QString &file);
    void addRead(lorvik::HistoryRead &&read, const QString &file);
    void recordFor(const lorvik::Plan &plan);
    void showTrendLater(int choice);
    // 成绩单, settled in a task, with `note` said once it shows.
    void showLedgerThen(const QString &note);

    ViewHost &host;
    SlipPanel *slip;
    ChartPanel *charts;
    TaskRunner *tasks;
    std::unique_ptr<DrawStore> opened;
    int trendChoice = 1;  // the last 100 draws
};

#endif
