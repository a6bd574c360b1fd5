#ifndef LORVIK_TESTS_CORE_PUBLISHED_H
#define LORVIK_TESTS_CORE_PUBLISHED_H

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

}  // namespace reference

#endif
