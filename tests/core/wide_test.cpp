/*
 * Checks 128-bit arithmetic and binomial coefficients against answers obtained another way.
 * PortableUint128 is first held to results worked out by hand, then, where the compiler has
 * unsigned __int128, to that type on random and edge operands. The binomials are then compared
 * with Pascal's triangle, whose reference values engineWide() turns into the engine's Uint128 so
 * that both sides share a type.
 */
#include "core/bits/binomial.h"
#include "core/bits/portable128.h"
#include "core/bits/wide.h"
#include "core/random/random.h"
#include "references.h"

#include "doctest.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

std::string decimal(PortableUint128 value)
{
    // Digits come out lowest first, so each goes in at the front: 120 gives "0", "20", "120". The
    // do loop runs once even for zero, which therefore prints as "0" and not as an empty text.
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return text;
}

// A reference value as the engine's type, whichever it is.
Uint128 engineWide(reference::Wide x)
{
    return (Uint128(std::uint64_t(x >> 64)) << 64) + Uint128(std::uint64_t(x));
}

}  // namespace

// Values worked out by hand: carries between the words, the full product of two words, and
// division across them.
TEST_CASE("the portable 128-bit integer by hand")
{
    using U = PortableUint128;
    const U max64 = ~std::uint64_t(0);
    CHECK(max64 + 1 == U::fromWords(1, 0));
    CHECK(U::fromWords(1, 0) - 1 == max64);
    CHECK(U(0) - 1 == U::fromWords(~std::uint64_t(0), ~std::uint64_t(0)));
    // A negative int must fill the high word with ones too, as conversion to a built-in unsigned
    // type does.
    CHECK(U(-1) == ~U(0));
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1.
    CHECK(max64 * max64 == U::fromWords(~std::uint64_t(0) - 1, 1));
    CHECK(decimal(U::fromWords(~std::uint64_t(0), ~std::uint64_t(0))) ==
          "340282366920938463463374607431768211455");
    CHECK(decimal(U(1) << 100) == "1267650600228229401496703205376");
    CHECK(((U(1) << 100) >> 99) == 2);
    CHECK((U(1) << 100) / (U(1) << 37) == (U(1) << 63));
    CHECK(U::fromWords(5, 7) % U::fromWords(1, 0) == 7);
    CHECK(U::fromWords(1, 0) > max64);
    CHECK(!(U::fromWords(1, 0) < max64));
    CHECK(static_cast<double>(U(1) << 100) == 0x1p100);
    // 2^64 + 1 rounds to 2^64 in double; 2^65 + 2^12 + 1 rounds up past the tie.
    CHECK(static_cast<double>(U::fromWords(1, 1)) == 0x1p64);
    // Doubles from 2^65 to 2^66 lie 2^13 apart, so 0x1000 is exactly half a step and the last 1
    // decides. Dropping it would leave a tie, which rounds to even, 2^65.
    CHECK(static_cast<double>(U::fromWords(2, 0x1001)) == 0x1p65 + 0x1p13);
    CHECK(static_cast<int>(U(1234567) % 1000) == 567);
}

#if defined(__SIZEOF_INT128__)
// Every operation the engine uses, against the compiler's own type, on random values of every
// size and on the edges.
TEST_CASE("the portable 128-bit integer agrees with the native one")
{
    using N = unsigned __int128;
    using U = PortableUint128;
    const auto native = [](U x) { return (N(x.high()) << 64) | x.low(); };
    const auto portable = [](N x) {
        return U::fromWords(std::uint64_t(x >> 64), std::uint64_t(x));
    };
    Random random(128);
    std::vector<N> values = {0, 1, 2, 10, ~std::uint64_t(0), N(1) << 64, ~N(0), ~N(0) - 1};
    for (int i = 0; i < 200; ++i) {
        const N word = (N(random.next()) << 64) | random.next();
        values.push_back(word >> random.below(128));
    }
    for (const N a : values) {
        const U x = portable(a);
        CHECK(native(x) == a);
        CHECK(static_cast<double>(x) == static_cast<double>(a));
        CHECK(static_cast<long double>(x) == static_cast<long double>(a));
        CHECK(static_cast<std::uint64_t>(x) == static_cast<std::uint64_t>(a));
        const int shift = int(random.below(128));
        CHECK(native(x << shift) == a << shift);
        CHECK(native(x >> shift) == a >> shift);
        CHECK(native(~x) == ~a);
        const std::int64_t small = std::int64_t(random.next());
        CHECK(native(U(small)) == N(small));
        // One operand comes from the same list, so zeros and equal pairs can occur; the other fits
        // in the low word.
        for (const N b : {values[size_t(random.below(std::uint32_t(values.size())))],
                          N(random.next() >> random.below(64))}) {
            const U y = portable(b);
            CHECK(native(x + y) == a + b);
            CHECK(native(x - y) == a - b);
            CHECK(native(x * y) == a * b);
            CHECK((x < y) == (a < b));
            CHECK((x == y) == (a == b));
            if (b != 0) {
                CHECK(native(x / y) == a / b);
                CHECK(native(x % y) == a % b);
            }
        }
    }
}
#endif

// C(n, k) in its three forms against Pascal's triangle in 128 bits.
TEST_CASE("binomial coefficients")
{
    for (int n = 0; n <= 80; ++n) {
        // k runs one step past both ends, so arguments outside 0..n are compared as well.
        for (int k = -1; k <= n + 1; ++k) {
            const reference::Wide exact = reference::pascal(n, k);
            CHECK(wideCombination(n, k) == engineWide(exact));
            // combination() is compared as a signed 64-bit value, so larger results, such as C(80,
            // 40), about 1.07e23, are left to the other two forms.
            if (exact < (reference::Wide(1) << 63))
                CHECK(combination(n, k) == (long long)exact);
            // The tolerance is relative: where the exact value is 0 it is 0 too, and the double
            // must match exactly.
            CHECK(std::abs(doubleCombination(n, k) - double(exact)) <= 1e-14 * double(exact));
        }
    }
    CHECK(doubleCombination(81, 1) == 0);
    CHECK(combination(80, 20) == 3535316142212174320LL);
    // Beyond Pascal's rows, exact past 64 bits: C(100, 50) = 100891344545564193334812497256.
    CHECK(wideCombination(100, 50) ==
          Uint128(100891344545564193ULL) * Uint128(1000000000000ULL) + Uint128(334812497256ULL));
}
