#include "core/analysis/analysis.h"
#include "core/analysis/outlook.h"
#include "games.h"

#include "doctest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using namespace lorvik;
using namespace reference;

namespace
{

std::map<std::int64_t, double> convolved(const std::map<std::int64_t, double> &a,
                                         const std::map<std::int64_t, double> &b)
{
    std::map<std::int64_t, double> sum;
    for (const auto &[x, p] : a)
        for (const auto &[y, q] : b)
            sum[x + y] += p * q;
    return sum;
}

double quantileOf(const std::map<std::int64_t, double> &d, double q)
{
    double cumulative = 0;
    for (const auto &[x, p] : d) {
        cumulative += p;
        if (cumulative >= q - 1e-12)
            return double(x);
    }
    return double(d.rbegin()->first);
}

// Plain convolution in long double of one draw's amounts over `draws` draws, on the multiples of
// the amounts' common step up to `cap` tenths, every larger total in one last slot: the chance to
// be ahead after each draw (the total above the draws' cost) and the 5 %, 50 % and 95 % points of
// the total after each draw, in tenths (-1 when only the last slot reaches them).
struct Convolution {
    std::vector<long double> ahead;
    std::vector<std::int64_t> low, median, high;
};

Convolution convolve(const Distribution &d, std::int64_t cost, int draws, std::int64_t cap)
{
    std::int64_t step = 0;
    for (std::int64_t amount : d.amountTenths)
        if (amount <= cap)
            step = std::gcd(step, amount);
    step = std::max<std::int64_t>(step, 1);
    const size_t above = size_t(cap / step) + 1;
    std::vector<long double> sums(above + 1), next;
    sums[0] = 1;
    Convolution c;
    for (int k = 1; k <= draws; ++k) {
        next.assign(above + 1, 0);
        for (size_t t = 0; t <= above; ++t) {
            if (sums[t] == 0)
                continue;
            for (size_t i = 0; i < d.amountTenths.size(); ++i) {
                const std::int64_t amount = d.amountTenths[i];
                const size_t to =
                    t == above || amount > cap ? above : std::min(above, t + size_t(amount / step));
                next[to] += sums[t] * (long double)d.chances[i];
            }
        }
        std::swap(sums, next);
        long double ahead = 0, cumulative = 0;
        std::int64_t points[3] = {-1, -1, -1};
        const double levels[3] = {0.05, 0.5, 0.95};
        for (size_t t = 0; t <= above; ++t) {
            if (t == above || std::int64_t(t) * step > k * cost * 10)
                ahead += sums[t];
            cumulative += sums[t];
            for (int q = 0; q < 3; ++q)
                if (points[q] < 0 && t < above && sums[t] > 0 && cumulative >= levels[q] - 1e-12)
                    points[q] = std::int64_t(t) * step;
        }
        c.ahead.push_back(ahead);
        c.low.push_back(points[0]);
        c.median.push_back(points[1]);
        c.high.push_back(points[2]);
    }
    return c;
}

// A total in tenths as the net result after `draws` draws, in yuan.
double netOf(std::int64_t tenths, std::int64_t cost, int draws)
{
    return double(tenths) / 10 - double(cost) * draws;
}

}  // namespace

TEST_CASE("the outlook matches repeated convolution")
{
    struct Case {
        std::string name;
        Distribution oneDraw;
        std::int64_t cost;
        int draws;
    };
    std::vector<Case> cases;
    const std::map<std::int64_t, double> small = {
        {0, 0.55}, {20, 0.3}, {46, 0.1}, {190, 0.04}, {530, 0.01}};
    for (int n = 1; n <= 6; ++n)
        cases.push_back({"small, " + std::to_string(n) + " draws", distributionOf(small), 3, n});
    // Hundreds of amounts: the transform, not the direct sum.
    for (int n = 1; n <= 4; ++n)
        cases.push_back(
            {"spread, " + std::to_string(n) + " draws", distributionOf(spreadAmounts()), 120, n});
    for (const Case &c : cases) {
        SUBCASE(c.name.c_str())
        {
            std::map<std::int64_t, double> one;
            for (size_t i = 0; i < c.oneDraw.amountTenths.size(); ++i)
                one[c.oneDraw.amountTenths[i]] = c.oneDraw.chances[i];
            std::map<std::int64_t, double> sum = {{0, 1.0}};
            for (int i = 0; i < c.draws; ++i)
                sum = convolved(sum, one);
            double ahead = 0;
            for (const auto &[x, p] : sum)
                if (x > c.cost * 10 * c.draws)
                    ahead += p;
            const double spent = double(c.cost) * c.draws;

            const Outlook o = outlook(c.oneDraw, c.cost, c.draws);
            CHECK(o.draws == c.draws);
            CHECK(std::fabs(o.aheadChance - ahead) < 1e-12);
            CHECK(std::fabs(o.expectedNet - (c.oneDraw.mean() - double(c.cost)) * c.draws) < 1e-9);
            CHECK(fuzzy(o.median, quantileOf(sum, 0.5) / 10 - spent));
            CHECK(fuzzy(o.low, quantileOf(sum, 0.05) / 10 - spent));
            CHECK(fuzzy(o.high, quantileOf(sum, 0.95) / 10 - spent));
            REQUIRE(o.aheadByDraw.size() == size_t(c.draws));
            CHECK(std::fabs(o.aheadByDraw.back() - ahead) < 1e-12);
        }
    }
}

