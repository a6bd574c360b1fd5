#include "gui/slip/slipviews.h"

#include "core/files/historysheet.h"

#include "gui/common/chancetext.h"
#include "gui/common/gamerules.h"
#include "gui/common/numberset.h"
#include "gui/common/tablecells.h"

#include <QTableWidget>

#include <algorithm>

namespace
{

const QString kPrizeColumnTitles[] = {QStringLiteral("玩法"), QStringLiteral("中奖条件"),
                                      QStringLiteral("中奖注数"), QStringLiteral("单注奖金"),
                                      QStringLiteral("奖金")};

// The title in row 0 spanning the table and the column headers in row 1.
void fillHead(QTableWidget *table, const QString &title, const QStringList &headers)
{
    table->setColumnCount(headers.size());
    table->setFont(cells::tableFont());
    table->setSpan(0, 0, 1, headers.size());
    table->setItem(0, 0, cells::title(title, cells::kBetTitleBackground));
    for (int column = 0; column < headers.size(); ++column) {
        table->setItem(1, column, cells::centred(headers[column]));
        table->setColumnWidth(column, 100);
    }
}

QString costText(const lorvik::Plan &plan)
{
    return QStringLiteral("总投注额：%1元").arg(lorvik::groupedText(lorvik::planCost(plan)));
}

}  // namespace

TicketListView::TicketListView(QTableWidget *table, lorvik::Plan plan)
    : table(table), plan(std::move(plan))
{
}

StatusTexts TicketListView::build()
{
    const qint64 count = lorvik::ticketCount(plan);
    const int shown = static_cast<int>(qMin<qint64>(count, kMaxRows));
    table->setRowCount(shown + 2);
    fillHead(table, QString::fromStdString(lorvik::planName(plan)) + QStringLiteral(" 单式票"),
             {QStringLiteral("序号"), QStringLiteral("号码")});
    table->setColumnWidth(1, 300);
    int row = 2;
    lorvik::forEachTicket(plan, [&](const lorvik::NumberSet &ticket) {
        table->setItem(row, 0, cells::centred(QString::number(row - 1)));
        table->setItem(row, 1, cells::centred(lorvik::numbersText(ticket)));
        return ++row < shown + 2;
    });
    const QString third =
        count > shown
            ? QStringLiteral("共%1注，表中列出前%2注").arg(chancetext::grouped(count)).arg(shown)
            : QStringLiteral("共%1注").arg(chancetext::grouped(count));
    return {QString::fromStdString(lorvik::planName(plan)), costText(plan), third, QString()};
}

CheckView::CheckView(QTableWidget *table, lorvik::Plan plan, const lorvik::NumberSet &draw)
    : table(table), plan(std::move(plan)), draw(draw)
{
}

StatusTexts CheckView::build()
{
    const lorvik::CheckResult result = lorvik::checkPlan(plan, draw);
    // The prize levels of every play type the plan holds, top prize first, no hit last.
    struct Level {
        int playType;
        int hits;
    };
    QVector<Level> levels;
    for (int p = lorvik::kPlayTypes; p >= 1; --p) {
        qint64 tickets = 0;
        for (qint64 count : result.tickets[p])
            tickets += count;
        if (tickets == 0)
            continue;
        for (int hits = p; hits >= 0; --hits)
            if (lorvik::prizeTable[p - 1][hits] > 0)
                levels.append({p, hits});
    }

    table->setRowCount(levels.size() + 3);
    fillHead(table, QStringLiteral("对奖：") + lorvik::numbersText(draw),
             QStringList(std::begin(kPrizeColumnTitles), std::end(kPrizeColumnTitles)));
    int row = 2;
    for (const Level &level : levels) {
        const qint64 count = result.tickets[level.playType][level.hits];
        const double prize = lorvik::prizeTable[level.playType - 1][level.hits];
        table->setItem(row, 0, cells::centred(QStringLiteral("选%1").arg(level.playType)));
        table->setItem(row, 1, cells::centred(QStringLiteral("中%1").arg(level.hits)));
        table->setItem(row, 2, cells::centred(lorvik::groupedText(count)));
        QTableWidgetItem *single = cells::centred(
            lorvik::amountText(lorvik::Fen(lorvik::prizeFen(level.playType, level.hits))));
        if (level.playType == 10 && level.hits == 10)
            single->setToolTip(QStringLiteral("浮动奖金，按%1元计").arg(prize, 0, 'f', 2));
        table->setItem(row, 3, single);
        const lorvik::Fen won =
            lorvik::Fen(count) * lorvik::Fen(lorvik::prizeFen(level.playType, level.hits));
        table->setItem(row, 4, cells::centred(lorvik::amountText(won)));
        ++row;
    }
    table->setItem(row, 0, cells::centred(QStringLiteral("合计")));
    table->setItem(row, 2, cells::centred(lorvik::groupedText(result.winningTickets())));
    const lorvik::Fen winnings = result.winnings();
    table->setItem(row, 4, cells::centred(lorvik::amountText(winnings)));

    const lorvik::Fen cost = lorvik::Fen(lorvik::planCost(plan)) * lorvik::kFenPerYuan;
    return {QStringLiteral("对奖：") + QString::fromStdString(lorvik::planName(plan)),
            costText(plan),
            QStringLiteral("中奖金额：%1元，净收益：%2元")
                .arg(lorvik::amountText(winnings), lorvik::netAmountText(winnings, cost)),
            QString()};
}

HistoryView::HistoryView(QTableWidget *table, lorvik::Plan plan,
                         std::vector<lorvik::HistoryRow> rows, int drawsInFile)
    : table(table), plan(std::move(plan)), rows(std::move(rows)), drawsInFile(drawsInFile)
{
}

StatusTexts HistoryView::build()
{
    const int shown = qMin(int(rows.size()), TicketListView::kMaxRows);
    const lorvik::Sheet sheet = lorvik::historySheet(plan, rows, shown);
    const lorvik::SheetSection &section = sheet.sections.front();
    QStringList heads;
    for (const lorvik::SheetCell &head : section.heads)
        heads << QString::fromStdString(head.text);
    table->setRowCount(int(section.rows.size()) + 2);
    fillHead(table, QString::fromStdString(sheet.title), heads);
    for (int i = 0; i < int(section.rows.size()); ++i)
        for (int column = 0; column < int(section.rows[size_t(i)].size()); ++column)
            table->setItem(i + 2, column,
                           cells::centred(QString::fromStdString(
                               section.rows[size_t(i)][size_t(column)].text)));
    if (heads.size() > 5)  // the date column
        table->resizeColumnToContents(1);

    QString first = QStringLiteral("历史对奖：%1，%2期")
                        .arg(QString::fromStdString(lorvik::planName(plan)))
                        .arg(int(rows.size()));
    if (int(rows.size()) < drawsInFile)
        first += QStringLiteral("（共%1期，已取消）").arg(drawsInFile);
    QString third = QStringLiteral("历史结果不预示未来开奖");
    if (shown < int(rows.size()))
        third = QStringLiteral("表中列出前%1期，合计为全部%2期；")
                    .arg(chancetext::grouped(shown), chancetext::grouped(int(rows.size()))) +
                third;
    return {first, costText(plan) + QStringLiteral("/期"), third, QString()};
}
