#ifndef LORVIK_CORE_BITS_BINOMIAL_H
#define LORVIK_CORE_BITS_BINOMIAL_H

#include "core/bits/wide.h"

// Binomial coefficients C(n, k), 0 outside 0 <= k <= n, in the three forms the engine counts with.
namespace lorvik
{

// Exact for every result below 2^128 (every n up to 127).
Uint128 wideCombination(int n, int k);

// Exact for every result that fits in 64 bits.
long long combination(int n, int k);

// In double for n <= 80 (0 beyond), from Pascal's rule: sums of positive terms, accurate to a few
// units in the last place, and never overflowing where the 64-bit counts would.
double doubleCombination(int n, int k);

}  // namespace lorvik

#endif
