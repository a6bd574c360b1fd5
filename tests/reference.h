#ifndef LORVIK_TESTS_REFERENCE_H
#define LORVIK_TESTS_REFERENCE_H

// References and small builders shared by the logic suites.
#include "core/published.h"
#include "numberset.h"
#include "plan.h"

#include <QString>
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

// What a banker-drag bet wins in fen, ticket by ticket: every ticket holds the bankers and
// playType - bankers (at least one) of the drags (at most 63), bankerHits of the bankers and the
// first dragHits drags are drawn. A multiple bet is one with no bankers.
inline Wide enumeratedFen(int playType, int bankers, int drags, int bankerHits, int dragHits)
{
    const int need = playType - bankers;
    const quint64 drawn = (quint64(1) << dragHits) - 1;
    Wide total = 0;
    // Each subset of `need` of the drags as a bit mask, in increasing order.
    for (quint64 pick = (quint64(1) << need) - 1; pick < quint64(1) << drags;) {
        total += kPrizeFen[playType - 1][bankerHits + __builtin_popcountll(pick & drawn)];
        const quint64 lowest = pick & -pick;
        const quint64 carried = pick + lowest;
        pick = (((carried ^ pick) >> 2) / lowest) | carried;
    }
    return total;
}

// An amount written in yuan with one or two decimals, read back in fen; -1 if it is not so written.
inline Wide fenOfText(const QString &text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    const int decimals = text.size() - point - 1;
    if (point < 1 || decimals < 1 || decimals > 2)
        return -1;
    QString digits = text;
    digits.remove(point, 1);
    Wide fen = 0;
    for (const QChar c : qAsConst(digits)) {
        if (!c.isDigit())
            return -1;
        fen = fen * 10 + c.digitValue();
    }
    return decimals == 1 ? fen * 10 : fen;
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
