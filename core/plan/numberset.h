#ifndef LORVIK_CORE_PLAN_NUMBERSET_H
#define LORVIK_CORE_PLAN_NUMBERSET_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace lorvik
{

// A set of the numbers 01 .. 80 as a bit mask, bit n - 1 for number n, so that the numbers two
// sets share are counted with a popcount. A ticket is a set of 1 .. 10 numbers; its play type is
// its size. A draw is a set of 20.
struct NumberSet {
    std::uint64_t low = 0;   // numbers 1 .. 64
    std::uint64_t high = 0;  // numbers 65 .. 80

    // The set of the numbers of any list of ints; numbers outside 01 .. 80 are left out.
    template <typename Numbers> static NumberSet of(const Numbers &numbers)
    {
        NumberSet set;
        for (int number : numbers)
            set.insert(number);
        return set;
    }
    static NumberSet of(std::initializer_list<int> numbers) { return of<>(numbers); }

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
    std::vector<int> numbers() const;
};

}  // namespace lorvik

namespace lorvik::text
{

// Two-digit numbers, ascending, separated by single spaces: "03 11 25 40 77".
std::string numbers(const NumberSet &set);

}  // namespace lorvik::text

#endif
