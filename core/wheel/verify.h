#ifndef LORVIK_CORE_WHEEL_VERIFY_H
#define LORVIK_CORE_WHEEL_VERIFY_H

#include "core/plan/numberset.h"
#include "core/plan/progress.h"
#include "core/plan/promise.h"
#include "core/text/fault.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// Any list of tickets (built here, opened, pasted from elsewhere) checked against a promise
// 中m保t over the numbers its tickets use.
struct WheelVerdict {
    Fault fault;         // why it could not be checked
    WheelParams params;  // v: the numbers the tickets use; p: the largest ticket
    NumberSet numbers;   // the numbers the tickets use
    bool complete = false;
    std::int64_t cases = 0;        // the m-sets of those numbers
    std::int64_t failing = 0;      // those that no ticket meets in t numbers
    std::vector<NumberSet> holes;  // the first kListedHoles of them

    bool holds() const { return !fault && complete && failing == 0; }
};

constexpr size_t kListedHoles = 10;

WheelVerdict verifyWheel(const std::vector<NumberSet> &tickets, int ifDrawn, int hits,
                         Progress *progress = nullptr);

// The tickets of the largest ticket's size that the plain greedy way adds so that the promise
// holds: none when it holds already.
struct WheelRepair {
    Fault fault;
    std::vector<NumberSet> added;
};

WheelRepair repairWheel(const std::vector<NumberSet> &tickets, int ifDrawn, int hits,
                        Progress *progress = nullptr);

// "已逐一验证全部364种情况，无一例外", or the count of the failing cases; then one line per hole
// listed: "开出 03 08 12 时，没有一注中3个".
std::vector<std::string> verdictLines(const WheelVerdict &verdict);
// "补上5注后保证成立" or "保证已经成立，不需要修补".
std::string repairText(const WheelRepair &repair);

}  // namespace lorvik

#endif
