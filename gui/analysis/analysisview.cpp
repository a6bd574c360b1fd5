#include "gui/analysis/analysisview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

#include <cmath>

namespace
{

constexpr int kColumns = 5;

// An exact amount with its unit.
QString yuan(double value)
{
    return chancetext::amount(value) + QStringLiteral("元");
}

// An estimate or a mean, to the fen.
QString yuanToFen(double value)
{
    return chancetext::amount(value, 2) + QStringLiteral("元");
}

// A figure with its 95 % margin when it is estimated.
QString withMargin(const QString &figure, double margin, const QString &marginText)
{
    return margin > 0 ? figure + QStringLiteral("（±%1，95%把握）").arg(marginText) : figure;
}

// A figure with the bound of its error, when it is not exact.
QString withBound(const QString &figure, double bound, const QString &boundText)
{
    return bound > 0 ? figure + QStringLiteral("（±%1）").arg(boundText) : figure;
}

QString amountText(qint64 tenths)
{
    return lorvik::amountText(lorvik::Fen(tenths) * 10);
}

}  // namespace

AnalysisView::AnalysisView(QTableWidget *table, lorvik::Plan plan, lorvik::Analysis analysis,
                           lorvik::Outlook outlook)
    : table(table), plan(std::move(plan)), analysis(std::move(analysis)),
      outlook(std::move(outlook))
{
}

void AnalysisView::header(QTableWidget *table, int row, const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column) {
        QTableWidgetItem *item = cells::centred(titles[column]);
        item->setBackground(QBrush(cells::kBetTitleBackground));
        table->setItem(row, column, item);
    }
}

StatusTexts AnalysisView::build()
{
    const int distributionRows =
        qMin(int(analysis.oneDraw.amountTenths.size()), kMaxDistributionRows);
    table->setRowCount(1 + 9 + 1 + distributionRows + 1 + int(analysis.pool.size()) + 2);
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, kColumns);
    QString title = QStringLiteral("分析：") + QString::fromStdString(lorvik::planName(plan));
    if (analysis.estimated)
        title += QStringLiteral("（按%1次模拟开奖估计）").arg(analysis.simulatedDraws);
    table->setItem(0, 0, cells::title(title, cells::kBetTitleBackground));
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 140);

    int row = fillSummary(1);
    row = fillDistribution(row);
    row = fillPool(table, row, analysis.pool);
    row = fillOutlook(row);
    table->setRowCount(row);

    const QString third =
        analysis.estimated
            ? QStringLiteral("号码池超过%1个：数值为模拟估计").arg(lorvik::kLargestExactPool)
            : QStringLiteral("精确计算，覆盖全部开奖组合");
    return {QStringLiteral("分析：") + QString::fromStdString(lorvik::planName(plan)),
            QStringLiteral("总投注额：%1元").arg(chancetext::grouped(analysis.cost)), third,
            QString()};
}

// The most a draw pays, with its chance where it is known; when the search over the draws could
// not prove it, the most the simulation saw and the proven ceiling.
QPair<QString, QString> AnalysisView::largestPrizeLine() const
{
    if (!analysis.largestPrizeProven)
        return {QStringLiteral("模拟中见到的最大中奖金额"),
                QStringLiteral("%1（可能的最大金额不超过%2）")
                    .arg(yuan(analysis.largestPrize), yuan(analysis.largestPrizeBound))};
    QString value = yuan(analysis.largestPrize);
    if (analysis.largestChance > 0)
        value += QStringLiteral("，概率") + chancetext::chance(analysis.largestChance);
    return {QStringLiteral("最大可能中奖金额"), value};
}

