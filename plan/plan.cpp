/*
 * Checks, counts, prices, names and expands a plan, and counts its hits in a draw.
 * incompleteReason is the gate: counting, walking the tickets and checking a draw go through it
 * first and yield nothing for a plan it refuses, so the code after it relies on its rules.
 * forEachTicket and ticketAt must keep one order, by position in the ascending pool, as a rank
 * means the ticket at that place in the walk. checkPlan counts by formula where it can;
 * checkEachTicket reaches the same counts by visiting every ticket.
 */
#include "plan.h"

#include "fault.h"
#include "gamerules.h"
#include "wheelbuild.h"

namespace lorvik
{

namespace
{

bool hasStrayBits(const NumberSet &set)
{
    // high has room for only kNumbers - 64 = 16 numbers; a bit above them is no number, though
    // size() would count it.
    return (set.high >> (kNumbers - 64)) != 0;
}

bool validPlayType(int playType)
{
    return playType >= 1 && playType <= kPlayTypes;
}

// The tickets of a multiple or banker-drag plan: `need` of the pool's numbers beside `base`.
struct Shape {
    NumberSet base;
    QVector<NumberSet> pool;  // one bit each, ascending
    int need = 0;
};

// Expects a plan that incompleteReason accepts: then need is at least 1 and the pool holds at
// least that many numbers. For 选5 with 2 bankers the base is those two and need is 3.
Shape shapeOf(const Plan &plan)
{
    Shape shape;
    const std::vector<int> numbers = plan.numbers.numbers();
    shape.pool.reserve(int(numbers.size()));
    for (int number : numbers) {
        NumberSet one;
        one.insert(number);
        shape.pool.append(one);
    }
    if (plan.kind == Plan::Kind::BankerDrag) {
        shape.base = plan.bankers;
        shape.need = plan.playType - plan.bankers.size();
    } else {
        shape.need = plan.playType;
    }
    return shape;
}

void addHits(CheckResult &result, const NumberSet &ticket, const NumberSet &draw)
{
    const int size = ticket.size();
    if (size >= 1 && size <= kPlayTypes)
        ++result.tickets[size][ticket.common(draw)];
}

}  // namespace

bool Plan::operator==(const Plan &other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::Multiple:
        return playType == other.playType && numbers == other.numbers;
    case Kind::BankerDrag:
        return playType == other.playType && numbers == other.numbers && bankers == other.bankers;
    case Kind::Tickets:
        // Ticket order counts here. Play type and numbers are compared for a reduced list and
        // ignored for a plain one.
        return tickets == other.tickets && promise == other.promise &&
               (!isReduced() || (playType == other.playType && numbers == other.numbers));
    }
    return false;
}

// Returns the first reason found, or an empty text for a complete plan. The play type is checked
// before the counts that use it, so the order decides both the message and what later lines may
// assume.
QString incompleteReason(const Plan &plan)
{
    if (plan.isReduced() && plan.tickets.isEmpty()) {
        const QString refusal = faultText(wheelRefusal(wheelParamsOf(plan)));
        return refusal.isEmpty() ? QStringLiteral("按“生成缩水”生成注") : refusal;
    }
    if (plan.kind == Plan::Kind::Tickets) {
        if (plan.tickets.isEmpty())
            return QStringLiteral("还没有注");
        for (int i = 0; i < plan.tickets.size(); ++i) {
            const NumberSet &ticket = plan.tickets[i];
            // Comes before the size check, as stray bits add to size() and would give the wrong
            // message.
            if (hasStrayBits(ticket))
                return QStringLiteral("第%1注：号码须在01–80之间").arg(i + 1);
            if (ticket.size() < 1 || ticket.size() > kPlayTypes)
                return QStringLiteral("第%1注：须有1到10个号码").arg(i + 1);
        }
        return QString();
    }
    if (!validPlayType(plan.playType))
        return QStringLiteral("玩法须为选1到选10");
    if (hasStrayBits(plan.numbers) || hasStrayBits(plan.bankers))
        return QStringLiteral("号码须在01–80之间");
    const int p = plan.playType;
    if (plan.kind == Plan::Kind::Multiple) {
        if (plan.numbers.size() < p)
            return QStringLiteral("选%1至少要选%1个号码").arg(p);
        return QString();
    }
    if (p == 1)
        return QStringLiteral("选1不能胆拖");
    if (!(plan.bankers & plan.numbers).isEmpty())
        return QStringLiteral("胆码不能同时是拖码");
    const int bankers = plan.bankers.size();
    if (bankers == 0)
        return QStringLiteral("胆拖至少要1个胆码");
    if (bankers > p - 1)
        return QStringLiteral("胆码最多%1个").arg(p - 1);
    // With exactly p numbers there would be a single ticket. For p = 5 and 2 bankers, 4 drags pass
    // with C(4, 3) = 4 tickets and 3 drags are refused.
    if (bankers + plan.numbers.size() < p + 1)
        return QStringLiteral("胆码加拖码至少要%1个").arg(p + 1);
    return QString();
}

