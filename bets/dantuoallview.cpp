// The all-games banker-drag scheme: one set of bankers and drags bought as a banker-drag bet in
// every play type above the banker count.
#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "mainwindow.h"
#include "qwdialogalldantuo.h"
#include "tablecells.h"
#include "ticketcounts.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QLabel>

namespace
{

constexpr int kColumns = 12;  // labels, 选10 .. 选1, totals
constexpr int kTotalColumn = 11;
// Rows 0 to 4 hold the title, play types, costs and two rows of headings with the banker box.
constexpr int kFirstDataRow = 5;
constexpr int kNoHitPayingColumns = 4;  // 选10 .. 选7 pay 2 yuan when no number is drawn

}  // namespace

void MainWindow::on_actTab_DanTuo_triggered()
{
    auto *dialog = new QWDialogAllDantuo(this);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    dialog->presetValues(10, 1);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const int totalCount = dialog->numberCount();
    const int bankers = dialog->danCount();
    delete dialog;

    if (!accepted)
        return;
    if (totalCount <= bankers) {
        showInformation(QStringLiteral("包号总个数必须大于胆码个数。\n"
                                       "例如包9个号码其中胆码个数不能超过8。"));
        return;
    }
    buildDantuoAllTable(totalCount, bankers);
}

// Computes the winnings of every outcome once and keeps them in schemeTable, with the banker and
// drag counts beside them. fillDantuoAllRows, called here and later from the box, just picks the
// block to show, so these members must stay in step with the table on screen.
void MainWindow::buildDantuoAllTable(int totalCount, int bankers)
{
    const int M = totalCount;
    const int D = bankers;
    const int T = M - D;
    const int outcomes = (D + 1) * (T + 1);
    const int schemeColumns = lorvik::kPlayTypes - D;  // 选10 .. 选(D + 1)
    bankerCount = D;
    dragCount = T;

    // Winnings per outcome and ticket counts per play type, 选10 first.
    schemeTable.clear();
    schemeRow.clear();
    QVector<qint64> tickets;
    for (int g = lorvik::kPlayTypes; g > D; --g) {
        // A play type needing more numbers than are covered buys nothing but keeps its place, so
        // column c still finds its winnings at schemeTable[c - 1]. With 9 numbers and 1 banker
        // this is 选10.
        if (g > M) {
            schemeTable.append(QVector<float>(outcomes, 0));
            tickets.append(0);
            continue;
        }
        // The bankers are in every ticket, leaving g - D places for drags: 10 numbers with 1
        // banker give 选4 C(9, 3) = 84 tickets, costing 168 yuan.
        tickets.append(lorvik::combination(T, g - D));
        currentCounts = lorvik::paysForNoHit(g) ? lorvik::dantuoCountsZeroHit(g, D, T)
                                                : lorvik::dantuoCounts(g, D, T);
        currentPrizes = lorvik::prizeVector(g);
        schemeRow = lorvik::winningsPerRow(currentCounts, currentPrizes);
        schemeTable.append(schemeRow);
    }

    resetBetTable();
    QTableWidget *table = ui->tableWidget;
    table->setRowCount(T + 6);
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(0, 0,
                   cells::title(QStringLiteral("%1码%2胆拖糖葫芦投注方案").arg(M).arg(D),
                                cells::kBetTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("玩法")));
    for (int column = 1; column < kTotalColumn; ++column)
        table->setItem(1, column, cells::centred(QStringLiteral("选%1").arg(11 - column)));
    table->setItem(1, kTotalColumn, cells::centred(QStringLiteral("合计")));
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 100);

    table->setItem(2, 0, cells::centred(QStringLiteral("投注额")));
    // The cost cells must be in place before the rows are filled: fillDantuoAllRows reads them
    // back as text when no banker is hit.
    qint64 totalCost = 0;
    for (int column = 1; column <= schemeColumns; ++column) {
        const qint64 cost = 2 * tickets[column - 1];
        totalCost += cost;
        table->setItem(2, column, cells::schemeCost(cost));
    }
    table->setItem(2, kTotalColumn, cells::centred(QString::number(totalCost)));

    table->setSpan(3, 0, 2, 1);
    table->setItem(3, 0, cells::centred(QStringLiteral("中拖码个数")));
    table->setSpan(3, 1, 2, 10);
    table->setItem(3, 1, cells::centred(QStringLiteral("中奖情况")));
    table->setItem(3, kTotalColumn, cells::centred(QStringLiteral("中胆码个数")));
    QComboBox *bankerHits = cells::bankerHitsBox(D);
    connect(bankerHits, &QComboBox::currentTextChanged, this, &MainWindow::clickComboboxAll);
    table->setCellWidget(4, kTotalColumn, bankerHits);

    for (int i = 0; i <= T; ++i)
        table->setItem(kFirstDataRow + i, 0, cells::hitCount(QString::number(T - i)));
    fillDantuoAllRows(D);

    statusLabel1->setText(QStringLiteral("%1码%2胆之胆拖糖葫芦").arg(M).arg(D));
    statusLabel2->setText(QStringLiteral("总投注额：%1元").arg(totalCost));
    showBetSummary(lorvik::dantuoSchemeOutcomes(M, D), totalCost, 1, kTotalColumn);
    // Play types up to the banker count have no place for a drag and are not bought here, hence
    // the pointer to the multiple scheme.
    statusLabel3->setText(QStringLiteral("选%1以下的游戏请考虑采用复式糖葫芦方案").arg(D));
}

