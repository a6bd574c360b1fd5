#include "core/bets/words.h"

#include "core/bets/betstats.h"
#include "core/rules/rules.h"
#include "core/text/chances.h"

namespace lorvik
{

std::string outcomeText(int bankers, int drags, int bankerHits, int dragHits)
{
    if (bankerHits + dragHits > kDrawn)
        return "不可能出现：每期只开出20个号码";
    const int undrawn = bankers - bankerHits + drags - dragHits;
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

}  // namespace lorvik
