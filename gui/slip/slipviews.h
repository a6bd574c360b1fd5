#ifndef LORVIK_SLIPVIEWS_H
#define LORVIK_SLIPVIEWS_H

#include "core/files/historycheck.h"
#include "core/plan/plan.h"
#include "gui/common/sheetview.h"

#include <vector>

class QTableWidget;

// The slip's tickets, one row each, the first kMaxRows of them.
class TicketListView : public SheetView
{
public:
    static constexpr int kMaxRows = 100000;

    TicketListView(QTableWidget *table, const lorvik::Plan &plan);
};

// What the slip's plan wins in one draw: a row per play type and prize level it can win.
class CheckView : public SheetView
{
public:
    CheckView(QTableWidget *table, const lorvik::Plan &plan, const lorvik::NumberSet &draw);
};

// The slip's plan against a history of draws: a row per draw and a summary row; the date column,
// when there is one, as wide as its dates.
class HistoryView : public ResultView
{
public:
    HistoryView(QTableWidget *table, const lorvik::Plan &plan,
                const std::vector<lorvik::HistoryRow> &rows, int drawsInFile);
    StatusTexts build() override;

private:
    QTableWidget *table;
    lorvik::Sheet sheet;
};

#endif
