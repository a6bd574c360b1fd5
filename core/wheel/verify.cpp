/*
 * Checks a free list of tickets against a promise, or finds the tickets to add so that it holds,
 * and words both outcomes. Both ways start in promiseOf, which derives the pool and the parameters
 * from the tickets themselves and may refuse them. The tickets then become masks over that pool
 * for the hole count or the greedy repair, and resulting masks are turned back into numbers with
 * the same pool. A fault ends the work early and takes the place of the result in the wording.
 */
#include "core/wheel/verify.h"

#include "core/plan/reduced.h"
#include "core/text/amounts.h"
#include "core/wheel/check.h"
#include "core/wheel/greedy.h"

#include <algorithm>

namespace lorvik
{

namespace
{

// The promise over the tickets' numbers, or why it cannot be checked there.
WheelVerdict promiseOf(const std::vector<NumberSet> &tickets, int ifDrawn, int hits)
{
    WheelVerdict verdict;
    if (tickets.empty()) {
        verdict.fault = Fault::of(Fault::Code::PlanNoTickets);
        return verdict;
    }
    int largest = 0;
    for (const NumberSet &ticket : tickets) {
        // The pool is the union of the tickets, and the play type is the size of the largest:
        // {1,2,3} and {3,4,5,6} give 6 numbers and a play type of 4.
        verdict.numbers = verdict.numbers | ticket;
        largest = std::max(largest, ticket.size());
    }
    verdict.params = {verdict.numbers.size(), largest, ifDrawn, hits};
    if (verdict.params.numbers > kLargestWheelPool)
        verdict.fault = Fault::refusal(Fault::Code::VerifyPoolTooLarge, verdict.params.numbers,
                                       kLargestWheelPool);
    else
        verdict.fault = wheelRefusal(verdict.params);
    return verdict;
}

std::vector<WheelTicket> masksOf(const NumberSet &pool, const std::vector<NumberSet> &tickets)
{
    // Mask bits are places within `pool`, so numbersOfMask must be given this same pool to read
    // masks back.
    Plan plan;
    plan.numbers = pool;
    plan.tickets = tickets;
    return wheelTicketsOf(plan);
}

}  // namespace

WheelVerdict verifyWheel(const std::vector<NumberSet> &tickets, int ifDrawn, int hits,
                         Progress *progress)
{
    WheelVerdict verdict = promiseOf(tickets, ifDrawn, hits);
    if (verdict.fault)
        return verdict;
    const WheelHoles holes =
        wheelHoles(verdict.params, masksOf(verdict.numbers, tickets), kListedHoles, progress);
    verdict.complete = holes.complete;
    verdict.cases = holes.cases;
    verdict.failing = holes.count;
    for (WheelTicket hole : holes.first)
        verdict.holes.push_back(numbersOfMask(verdict.numbers, hole));
    // The counts and holes found before the cancel stay in the verdict, but the fault makes
    // holds() false and verdictLines shows only the fault.
    if (!holes.complete)
        verdict.fault = Fault::of(Fault::Code::Cancelled);
    return verdict;
}

WheelRepair repairWheel(const std::vector<NumberSet> &tickets, int ifDrawn, int hits,
                        Progress *progress)
{
    WheelRepair repair;
    const WheelVerdict promise = promiseOf(tickets, ifDrawn, hits);
    // Assigns and tests at once: a refused promise passes its fault on to the repair.
    if ((repair.fault = promise.fault))
        return repair;
    const auto added = greedyRepair(promise.params, masksOf(promise.numbers, tickets), progress);
    // No result can mean a cancel or a repair that grew too large, and only `progress` tells them
    // apart. An empty list is a result: nothing needs adding.
    if (!added) {
        repair.fault = Fault::of(progress && progress->cancelled() ? Fault::Code::Cancelled
                                                                   : Fault::Code::RepairTooLarge);
        return repair;
    }
    for (WheelTicket ticket : *added)
        repair.added.push_back(numbersOfMask(promise.numbers, ticket));
    return repair;
}

std::vector<std::string> verdictLines(const WheelVerdict &verdict)
{
    if (verdict.fault)
        return {text::fault(verdict.fault)};
    const WheelParams &p = verdict.params;
    const std::string promise = std::to_string(p.numbers) + "个号码中开出" +
                                std::to_string(p.ifDrawn) + "个，保证至少有一注中" +
                                std::to_string(p.hits) + "个：";
    if (verdict.failing == 0)
        return {promise + "已逐一验证全部" + text::grouped(verdict.cases) + "种情况，无一例外"};
    // The note that only the first holes follow appears just when some are not listed: 25 failing
    // cases with 10 listed get it, 3 with 3 listed do not.
    std::vector<std::string> lines{promise + "验证未通过，全部" + text::grouped(verdict.cases) +
                                   "种情况中有" + text::grouped(verdict.failing) + "种不成立" +
                                   (verdict.failing > std::int64_t(verdict.holes.size())
                                        ? "，以下是前" + std::to_string(verdict.holes.size()) + "种"
                                        : std::string())};
    for (const NumberSet &hole : verdict.holes)
        lines.push_back("开出 " + text::numbers(hole) + " 时，没有一注中" + std::to_string(p.hits) +
                        "个");
    return lines;
}

std::string repairText(const WheelRepair &repair)
{
    // Must come first, because a failed repair also has an empty `added` and would read as a
    // promise that already holds.
    if (repair.fault)
        return text::fault(repair.fault);
    if (repair.added.empty())
        return "保证已经成立，不需要修补";
    return "补上" + text::grouped(std::int64_t(repair.added.size())) + "注后保证成立";
}

}  // namespace lorvik
