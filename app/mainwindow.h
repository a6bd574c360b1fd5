#ifndef LORVIK_MAINWINDOW_H
#define LORVIK_MAINWINDOW_H

#include "core/slip/slip.h"

#include <QHash>
#include <QMainWindow>
#include <QVector>

class BetController;
class ChartPanel;
class DrawController;
class QAction;
class QDockWidget;
class QLabel;
class ResultArea;
class SlipController;
class SlipPanel;
class TaskRunner;

namespace Ui
{
class MainWindow;
}

// The one window: a tool bar of views, the central table every view rebuilds, and three status
// labels for the view's summary. The reckoners, the slip's actions and the draws go to their
// controllers; the window shows what they build.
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
    void largeNumberSlot(int row, int column);
    void on_actTab_PrizeRuler_triggered();
    void on_actNote_triggered();
    void on_actTab_Slip_triggered();
    void showHelp();

private:
    void installCopyActions();
    void createSlip();
    void createBetTables();
    void offerSlipActions();
    void createMenus();
    void restoreSettings();
    void saveSettings() const;
    QRect screenRoom() const;
    void keepOnScreen();
    void setStatusWidths(double share);
    void fitStatusWidths(int roomWidth);

    QLabel *statusLabel1;
    QLabel *statusLabel2;
    QLabel *statusLabel3;
    ResultArea *results;  // the table and the labels the controllers show their views in
    QDockWidget *slipDock;
    SlipPanel *slip;
    QDockWidget *chartDock;
    ChartPanel *charts;
    TaskRunner *tasks;
    SlipController *slipController;  // the slip's actions
    DrawController *drawController;  // the draws kept and the ledger
    BetController *betController;    // the reckoners of the tables menu
    QVector<QAction *> slipActions;  // the slip's buttons and the draws' actions: wait for a task
    QHash<QAction *, bool (lorvik::Slip::*)() const> slipAllows;  // and what the slip allows

    Ui::MainWindow *ui;
};

#endif
