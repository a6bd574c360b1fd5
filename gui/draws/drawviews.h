#ifndef LORVIK_DRAWVIEWS_H
#define LORVIK_DRAWVIEWS_H

#include "core/draws/importing.h"
#include "core/draws/ledger.h"
#include "core/draws/trend.h"
#include "gui/common/resultview.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTableWidget;
class QWidget;

// 开奖历史: the stored draws, newest first, as the engine lists them.
class DrawsView : public ResultView
{
public:
    DrawsView(QTableWidget *table, const std::vector<lorvik::StoredDraw> &newestFirst);
    StatusTexts build() override;

private:
    QTableWidget *table;
    const std::vector<lorvik::StoredDraw> &draws;
};

// 号码走势 of the last draws as the engine words it, with the choice of how many draws in the
// table where the engine's sheet leaves room for it.
class TrendView : public ResultView
{
public:
    // The choices of comboStatsDraws: 30, 100, 500 and all (0).
    static const int kChoices[4];

    TrendView(QTableWidget *table, lorvik::Trend trend, int choice,
              std::function<void(int)> chosen);
    StatusTexts build() override;

private:
    QWidget *choiceBox() const;

    QTableWidget *table;
    lorvik::Trend trend;
    int choice;
    std::function<void(int)> chosen;
};

// 成绩单: each recorded plan with its issue, settled or waiting, and the running totals.
class LedgerView : public ResultView
{
public:
    LedgerView(QTableWidget *table, std::vector<lorvik::LedgerLine> lines, QStringList names,
               QStringList bought);
    StatusTexts build() override;

private:
    QTableWidget *table;
    std::vector<lorvik::LedgerLine> lines;
    QStringList names;   // each line's plan
    QStringList bought;  // and its numbers, the plan's tool tip
};

#endif
