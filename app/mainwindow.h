#ifndef LORVIK_MAINWINDOW_H
#define LORVIK_MAINWINDOW_H

#include <QMainWindow>
#include <QVector>

class QLabel;

namespace Ui
{
class MainWindow;
}

// The one window: a tool bar of views, the central table every view rebuilds, and three
// status labels for the view's summary. The views' slots live beside their subsystems.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slotCellEntered(int row, int column);
    void largeNumberSlot(int row, int column);
    void on_actTab_PrizeRuler_triggered();

private:
    enum class LabelReset { KeepThird, ClearThird };
    enum class MouseTracking { Off, On };

    void resetResultTable(LabelReset labels, MouseTracking tracking);
    QString itemText(int row, int column) const;

    QLabel *statusLabel1;
    QLabel *statusLabel2;
    QLabel *statusLabel3;

    Ui::MainWindow *ui;
};

#endif