TEST_CASE("the outlook of one draw is the chance above the cost")
{
    for (const Plan &plan : {multipleOf(5, range(1, 10)), ticketListOf({range(1, 10)}),
                             bankerDragOf(7, {1, 2, 3}, range(4, 12))}) {
        const Analysis a = analyze(plan, Game::lorvik(), nullptr, 1, kThreads);
        const Outlook o = outlook(a.oneDraw, a.cost, 1);
        CHECK(std::fabs(o.aheadChance - a.oneDraw.chanceOfAtLeast(double(a.cost) + 0.1)) < 1e-12);
        CHECK(o.aheadByDraw.size() == 1);
        CHECK(std::fabs(o.expectedNet - (a.expected - double(a.cost))) < 1e-9);
    }
}

TEST_CASE("the outlook over many draws against the binomial law")
{
    // 4.6 yuan with chance p, nothing otherwise: the winnings after n draws are 4.6 times a
    // binomial count, whose tail is summed exactly here. The cost, 20 tenths a draw, is no multiple
    // of the amounts' step of 46 tenths, so the threshold rises unevenly.
    const double p = 0.435;
    const int n = 10000;
    Distribution d;
    d.amountTenths = {0, 46};
    d.chances = {1 - p, p};
    const Outlook o = outlook(d, 2, n);
    std::vector<double> pmf(n + 1);
    for (int k = 0; k <= n; ++k)
        pmf[size_t(k)] =
            std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                     k * std::log(p) + (n - k) * std::log1p(-p));
    double ahead = 0, cumulative = 0;
    double median = -1, low = -1, high = -1;
    for (int k = 0; k <= n; ++k) {
        if (46 * k > 20 * n)
            ahead += pmf[size_t(k)];
        cumulative += pmf[size_t(k)];
        const double net = 4.6 * k - 2.0 * n;
        if (low < -0.5 && cumulative >= 0.05)
            low = net + 2.0 * n;
        if (median < -0.5 && cumulative >= 0.5)
            median = net + 2.0 * n;
        if (high < -0.5 && cumulative >= 0.95)
            high = net + 2.0 * n;
    }
    // The chance to the reference's own rounding, the points the very amounts (4.6 yuan apart).
    INFO(o.aheadChance, " vs ", ahead);
    CHECK(std::fabs(o.aheadChance - ahead) < 1e-10);
    CHECK(fuzzy(o.aheadError, 0.0));
    CHECK(std::fabs(o.median - (median - 2.0 * n)) < 1e-6);
    CHECK(std::fabs(o.low - (low - 2.0 * n)) < 1e-6);
    CHECK(std::fabs(o.high - (high - 2.0 * n)) < 1e-6);
    CHECK(std::fabs(o.expectedNet - (4.6 * p - 2) * n) < 1e-6);
}

TEST_CASE("the chance ahead by draw follows the direct figures")
{
    const Analysis a = analyze(multipleOf(5, range(1, 10)));
    const int n = 60;
    const Outlook o = outlook(a.oneDraw, a.cost, n);
    REQUIRE(o.aheadByDraw.size() == size_t(n));
    CHECK(fuzzy(o.aheadByDraw.back(), o.aheadChance));
    for (int i : {1, 7, 13, 14, 40}) {
        const double direct = outlook(a.oneDraw, a.cost, i).aheadChance;
        INFO(i, ": ", o.aheadByDraw[size_t(i - 1)], " vs ", direct);
        CHECK(std::fabs(o.aheadByDraw[size_t(i - 1)] - direct) < 1e-12);
    }
    for (double c : o.aheadByDraw)
        CHECK((c >= 0 && c <= 1 + 1e-12));
}

