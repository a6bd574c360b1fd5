#ifndef LORVIK_MAINWINDOW_H
#define LORVIK_MAINWINDOW_H

#include "app/files/planfiles.h"
#include "core/plan/plan.h"
#include "core/wheel/search.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class ChartPanel;
class QAction;
class QDockWidget;
class QLabel;
class ResultView;
class SlipPanel;
class TaskRunner;
struct StatusTexts;

namespace Ui
{
class MainWindow;
}

// The one window: a tool bar of views, the central table every view rebuilds, and three status
// labels for the view's summary. Each view's slot asks for its input, checks it, and lets the
// view's builder fill the table.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slotCellEntered(int row, int column);
    void clickCombobox(const QString &text);
    void clickComboboxAll(const QString &text);
    void largeNumberSlot(int row, int column);
    void on_actTab_PrizeRuler_triggered();
    void on_actTab_GetGameNumber_triggered();
    void on_actTab_FushiAll_triggered();
    void on_actTab_DanTuoSearch_triggered();
    void on_actTab_DanTuo_triggered();
    void on_actNote_triggered();
    void on_actTab_Slip_triggered();
    void showHelp();
    void markChangedPlan();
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
    void saveChartPicture();

private:
    enum class LabelReset { KeepThird, ClearThird };
    enum class MouseTracking { Off, On };

    void resetResultTable(LabelReset labels, MouseTracking tracking);
    // Whether the table shows what it showed when `request` was taken: a task's result is shown
    // only then, so a view asked for meanwhile stays.
    quint64 tableRequest() const { return tableRequests; }
    bool isCurrent(quint64 request, const lorvik::Plan &plan) const;
    void checkReadHistory(const lorvik::Plan &plan, lorvik::HistoryRead &&history,
                          const QString &source);
    void startHistoryCheck(const lorvik::Plan &plan, std::vector<lorvik::Draw> draws);
    void installCopyActions();
    void createSlip();
    // The slip's plan when it is complete; otherwise says what is missing and gives false.
    bool completeSlipPlan();
    // Resets the table for a bet view, builds the view and shows its summary.
    void showBetView(std::unique_ptr<ResultView> view);
    void showPlanView(std::unique_ptr<ResultView> view, const lorvik::Plan &plan);
    void createMenus();
    void restoreSettings();
    void saveSettings() const;
    QRect screenRoom() const;
    void keepOnScreen();
    void setStatusWidths(double share);
    void fitStatusWidths(int roomWidth);
    void showStatus(const StatusTexts &texts);
    void showInformation(const QString &text);
    void warnIfOverLimit(qint64 cost);
    void showWheel(const lorvik::Plan &promised, const lorvik::WheelSearch &search);

    QLabel *statusLabel1;
    QLabel *statusLabel2;
    QLabel *statusLabel3;
    std::unique_ptr<ResultView> shownView;  // the builder of the table shown, for later clicks
    QDockWidget *slipDock;
    SlipPanel *slip;
    QDockWidget *chartDock;
    ChartPanel *charts;
    quint64 wheelSeed = 1;  // each 继续优化 searches with the next seed
    TaskRunner *tasks;
    quint64 tableRequests = 0;              // counts the table's resets
    QVector<QAction *> slipActions;         // the menu's way to the slip's buttons
    std::optional<lorvik::Plan> shownPlan;  // the plan of the slip's view the table shows
    QString shownTitle;
    QString chartName;  // the file name suggested for the charts' picture

    Ui::MainWindow *ui;
};

#endif
