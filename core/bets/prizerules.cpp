#include "core/bets/prizerules.h"

#include "core/bets/bet.h"
#include "core/text/chances.h"

#include <cstdio>

namespace lorvik
{

namespace
{

// The grid: the hit counts in column 0, 选十's prizes and odds in columns 1 and 2 down to 选一's
// in 19 and 20; the play types' heads in row 1, the prize and odds heads in row 2, then 10 hits
// in row 3 down to none in row 13.
constexpr int kColumns = 1 + 2 * kPlayTypes;
constexpr int kPlayTypeRow = 1;
constexpr int kFirstHitRow = 3;
constexpr int kLastHitRow = kFirstHitRow + kPlayTypes;
constexpr double kMarkedPrize = 200;  // outcomes paying at most this many yuan are marked

constexpr int playTypeOfColumn(int column)
{
    return kPlayTypes - (column - 1) / 2;
}

constexpr bool isPrizeColumn(int column)
{
    return column % 2 == 1;
}

const char *const kPlayTypeNames[kPlayTypes] = {"选一", "选二", "选三", "选四", "选五",
                                                "选六", "选七", "选八", "选九", "选十"};

std::string printed(const char *format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

double prizeOf(int playType, int hits)
{
    return prizeTable[size_t(playType - 1)][size_t(hits)];
}

int oddsOf(int playType, int hits)
{
    return oddsTable[size_t(playType - 1)][size_t(hits)];
}

bool isFloating(int playType, int hits)
{
    return playType == kPlayTypes && hits == kPlayTypes;
}

// 4.6, 1000, 浮动 for the top prize of 选十, "-" where nothing is paid.
std::string prizeText(int playType, int hits)
{
    if (prizeOf(playType, hits) <= 0)
        return "-";
    return isFloating(playType, hits) ? "浮动" : printed("%g", prizeOf(playType, hits));
}

std::string oddsText(int playType, int hits)
{
    const int odds = oddsOf(playType, hits);
    return odds > 0 ? std::to_string(odds) : "-";
}

// What this outcome adds to one ticket's expected prize.
std::string expectedShareTip(int playType, int hits)
{
    const double chance = chanceOfDraws(drawsWithHits(playType, hits));
    return "每注期望奖金中的份额：" + text::decimal(chance * prizeOf(playType, hits), 4) + "元";
}

SheetRow headsRow()
{
    SheetCell hits("中奖号码个数");
    hits.rowSpan = 2;
    SheetRow heads{hits};
    for (int p = kPlayTypes; p >= 1; --p)
        heads.emplace_back(kPlayTypeNames[p - 1], CellRole::Text,
                           "单注返奖率：" + text::percent(ticketReturnRate(p)), 2);
    return heads;
}

SheetRow hitRow(int hits)
{
    SheetRow row{SheetCell(std::to_string(hits), CellRole::HitCount)};
    for (int p = kPlayTypes; p >= 1; --p) {
        const bool pays = prizeOf(p, hits) > 0;
        SheetCell prize(prizeText(p, hits), CellRole::Amount,
                        pays ? expectedShareTip(p, hits) : std::string());
        SheetCell odds(oddsText(p, hits), CellRole::Chance);
        prize.marked = odds.marked =
            pays && prizeOf(p, hits) <= kMarkedPrize && !isFloating(p, hits);
        row.push_back(std::move(prize));
        row.push_back(std::move(odds));
    }
    return row;
}

// The two lines of a read-out.
SheetStatus readOut(std::string first, std::string second)
{
    SheetStatus status;
    status.first = std::move(first);
    status.second = std::move(second);
    return status;
}

}  // namespace

Sheet prizeRulesSheet()
{
    Sheet sheet;
    sheet.title = "Lorvik各游戏中奖条件、奖金及其概率";
    sheet.look = SheetLook::Rules;
    SheetSection section{headsRow(), {}};
    SheetRow kinds;
    for (int p = kPlayTypes; p >= 1; --p) {
        kinds.emplace_back("奖金");
        kinds.emplace_back("概率1/N");
    }
    section.rows.push_back(std::move(kinds));
    for (int hits = kPlayTypes; hits >= 0; --hits)
        section.rows.push_back(hitRow(hits));
    sheet.sections.push_back(std::move(section));
    return sheet;
}

SheetStatus prizeRulesReadOut(int row, int column)
{
    if (column < 1 || column >= kColumns)
        return {};
    const int playType = playTypeOfColumn(column);
    const std::string name = kPlayTypeNames[playType - 1];
    if (row == kPlayTypeRow) {
        if (!isPrizeColumn(column))  // the second column under the play type's head
            return {};
        return readOut(name, printed("总中奖概率：%5.2f%%", totalWinPercent[size_t(playType - 1)]));
    }
    if (row < kFirstHitRow || row > kLastHitRow)
        return {};
    const int hits = kLastHitRow - row;
    const std::string outcome = name + "中" + std::to_string(hits);
    if (isPrizeColumn(column))
        return readOut(outcome, "中奖奖金：" + prizeText(playType, hits));
    const int odds = oddsOf(playType, hits);
    return readOut(outcome, odds > 0 ? printed("中奖概率：%8.5f%%", 100.0 / odds) : "中奖概率：-");
}

}  // namespace lorvik
