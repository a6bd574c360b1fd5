#ifndef LORVIK_MAINWINDOW_H
#define LORVIK_MAINWINDOW_H

#include "app/slipcontroller.h"
#include "core/plan/plan.h"
#include "core/slip/slip.h"

#include <QHash>

#include <QMainWindow>

#include <memory>
#include <optional>

class BetController;
class ChartPanel;
class DrawController;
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
// labels for the view's summary. The reckoners, the slip's actions and the draws go to their
// controllers; the window shows what they build.
class MainWindow : public QMainWindow, private ViewHost
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

private:
    // What the slip's controller asks of the window.
    QWidget *dialogParent() override { return this; }
    QTableWidget *resultTable() override;
    quint64 tableRequest() const override { return tableRequests; }
    void showPlanView(std::unique_ptr<ResultView> view, const lorvik::Plan &plan) override;
    void showView(std::unique_ptr<ResultView> view) override;
    void showInformation(const QString &text) override;
    void showNote(const QString &text) override;
    void showCharts() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slotCellEntered(int row, int column);
    void largeNumberSlot(int row, int column);
    void on_actTab_PrizeRuler_triggered();
    void on_actNote_triggered();
    void on_actTab_Slip_triggered();
    void showHelp();
    void markChangedPlan();

private:
    enum class LabelReset { KeepThird, ClearThird };
    enum class MouseTracking { Off, On };

    void resetResultTable(LabelReset labels, MouseTracking tracking);
    void installCopyActions();
    void createSlip();
    // Resets the table for a bet view, builds the view and shows its summary.
    void showBetView(std::unique_ptr<ResultView> view);
    void createBetTables();
    void offerSlipActions();
    void createMenus();
    void restoreSettings();
    void saveSettings() const;
    QRect screenRoom() const;
    void keepOnScreen();
    void setStatusWidths(double share);
    void fitStatusWidths(int roomWidth);
    void showStatus(const StatusTexts &texts);

    QLabel *statusLabel1;
    QLabel *statusLabel2;
    QLabel *statusLabel3;
    std::unique_ptr<ResultView> shownView;  // the builder of the table shown, for later clicks
    QDockWidget *slipDock;
    SlipPanel *slip;
    QDockWidget *chartDock;
    ChartPanel *charts;
    TaskRunner *tasks;
    SlipController *slipController;  // the slip's actions
    DrawController *drawController;  // the draws kept and the ledger
    BetController *betController;    // the reckoners of the tables menu
    quint64 tableRequests = 0;       // counts the table's resets
    QVector<QAction *> slipActions;  // the slip's buttons and the draws' actions: wait for a task
    QHash<QAction *, bool (lorvik::Slip::*)() const> slipAllows;  // and what the slip allows
    std::optional<lorvik::Plan> shownPlan;  // the plan of the slip's view the table shows
    QString shownTitle;

    Ui::MainWindow *ui;
};

#endif
