// The all-games multiple scheme: one set of covered numbers bought as a multiple bet in every
// play type at once.
#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "mainwindow.h"
#include "qwdialogallfushi.h"
#include "tablecells.h"
#include "ticketcounts.h"
#include "ui_mainwindow.h"

#include <QLabel>

namespace
{

constexpr int kColumns = 12;  // labels, 选10 .. 选1, totals
constexpr int kTotalColumn = 11;
constexpr int kNoHitPayingColumns = 4;  // 选10 .. 选7 pay 2 yuan when no number is drawn

// Column 1 is 选10 and column 10 is 选1, the order in which schemeTable is filled, so a column's
// winnings are at index column - 1.
int playTypeOfColumn(int column)
{
    return 11 - column;
}

}  // namespace

void MainWindow::on_actTab_FushiAll_triggered()
{
    auto *dialog = new QWDialogAllFushi(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setNumberCount(10);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int coveredCount = dialog->numberCount();
    delete dialog;
    if (accepted)
        buildFushiAllTable(coveredCount);
}

// Shows all M + 1 hit counts at once. Winnings come from schemeTable for M down to 1 hits; the row
// for no hit is written apart, from the costs, so the two loops together must cover every row.
void MainWindow::buildFushiAllTable(int coveredCount)
{
    const int M = coveredCount;
    resetBetTable();

    // Winnings and ticket counts per play type, 选10 first; play types above M buy nothing.
    schemeTable.clear();
    schemeRow.clear();
    QVector<qint64> tickets;
    for (int p = lorvik::kPlayTypes; p >= 1; --p) {
        if (p > M) {
            // A play type above M gets zeros in place of being left out, which keeps the columns
            // aligned: covering 8 numbers does this for 选10 and 选9.
            schemeTable.append(QVector<float>(M, 0));
            tickets.append(0);
            continue;
        }
        tickets.append(lorvik::combination(M, p));
        currentPrizes = lorvik::prizeVector(p);
        currentCounts =
            lorvik::paysForNoHit(p) ? lorvik::fushiCountsZeroHit(p, M) : lorvik::fushiCounts(p, M);
        schemeRow = lorvik::winningsPerRow(currentCounts, currentPrizes);
        // resize fills with zeros. Covering 10 numbers, rows that end at 3 hits number 8 and grow
        // to 10; a list that also has a row for no hit keeps it, but the loop over the winnings
        // below does not read it.
        if (schemeRow.size() < M)
            schemeRow.resize(M);  // hit counts too low to win anything win 0
        schemeTable.append(schemeRow);
    }

    QTableWidget *table = ui->tableWidget;
    // Four rows of headings, then M + 1 hit counts.
    table->setRowCount(M + 5);
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(
        0, 0,
        cells::title(QStringLiteral("%1码复式糖葫芦投注方案").arg(M), cells::kBetTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("玩法")));
    for (int column = 1; column < kTotalColumn; ++column)
        table->setItem(1, column,
                       cells::centred(QStringLiteral("选%1").arg(playTypeOfColumn(column))));
    table->setItem(1, kTotalColumn, cells::centred(QStringLiteral("合计")));
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 100);

    table->setItem(2, 0, cells::centred(QStringLiteral("投注额")));
    table->setItem(3, 0, cells::centred(QStringLiteral("击中数")));
    for (int r = 0; r <= M; ++r) {
        QTableWidgetItem *hits = cells::hitCount(QString::number(M - r));
        hits->setToolTip(chancetext::outcome(0, M, 0, M - r));
        table->setItem(4 + r, 0, hits);
    }
    table->setSpan(3, 1, 1, kColumns - 1);
    table->setItem(3, 1, cells::centred(QStringLiteral("中奖情况")));

    const int lastRow = M + 4;
    qint64 totalCost = 0;
    qint64 noHitReturn = 0;
    for (int column = 1; column < kTotalColumn; ++column) {
        // 选5 over 10 numbers buys C(10, 5) = 252 tickets for 504 yuan.
        const qint64 cost = 2 * tickets[column - 1];
        totalCost += cost;
        table->setItem(2, column, cells::schemeCost(cost));
        // With no covered number drawn, every ticket of 选10 .. 选7 wins back its 2 yuan.
        const bool paysBack = column <= kNoHitPayingColumns;
        // A play type that buys nothing costs 0, so it adds nothing here even among the paying
        // columns.
        if (paysBack)
            noHitReturn += cost;
        table->setItem(lastRow, column,
                       cells::centred(paysBack ? QString::number(cost) + QStringLiteral(".0")
                                               : QStringLiteral("0.0")));
    }
    table->setItem(2, kTotalColumn, cells::centred(QString::number(totalCost)));
    table->setItem(lastRow, kTotalColumn,
                   cells::centred(QString::number(static_cast<double>(noHitReturn), 'f', 1)));

    // Stops before the row for no hit, already written from the whole-number costs; a float total
    // could round a large sum.
    for (int r = 0; r < M; ++r) {
        float rowTotal = 0;
        for (int column = 1; column < kTotalColumn; ++column) {
            const float value = schemeTable[column - 1][r];
            rowTotal += value;
            table->setItem(4 + r, column, cells::centred(cells::winnings(value)));
        }
        table->setItem(4 + r, kTotalColumn, cells::centred(cells::winnings(rowTotal)));
    }

    statusLabel1->setText(QStringLiteral("%1码之复式糖葫芦").arg(M));
    statusLabel2->setText(QStringLiteral("总投注额：%1元").arg(totalCost));
    // The summary is worked out anew in double precision, not from the floats in the table.
    showBetSummary(lorvik::fushiSchemeOutcomes(M), totalCost, 1, kTotalColumn);
}