// An incomplete plan has 0 tickets, and so costs 0. 8 numbers at 选5 give C(8, 5) = 56.
qint64 ticketCount(const Plan &plan)
{
    if (!incompleteReason(plan).isEmpty())
        return 0;
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return combination(plan.numbers.size(), plan.playType);
    case Plan::Kind::BankerDrag:
        return combination(plan.numbers.size(), plan.playType - plan.bankers.size());
    case Plan::Kind::Tickets:
        return plan.tickets.size();
    }
    return 0;
}

qint64 planCost(const Plan &plan)
{
    return kTicketPrice * ticketCount(plan);
}

QString planSummary(const Plan &plan)
{
    const QString reason = incompleteReason(plan);
    if (!reason.isEmpty())
        return reason;
    const QString count = groupedText(ticketCount(plan));
    const QString cost = groupedText(planCost(plan));
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return QStringLiteral("选%1 复式 %2个号码：%3注，%4元")
            .arg(plan.playType)
            .arg(plan.numbers.size())
            .arg(count, cost);
    case Plan::Kind::BankerDrag:
        return QStringLiteral("选%1 胆拖 %2胆%3拖：%4注，%5元")
            .arg(plan.playType)
            .arg(plan.bankers.size())
            .arg(plan.numbers.size())
            .arg(count, cost);
    case Plan::Kind::Tickets:
        if (plan.isReduced()) {
            const qint64 full = combination(plan.numbers.size(), plan.playType);
            return QStringLiteral("选%1 缩水 %2码 中%3保%4：%5注，%6元（复式%7注，%8元）")
                .arg(plan.playType)
                .arg(plan.numbers.size())
                .arg(plan.promise.ifDrawn)
                .arg(plan.promise.hits)
                .arg(count, cost, groupedText(full), groupedText(kTicketPrice * full));
        }
        return QStringLiteral("单式票 %1注：%2元").arg(count, cost);
    }
    return QString();
}

// Unlike planSummary it does not ask whether the plan is complete, so an unfinished one gets a
// name too.
QString planName(const Plan &plan)
{
    switch (plan.kind) {
    case Plan::Kind::Multiple:
        return QStringLiteral("选%1复式%2码").arg(plan.playType).arg(plan.numbers.size());
    case Plan::Kind::BankerDrag:
        return QStringLiteral("选%1胆拖%2胆%3拖")
            .arg(plan.playType)
            .arg(plan.bankers.size())
            .arg(plan.numbers.size());
    case Plan::Kind::Tickets:
        if (plan.isReduced())
            return QStringLiteral("选%1缩水%2码中%3保%4")
                .arg(plan.playType)
                .arg(plan.numbers.size())
                .arg(plan.promise.ifDrawn)
                .arg(plan.promise.hits);
        return QStringLiteral("单式票%1注").arg(plan.tickets.size());
    }
    return QString();
}

