#include "core/draws/trend.h"

#include "core/text/amounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lorvik
{

const char *const kTrendTruth = "每期每个号码被开出的概率都是25%，与过去的走势无关";

namespace
{

constexpr double kChance = 0.25;  // 20 of 80 drawn
constexpr int kGapRows = 12;      // gaps 0 .. 10, then 11 and longer

// The regularized upper incomplete gamma Q(a, x): by its series below a + 1, by its continued
// fraction (Lentz) above.
double upperGamma(double a, double x)
{
    if (x <= 0)
        return 1;
    const double front = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1) {
        double term = 1 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return std::max(0.0, 1 - sum * front);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1) < 1e-16)
            break;
    }
    return std::min(1.0, front * h);
}

std::vector<GapRow> gapRows(const std::vector<std::int64_t> &seen)
{
    std::int64_t total = 0;
    for (std::int64_t count : seen)
        total += count;
    std::vector<GapRow> rows;
    for (int k = 0; k < kGapRows; ++k) {
        GapRow row;
        row.length = k;
        row.andLonger = k == kGapRows - 1;
        row.seen = seen[size_t(k)];
        const double atLeast = std::pow(1 - kChance, k);
        row.expected = double(total) * (row.andLonger ? atLeast : atLeast * kChance);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

double chiSquareAbove(double x, int freedom)
{
    return upperGamma(freedom / 2.0, x / 2);
}

int binomialQuantile(int n, double p, double q)
{
    // P(X = k) from the mode outwards would be exact to the last digit; summing from 0 in log
    // space is plenty for the cut points of a band.
    double cumulative = 0;
    const double logP = std::log(p), logQ = std::log1p(-p);
    for (int k = 0; k <= n; ++k) {
        const double logTerm = std::lgamma(n + 1.0) - std::lgamma(k + 1.0) -
                               std::lgamma(n - k + 1.0) + k * logP + (n - k) * logQ;
        cumulative += std::exp(logTerm);
        if (cumulative >= q - 1e-12)
            return k;
    }
    return n;
}

Trend trendOf(const std::vector<NumberSet> &draws, int last)
{
    Trend trend;
    trend.draws = last <= 0 ? int(draws.size()) : std::min(last, int(draws.size()));
    std::vector<std::int64_t> gaps(kGapRows, 0);
    for (int n = 0; n < 80; ++n)
        trend.numbers[size_t(n)].number = n + 1;
    // From the oldest looked at to the newest, so that gaps close in order; each number drawn
    // closes the run of draws without it since it last came up (or since the first draw).
    std::array<int, 80> lastSeen;
    lastSeen.fill(-1);
    for (int k = 0; k < trend.draws; ++k) {
        const NumberSet &draw = draws[size_t(trend.draws - 1 - k)];
        // Numbers 65 .. 80 only: stray bits above them are no numbers.
        const std::uint64_t words[2] = {draw.low, draw.high & 0xFFFF};
        for (int half = 0; half < 2; ++half) {
            for (std::uint64_t bits = words[half]; bits; bits &= bits - 1) {
                const int n = 64 * half + __builtin_ctzll(bits);
                NumberTrend &row = trend.numbers[size_t(n)];
                const int run = k - lastSeen[size_t(n)] - 1;
                ++row.drawn;
                if (lastSeen[size_t(n)] >= 0)
                    ++gaps[size_t(std::min(run, kGapRows - 1))];
                row.longestGap = std::max(row.longestGap, run);
                lastSeen[size_t(n)] = k;
            }
        }
    }
    for (int n = 0; n < 80; ++n) {
        NumberTrend &row = trend.numbers[size_t(n)];
        row.currentGap = trend.draws - 1 - lastSeen[size_t(n)];
        row.longestGap = std::max(row.longestGap, row.currentGap);
    }
    trend.expected = trend.draws * kChance;
    if (trend.draws > 0) {
        trend.bandLow = binomialQuantile(trend.draws, kChance, 0.025);
        trend.bandHigh = binomialQuantile(trend.draws, kChance, 0.975);
        // The 20 numbers of a draw are taken without replacement, so the counts' covariance is
        // N p(1-p) 80/79 (I - J/80): this scaling makes the sum chi-square with 79 degrees.
        double squares = 0;
        for (const NumberTrend &row : trend.numbers)
            squares += (row.drawn - trend.expected) * (row.drawn - trend.expected);
        trend.chiSquare = squares * 79 / (trend.draws * kChance * (1 - kChance) * 80);
        trend.pValue = chiSquareAbove(trend.chiSquare, 79);
    }
    trend.gaps = gapRows(gaps);
    return trend;
}

std::string trendVerdict(const Trend &trend)
{
    if (trend.draws == 0)
        return "还没有开奖记录";
    char p[32];
    std::snprintf(p, sizeof p, trend.pValue < 0.01 ? "%.3f" : "%.2f", trend.pValue);
    if (trend.pValue >= 0.05)
        return std::string("各号码出现次数与随机开奖相符（p = ") + p + "）";
    return std::string("各号码出现次数与均匀有差异（p = ") + p +
           "）：随机开奖中每20次也会有约1次这样，它不预示下一期";
}

std::string trendTitle(const Trend &trend, int last)
{
    return std::string("号码走势：") + (last > 0 ? "最近" : "全部") + text::grouped(trend.draws) +
           "期";
}

CountAxis countAxisOf(const Trend &trend)
{
    int lowest = trend.bandLow;
    int highest = trend.bandHigh;
    for (const NumberTrend &row : trend.numbers) {
        lowest = std::min(lowest, row.drawn);
        highest = std::max(highest, row.drawn);
    }
    const int spread = std::max(1, highest - lowest);
    const int top = highest + spread / 10 + 1;
    int bottom = lowest - spread / 2;
    if (bottom <= top * 2 / 5)
        bottom = 0;
    // About five ticks.
    const double wanted = (top - bottom) / 5.0;
    int power = 1;
    while (power * 10 <= wanted)
        power *= 10;
    int step = 10 * power;
    for (const int times : {5, 2, 1})
        if (times * power >= wanted)
            step = times * power;
    return {bottom / step * step, (top + step - 1) / step * step, step};
}

}  // namespace lorvik
