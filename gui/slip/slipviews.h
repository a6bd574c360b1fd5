#ifndef LORVIK_SLIPVIEWS_H
#define LORVIK_SLIPVIEWS_H

#include "core/files/historycheck.h"
#include "core/plan/plan.h"
#include "gui/common/resultview.h"

#include <QVector>

class QTableWidget;

// The slip's tickets, one row each, the first kMaxRows of them.
class TicketListView : public ResultView
{
public:
    static constexpr int kMaxRows = 100000;

    TicketListView(QTableWidget *table, lorvik::Plan plan);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Plan plan;
};

// What the slip's plan wins in one draw: a row per play type and prize level it can win.
class CheckView : public ResultView
{
public:
    CheckView(QTableWidget *table, lorvik::Plan plan, const lorvik::NumberSet &draw);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Plan plan;
    lorvik::NumberSet draw;
};

// The slip's plan against a history of draws: a row per draw and a summary row.
class HistoryView : public ResultView
{
public:
    HistoryView(QTableWidget *table, lorvik::Plan plan, std::vector<lorvik::HistoryRow> rows,
                int drawsInFile);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Plan plan;
    std::vector<lorvik::HistoryRow> rows;
    int drawsInFile;
};

#endif
