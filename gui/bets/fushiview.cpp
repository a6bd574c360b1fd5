#include "gui/bets/fushiview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

FushiView::FushiView(QTableWidget *table, lorvik::Bet bet) : table(table), bet(std::move(bet)) {}

StatusTexts FushiView::build()
{
    const int a = bet.playType;
    const int M = bet.numbers;
    const int W = bet.width;

    table->setRowCount(bet.rows() + 2);
    table->setColumnCount(W + 2);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, W + 2);
    table->setItem(
        0, 0,
        cells::title(QStringLiteral("%1码复式 选%2游戏复式投注金额及中奖速查表").arg(M).arg(a),
                     cells::kBetTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("中号码个数")));
    for (int level = 1; level <= W; ++level)
        table->setItem(1, level, cells::levelHeader(level, W, a));
    QTableWidgetItem *totalHeader = cells::centred(QStringLiteral("总中奖金额"));
    table->setItem(1, W + 1, totalHeader);
    for (int column = 0; column < W + 2; ++column)
        table->setColumnWidth(column, 100);

    for (int i = 0; i < bet.rows(); ++i) {
        const int row = i + 2;
        QTableWidgetItem *hits = cells::hitCount(QString::number(M - i));
        hits->setToolTip(chancetext::outcome(0, M, 0, M - i));
        table->setItem(row, 0, hits);
        for (int level = 1; level <= W; ++level)
            table->setItem(row, level, cells::ticketCount(bet.count(i, level)));
        table->setItem(row, W + 1, cells::winnings(bet.winnings(i)));
    }

    const QString summary = chancetext::summary(lorvik::summarize(bet));
    totalHeader->setToolTip(summary);
    return {QStringLiteral("选%1之复式%2").arg(a).arg(M),
            QStringLiteral("总投注额：%1元").arg(bet.cost()), QString(), summary};
}
