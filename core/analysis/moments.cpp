/*
 * Finds the mean and spread of a ticket list's winnings by first counting ticket pairs by their
 * sizes and overlap, then working out the expected product of prizes once for each class that
 * occurs. The pass over the pairs is quadratic but only counts; the costly sums do not grow with
 * the list. The variance is the mean square less the squared mean.
 */
#include "core/analysis/moments.h"

#include "core/bits/binomial.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lorvik::analysis
{

std::optional<std::pair<double, double>> ticketListMoments(const Plan &plan, const Game &game,
                                                           CancelPoll &poll)
{
    const int N = game.numbers, K = game.drawn;
    const double all = doubleCombination(N, K);
    std::array<long double, 11> single{};
    for (int a = 1; a <= kPlayTypes; ++a)
        for (int h = 0; h <= a; ++h)
            single[size_t(a)] += (long double)doubleCombination(a, h) *
                                 doubleCombination(N - a, K - h) / all *
                                 game.prizeTenths[size_t(a)][size_t(h)];
    // Ordered pairs of tickets, the ticket with itself included, by (a, b, c).
    std::vector<std::int64_t> pairs(11 * 11 * 11, 0);
    long double mean = 0;
    const std::vector<NumberSet> &tickets = plan.tickets;
    for (size_t t = 0; t < tickets.size(); ++t) {
        // The work passed is the number of pairs this round handles, the ticket with itself
        // included.
        if (poll.cancelled(std::int64_t(tickets.size() - t)))
            return std::nullopt;
        const int a = tickets[t].size();
        mean += single[size_t(a)];
        // A ticket shares all its numbers with itself, and this pair occurs once.
        ++pairs[size_t((a * 11 + a) * 11 + a)];
        // Both orders are counted at once under the list order's sizes; swapping a and b leaves
        // the expected product unchanged.
        for (size_t u = t + 1; u < tickets.size(); ++u)
            pairs[size_t((a * 11 + tickets[u].size()) * 11 + tickets[t].common(tickets[u]))] += 2;
    }
    long double square = 0;
    for (int a = 1; a <= kPlayTypes; ++a) {
        for (int b = 1; b <= kPlayTypes; ++b) {
            for (int c = 0; c <= std::min(a, b); ++c) {
                const std::int64_t n = pairs[size_t((a * 11 + b) * 11 + c)];
                if (n == 0)
                    continue;
                // For sizes 3 and 2 sharing 1, x runs to 1, y to 2 and z to 1, and the other N - 4
                // numbers supply the rest of the draw.
                long double product = 0;
                for (int x = 0; x <= c; ++x)
                    for (int y = 0; y <= a - c; ++y)
                        for (int z = 0; z <= b - c; ++z)
                            product += (long double)doubleCombination(c, x) *
                                       doubleCombination(a - c, y) * doubleCombination(b - c, z) *
                                       doubleCombination(N - a - b + c, K - x - y - z) / all *
                                       game.prizeTenths[size_t(a)][size_t(x + y)] *
                                       game.prizeTenths[size_t(b)][size_t(x + z)];
                square += product * n;
            }
        }
    }
    // Rounding can leave the difference just below zero when the winnings barely vary, and its
    // root would then be NaN.
    const long double variance = std::max<long double>(0, square - mean * mean);
    return std::make_pair(double(mean / 10), double(std::sqrt(variance) / 10));
}

}  // namespace lorvik::analysis
