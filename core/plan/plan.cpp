/*
 * Validates, counts, describes and enumerates plans, and settles them against a draw.
 * incompleteReason is the gate: counting, walking and checking ask it first and yield zero or
 * nothing for an incomplete plan. Multiple and banker-drag plans are handled through combinations,
 * ticket plans through their stored list. ticketAt numbers tickets in the order forEachTicket
 * visits them. checkPlan fills a CheckResult by formula where it can, checkEachTicket by visiting
 * each ticket, and the result's totals are read from those counts.
 */
#include "core/plan/plan.h"

#include "core/plan/promise.h"
#include "core/plan/reduced.h"
#include "core/text/amounts.h"

namespace lorvik
{

namespace
{

bool hasStrayBits(const NumberSet &set)
{
    // `high` uses its lowest 16 bits for 65 to 80; anything above is no number. `low` has no spare
    // bits.
    return (set.high >> (kNumbers - 64)) != 0;
}

bool validPlayType(int playType)
{
    return playType >= 1 && playType <= kPlayTypes;
}

// The tickets of a multiple or banker-drag plan: `need` of the pool's numbers beside `base`.
struct Shape {
    NumberSet base;
    std::vector<NumberSet> pool;  // one bit each, ascending
    int need = 0;
};

Shape shapeOf(const Plan &plan)
{
    Shape shape;
    const std::vector<int> numbers = plan.numbers.numbers();
    shape.pool.reserve(numbers.size());
    for (int number : numbers) {
        NumberSet one;
        one.insert(number);
        shape.pool.push_back(one);
    }
    if (plan.kind == Plan::Kind::BankerDrag) {
        shape.base = plan.bankers;
        // Bankers sit in every ticket and take up places: play type 5 with 2 bankers leaves 3 to
        // pick from the drags.
        shape.need = plan.playType - plan.bankers.size();
    } else {
        shape.need = plan.playType;
    }
    return shape;
}

void addHits(CheckResult &result, const NumberSet &ticket, const NumberSet &draw)
{
    // Counts are indexed by ticket size, then by hits. The size check keeps both indexes in range,
    // since hits cannot exceed the size.
    const int size = ticket.size();
    if (size >= 1 && size <= kPlayTypes)
        ++result.tickets[size][ticket.common(draw)];
}

}  // namespace

bool Plan::operator==(const Plan &other) const
{
    if (kind != other.kind)
        return false;
    // Only the fields the kind uses are compared, so values left in the others do not make two
    // plans differ.
    switch (kind) {
    case Kind::Multiple:
        return playType == other.playType && numbers == other.numbers;
    case Kind::BankerDrag:
        return playType == other.playType && numbers == other.numbers && bankers == other.bankers;
    case Kind::Tickets:
        return tickets == other.tickets && promise == other.promise &&
               (!isReduced() || (playType == other.playType && numbers == other.numbers));
    }
    return false;
}

Fault incompleteReason(const Plan &plan)
{
    using Code = Fault::Code;
    // This comes before the general check for tickets, which would otherwise report a wheel that
    // was refused or not yet built as a plain plan without tickets.
    if (plan.isReduced() && plan.tickets.empty()) {
        const Fault refusal = wheelRefusal(wheelParamsOf(plan));
        return refusal ? refusal : Fault::of(Code::PlanWheelNotBuilt);
    }
    if (plan.kind == Plan::Kind::Tickets) {
        if (plan.tickets.empty())
            return Fault::of(Code::PlanNoTickets);
        for (size_t i = 0; i < plan.tickets.size(); ++i) {
            const NumberSet &ticket = plan.tickets[i];
            // Stray bits are tested before the size, because size() counts them. The fault gives
            // the ticket's position from 1.
            if (hasStrayBits(ticket))
                return Fault::refusal(Code::PlanTicketOutOfRange, int(i) + 1);
            if (ticket.size() < 1 || ticket.size() > kPlayTypes)
                return Fault::refusal(Code::PlanTicketSize, int(i) + 1);
        }
        return {};
    }
    if (!validPlayType(plan.playType))
        return Fault::of(Code::PlanPlayType);
    // NumberSet::numbers() drops stray bits but size() counts them, so letting them through would
    // make the ticket count disagree with the tickets walked.
    if (hasStrayBits(plan.numbers) || hasStrayBits(plan.bankers))
        return Fault::of(Code::PlanNumbersOutOfRange);
    const int p = plan.playType;
    if (plan.kind == Plan::Kind::Multiple) {
        if (plan.numbers.size() < p)
            return Fault::refusal(Code::PlanTooFewNumbers, p);
        return {};
    }
    // With at least one banker required, play type 1 would leave no place for a drag.
    if (p == 1)
        return Fault::of(Code::PlanBankerDragOfOne);
    if (!(plan.bankers & plan.numbers).isEmpty())
        return Fault::of(Code::PlanBankerIsDrag);
    const int bankers = plan.bankers.size();
    if (bankers == 0)
        return Fault::of(Code::PlanNoBanker);
    if (bankers > p - 1)
        return Fault::refusal(Code::PlanTooManyBankers, p - 1);
    // p numbers in all would make just one ticket. With p = 5 and 2 bankers, 3 drags give C(3, 3)
    // = 1, while the required 4 give C(4, 3) = 4.
    if (bankers + plan.numbers.size() < p + 1)
        return Fault::refusal(Code::PlanBankerDragTooFew, p + 1);
    return {};
}

std::int64_t ticketCount(const Plan &plan)
{
    if (incompleteReason(plan))
        return 0;
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return combination(plan.numbers.size(), plan.playType);
    case Plan::Kind::BankerDrag:
        // Only the drags vary: play type 5 with 2 bankers and 6 drags has C(6, 3) = 20 tickets.
        return combination(plan.numbers.size(), plan.playType - plan.bankers.size());
    case Plan::Kind::Tickets:
        return std::int64_t(plan.tickets.size());
    }
    return 0;
}

