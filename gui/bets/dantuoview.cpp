#include "gui/bets/dantuoview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QComboBox>
#include <QTableWidget>

DantuoView::DantuoView(QTableWidget *table, lorvik::Bet bet) : table(table), bet(std::move(bet)) {}

StatusTexts DantuoView::build()
{
    const int N = bet.playType;
    const int D = bet.bankers;
    const int T = bet.numbers;
    const int W = bet.width;

    table->setRowCount(T + 3);
    table->setColumnCount(W + 3);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, W + 3);
    table->setItem(
        0, 0,
        cells::title(
            QStringLiteral("%1胆%2拖 选%3游戏胆拖投注金额及中奖速查表").arg(D).arg(T).arg(N),
            cells::kBetTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("中胆码个数")));
    table->setItem(1, 1, cells::centred(QStringLiteral("中拖码个数")));
    for (int level = 1; level <= W; ++level)
        table->setItem(1, level + 1, cells::levelHeader(level, W, N));
    QTableWidgetItem *totalHeader = cells::centred(QStringLiteral("总中奖金额"));
    table->setItem(1, W + 2, totalHeader);
    for (int column = 0; column < W + 3; ++column)
        table->setColumnWidth(column, 100);

    bankerHits = cells::bankerHitsBox(D);
    table->setCellWidget(2, 0, bankerHits);
    showBankerHits(D);

    const QString summary = chancetext::summary(lorvik::summarize(bet));
    totalHeader->setToolTip(summary);
    return {QStringLiteral("选%1之胆%2拖%3").arg(N).arg(D).arg(T),
            QStringLiteral("总投注额：%1元").arg(bet.cost()), QString(), summary};
}

void DantuoView::showBankerHits(int hits)
{
    const int T = bet.numbers;
    const int W = bet.width;
    const int firstRow = (bet.bankers - hits) * (T + 1);
    for (int i = 0; i <= T; ++i) {
        const int row = 2 + i;
        QTableWidgetItem *dragHits = cells::hitCount(QString::number(T - i));
        dragHits->setToolTip(chancetext::outcome(bet.bankers, T, hits, T - i));
        table->setItem(row, 1, dragHits);
        for (int level = 1; level <= W; ++level)
            table->setItem(row, level + 1, cells::ticketCount(bet.count(firstRow + i, level)));
        table->setItem(row, W + 2, cells::winnings(bet.winnings(firstRow + i)));
    }
    // With no number drawn at all, every ticket of 选7 .. 选10 wins back exactly its stake.
    if (hits == 0 && lorvik::paysForNoHit(bet.playType))
        table->setItem(T + 2, W + 2, cells::exactWinnings(bet.noHitReturn()));
}
