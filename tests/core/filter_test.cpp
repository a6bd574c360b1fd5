// Filters over a multiple bet's tickets against brute force, and what the tickets left cost in
// chances.
#include "core/analysis/analysis.h"
#include "core/analysis/filtercost.h"
#include "core/analysis/filtercostsheet.h"
#include "core/plan/filter.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

using Numbers = std::vector<int>;

// Every `size`-subset of `pool`, as sorted lists, by recursion.
void subsets(const Numbers &pool, size_t from, int size, Numbers &chosen, std::vector<Numbers> &out)
{
    // A pool with too few numbers left just ends the loop below without output, so a size above
    // the pool's gives an empty list, while size 0 gives one empty ticket.
    if (int(chosen.size()) == size) {
        out.push_back(chosen);
        return;
    }
    for (size_t i = from; i < pool.size(); ++i) {
        chosen.push_back(pool[i]);
        // Passing i + 1 lets later picks come only from further right. No ticket repeats a number
        // or appears twice, and an ascending pool gives ascending tickets in lexicographic order,
        // which the list comparisons below rely on.
        subsets(pool, i + 1, size, chosen, out);
        // `chosen` is shared by the whole recursion, so each pick must be undone before the next
        // one is tried.
        chosen.pop_back();
    }
}

std::vector<Numbers> allTickets(const Numbers &pool, int size)
{
    std::vector<Numbers> out;
    Numbers chosen;
    subsets(pool, 0, size, chosen, out);
    return out;
}

int countIf(const Numbers &ticket, const std::function<bool(int)> &test)
{
    return int(std::count_if(ticket.begin(), ticket.end(), test));
}

int longestRun(const Numbers &ticket)
{
    // Counts upwards from each number in turn. Starts inside a run give shorter lengths that the
    // maximum drops: in 19, 20, 21 the starts give 3, 2 and 1. An empty ticket gives 0.
    int best = 0;
    for (int start : ticket) {
        int length = 0;
        while (std::find(ticket.begin(), ticket.end(), start + length) != ticket.end())
            ++length;
        best = std::max(best, length);
    }
    return best;
}

int acValue(const Numbers &ticket)
{
    // Distinct positive differences less (size - 1). Five numbers have ten pairs, so their value
    // is at most 10 - 4 = 6, reached only when no difference repeats.
    std::set<int> differences;
    for (int a : ticket)
        for (int b : ticket)
            if (a < b)
                differences.insert(b - a);
    return int(differences.size()) - (int(ticket.size()) - 1);
}

int distinctTails(const Numbers &ticket)
{
    std::set<int> tails;
    for (int n : ticket)
        tails.insert(n % 10);
    return int(tails.size());
}

NumberSet setOf(const Numbers &numbers)
{
    return NumberSet::of(numbers);
}

// Must stay ascending for the ticket order. It holds pairs, a run of three (19, 20, 21), shared
// last digits (10, 20, 40, 80) and numbers on both sides of 20/21 and 40/41, so that the
// conditions below have edges to meet.
const Numbers kPool{1, 2, 7, 10, 19, 20, 21, 33, 40, 41, 55, 61, 62, 80};

}  // namespace

