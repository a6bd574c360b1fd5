// 走势 and 成绩单: counts, gaps and the test of randomness against brute force and exact
// references, and entries settled against every ticket checked by hand.
#include "core/analysis/analysis.h"
#include "core/draws/drawsheets.h"
#include "core/draws/importing.h"
#include "core/draws/issues.h"
#include "core/draws/storedrows.h"
#include "core/draws/ledger.h"
#include "core/draws/trend.h"
#include "core/plan/parse.h"
#include "core/files/planjson.h"
#include "core/random/random.h"
#include "core/text/headings.h"

#include "plans.h"
#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

// One generator runs through the whole history, so a given seed gives the same draws on every run.
// Callers take index 0 as the newest draw.
std::vector<NumberSet> randomHistory(int draws, std::uint64_t seed)
{
    Random random(seed);
    std::vector<NumberSet> history;
    for (int i = 0; i < draws; ++i)
        history.push_back(randomDraw(random));
    return history;
}

// The chance that a chi-square variable of 2k degrees exceeds x, in closed form.
double evenChiSquareAbove(double x, int k)
{
    // `term` runs through (x/2)^j / j! for j = 0 .. k-1 and `sum` adds them up; the tail is
    // e^(-x/2) times that sum. With k = 1 it is just e^(-x/2).
    double term = 1, sum = 0;
    for (int j = 0; j < k; ++j) {
        sum += term;
        // Each term comes from the one before, so no power or factorial is formed on its own, even
        // at x = 200 and k = 40.
        term *= x / 2 / (j + 1);
    }
    return std::exp(-x / 2) * sum;
}

// What one ticket of `playType` numbers returns in a draw, exactly from the published prizes.
double ticketExpectation(int playType)
{
    // A ticket gets h hits in C(playType, h) * C(80 - playType, 20 - h) of the C(80, 20) draws.
    // The prize rows start at play type 1, hence the index playType - 1, and the division by 100
    // turns fen into yuan.
    double sum = 0;
    for (int h = 0; h <= playType; ++h)
        sum += double(reference::pascal(playType, h) * reference::pascal(80 - playType, 20 - h)) /
               double(reference::pascal(80, 20)) * reference::kPrizeFen[playType - 1][h] / 100.0;
    return sum;
}

}  // namespace

