/*
 * Writes fen amounts and counts as text with integer arithmetic alone, so no digit is lost to
 * rounding. An amount is split into whole yuan, written by digits(), and the remaining fen,
 * written by decimals(). yuan() keeps one decimal even for zero fen, while amount() drops it and
 * groups the thousands.
 */
#include "core/text/amounts.h"

#include <algorithm>

namespace lorvik::text
{

namespace
{

// The digits of a value, a comma between groups of three when `grouping`.
std::string digits(Uint128 value, bool grouping)
{
    std::string text;
    int count = 0;
    // The test comes last so that zero still yields "0".
    do {
        if (grouping && count > 0 && count % 3 == 0)
            text += ',';
        text += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
        ++count;
    } while (value > 0);
    std::reverse(text.begin(), text.end());
    return text;
}

// ".5" for jiao, ".05" or ".45" for fen.
std::string decimals(int fen)
{
    if (fen % 10 == 0)
        return '.' + std::to_string(fen / 10);
    return std::string{'.', static_cast<char>('0' + fen / 10), static_cast<char>('0' + fen % 10)};
}

}  // namespace

std::string yuan(Fen amount)
{
    return digits(amount / kFenPerYuan, false) + decimals(static_cast<int>(amount % kFenPerYuan));
}

std::string netYuan(Fen gained, Fen spent)
{
    return gained >= spent ? yuan(gained - spent) : '-' + yuan(spent - gained);
}

std::string grouped(long long count)
{
    // Adding 1 before negating keeps the lowest long long from overflowing: -2002 gives 2001, then
    // 2002.
    const Uint128 size = count < 0 ? Uint128(-(count + 1)) + 1 : Uint128(count);
    return (count < 0 ? "-" : "") + digits(size, true);
}

std::string amount(Fen amount)
{
    const int fen = static_cast<int>(amount % kFenPerYuan);
    return digits(amount / kFenPerYuan, true) + (fen == 0 ? std::string() : decimals(fen));
}

std::string netAmount(Fen gained, Fen spent)
{
    return gained >= spent ? amount(gained - spent) : '-' + amount(spent - gained);
}

}  // namespace lorvik::text
