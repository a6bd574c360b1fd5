#include "core/wheel/build.h"

#include "core/bits/wide.h"
#include "core/rules/rules.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// A stored set that fits its parameters and keeps its promise; an empty one otherwise, or when
// cancelled: a lotto design at v = 24 takes seconds to check.
std::vector<WheelTicket> verified(const WheelParams &params,
                                  const std::vector<WheelTicket> &tickets, Progress *progress)
{
    if (tickets.empty() || !checkWheel(params, tickets, progress).holds)
        return {};
    return tickets;
}

bool smaller(const std::vector<WheelTicket> &candidate, const std::vector<WheelTicket> &best)
{
    return !candidate.empty() && (best.empty() || candidate.size() < best.size());
}

}  // namespace

WheelResult buildWheel(const WheelParams &params, const WheelStore &shipped, WheelStore *kept,
                       const WheelSearch &search, Progress *progress)
{
    WheelResult result;
    result.params = params;
    result.lowerBound = wheelLowerBound(params);

    const std::vector<WheelTicket> fromShipped = verified(params, shipped.best(params), progress);
    const std::vector<WheelTicket> fromKept =
        kept ? verified(params, kept->best(params), progress) : std::vector<WheelTicket>();
    std::vector<WheelTicket> best = search.start;
    if (smaller(fromShipped, best)) {
        best = fromShipped;
        result.source = WheelResult::Source::Shipped;
    }
    if (smaller(fromKept, best)) {
        best = fromKept;
        result.source = WheelResult::Source::Kept;
    }
    if (best.empty() || std::int64_t(best.size()) > result.lowerBound) {
        WheelSearch from = search;
        from.start = best;
        from.goal = result.lowerBound;  // nothing smaller exists
        // A stored set comes from a long run that a short search rarely beats: answer in half the
        // time, and let 继续优化 search on.
        if (search.start.empty() && !best.empty())
            from.seconds = search.seconds / 2;
        const std::vector<WheelTicket> found = searchWheel(params, from, progress);
        if (smaller(found, best)) {
            best = found;
            result.source = WheelResult::Source::Search;
        }
    }
    result.tickets = best;
    result.check = checkWheel(params, best, progress);
    if (result.check.holds && kept && result.source == WheelResult::Source::Search &&
        best.size() <= size_t(kMostKeptTickets) && smaller(best, fromShipped))
        result.keptBetter = kept->offer(params, best);
    return result;
}

double chanceOfAtLeastDrawn(int pool, int atLeast)
{
    // Exact counts of draws: C(pool, j) * C(80 - pool, 20 - j) of the C(80, 20) draws have j.
    Uint128 draws = 0;
    for (int j = std::max(atLeast, 0); j <= std::min(pool, kDrawn); ++j)
        draws += static_cast<Uint128>(combination(pool, j)) *
                 static_cast<Uint128>(combination(kNumbers - pool, kDrawn - j));
    return static_cast<double>(static_cast<long double>(draws) /
                               static_cast<long double>(combination(kNumbers, kDrawn)));
}

}  // namespace lorvik
