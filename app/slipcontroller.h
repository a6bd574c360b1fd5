#ifndef LORVIK_SLIPCONTROLLER_H
#define LORVIK_SLIPCONTROLLER_H

#include "app/files/planfiles.h"
#include "core/plan/plan.h"
#include "core/wheel/search.h"

#include <QObject>
#include <QString>

#include <memory>

class ChartPanel;
class QTableWidget;
class QWidget;
class ResultView;
class SlipPanel;
class TaskRunner;

// What the slip's actions need of the window that holds them: its table, its messages and its
// charts.
class SlipHost
{
public:
    virtual ~SlipHost() = default;
    virtual QWidget *dialogParent() = 0;
    virtual QTableWidget *resultTable() = 0;
    // Counts the table's resets: a task's result is shown only while the table still shows what
    // it showed when the task was asked for.
    virtual quint64 tableRequest() const = 0;
    virtual void showPlanView(std::unique_ptr<ResultView> view, const lorvik::Plan &plan) = 0;
    virtual void showView(std::unique_ptr<ResultView> view) = 0;  // a view of no plan
    virtual void showInformation(const QString &text) = 0;
    virtual void showNote(const QString &text) = 0;  // the third status label
    virtual void showCharts() = 0;
};

// The slip's actions: 拆分, 导出, 对奖, 历史对奖 (file or clipboard), 保存, 打开 and 粘贴注, 分析,
// 条件过滤, 生成缩水, 继续优化, 验证缩水 and 修补, and the charts' picture. Each checks the slip's
// plan with the engine, runs long work through the one task runner, and has a view fill the
// window's table.
class SlipController : public QObject
{
    Q_OBJECT

public:
    SlipController(SlipHost &host, SlipPanel *slip, ChartPanel *charts, TaskRunner *tasks,
                   QObject *parent = nullptr);

    void showSlipTickets();
    void exportSlipTickets();
    void checkSlip();
    void checkSlipHistory();
    void checkPastedHistory();
    void saveSlipPlan();
    void openSlipPlan();
    void analyzeSlip();
    void buildSlipWheel();
    void improveSlipWheel();
    void verifySlipWheel();
    void repairSlipWheel();
    void filterSlip();
    void pasteSlipTickets();
    void saveChartPicture();

private:
    // The slip's plan when it is complete; otherwise says what is missing and gives false.
    bool completeSlipPlan();
    bool isCurrent(quint64 request, const lorvik::Plan &plan) const;
    void checkReadHistory(const lorvik::Plan &plan, lorvik::HistoryRead &&history,
                          const QString &source);
    void startHistoryCheck(const lorvik::Plan &plan, std::vector<lorvik::Draw> draws);
    void showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search);
    // The slip's ticket list, or says that there is none and gives false.
    bool slipTicketList(lorvik::Plan *plan);

    SlipHost &host;
    SlipPanel *slip;
    ChartPanel *charts;
    TaskRunner *tasks;
    quint64 wheelSeed = 1;  // each 继续优化 searches with the next seed
    QString chartName;      // the file name suggested for the charts' picture
};

#endif
