#include "gui/draws/drawviews.h"

#include "core/text/amounts.h"
#include "core/text/headings.h"
#include "gui/analysis/analysisview.h"
#include "gui/common/chancetext.h"
#include "gui/common/numberset.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>

namespace
{

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The title over `columns` columns of at least `width` pixels; each widens to its text, and the
// sentences spanning them wrap.
void titleRow(QTableWidget *table, int columns, const QString &title, int width = 64)
{
    table->setColumnCount(columns);
    for (int column = 0; column < columns; ++column)
        table->setColumnWidth(column, width);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, columns);
    table->setItem(0, 0, cells::title(title, cells::kBetTitleBackground));
}

void spanningRow(QTableWidget *table, int row, int columns, const QString &text)
{
    table->setSpan(row, 0, 1, columns);
    table->setItem(row, 0, cells::wrapping(text));
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

}  // namespace

DrawsView::DrawsView(QTableWidget *table, const std::vector<lorvik::StoredDraw> &newestFirst)
    : table(table), draws(newestFirst)
{
}

StatusTexts DrawsView::build()
{
    const int shown = int(std::min<size_t>(draws.size(), kMaxRows));
    const bool more = int(draws.size()) > shown;
    table->setRowCount(2 + shown + (more ? 1 : 0));
    const QString title =
        QStringLiteral("开奖历史：共%1期").arg(chancetext::grouped(qint64(draws.size())));
    titleRow(table, 3, title, 140);
    table->setColumnWidth(2, 560);
    AnalysisView::header(
        table, 1, {QStringLiteral("期号"), QStringLiteral("日期"), QStringLiteral("开奖号码")});
    for (int i = 0; i < shown; ++i) {
        const lorvik::StoredDraw &draw = draws[size_t(i)];
        table->setItem(2 + i, 0, cells::centred(fromStd(draw.issue)));
        table->setItem(2 + i, 1, cells::centred(fromStd(draw.date)));
        table->setItem(2 + i, 2, cells::centred(lorvik::numbersText(draw.numbers)));
    }
    if (more)
        spanningRow(table, 2 + shown, 3,
                    QStringLiteral("只列出最新%1期").arg(chancetext::grouped(qint64(shown))));
    return {title,
            draws.empty() ? QString::fromUtf8(lorvik::text::kNoDrawsYet)
                          : QStringLiteral("最新一期：%1").arg(fromStd(draws.front().issue)),
            QString(), QString()};
}

const int TrendView::kChoices[4] = {30, 100, 500, 0};

TrendView::TrendView(QTableWidget *table, lorvik::Trend trend, int choice,
                     std::function<void(int)> chosen)
    : table(table), trend(std::move(trend)), choice(choice), chosen(std::move(chosen))
{
}

