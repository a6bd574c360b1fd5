/*
 * Stores the numbers 1 to 80 in two 64-bit words and lists or prints them in ascending order.
 * Reading and changing a set pass the same range check first, so an outside number is never
 * contained and changes nothing. The text form is built from the ascending list.
 */
#include "core/plan/numberset.h"

#include "core/rules/rules.h"

namespace lorvik
{

namespace
{

bool inRange(int number)
{
    // Also keeps the callers' shift counts within 0 to 63; other counts would be undefined.
    return number >= 1 && number <= kNumbers;
}

}  // namespace

bool NumberSet::contains(int number) const
{
    if (!inRange(number))
        return false;
    // Number 64 is the top bit of `low`, 65 the bottom bit of `high`.
    return number <= 64 ? (low >> (number - 1) & 1) : (high >> (number - 65) & 1);
}

void NumberSet::insert(int number)
{
    if (!inRange(number))
        return;
    if (number <= 64)
        low |= std::uint64_t(1) << (number - 1);
    else
        high |= std::uint64_t(1) << (number - 65);
}

void NumberSet::remove(int number)
{
    if (!inRange(number))
        return;
    if (number <= 64)
        low &= ~(std::uint64_t(1) << (number - 1));
    else
        high &= ~(std::uint64_t(1) << (number - 65));
}

std::vector<int> NumberSet::numbers() const
{
    std::vector<int> result;
    // size() counts stray bits too, so this is an upper bound.
    result.reserve(size_t(size()));
    for (std::uint64_t bits = low; bits != 0; bits &= bits - 1)
        result.push_back(__builtin_ctzll(bits) + 1);
    // Only numbers up to 80: stray bits above them are no numbers.
    for (std::uint64_t bits = high & 0xFFFF; bits != 0; bits &= bits - 1)
        result.push_back(__builtin_ctzll(bits) + 65);
    return result;
}

}  // namespace lorvik

namespace lorvik::text
{

std::string numbers(const NumberSet &set)
{
    std::string text;
    text.reserve(size_t(set.size()) * 3);
    for (int number : set.numbers()) {
        if (!text.empty())
            text += ' ';
        text += char('0' + number / 10);
        text += char('0' + number % 10);
    }
    return text;
}

}  // namespace lorvik::text
