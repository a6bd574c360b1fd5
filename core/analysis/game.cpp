/*
 * Turns the prize table into whole tenths of a yuan and reads figures off a one-draw distribution.
 * Sums stay in tenths and are divided by 10 only on return.
 */
#include "core/analysis/game.h"

#include "core/rules/rules.h"

#include <algorithm>
#include <cmath>

namespace lorvik
{

Game Game::lorvik()
{
    Game game;
    // The prize table counts play types from 0, prizeTenths from 1, so its row 0 stays zero.
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h < kHitColumns; ++h)
            game.prizeTenths[size_t(p)][size_t(h)] =
                std::llround(prizeTable[size_t(p - 1)][size_t(h)] * 10);
    return game;
}

double Distribution::mean() const
{
    long double sum = 0;
    for (size_t i = 0; i < amountTenths.size(); ++i)
        sum += (long double)amountTenths[i] * chances[i];
    return double(sum / 10);
}

double Distribution::standardDeviation() const
{
    const long double mu = (long double)mean() * 10;
    long double sum = 0;
    for (size_t i = 0; i < amountTenths.size(); ++i) {
        const long double d = amountTenths[i] - mu;
        sum += d * d * chances[i];
    }
    return double(std::sqrt(sum) / 10);
}

double Distribution::chanceOfAtLeast(double yuan) const
{
    // The small slack keeps a product that rounding left just above a whole tenth from being
    // raised to the next one, which would drop an amount equal to the limit.
    const std::int64_t least = std::int64_t(std::ceil(yuan * 10 - 1e-6));
    double sum = 0;
    for (size_t i = 0; i < amountTenths.size(); ++i)
        if (amountTenths[i] >= least)
            sum += chances[i];
    return sum;
}

std::vector<AmountRange> amountRanges(const Distribution &distribution, int most)
{
    const int amounts = int(distribution.amountTenths.size());
    std::vector<AmountRange> ranges;
    int first = 0;
    if (amounts > most && most > 1 && distribution.amountTenths[0] == 0) {
        ranges.push_back({0, 0, distribution.chances[0]});
        first = 1;
        --most;
    }
    // Rounded up so that the ranges never exceed the limit, which must be at least 1. With 11
    // amounts from 0 and a limit of 4, zero stands alone and the other 10 fall into ranges of 4, 4
    // and 2.
    const int perRange = std::max(1, (amounts - first + most - 1) / most);
    for (; first < amounts; first += perRange) {
        const int last = std::min(first + perRange, amounts) - 1;
        AmountRange range{distribution.amountTenths[size_t(first)],
                          distribution.amountTenths[size_t(last)], 0};
        for (int i = first; i <= last; ++i)
            range.chance += distribution.chances[size_t(i)];
        ranges.push_back(range);
    }
    return ranges;
}

}  // namespace lorvik
