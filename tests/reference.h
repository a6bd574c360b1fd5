/*
 * Turns the short forms in which tests state their cases into plans, number lists and exact
 * amounts. Lists, often made by range, pass through NumberSet::of into a plan of one of three
 * kinds, ready for the engine. The functions share no state and return by value.
 */
#ifndef LORVIK_TESTS_REFERENCE_H
#define LORVIK_TESTS_REFERENCE_H

// References and small builders shared by the logic suites.
#include "core/plan/plan.h"
#include "core/references.h"
#include "gui/common/numberset.h"

#include <QString>
#include <QVector>

#include <array>

namespace reference
{

// An amount written in yuan with one or two decimals, read back in fen; -1 if it is not so written.
inline Wide fenOfText(const QString &text)
{
    // Without a point this is -1, which the check below rejects along with a leading point such as
    // ".50".
    const int point = text.indexOf(QLatin1Char('.'));
    const int decimals = text.size() - point - 1;
    if (point < 1 || decimals < 1 || decimals > 2)
        return -1;
    QString digits = text;
    digits.remove(point, 1);
    Wide fen = 0;
    for (const QChar c : qAsConst(digits)) {
        // Also catches a sign or a second point, so no accepted amount is negative and -1 stays
        // unambiguous.
        if (!c.isDigit())
            return -1;
        fen = fen * 10 + c.digitValue();
    }
    // "12.5" gives the digits 125 and so 1250 fen; "12.50" gives 1250 directly.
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

inline lorvik::Plan bankerDrag(int playType, const QVector<int> &bankers, const QVector<int> &drags)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::BankerDrag;
    plan.playType = playType;
    plan.bankers = lorvik::NumberSet::of(bankers);
    // A banker-drag plan keeps its drags in numbers, the field a multiple plan uses for its whole
    // choice.
    plan.numbers = lorvik::NumberSet::of(drags);
    return plan;
}

inline lorvik::Plan ticketList(const QVector<QVector<int>> &tickets)
{
    lorvik::Plan plan;
    plan.kind = lorvik::Plan::Kind::Tickets;
    for (const QVector<int> &ticket : tickets)
        plan.tickets.push_back(lorvik::NumberSet::of(ticket));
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
