#include "core/rules/rules.h"

#include <algorithm>

namespace lorvik
{

long long combination(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    const int smaller = std::min(k, n - k);
    // Multiplicative formula: after step i the value is C(n - smaller + i, i), so every
    // division is exact; the 128-bit intermediate holds the product before it.
    Uint128 value = 1;
    for (int i = 1; i <= smaller; ++i)
        value = value * static_cast<unsigned>(n - smaller + i) / static_cast<unsigned>(i);
    return static_cast<long long>(value);
}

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
    return playType >= 7;
}

int upperLevelCount(int playType)
{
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
