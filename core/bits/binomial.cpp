/*
 * Computes binomial coefficients by exact 128-bit products, which combination narrows to 64 bits,
 * and by lookup in a table of doubles filled once on first use.
 */
#include "core/bits/binomial.h"

#include <algorithm>
#include <array>

namespace lorvik
{

namespace
{

constexpr int kPascalRows = 80;

}  // namespace

Uint128 wideCombination(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    const int smaller = std::min(k, n - k);
    // Multiplicative formula: after step i the value is C(n - smaller + i, i), so every division
    // is exact.
    Uint128 value = 1;
    // C(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10; dividing before multiplying would truncate.
    for (int i = 1; i <= smaller; ++i)
        value = value * Uint128(n - smaller + i) / Uint128(i);
    return value;
}

long long combination(int n, int k)
{
    return static_cast<long long>(wideCombination(n, k));
}

double doubleCombination(int n, int k)
{
    static const auto table = [] {
        std::array<std::array<double, kPascalRows + 1>, kPascalRows + 1> t{};
        for (int i = 0; i <= kPascalRows; ++i) {
            t[i][0] = 1;
            // At j == i the second term is still 0 from the initializer.
            for (int j = 1; j <= i; ++j)
                t[i][j] = t[i - 1][j - 1] + t[i - 1][j];
        }
        return t;
    }();
    if (n < 0 || n > kPascalRows || k < 0 || k > n)
        return 0;
    return table[size_t(n)][size_t(k)];
}

}  // namespace lorvik
