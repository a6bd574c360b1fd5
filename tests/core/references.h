#ifndef LORVIK_TESTS_CORE_REFERENCES_H
#define LORVIK_TESTS_CORE_REFERENCES_H

// Independent references of the engine's tests: the published prizes and counts worked out the
// long way.
#include <array>

namespace reference
{

// The prize of one ticket in fen by play type (rows 选1 .. 选10) and hits (columns 0 .. 10),
// written out from the published prize table.
constexpr std::array<std::array<long long, 11>, 10> kPrizeFen{{
    {0, 460, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1900, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 300, 5300, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 300, 500, 10000, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 300, 2100, 100000, 0, 0, 0, 0, 0},
    {0, 0, 0, 300, 1000, 3000, 300000, 0, 0, 0, 0},
    {200, 0, 0, 0, 400, 2800, 28800, 1000000, 0, 0, 0},
    {200, 0, 0, 0, 300, 1000, 8800, 80000, 5000000, 0, 0},
    {200, 0, 0, 0, 300, 500, 2000, 20000, 200000, 30000000, 0},
    {200, 0, 0, 0, 0, 300, 500, 8000, 80000, 800000, 499542797},
}};

using Wide = __int128;

// C(n, k) for n <= 80 from Pascal's rule in 128 bits: a reference that cannot overflow; 0 outside
// 0 <= k <= n.
inline Wide pascal(int n, int k)
{
    static const auto triangle = [] {
        std::array<std::array<Wide, 81>, 81> t{};
        for (int i = 0; i <= 80; ++i) {
            t[i][0] = 1;
            for (int j = 1; j <= i; ++j)
                t[i][j] = t[i - 1][j - 1] + t[i - 1][j];
        }
        return t;
    }();
    return k < 0 || k > n ? 0 : triangle[n][k];
}

// What a banker-drag bet wins in fen, ticket by ticket: every ticket holds the bankers and
// playType - bankers (at least one) of the drags (at most 63), bankerHits of the bankers and the
// first dragHits drags are drawn. A multiple bet is one with no bankers.
inline Wide enumeratedFen(int playType, int bankers, int drags, int bankerHits, int dragHits)
{
    const int need = playType - bankers;
    const unsigned long long drawn = (1ULL << dragHits) - 1;
    Wide total = 0;
    // Each subset of `need` of the drags as a bit mask, in increasing order.
    for (unsigned long long pick = (1ULL << need) - 1; pick < 1ULL << drags;) {
        total += kPrizeFen[playType - 1][bankerHits + __builtin_popcountll(pick & drawn)];
        const unsigned long long lowest = pick & -pick;
        const unsigned long long carried = pick + lowest;
        pick = (((carried ^ pick) >> 2) / lowest) | carried;
    }
    return total;
}

}  // namespace reference

#endif