// One ticket of each play type and three bets of several tickets, over every number of draws up
// to 20: each draw's chance to be ahead and the three points, exactly.
TEST_CASE("the outlook matches plain convolution")
{
    std::vector<std::pair<std::string, Plan>> cases;
    for (int playType = 1; playType <= 10; ++playType)
        cases.emplace_back("选" + std::to_string(playType),
                           multipleOf(playType, range(1, playType)));
    cases.emplace_back("选6 复式 10 numbers", multipleOf(6, range(1, 10)));
    cases.emplace_back("选8 复式 9 numbers", multipleOf(8, range(1, 9)));
    cases.emplace_back("选5 胆拖 2 + 7", bankerDragOf(5, {1, 2}, range(3, 9)));
    for (const auto &[name, plan] : cases) {
        SUBCASE(name.c_str())
        {
            const Analysis a = analyze(plan);
            const int most = 20;
            // Room for the 95 % point above break-even (选8 复式 reaches it).
            const Convolution exact = convolve(a.oneDraw, a.cost, most, 4 * most * a.cost * 10);
            for (int n = 1; n <= most; ++n) {
                const Outlook o = outlook(a.oneDraw, a.cost, n);
                CHECK(o.draws == n);
                REQUIRE(o.aheadByDraw.size() == size_t(n));
                for (int k = 1; k <= n; ++k) {
                    INFO(k, " of ", n, " draws");
                    CHECK(std::abs(o.aheadByDraw[size_t(k - 1)] -
                                   double(exact.ahead[size_t(k - 1)])) < 1e-13);
                }
                CHECK(fuzzy(o.aheadChance, o.aheadByDraw.back()));
                CHECK(fuzzy(o.aheadError, 0.0));
                CHECK(fuzzy(o.pointError, 0.0));
                CHECK(exact.high[size_t(n - 1)] >= 0);
                CHECK(fuzzy(o.low, netOf(exact.low[size_t(n - 1)], a.cost, n)));
                CHECK(fuzzy(o.median, netOf(exact.median[size_t(n - 1)], a.cost, n)));
                CHECK(fuzzy(o.high, netOf(exact.high[size_t(n - 1)], a.cost, n)));
            }
        }
    }
}

// Chances the chart once got wrong by a coarse grid and straight lines between computed draws,
// in percent to the digits given.
TEST_CASE("pinned chances of the outlook")
{
    struct Case {
        std::string name;
        Plan plan;
        int draws, after;
        double percent;
        int decimals;
    };
    const Plan ten = multipleOf(10, range(1, 10));
    std::vector<Case> cases;
    const double first[] = {6.47, 3.36, 1.27, 0.95, 1.02, 1.12};
    for (int k = 1; k <= 6; ++k)
        cases.push_back(
            {"选10, 20 draws, after " + std::to_string(k), ten, 20, k, first[k - 1], 2});
    cases.push_back({"选1, 20 draws, after 17", multipleOf(1, {1}), 20, 17, 4.02, 2});
    cases.push_back(
        {"选8 复式 9 numbers, 20 draws, after 1", multipleOf(8, range(1, 9)), 20, 1, 3.89, 2});
    cases.push_back({"选10, ahead after 3 draws", ten, 3, 3, 1.2746, 4});
    cases.push_back({"选10, ahead after 5 draws", ten, 5, 5, 1.0151, 4});
    for (const Case &c : cases) {
        SUBCASE(c.name.c_str())
        {
            const Analysis a = analyze(c.plan);
            const Outlook o = outlook(a.oneDraw, a.cost, c.draws);
            const double shown = 100 * o.aheadByDraw[size_t(c.after - 1)];
            INFO(shown);
            CHECK(std::abs(shown - c.percent) <= 0.5 * std::pow(10.0, -c.decimals));
            if (c.after == c.draws)
                CHECK(fuzzy(o.aheadChance, o.aheadByDraw.back()));
        }
    }
}

// One 选10 ticket over 20 draws: the median and the 95 % point are net results the ticket can
// reach (whole yuan: every prize is), and break-even results are not smeared over their neighbours.
TEST_CASE("pinned points of ten numbers")
{
    const Analysis a = analyze(multipleOf(10, range(1, 10)));
    const Outlook o = outlook(a.oneDraw, a.cost, 20);
    CHECK(fuzzy(o.median, -34.0));
    CHECK(fuzzy(o.high, -24.0));
    CHECK(fuzzy(o.low, -40.0));
}

