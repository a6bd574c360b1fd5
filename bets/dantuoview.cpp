// The banker-drag query: cost of a banker-drag bet and its winning tickets for every outcome,
// the banker hits chosen in a combo box inside the table.
#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "mainwindow.h"
#include "qwdialogdantuo.h"
#include "tablecells.h"
#include "ticketcounts.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QLabel>

namespace
{

// Gives the message for a bet that cannot be bought, or an empty string when it can; the caller
// must ask before building the table, as the build does not check the sizes.
QString refusalOf(int playType, int bankers, int drags)
{
    if (playType > bankers + drags)
        return QStringLiteral("胆拖玩法的胆个数与拖个数之和不能小于玩法规定的选号个数。\n"
                              "例如选5玩法胆拖之和不能小于5。");
    if (bankers + drags > 80)
        return QStringLiteral("胆拖玩法的胆个数与拖个数之和不能超过80。");
    // A banker count equal to the play type is refused too: 选4 with 4 bankers would have no place
    // for a drag.
    if (bankers >= playType)
        return QStringLiteral("胆拖玩法的胆个数不能超过玩法的选号个数。\n"
                              "例如选5玩法胆个数不能超过5。");
    return QString();
}

}  // namespace

void MainWindow::on_actTab_DanTuoSearch_triggered()
{
    auto *dialog = new QWDialogDantuo(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(4, 2, 3);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The choices are copied out here because the dialog is deleted before they are used.
    const int playType = dialog->gameCount();
    const int bankers = dialog->danCount();
    const int drags = dialog->tuoCount();
    delete dialog;

    if (!accepted) {
        showInformation(QStringLiteral("取消胆拖投注金额及中奖速查"));
        return;
    }
    const QString refusal = refusalOf(playType, bankers, drags);
    if (!refusal.isEmpty()) {
        showInformation(refusal);
        return;
    }
    buildDantuoTable(playType, bankers, drags);
}

void MainWindow::buildDantuoTable(int playType, int bankers, int drags)
{
    // The inner call fills the table first; the cost it returns then goes to the limit check.
    warnIfOverLimit(fillDantuoTable(playType, bankers, drags));
}

// Computes the counts of every outcome once and leaves them in the members that fillDantuoRows
// reads. The box later changes the shown block without computing counts again, so the counts,
// prizes, row width and bet sizes must be set together before the first fill.
qint64 MainWindow::fillDantuoTable(int playType, int bankers, int drags)
{
    const int N = playType;
    const int D = bankers;
    const int T = drags;
    const int W = lorvik::levelCount(N);
    currentPlayType = N;
    // 选4 with 2 bankers and 3 drags: each ticket takes 2 of the drags, so C(3, 2) = 3 tickets cost
    // 6 yuan.
    betCost = 2 * lorvik::combination(T, N - D);

    resetBetTable();
    QTableWidget *table = ui->tableWidget;
    // A title, a header and one row for each of T down to 0 drag hits; the columns are two hit
    // counts, W levels and the total.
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
    table->setItem(1, W + 2, cells::centred(QStringLiteral("总中奖金额")));
    for (int column = 0; column < W + 3; ++column)
        table->setColumnWidth(column, 100);

    QComboBox *bankerHits = cells::bankerHitsBox(D);
    connect(bankerHits, &QComboBox::currentTextChanged, this, &MainWindow::clickCombobox);
    table->setCellWidget(2, 0, bankerHits);

    currentCounts = lorvik::paysForNoHit(N) ? lorvik::dantuoCountsZeroHit(N, D, T)
                                            : lorvik::dantuoCounts(N, D, T);
    currentPrizes = lorvik::prizeVector(N);
    rowWidth = W;
    dragCount = T;
    bankerCount = D;
    fillDantuoRows(D);

    statusLabel1->setText(QStringLiteral("选%1之胆%2拖%3").arg(N).arg(D).arg(T));
    statusLabel2->setText(QStringLiteral("总投注额：%1元").arg(betCost));
    showBetSummary(lorvik::dantuoOutcomes(N, D, T), betCost, 1, W + 2);
    return betCost;
}

void MainWindow::fillDantuoRows(int bankerHits)
{
    const int T = dragCount;
    const int W = rowWidth;
    // With 2 bankers, 3 drags and 1 banker hit, the block starts at outcome (2 - 1) * 4 = 4; at 3
    // levels to a row it is counts 12 to 23.
    const int firstRow = (bankerCount - bankerHits) * (T + 1);
    const QVector<qint64> block = currentCounts.mid(firstRow * W, (T + 1) * W);
    const QVector<float> winnings = lorvik::winningsPerRow(block, currentPrizes);

    QTableWidget *table = ui->tableWidget;
    for (int i = 0; i <= T; ++i) {
        const int row = 2 + i;
        QTableWidgetItem *hits = cells::hitCount(QString::number(T - i));
        hits->setToolTip(chancetext::outcome(bankerCount, T, bankerHits, T - i));
        table->setItem(row, 1, hits);
        for (int j = 0; j < W; ++j)
            table->setItem(row, 2 + j, cells::centred(QString::number(block[i * W + j])));
        table->setItem(row, W + 2, cells::centred(cells::winnings(winnings[i])));
    }
    // With no number drawn at all, every ticket of 选7 .. 选10 wins back exactly its stake.
    if (bankerHits == 0 && lorvik::paysForNoHit(currentPlayType))
        table->setItem(T + 2, W + 2,
                       cells::centred(QString::number(betCost) + QStringLiteral(".0")));
}

void MainWindow::clickCombobox(const QString &text)
{
    // Acts only when a combo box sent the signal; text that is not a number would read as 0 hits.
    if (qobject_cast<QComboBox *>(sender()))
        fillDantuoRows(text.toInt());
}