void MainWindow::fillDantuoAllRows(int bankerHits)
{
    const int T = dragCount;
    const int schemeColumns = schemeTable.size();
    // Blocks run from all bankers hit down to none, T + 1 outcomes each. With 2 bankers, 3 drags
    // and 1 banker hit the block starts at (2 - 1) * 4 = 4, and its rows are 3 to 0 drag hits.
    const int first = (bankerCount - bankerHits) * (T + 1);
    QTableWidget *table = ui->tableWidget;
    for (int i = 0; i <= T; ++i) {
        // The label must exist already: item() returns null for an empty cell.
        table->item(kFirstDataRow + i, 0)
            ->setToolTip(chancetext::outcome(bankerCount, T, bankerHits, T - i));
        float rowTotal = 0;
        for (int column = 1; column <= schemeColumns; ++column) {
            const float value = schemeTable[column - 1][first + i];
            rowTotal += value;
            // The table owns its items and deletes the one being replaced, so choosing again in
            // the box does not pile them up.
            table->setItem(kFirstDataRow + i, column, cells::centred(cells::winnings(value)));
        }
        table->setItem(kFirstDataRow + i, kTotalColumn, cells::centred(cells::winnings(rowTotal)));
    }
    if (bankerHits != 0)
        return;

    // With no number drawn at all, 选10 .. 选7 win back exactly what they cost.
    const int lastRow = kFirstDataRow + T;
    // The last row is rewritten from the costs in whole numbers, where a float may round above
    // 16777216. Columns past 选7 get 0.0; with 7 bankers just 选10 to 选8 are there to add.
    qint64 returned = 0;
    for (int column = 1; column <= schemeColumns; ++column) {
        const bool paysBack = column <= kNoHitPayingColumns;
        const QString cost = itemText(2, column);
        if (paysBack)
            returned += cost.toLongLong();
        table->setItem(
            lastRow, column,
            cells::centred(paysBack ? cost + QStringLiteral(".0") : QStringLiteral("0.0")));
    }
    table->setItem(lastRow, kTotalColumn,
                   cells::centred(QString::number(returned) + QStringLiteral(".0")));
}

void MainWindow::clickComboboxAll(const QString &text)
{
    // sender() is null unless a signal brought the call, so a direct call changes nothing.
    if (qobject_cast<QComboBox *>(sender()))
        fillDantuoAllRows(text.toInt());
}
