#ifndef LORVIK_VIEWHOST_H
#define LORVIK_VIEWHOST_H

#include "core/plan/plan.h"

#include <QString>

#include <memory>

class QTableWidget;
class QWidget;
class ResultView;

// What the controllers need of the window that shows their results: its table, its messages and
// its charts.
class ViewHost
{
public:
    virtual ~ViewHost() = default;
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

#endif
