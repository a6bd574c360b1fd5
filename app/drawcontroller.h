#ifndef LORVIK_DRAWCONTROLLER_H
#define LORVIK_DRAWCONTROLLER_H

#include "app/files/drawstore.h"
#include "core/files/history.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ChartPanel;
class SlipHost;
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
    DrawController(SlipHost &host, SlipPanel *slip, ChartPanel *charts, TaskRunner *tasks,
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
    void readAndAdd(const QString &label,
                    std::function<lorvik::HistoryRead(lorvik::Progress *)> read,
                    const QString &source);
    void addRead(lorvik::HistoryRead &&read, const QString &source);
    void recordFor(const lorvik::Plan &plan);
    void showTrendLater(int choice);
    // 成绩单, settled in a task, with `note` said once it shows.
    void showLedgerThen(const QString &note);

    SlipHost &host;
    SlipPanel *slip;
    ChartPanel *charts;
    TaskRunner *tasks;
    std::unique_ptr<DrawStore> opened;
    int trendChoice = 1;  // 最近100期
};

#endif
