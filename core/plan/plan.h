#ifndef LORVIK_CORE_PLAN_PLAN_H
#define LORVIK_CORE_PLAN_PLAN_H

#include "core/plan/numberset.h"
#include "core/rules/rules.h"
#include "core/text/fault.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lorvik
{

// What a player buys: a multiple bet (every ticket of the play type over the picked numbers), a
// banker-drag bet (the bankers on every ticket, the rest from the drags) or a list of tickets,
// whose play types may differ. A reduced bet (缩水) is a list of tickets of one play type over
// the picked numbers, with the promise it was built to keep.
struct Plan {
    enum class Kind { Multiple, BankerDrag, Tickets };
    // If `ifDrawn` of the picked numbers are drawn, some ticket hits at least `hits`.
    struct Promise {
        int ifDrawn = 0;
        int hits = 0;
        bool operator==(const Promise &other) const
        {
            return ifDrawn == other.ifDrawn && hits == other.hits;
        }
    };

    Kind kind = Kind::Multiple;
    int playType = 1;   // Multiple, BankerDrag and a reduced bet
    NumberSet numbers;  // Multiple and a reduced bet: the picked numbers; BankerDrag: the drags
    NumberSet bankers;  // BankerDrag
    std::vector<NumberSet> tickets;  // Tickets
    Promise promise;                 // a reduced bet: ifDrawn > 0

    bool isReduced() const { return kind == Kind::Tickets && promise.ifDrawn > 0; }

    // Equal in kind and in the fields that kind uses.
    bool operator==(const Plan &other) const;
};

// Why the plan buys no ticket yet (worded "选5至少要选5个号码", "胆码最多4个",
// "胆码加拖码至少要6个", "还没有注", "保6不能大于选5…"), or no fault when it is complete.
Fault incompleteReason(const Plan &plan);

// Exact number of tickets and cost in yuan: 0 for an incomplete plan.
std::int64_t ticketCount(const Plan &plan);
std::int64_t planCost(const Plan &plan);

// The slip's summary: "选5 复式 10个号码：252注，504元", "选6 胆拖 2胆8拖：70注，140元",
// "单式票 12注：24元", "选5 缩水 14码 中3保3：43注，86元（复式2002注，4004元）"; or the reason
// the plan is incomplete.
std::string planSummary(const Plan &plan);

// A short name for the status bar: "选5复式10码", "选6胆拖2胆8拖", "单式票12注",
// "选5缩水14码中3保3".
std::string planName(const Plan &plan);

// Every ticket of a complete plan, in lexicographic order of their ascending numbers (a ticket
// list in its own order), until `visit` returns false.
void forEachTicket(const Plan &plan, const std::function<bool(const NumberSet &)> &visit);

// The ticket at `rank` (0-based) in that order, for any plan; rank < ticketCount(plan).
NumberSet ticketAt(const Plan &plan, std::int64_t rank);

// How many tickets of each play type hit each number of drawn numbers: tickets[p][h] for play
// type p (1 .. 10) and hit count h (0 .. 10), with the prize they win.
struct CheckResult {
    std::array<std::array<std::int64_t, 11>, 11> tickets{};

    std::int64_t winningTickets() const;  // tickets with a prize
    double prize() const;                 // yuan, from the stored prizes
    Fen winnings() const;                 // the same, exact
};

// The result of a draw for a plan: closed-form counting for multiple and banker-drag plans
// (immediate at any size), one popcount per ticket for ticket lists.
CheckResult checkPlan(const Plan &plan, const NumberSet &draw);

// The same by looking at every ticket, whatever the plan: the reference the closed form must
// agree with.
CheckResult checkEachTicket(const Plan &plan, const NumberSet &draw);

}  // namespace lorvik

#endif