std::int64_t planCost(const Plan &plan)
{
    return kTicketPrice * ticketCount(plan);
}

std::string planSummary(const Plan &plan)
{
    if (const Fault reason = incompleteReason(plan))
        return text::fault(reason);
    const std::string count = text::grouped(ticketCount(plan));
    const std::string cost = text::grouped(planCost(plan));
    const std::string p = std::to_string(plan.playType);
    const std::string size = std::to_string(plan.numbers.size());
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return "选" + p + " 复式 " + size + "个号码：" + count + "注，" + cost + "元";
    case Plan::Kind::BankerDrag:
        return "选" + p + " 胆拖 " + std::to_string(plan.bankers.size()) + "胆" + size + "拖：" +
               count + "注，" + cost + "元";
    case Plan::Kind::Tickets:
        if (plan.isReduced()) {
            // The full multiple bet on the same numbers, shown beside the reduced one for
            // comparison.
            const std::int64_t full = combination(plan.numbers.size(), plan.playType);
            return "选" + p + " 缩水 " + size + "码 中" + std::to_string(plan.promise.ifDrawn) +
                   "保" + std::to_string(plan.promise.hits) + "：" + count + "注，" + cost +
                   "元（复式" + text::grouped(full) + "注，" + text::grouped(kTicketPrice * full) +
                   "元）";
        }
        return "单式票 " + count + "注：" + cost + "元";
    }
    return {};
}

std::string planName(const Plan &plan)
{
    // Unlike planSummary, this does not ask incompleteReason, so an unfinished plan is named from
    // its fields as they stand.
    const std::string p = std::to_string(plan.playType);
    const std::string size = std::to_string(plan.numbers.size());
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return "选" + p + "复式" + size + "码";
    case Plan::Kind::BankerDrag:
        return "选" + p + "胆拖" + std::to_string(plan.bankers.size()) + "胆" + size + "拖";
    case Plan::Kind::Tickets:
        if (plan.isReduced())
            return "选" + p + "缩水" + size + "码中" + std::to_string(plan.promise.ifDrawn) + "保" +
                   std::to_string(plan.promise.hits);
        return "单式票" + std::to_string(plan.tickets.size()) + "注";
    }
    return {};
}

void forEachTicket(const Plan &plan, const std::function<bool(const NumberSet &)> &visit)
{
    if (incompleteReason(plan))
        return;
    if (plan.kind == Plan::Kind::Tickets) {
        for (const NumberSet &ticket : plan.tickets)
            if (!visit(ticket))
                return;
        return;
    }
    const Shape shape = shapeOf(plan);
    const NumberSet *pool = shape.pool.data();
    const int n = int(shape.pool.size());
    // A complete plan has 1 <= k <= n, so the first k positions exist and fit in `at`.
    const int k = shape.need;
    // The picked positions, kept as a combination; the ticket changes only where they do.
    int at[kPlayTypes];
    NumberSet ticket = shape.base;
    for (int i = 0; i < k; ++i) {
        at[i] = i;
        ticket.low |= pool[i].low;
        ticket.high |= pool[i].high;
    }
    for (;;) {
        if (!visit(ticket))
            return;
        // Position i can go no further than n - k + i; look for the rightmost one still below its
        // limit. When there is none, the last ticket has been visited.
        int i = k - 1;
        while (i >= 0 && at[i] == n - k + i)
            --i;
        if (i < 0)
            return;
        // Take out the numbers at position i and after it while `at` still holds their old places.
        // XOR clears them because each bit is set exactly once: pool numbers are distinct and
        // bankers are never drags. Numbers before position i stay untouched.
        for (int j = i; j < k; ++j) {
            ticket.low ^= pool[at[j]].low;
            ticket.high ^= pool[at[j]].high;
        }
        ++at[i];
        ticket.low |= pool[at[i]].low;
        ticket.high |= pool[at[i]].high;
        for (int j = i + 1; j < k; ++j) {
            at[j] = at[j - 1] + 1;
            ticket.low |= pool[at[j]].low;
            ticket.high |= pool[at[j]].high;
        }
    }
}

