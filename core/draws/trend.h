#ifndef LORVIK_CORE_DRAWS_TREND_H
#define LORVIK_CORE_DRAWS_TREND_H

#include "core/plan/numberset.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvik
{

// One number over the draws looked at.
struct NumberTrend {
    int number = 0;
    int drawn = 0;
    int currentGap = 0;  // draws since it last came up (all of them when it never did)
    int longestGap = 0;  // the longest run of draws without it, the current one included
};

// How often gaps of each length came, against the geometric law they follow when draws are
// random: a gap of k draws between two showings has chance (3/4)^k × 1/4.
struct GapRow {
    int length = 0;  // the last row counts this length and longer
    bool andLonger = false;
    std::int64_t seen = 0;
    double expected = 0;
};

// 走势 of the last draws, honestly: the counts with the range 95 % of random histories keep each
// one within, and a test of whether the counts look random at all.
struct Trend {
    int draws = 0;
    std::array<NumberTrend, 80> numbers{};
    double expected = 0;   // draws × 1/4
    int bandLow = 0;       // a number's count stays within [bandLow, bandHigh] in 95 % of
    int bandHigh = 0;      // random histories (each end cut at 2.5 %)
    double chiSquare = 0;  // over the 80 counts, 79 degrees of freedom
    double pValue = 1;
    std::vector<GapRow> gaps;
};

// `draws` newest first; looks at the first `last` of them (all when last <= 0).
Trend trendOf(const std::vector<NumberSet> &draws, int last);

// The chance that a chi-square variable of `freedom` degrees exceeds x.
double chiSquareAbove(double x, int freedom);

// The least k with P(X <= k) >= q, X binomial with n trials of chance p.
int binomialQuantile(int n, double p, double q);

// "号码走势：最近100期", or for all of them "号码走势：全部105,118期".
std::string trendTitle(const Trend &trend, int last);

// "各号码出现次数与随机开奖相符（p = 0.43）", or that they differ, and what that does not mean.
std::string trendVerdict(const Trend &trend);

// The count axis of a 走势 chart: from 0 while the counts are small; over many draws the counts
// differ by a few percent of their size, so the axis starts below the lowest of them and the band,
// where those differences can be seen. Both ends are whole ticks of a round step (1, 2 or 5 times
// a power of ten), the same on every face.
struct CountAxis {
    int low = 0;
    int high = 1;
    int step = 1;
};
CountAxis countAxisOf(const Trend &trend);

// The line under every 走势.
extern const char *const kTrendTruth;

}  // namespace lorvik

#endif
