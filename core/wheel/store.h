#ifndef LORVIK_CORE_WHEEL_STORE_H
#define LORVIK_CORE_WHEEL_STORE_H

#include "core/plan/progress.h"
#include "core/text/fault.h"
#include "core/plan/promise.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik
{

// Larger sets are not stored: they are barely reductions, and the stores stay small.
constexpr int kMostKeptTickets = 10000;

// A line of a store's text that was left out, and why (a WheelLine… fault); worded by
// text::lineFault(line, fault): "line 3: a set that does not keep its promise".
struct WheelStoreProblem {
    int line = 0;  // from 1
    Fault fault;
};

// Best sets known, by their parameters, as text: one line per set, "v p m t:" and the tickets as
// hexadecimal masks separated by spaces; '#' starts a comment.
class WheelStore
{
public:
    // Reads a store; lines that do not parse, do not fit their parameters (a play type of 1 to 10
    // that wheelRefusal takes), hold more than kMostKeptTickets tickets or do not keep their
    // promise are left out, each with a problem naming its line. Only the promises are checked,
    // with `progress`; a cancel stops the reading there.
    static WheelStore fromText(std::string_view text,
                               std::vector<WheelStoreProblem> *problems = nullptr,
                               Progress *progress = nullptr);
    std::string toText() const;

    // The stored set, or an empty one.
    std::vector<WheelTicket> best(const WheelParams &params) const;
    // Keeps the set when none is stored or it is smaller than the stored one; true when kept.
    // The caller has checked it.
    bool offer(const WheelParams &params, const std::vector<WheelTicket> &tickets);
    int size() const { return int(sets.size()); }
    // The parameters of the stored sets, ascending by v, p, m, t.
    std::vector<WheelParams> parameters() const;

private:
    struct Order {
        bool operator()(const WheelParams &a, const WheelParams &b) const;
    };
    std::map<WheelParams, std::vector<WheelTicket>, Order> sets;
};

}  // namespace lorvik

#endif
