#ifndef LORVIK_RESULTAREA_H
#define LORVIK_RESULTAREA_H

#include "app/viewhost.h"
#include "core/plan/plan.h"

#include <QObject>

#include <memory>
#include <optional>

class QDockWidget;
class QLabel;
struct StatusTexts;

// The window's result area: the central table every view rebuilds, the three status labels that
// say what it shows, and the charts' dock. The controllers show their views here.
class ResultArea : public QObject, public ViewHost
{
    Q_OBJECT

public:
    enum class LabelReset { KeepThird, ClearThird };
    enum class MouseTracking { Off, On };

    ResultArea(QWidget *window, QTableWidget *table, QLabel *const (&labels)[3],
               QDockWidget *chartDock);
    ~ResultArea() override;

    QWidget *dialogParent() override { return window; }
    QTableWidget *resultTable() override { return table; }
    quint64 tableRequest() const override { return requests; }
    void showPlanView(std::unique_ptr<ResultView> view, const lorvik::Plan &plan) override;
    void showView(std::unique_ptr<ResultView> view) override;
    void showInformation(const QString &text) override;
    void showNote(const QString &text) override;
    void showCharts() override;

    // The prize rules: the third label kept, the mouse followed for the read-out.
    void showRules(std::unique_ptr<ResultView> view);
    // What the table shows now, for clicks in it.
    ResultView *shown() const { return view.get(); }
    // The read-out of a cell under the mouse, in the first two labels.
    void showReadOut(const QString &first, const QString &second);
    // A figure clicked in the table, named in the third label when it is above a million.
    void noteLargeNumber(int row, int column);
    // Empties the table: what it showed of the slip's old plan goes.
    void clear();
    // The title says so once the slip's plan is another than the one shown.
    void markChangedPlan(const lorvik::Plan &current);

private:
    void reset(LabelReset labels, MouseTracking tracking);
    void showStatus(const StatusTexts &texts);

    QWidget *window;
    QTableWidget *table;
    QLabel *labels[3];
    QDockWidget *chartDock;
    std::unique_ptr<ResultView> view;       // the builder of the table shown, for later clicks
    quint64 requests = 0;                   // counts the table's resets
    std::optional<lorvik::Plan> shownPlan;  // the plan of the slip's view the table shows
    QString shownTitle;
};

#endif
