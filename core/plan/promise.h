#ifndef LORVIK_CORE_PLAN_PROMISE_H
#define LORVIK_CORE_PLAN_PROMISE_H

#include "core/text/fault.h"

#include <cstdint>

namespace lorvik
{

// A reduced bet (缩水) is built over at most this many numbers: a ticket is then a 32-bit mask
// of positions in the pool, and the analysis of the set stays exact.
constexpr int kLargestWheelPool = 24;

// The promise of a reduced bet: tickets of `playType` numbers (p) taken from `numbers` numbers
// (v) such that whenever `ifDrawn` (m) of the v numbers are among the drawn, some ticket has at
// least `hits` (t) of its numbers drawn. m = t is a covering design C(v, p, t); m > t a lotto
// design L(v, p, m, t).
struct WheelParams {
    int numbers = 0;
    int playType = 0;
    int ifDrawn = 0;
    int hits = 0;

    bool operator==(const WheelParams &other) const
    {
        return numbers == other.numbers && playType == other.playType && ifDrawn == other.ifDrawn &&
               hits == other.hits;
    }
};

// A ticket of a reduced bet: bit i set when the i-th number of the pool (ascending) is on it.
using WheelTicket = std::uint32_t;

// Why the parameters cannot be built ("保6不能大于选5", …), or no fault.
Fault wheelRefusal(const WheelParams &params);

}  // namespace lorvik

#endif
