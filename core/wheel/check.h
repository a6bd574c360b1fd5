#ifndef LORVIK_CORE_WHEEL_CHECK_H
#define LORVIK_CORE_WHEEL_CHECK_H

#include "core/plan/progress.h"
#include "core/plan/promise.h"

#include <cstdint>
#include <vector>

namespace lorvik
{

// The outcome of checking a promise over every way m of the v numbers can be drawn.
struct WheelCheck {
    bool holds = false;
    bool complete = false;    // false when cancelled before every case was seen
    std::int64_t cases = 0;   // C(v, m): the m-subsets the promise speaks of
    WheelTicket failure = 0;  // an m-subset that no ticket hits t of, when the promise fails
};

// Whether every ticket is `playType` positions below `numbers`.
bool wheelTicketsFit(const WheelParams &params, const std::vector<WheelTicket> &tickets);

// Exact. Tickets that do not fit (wheelTicketsFit) break the promise (with no failure to show);
// parameters that wheelRefusal refuses give an empty check. Progress counts m-sets.
WheelCheck checkWheel(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                      Progress *progress = nullptr);

// Every m-set of the pool that no ticket meets in t numbers: how many, and the first ones.
struct WheelHoles {
    bool complete = false;  // false when cancelled, refused or a ticket lies outside the pool
    std::int64_t cases = 0;
    std::int64_t count = 0;
    std::vector<WheelTicket> first;
};

// Exact, like checkWheel, but tickets may hold any count of the pool's positions (`playType`
// only bounds 保). Lists the first `listed` holes: colexicographic for m = t, else lexicographic.
WheelHoles wheelHoles(const WheelParams &params, const std::vector<WheelTicket> &tickets,
                      size_t listed, Progress *progress = nullptr);

// A proven lower bound on the number of tickets: Schönheim's for coverings (m = t); for lotto
// designs (m > t) the larger of the counting bound (every m-set met in t numbers by a ticket) and
// the union bound (at least v - m + t numbers on tickets), at least 1.
std::int64_t wheelLowerBound(const WheelParams &params);

}  // namespace lorvik

#endif
