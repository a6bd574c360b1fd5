/*
 * Words what the bet statistics compute: the chance of one outcome, a bet's summary line by line,
 * and the sheet of prizes with their chances. Chances begin as exact counts of draws, become
 * fractions in chanceOfDraws and are worded by the text helpers; nothing is kept between calls.
 */
#include "core/bets/words.h"

#include "core/bets/betstats.h"
#include "core/rules/rules.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

namespace lorvik
{

std::string outcomeText(int bankers, int drags, int bankerHits, int dragHits)
{
    // Tested ahead of the count, which would be 0 for both impossible cases and could not tell
    // which limit was passed.
    if (bankerHits + dragHits > kDrawn)
        return "不可能出现：每期只开出20个号码";
    const int undrawn = bankers - bankerHits + drags - dragHits;
    // For example, 70 covered numbers with 5 hits leave 65 undrawn, above 80 - 20 = 60.
    if (undrawn > kNumbers - kDrawn)
        return "不可能出现：每期未开出的号码只有60个";
    const long long draws = drawsWithBankerDragHits(bankers, drags, bankerHits, dragHits);
    return "一期开出此结果的概率：" + text::chance(chanceOfDraws(draws));
}

std::string betSummaryText(const BetSummary &summary)
{
    return "中奖概率：" + text::chance(summary.winChance) + "\n回本概率：" +
           text::chance(summary.breakEvenChance) + "\n每期期望中奖金额：" +
           text::decimal(summary.expectedWinnings, 2) + "元\n每期中奖金额标准差：" +
           text::decimal(summary.standardDeviation, 2) + "元\n返奖率：" +
           text::percent(summary.returnRate);
}

Sheet prizeSheet()
{
    Sheet sheet;
    sheet.title = "中奖及其概率表";
    for (int p = 1; p <= kPlayTypes; ++p) {
        SheetSection section{{"选" + std::to_string(p), "奖金（元）", "中奖概率"}, {}};
        for (int h = p; h >= 0; --h) {
            if (prizeTable[size_t(p - 1)][size_t(h)] <= 0)
                continue;
            const std::string prize = text::amount(prizeFen(p, h));
            section.rows.push_back({"中" + std::to_string(h),
                                    p == 10 && h == 10 ? prize + "（浮动）" : prize,
                                    text::chance(chanceOfDraws(drawsWithHits(p, h)))});
        }
        sheet.sections.push_back(std::move(section));
    }
    return sheet;
}

}  // namespace lorvik