void forEachTicket(const Plan &plan, const std::function<bool(const NumberSet &)> &visit)
{
    if (!incompleteReason(plan).isEmpty())
        return;
    if (plan.kind == Plan::Kind::Tickets) {
        for (const NumberSet &ticket : plan.tickets)
            if (!visit(ticket))
                return;
        return;
    }
    const Shape shape = shapeOf(plan);
    const NumberSet *pool = shape.pool.constData();
    const int n = shape.pool.size();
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
        // Finds the rightmost position that can still move; position i goes no further than n - k
        // + i. With n = 5 and k = 3, after 0 3 4 that is position 0, and the next combination is 1
        // 2 3.
        int i = k - 1;
        while (i >= 0 && at[i] == n - k + i)
            --i;
        if (i < 0)
            return;
        // The old numbers leave before new ones enter, as the two can overlap: pool[3] is in both
        // 0 3 4 and 1 2 3, and removing it late would lose it. The base shares no number with the
        // pool, so the XOR leaves the bankers alone.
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

NumberSet ticketAt(const Plan &plan, qint64 rank)
{
    // ticketCount is 0 for an incomplete plan, so no rank of one passes; the bound also keeps the
    // search below inside the pool.
    if (rank < 0 || rank >= ticketCount(plan))
        return NumberSet();
    if (plan.kind == Plan::Kind::Tickets)
        return plan.tickets[int(rank)];
    // Combinatorial number system: C(n - 1 - j, k - 1 - i) tickets put pool[j] at position i.
    const Shape shape = shapeOf(plan);
    const int n = shape.pool.size();
    const int k = shape.need;
    NumberSet ticket = shape.base;
    int j = 0;
    for (int i = 0; i < k; ++i, ++j) {
        // Skips pool numbers whose tickets all come before rank. With n = 5, k = 3 and rank 7: 6
        // tickets start with pool[0], leaving rank 1; 3 start with pool[1], so it is taken; then 2
        // is taken, 3 is passed and 4 ends it: 1 2 4.
        for (;; ++j) {
            const qint64 starting = combination(n - 1 - j, k - 1 - i);
            if (rank < starting)
                break;
            rank -= starting;
        }
        ticket = ticket | shape.pool[j];
    }
    return ticket;
}

// prizeTable puts play type p in row p - 1, tickets in row p. h starts at 0 so that a prize for no
// hits would count.
qint64 CheckResult::winningTickets() const
{
    qint64 total = 0;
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
    return total;
}

CheckResult checkPlan(const Plan &plan, const NumberSet &draw)
{
    CheckResult result;
    if (!incompleteReason(plan).isEmpty())
        return result;
    const int p = plan.playType;
    switch (plan.kind) {
    case Plan::Kind::Multiple: {
        // h of the M picked numbers drawn: C(h, k) * C(M - h, p - k) tickets hit k.
        const int M = plan.numbers.size();
        const int h = plan.numbers.common(draw);
        // With M = 8, h = 3 and p = 5, k = 2 gives C(3, 2) * C(5, 3) = 30 of the 56 tickets.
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
        // b + j stays within p, since b is at most the banker count and j at most need. With 6
        // drags, 2 of them drawn, and need 3, j = 1 gives 2 * 6 = 12 of 20 tickets.
        for (int j = 0; j <= need; ++j)
            result.tickets[p][b + j] = combination(t, j) * combination(T - t, need - j);
        break;
    }
    case Plan::Kind::Tickets:
        for (const NumberSet &ticket : plan.tickets)
            addHits(result, ticket, draw);
        break;
    }
    return result;
}

// Its time grows with the number of tickets, which checkPlan avoids for multiple and banker-drag
// plans.
CheckResult checkEachTicket(const Plan &plan, const NumberSet &draw)
{
    CheckResult result;
    forEachTicket(plan, [&](const NumberSet &ticket) {
        addHits(result, ticket, draw);
        return true;
    });
    return result;
}

}  // namespace lorvik
