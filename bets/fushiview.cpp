// The multiple-bet query: cost of a multiple bet and its winning tickets for every hit count.
#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "mainwindow.h"
#include "qwdialogfushi.h"
#include "tablecells.h"
#include "ticketcounts.h"
#include "ui_mainwindow.h"

#include <QLabel>

void MainWindow::on_actTab_GetGameNumber_triggered()
{
    auto *dialog = new QWDialogFushi(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(4);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int playType = dialog->gameCount();
    const int coveredCount = dialog->baoCount();
    delete dialog;

    if (!accepted) {
        showInformation(QStringLiteral("取消复式投注金额及中奖速查"));
        return;
    }
    // Fewer covered numbers than one ticket needs would make no ticket; an equal count makes
    // exactly one.
    if (playType > coveredCount) {
        showInformation(QStringLiteral("包号个数不能少于游戏玩法所需号码个数。\n"
                                       "例如选5玩法包号个数必须大于等于5。"));
        return;
    }
    buildFushiTable(playType, coveredCount);
}

void MainWindow::buildFushiTable(int playType, int coveredCount)
{
    // The table is complete before its cost reaches the limit check.
    warnIfOverLimit(fillFushiTable(playType, coveredCount));
}

qint64 MainWindow::fillFushiTable(int playType, int coveredCount)
{
    const int a = playType;
    const int M = coveredCount;
    const int W = lorvik::levelCount(a);
    // 选5 over 7 numbers makes C(7, 5) = 21 tickets, 42 yuan.
    const qint64 cost = 2 * lorvik::combination(M, a);

    resetBetTable();
    currentCounts =
        lorvik::paysForNoHit(a) ? lorvik::fushiCountsZeroHit(a, M) : lorvik::fushiCounts(a, M);
    currentPrizes = lorvik::prizeVector(a);
    const QVector<float> winnings = lorvik::winningsPerRow(currentCounts, currentPrizes);

    QTableWidget *table = ui->tableWidget;
    // The row count follows the winnings, not M: hit counts for which the counts hold no row are
    // not shown.
    table->setRowCount(winnings.size() + 2);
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
    table->setItem(1, W + 1, cells::centred(QStringLiteral("总中奖金额")));
    for (int column = 0; column < W + 2; ++column)
        table->setColumnWidth(column, 100);

    // Row i stands for M - i hits, since the counts begin with every covered number drawn.
    for (int i = 0; i < winnings.size(); ++i) {
        const int row = i + 2;
        QTableWidgetItem *hits = cells::hitCount(QString::number(M - i));
        hits->setToolTip(chancetext::outcome(0, M, 0, M - i));
        table->setItem(row, 0, hits);
        // The counts are one flat list, W to a row: with 4 levels, i = 2 and level 3 is entry 2 *
        // 4 + 3 - 1 = 10.
        for (int level = 1; level <= W; ++level)
            table->setItem(row, level,
                           cells::centred(QString::number(currentCounts[i * W + level - 1])));
        table->setItem(row, W + 1, cells::centred(cells::winnings(winnings[i])));
    }

    statusLabel1->setText(QStringLiteral("选%1之复式%2").arg(a).arg(M));
    statusLabel2->setText(QStringLiteral("总投注额：%1元").arg(cost));
    // The summary takes in all M + 1 hit counts, with or without a row in the table, so its
    // chances cover every draw.
    showBetSummary(lorvik::fushiOutcomes(a, M), cost, 1, W + 1);
    return cost;
}
