/*
 * Settles recorded plans against their draws and words the results. settleEntry turns an entry
 * into a line, ledgerTotals adds up the settled lines, and ledgerVerdict compares the actual
 * return with the expected one. Costs and expectations are in yuan but winnings in Fen, so the
 * winnings are converted before the two are divided.
 */
#include "core/draws/ledger.h"

#include "core/text/amounts.h"

#include <cmath>
#include <cstdio>

namespace lorvik
{

namespace
{

// The two-sided 95 % point of the normal distribution: the luck band treats the total winnings as
// roughly normal.
constexpr double kNormal95 = 1.959963984540054;

// "63.2%"; a margin of ten points or more in whole points ("18%").
std::string shortPercent(double fraction, bool whole = false)
{
    char text[32];
    std::snprintf(text, sizeof text, whole && fraction >= 0.1 ? "%.0f%%" : "%.1f%%",
                  100 * fraction);
    return text;
}

}  // namespace

LedgerLine settleEntry(const LedgerEntry &entry, const NumberSet *draw, double expected,
                       double standardDeviation)
{
    LedgerLine line;
    line.issue = entry.issue;
    line.cost = planCost(entry.plan);
    line.expected = expected;
    // Kept as a variance because variances of independent results add up, while standard
    // deviations do not.
    line.variance = standardDeviation * standardDeviation;
    // Without a draw the line stays unsettled with zero winnings, but already carries its cost and
    // expectation.
    if (draw) {
        line.settled = true;
        line.check = checkPlan(entry.plan, *draw);
        line.winnings = line.check.winnings();
    }
    return line;
}

std::string winningsByLevel(const CheckResult &check)
{
    // Counts the play types that hold tickets, winning or not, so a level is still led by its play
    // type when the other types won nothing.
    int playTypes = 0;
    for (const auto &byHits : check.tickets)
        for (const std::int64_t tickets : byHits)
            if (tickets > 0) {
                ++playTypes;
                break;
            }
    std::string words;
    // Goes down to zero hits because the prize table, not the loop, decides which levels pay.
    for (int p = kPlayTypes; p >= 1; --p)
        for (int hits = p; hits >= 0; --hits) {
            const std::int64_t tickets = check.tickets[std::size_t(p)][std::size_t(hits)];
            if (tickets == 0 || prizeFen(p, hits) == 0)
                continue;
            words += words.empty() ? "" : "；";
            if (playTypes > 1)
                words += "选" + std::to_string(p);
            words += "中" + std::to_string(hits) + "个：" + text::grouped(tickets) + "注，" +
                     text::amount(Fen(tickets * prizeFen(p, hits))) + "元";
        }
    return words.empty() ? "未中奖" : words;
}

std::string boughtNumbers(const Plan &plan)
{
    constexpr size_t kTicketsShown = 3;
    switch (plan.kind) {
    case Plan::Kind::BankerDrag:
        return "胆码 " + text::numbers(plan.bankers) + "；拖码 " + text::numbers(plan.numbers);
    case Plan::Kind::Tickets: {
        std::string words;
        for (size_t i = 0; i < plan.tickets.size() && i < kTicketsShown; ++i)
            words += (i ? "；" : "") + text::numbers(plan.tickets[i]);
        if (plan.tickets.size() > kTicketsShown)
            words += " …共" + text::grouped(std::int64_t(plan.tickets.size())) + "注";
        return words;
    }
    // Leaves the switch for the shared return below, which lists the plan's single set of numbers.
    case Plan::Kind::Multiple:
        break;
    }
    return text::numbers(plan.numbers);
}

std::string settledByImport(int entries)
{
    return entries > 0 ? "成绩单有" + std::to_string(entries) + "条已开奖" : std::string();
}

std::string entryChoice(int number, const LedgerEntry &entry)
{
    return std::to_string(number) + ". 第" + entry.issue + "期  " + planName(entry.plan);
}

std::string entryRemoved(const std::string &choice)
{
    return "已删除成绩单记录：" + choice;
}

std::string entryRecorded(const std::string &issue)
{
    return "已记入成绩单：第" + issue + "期";
}

double LedgerTotals::actualReturn() const
{
    // The cost test avoids a division by zero, so totals without settled entries give 0 here and
    // in the two methods below.
    return cost > 0 ? yuanValue(winnings) / double(cost) : 0;
}

double LedgerTotals::expectedReturn() const
{
    return cost > 0 ? expected / double(cost) : 0;
}

double LedgerTotals::margin() const
{
    // The root is taken only after the variances are summed. With a variance of 2500 yuan² and a
    // cost of 200 yuan, this is 1.96 × 50 / 200 = 0.49, shown as ±49%.
    return cost > 0 ? kNormal95 * std::sqrt(variance) / double(cost) : 0;
}

bool LedgerTotals::withinLuck() const
{
    return std::fabs(actualReturn() - expectedReturn()) <= margin();
}

LedgerTotals ledgerTotals(const std::vector<LedgerLine> &lines)
{
    LedgerTotals totals;
    for (const LedgerLine &line : lines) {
        // Open entries add nothing to the sums: their cost without any winnings yet would pull the
        // actual return down.
        if (!line.settled) {
            ++totals.open;
            continue;
        }
        ++totals.settled;
        totals.cost += line.cost;
        totals.winnings += line.winnings;
        totals.expected += line.expected;
        totals.variance += line.variance;
    }
    return totals;
}

std::string ledgerVerdict(const LedgerTotals &totals)
{
    // Has to come first: with nothing settled both returns and the margin are 0, and withinLuck
    // would hold.
    if (totals.settled == 0)
        return "还没有开奖的记录";
    const std::string figures = "实际返奖率" + shortPercent(totals.actualReturn()) + "，期望" +
                                shortPercent(totals.expectedReturn());
    const std::string margin = "（±" + shortPercent(totals.margin(), true) + "）";
    if (totals.withinLuck())
        return figures + "，在正常波动范围内" + margin;
    // One in 20 is the 5 % that falls outside the 95 % band of margin(), so the wording and
    // kNormal95 must change together.
    return figures + "，超出正常波动范围" + margin + "：每20次中约有1次会这样";
}

}  // namespace lorvik
