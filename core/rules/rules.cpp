/*
 * Reads a play type's prize levels off the prize table; a play type outside 1 to 10 would index
 * past its rows.
 */
#include "core/rules/rules.h"

#include <algorithm>

namespace lorvik
{

int levelCount(int playType)
{
    int count = 0;
    for (double prize : prizeTable[playType - 1])
        if (prize > 0)
            ++count;
    return count;
}

bool paysForNoHit(int playType)
{
    // The shape check in rules.h ties this bound to the table at compile time.
    return playType >= 7;
}

int upperLevelCount(int playType)
{
    // Play type 7 has 5 prizes, one of them for 0 hits, which leaves 4.
    return levelCount(playType) - (paysForNoHit(playType) ? 1 : 0);
}

std::vector<long long> prizesOf(int playType)
{
    std::vector<long long> prizes;
    for (int hits = 0; hits < kHitColumns; ++hits)
        if (const long long prize = prizeFen(playType, hits); prize > 0)
            prizes.push_back(prize);
    return prizes;
}

}  // namespace lorvik
