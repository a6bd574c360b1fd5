#include "gui/bets/fushischemeview.h"

#include "gui/common/chancetext.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kCostRow = 2;
constexpr int kFirstDataRow = 4;  // all covered numbers drawn

}  // namespace

FushiSchemeView::FushiSchemeView(QTableWidget *table, lorvik::Scheme scheme)
    : table(table), coveredCount(scheme.bets.front().numbers), scheme(std::move(scheme))
{
}

StatusTexts FushiSchemeView::build()
{
    const int M = coveredCount;
    table->setRowCount(kFirstDataRow + M + 1);
    table->setColumnCount(cells::kSchemeColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, cells::kSchemeColumns);
    table->setItem(
        0, 0,
        cells::title(QStringLiteral("%1码复式糖葫芦投注方案").arg(M), cells::kBetTitleBackground));
    cells::fillSchemeHeader(table, 1);

    table->setItem(kCostRow, 0, cells::centred(QStringLiteral("投注额")));
    table->setItem(3, 0, cells::centred(QStringLiteral("击中数")));
    for (int r = 0; r <= M; ++r) {
        QTableWidgetItem *hits = cells::hitCount(QString::number(M - r));
        hits->setToolTip(chancetext::outcome(0, M, 0, M - r));
        table->setItem(kFirstDataRow + r, 0, hits);
    }
    table->setSpan(3, 1, 1, cells::kSchemeColumns - 1);
    table->setItem(3, 1, cells::centred(QStringLiteral("中奖情况")));

    fillCosts();
    fillWinnings();

    const QString summary = chancetext::summary(lorvik::summarize(scheme));
    table->item(1, cells::kSchemeTotalColumn)->setToolTip(summary);
    return {QStringLiteral("%1码之复式糖葫芦").arg(M),
            QStringLiteral("总投注额：%1元").arg(scheme.cost), QString(), summary};
}

void FushiSchemeView::fillCosts()
{
    for (int column = 1; column < cells::kSchemeTotalColumn; ++column)
        table->setItem(kCostRow, column, cells::schemeCost(scheme.bets[column - 1].cost()));
    table->setItem(kCostRow, cells::kSchemeTotalColumn, cells::cost(scheme.cost));
}

// Rows for M .. 1 hits from the bets' exact winnings; with none drawn 选10 .. 选7 win back exactly
// their cost, so that row is written from the costs.
void FushiSchemeView::fillWinnings()
{
    const int M = coveredCount;
    for (int r = 0; r < M; ++r) {
        lorvik::Fen rowTotal = 0;
        for (int column = 1; column < cells::kSchemeTotalColumn; ++column) {
            const lorvik::Fen value = scheme.bets[column - 1].winnings(r);
            rowTotal += value;
            table->setItem(kFirstDataRow + r, column, cells::winnings(value));
        }
        table->setItem(kFirstDataRow + r, cells::kSchemeTotalColumn, cells::winnings(rowTotal));
    }
    const int noHitRow = kFirstDataRow + M;
    qint64 returned = 0;
    for (int column = 1; column < cells::kSchemeTotalColumn; ++column) {
        const qint64 yuan = scheme.bets[column - 1].noHitReturn();
        returned += yuan;
        table->setItem(noHitRow, column, cells::exactWinnings(yuan));
    }
    table->setItem(noHitRow, cells::kSchemeTotalColumn, cells::exactWinnings(returned));
}
