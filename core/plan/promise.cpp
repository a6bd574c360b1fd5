/*
 * Checks a reduced bet's four parameters one rule at a time and returns the first that fails, so
 * parameters that break several rules still get a single reason.
 */
#include "core/plan/promise.h"

#include "core/rules/rules.h"

namespace lorvik
{

Fault wheelRefusal(const WheelParams &params)
{
    const int v = params.numbers, p = params.playType, m = params.ifDrawn, t = params.hits;
    using Code = Fault::Code;
    if (v > kLargestWheelPool)
        return Fault::refusal(Code::WheelPoolTooLarge, kLargestWheelPool);
    if (p > v)
        return Fault::refusal(Code::WheelFewerNumbersThanPlayType, p);
    if (t < 1 || m < 1)
        return Fault::refusal(Code::WheelPromiseBelowOne);
    if (t > p)
        return Fault::refusal(Code::WheelHitsAbovePlayType, t, p);
    if (m > kDrawn)
        return Fault::refusal(Code::WheelIfDrawnAboveDrawn, m, kDrawn);
    // By now m is at most 20, so this matters for small pools: v = 8 with m = 9 stops here.
    if (m > v)
        return Fault::refusal(Code::WheelIfDrawnAboveNumbers, m, v);
    if (t > m)
        return Fault::refusal(Code::WheelHitsAboveIfDrawn, t, m);
    return Fault();
}

}  // namespace lorvik
