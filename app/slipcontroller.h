#ifndef LORVIK_SLIPCONTROLLER_H
#define LORVIK_SLIPCONTROLLER_H

#include "app/files/planfiles.h"
#include "app/viewhost.h"
#include "core/plan/plan.h"
#include "core/slip/slip.h"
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

// The slip's actions: 拆分, 导出, 对奖, 历史对奖 (file or clipboard), 保存, 打开 and 粘贴注, 分析,
// 条件过滤, 生成缩水, 继续优化, 验证缩水 and 修补, and the charts' picture. Each checks the slip's
// plan with the engine, runs long work through the one task runner, and has a view fill the
// window's table.
class SlipController : public QObject
{
    Q_OBJECT

public:
    SlipController(ViewHost &host, SlipPanel *slip, ChartPanel *charts, TaskRunner *tasks,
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
    // Whether the table and the slip are still as they were when a task took `plan`.
    bool isCurrent(quint64 request, const lorvik::SharedPlan &plan) const;
    void checkReadHistory(const lorvik::SharedPlan &plan, lorvik::HistoryRead &&history,
                          bool clipboard);
    void startHistoryCheck(const lorvik::SharedPlan &plan, std::vector<lorvik::Draw> draws);
    void showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search);
    // The slip's ticket list, or says that there is none and gives false.
    bool slipTicketList(lorvik::SharedPlan *plan);

    ViewHost &host;
    SlipPanel *slip;
    ChartPanel *charts;
    TaskRunner *tasks;
    quint64 wheelSeed = 1;  // each improvement searches with the next seed
    QString chartName;      // the file name suggested for the charts' picture
};

#endif
