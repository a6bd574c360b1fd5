#ifndef LORVIK_WHEELBUILD_H
#define LORVIK_WHEELBUILD_H

#include "fault.h"
#include "plan.h"
#include "wheel.h"

#include <QString>
#include <QVector>

namespace lorvik
{

// A reduced bet as the slip gets it: the set, how its promise was checked, how small a set can
// be and where the set came from.
struct WheelResult {
    enum class Source { Search, Shipped, Kept };

    WheelParams params;
    QVector<WheelTicket> tickets;
    WheelCheck check;
    qint64 lowerBound = 0;
    Source source = Source::Search;
    bool keptBetter = false;  // the search beat every stored set and `kept` now holds it
};

// Larger sets are not kept: they are barely reductions, and the kept file stays small.
constexpr int kMostKeptTickets = 10000;

// The better of the shipped set, the set kept on this machine and a search that starts from the
// better of those two (none when a stored set already meets the lower bound; half the time when
// there is one and no start is given). The result is checked whole; a set the search finds that
// beats both stores goes into `kept`.
WheelResult buildWheel(const WheelParams &params, const WheelStore &shipped, WheelStore *kept,
                       const WheelSearch &search, Progress *progress = nullptr);

// The chance that at least `atLeast` of `pool` chosen numbers are among a draw's numbers: how
// often a reduced bet's promise has anything to keep.
double chanceOfAtLeastDrawn(int pool, int atLeast);

// The parameters of a reduced-bet plan, and the plan of a set built over `numbers`.
WheelParams wheelParamsOf(const Plan &plan);
Plan reducedPlan(const Plan &promised, const QVector<WheelTicket> &tickets);
// The numbers of a mask over the pool's positions (bit i: the i-th smallest number).
NumberSet numbersOfMask(const NumberSet &pool, WheelTicket mask);
// The set of a reduced-bet plan as masks over its numbers.
QVector<WheelTicket> wheelTicketsOf(const Plan &plan);

// The sets kept on this machine: read (a missing file is an empty store) and written whole
// through a SafeFile. The writer returns the fault ("磁盘已满，缩水没有保存，原文件未改动"), or an
// empty text.
WheelStore readKeptWheels(const QString &path, QStringList *problems = nullptr);
QString writeKeptWheels(const WheelStore &store, const QString &path);

}  // namespace lorvik

#endif
