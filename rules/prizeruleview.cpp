// The prize-rule view: prizes and odds of every play type and hit count, with a hover read-out.
#include "betstats.h"
#include "chancetext.h"
#include "gamerules.h"
#include "mainwindow.h"
#include "tablecells.h"
#include "ui_mainwindow.h"

#include <QLabel>

namespace
{

// The hit-count column, then a prize column and an odds column for each of the ten play types.
constexpr int kColumns = 21;
constexpr int kRows = 14;
constexpr int kFirstHitRow = 3;  // row 3 is 10 hits, row 13 is 0 hits
constexpr int kLastHitRow = 13;

const QColor kTitleBackground(255, 250, 180);
const QColor kPrizeText(0, 0, 0);

// Play types run from right to left: type 10 has its prize in column 1 and type 1 in column 19.
// The odds sit one column further right.
int prizeColumn(int playType)
{
    return 21 - 2 * playType;
}

// Format 'g' drops trailing zeros, so 4.5 stays 4.5 and 80.0 becomes 80; from 1000000 up it
// switches to exponent form.
QString prizeText(float prize)
{
    return QString::number(static_cast<double>(prize), 'g', 6);
}

// Marks both cells of every outcome that pays at most 200 yuan.
bool isHighlighted(const QString &text, int column)
{
    // Text that is no number, such as "-", converts to 0 and stays unmarked. Column 0 is left out
    // of the range test because its hit counts would fall inside it.
    const float value = text.toFloat();
    return (value != 0 && value <= 621 && value != 288 && column != 0) || value == 1690;
}

// Inverse of prizeColumn, valid for odd columns only: column 1 gives 10 and column 19 gives 1.
int playTypeOfPrizeColumn(int column)
{
    return (21 - column) / 2;
}

// What this outcome adds to one ticket's expected prize.
QString expectedPrizeTip(int playType, int hits)
{
    const double chance = lorvik::chanceOfDraws(lorvik::drawsWithHits(playType, hits));
    const double expected = chance * lorvik::prizeTable[playType - 1][hits];
    return QStringLiteral("每注期望奖金中的份额：%1元").arg(QString::number(expected, 'f', 4));
}

// Builds the texts of the whole row first, then makes the items from left to right, since colour,
// tooltip and background depend on the finished text and its column.
void fillHitRow(QTableWidget *table, int hits)
{
    const int row = kLastHitRow - hits;
    QVector<QString> texts(kColumns);
    texts[0] = QString::number(hits);
    for (int p = 1; p <= lorvik::kPlayTypes; ++p) {
        QString &prize = texts[prizeColumn(p)];
        QString &odds = texts[prizeColumn(p) + 1];
        const float x = static_cast<float>(lorvik::prizeTable[p - 1][hits]);
        // This outcome shows a word in place of an amount, while its tooltip still works from the
        // number in prizeTable.
        if (p == 10 && hits == 10) {
            prize = QStringLiteral("浮动");
            odds = QString::number(lorvik::oddsTable[p - 1][hits]);
        } else if (x == 0) {
            prize = odds = QStringLiteral("-");
        } else {
            prize = prizeText(x);
            odds = QString::number(lorvik::oddsTable[p - 1][hits]);
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        QTableWidgetItem *item = cells::centred(texts[column]);
        // Odd columns hold prizes, so the hit count and the odds get no tooltip, and neither does
        // an outcome that pays nothing.
        if (column % 2 && texts[column] != QLatin1String("-"))
            item->setToolTip(expectedPrizeTip(playTypeOfPrizeColumn(column), hits));
        item->setForeground(QBrush(column % 2 ? kPrizeText : cells::kRed));
        if (isHighlighted(texts[column], column))
            item->setBackground(QBrush(cells::kHighlight));
        table->setItem(row, column, item);
    }
}

}  // namespace

void MainWindow::on_actTab_PrizeRuler_triggered()
{
    resetResultTable(LabelReset::KeepThird, MouseTracking::On);
    QTableWidget *table = ui->tableWidget;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The size comes before the spans and items, because QTableWidget does not accept an item
    // outside its current rows and columns.
    table->setColumnCount(kColumns);
    table->setRowCount(kRows);
    // Connected once: a repeated connect would run the slot once more per build.
    connect(table, &QTableWidget::cellEntered, this, &MainWindow::slotCellEntered,
            Qt::UniqueConnection);

    table->setSpan(0, 0, 1, kColumns);
    // The hit-count label covers both header rows; each play type's name covers its prize and odds
    // columns in the upper one.
    table->setSpan(1, 0, 2, 1);
    for (int i = 0; i < lorvik::kPlayTypes; ++i)
        table->setSpan(1, 2 * i + 1, 1, 2);

    table->setItem(
        0, 0, cells::title(QStringLiteral("Lorvik各游戏中奖条件、奖金及其概率"), kTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("中奖号码个数")));
    table->setColumnWidth(0, 50);
    static const char *const playTypeNames[] = {"选十", "选九", "选八", "选七", "选六",
                                                "选五", "选四", "选三", "选二", "选一"};
    for (int i = 0; i < lorvik::kPlayTypes; ++i) {
        QTableWidgetItem *header = cells::centred(QString::fromUtf8(playTypeNames[i]));
        // Names run from type 10 down, so index i stands for play type 10 - i, matching
        // prizeColumn.
        header->setToolTip(QStringLiteral("单注返奖率：") +
                           chancetext::percent(lorvik::ticketReturnRate(10 - i)));
        table->setItem(1, 2 * i + 1, header);
    }
    table->setFont(cells::tableFont());

    // Starts at 1 because cell (2, 0) lies under the span of the hit-count label.
    for (int column = 1; column < kColumns; ++column) {
        const bool isPrize = column % 2;
        table->setItem(
            2, column,
            cells::centred(isPrize ? QStringLiteral("奖金") : QStringLiteral("概率1/N")));
        table->setColumnWidth(column, isPrize ? 60 : 70);
    }
    for (int hits = 10; hits >= 0; --hits)
        fillHitRow(table, hits);
}

void MainWindow::slotCellEntered(int row, int column)
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    // The title, the second header row and the hit-count column have no read-out, so the labels
    // keep their last text there.
    if (!item || row == 0 || row == 2 || column == 0 || column >= kColumns)
        return;
    if (row == 1) {
        statusLabel1->setText(item->text());
        // The header item sits in the odd column of its pair: column 1 gives index 9 (type 10) and
        // column 19 gives index 0 (type 1).
        const double percent = lorvik::totalWinPercent[9 - column / 2];
        statusLabel2->setText(QString::asprintf("总中奖概率：%5.2f%%", percent));
        return;
    }
    if (row < kFirstHitRow || row > kLastHitRow)
        return;
    const bool isPrize = column % 2;
    // Only the left column of a pair holds the play type's name, so an odds cell looks one column
    // to the left.
    const QString playType = itemText(1, isPrize ? column : column - 1);
    statusLabel1->setText(playType + QStringLiteral("中") + itemText(row, 0));
    if (isPrize) {
        statusLabel2->setText(QStringLiteral("中奖奖金：") + item->text());
        return;
    }
    bool ok = false;
    // The cell shows N of a 1/N chance, so 4 reads as 25%. A "-" fails to convert, which also
    // keeps it out of the division.
    const float odds = item->text().toFloat(&ok);
    statusLabel2->setText(ok ? QString::asprintf("中奖概率：%8.5f%%", 100.0 / odds)
                             : QStringLiteral("中奖概率：-"));
}
