#ifndef LORVIK_TESTS_REFERENCE_H
#define LORVIK_TESTS_REFERENCE_H

// References and small builders shared by the logic suites.
#include "numberset.h"
#include "plan.h"

#include <QVector>

#include <array>

namespace reference
{

using Wide = __int128;

// C(n, k) for n <= 80 from Pascal's rule in 128 bits: a reference that cannot overflow; 0 outside
// 0 <= k <= n.
inline Wide pascal(int n, int k)
{
    static const auto triangle = [] {
        std::array<std::array<Wide, 81>, 81> t{};
        for (int i = 0; i <= 80; ++i) {
            t[i][0] = 1;
            for (int j = 1; j <= i; ++j)
                t[i][j] = t[i - 1][j - 1] + t[i - 1][j];
        }
        return t;
    }();
    return k < 0 || k > n ? 0 : triangle[n][k];
}

inline lorvik::Plan multiple(int playType, const QVector<int> &numbers)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Multiple;
    plan.playType = playType;
    plan.numbers = lorvik::NumberSet::of(numbers);
    return plan;
}

inline lorvik::Plan bankerDrag(int playType, const QVector<int> &bankers,
                               const QVector<int> &drags)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::BankerDrag;
    plan.playType = playType;
    plan.bankers = lorvik::NumberSet::of(bankers);
    plan.numbers = lorvik::NumberSet::of(drags);
    return plan;
}

inline lorvik::Plan ticketList(const QVector<QVector<int>> &tickets)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    for (const QVector<int> &ticket : tickets)
        plan.tickets.append(lorvik::NumberSet::of(ticket));
    return plan;
}

// first, first + 1, ..., last
inline QVector<int> range(int first, int last)
{
    QVector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

}  // namespace reference

#endif