TEST_SUITE("filters")
{
    TEST_CASE("what the filters see in a ticket")
    {
        // By hand: the odd ones are 3, 5, 17 and 41, and those above 40 are 41 and 80. Of the 15
        // differences only 1 occurs twice (3 to 4, 4 to 5), so 14 distinct ones less 5 give 9.
        const TicketTraits t = traitsOf(NumberSet::of({3, 4, 5, 17, 41, 80}));
        CHECK(t.sum == 150);
        CHECK(t.odd == 4);
        CHECK(t.big == 2);
        CHECK(t.zones == std::array<int, 4>{4, 0, 1, 1});
        CHECK(t.longestRun == 3);
        CHECK(t.tails == 6);
        CHECK(t.ac == 9);
        // Six numbers in a row have the fewest differences.
        CHECK(traitsOf(NumberSet::of({11, 12, 13, 14, 15, 16})).ac == 0);
    }

    TEST_CASE("each condition keeps what brute force keeps")
    {
        // One condition in two independent forms: `set` changes a filter in place, leaving its
        // other fields alone so that conditions can pile up in one filter, and `keeps` decides the
        // same thing from the plain list of numbers.
        struct Row {
            const char *name;
            std::function<void(TicketFilter &)> set;
            std::function<bool(const Numbers &)> keeps;
        };
        const auto sum = [](const Numbers &t) { return std::accumulate(t.begin(), t.end(), 0); };
        const Row rows[] = {
            {"和值",
             [](TicketFilter &f) {
                 // Both ends of a range are kept, as the predicate's >= and <= say.
                 f.sum = {100, 160};
             },
             [&](const Numbers &t) { return sum(t) >= 100 && sum(t) <= 160; }},
            {"奇偶",
             [](TicketFilter &f) {
                 f.odd = {2, 3};
             },
             [](const Numbers &t) {
                 const int odd = countIf(t, [](int n) { return n % 2 == 1; });
                 return odd == 2 || odd == 3;
             }},
            {"大小",
             [](TicketFilter &f) {
                 f.big = {0, 1};
             },
             [](const Numbers &t) { return countIf(t, [](int n) { return n > 40; }) <= 1; }},
            {"区间",
             [](TicketFilter &f) {
                 // Index 1 covers 21 to 40 and index 3 covers 61 to 80. The predicate needs no
                 // upper bound for the last one because the pool ends at 80.
                 f.zones[1] = {1, 1};
                 f.zones[3] = {0, 0};
             },
             [](const Numbers &t) {
                 return countIf(t, [](int n) { return n >= 21 && n <= 40; }) == 1 &&
                        countIf(t, [](int n) { return n >= 61; }) == 0;
             }},
            {"连号",
             [](TicketFilter &f) {
                 // Two separate pairs still have a longest run of 2, so 1, 2, 40, 41, 55 is kept,
                 // while 19, 20, 21 together are not.
                 f.longestRun = {2, 2};
             },
             [](const Numbers &t) { return longestRun(t) == 2; }},
            {"尾数",
             [](TicketFilter &f) {
                 f.tails = {5, 5};
             },
             [](const Numbers &t) { return distinctTails(t) == 5; }},
            {"AC",
             [](TicketFilter &f) {
                 // Five numbers cannot exceed 6, so the upper end of 45 never cuts anything here
                 // and only tickets with ten different differences stay.
                 f.ac = {6, 45};
             },
             [](const Numbers &t) { return acValue(t) >= 6; }},
            {"必含",
             [](TicketFilter &f) {
                 f.required = NumberSet::of({2, 41});
             },
             [](const Numbers &t) {
                 return std::count(t.begin(), t.end(), 2) && std::count(t.begin(), t.end(), 41);
             }},
            {"排除",
             [](TicketFilter &f) {
                 f.excluded = NumberSet::of({7, 80});
             },
             [](const Numbers &t) {
                 return !std::count(t.begin(), t.end(), 7) && !std::count(t.begin(), t.end(), 80);
             }},
        };
        const NumberSet pool = setOf(kPool);
        const std::vector<Numbers> every = allTickets(kPool, 5);
        // Gathers the conditions of all rows so far, with `allKeep` as its brute-force twin; both
        // start by keeping everything. After the last row a single ticket is left: 2, 19, 20, 33,
        // 41, with sum 115, three odd numbers and one above 40.
        TicketFilter all;
        std::function<bool(const Numbers &)> allKeep = [](const Numbers &) { return true; };
        for (const Row &row : rows) {
            CAPTURE(row.name);
            TicketFilter filter;
            row.set(filter);
            row.set(all);
            // The copy is needed: a lambda that referred to `allKeep` itself would call itself
            // without end once assigned to it.
            const auto previous = allKeep;
            allKeep = [previous, keeps = row.keeps](const Numbers &t) {
                return previous(t) && keeps(t);
            };
            // Each row is checked alone and then together with the rows before it, which shows
            // whether conditions combine as a plain "and".
            for (const auto &[f, keeps] : {std::pair{filter, row.keeps}, std::pair{all, allKeep}}) {
                std::vector<NumberSet> expected;
                for (const Numbers &ticket : every)
                    if (keeps(ticket))
                        expected.push_back(setOf(ticket));
                CHECK(countFiltered(pool, 5, f) == std::int64_t(expected.size()));
                // Vector equality compares the order too, so the filtered tickets must come in the
                // same lexicographic order as the enumeration.
                CHECK(filteredTickets(pool, 5, f) == expected);
            }
        }
        // A default filter sets no condition: all C(14, 5) = 2002 tickets remain.
        CHECK(countFiltered(pool, 5, TicketFilter{}) == 2002);
    }

    TEST_CASE("filters refuse pools they cannot analyse exactly")
    {
        Numbers wide(25);
        std::iota(wide.begin(), wide.end(), 1);
        CHECK(filterRefusal(setOf(wide), 5).code == Fault::Code::FilterPoolTooLarge);
        // -1 marks a refused pool, which keeps it apart from 0, a filter that leaves no ticket.
        CHECK(countFiltered(setOf(wide), 5, {}) == -1);
        CHECK(filterRefusal(NumberSet::of({1, 2, 3}), 5).code == Fault::Code::PlanTooFewNumbers);
        // A fault that tests false means no refusal: fourteen numbers are accepted even for
        // tickets of ten.
        CHECK_FALSE(filterRefusal(setOf(kPool), 10));
    }

    TEST_CASE("what the tickets left cost, against the same list analysed by hand")
    {
        const Numbers pool{3, 9, 14, 18, 22, 27, 35, 44, 51, 58, 66, 73};
        TicketFilter filter;
        filter.sum = {150, 230};
        filter.odd = {2, 3};
        std::vector<NumberSet> byHand;
        for (const Numbers &t : allTickets(pool, 5)) {
            const int s = std::accumulate(t.begin(), t.end(), 0);
            const int odd = countIf(t, [](int n) { return n % 2 == 1; });
            if (s >= 150 && s <= 230 && odd >= 2 && odd <= 3)
                byHand.push_back(setOf(t));
        }
        // Together with the next line this makes sure the filter keeps many tickets but not all
        // C(12, 5) = 792; otherwise the comparisons of kept against full would prove little.
        REQUIRE(byHand.size() > 100);
        REQUIRE(byHand.size() < 792);
        const std::vector<NumberSet> kept = filteredTickets(setOf(pool), 5, filter);
        const FilterCost cost = filterCost(setOf(pool), 5, kept, nullptr, 1);
        REQUIRE(cost.complete);

        // The tickets found by hand go through the general analysis as an explicit list, so the
        // expected figures do not depend on the filter's own cost calculation.
        Plan list;
        list.kind = Plan::Kind::Tickets;
        list.tickets = byHand;
        const Analysis analysis = analyze(list, Game::lorvik(), nullptr, 1, 1);
        CHECK(cost.kept.tickets == std::int64_t(byHand.size()));
        CHECK(cost.kept.cost == 2 * std::int64_t(byHand.size()));
        CHECK(cost.kept.winChance == doctest::Approx(analysis.winChance).epsilon(1e-12));
        CHECK(cost.kept.returnRate == doctest::Approx(analysis.returnRate()).epsilon(1e-12));
        CHECK(cost.full.tickets == 792);
        // Every ticket returns the same per yuan, so no filter changes the rate.
        CHECK(cost.kept.returnRate == doctest::Approx(cost.full.returnRate).epsilon(1e-12));
        // The kept tickets are a subset of the full bet's, so they cannot win more often; the
        // margin only absorbs rounding.
        CHECK(cost.kept.winChance <= cost.full.winChance + 1e-12);

        // Some ticket wholly drawn: every subset of the pool the draw can take, by brute force.
        const auto exactlyChance = [&](int s) {
            return double(reference::pascal(80 - 12, 20 - s)) / double(reference::pascal(80, 20));
        };
        double top = 0, anyFive = 0;
        // Bit i stands for pool[i]. The 4096 masks are mutually exclusive outcomes, so their
        // chances simply add up.
        for (std::uint32_t mask = 0; mask < 1u << 12; ++mask) {
            NumberSet drawn;
            for (int i = 0; i < 12; ++i)
                if (mask >> i & 1u)
                    drawn.insert(pool[size_t(i)]);
            const int s = __builtin_popcount(mask);
            // Five in common means the whole ticket is drawn. A mask counts once however many
            // tickets it completes, which gives the chance of at least one, not an expected
            // number.
            if (std::any_of(byHand.begin(), byHand.end(),
                            [&](const NumberSet &t) { return t.common(drawn) == 5; }))
                top += exactlyChance(s);
            // In the full bet any five drawn pool numbers form a ticket. Drawing just 3, 9, 14,
            // 18, 22 counts here but not in `top`, as their sum of 66 is filtered out.
            if (s >= 5)
                anyFive += exactlyChance(s);
        }
        CHECK(cost.kept.topChance == doctest::Approx(top).epsilon(1e-12));
        CHECK(cost.full.topChance == doctest::Approx(anyFive).epsilon(1e-12));
        CHECK(cost.kept.topChance < cost.full.topChance);

        CHECK(filterConditionsText(filter, setOf(pool), 5) == "和值150–230，奇数2–3个");
        CHECK(filterConditionsText({}, setOf(pool), 5) == "不过滤");

        const std::vector<FilterCostRow> rows = filterCostRows(cost);
        REQUIRE(rows.size() == 5);
        CHECK(rows[0].full == "792注");
        // 792 tickets at 2 yuan each, written with a thousands separator.
        CHECK(rows[1].full == "1,584元");
    }

    // 选4 over ten numbers, 和值 80–150 and 必含 33: the sheet of what the kept tickets cost
    // against the tickets enumerated here, and the chance that one of them is wholly drawn, over
    // every subset of the pool the draw can take.
    TEST_CASE("the filter cost sheet against the kept tickets enumerated")
    {
        const Numbers pool{5, 12, 18, 26, 33, 39, 47, 54, 68, 77};
        TicketFilter filter;
        filter.sum = {80, 150};
        filter.required = NumberSet::of({33});
        std::vector<Numbers> byHand;
        for (const Numbers &t : allTickets(pool, 4)) {
            const int sum = std::accumulate(t.begin(), t.end(), 0);
            if (sum >= 80 && sum <= 150 && std::count(t.begin(), t.end(), 33) == 1)
                byHand.push_back(t);
        }
        REQUIRE(byHand.size() > 10);
        REQUIRE(byHand.size() < 84);  // the tickets holding 33: C(9, 3)
        double top = 0;
        for (std::uint32_t mask = 0; mask < 1u << pool.size(); ++mask) {
            // Finds the number's index in the pool and tests that bit, so `n` is expected to be
            // one of the pool's numbers.
            const auto drawn = [&](int n) {
                const auto at = size_t(std::find(pool.begin(), pool.end(), n) - pool.begin());
                return (mask >> at & 1u) != 0;
            };
            if (std::any_of(byHand.begin(), byHand.end(), [&](const Numbers &t) {
                    return std::all_of(t.begin(), t.end(), drawn);
                })) {
                const int s = __builtin_popcount(mask);
                // As in the test above, with ten numbers in the pool: the other 20 - s drawn
                // numbers come from the 70 outside it.
                top += double(reference::pascal(70, 20 - s)) / double(reference::pascal(80, 20));
            }
        }

        Plan multiple;
        multiple.playType = 4;
        multiple.numbers = setOf(pool);
        const std::vector<NumberSet> kept = filteredTickets(multiple.numbers, 4, filter);
        const FilterCost cost = filterCost(multiple.numbers, 4, kept, nullptr, 1);
        const std::string conditions = filterConditionsText(filter, multiple.numbers, 4);
        const Sheet sheet = filterCostSheet(multiple, conditions, cost);
        const auto n = std::int64_t(byHand.size());
        CHECK(sheet.title == "条件过滤：选4复式10码，留下" + std::to_string(n) + "注");
        CHECK(sheet.columns() == 3);
        REQUIRE(sheet.sections.size() == 3);
        CHECK(textsOf(sheet.sections[0].rows.at(0)) ==
              std::vector<std::string>{"条件", conditions});
        // The label and a text two columns wide fill the sheet's three columns.
        CHECK(sheet.sections[0].rows[0][1].span == 2);
        CHECK(textsOf(sheet.sections[1].heads) == std::vector<std::string>{"", "过滤后", "复式"});
        const std::vector<SheetRow> &rows = sheet.sections[2].rows;
        REQUIRE(rows.size() == 6);
        CHECK(textsOf(rows[0]) ==
              std::vector<std::string>{"注数", std::to_string(n) + "注", "210注"});
        CHECK(textsOf(rows[1]) ==
              std::vector<std::string>{"花费", std::to_string(2 * n) + "元", "420元"});
        CHECK(rows[3][0].text == "有一注全中的机会");
        // Compared as formatted text, so the two chances need to agree only to the digits shown.
        CHECK(rows[3][1].text == text::chance(top));
        CHECK(rows[4][0].text == "返奖率");
        CHECK(rows[4][1].text == rows[4][2].text);  // every ticket returns the same per yuan
        CHECK(textsOf(rows[5]) == std::vector<std::string>{kFilterReturnLine});
        CHECK(rows[5][0].span == 3);
        CHECK(sheet.status.first == "条件过滤：选4复式10码");
        CHECK(sheet.status.second == "总投注额：" + std::to_string(2 * n) + "元");

        // The page shows the conditions in its panel: the sheet starts at the heads.
        const Sheet page = filterCostSheet(multiple, {}, cost);
        // Empty conditions drop the first section, so the heads move to index 0 and the figures to
        // index 1, unchanged.
        REQUIRE(page.sections.size() == 2);
        CHECK(page.sections[0].rows.empty());
        CHECK(textsOf(page.sections[1].rows.at(0)) == textsOf(rows[0]));
    }
}
