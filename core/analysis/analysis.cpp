/*
 * Chooses how a plan is worked out. Multiple and banker-drag plans go to the closed form; ticket
 * lists are enumerated when their pool is small enough and simulated otherwise. After a
 * simulation, a search with a time limit either replaces the largest prize or supplies an upper
 * bound for it. Incomplete plans and cancelled runs both give a default Analysis, so a caller has
 * to look at the progress to tell a cancel apart.
 */
#include "core/analysis/analysis.h"

#include "core/analysis/closedform.h"
#include "core/analysis/enumerate.h"
#include "core/analysis/largestprize.h"
#include "core/analysis/pooltickets.h"
#include "core/analysis/simulate.h"
#include "core/analysis/ticketsums.h"

#include <algorithm>
#include <optional>

namespace lorvik
{

namespace
{

// A multiple or banker-drag plan as the list of its tickets; none when cancelled.
std::optional<Plan> listOf(const Plan &plan, Progress *progress)
{
    Plan list = plan;
    list.kind = Plan::Kind::Tickets;
    list.tickets.clear();
    // Reserved at once (up to 2^24 tickets, 256 MiB): growing moves the whole list at each
    // doubling, half a second at millions of tickets.
    list.tickets.reserve(size_t(std::min<std::int64_t>(ticketCount(plan), std::int64_t(1) << 24)));
    CancelPoll poll(progress, analysis::kWorkPerAsk);
    bool cancelled = false;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        list.tickets.push_back(ticket);
        // Kept outside the lambda because the list alone cannot show whether the walk ended early.
        cancelled = poll.cancelled(16);
        return !cancelled;
    });
    if (cancelled)
        return std::nullopt;
    return list;
}

}  // namespace

namespace detail
{

Analysis enumeratePool(const Plan &plan, const Game &game, Progress *progress, unsigned threads)
{
    return analysis::enumerateTickets(plan, game, progress, threads);
}

bool hasWideKernel()
{
    return analysis::hasWideTicketSums();
}

Analysis simulate(const Plan &plan, const Game &game, std::int64_t draws, Progress *progress,
                  std::uint64_t seed, bool wide, unsigned threads)
{
    if (plan.kind == Plan::Kind::Tickets)
        return analysis::simulateTickets(plan, game, draws, progress, seed, wide, threads);
    const std::optional<Plan> list = listOf(plan, progress);
    if (!list)
        return {};
    return analysis::simulateTickets(*list, game, draws, progress, seed, wide, threads);
}

}  // namespace detail

Analysis analyze(const Plan &plan, const Game &game, Progress *progress, std::uint64_t seed,
                 unsigned threads)
{
    if (incompleteReason(plan))
        return Analysis();
    if (plan.kind != Plan::Kind::Tickets)
        return analysis::analyzeClosedForm(plan, game);
    CancelPoll poll(progress, analysis::kWorkPerAsk);
    NumberSet pool;
    for (const NumberSet &ticket : plan.tickets) {
        if (poll.cancelled(2))
            return {};
        pool = pool | ticket;
    }
    // Numbers shared by tickets count once: tickets 1 to 10 and 5 to 14 make a pool of 14, which
    // is enumerated, while a pool of 25 is simulated.
    if (pool.size() <= kLargestExactPool)
        return analysis::enumerateTickets(plan, game, progress, threads);
    Analysis a =
        analysis::simulateTickets(plan, game, kSimulatedDraws, progress, seed, true, threads);
    if (progress && progress->cancelled())
        return {};
    // The simulation's largest amount is only what it happened to see.
    const LargestPrize largest =
        searchLargestPrize(plan, game, kLargestPrizeMilliseconds, progress);
    // Asked again because the cancel may have come during the search, whose result would then be
    // cut short.
    if (progress && progress->cancelled())
        return {};
    a.largestPrizeProven = largest.proven;
    // Amounts arrive in tenths of a yuan, so 12345 becomes 1234.5. Without a proof the
    // simulation's own largest prize and chance stay, and the bound is added beside them.
    if (largest.proven) {
        a.largestPrize = double(largest.amountTenths) / 10;
        a.largestChance = largest.chance;
    } else {
        a.largestPrizeBound = double(largest.boundTenths) / 10;
    }
    return a;
}

}  // namespace lorvik
