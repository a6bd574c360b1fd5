#ifndef LORVIK_WHEEL_H
#define LORVIK_WHEEL_H

#include "core/plan/progress.h"
#include "core/wheel/params.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace lorvik
{

uint qHash(const WheelParams &params, uint seed = 0);

// The outcome of checking a promise over every way m of the v numbers can be drawn.
struct WheelCheck {
    bool holds = false;
    bool complete = false;    // false when cancelled before every case was seen
    qint64 cases = 0;         // C(v, m): the m-subsets the promise speaks of
    WheelTicket failure = 0;  // an m-subset that no ticket hits t of, when the promise fails
};
// Exact. Tickets that are not `playType` positions below `numbers` break the promise (with no
// failure to show); parameters that wheelRefusal refuses give an empty check. Progress counts
// m-sets.
WheelCheck checkWheel(const WheelParams &params, const QVector<WheelTicket> &tickets,
                      Progress *progress = nullptr);

// A proven lower bound on the number of tickets: Schönheim's for coverings (m = t); for lotto
// designs (m > t) the larger of the counting bound (every m-set met in t numbers by a ticket) and
// the union bound (at least v - m + t numbers on tickets), at least 1.
qint64 wheelLowerBound(const WheelParams &params);

// How long the search runs and where it starts. With `steps` > 0 it stops after that many steps
// of the local search instead of after `seconds`, so that a seed gives the same set every time.
struct WheelSearch {
    double seconds = 2.0;
    qint64 steps = 0;
    quint64 seed = 1;
    QVector<WheelTicket> start;  // a set that keeps the promise, to improve on ("继续优化")
    qint64 goal = 0;             // stop once a set of at most this many tickets is found
};

// The smallest set the search finds that keeps the promise, starting from known constructions
// and improving by local search within the budget. The result always keeps the promise: when
// cancelled it is the best found so far, empty when cancelled before the constructions were
// done. Parameters must pass wheelRefusal (else it is empty).
// Progress counts milliseconds of the budget, or steps. The shipped sets are not looked at: pass
// shippedWheels().best(params) as `start` to build on them.
QVector<WheelTicket> searchWheel(const WheelParams &params, const WheelSearch &search = {},
                                 Progress *progress = nullptr);

// Larger sets are not stored: they are barely reductions, and the stores stay small.
constexpr int kMostKeptTickets = 10000;

// Best sets known, by their parameters, as text: one line per set, "v p m t:" and the tickets as
// hexadecimal masks separated by spaces; '#' starts a comment.
class WheelStore
{
public:
    // Reads a store; lines that do not parse, do not fit their parameters (a play type of 1 to 10
    // that wheelRefusal takes), hold more than kMostKeptTickets tickets or do not keep their
    // promise are left out, each with a problem naming its line. Only the promises are checked,
    // with `progress`; a cancel stops the reading there.
    static WheelStore fromText(const QByteArray &text, QStringList *problems = nullptr,
                               Progress *progress = nullptr);
    QByteArray toText() const;

    // The stored set, or an empty one.
    QVector<WheelTicket> best(const WheelParams &params) const;
    // Keeps the set when none is stored or it is smaller than the stored one; true when kept.
    // The caller has checked it.
    bool offer(const WheelParams &params, const QVector<WheelTicket> &tickets);
    int size() const { return sets.size(); }
    // The parameters of the stored sets, ascending by v, p, m, t.
    QVector<WheelParams> parameters() const;

private:
    QHash<WheelParams, QVector<WheelTicket>> sets;
};

// The sets shipped with the program (":/wheel/wheels.txt"), read and checked on the first call.
// Problems also go to qWarning.
WheelStore shippedWheels(QStringList *problems = nullptr);

}  // namespace lorvik

#endif