// Long runs against plain convolution in long double: every draw's chance within the stated
// bound, below a thousandth, and the points exact where stated so.
TEST_CASE("the outlook over long runs lies within its bound")
{
    const struct {
        const char *name;
        Plan plan;
        int draws;
    } cases[] = {
        {"选10, 100 draws", multipleOf(10, range(1, 10)), 100},
        {"选7, 1,000 draws", multipleOf(7, range(1, 7)), 1000},
        {"选6 复式 10 numbers, 200 draws", multipleOf(6, range(1, 10)), 200},
        {"选1, 10,000 draws", multipleOf(1, {1}), 10000},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const Analysis a = analyze(c.plan);
            // Room for the 95 % point above break-even (选6 复式 reaches it).
            const Convolution exact =
                convolve(a.oneDraw, a.cost, c.draws, 2 * c.draws * a.cost * 10);
            const Outlook o = outlook(a.oneDraw, a.cost, c.draws);
            CHECK(o.aheadError < 1e-3);
            REQUIRE(o.aheadByDraw.size() == size_t(c.draws));
            double worst = 0;
            for (size_t k = 0; k < size_t(c.draws); ++k)
                worst = std::max(worst, std::abs(o.aheadByDraw[k] - double(exact.ahead[k])));
            // Double rounding over many draws besides the stated bound.
            INFO(worst);
            CHECK(worst <= o.aheadError + 1e-10);
            CHECK(exact.high.back() >= 0);
            CHECK(std::abs(o.low - netOf(exact.low.back(), a.cost, c.draws)) <= o.pointError);
            CHECK(std::abs(o.median - netOf(exact.median.back(), a.cost, c.draws)) <= o.pointError);
            CHECK(std::abs(o.high - netOf(exact.high.back(), a.cost, c.draws)) <= o.pointError);
        }
    }
}

// Where the amounts' lattice is too fine to transform whole, each chance is bracketed: the
// brackets, forced here, must hold the exact chance and points, however wide they are for few
// lumpy amounts; for many amounts they are narrow.
TEST_CASE("brackets hold the exact chances")
{
    const Analysis ten = analyze(multipleOf(10, range(1, 10)));
    const Analysis six = analyze(multipleOf(6, range(1, 10)));
    const struct {
        const char *name;
        Distribution oneDraw;
        std::int64_t cost;
        int draws;
        bool narrow;
    } cases[] = {
        {"选10, 100 draws", ten.oneDraw, ten.cost, 100, false},
        {"选6 复式 10 numbers, 200 draws", six.oneDraw, six.cost, 200, false},
        {"300 amounts, 12 draws", distributionOf(spreadAmounts()), 120, 12, true},
    };
    for (const auto &c : cases) {
        SUBCASE(c.name)
        {
            const Convolution exact =
                convolve(c.oneDraw, c.cost, c.draws, 2 * c.draws * c.cost * 10);
            const Outlook o = detail::bracketedOutlook(c.oneDraw, c.cost, c.draws);
            CHECK(o.aheadError > 0);
            for (size_t k = 0; k < size_t(c.draws); ++k) {
                INFO((k + 1), ": ", o.aheadByDraw[k], " vs ", double(exact.ahead[k]), " ± ",
                     o.aheadError);
                CHECK(std::abs(o.aheadByDraw[k] - double(exact.ahead[k])) <= o.aheadError + 1e-12);
            }
            CHECK(std::abs(o.low - netOf(exact.low.back(), c.cost, c.draws)) <= o.pointError);
            CHECK(std::abs(o.median - netOf(exact.median.back(), c.cost, c.draws)) <= o.pointError);
            CHECK(std::abs(o.high - netOf(exact.high.back(), c.cost, c.draws)) <= o.pointError);
            if (c.narrow)
                CHECK(o.aheadError < 1e-3);
        }
    }
}

// Amounts in single tenths with a cost of 120 yuan: 10,000 draws are far too many sums to
// transform whole, yet every chance is stated within a thousandth and the points within a yuan
// per draw or so of the points' spread.
TEST_CASE("fine lattices are bracketed within a thousandth")
{
    const Outlook o = outlook(distributionOf(spreadAmounts()), 120, 10000);
    INFO(o.aheadError);
    CHECK((o.aheadError > 0 && o.aheadError < 1e-3));
    CHECK(o.pointError < 0.01 * (o.high - o.low));
    CHECK((o.low <= o.median && o.median <= o.high));
    for (double c : o.aheadByDraw)
        CHECK((c >= 0 && c <= 1));
}

// A cancelled outlook, at its first check or part way, has nothing the window could show.
TEST_CASE("a cancelled outlook shows nothing")
{
    const Analysis a = analyze(multipleOf(6, range(1, 10)));
    for (int reports : {1, 3}) {
        CancelAfter cancel(reports);
        const Outlook o = outlook(a.oneDraw, a.cost, 10000, &cancel);
        CHECK(cancel.lastDone < 10000);
        CHECK(o.draws == 0);
        CHECK(o.aheadByDraw.empty());
        CHECK(fuzzy(o.aheadChance, 0.0));
        CHECK(fuzzy(o.median, 0.0));
        CHECK(fuzzy(o.low, 0.0));
        CHECK(fuzzy(o.high, 0.0));
    }
}
