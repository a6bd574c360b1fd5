/*
 * Keeps a set of the slip's numbers in two 64-bit words, the word and bit worked out from the
 * number at each access. Numbers outside the range are ignored on insert and remove and are absent
 * for contains, so no shift goes past its word. Listing runs through low and then high, which
 * gives ascending order without sorting.
 */
#include "numberset.h"

#include "gamerules.h"

namespace lorvik
{

namespace
{

bool inRange(int number)
{
    return number >= 1 && number <= kNumbers;
}

}  // namespace

NumberSet NumberSet::of(const QVector<int> &numbers)
{
    NumberSet set;
    for (int number : numbers)
        set.insert(number);
    return set;
}

bool NumberSet::contains(int number) const
{
    if (!inRange(number))
        return false;
    // 64 is bit 63 of low; 80 is bit 15 of high, as 80 - 65 = 15.
    return number <= 64 ? (low >> (number - 1) & 1) : (high >> (number - 65) & 1);
}

void NumberSet::insert(int number)
{
    if (!inRange(number))
        return;
    if (number <= 64)
        low |= quint64(1) << (number - 1);
    else
        high |= quint64(1) << (number - 65);
}

void NumberSet::remove(int number)
{
    if (!inRange(number))
        return;
    if (number <= 64)
        low &= ~(quint64(1) << (number - 1));
    else
        high &= ~(quint64(1) << (number - 65));
}

QVector<int> NumberSet::numbers() const
{
    QVector<int> result;
    result.reserve(size());
    // bits & (bits - 1) clears the lowest set bit: 0x404 gives 3, then 0x400 gives 11.
    for (quint64 bits = low; bits != 0; bits &= bits - 1)
        result.append(__builtin_ctzll(bits) + 1);
    // Only numbers up to 80: stray bits above them are no numbers.
    for (quint64 bits = high & 0xFFFF; bits != 0; bits &= bits - 1)
        result.append(__builtin_ctzll(bits) + 65);
    return result;
}

QString numbersText(const NumberSet &set)
{
    QString text;
    const QVector<int> numbers = set.numbers();
    text.reserve(numbers.size() * 3);
    for (int number : numbers) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char(char('0' + number / 10));
        text += QLatin1Char(char('0' + number % 10));
    }
    return text;
}

}  // namespace lorvik
