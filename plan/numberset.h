#ifndef LORVIK_NUMBERSET_H
#define LORVIK_NUMBERSET_H

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace lorvik
{

// A set of the numbers 01 .. 80 as a bit mask, bit n - 1 for number n, so that the numbers two
// sets share are counted with a popcount. A ticket is a set of 1 .. 10 numbers; its play type is
// its size. A draw is a set of 20.
struct NumberSet {
    quint64 low = 0;   // numbers 1 .. 64
    quint64 high = 0;  // numbers 65 .. 80

    static NumberSet of(const QVector<int> &numbers);

    bool contains(int number) const;
    void insert(int number);
    void remove(int number);
    int size() const { return __builtin_popcountll(low) + __builtin_popcountll(high); }
    bool isEmpty() const { return (low | high) == 0; }
    int common(const NumberSet &other) const
    {
        return __builtin_popcountll(low & other.low) + __builtin_popcountll(high & other.high);
    }
    NumberSet operator|(const NumberSet &other) const
    {
        return {low | other.low, high | other.high};
    }
    NumberSet operator&(const NumberSet &other) const
    {
        return {low & other.low, high & other.high};
    }
    bool operator==(const NumberSet &other) const { return low == other.low && high == other.high; }
    bool operator!=(const NumberSet &other) const { return !(*this == other); }

    // The numbers in ascending order.
    QVector<int> numbers() const;
};

// Two-digit numbers, ascending, separated by single spaces: "03 11 25 40 77".
QString numbersText(const NumberSet &set);

}  // namespace lorvik

#endif