TEST_SUITE("draws")
{
    TEST_CASE("counts and gaps against brute force")
    {
        // The length 40 matters below: it is both the largest window asked for and what 0 must
        // come out as.
        const std::vector<NumberSet> history = randomHistory(40, 11);  // newest first
        // 0 stands for the whole history, so 40 and 0 must give the same figures by two routes.
        for (int last : {1, 7, 40, 0}) {
            CAPTURE(last);
            const Trend trend = trendOf(history, last);
            const int n = last == 0 ? 40 : last;
            CHECK(trend.draws == n);
            // Twelve bins: gaps of 0 to 10 draws one by one, and the last for 11 and more.
            std::vector<std::int64_t> gaps(12, 0);
            for (int number = 1; number <= 80; ++number) {
                // The number's showings as a string, oldest first: '1' drawn, '0' not.
                std::string seen;
                // The history is newest first, so counting down from n - 1 puts the oldest draw at
                // the front of the string and the newest at its end.
                for (int i = n - 1; i >= 0; --i)
                    seen += history[size_t(i)].contains(number) ? '1' : '0';
                const NumberTrend &row = trend.numbers[size_t(number - 1)];
                CHECK(row.number == number);
                CHECK(row.drawn == int(std::count(seen.begin(), seen.end(), '1')));
                // The newest draw sits at position n - 1, so the draws since the last showing are
                // n - 1 - newest. With n = 7 and the last '1' at position 4, the gap is 2. A
                // number not drawn at all has a gap of n.
                const size_t newest = seen.rfind('1');
                CHECK(row.currentGap == (newest == std::string::npos ? n : n - 1 - int(newest)));
                // The longest run of '0' anywhere counts, including runs at either end of the
                // window that no showing closes. This differs from the gap bins below.
                int longest = 0;
                for (int length = 1; length <= n; ++length)
                    if (seen.find(std::string(size_t(length), '0')) != std::string::npos)
                        longest = length;
                CHECK(row.longestGap == longest);
                // Only gaps with a showing at both ends go into the bins. In "1001" the showings
                // are at 0 and 3, so the gap is 3 - 0 - 1 = 2; two showings in a row give 0.
                for (size_t at = seen.find('1'); at != std::string::npos;) {
                    const size_t next = seen.find('1', at + 1);
                    if (next != std::string::npos)
                        ++gaps[std::min<size_t>(next - at - 1, 11)];
                    at = next;
                }
            }
            // REQUIRE and not CHECK, because the loop below indexes all twelve bins.
            REQUIRE(trend.gaps.size() == 12);
            std::int64_t total = 0;
            for (size_t k = 0; k < 12; ++k) {
                CHECK(trend.gaps[k].seen == gaps[k]);
                total += gaps[k];
            }
            // A number is drawn with chance 20/80 = 0.25, so a gap of exactly 0 takes that share
            // of all gaps. The last bin collects everything from 11 up, hence 0.75^11 without a
            // further factor of 0.25.
            CHECK(trend.gaps[0].expected == doctest::Approx(total * 0.25));
            CHECK(trend.gaps[11].expected == doctest::Approx(total * std::pow(0.75, 11)));
        }
    }

    TEST_CASE("the chi-square tail against its closed form")
    {
        // The closed form exists for even degrees only. k = 39 and k = 40 give 78 and 80 degrees,
        // the neighbours of the 79 that the trend itself uses.
        for (int k : {1, 5, 39, 40})
            for (double x : {0.5, 10.0, 60.0, 79.0, 120.0, 200.0}) {
                CAPTURE(k);
                CAPTURE(x);
                CHECK(chiSquareAbove(x, 2 * k) ==
                      doctest::Approx(evenChiSquareAbove(x, k)).epsilon(1e-10));
            }
        // One draw: twenty counts of 1 and sixty of 0 always give exactly 79.
        const Trend one = trendOf(randomHistory(1, 3), 0);
        // The squared distances from 0.25 add up to 20 * 0.5625 + 60 * 0.0625 = 15, and 15 / 0.25
        // is only 60. The statistic is therefore scaled by 79/60, because the twenty numbers of a
        // draw are distinct; this makes its mean equal its 79 degrees of freedom.
        CHECK(one.chiSquare == doctest::Approx(79));
        // At a fixed x the tail grows with the degrees of freedom, so a p-value taken at 79
        // degrees must lie strictly between those at 78 and 80. This covers the odd case that the
        // closed form cannot reach.
        CHECK(one.pValue > chiSquareAbove(79, 78));
        CHECK(one.pValue < chiSquareAbove(79, 80));
    }

    TEST_CASE("the band's ends against exact binomial sums")
    {
        for (int n : {1, 10, 37}) {
            // P(X <= k) = sum C(n, j) 3^(n-j) / 4^n, in exact integers.
            const auto atMost = [n](int k) {
                // The wide integer is needed: for n = 37 the denominator 4^37 is 2^74, more than
                // 64 bits hold.
                reference::Wide sum = 0, all = 1;
                for (int i = 0; i < n; ++i)
                    all *= 4;
                for (int j = 0; j <= k; ++j) {
                    reference::Wide term = reference::pascal(n, j);
                    for (int i = 0; i < n - j; ++i)
                        term *= 3;
                    sum += term;
                }
                return double(sum) / double(all);
            };
            for (double q : {0.025, 0.5, 0.975}) {
                // The quantile is the smallest k whose cumulative chance reaches q, and the two
                // checks pin it from both sides. For n = 1 and q = 0.5, P(X <= 0) is already 0.75,
                // so k is 0 and there is no smaller value to test.
                const int k = binomialQuantile(n, 0.25, q);
                CAPTURE(n);
                CAPTURE(q);
                CHECK(atMost(k) >= q);
                if (k > 0)
                    CHECK(atMost(k - 1) < q);
            }
        }
    }

    TEST_CASE("random histories keep within the band and pass the test as often as they should")
    {
        // The comparisons below add 0 or 1 to these counters. 200 histories of 80 numbers make
        // 16000 counts.
        int inside = 0, counts = 0, rejected = 0;
        constexpr int kHistories = 200;
        for (int h = 0; h < kHistories; ++h) {
            // The seeds 1000 .. 1199 are fixed, so the shares below do not vary from run to run;
            // they change only if the generator or the drawing does.
            const Trend trend = trendOf(randomHistory(100, 1000 + std::uint64_t(h)), 0);
            for (const NumberTrend &row : trend.numbers) {
                inside += row.drawn >= trend.bandLow && row.drawn <= trend.bandHigh;
                ++counts;
            }
            rejected += trend.pValue < 0.05;
        }
        // Counts are whole numbers, so the band cannot cover exactly 95 %. The limits leave room
        // for that step and for chance, yet a band that is clearly too narrow or too wide fails.
        const double share = double(inside) / counts;
        CHECK(share > 0.93);
        CHECK(share < 0.99);
        // About one history in twenty looks uneven: 10 expected of 200.
        CHECK(rejected >= 2);
        // The spread around 10 is about sqrt(200 * 0.05 * 0.95) = 3.1, so 2 and 22 lie well out on
        // either side. A test that rejects nothing fails as surely as one that rejects too much.
        CHECK(rejected <= 22);
    }

    TEST_CASE("the chart's count axis holds every count and shows their differences")
    {
        // From a single draw, with counts of 0 and 1, up to counts near 25000, so that the tick
        // step has to change its size many times over.
        for (const int draws : {1, 30, 100, 500, 5000, 100000}) {
            CAPTURE(draws);
            const Trend trend = trendOf(randomHistory(draws, std::uint64_t(draws)), 0);
            const CountAxis axis = countAxisOf(trend);
            // The axis has to take in the band as well as the counts, since with few draws the
            // band can reach further than any count does.
            int lowest = trend.bandLow, highest = trend.bandHigh;
            for (const NumberTrend &row : trend.numbers) {
                lowest = std::min(lowest, row.drawn);
                highest = std::max(highest, row.drawn);
            }
            CHECK(axis.low <= lowest);
            // Strictly above, unlike the lower end, so the highest count or band end does not
            // touch the top of the axis.
            CHECK(axis.high > highest);
            // Whole ticks of 1, 2 or 5 times a power of ten, a handful of them.
            int power = axis.step;
            while (power % 10 == 0)
                power /= 10;
            CHECK((power == 1 || power == 2 || power == 5));
            CHECK(axis.low % axis.step == 0);
            CHECK(axis.high % axis.step == 0);
            CHECK((axis.high - axis.low) / axis.step >= 2);
            CHECK((axis.high - axis.low) / axis.step <= 7);
            // With many draws the counts lie far from zero and close together: at 100000 draws
            // they are near 25000 with a spread of about 137. An axis from 0 would flatten them,
            // so the data must fill at least a quarter of its length.
            if (draws <= 100)
                CHECK(axis.low == 0);
            else
                CHECK(4 * (highest - lowest) >= axis.high - axis.low);
        }
    }

    TEST_CASE("the verdict in words")
    {
        // Only the fields set here differ from a default Trend, and that default, having no draws,
        // is what gives the last text.
        Trend trend;
        trend.draws = 100;
        trend.pValue = 0.4321;
        CHECK(trendVerdict(trend) == "各号码出现次数与随机开奖相符（p = 0.43）");
        trend.pValue = 0.0042;
        // `rfind(text, 0) == 0` asks whether the string begins with the text, so the words after
        // the p-value are left open. 0.0042 is shown with three decimals, as two would read 0.00.
        CHECK(trendVerdict(trend).rfind("各号码出现次数与均匀有差异（p = 0.004）", 0) == 0);
        CHECK(trendVerdict(Trend{}) == "还没有开奖记录");
    }

    TEST_CASE("entries settle as every ticket checked by hand")
    {
        Plan multiple;
        multiple.playType = 5;
        // Seven numbers at play type 5 make C(7, 5) = 21 tickets, at 2 yuan each the 42 yuan
        // checked below.
        multiple.numbers = NumberSet::of({1, 2, 3, 4, 5, 6, 7});
        // The draw holds 1 .. 4 but not 5, 6 and 7, so the hits of a ticket depend only on how
        // many of the first four it has.
        const NumberSet draw = NumberSet::of(
            {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
        // By hand: every 5 of the seven; hits are how many of 1 .. 4 it holds.
        long long fen = 0;
        // Bit i of the mask stands for the number i + 1. Masks with five bits set are the 21
        // tickets, and `mask & 0xf` keeps the bits of 1 .. 4. Row 4 of the prizes is play type 5.
        for (unsigned mask = 0; mask < 1u << 7; ++mask)
            if (__builtin_popcount(mask) == 5)
                fen += reference::kPrizeFen[4][__builtin_popcount(mask & 0xfu)];
        // The last two arguments are the plan's expected winnings and standard deviation. Their
        // values do not matter here, since no check looks at them.
        const LedgerLine settled = settleEntry({"2026001", multiple}, &draw, 1, 2);
        CHECK(settled.settled);
        CHECK(settled.cost == 42);
        CHECK(settled.winnings == Fen(fen));
        // Of the 21 tickets, 3 hold all of 1 .. 4 and 12 hold three of them.
        CHECK(winningsByLevel(settled.check) == "中4个：3注，63元；中3个：12注，36元");
        // A null draw means the issue has not been drawn yet. The entry stays open and has no
        // winnings, which is different from an entry that was settled and lost.
        const LedgerLine open = settleEntry({"2026002", multiple}, nullptr, 1, 2);
        CHECK_FALSE(open.settled);
        CHECK(open.winnings == 0);

        Plan list;
        list.kind = Plan::Kind::Tickets;
        // A list may mix play types, so the level is named together with its type. 1 and 2 are
        // both in the draw, which gives 2 * 4.6 = 9.2 yuan; 5 and 6 are both missed.
        list.tickets = {NumberSet::of({1}), NumberSet::of({5, 6}), NumberSet::of({2})};
        CHECK(winningsByLevel(checkPlan(list, draw)) == "选1中1个：2注，9.2元");
        list.tickets = {NumberSet::of({5, 6})};
        CHECK(winningsByLevel(checkPlan(list, draw)) == "未中奖");
    }

    TEST_CASE("what an entry bought, in words")
    {
        Plan multiple;
        // Given out of order on purpose: the text lists the numbers in ascending order with two
        // digits each.
        multiple.numbers = NumberSet::of({40, 3, 71});
        Plan bankerDrag;
        bankerDrag.kind = Plan::Kind::BankerDrag;
        bankerDrag.bankers = NumberSet::of({1, 2});
        bankerDrag.numbers = NumberSet::of({10, 11, 12});
        Plan list;
        list.kind = Plan::Kind::Tickets;
        // Four tickets are one more than the text spells out, so the total is added. After
        // pop_back the three left fit and the ending must disappear.
        for (int first = 1; first <= 4; ++first)
            list.tickets.push_back(NumberSet::of({first, first + 10}));
        CHECK(boughtNumbers(multiple) == "03 40 71");
        CHECK(boughtNumbers(bankerDrag) == "胆码 01 02；拖码 10 11 12");
        CHECK(boughtNumbers(list) == "01 11；02 12；03 13 …共4注");
        list.tickets.pop_back();
        CHECK(boughtNumbers(list) == "01 11；02 12；03 13");
    }

    TEST_CASE("totals and the expected return agree with the analysis")
    {
        Plan single;
        single.playType = 1;
        single.numbers = NumberSet::of({8});
        Plan five;
        five.playType = 5;
        // Six numbers at play type 5 make 6 tickets for 12 yuan, next to the 2 yuan of the single
        // one.
        five.numbers = NumberSet::of({1, 2, 3, 4, 5, 6});
        // Any draw will do, because the winnings are compared with the lines' own sum and not with
        // a fixed amount.
        const NumberSet draw = randomHistory(1, 5).front();
        std::vector<LedgerLine> lines;
        double expected = 0;
        for (const Plan &plan : {single, five}) {
            const Analysis analysis = analyze(plan, Game::lorvik(), nullptr, 1, 1);
            lines.push_back(
                settleEntry({"1", plan}, &draw, analysis.expected, analysis.standardDeviation));
            expected += analysis.expected;
        }
        // The open entry must count under `open` and nowhere else: with its 12 yuan the cost would
        // be 26 and the expected return would be divided by the wrong sum.
        lines.push_back(settleEntry({"2", five}, nullptr, 1, 1));
        // The six tickets share numbers and do not win independently, but expectations still add,
        // so six times a single ticket's value is exact. Their variances could not be added that
        // way.
        CHECK(expected == doctest::Approx(ticketExpectation(1) + 6 * ticketExpectation(5)));
        const LedgerTotals totals = ledgerTotals(lines);
        CHECK(totals.settled == 2);
        CHECK(totals.open == 1);
        CHECK(totals.cost == 2 + 12);
        CHECK(totals.expectedReturn() == doctest::Approx(expected / 14));
        CHECK(totals.winnings == lines[0].winnings + lines[1].winnings);

        // Totals filled in by hand to fix the wording: 632 and 577 yuan on a cost of 1000 are 63.2
        // % and 57.7 %, and the difference of 55 is well inside the 180 allowed.
        LedgerTotals made;
        made.settled = 3;
        made.cost = 1000;
        made.winnings = Fen(63200);  // 632 yuan
        made.expected = 577;
        made.variance = 91.84 * 91.84;  // 1.96 σ ≈ 180 yuan, 18 % of the cost
        CHECK(ledgerVerdict(made) == "实际返奖率63.2%，期望57.7%，在正常波动范围内（±18%）");
        // 900 yuan is 323 above the expected 577, more than the 180 allowed, so the verdict
        // changes while the ±18 % stays as it was.
        made.winnings = Fen(90000);
        CHECK(ledgerVerdict(made).rfind("实际返奖率90.0%，期望57.7%，超出正常波动范围（±18%）",
                                        0) == 0);
    }

    TEST_CASE("the 走势 sheet shows each number's figures counted over the draws looked at")
    {
        const std::vector<NumberSet> history = randomHistory(12, 21);  // newest first
        // The window is passed twice: `trendOf` counts over it, and `trendSheet` gets it for the
        // title, where 0 reads as all draws.
        const Sheet sheet = trendSheet(trendOf(history, 7), 7);
        CHECK(sheet.title == "号码走势：最近7期");
        CHECK(sheet.columns() == 6);
        REQUIRE(sheet.sections.size() == 5);
        CHECK(sheet.sections[0].rows.front().front().role == CellRole::Chooser);
        const SheetSection &counts = sheet.sections[1];
        REQUIRE(counts.rows.size() == 80);
        // A number drawn d times closes d - 1 gaps. The `max` below keeps a number not drawn at
        // all from taking one away.
        std::int64_t gapsBetween = 0;
        for (int number = 1; number <= 80; ++number) {
            CAPTURE(number);
            std::string seen;  // newest first: '1' drawn, '0' not
            for (int i = 0; i < 7; ++i)
                seen += history[size_t(i)].contains(number) ? '1' : '0';
            const int drawn = int(std::count(seen.begin(), seen.end(), '1'));
            gapsBetween += std::max(drawn - 1, 0);
            int longest = 0;
            for (int length = 1; length <= 7; ++length)
                if (seen.find(std::string(size_t(length), '0')) != std::string::npos)
                    longest = length;
            // This string is newest first, unlike the one in the brute-force test above, so the
            // position of the first '1' is itself the current gap.
            const size_t newest = seen.find('1');
            const std::vector<std::string> row = textsOf(counts.rows[size_t(number - 1)]);
            // 1.75 is 7 * 0.25, the expected count. The fourth cell is taken from the row itself,
            // so the band's text is not compared here; the next test case does that.
            const std::vector<std::string> expected = {
                (number < 10 ? "0" : "") + std::to_string(number),
                std::to_string(drawn),
                "1.75",
                row[3],
                std::to_string(newest == std::string::npos ? 7 : int(newest)),
                std::to_string(longest)};
            CHECK(row == expected);
        }
        // Every two showings of a number in a row close one gap.
        std::int64_t gapsShown = 0;
        for (const SheetRow &row : sheet.sections[3].rows)
            gapsShown += std::stoll(row[1].text);
        CHECK(gapsShown == gapsBetween);
        CHECK(sheet.sections[3].rows.back()[0].text == "11及以上");
        CHECK(sheet.status.first == sheet.title);
        CHECK(sheet.status.third == kTrendTruth);
    }

    TEST_CASE("a count outside the 95 % band is marked, and the band is the exact binomial one")
    {
        // Four draws: P(X <= 0) = 81/256 >= 2.5 %, P(X <= 2) = 243/256 < 97.5 % <= P(X <= 3), so
        // the band is 0–3: 01, drawn in all four, leaves it; 02, drawn in three, keeps within.
        std::vector<NumberSet> history;
        for (int i = 0; i < 4; ++i) {
            std::vector<int> numbers{1};
            if (i < 3)
                numbers.push_back(2);
            // The starts are 3, 22, 41 and 60, so the fillers run 3–20, 22–39, 41–58 and 60–78
            // without overlap. Apart from 01 and 02 no number is drawn more than once, and 01 is
            // the only one that can leave the band.
            for (int next = 3 + 19 * i; numbers.size() < 20; ++next)
                numbers.push_back(next);
            history.push_back(NumberSet::of(numbers));
        }
        const Sheet sheet = trendSheet(trendOf(history, 0), 0);
        CHECK(sheet.title == "号码走势：全部4期");
        for (const SheetRow &row : sheet.sections[1].rows) {
            CAPTURE(row[0].text);
            CHECK(row[3].text == "0–3");
            // The mark sits on the count's own cell, and the comparison holds it to 01 alone: a
            // mark missing there or present in another row fails.
            CHECK((row[1].role == CellRole::Outside) == (row[0].text == "01"));
        }
    }

    TEST_CASE("the 走势 sheet rounds a figure halfway between two as the tables always did: up")
    {
        Trend trend;
        trend.draws = 1;
        trend.expected = 0.125;
        trend.chiSquare = 2.25;
        trend.pValue = 0.375;
        // Exact halves round up; 9.95 and 0.15 lie just below theirs as doubles, 9.96 carries.
        for (const double expected : {2801.25, 0.75, 9.95, 0.15, 9.96})
            trend.gaps.push_back({0, false, 0, expected});
        const Sheet sheet = trendSheet(trend, 30);
        // 0.125 is exact in binary, so this is a true half. Rounding halves to the even digit, as
        // printf commonly does, would show 0.12.
        CHECK(sheet.sections[1].rows[0][2].text == "0.13");
        CHECK(sheet.sections[2].rows[0][0].text == "χ² = 2.3（自由度79），p = 0.38");
        std::vector<std::string> shown;
        for (const SheetRow &row : sheet.sections[3].rows)
            shown.push_back(row[2].text);
        // Multiplying by ten before rounding would break this: 0.15 * 10 becomes exactly 1.5 as a
        // double and would round up to 0.2, though 0.15 itself lies just below the half.
        CHECK(shown == std::vector<std::string>{"2801.3", "0.8", "9.9", "0.1", "10.0"});
        // 1/128 would read 0.01 with two decimals; a p-value this small gets three.
        trend.pValue = 0.0078125;
        CHECK(trendSheet(trend, 30).sections[2].rows[0][0].text ==
              "χ² = 2.3（自由度79），p = 0.008");
    }

    TEST_CASE("开奖历史 lists the newest thousand draws under the count of all")
    {
        const std::vector<NumberSet> numbers = randomHistory(1003, 8);
        std::vector<StoredDraw> draws;
        // The issues fall from 3001003 as the index rises, so the list is newest first. Index 1
        // has no date, to show that its cell stays empty and does not drop out of the row.
        for (int i = 0; i < 1003; ++i)
            draws.push_back(
                {std::to_string(3001003 - i), i == 1 ? "" : "2026-03-01", numbers[size_t(i)]});
        const Sheet all = drawsSheet(draws, draws.size());
        CHECK(all.title == "开奖历史：共1,003期");
        REQUIRE(all.sections.size() == 2);
        REQUIRE(all.sections[0].rows.size() == 1000);
        CHECK(textsOf(all.sections[0].rows[1]) ==
              std::vector<std::string>{"3001002", "", text::numbers(numbers[1])});
        // The thousandth row has index 999, and 3001003 - 999 = 3000004.
        CHECK(all.sections[0].rows.back()[0].text == "3000004");
        CHECK(textsOf(all.sections[1].rows[0]) == std::vector<std::string>{"只列出最新1,000期"});
        CHECK(all.status.second == "最新一期：3001003");
        // The page hands over only the draws listed, and the count of all.
        const std::vector<StoredDraw> listed(draws.begin(), draws.begin() + 1000);
        // The second argument is the count of all draws and not the length of the list. The title
        // and the note about the newest thousand depend on it, so a caller can load 1000 rows and
        // still get the same sheet.
        const Sheet fromListed = drawsSheet(listed, draws.size());
        CHECK(fromListed.sections[0].rows == all.sections[0].rows);
        CHECK(fromListed.sections[1].rows == all.sections[1].rows);

        const std::vector<StoredDraw> three(draws.begin(), draws.begin() + 3);
        // With nothing left out, the section carrying the note is absent altogether and not merely
        // empty.
        CHECK(drawsSheet(three, 3).sections.size() == 1);
        const Sheet none = drawsSheet({}, 0);
        CHECK(none.sections[0].rows.empty());
        CHECK(none.status.second == text::kNoDrawsYet);
    }

    TEST_CASE("成绩单's rows and totals against entries settled by hand")
    {
        Plan multiple;  // 21 tickets of 选5
        multiple.playType = 5;
        multiple.numbers = NumberSet::of({1, 2, 3, 4, 5, 6, 7});
        Plan list;  // two of 选1, one of 选2
        list.kind = Plan::Kind::Tickets;
        list.tickets = {NumberSet::of({1}), NumberSet::of({5, 6}), NumberSet::of({2})};
        Plan loser;
        loser.playType = 3;
        loser.numbers = NumberSet::of({70, 71, 72});
        const NumberSet draw = NumberSet::of(
            {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
        // Pairs a settled line with its plan's name and a tip derived from that name, so that a
        // tip attached to the wrong row shows up below.
        const auto row = [](const LedgerLine &line, const char *name) {
            return LedgerRow{line, name, std::string("bought ") + name};
        };
        const Sheet sheet =
            ledgerSheet({row(settleEntry({"2026001", multiple}, &draw, 1, 2), "A"),
                         row(settleEntry({"2026002", multiple}, nullptr, 1, 2), "B"),
                         row(settleEntry({"2026001", list}, &draw, 1, 2), "C"),
                         row(settleEntry({"2026001", loser}, &draw, 1, 2), "D")});
        using Texts = std::vector<std::string>;
        // By hand: of the 21 tickets, 3 hold all of 01 .. 04 (21 yuan each) and 12 three of them
        // (3 yuan); the list's two 选1 tickets are drawn (4.6 yuan each); 选3 of 70 .. 72 wins
        // nothing.
        const std::vector<Texts> expected = {
            {"2026001", "A", "42", "99", "57", "已开奖"},
            {"中4个：3注，63元；中3个：12注，36元"},
            {"2026002", "B", "42", "", "", "等待开奖"},
            {"2026001", "C", "6", "9.2", "3.2", "已开奖"},
            {"选1中1个：2注，9.2元"},
            {"2026001", "D", "2", "0", "-2", "已开奖"},
        };
        REQUIRE(sheet.sections.size() == 3);
        const SheetSection &entries = sheet.sections[0];
        CHECK(textsOf(entries.heads) == Texts{"期号", "方案", "投注额", "中奖", "净收益", "状态"});
        // Four entries give six rows: a settled entry with winnings is followed by a row of a
        // single cell naming its levels, while open and losing entries have none.
        REQUIRE(entries.rows.size() == expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            CAPTURE(i);
            CHECK(textsOf(entries.rows[i]) == expected[i]);
            // The rows of one cell have no plan name, so the size is tested before cell 1 is read.
            if (entries.rows[i].size() > 1)
                CHECK(entries.rows[i][1].tip == "bought " + entries.rows[i][1].text);
        }
        // Only the settled entries count: 42 + 6 + 2 = 50 yuan spent and 99 + 9.2 + 0 = 108.2 won.
        // The open entry's 42 yuan stay out. The 3 counts settled entries, although all three
        // belong to one issue.
        CHECK(textsOf(sheet.sections[1].rows[0]) ==
              Texts{"合计3期", "", "50", "108.2", "58.2", "1条等待开奖"});
        CHECK(sheet.status.second == "净收益：58.2元");
        CHECK(textsOf(sheet.sections[2].rows[0]) == Texts{sheet.status.third});
        // 108.2 / 50 = 216.4 %.
        CHECK(sheet.status.third.rfind("实际返奖率216.4%", 0) == 0);

        // Without entries the totals row is still there, with zeros.
        const Sheet empty = ledgerSheet({});
        CHECK(empty.sections[0].rows.empty());
        CHECK(textsOf(empty.sections[1].rows[0]) ==
              Texts{"合计0期", "", "0", "0", "0", "0条等待开奖"});
    }
}

TEST_SUITE("draw store")
{
    TEST_CASE("an import adds only what is new and names conflicts")
    {
        // The fourth line has twenty numbers but no issue. It is read as a draw, yet it cannot be
        // stored, since the issue is the key.
        const HistoryRead read =
            readHistory("2026001 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n"
                        "2026002 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40\n"
                        "2026003 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60\n"
                        "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 80\n");
        REQUIRE(read.draws.size() == 4);
        std::map<std::string, NumberSet> store;
        // The plan learns about the store only through this lookup; nullopt means that the issue
        // is not stored.
        const auto lookup = [&](const std::string &issue) -> std::optional<NumberSet> {
            const auto it = store.find(issue);
            return it == store.end() ? std::nullopt : std::optional<NumberSet>(it->second);
        };
        const ImportPlan first = planImport(read.draws, lookup);
        CHECK(first.added.size() == 3);
        CHECK(first.withoutIssue == 1);
        // Planning changes nothing in the store. The additions are made here, before the summary,
        // whose second argument is the count after the import.
        for (const StoredDraw &draw : first.added)
            store[draw.issue] = draw.numbers;
        CHECK(importSummary(first, store.size()) == "新增3期；1期没有期号，未导入；库中共3期");

        // Again: nothing new; an issue stored with other numbers is named and left alone.
        store["2026002"] = read.draws[0].numbers;
        const ImportPlan again = planImport(read.draws, lookup);
        CHECK(again.added.empty());
        CHECK(again.already == 2);
        CHECK(again.conflicts == std::vector<std::string>{"2026002"});
        CHECK(importSummary(again, store.size()) ==
              "新增0期（文件中2期已在库中）；1期与已存号码不同，"
              "未导入：2026002；1期没有期号，未导入；库中共3期");

        // Lines not read are counted, the first named with its line and reason.
        CHECK(rejectedLinesNote(read.rejected).empty());
        const HistoryRead torn =
            readHistory("2026001 01 02 03\n" + std::string(97, '-') + "\n2026003 01 02\n");
        // `front()` is read below, so the test must stop here if nothing was rejected. The
        // reason's wording comes from `text::fault`, so only the frame around it is fixed here.
        REQUIRE(torn.rejected.size() >= 2);
        CHECK(rejectedLinesNote(torn.rejected) ==
              "；" + std::to_string(torn.rejected.size()) + "行无法识别（第1行：" +
                  text::fault(torn.rejected.front().reason) + "）");
    }

    TEST_CASE("the summary says what came in and what the store holds")
    {
        ImportPlan plan;
        plan.already = 400;
        CHECK(importSummary(plan, 400) == "新增0期（文件中400期已在库中）；库中共400期");
        plan.already = 0;
        // Twelve empty draws are enough, because the summary uses only their number.
        plan.added.resize(12);
        // Six conflicts are one more than the summary names: five are listed and 等 stands for the
        // rest, while the count before them still says 6.
        plan.conflicts = {"1", "2", "3", "4", "5", "6"};
        CHECK(importSummary(plan, 312) == "新增12期；6期与已存号码不同，未导入：1、2、3、4、5等；"
                                          "库中共312期");
    }

    // A history not read names where it came from and the line at fault; a 成绩单 not settled
    // keeps what was done before it.
    TEST_CASE("draws not read and a settling cancelled, in words")
    {
        const Fault badDate = Fault::placed(Fault::at(Fault::Code::HistoryBadDate, "2026-13-01"),
                                            Fault::Place::Line, 3);
        CHECK(text::drawsNotRead(badDate, "draws.csv") ==
              "无法读取“draws.csv”中的开奖号码：\n第3行：“2026-13-01”不是有效日期");
        const Fault fewFields =
            Fault::placed(Fault::refusal(Fault::Code::HistoryFieldCount, 3), Fault::Place::Line, 1);
        // An empty source name stands for the clipboard, and the text then has no quoted file
        // name.
        CHECK(text::drawsNotRead(fewFields, "") ==
              "无法读取剪贴板中的开奖号码：\n第1行：须为20个号码（或期号加20个号码），实有3个");
        CHECK(text::fault(Fault::of(Fault::Code::SettlingCancelled)) == "结算已取消");
        // The same code with a field tells what was already recorded and puts the cancellation in
        // brackets after it; without a field, as above, only the cancellation is told.
        CHECK(text::fault(Fault::at(Fault::Code::SettlingCancelled, entryRecorded("2026006"))) ==
              "已记入成绩单：第2026006期（结算已取消）");
    }

    // Seven-digit issues for 2025 and 2026 after eight-digit ones for 2023 and 2024: the dates
    // tell which draw is the latest, the issues do not.
    TEST_CASE("two ways of numbering issues")
    {
        // Turns a day of the year into a written date by taking off whole months. Day 35 of 2026
        // is 35 - 31 = 4, so "2026-02-04". `month` counts from 0, hence `month < 9` for the
        // leading zero. Dividing by 4 is enough of a leap year rule for the years used here.
        const auto day = [](int year, int dayOfYear) {
            static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            int month = 0;
            for (; dayOfYear > kLengths[month] + (month == 1 && year % 4 == 0); ++month)
                dayOfYear -= kLengths[month] + (month == 1 && year % 4 == 0);
            return std::to_string(year) + (month < 9 ? "-0" : "-") + std::to_string(month + 1) +
                   (dayOfYear < 10 ? "-0" : "-") + std::to_string(dayOfYear);
        };
        // All draws share the same numbers, as only issues and dates decide the order.
        NumberSet numbers;
        for (int n = 1; n <= 20; ++n)
            numbers.insert(n);
        std::vector<StoredDraw> eight, seven;
        // (i + 2) / 3 puts three issues on a day: 1, 2 and 3 give day 1, and 1098 gives day 366,
        // the last of the leap year 2024.
        for (const int year : {2023, 2024})  // three draws a day: 1095 and 1098
            for (int i = 1; i <= (year == 2024 ? 1098 : 1095); ++i)
                eight.push_back(
                    {std::to_string(year * 10000 + i), day(year, (i + 2) / 3), numbers});
        for (int i = 1; i <= 365; ++i)
            seven.push_back({std::to_string(2025000 + i), day(2025, i), numbers});
        for (int i = 1; i <= 35; ++i)
            seven.push_back({std::to_string(2026000 + i), day(2026, i), numbers});
        REQUIRE(eight.back().issue == "20241098");
        CHECK(eight.back().date == "2024-12-31");
        CHECK(seven.back().date == "2026-02-04");

        // By value 20241098 is larger than 2026035, so comparing issues alone would take a draw of
        // 2024 for the latest.
        std::vector<StoredDraw> all = seven;
        all.insert(all.end(), eight.begin(), eight.end());
        REQUIRE(latestDraw(all));
        CHECK(latestDraw(all)->issue == "2026035");
        CHECK(nextIssue(latestDraw(all)->issue) == "2026036");
        // Reversed, the same draw must come out: the answer may not depend on the order of the
        // input.
        std::reverse(all.begin(), all.end());
        CHECK(latestDraw(all)->issue == "2026035");
        // Newest first: 2026 and 2025 by issue, then 2024 and 2023, so that 最近100期 are 2026's
        // and 2025's.
        std::vector<StoredDraw> newest = all;
        // The 35 draws of 2026 and the 365 of 2025 fill places 0 to 399, so the first eight-digit
        // issue stands at 400.
        sortNewestFirst(newest);
        CHECK(newest[0].issue == "2026035");
        CHECK(newest[399].issue == "2025001");
        CHECK(newest[400].issue == "20241098");
        CHECK(newest.back().issue == "20230001");
        // A draw added without its date counts after the latest when its issue follows it with as
        // many digits; a draw of the other numbering without a date does not.
        all.push_back({"20241099", "", numbers});
        CHECK(latestDraw(all)->issue == "2026035");
        all.push_back({"2026036", "", numbers});
        CHECK(latestDraw(all)->issue == "2026036");
        // Without dates, the issues alone; two draws of one day in issue order.
        std::vector<StoredDraw> undated = {{"2026035", "", numbers}, {"20241098", "", numbers}};
        CHECK(latestDraw(undated)->issue == "20241098");
        // 2026003 carries an earlier time than 2026002 on the same day and still wins: the day
        // counts, and within it the issue, not the clock.
        const std::vector<StoredDraw> oneDay = {{"2026002", "2026-01-02 21:00", numbers},
                                                {"2026003", "2026-01-02 09:00", numbers},
                                                {"2026001", "2026-01-01", numbers}};
        CHECK(latestDraw(oneDay)->issue == "2026003");
        CHECK(latestDraw({}) == nullptr);

        // Importing the eight-digit years into a store of the seven-digit ones, and back.
        ImportPlan plan;
        plan.added = eight;
        CHECK(issueDigitsNote(plan, seven) == "；文件中的期号为8位，库中已有的为7位");
        plan.added = seven;
        CHECK(issueDigitsNote(plan, eight) == "；文件中的期号为7位，库中已有的为8位");
        // A file with both lengths names both, and one length the store lacks is enough for the
        // note.
        plan.added = {seven.front(), eight.front()};
        CHECK(issueDigitsNote(plan, seven) == "；文件中的期号为7、8位，库中已有的为7位");
        // `all` holds issues of both lengths, so nothing in the file is new in kind. An empty
        // store or an empty import, below, leaves nothing to compare.
        CHECK(issueDigitsNote(plan, all).empty());
        plan.added = seven;
        CHECK(issueDigitsNote(plan, seven).empty());
        CHECK(issueDigitsNote(plan, {}).empty());
        plan.added.clear();
        CHECK(issueDigitsNote(plan, eight).empty());
    }

    TEST_CASE("the next issue and the order of issues")
    {
        // The number after 999 has one digit more, and an empty issue has no successor and stays
        // empty.
        const std::pair<const char *, const char *> next[] = {
            {"2026001", "2026002"}, {"2026099", "2026100"}, {"999", "1000"}, {"", ""}};
        for (const auto &[latest, expected] : next)
            CHECK(nextIssue(latest) == expected);
        // Issues compare by value: as plain text "1000" would come before "999".
        CHECK(issueBefore("999", "1000"));
        CHECK_FALSE(issueBefore("2026002", "2026001"));
    }

    TEST_CASE("issues in the stored form")
    {
        // The second item is the form to be stored, and nullptr means the text is refused.
        const std::pair<const char *, const char *> written[] = {
            {"2026001", "2026001"},
            {"02026001", "2026001"},
            {"第002026001期", "2026001"},
            {"第2026001期", "2026001"},
            {"7", "7"},
            {"999999999999999999", "999999999999999999"},   // 18 digits, the most
            {"0000999999999999999999", "999999999999999999"},  // zeros before do not count
            {"1000000000000000000", nullptr},                   // 19 digits
            {"0", nullptr},
            {"000", nullptr},
            {"", nullptr},
            {"+2026002", nullptr},
            {"-2026001", nullptr},
            {"2026003.0", nullptr},
            {" 2026001", nullptr},
            {"2026001\x1b", nullptr},
            {"\xe2\x80\xae" "2026001", nullptr},  // U+202E before
            {"第期", nullptr},
            {"第2026001", nullptr},
            {"2026001期", nullptr},
            {"２０２６００１", nullptr},  // full-width digits
        };
        for (const auto &row : written) {
            // Named copies: a structured binding cannot be captured by CAPTURE's lambda in C++17.
            const char *const text = row.first;
            const char *const expected = row.second;
            CAPTURE(text);
            const std::optional<std::string> canonical = canonicalIssue(text);
            CHECK(canonical.has_value() == (expected != nullptr));
            if (expected && canonical)
                CHECK(*canonical == expected);
            // A text is canonical only if it is already its own stored form. "02026001" can be
            // converted but is not canonical, so the two functions must disagree on it.
            CHECK(isCanonicalIssue(text) == (expected && std::string(text) == expected));
        }
    }

    TEST_CASE("stored dates: real days from 1980 to 2099, and real times")
    {
        const std::pair<const char *, bool> dates[] = {
            {"", true},
            {"2026-01-01", true},
            {"1980-01-01", true},
            {"1979-12-31", false},
            {"2099-12-31", true},
            {"2100-01-01", false},
            {"2000-02-29", true},  // a leap year though a century
            {"2024-02-29", true},
            {"2023-02-29", false},
            {"2026-04-31", false},
            {"2026-13-01", false},
            {"2026-00-10", false},
            {"2026-1-01", false},
            {"2026/01/01", false},
            {"2026-01-01 21:30", true},
            {"2026-01-01 21:30:59", true},
            {"2026-01-01 00:00", true},
            {"2026-01-01 24:00", false},
            {"2026-01-01 21:60", false},
            {"2026-01-01 21:30:60", false},
            {"2026-01-01 9:30", false},
            {"2026-01-01T21:30", false},
            {"2026-01-01 ", false},
            {"2026-01-01 21:30 ", false},
        };
        for (const auto &row : dates) {
            const char *const date = row.first;
            CAPTURE(date);
            CHECK(isStoredDate(date) == row.second);
        }
        // Every day written from 1980 to 2099, 31 to a month: 120 years of 365 days and the 30
        // leap days of 1980, 1984, …, 2096 (2000 among them) are real.
        int days = 0;
        for (int year = 1980; year <= 2099; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 31; ++day) {
                    char text[16];
                    // The remainders leave these values as they are and bound the width of each
                    // field: ten characters and the terminator fit into the 16 bytes.
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100,
                                  day % 100);
                    days += isStoredDate(text);
                }
        CHECK(days == 43830);
    }

    TEST_CASE("a stored row is a draw only with 20 numbers of 01 .. 80")
    {
        // 61 .. 80 lie across both words of the set, as the high word starts at 65, and reach up
        // to the largest number allowed.
        StoredDraw draw{"2026001", "2026-01-01", {}};
        for (int n = 61; n <= 80; ++n)
            draw.numbers.insert(n);
        CHECK_FALSE(storedDrawFault(draw));
        // Gives the part of the row at fault, or -1 for no fault or one of another code, so a
        // wrong code cannot pass for the expected part. The draw is taken by value, which leaves
        // the caller's untouched.
        const auto faultOf = [](StoredDraw changed) {
            const Fault fault = storedDrawFault(changed);
            return fault.code == Fault::Code::StoreBadRow ? fault.second : -1;
        };
        StoredDraw nineteen = draw;
        nineteen.numbers.remove(80);
        CHECK(faultOf(nineteen) == Fault::StoreRowNumbers);
        StoredDraw twentyOne = draw;
        twentyOne.numbers.insert(1);
        CHECK(faultOf(twentyOne) == Fault::StoreRowNumbers);
        // Bit 16 of the high word would be 81: swapped for 80, still 20 bits.
        StoredDraw past = nineteen;
        // The size counts bits, so it is 20 again and a check of the size alone would accept the
        // row. The range has to be checked as well.
        past.numbers.high |= std::uint64_t(1) << 16;
        CHECK(past.numbers.size() == 20);
        CHECK(faultOf(past) == Fault::StoreRowNumbers);
        StoredDraw everyBit = draw;
        everyBit.numbers = {~std::uint64_t(0), ~std::uint64_t(0)};
        CHECK(faultOf(everyBit) == Fault::StoreRowNumbers);
        StoredDraw padded = draw;
        // An import can turn this issue into its stored form, but a row already stored must have
        // that form: otherwise one issue could be there under two keys.
        padded.issue = "02026001";
        CHECK(faultOf(padded) == Fault::StoreRowIssue);
        StoredDraw badDay = draw;
        badDay.date = "2026-02-29";
        CHECK(faultOf(badDay) == Fault::StoreRowDate);
        // The issue as the fault quotes it shows no control or direction character.
        StoredDraw hidden = draw;
        // The literal is split because a, b and c are hex digits and would be read as part of the
        // escape \xae.
        hidden.issue = "\xe2\x80\xae" "abc\x07";
        const Fault fault = storedDrawFault(hidden);
        // The three bytes of U+202E are one character and become one question mark; the control
        // character at the end becomes another.
        CHECK(fault.field == "?abc?");
    }

    TEST_CASE("a stored entry holds a complete plan, a canonical issue and finite figures")
    {
        const Plan six = reference::multipleOf(5, {1, 2, 3, 4, 5, 6});
        const std::string fushi = planJson(six);
        // Three numbers cannot fill one ticket of five: the JSON is well formed, but the plan is
        // not complete.
        const std::string tooFew = planJson(reference::multipleOf(5, {1, 2, 3}));
        struct Case {
            const char *issue;
            std::string json;
            double expected, deviation;
            bool valid;
        };
        // The refused rows each change one thing in the first: a zero before the issue, JSON cut
        // in half, an incomplete plan, an expectation that is not a number, a negative deviation
        // and an infinite one.
        const Case cases[] = {
            {"2026004", fushi, 5.5, 20, true},
            {"02026004", fushi, 5.5, 20, false},
            {"2026004", fushi.substr(0, fushi.size() / 2), 5.5, 20, false},
            {"2026004", tooFew, 5.5, 20, false},
            {"2026004", fushi, std::nan(""), 20, false},
            {"2026004", fushi, 5.5, -1, false},
            {"2026004", fushi, 5.5, HUGE_VAL, false},
        };
        for (const Case &c : cases) {
            CAPTURE(c.issue);
            StoredEntry row;
            row.id = "3";
            row.issue = c.issue;
            row.planJson = c.json;
            row.expected = c.expected;
            row.standardDeviation = c.deviation;
            LedgerEntry entry;
            const Fault fault = storedEntry(row, entry);
            // `!fault` is true when there is no fault. The entry is looked at only then; otherwise
            // the fault must name the row by its id.
            CHECK(!fault == c.valid);
            if (c.valid)
                CHECK(entry.plan == six);
            else
                CHECK(fault.field == "3");
        }
    }
}
