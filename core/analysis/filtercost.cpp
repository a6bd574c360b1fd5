/*
 * Compares a full multiple plan with the tickets a filter keeps from it. Both go through
 * analyze(), and figuresOf() reduces each result to the same few figures. The chance that some
 * ticket is drawn whole is not part of an Analysis, so it is worked out here: from the pool count
 * for the full plan, by marking subsets for the kept list. filterCostRows() then turns the two
 * sets of figures into text.
 */
#include "core/analysis/filtercost.h"

#include "core/analysis/analysis.h"
#include "core/analysis/summary.h"
#include "core/plan/reduced.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

#include <algorithm>

namespace lorvik
{

const char *const kFilterReturnLine = "过滤不改变每元的期望回报；它减少的是注数，也减少中奖机会";

namespace
{

FilterFigures figuresOf(const Analysis &analysis, double topChance)
{
    FilterFigures figures;
    // The analysis carries no ticket count, so it is recovered from the cost.
    figures.tickets = analysis.cost / kTicketPrice;
    figures.cost = analysis.cost;
    figures.winChance = analysis.winChance;
    figures.topChance = topChance;
    figures.returnRate = analysis.returnRate();
    return figures;
}

}  // namespace

double anyTicketWholeChance(const std::vector<NumberSet> &tickets)
{
    NumberSet pool;
    for (const NumberSet &ticket : tickets)
        pool = pool | ticket;
    const int v = pool.size();
    // A result of 0 also stands for a pool above 24 numbers; at 24 the table already takes 2^24
    // bytes, 16 MiB.
    if (tickets.empty() || v > 24)
        return 0;
    // Marks every subset of the pool that holds a whole ticket: the tickets, then their supersets
    // one position at a time.
    std::vector<char> holds(size_t(1) << v, 0);
    Plan list;
    list.numbers = pool;
    list.tickets = tickets;
    for (std::uint32_t mask : wheelTicketsOf(list))
        holds[mask] = 1;
    // With a ticket at mask 3, the pass for bit 2 marks 7 from 3. Updating in place works because
    // the entry read lacks bit i and so does not change during that pass.
    for (int i = 0; i < v; ++i)
        for (std::uint32_t set = 0; set < (1u << v); ++set)
            if (set >> i & 1u)
                holds[set] |= holds[set ^ (1u << i)];
    // Subsets of one size are equally likely, so counting the marked ones by size is enough.
    std::vector<std::int64_t> bySize(size_t(v) + 1, 0);
    for (std::uint32_t set = 0; set < (1u << v); ++set)
        bySize[size_t(__builtin_popcount(set))] += holds[set];
    const Game game = Game::lorvik();
    double chance = 0;
    for (int s = 0; s <= v; ++s)
        chance += double(bySize[size_t(s)]) * analysis::subsetChance(game, v, s);
    return chance;
}

FilterCost filterCost(const NumberSet &pool, int playType, const std::vector<NumberSet> &kept,
                      Progress *progress, unsigned threads)
{
    FilterCost cost;
    Plan full;
    full.kind = Plan::Kind::Multiple;
    full.playType = playType;
    full.numbers = pool;
    const Analysis whole = analyze(full, Game::lorvik(), progress, 1, threads);
    const Game game = Game::lorvik();
    // The full plan holds every ticket of its pool, so one is drawn whole exactly when at least
    // playType pool numbers are drawn: for play type 5 and 8 numbers, counts 5 to 8.
    double allDrawn = 0;
    for (int j = playType; j <= pool.size(); ++j)
        allDrawn += analysis::poolCountChance(game, pool.size(), j);
    cost.full = figuresOf(whole, allDrawn);
    // With nothing kept, the kept figures stay at their defaults.
    if (!kept.empty()) {
        Plan list;
        list.kind = Plan::Kind::Tickets;
        list.tickets = kept;
        const Analysis part = analyze(list, Game::lorvik(), progress, 1, threads);
        if (progress && progress->cancelled())
            return cost;
        cost.kept = figuresOf(part, anyTicketWholeChance(kept));
    }
    cost.complete = !(progress && progress->cancelled());
    return cost;
}

std::vector<FilterCostRow> filterCostRows(const FilterCost &cost)
{
    // Applies one formatter to both sides, so the kept and full cells of a row cannot differ in
    // unit or rounding.
    const auto row = [&](std::string label, auto figure) {
        return FilterCostRow{std::move(label), figure(cost.kept), figure(cost.full)};
    };
    return {
        row("注数", [](const FilterFigures &f) { return text::grouped(f.tickets) + "注"; }),
        row("花费", [](const FilterFigures &f) { return text::grouped(f.cost) + "元"; }),
        row("中奖机会", [](const FilterFigures &f) { return text::chance(f.winChance); }),
        row("有一注全中的机会", [](const FilterFigures &f) { return text::chance(f.topChance); }),
        row("返奖率", [](const FilterFigures &f) { return text::percent(f.returnRate); }),
    };
}

}  // namespace lorvik
