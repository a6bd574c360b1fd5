#include "gui/bets/dantuoschemeview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

namespace
{

constexpr int kCostRow = 2;
constexpr int kFirstDataRow = 5;  // all drags drawn

}  // namespace

DantuoSchemeView::DantuoSchemeView(QTableWidget *table, lorvik::Scheme scheme)
    : table(table), scheme(std::move(scheme)), bankers(this->scheme.bets.front().bankers),
      drags(this->scheme.bets.front().numbers)
{
}

StatusTexts DantuoSchemeView::build()
{
    const int D = bankers;
    const int T = drags;
    const int M = D + T;

    table->setRowCount(kFirstDataRow + T + 1);
    table->setColumnCount(cells::kSchemeColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, cells::kSchemeColumns);
    table->setItem(0, 0,
                   cells::title(QStringLiteral("%1码%2胆拖糖葫芦投注方案").arg(M).arg(D),
                                cells::kBetTitleBackground));
    cells::fillSchemeHeader(table, 1);
    fillCosts();

    table->setSpan(3, 0, 2, 1);
    table->setItem(3, 0, cells::centred(QStringLiteral("中拖码个数")));
    table->setSpan(3, 1, 2, 10);
    table->setItem(3, 1, cells::centred(QStringLiteral("中奖情况")));
    table->setItem(3, cells::kSchemeTotalColumn, cells::centred(QStringLiteral("中胆码个数")));
    bankerHits = cells::bankerHitsBox(D);
    table->setCellWidget(4, cells::kSchemeTotalColumn, bankerHits);

    for (int i = 0; i <= T; ++i)
        table->setItem(kFirstDataRow + i, 0, cells::hitCount(QString::number(T - i)));
    showBankerHits(D);

    const QString summary = chancetext::summary(lorvik::summarize(scheme));
    table->item(1, cells::kSchemeTotalColumn)->setToolTip(summary);
    return {QStringLiteral("%1码%2胆之胆拖糖葫芦").arg(M).arg(D),
            QStringLiteral("总投注额：%1元").arg(scheme.cost),
            QStringLiteral("选%1以下的游戏请考虑采用复式糖葫芦方案").arg(D), summary};
}

void DantuoSchemeView::fillCosts()
{
    table->setItem(kCostRow, 0, cells::centred(QStringLiteral("投注额")));
    for (int column = 1; column <= int(scheme.bets.size()); ++column)
        table->setItem(kCostRow, column, cells::schemeCost(scheme.bets[column - 1].cost()));
    table->setItem(kCostRow, cells::kSchemeTotalColumn, cells::cost(scheme.cost));
}

void DantuoSchemeView::showBankerHits(int hits)
{
    const int T = drags;
    const int first = (bankers - hits) * (T + 1);
    for (int i = 0; i <= T; ++i) {
        const int row = kFirstDataRow + i;
        table->item(row, 0)->setToolTip(chancetext::outcome(bankers, T, hits, T - i));
        lorvik::Fen rowTotal = 0;
        for (int column = 1; column <= int(scheme.bets.size()); ++column) {
            const lorvik::Fen value = scheme.bets[column - 1].winnings(first + i);
            rowTotal += value;
            table->setItem(row, column, cells::winnings(value));
        }
        table->setItem(row, cells::kSchemeTotalColumn, cells::winnings(rowTotal));
    }
    if (hits != 0)
        return;

    // With no number drawn at all, 选10 .. 选7 win back exactly what they cost.
    const int noHitRow = kFirstDataRow + T;
    qint64 returned = 0;
    for (int column = 1; column <= int(scheme.bets.size()); ++column) {
        const qint64 yuan = scheme.bets[column - 1].noHitReturn();
        returned += yuan;
        table->setItem(noHitRow, column, cells::exactWinnings(yuan));
    }
    table->setItem(noHitRow, cells::kSchemeTotalColumn, cells::exactWinnings(returned));
}
