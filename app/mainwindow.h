#ifndef LORVIK_MAINWINDOW_H
#define LORVIK_MAINWINDOW_H

#include <QMainWindow>
#include <QVector>

class QLabel;

namespace lorvik
{
struct Outcome;
}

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
    void clickCombobox(const QString &text);
    void clickComboboxAll(const QString &text);
    void largeNumberSlot(int row, int column);
    void on_actTab_PrizeRuler_triggered();
    void on_actTab_GetGameNumber_triggered();
    void on_actTab_FushiAll_triggered();
    void on_actTab_DanTuoSearch_triggered();
    void on_actTab_DanTuo_triggered();
    void on_actNote_triggered();

private:
    // The builds fill the table without asking anything, so the benchmark can run them by name.
    Q_INVOKABLE qint64 fillFushiTable(int playType, int coveredCount);
    Q_INVOKABLE void buildFushiAllTable(int coveredCount);
    Q_INVOKABLE qint64 fillDantuoTable(int playType, int bankers, int drags);
    Q_INVOKABLE void buildDantuoAllTable(int totalCount, int bankers);
    void buildFushiTable(int playType, int coveredCount);
    void buildDantuoTable(int playType, int bankers, int drags);
    void fillDantuoRows(int bankerHits);
    void fillDantuoAllRows(int bankerHits);

    enum class LabelReset { KeepThird, ClearThird };
    enum class MouseTracking { Off, On };

    void resetResultTable(LabelReset labels, MouseTracking tracking);
    void installCopyActions();
    void resetBetTable();
    // What the bet just built does on average, as the tool tip of the cost and of the
    // total-winnings header.
    void showBetSummary(const QVector<lorvik::Outcome> &outcomes, qint64 cost, int headerRow,
                        int headerColumn);
    QString itemText(int row, int column) const;
    void showInformation(const QString &text);
    void warnIfOverLimit(qint64 cost);

    QLabel *statusLabel1;
    QLabel *statusLabel2;
    QLabel *statusLabel3;

    QVector<float> schemeRow;             // winnings of the play type being built, per outcome
    QVector<QVector<float>> schemeTable;  // schemeRow of every play type of a scheme, 选10 first
    QVector<qint64> currentCounts;        // ticket counts of the bet last built
    QVector<float> currentPrizes;         // prizes of the play type last built
    // The last banker-drag view, read again when its combo box changes the banker hits.
    int bankerCount = 0;
    int dragCount = 0;
    int rowWidth = 0;
    qint64 betCost = 0;
    int currentPlayType = 0;

    Ui::MainWindow *ui;
};

#endif
