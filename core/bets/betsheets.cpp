#include "core/bets/betsheets.h"

#include "core/bets/words.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

namespace lorvik
{

namespace
{

std::string number(long long value)
{
    return std::to_string(value);
}

// A figure written plainly; a large one is read out in its tip.
SheetCell figureCell(long long value, CellRole role, const std::string &unit)
{
    SheetCell cell(number(value), role);
    if (text::isLargeFigure(static_cast<double>(value)))
        cell.tip = text::largeFigure(static_cast<double>(value), unit);
    return cell;
}

SheetCell ticketsCell(long long tickets)
{
    return figureCell(tickets, CellRole::Count, "注");
}

SheetCell costCell(long long yuan)
{
    return figureCell(yuan, CellRole::Amount, "元");
}

// A play type's cost in a scheme, marked when it passes what one bet may cost.
SheetCell schemeCostCell(long long yuan)
{
    return figureCell(yuan, yuan > kBetLimit ? CellRole::OverLimit : CellRole::Amount, "元");
}

// Exact winnings: 530.0, 4995427.97.
SheetCell winningsCell(Fen amount)
{
    SheetCell cell(text::yuan(amount), CellRole::Amount);
    if (text::isLargeFigure(yuanValue(amount)))
        cell.tip = text::largeAmount(amount);
    return cell;
}

// A hit count with the chance of its outcome; a multiple bet is one with no bankers.
SheetCell hitsCell(int bankers, int drags, int bankerHits, int dragHits)
{
    return SheetCell(number(dragHits), CellRole::HitCount,
                     outcomeText(bankers, drags, bankerHits, dragHits));
}

// The banker hits shown, which the desktop offers to change in place.
SheetCell chooserCell(int bankerHits)
{
    return SheetCell(number(bankerHits), CellRole::Chooser);
}

// What the first columns count, a column per prize level ("1等个数" .., the no-hit level of 选7 ..
// 选10 last), then the total winnings with what the bet returns as its tip.
SheetRow betHeads(const Bet &bet, SheetRow heads, const std::string &returns)
{
    for (int level = 1; level <= bet.width; ++level)
        heads.emplace_back(level == bet.width && paysForNoHit(bet.playType)
                               ? std::string("0码中个数")
                               : number(level) + "等个数");
    heads.emplace_back("总中奖金额", CellRole::Text, returns);
    return heads;
}

// A row of a bet's table: its tickets at each prize level and their winnings.
void addBetRow(SheetRow &row, const Bet &bet, int outcome)
{
    for (int level = 1; level <= bet.width; ++level)
        row.push_back(ticketsCell(bet.count(outcome, level)));
    row.push_back(winningsCell(bet.winnings(outcome)));
}

// "玩法", 选10 .. 选1, "合计" with what the scheme returns as its tip.
SheetRow schemeHeads(const std::string &returns)
{
    SheetRow heads{"玩法"};
    for (int p = kPlayTypes; p >= 1; --p)
        heads.emplace_back("选" + number(p));
    heads.emplace_back("合计", CellRole::Text, returns);
    return heads;
}

// The costs of the scheme's play types, blank where the scheme has none, and the whole cost.
SheetRow schemeCosts(const Scheme &scheme)
{
    SheetRow row{"投注额"};
    for (const Bet &bet : scheme.bets)
        row.push_back(schemeCostCell(bet.cost()));
    row.resize(kSchemeColumns - 1);
    row.push_back(costCell(scheme.cost));
    return row;
}

// A scheme's winnings in one outcome, each play type's and together. With none of the numbers
// drawn, 选10 .. 选7 win back exactly their cost.
SheetRow schemeWinnings(const Scheme &scheme, SheetCell hits, int outcome)
{
    SheetRow row{std::move(hits)};
    Fen total = 0;
    for (const Bet &bet : scheme.bets) {
        const Fen value = bet.winnings(outcome);
        total += value;
        row.push_back(winningsCell(value));
    }
    row.resize(kSchemeColumns - 1);
    row.push_back(winningsCell(total));
    return row;
}

SheetStatus statusOf(std::string play, long long cost, const BetSummary &summary)
{
    return {std::move(play), "总投注额：" + number(cost) + "元", std::string(),
            betSummaryText(summary)};
}

}  // namespace

Sheet multipleBetSheet(const Bet &bet)
{
    const int covered = bet.numbers;
    Sheet sheet;
    sheet.look = SheetLook::Listing;
    sheet.title =
        number(covered) + "码复式 选" + number(bet.playType) + "游戏复式投注金额及中奖速查表";
    sheet.status = statusOf("选" + number(bet.playType) + "之复式" + number(covered), bet.cost(),
                            summarize(bet));
    SheetSection section{betHeads(bet, {"中号码个数"}, sheet.status.secondTip), {}};
    for (int i = 0; i < bet.rows(); ++i) {
        SheetRow row{hitsCell(0, covered, 0, covered - i)};
        addBetRow(row, bet, i);
        section.rows.push_back(std::move(row));
    }
    sheet.sections.push_back(std::move(section));
    return sheet;
}

Sheet bankerDragBetSheet(const Bet &bet, int bankerHits)
{
    return bankerDragBetSheet(bet, bankerHits, summarize(bet));
}

Sheet bankerDragBetSheet(const Bet &bet, int bankerHits, const BetSummary &summary)
{
    const int bankers = bet.bankers;
    const int drags = bet.numbers;
    const std::string play = "选" + number(bet.playType);
    Sheet sheet;
    sheet.look = SheetLook::Listing;
    sheet.title =
        number(bankers) + "胆" + number(drags) + "拖 " + play + "游戏胆拖投注金额及中奖速查表";
    sheet.status =
        statusOf(play + "之胆" + number(bankers) + "拖" + number(drags), bet.cost(), summary);
    SheetSection section{betHeads(bet, {"中胆码个数", "中拖码个数"}, sheet.status.secondTip), {}};
    const int first = (bankers - bankerHits) * (drags + 1);
    for (int i = 0; i <= drags; ++i) {
        SheetRow row{i == 0 ? chooserCell(bankerHits) : SheetCell(),
                     hitsCell(bankers, drags, bankerHits, drags - i)};
        addBetRow(row, bet, first + i);
        section.rows.push_back(std::move(row));
    }
    sheet.sections.push_back(std::move(section));
    return sheet;
}

Sheet multipleSchemeSheet(const Scheme &scheme)
{
    const int covered = scheme.bets.front().numbers;
    Sheet sheet;
    sheet.look = SheetLook::Listing;
    sheet.title = number(covered) + "码复式糖葫芦投注方案";
    sheet.status = statusOf(number(covered) + "码之复式糖葫芦", scheme.cost, summarize(scheme));
    SheetSection section{schemeHeads(sheet.status.secondTip), {schemeCosts(scheme)}};
    section.rows.push_back(
        {"击中数", SheetCell("中奖情况", CellRole::Text, {}, kSchemeColumns - 1)});
    for (int i = 0; i <= covered; ++i)
        section.rows.push_back(schemeWinnings(scheme, hitsCell(0, covered, 0, covered - i), i));
    sheet.sections.push_back(std::move(section));
    return sheet;
}

Sheet bankerDragSchemeSheet(const Scheme &scheme, int bankerHits)
{
    return bankerDragSchemeSheet(scheme, bankerHits, summarize(scheme));
}

Sheet bankerDragSchemeSheet(const Scheme &scheme, int bankerHits, const BetSummary &summary)
{
    const int bankers = scheme.bets.front().bankers;
    const int drags = scheme.bets.front().numbers;
    const std::string numbers = number(bankers + drags) + "码" + number(bankers) + "胆";
    Sheet sheet;
    sheet.look = SheetLook::Listing;
    sheet.title = numbers + "拖糖葫芦投注方案";
    sheet.status = statusOf(numbers + "之胆拖糖葫芦", scheme.cost, summary);
    sheet.status.third = "选" + number(bankers) + "以下的游戏请考虑采用复式糖葫芦方案";
    SheetSection section{schemeHeads(sheet.status.secondTip), {schemeCosts(scheme)}};
    SheetCell dragHits("中拖码个数");
    dragHits.rowSpan = 2;
    SheetCell winnings("中奖情况", CellRole::Text, {}, kPlayTypes);
    winnings.rowSpan = 2;
    section.rows.push_back({dragHits, winnings, "中胆码个数"});
    section.rows.push_back({chooserCell(bankerHits)});
    const int first = (bankers - bankerHits) * (drags + 1);
    for (int i = 0; i <= drags; ++i)
        section.rows.push_back(
            schemeWinnings(scheme, hitsCell(bankers, drags, bankerHits, drags - i), first + i));
    sheet.sections.push_back(std::move(section));
    return sheet;
}

}  // namespace lorvik
