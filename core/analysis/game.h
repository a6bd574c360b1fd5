#ifndef LORVIK_CORE_ANALYSIS_GAME_H
#define LORVIK_CORE_ANALYSIS_GAME_H

#include <array>
#include <cstdint>
#include <vector>

namespace lorvik
{

// The game the engine works in: `numbers` numbers, `drawn` of them drawn, and the prize of a
// ticket by its play type and hit count. Lorvik (80, 20, the prize table) is the default; tests
// use small games they can enumerate whole.
struct Game {
    int numbers = 80;
    int drawn = 20;
    // Prize in tenths of a yuan, [playType][hits], playType 1 .. 10; the floating top prize is
    // taken as 4995428 yuan, as the tables show it.
    std::array<std::array<std::int64_t, 11>, 11> prizeTenths{};

    static Game lorvik();
};

// The chances of a plan's winnings in one draw: each distinct amount, ascending, with its chance.
struct Distribution {
    std::vector<std::int64_t> amountTenths;  // winnings in tenths of a yuan, ascending, distinct
    std::vector<double> chances;             // same length, adding up to 1

    double mean() const;               // yuan
    double standardDeviation() const;  // yuan
    double chanceOfAtLeast(double yuan) const;
};

// Neighbouring amounts of a distribution taken together, so that a table or a chart shows at most
// a given number of rows: winning nothing stays a range of its own, the first a player reads;
// each other range holds as many amounts as the others, the last fewer.
struct AmountRange {
    std::int64_t fromTenths;
    std::int64_t toTenths;
    double chance;
};
std::vector<AmountRange> amountRanges(const Distribution &distribution, int most);

}  // namespace lorvik

#endif