NumberSet ticketAt(const Plan &plan, std::int64_t rank)
{
    // ticketCount is 0 for an incomplete plan, so every rank is refused with an empty set.
    if (rank < 0 || rank >= ticketCount(plan))
        return NumberSet();
    if (plan.kind == Plan::Kind::Tickets)
        return plan.tickets[size_t(rank)];
    // Combinatorial number system: C(n - 1 - j, k - 1 - i) tickets put pool[j] at position i.
    const Shape shape = shapeOf(plan);
    const int n = int(shape.pool.size());
    const int k = shape.need;
    NumberSet ticket = shape.base;
    int j = 0;
    for (int i = 0; i < k; ++i, ++j) {
        // Skip whole blocks of tickets until the rank falls inside one. With n = 5, k = 3 and rank
        // 7, pool[0] starts C(4, 2) = 6 tickets, leaving rank 1. pool[1] starts 3 and is taken,
        // then pool[2], which starts 2. pool[3] uses up the last 1, so pool[4] completes the
        // ticket. The check on rank above is what makes this loop end.
        for (;; ++j) {
            const std::int64_t starting = combination(n - 1 - j, k - 1 - i);
            if (rank < starting)
                break;
            rank -= starting;
        }
        ticket = ticket | shape.pool[j];
    }
    return ticket;
}

std::int64_t CheckResult::winningTickets() const
{
    std::int64_t total = 0;
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h <= p; ++h)
            if (prizeTable[p - 1][h] > 0)
                total += tickets[p][h];
    return total;
}

double CheckResult::prize() const
{
    double total = 0;
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h <= p; ++h)
            total += double(tickets[p][h]) * prizeTable[p - 1][h];
    return total;
}

Fen CheckResult::winnings() const
{
    Fen total = 0;
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h <= p; ++h)
            total += Fen(tickets[p][h]) * Fen(prizeFen(p, h));
    // Both factors are converted first, so the product is formed in Fen and not in the type of the
    // count.
    return total;
}

CheckResult checkPlan(const Plan &plan, const NumberSet &draw)
{
    CheckResult result;
    if (incompleteReason(plan))
        return result;
    const int p = plan.playType;
    switch (plan.kind) {
    case Plan::Kind::Multiple: {
        // h of the M picked numbers drawn: C(h, k) * C(M - h, p - k) tickets hit k.
        const int M = plan.numbers.size();
        const int h = plan.numbers.common(draw);
        // With M = 8, h = 3 and p = 5, k = 2 gives C(3, 2) * C(5, 3) = 30 of the 56 tickets. k
        // runs past h here, so combination has to give 0 when asked for more than there are.
        for (int k = 0; k <= p; ++k)
            result.tickets[p][k] = combination(h, k) * combination(M - h, p - k);
        break;
    }
    case Plan::Kind::BankerDrag: {
        // Every ticket hits the b drawn bankers, and j of the t drawn drags in
        // C(t, j) * C(T - t, need - j) tickets.
        const int T = plan.numbers.size();
        const int need = p - plan.bankers.size();
        const int b = plan.bankers.common(draw);
        const int t = plan.numbers.common(draw);
        // With 6 drags, 2 of them drawn, need = 3 and b = 1, j = 1 gives C(2, 1) * C(4, 2) = 12
        // tickets, counted under 2 hits.
        for (int j = 0; j <= need; ++j)
            result.tickets[p][b + j] = combination(t, j) * combination(T - t, need - j);
        break;
    }
    case Plan::Kind::Tickets:
        // Stored tickets may differ in size, so each is counted under its own size and not under
        // plan.playType.
        for (const NumberSet &ticket : plan.tickets)
            addHits(result, ticket, draw);
        break;
    }
    return result;
}

CheckResult checkEachTicket(const Plan &plan, const NumberSet &draw)
{
    CheckResult result;
    // Takes time in proportion to the number of tickets, where checkPlan needs a few products for
    // a multiple or banker-drag plan. The two should agree, which makes this a way to test the
    // formulas.
    forEachTicket(plan, [&](const NumberSet &ticket) {
        addHits(result, ticket, draw);
        return true;
    });
    return result;
}

}  // namespace lorvik