StatusTexts TrendView::build()
{
    constexpr int kColumns = 6;
    const int gapRows = int(trend.gaps.size());
    table->setRowCount(3 + 80 + 2 + 1 + gapRows + 1);
    const QString title = fromStd(lorvik::trendTitle(trend, kChoices[choice]));
    titleRow(table, kColumns, title);

    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("comboStatsDraws"));
    combo->addItems({QStringLiteral("最近30期"), QStringLiteral("最近100期"),
                     QStringLiteral("最近500期"), QStringLiteral("全部")});
    combo->setCurrentIndex(choice);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
                     [chosen = chosen](int index) { chosen(index); });
    table->setCellWidget(1, 0, combo);
    const QString verdict = fromStd(lorvik::trendVerdict(trend));
    table->setSpan(1, 1, 1, kColumns - 1);
    table->setItem(1, 1, cells::wrapping(verdict));

    AnalysisView::header(table, 2,
                         {QStringLiteral("号码"), QStringLiteral("开出次数"),
                          QStringLiteral("期望次数"), QStringLiteral("95%随机范围"),
                          QStringLiteral("当前遗漏"), QStringLiteral("最长遗漏")});
    const QString band = QStringLiteral("%1–%2").arg(trend.bandLow).arg(trend.bandHigh);
    for (int n = 0; n < 80; ++n) {
        const lorvik::NumberTrend &row = trend.numbers[size_t(n)];
        const int r = 3 + n;
        table->setItem(r, 0,
                       cells::centred(QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'))));
        table->setItem(r, 1, cells::centred(QString::number(row.drawn)));
        table->setItem(r, 2, cells::centred(fixed(trend.expected, 2)));
        table->setItem(r, 3, cells::centred(band));
        table->setItem(r, 4, cells::centred(QString::number(row.currentGap)));
        table->setItem(r, 5, cells::centred(QString::number(row.longestGap)));
    }
    int r = 3 + 80;
    spanningRow(
        table, r++, kColumns,
        QStringLiteral("χ² = %1（自由度79），p = %2")
            .arg(fixed(trend.chiSquare, 1), fixed(trend.pValue, trend.pValue < 0.01 ? 3 : 2)));
    spanningRow(table, r++, kColumns,
                QString::fromUtf8(lorvik::text::kGapsHeading));
    AnalysisView::header(table, r++,
                         {QStringLiteral("遗漏期数"), QStringLiteral("实际次数"),
                          QString::fromUtf8(lorvik::text::kExpectedCount)});
    for (const lorvik::GapRow &gap : trend.gaps) {
        table->setItem(r, 0,
                       cells::centred(gap.andLonger ? QStringLiteral("%1及以上").arg(gap.length)
                                                    : QString::number(gap.length)));
        table->setItem(r, 1, cells::centred(QString::number(gap.seen)));
        table->setItem(r, 2, cells::centred(fixed(gap.expected, 1)));
        ++r;
    }
    spanningRow(table, r, kColumns, QString::fromUtf8(lorvik::kTrendTruth));
    return {title, verdict, QString::fromUtf8(lorvik::kTrendTruth), QString()};
}

LedgerView::LedgerView(QTableWidget *table, std::vector<lorvik::LedgerLine> lines,
                       QStringList names, QStringList bought)
    : table(table), lines(std::move(lines)), names(std::move(names)), bought(std::move(bought))
{
}

namespace
{

void ledgerRow(QTableWidget *table, int r, const lorvik::LedgerLine &line, const QString &name)
{
    const lorvik::Fen spent = lorvik::Fen(line.cost) * lorvik::kFenPerYuan;
    table->setItem(r, 0, cells::centred(fromStd(line.issue)));
    table->setItem(r, 1, cells::centred(name));
    table->setItem(r, 2, cells::centred(chancetext::grouped(line.cost)));
    table->setItem(
        r, 3,
        cells::centred(line.settled ? fromStd(lorvik::text::amount(line.winnings)) : QString()));
    table->setItem(r, 4,
                   cells::centred(line.settled
                                      ? fromStd(lorvik::text::netAmount(line.winnings, spent))
                                      : QString()));
    table->setItem(
        r, 5, cells::centred(line.settled ? QStringLiteral("已开奖") : QStringLiteral("等待开奖")));
}

bool won(const lorvik::LedgerLine &line)
{
    return line.settled && line.winnings > 0;
}

}  // namespace

StatusTexts LedgerView::build()
{
    constexpr int kColumns = 6;
    const lorvik::LedgerTotals totals = lorvik::ledgerTotals(lines);
    const int wins = int(std::count_if(lines.begin(), lines.end(), won));
    table->setRowCount(2 + int(lines.size()) + wins + 2);
    titleRow(table, kColumns, QStringLiteral("成绩单"));
    AnalysisView::header(table, 1,
                         {QStringLiteral("期号"), QStringLiteral("方案"), QStringLiteral("投注额"),
                          QStringLiteral("中奖"), QStringLiteral("净收益"),
                          QStringLiteral("状态")});
    int r = 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        ledgerRow(table, r, lines[i], names.value(int(i)));
        table->item(r++, 1)->setToolTip(bought.value(int(i)));
        // What it won, level by level, on a line of its own: no column to widen the table.
        if (won(lines[i]))
            spanningRow(table, r++, kColumns, fromStd(lorvik::winningsByLevel(lines[i].check)));
    }
    const lorvik::Fen spent = lorvik::Fen(totals.cost) * lorvik::kFenPerYuan;
    table->setItem(r, 0, cells::centred(QStringLiteral("合计%1期").arg(totals.settled)));
    table->setItem(r, 2, cells::centred(chancetext::grouped(totals.cost)));
    table->setItem(r, 3, cells::centred(fromStd(lorvik::text::amount(totals.winnings))));
    table->setItem(r, 4, cells::centred(fromStd(lorvik::text::netAmount(totals.winnings, spent))));
    table->setItem(r, 5, cells::centred(QStringLiteral("%1条等待开奖").arg(totals.open)));
    ++r;
    const QString verdict = fromStd(lorvik::ledgerVerdict(totals));
    spanningRow(table, r, kColumns, verdict);
    return {QStringLiteral("成绩单"),
            QStringLiteral("净收益：%1元")
                .arg(fromStd(lorvik::text::netAmount(totals.winnings, spent))),
            verdict, QString()};
}
