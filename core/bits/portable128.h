/*
 * Implements an unsigned 128-bit integer as a high and a low 64-bit word, usable in constant
 * expressions except for its conversions to floating point. Sums, differences and products rely on
 * the wraparound of unsigned words and pass carries from low to high by hand. Quotient and
 * remainder share one bitwise long division, itself built on the shifts, comparison and
 * subtraction. Compound assignments and the remaining comparisons go through the basic operators,
 * so a change to one of those reaches them too.
 */
#ifndef LORVIK_CORE_BITS_PORTABLE128_H
#define LORVIK_CORE_BITS_PORTABLE128_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace lorvik
{

// An unsigned 128-bit integer in two 64-bit words, for compilers without a native one. It behaves
// as the native type does: arithmetic modulo 2^128, a negative integer converts as its two's
// complement, and conversions to floating point round to nearest.
class PortableUint128
{
public:
    constexpr PortableUint128() = default;
    // Implicit, so a plain integer can stand on either side of an operator; -1 fills both words
    // with ones, giving 2^128 - 1.
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    constexpr PortableUint128(T value)
        : low_(static_cast<std::uint64_t>(value)), high_(signWord(value))
    {
    }
    static constexpr PortableUint128 fromWords(std::uint64_t high, std::uint64_t low)
    {
        PortableUint128 value;
        value.high_ = high;
        value.low_ = low;
        return value;
    }

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // Keeps only the low bits. bool looks at both words, since 2^64 has a low word of 0 and would
    // otherwise turn false.
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    explicit constexpr operator T() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return (low_ | high_) != 0;
        else
            return static_cast<T>(low_);
    }
#if defined(__SIZEOF_INT128__)
    // To the compiler's own types, where there are some: for checking one against the other.
    explicit constexpr operator unsigned __int128() const
    {
        return (static_cast<unsigned __int128>(high_) << 64) | low_;
    }
    // Values from 2^127 up come out negative: all ones gives -1.
    explicit constexpr operator __int128() const
    {
        return static_cast<__int128>(static_cast<unsigned __int128>(*this));
    }
#endif
    explicit operator double() const
    {
        if (high_ == 0)
            return static_cast<double>(low_);
        // The leading 64 bits, any bit below them kept as a sticky last bit: one rounding.
        const int shift = 64 - leadingZeros(high_);  // 1 .. 64
        // Apart from the general case because shifting a 64-bit word by 64 is undefined, as the
        // mask and the low word's shift below would do.
        if (shift == 64)
            return std::ldexp(static_cast<double>(high_ | (low_ != 0)), 64);
        const std::uint64_t lost = low_ & ((std::uint64_t(1) << shift) - 1);
        // Without the sticky bit, a value just above the midpoint of two doubles would look like a
        // tie and could round down. For 2^64 + 1 the shift is 1 and the lost bit is 1, so top is
        // 2^63 + 1; scaling back by a power of two adds no rounding.
        const std::uint64_t top = (high_ << (64 - shift)) | (low_ >> shift) | (lost != 0);
        return std::ldexp(static_cast<double>(top), shift);
    }
    explicit operator long double() const
    {
        // With fewer digits each word could round by itself and the sum once more, so that case
        // takes the double conversion's single rounding.
        if constexpr (std::numeric_limits<long double>::digits >= 64)
            return std::ldexp(static_cast<long double>(high_), 64) +
                   static_cast<long double>(low_);  // both exact: one rounding
        else
            return static_cast<long double>(static_cast<double>(*this));
    }

    friend constexpr PortableUint128 operator+(PortableUint128 a, PortableUint128 b)
    {
        const std::uint64_t low = a.low_ + b.low_;
        // The low sum is below a.low_ exactly when it wrapped: 2^64 - 1 plus 2 leaves 1, and the
        // comparison adds the carry of 1.
        return fromWords(a.high_ + b.high_ + (low < a.low_), low);
    }
    friend constexpr PortableUint128 operator-(PortableUint128 a, PortableUint128 b)
    {
        // Borrows 1 from the high word when b's low word is the larger.
        return fromWords(a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_);
    }
    friend constexpr PortableUint128 operator*(PortableUint128 a, PortableUint128 b)
    {
        PortableUint128 product = wideProduct(a.low_, b.low_);
        // The cross products weigh 2^64, so only their low words count; the product of the two
        // high words weighs 2^128 and drops out.
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr PortableUint128 operator/(PortableUint128 a, PortableUint128 b)
    {
        PortableUint128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return quotient;
    }
    friend constexpr PortableUint128 operator%(PortableUint128 a, PortableUint128 b)
    {
        PortableUint128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return remainder;
    }
    friend constexpr PortableUint128 operator<<(PortableUint128 a, int shift)
    {
        // A shift of 0 would need the low word shifted right by 64, which is undefined. Shifts
        // must lie in 0 to 127.
        if (shift == 0)
            return a;
        if (shift >= 64)
            return fromWords(a.low_ << (shift - 64), 0);
        return fromWords((a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift);
    }
    friend constexpr PortableUint128 operator>>(PortableUint128 a, int shift)
    {
        // Returns early for the same reason as the left shift: the high word would be shifted by
        // 64.
        if (shift == 0)
            return a;
        if (shift >= 64)
            return fromWords(0, a.high_ >> (shift - 64));
        return fromWords(a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift)));
    }
    friend constexpr PortableUint128 operator~(PortableUint128 a)
    {
        return fromWords(~a.high_, ~a.low_);
    }

    constexpr PortableUint128 &operator+=(PortableUint128 b)
    {
        return *this = *this + b;
    }
    constexpr PortableUint128 &operator-=(PortableUint128 b)
    {
        return *this = *this - b;
    }
    constexpr PortableUint128 &operator*=(PortableUint128 b)
    {
        return *this = *this * b;
    }
    constexpr PortableUint128 &operator/=(PortableUint128 b)
    {
        return *this = *this / b;
    }
    constexpr PortableUint128 &operator%=(PortableUint128 b)
    {
        return *this = *this % b;
    }

    friend constexpr bool operator==(PortableUint128 a, PortableUint128 b)
    {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr bool operator!=(PortableUint128 a, PortableUint128 b)
    {
        return !(a == b);
    }
    friend constexpr bool operator<(PortableUint128 a, PortableUint128 b)
    {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(PortableUint128 a, PortableUint128 b)
    {
        return b < a;
    }
    friend constexpr bool operator<=(PortableUint128 a, PortableUint128 b)
    {
        return !(b < a);
    }
    friend constexpr bool operator>=(PortableUint128 a, PortableUint128 b)
    {
        return !(a < b);
    }

    friend constexpr PortableUint128 operator|(PortableUint128 a, PortableUint128 b)
    {
        return fromWords(a.high_ | b.high_, a.low_ | b.low_);
    }

private:
    // The high word of a value widened as two's complement.
    template <class T> static constexpr std::uint64_t signWord(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return value < 0 ? ~std::uint64_t(0) : 0;
        else
            return 0;
    }
    // Counts down from the top bit, so 1 gives 63. A word of 0 gives 64, but the conversion to
    // double handles a zero high word before calling.
    static constexpr int leadingZeros(std::uint64_t word)
    {
        int zeros = 0;
        for (std::uint64_t bit = std::uint64_t(1) << 63; bit != 0 && !(word & bit); bit >>= 1)
            ++zeros;
        return zeros;
    }
    // The full product of two words, by their 32-bit halves.
    static constexpr PortableUint128 wideProduct(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t low = a0 * b0;
        // Taken in two steps because a1 * b0 + a0 * b1 may pass 64 bits. Each step is at most
        // (2^32 - 1)^2 + (2^32 - 1), which stays below 2^64.
        const std::uint64_t middle1 = a1 * b0 + (low >> 32);
        const std::uint64_t middle2 = a0 * b1 + (middle1 & 0xFFFFFFFFu);
        const std::uint64_t high = a1 * b1 + (middle1 >> 32) + (middle2 >> 32);
        return fromWords(high, (middle2 << 32) | (low & 0xFFFFFFFFu));
    }
    // Long division a bit at a time; a divisor of 0 gives 0 and 0, where the native type would
    // trap.
    static constexpr void divide(PortableUint128 a, PortableUint128 b, PortableUint128 &quotient,
                                 PortableUint128 &remainder)
    {
        quotient = 0;
        remainder = 0;
        if (b == PortableUint128(0))
            return;
        for (int bit = 127; bit >= 0; --bit) {
            // Brings down the next bit of a. The remainder so far is at most a >> (bit + 1), below
            // 2^127, so the shift loses nothing. For 7 / 2 the last three steps hold 1, then 3
            // reduced to 1, then 3 reduced to 1: quotient 3, remainder 1.
            remainder = (remainder << 1) | ((a >> bit).low_ & 1);
            if (remainder >= b) {
                remainder -= b;
                quotient = quotient | (PortableUint128(1) << bit);
            }
        }
    }

    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

}  // namespace lorvik

#endif
