#include "gui/rules/prizeruleview.h"

#include "core/bets/bet.h"
#include "gui/common/chancetext.h"
#include "gui/common/gamerules.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kColumns = 21;
constexpr int kRows = 14;
constexpr int kFirstHitRow = 3;  // row 3 is 10 hits, row 13 is 0 hits
constexpr int kLastHitRow = 13;
constexpr float kHighlightedPrize = 200;  // outcomes paying at most this many yuan are marked

const QColor kTitleBackground(255, 250, 180);
const QColor kPrizeText(0, 0, 0);

// 选十 takes columns 1 (prize) and 2 (odds), down to 选一 in columns 19 and 20.
constexpr int prizeColumnOf(int playType)
{
    return 21 - 2 * playType;
}

constexpr int playTypeOfColumn(int column)
{
    return 10 - (column - 1) / 2;
}

static_assert(playTypeOfColumn(prizeColumnOf(10)) == 10 && playTypeOfColumn(20) == 1,
              "prize and odds columns of a play type");

bool isPrizeColumn(int column)
{
    return column % 2 == 1;
}

bool isFloatingPrize(int playType, int hits)
{
    return playType == 10 && hits == 10;
}

QString prizeText(float prize)
{
    return QString::number(static_cast<double>(prize), 'g', 6);
}

// What this outcome adds to one ticket's expected prize.
QString expectedPrizeTip(int playType, int hits)
{
    const double chance = lorvik::chanceOfDraws(lorvik::drawsWithHits(playType, hits));
    const double expected = chance * lorvik::prizeTable[playType - 1][hits];
    return QStringLiteral("每注期望奖金中的份额：%1元").arg(QString::number(expected, 'f', 4));
}

QTableWidgetItem *outcomeItem(const QString &text, int column, bool highlighted)
{
    QTableWidgetItem *item = cells::centred(text);
    item->setForeground(QBrush(isPrizeColumn(column) ? kPrizeText : cells::kRed));
    if (highlighted)
        item->setBackground(QBrush(cells::kHighlight));
    return item;
}

void fillHitRow(QTableWidget *table, int hits)
{
    const int row = kLastHitRow - hits;
    table->setItem(row, 0, outcomeItem(QString::number(hits), 0, false));
    for (int p = 1; p <= lorvik::kPlayTypes; ++p) {
        const float prize = static_cast<float>(lorvik::prizeTable[p - 1][hits]);
        const bool pays = prize != 0;
        const bool highlighted = pays && prize <= kHighlightedPrize && !isFloatingPrize(p, hits);
        QString prizeShown = QStringLiteral("-");
        QString oddsShown = QStringLiteral("-");
        if (pays) {
            prizeShown = isFloatingPrize(p, hits) ? QStringLiteral("浮动") : prizeText(prize);
            oddsShown = QString::number(lorvik::oddsTable[p - 1][hits]);
        }
        QTableWidgetItem *prizeItem = outcomeItem(prizeShown, prizeColumnOf(p), highlighted);
        if (pays)
            prizeItem->setToolTip(expectedPrizeTip(p, hits));
        table->setItem(row, prizeColumnOf(p), prizeItem);
        table->setItem(row, prizeColumnOf(p) + 1,
                       outcomeItem(oddsShown, prizeColumnOf(p) + 1, highlighted));
    }
}

QString itemText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

PrizeRuleView::PrizeRuleView(QTableWidget *table) : table(table) {}

StatusTexts PrizeRuleView::build()
{
    table->setColumnCount(kColumns);
    table->setRowCount(kRows);
    table->setSpan(0, 0, 1, kColumns);
    table->setSpan(1, 0, 2, 1);
    for (int p = 1; p <= lorvik::kPlayTypes; ++p)
        table->setSpan(1, prizeColumnOf(p), 1, 2);

    table->setItem(
        0, 0, cells::title(QStringLiteral("Lorvik各游戏中奖条件、奖金及其概率"), kTitleBackground));

    table->setItem(1, 0, cells::centred(QStringLiteral("中奖号码个数")));
    table->setColumnWidth(0, 50);
    static const char *const playTypeNames[] = {"选一", "选二", "选三", "选四", "选五",
                                                "选六", "选七", "选八", "选九", "选十"};
    for (int p = 1; p <= lorvik::kPlayTypes; ++p) {
        QTableWidgetItem *header = cells::centred(QString::fromUtf8(playTypeNames[p - 1]));
        header->setToolTip(QStringLiteral("单注返奖率：") +
                           chancetext::percent(lorvik::ticketReturnRate(p)));
        table->setItem(1, prizeColumnOf(p), header);
    }
    table->setFont(cells::tableFont());

    for (int column = 1; column < kColumns; ++column) {
        const bool prize = isPrizeColumn(column);
        table->setItem(2, column,
                       cells::centred(prize ? QStringLiteral("奖金") : QStringLiteral("概率1/N")));
        table->setColumnWidth(column, prize ? 60 : 70);
    }
    for (int hits = 10; hits >= 0; --hits)
        fillHitRow(table, hits);
    return {};
}

std::optional<PrizeRuleView::ReadOut> PrizeRuleView::readOut(const QTableWidget *table, int row,
                                                             int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    if (!item || row == 0 || row == 2 || column == 0 || column >= kColumns)
        return std::nullopt;
    if (row == 1) {
        const double percent = lorvik::totalWinPercent[playTypeOfColumn(column) - 1];
        return ReadOut{item->text(), QString::asprintf("总中奖概率：%5.2f%%", percent)};
    }
    if (row < kFirstHitRow || row > kLastHitRow)
        return std::nullopt;
    const bool prize = isPrizeColumn(column);
    const QString playType = itemText(table, 1, prize ? column : column - 1);
    const QString outcome = playType + QStringLiteral("中") + itemText(table, row, 0);
    if (prize)
        return ReadOut{outcome, QStringLiteral("中奖奖金：") + item->text()};
    bool ok = false;
    const float odds = item->text().toFloat(&ok);
    return ReadOut{outcome, ok ? QString::asprintf("中奖概率：%8.5f%%", 100.0 / odds)
                               : QStringLiteral("中奖概率：-")};
}
