/*
 * Shows a reduced bet in a table and sums it up in status texts. build() fills the table from the
 * top: a title, a headed block of label and value rows from statements(), then the pool rows drawn
 * by AnalysisView. The wording of the check, the lower bound and the source comes from small
 * helpers that read the stored result and change nothing.
 */
#include "wheelview.h"

#include "analysisview.h"
#include "chancetext.h"
#include "core/bets/bet.h"
#include "gamerules.h"
#include "numberset.h"
#include "tablecells.h"

#include <QTableWidget>

namespace
{

constexpr int kColumns = 5;

}  // namespace

// The table is held by pointer and must still exist when build() runs. The plan and the result
// must belong together, because the masks in the result are positions in the plan's numbers.
WheelView::WheelView(QTableWidget *table, lorvik::Plan plan, lorvik::WheelResult wheel,
                     lorvik::Analysis analysis)
    : table(table), plan(std::move(plan)), wheel(std::move(wheel)), analysis(std::move(analysis))
{
}

StatusTexts WheelView::build()
{
    const QList<QPair<QString, QString>> lines = statements();
    // Title, header, statements, one more row and the pool: 8 statements and a pool of 10 give 21
    // rows. The rows must exist before they are filled, since QTableWidget takes no item outside
    // its size; the count is set again at the end from the row fillPool returns.
    table->setRowCount(1 + 1 + lines.size() + 1 + int(analysis.pool.size()));
    table->setColumnCount(kColumns);
    table->setFont(cells::tableFont());
    for (int column = 0; column < kColumns; ++column)
        table->setColumnWidth(column, 140);
    table->setSpan(0, 0, 1, kColumns);
    table->setItem(0, 0,
                   cells::title(QStringLiteral("缩水：%1，%2注")
                                    .arg(QString::fromStdString(lorvik::planName(plan)),
                                         chancetext::grouped(wheel.tickets.size())),
                                cells::kBetTitleBackground));

    int row = 1;
    AnalysisView::header(table, row++, {QStringLiteral("缩水方案"), QStringLiteral("说明")});
    for (const auto &[label, value] : lines) {
        table->setItem(row, 0, cells::centred(label));
        table->setSpan(row, 1, 1, kColumns - 1);
        table->setItem(row, 1, cells::centred(value));
        ++row;
    }
    row = AnalysisView::fillPool(table, row, analysis.pool);
    table->setRowCount(row);

    // News of a smaller set takes the place of the check's outcome here; the outcome still stands
    // in the table.
    const QString third =
        wheel.keptBetter ? QStringLiteral("找到更小的缩水，已保存在本机") : verification();
    return {QStringLiteral("缩水：") + QString::fromStdString(lorvik::planName(plan)),
            QStringLiteral("总投注额：%1元").arg(chancetext::grouped(lorvik::planCost(plan))),
            third, QString()};
}

QList<QPair<QString, QString>> WheelView::statements() const
{
    const lorvik::WheelParams &p = wheel.params;
    const qint64 full = lorvik::combination(p.numbers, p.playType);
    const qint64 count = wheel.tickets.size();
    // The share of the full bet that is not bought: 42 tickets out of C(10, 6) = 210 save 1 -
    // 42/210 = 80%. The test for zero avoids a division by zero.
    const double saved = full > 0 ? 1.0 - double(count) / double(full) : 0;
    const double condition = lorvik::chanceOfAtLeastDrawn(p.numbers, p.ifDrawn);
    const double single = lorvik::ticketReturnRate(p.playType);
    return {
        {QStringLiteral("保证"), QStringLiteral("%1个号码中开出至少%2个时，必有一注至少中%3个")
                                     .arg(p.numbers)
                                     .arg(p.ifDrawn)
                                     .arg(p.hits)},
        {QStringLiteral("验证"), verification()},
        {QStringLiteral("注数"), QStringLiteral("%1注，%2元（复式%3注，%4元；少买%5）")
                                     .arg(chancetext::grouped(count))
                                     .arg(chancetext::grouped(lorvik::kTicketPrice * count))
                                     .arg(chancetext::grouped(full))
                                     .arg(chancetext::grouped(lorvik::kTicketPrice * full))
                                     .arg(chancetext::percent(saved))},
        {QStringLiteral("下界"), boundText()},
        {QStringLiteral("来源"), sourceText()},
        {QStringLiteral("保证条件成立的机会"),
         QStringLiteral("每期%1").arg(chancetext::chance(condition))},
        {QStringLiteral("返奖率"), QStringLiteral("%1，选%2单式%3")
                                       .arg(chancetext::percent(analysis.returnRate()))
                                       .arg(p.playType)
                                       .arg(chancetext::percent(single))},
        {QString(), QStringLiteral("缩水不改变每元的期望回报：返奖率与单式相同")},
    };
}

QString WheelView::verification() const
{
    const lorvik::WheelCheck &check = wheel.check;
    const lorvik::WheelParams &p = wheel.params;
    // Must come before the test of the promise: a cancelled check may have found no failure yet,
    // and its holds is false by default, so it would read as a broken promise.
    if (!check.complete)
        return QStringLiteral("验证未完成");
    // The failing draw is a mask over pool positions and is turned back into real numbers for
    // display.
    if (!check.holds)
        return QStringLiteral("验证未通过：开出 %1 时没有一注中%2个")
            .arg(lorvik::numbersText(lorvik::numbersOfMask(plan.numbers, check.failure)))
            .arg(p.hits);
    // For 10 numbers with 5 of them drawn, the count of cases is C(10, 5) = 252.
    return QStringLiteral("已逐一验证开出其中%1个的全部%2种情况，无一例外")
        .arg(p.ifDrawn)
        .arg(chancetext::grouped(check.cases));
}

QString WheelView::boundText() const
{
    // With 42 tickets and a bound of 40 the text says 2 more. At a distance of 0 the set is proven
    // smallest, while a positive distance does not prove that a smaller one exists.
    const qint64 above = wheel.tickets.size() - wheel.lowerBound;
    const QString kind = wheel.params.ifDrawn == wheel.params.hits
                             ? QStringLiteral("理论下界，Schönheim界")
                             : QStringLiteral("理论下界");
    const QString distance = above > 0
                                 ? QStringLiteral("，本方案多%1注").arg(chancetext::grouped(above))
                                 : QStringLiteral("，本方案已是最少");
    return QStringLiteral("至少需要%1注（%2）").arg(chancetext::grouped(wheel.lowerBound), kind) +
           distance;
}

QString WheelView::sourceText() const
{
    // Without a default branch, compilers can warn when a new source has no text here.
    switch (wheel.source) {
    case lorvik::WheelResult::Source::Search:
        return QStringLiteral("本次搜索");
    case lorvik::WheelResult::Source::Shipped:
        return QStringLiteral("随程序提供的最佳结果");
    case lorvik::WheelResult::Source::Kept:
        return QStringLiteral("本机以前找到的最佳结果");
    }
    return QString();
}