int AnalysisView::fillSummary(int row)
{
    const auto chance = [](double value, double margin) {
        return withMargin(chancetext::chance(value), margin, chancetext::percent(margin));
    };
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("投注额"), QStringLiteral("%1元").arg(analysis.cost)},
        {QStringLiteral("每期期望中奖金额"),
         withMargin(yuanToFen(analysis.expected), analysis.expectedMargin,
                    yuanToFen(analysis.expectedMargin))},
        {QStringLiteral("返奖率"), chancetext::percent(analysis.returnRate())},
        {QStringLiteral("每期中奖金额标准差"),
         withMargin(yuanToFen(analysis.standardDeviation), analysis.standardDeviationMargin,
                    yuanToFen(analysis.standardDeviationMargin))},
        {QStringLiteral("中奖概率"), chance(analysis.winChance, analysis.winChanceMargin)},
        {QStringLiteral("回本概率"),
         chance(analysis.breakEvenChance, analysis.breakEvenChanceMargin)},
        {QStringLiteral("中奖至少为投注额十倍的概率"),
         chance(analysis.tenfoldChance, analysis.tenfoldChanceMargin)},
        largestPrizeLine(),
    };
    header(table, row++, {QStringLiteral("一期概要"), QStringLiteral("数值")});
    for (const auto &[label, value] : lines) {
        table->setItem(row, 0, cells::centred(label));
        table->setSpan(row, 1, 1, kColumns - 1);
        table->setItem(row, 1, cells::centred(value));
        ++row;
    }
    return row;
}

// Each distinct amount with its chance; beyond kMaxDistributionRows amounts, neighbouring
// amounts are merged into ranges of equal count.
int AnalysisView::fillDistribution(int row)
{
    header(table, row++,
           {QStringLiteral("一期中奖金额（元）"), QStringLiteral("概率"), QStringLiteral("约1/N"),
            QStringLiteral("至少中此金额的概率")});
    double atLeast = 1;
    for (const lorvik::AmountRange &range :
         lorvik::amountRanges(analysis.oneDraw, kMaxDistributionRows)) {
        const double chance = range.chance;
        QString amount = amountText(range.fromTenths);
        if (range.toTenths > range.fromTenths)
            amount += QStringLiteral("–") + amountText(range.toTenths);
        table->setItem(row, 0, cells::centred(amount));
        table->setItem(row, 1, cells::centred(chancetext::percent(chance)));
        table->setItem(row, 2,
                       cells::centred(chance > 0 && chance <= 0.5
                                          ? chancetext::grouped(std::llround(1 / chance))
                                          : QStringLiteral("-")));
        table->setItem(row, 3, cells::centred(chancetext::percent(qMax(0.0, atLeast))));
        atLeast -= chance;
        ++row;
    }
    return row;
}

int AnalysisView::fillPool(QTableWidget *table, int row, const std::vector<lorvik::PoolRow> &pool)
{
    if (pool.empty())
        return row;
    header(table, row++,
           {QStringLiteral("开出本方案号码个数"), QStringLiteral("概率"),
            QStringLiteral("最少中奖（元）"), QStringLiteral("平均中奖（元）"),
            QStringLiteral("最多中奖（元）")});
    for (const lorvik::PoolRow &count : pool) {
        table->setItem(row, 0, cells::centred(QString::number(count.drawn)));
        table->setItem(row, 1, cells::centred(chancetext::chance(count.chance)));
        table->setItem(row, 2, cells::centred(chancetext::amount(count.least)));
        table->setItem(row, 3, cells::centred(chancetext::amount(count.mean, 2)));
        table->setItem(row, 4, cells::centred(chancetext::amount(count.largest)));
        ++row;
    }
    return row;
}

int AnalysisView::fillOutlook(int row)
{
    header(table, row++,
           {QStringLiteral("%1期之后领先的概率").arg(outlook.draws),
            QStringLiteral("期望净收益（元）"), QStringLiteral("净收益中位数（元）"),
            QStringLiteral("5%分位（元）"), QStringLiteral("95%分位（元）")});
    table->setItem(
        row, 0,
        cells::centred(withBound(chancetext::chance(outlook.aheadChance), outlook.aheadError,
                                 chancetext::percent(outlook.aheadError))));
    table->setItem(row, 1, cells::centred(chancetext::amount(outlook.expectedNet, 1)));
    const auto point = [&](double net) {
        return cells::centred(withBound(chancetext::amount(net), outlook.pointError,
                                        chancetext::amount(outlook.pointError, 1)));
    };
    table->setItem(row, 2, point(outlook.median));
    table->setItem(row, 3, point(outlook.low));
    table->setItem(row, 4, point(outlook.high));
    return row + 1;
}
