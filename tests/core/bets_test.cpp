#include "core/bets/bet.h"
#include "core/bets/betsheets.h"
#include "core/bets/betstats.h"
#include "core/bets/prizerules.h"
#include "core/bets/ticketcounts.h"
#include "core/rules/rules.h"

#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace lorvik;
using namespace reference;

namespace
{

using Counts = std::vector<long long>;

int bits(unsigned mask)
{
    return __builtin_popcount(mask);
}

// Every subset of size k of n numbers, as bit masks.
std::vector<unsigned> subsets(int n, int k)
{
    std::vector<unsigned> result;
    for (unsigned mask = 0; mask < (1u << n); ++mask)
        if (bits(mask) == k)
            result.push_back(mask);
    return result;
}

// Brute force of a multiple bet: tickets are the a-subsets of M numbers, the drawn numbers are
// the first h. Row h holds the tickets hitting a, a - 1, ..., a - L + 1 and, last, 0 numbers.
Counts enumeratedFushiRow(int a, int M, int h)
{
    const int L = upperLevelCount(a);
    Counts row(size_t(L + 1), 0);
    const unsigned drawn = (1u << h) - 1;
    for (unsigned ticket : subsets(M, a)) {
        const int hits = bits(ticket & drawn);
        if (hits == 0)
            ++row[size_t(L)];
        if (hits > a - L)
            ++row[size_t(a - hits)];
    }
    return row;
}

// Brute force of a banker-drag bet: every ticket holds the D bankers and need of the T drags;
// b bankers and the first t drags are drawn. Hit 0 only counts when no banker is drawn.
Counts enumeratedDantuoRow(int N, int D, int T, int b, int t)
{
    const int L = upperLevelCount(N);
    Counts row(size_t(L + 1), 0);
    const unsigned drawn = (1u << t) - 1;
    for (unsigned drags : subsets(T, N - D)) {
        const int hits = b + bits(drags & drawn);
        if (hits == 0)
            ++row[size_t(L)];
        if (hits > N - L)
            ++row[size_t(N - hits)];
    }
    return row;
}

// `width` cells from `first` on, as far as there are.
Counts slice(const Counts &counts, size_t first, size_t width)
{
    first = std::min(first, counts.size());
    return Counts(counts.begin() + long(first),
                  counts.begin() + long(std::min(counts.size(), first + width)));
}

// Walks the rows in place: no cell negative, no row holding more tickets than the bet buys, and
// the first row (everything drawn) holding every ticket at the top level.
bool countsAreSound(const Counts &counts, int width, Wide tickets)
{
    if (counts.empty() || counts.front() != tickets)
        return false;
    for (size_t row = 0; row < counts.size() / size_t(width); ++row) {
        Wide sum = 0;
        for (size_t i = 0; i < size_t(width); ++i) {
            const long long cell = counts[row * size_t(width) + i];
            if (cell < 0)
                return false;
            sum += cell;
        }
        if (sum > tickets)
            return false;
    }
    return true;
}

// What the tickets win in fen when the numbers in `drawn` come up, ticket by ticket: each ticket
// is a bit mask over the bet's numbers.
Wide enumeratedWinnings(const std::vector<unsigned> &tickets, int playType, unsigned drawn)
{
    Wide total = 0;
    for (unsigned ticket : tickets)
        total += kPrizeFen[size_t(playType - 1)][size_t(bits(ticket & drawn))];
    return total;
}

// Every ticket of a banker-drag bet: the bankers are bits 0 .. D - 1, the drags the bits above.
std::vector<unsigned> bankerDragTickets(int playType, int bankers, int drags)
{
    std::vector<unsigned> tickets;
    const unsigned bankerBits = (1u << bankers) - 1;
    for (unsigned dragPick = 0; dragPick < (1u << drags); ++dragPick)
        if (bits(dragPick) == playType - bankers)
            tickets.push_back(bankerBits | dragPick << bankers);
    return tickets;
}

// The drawn numbers of outcome (bankerHits, dragHits): the first bankers and the first drags.
unsigned drawnOf(int bankers, int bankerHits, int dragHits)
{
    return ((1u << bankerHits) - 1) | ((1u << dragHits) - 1) << bankers;
}

// The statistics take the exact amount in yuan as a double.
bool near(double yuan, Wide fen)
{
    const double exact = static_cast<double>(fen) / 100;
    return std::fabs(yuan - exact) <= 1e-9 * std::max(1.0, exact);
}

bool same(Fen shown, Wide fen)
{
    return static_cast<Wide>(shown) == fen;
}

double totalChance(const std::vector<Outcome> &outcomes)
{
    double sum = 0;
    for (const Outcome &outcome : outcomes)
        sum += outcome.chance;
    return sum;
}

// One ticket's expected prize over its 2 yuan, seen from the ticket: h of its p numbers are among
// the 20 drawn with chance C(20, h) C(60, p - h) / C(80, p).
double referenceReturnRate(int p)
{
    double expected = 0;
    for (int h = 0; h <= p; ++h)
        expected += prizeTable[size_t(p - 1)][size_t(h)] * static_cast<double>(pascal(20, h)) *
                    static_cast<double>(pascal(60, p - h)) / static_cast<double>(pascal(80, p));
    return expected / 2;
}

// Winnings as the tables write them ("530.0", "4995427.97") in fen; -1 for anything else.
Wide fenOfText(const std::string &text)
{
    const size_t point = text.find('.');
    const size_t decimals = text.size() - point - 1;
    if (point == std::string::npos || point == 0 || decimals < 1 || decimals > 2)
        return -1;
    Wide fen = 0;
    for (char c : text.substr(0, point) + text.substr(point + 1)) {
        if (c < '0' || c > '9')
            return -1;
        fen = fen * 10 + (c - '0');
    }
    return decimals == 1 ? fen * 10 : fen;
}

std::string textOf(Wide count)
{
    return std::to_string(static_cast<long long>(count));
}

// The lowest hit count that wins anything, from the published prizes.
int lowestPayingHits(int playType)
{
    int hits = 0;
    while (kPrizeFen[size_t(playType - 1)][size_t(hits)] == 0)
        ++hits;
    return hits;
}

// A ticket's chance of h hits in percent, as the prize rules read it out from the odds "1 in N"
// rounded: from the exact count of draws, rounded to N first.
std::string percentOfOdds(int playType, int hits)
{
    const double exact =
        static_cast<double>(pascal(playType, hits) * pascal(80 - playType, 20 - hits)) /
        static_cast<double>(pascal(80, 20));
    char text[32];
    std::snprintf(text, sizeof text, "%8.5f%%", 100.0 / std::round(1 / exact));
    return text;
}

// A sheet placed on a grid as a face lays it out: the title alone on row 0, then each section's
// heads and rows, left to right past what a span from above covers. Each cell at the place where
// it starts.
std::map<std::pair<int, int>, const SheetCell *> gridOf(const Sheet &sheet)
{
    std::map<std::pair<int, int>, const SheetCell *> grid;
    std::set<std::pair<int, int>> covered;
    int row = 1;
    const auto place = [&](const SheetRow &cells) {
        int column = 0;
        for (const SheetCell &cell : cells) {
            while (covered.count({row, column}))
                ++column;
            grid[{row, column}] = &cell;
            for (int r = 0; r < cell.rowSpan; ++r)
                for (int c = 0; c < cell.span; ++c)
                    covered.insert({row + r, column + c});
            column += cell.span;
        }
        ++row;
    };
    for (const SheetSection &section : sheet.sections) {
        if (!section.heads.empty())
            place(section.heads);
        for (const SheetRow &cells : section.rows)
            place(cells);
    }
    return grid;
}

}  // namespace

TEST_SUITE("ticket counts")
{
    TEST_CASE("multiple bets match enumeration")
    {
        for (int a = 1; a <= kPlayTypes; ++a) {
            const int L = upperLevelCount(a);
            for (int M = a; M <= 14; ++M) {
                const Counts upper = fushiCounts(a, M);
                const Counts withZero = fushiCountsZeroHit(a, M);
                CAPTURE(a);
                CAPTURE(M);
                CHECK(upper.size() == size_t((M - a + L) * L));
                CHECK(withZero.size() == size_t((M + 1) * (L + 1)));
                for (int h = M; h >= 0; --h) {
                    CAPTURE(h);
                    const Counts expected = enumeratedFushiRow(a, M, h);
                    CHECK(slice(withZero, size_t((M - h) * (L + 1)), size_t(L + 1)) == expected);
                    if (h > a - L)
                        CHECK(slice(upper, size_t((M - h) * L), size_t(L)) ==
                              slice(expected, 0, size_t(L)));
                }
            }
        }
    }

    TEST_CASE("banker-drag bets match enumeration")
    {
        for (int N = 1; N <= kPlayTypes; ++N) {
            const int L = upperLevelCount(N);
            const int W = levelCount(N);
            for (int D = 0; D <= N; ++D)
                for (int T = N - D; T <= 10; ++T) {
                    const Counts upper = dantuoCounts(N, D, T);
                    const Counts withZero = dantuoCountsZeroHit(N, D, T);
                    CAPTURE(N);
                    CAPTURE(D);
                    CAPTURE(T);
                    CHECK(upper.size() == size_t((D + 1) * (T + 1) * L));
                    CHECK(withZero.size() == size_t((D + 1) * (T + 1) * W));
                    size_t row = 0;
                    for (int b = D; b >= 0; --b)
                        for (int t = T; t >= 0; --t, ++row) {
                            CAPTURE(b);
                            CAPTURE(t);
                            const Counts expected = enumeratedDantuoRow(N, D, T, b, t);
                            CHECK(slice(upper, row * size_t(L), size_t(L)) ==
                                  slice(expected, 0, size_t(L)));
                            CHECK(slice(withZero, row * size_t(W), size_t(W)) ==
                                  slice(expected, 0, size_t(W)));
                        }
                }
        }
    }

    TEST_CASE("worked examples")
    {
        CHECK(fushiCounts(3, 5) == Counts{10, 0, 4, 6, 1, 6, 0, 3});
        CHECK(fushiCounts(1, 2) == Counts{2, 1});
        CHECK(fushiCounts(5, 2).empty());
        const Counts seven = fushiCountsZeroHit(7, 8);
        CHECK(seven.size() == 45);
        CHECK(slice(seven, 0, 10) == Counts{8, 0, 0, 0, 0, 1, 7, 0, 0, 0});
        CHECK(slice(seven, 40, 5) == Counts{0, 0, 0, 0, 8});
        CHECK(slice(dantuoCounts(5, 2, 4), 0, 12) == Counts{4, 0, 0, 1, 3, 0, 0, 2, 2, 0, 0, 3});
        CHECK(dantuoCounts(4, 2, 3) == dantuoCountsZeroHit(4, 2, 3));
        const Counts banker = dantuoCountsZeroHit(7, 1, 7);
        CHECK(slice(banker, 0, 5) == Counts{7, 0, 0, 0, 0});
        CHECK(slice(banker, banker.size() - 5, 5) == Counts{0, 0, 0, 0, 7});
    }

    // Over every input the dialogs admit, against ticket counts in 128 bits: a 64-bit overflow
    // anywhere would break one of the checks.
    TEST_CASE("no count overflows over the admitted range")
    {
        for (int a = 1; a <= kPlayTypes; ++a)
            for (int M = std::max(a, 2); M <= 80; ++M) {
                CAPTURE(a);
                CAPTURE(M);
                CHECK(
                    countsAreSound(fushiCountsZeroHit(a, M), upperLevelCount(a) + 1, pascal(M, a)));
            }
        for (int N = 2; N <= kPlayTypes; ++N)
            for (int D = 1; D < N; ++D)
                for (int T = N - D; D + T <= 80; ++T) {
                    CAPTURE(N);
                    CAPTURE(D);
                    CAPTURE(T);
                    CHECK(countsAreSound(dantuoCountsZeroHit(N, D, T), levelCount(N),
                                         pascal(T, N - D)));
                }
    }

    // Every outcome row against the tickets enumerated one by one with their prizes in fen; rows
    // a multiple bet leaves out win nothing.
    TEST_CASE("winnings are exact sums")
    {
        const struct {
            const char *name;
            int playType, bankers, drags;
        } cases[] = {{"选1 over 2, 4.6 yuan a ticket", 1, 0, 2},
                     {"选3 over 5", 3, 0, 5},
                     {"选4 over 16", 4, 0, 16},
                     {"选10 over 12", 10, 0, 12},
                     {"选10 over 20", 10, 0, 20},
                     {"选8, 3 bankers and 9 drags", 8, 3, 9}};
        for (const auto &c : cases) {
            CAPTURE(c.name);
            Counts counts;
            if (c.bankers > 0)
                counts = dantuoCountsZeroHit(c.playType, c.bankers, c.drags);
            else if (paysForNoHit(c.playType))
                counts = fushiCountsZeroHit(c.playType, c.drags);
            else
                counts = fushiCounts(c.playType, c.drags);
            const std::vector<Fen> winnings = winningsPerRow(counts, prizesOf(c.playType));
            size_t row = 0;
            for (int b = c.bankers; b >= 0; --b)
                for (int t = c.drags; t >= 0; --t, ++row) {
                    CAPTURE(b);
                    CAPTURE(t);
                    const Wide expected = enumeratedFen(c.playType, c.bankers, c.drags, b, t);
                    const Wide shown = row < winnings.size() ? static_cast<Wide>(winnings[row]) : 0;
                    CHECK(shown == expected);
                }
        }
    }

    // 选10 over 80 numbers: C(80, 10) top prizes pass 2^64 fen. Reference by counting the
    // tickets with k of the h drawn numbers.
    TEST_CASE("winnings beyond 64 bits")
    {
        const std::vector<Fen> winnings = winningsPerRow(fushiCountsZeroHit(10, 80), prizesOf(10));
        REQUIRE(winnings.size() == 81);
        CHECK(winnings[0] > std::numeric_limits<unsigned long long>::max());
        for (int h = 80; h >= 0; --h) {
            Wide expected = 0;
            for (int k = 0; k <= 10; ++k)
                expected += pascal(h, k) * pascal(80 - h, 10 - k) * kPrizeFen[9][size_t(k)];
            CAPTURE(h);
            CHECK(static_cast<Wide>(winnings[size_t(80 - h)]) == expected);
        }
    }
}

TEST_SUITE("bets")
{
    // Every outcome of every multiple bet over up to 12 numbers, against the tickets enumerated.
    TEST_CASE("a multiple bet wins what its tickets win")
    {
        for (int a = 1; a <= kPlayTypes; ++a)
            for (int M = a; M <= 12; ++M) {
                const Bet bet = multipleBet(a, M);
                const std::vector<unsigned> tickets = bankerDragTickets(a, 0, M);
                CAPTURE(a);
                CAPTURE(M);
                CHECK(bet.tickets == (long long)tickets.size());
                CHECK(bet.cost() == 2 * bet.tickets);
                REQUIRE(bet.outcomes.size() == size_t(M + 1));
                for (int h = M; h >= 0; --h) {
                    CAPTURE(h);
                    const Wide expected = enumeratedWinnings(tickets, a, drawnOf(0, 0, h));
                    CHECK(near(bet.outcomes[size_t(M - h)].winnings, expected));
                    CHECK(same(bet.winnings(M - h), expected));
                }
            }
    }

    TEST_CASE("a banker-drag bet wins what its tickets win")
    {
        for (int N = 2; N <= kPlayTypes; ++N)
            for (int D = 1; D < N; ++D)
                for (int T = N - D; D + T <= 12; ++T) {
                    const Bet bet = bankerDragBet(N, D, T);
                    const std::vector<unsigned> tickets = bankerDragTickets(N, D, T);
                    CAPTURE(N);
                    CAPTURE(D);
                    CAPTURE(T);
                    CHECK(bet.tickets == (long long)tickets.size());
                    CHECK(bet.rows() == (D + 1) * (T + 1));
                    int row = 0;
                    for (int b = D; b >= 0; --b)
                        for (int t = T; t >= 0; --t, ++row) {
                            CAPTURE(b);
                            CAPTURE(t);
                            const Wide expected = enumeratedWinnings(tickets, N, drawnOf(D, b, t));
                            CHECK(near(bet.outcomes[size_t(row)].winnings, expected));
                            CHECK(same(bet.winnings(row), expected));
                        }
                }
    }

    TEST_CASE("schemes add their play types")
    {
        for (int M = 2; M <= 11; ++M) {
            const Scheme scheme = multipleScheme(M);
            CAPTURE(M);
            CHECK(scheme.bets.size() == size_t(kPlayTypes));
            long long tickets = 0;
            for (int h = M; h >= 0; --h) {
                Wide expected = 0;
                for (int p = 1; p <= kPlayTypes; ++p)
                    expected += enumeratedWinnings(bankerDragTickets(p, 0, M), p, drawnOf(0, 0, h));
                CHECK(near(scheme.outcomes[size_t(M - h)].winnings, expected));
            }
            for (int p = 1; p <= kPlayTypes; ++p)
                tickets += (long long)bankerDragTickets(p, 0, M).size();
            CHECK(scheme.cost == 2 * tickets);
        }
        for (int D = 1; D <= 9; ++D)
            for (int M = D + 1; M <= 11; ++M) {
                const Scheme scheme = bankerDragScheme(M, D);
                CAPTURE(D);
                CAPTURE(M);
                CHECK(scheme.bets.size() == size_t(kPlayTypes - D));
                const int T = M - D;
                size_t row = 0;
                for (int b = D; b >= 0; --b)
                    for (int t = T; t >= 0; --t, ++row) {
                        Wide expected = 0;
                        for (int p = kPlayTypes; p > D; --p)
                            expected +=
                                enumeratedWinnings(bankerDragTickets(p, D, T), p, drawnOf(D, b, t));
                        CHECK(near(scheme.outcomes[row].winnings, expected));
                    }
            }
    }

    // Play types 1 to 6 stop at the lowest hit count that can win; 7 to 10 go down to none.
    TEST_CASE("the shape of the rows")
    {
        const struct {
            const char *name;
            int playType, covered, rows;
            long long noHitReturn;
        } cases[] = {{"选3 over 5", 3, 5, 4, 0},
                     {"选6 over 6", 6, 6, 4, 0},
                     {"选7 over 8", 7, 8, 9, 16},
                     {"选10 over 80", 10, 80, 81, 3292984220240},
                     {"选8 over 5 buys nothing", 8, 5, 6, 0}};
        for (const auto &c : cases) {
            CAPTURE(c.name);
            const Bet bet = multipleBet(c.playType, c.covered);
            CHECK(bet.rows() == c.rows);
            CHECK(bet.width == levelCount(c.playType));
            CHECK(bet.noHitReturn() == c.noHitReturn);
            CHECK(bet.winnings(c.rows) == 0);  // past the last row nothing is won
        }
    }

    // Why the dialogs' values make no bet, in the player's words.
    TEST_CASE("refusals")
    {
        CHECK(!multipleBetRefusal(5, 5));
        CHECK(multipleBetRefusal(5, 4).code == Fault::Code::CoveredBelowPlayType);
        CHECK(!bankerDragBetRefusal(5, 2, 3));
        CHECK(bankerDragBetRefusal(5, 2, 2).code == Fault::Code::BankerDragTooFew);
        CHECK(bankerDragBetRefusal(5, 2, 79).code == Fault::Code::BankerDragPastEighty);
        CHECK(bankerDragBetRefusal(5, 5, 3).code == Fault::Code::BankersFillTheTicket);
        CHECK(!bankerDragSchemeRefusal(9, 8));
        CHECK(bankerDragSchemeRefusal(9, 9).code == Fault::Code::SchemeBankersOnly);
    }
}

TEST_SUITE("bet statistics")
{
    TEST_CASE("the chances of all outcomes add up to one")
    {
        for (int M = 1; M <= 80; ++M) {
            double sum = 0;
            for (int h = 0; h <= M; ++h)
                sum += chanceOfDraws(drawsWithHits(M, h));
            CAPTURE(M);
            CHECK(std::fabs(sum - 1) < 1e-12);
            CHECK(std::fabs(totalChance(multipleScheme(M).outcomes) - 1) < 1e-12);
        }
        for (int D = 0; D <= 9; ++D)
            for (int T = 1; D + T <= 80; ++T) {
                double sum = 0;
                for (int b = 0; b <= D; ++b)
                    for (int t = 0; t <= T; ++t)
                        sum += chanceOfDraws(drawsWithBankerDragHits(D, T, b, t));
                CAPTURE(D);
                CAPTURE(T);
                CHECK(std::fabs(sum - 1) < 1e-12);
            }
        CHECK(std::fabs(totalChance(bankerDragScheme(80, 1).outcomes) - 1) < 1e-12);
        CHECK(std::fabs(totalChance(bankerDragBet(10, 1, 79).outcomes) - 1) < 1e-12);
    }

    TEST_CASE("impossible outcomes have no draws")
    {
        const struct {
            const char *name;
            int bankers, drags, bankerHits, dragHits;
        } cases[] = {{"21 of 21 covered drawn", 0, 21, 0, 21},
                     {"61 covered numbers undrawn", 0, 61, 0, 0},
                     {"21 banker and drag hits", 2, 40, 2, 19},
                     {"61 bankers and drags undrawn", 3, 70, 1, 11}};
        for (const auto &c : cases) {
            CAPTURE(c.name);
            CHECK(drawsWithBankerDragHits(c.bankers, c.drags, c.bankerHits, c.dragHits) == 0);
        }
    }

    TEST_CASE("exact values")
    {
        CHECK(combination(kNumbers, kDrawn) == 3535316142212174320);
        CHECK(std::fabs(ticketReturnRate(1) - 0.575) < 1e-12);  // 0.25 x 4.6 / 2
        for (int p = 1; p <= kPlayTypes; ++p) {
            CAPTURE(p);
            CHECK(std::fabs(ticketReturnRate(p) - referenceReturnRate(p)) < 1e-12);
        }
        const double allTen = chanceOfDraws(drawsWithHits(10, 10));
        CHECK(std::fabs(1 / allTen - 8911711.18) < 0.005);
        CHECK(drawsWithHits(1, 1) * 4 == combination(kNumbers, kDrawn));  // one in four
    }

    // Every ticket of a bet has the same expected prize, so the bet's return rate is one
    // ticket's.
    TEST_CASE("a multiple bet returns like one ticket")
    {
        for (int p = 1; p <= kPlayTypes; ++p)
            for (int covered : {p, p + 1, 12, 25, 80}) {
                if (covered < std::max(p, 2))
                    continue;
                CAPTURE(p);
                CAPTURE(covered);
                const long long cost = 2 * combination(covered, p);
                const BetSummary summary = summarize(multipleBet(p, covered).outcomes, cost);
                CHECK(std::fabs(summary.returnRate - referenceReturnRate(p)) < 1e-9);
            }
    }

    TEST_CASE("a banker-drag bet returns like one ticket")
    {
        for (int p = 2; p <= kPlayTypes; ++p)
            for (int bankers : {1, p - 1})
                for (int drags : {p - bankers, 9, 40, 80 - bankers}) {
                    if (drags < p - bankers)
                        continue;
                    CAPTURE(p);
                    CAPTURE(bankers);
                    CAPTURE(drags);
                    const long long cost = 2 * combination(drags, p - bankers);
                    const BetSummary summary =
                        summarize(bankerDragBet(p, bankers, drags).outcomes, cost);
                    CHECK(std::fabs(summary.returnRate - referenceReturnRate(p)) < 1e-9);
                }
    }

    TEST_CASE("the summary counts winning and break-even outcomes")
    {
        const std::vector<Outcome> outcomes{{0.5, 0}, {0.25, 1}, {0.125, 2}, {0.125, 10}};
        const BetSummary summary = summarize(outcomes, 2);
        CHECK(summary.winChance == 0.5);
        CHECK(summary.breakEvenChance == 0.25);
        CHECK(summary.expectedWinnings == 0.25 + 0.25 + 1.25);
        CHECK(summary.returnRate == 1.75 / 2);
        // E[X^2] = 0.25 + 0.5 + 12.5, less the squared mean.
        CHECK(std::fabs(summary.standardDeviation - std::sqrt(13.25 - 1.75 * 1.75)) < 1e-12);
        // One ticket of 选1 wins 4.6 yuan with chance 1/4: both chances are 25%.
        const BetSummary one = summarize(multipleBet(1, 1));
        CHECK(std::fabs(one.winChance - 0.25) < 1e-15);
        CHECK(std::fabs(one.breakEvenChance - 0.25) < 1e-15);
    }
}

TEST_SUITE("bet sheets")
{
    // Every row of a multiple bet's table against its tickets enumerated: the hit count, the
    // tickets at each prize level and what they win. Play types 1 to 6 stop at the lowest hit
    // count that pays, 7 to 10 run down to none drawn, whose tickets win their stake back.
    TEST_CASE("a multiple bet's rows")
    {
        for (int a = 1; a <= kPlayTypes; ++a)
            for (int M : {a, a + 2, 12}) {
                if (M > 12)
                    continue;
                const Bet bet = multipleBet(a, M);
                const Sheet sheet = multipleBetSheet(bet);
                CAPTURE(a);
                CAPTURE(M);
                REQUIRE(sheet.sections.size() == 1);
                const std::vector<SheetRow> &rows = sheet.sections[0].rows;
                CHECK(rows.size() == size_t(M - lowestPayingHits(a) + 1));
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int h = M - int(i);
                    CAPTURE(h);
                    const Counts expected = enumeratedFushiRow(a, M, h);
                    REQUIRE(rows[i].size() == size_t(bet.width + 2));
                    CHECK(rows[i][0].text == std::to_string(h));
                    for (int level = 1; level <= bet.width; ++level)
                        CHECK(rows[i][size_t(level)].text ==
                              std::to_string(expected[size_t(level - 1)]));
                    CHECK(fenOfText(rows[i].back().text) == enumeratedFen(a, 0, M, 0, h));
                }
            }
    }

    // The same for every banker-hit count a banker-drag table shows, and the chooser that shows
    // it in the first row.
    TEST_CASE("a banker-drag bet's rows at each banker-hit count")
    {
        const struct {
            int playType, bankers, drags;
        } cases[] = {{2, 1, 3}, {4, 2, 3}, {6, 5, 4}, {7, 1, 7}, {8, 3, 6}, {10, 2, 10}};
        for (const auto &c : cases) {
            const Bet bet = bankerDragBet(c.playType, c.bankers, c.drags);
            for (int b = c.bankers; b >= 0; --b) {
                const Sheet sheet = bankerDragBetSheet(bet, b);
                CAPTURE(c.playType);
                CAPTURE(c.bankers);
                CAPTURE(c.drags);
                CAPTURE(b);
                const std::vector<SheetRow> &rows = sheet.sections[0].rows;
                REQUIRE(rows.size() == size_t(c.drags + 1));
                CHECK(rows[0][0].role == CellRole::Chooser);
                CHECK(rows[0][0].text == std::to_string(b));
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int t = c.drags - int(i);
                    CAPTURE(t);
                    const Counts expected =
                        enumeratedDantuoRow(c.playType, c.bankers, c.drags, b, t);
                    REQUIRE(rows[i].size() == size_t(bet.width + 3));
                    CHECK(rows[i][1].text == std::to_string(t));
                    for (int level = 1; level <= bet.width; ++level)
                        CHECK(rows[i][size_t(level + 1)].text ==
                              std::to_string(expected[size_t(level - 1)]));
                    CHECK(fenOfText(rows[i].back().text) ==
                          enumeratedFen(c.playType, c.bankers, c.drags, b, t));
                }
            }
        }
    }

    // 选10 in column 1 down to 选1 in column 10, the totals last: the costs from the counts of
    // tickets, red past the limit of one bet, and every outcome's winnings from the tickets
    // enumerated; with nothing drawn 选7 .. 选10 win their stake back.
    TEST_CASE("a multiple scheme's columns")
    {
        for (int M : {2, 5, 11, 16}) {
            const Sheet sheet = multipleSchemeSheet(multipleScheme(M));
            CAPTURE(M);
            const std::vector<SheetRow> &rows = sheet.sections[0].rows;
            REQUIRE(rows.size() == size_t(2 + M + 1));  // costs, 击中数, M .. 0 hits
            Wide cost = 0;
            for (int p = kPlayTypes; p >= 1; --p) {
                const SheetCell &cell = rows[0][size_t(11 - p)];
                const Wide tickets = pascal(M, p);
                cost += 2 * tickets;
                CAPTURE(p);
                CHECK(cell.text == textOf(2 * tickets));
                CHECK((cell.role == CellRole::OverLimit) == (2 * tickets > 20000));
            }
            CHECK(rows[0].back().text == textOf(cost));
            CHECK(rows[0].back().role != CellRole::OverLimit);
            for (int h = M; h >= 0; --h) {
                const SheetRow &row = rows[size_t(2 + M - h)];
                CAPTURE(h);
                REQUIRE(row.size() == size_t(kSchemeColumns));
                CHECK(row[0].text == std::to_string(h));
                Wide total = 0;
                for (int p = kPlayTypes; p >= 1; --p) {
                    const Wide expected = enumeratedFen(p, 0, M, 0, h);
                    total += expected;
                    CAPTURE(p);
                    CHECK(fenOfText(row[size_t(11 - p)].text) == expected);
                }
                CHECK(fenOfText(row.back().text) == total);
            }
        }
    }

    // The play types above the banker count only, the rest left blank; the banker hits chosen in
    // the row above the winnings.
    TEST_CASE("a banker-drag scheme's columns at each banker-hit count")
    {
        const struct {
            int total, bankers;
        } cases[] = {{5, 2}, {10, 1}, {12, 3}, {11, 9}};
        for (const auto &c : cases) {
            const Scheme scheme = bankerDragScheme(c.total, c.bankers);
            const int T = c.total - c.bankers;
            for (int b = c.bankers; b >= 0; --b) {
                const Sheet sheet = bankerDragSchemeSheet(scheme, b);
                const auto grid = gridOf(sheet);
                CAPTURE(c.total);
                CAPTURE(c.bankers);
                CAPTURE(b);
                CHECK(grid.at({4, kSchemeColumns - 1})->role == CellRole::Chooser);
                CHECK(grid.at({4, kSchemeColumns - 1})->text == std::to_string(b));
                for (int t = T; t >= 0; --t) {
                    const int row = 5 + T - t;
                    CAPTURE(t);
                    CHECK(grid.at({row, 0})->text == std::to_string(t));
                    Wide total = 0;
                    for (int p = kPlayTypes; p >= 1; --p) {
                        const std::string &shown = grid.at({row, 11 - p})->text;
                        CAPTURE(p);
                        if (p <= c.bankers) {
                            CHECK(shown.empty());
                            continue;
                        }
                        const Wide expected = enumeratedFen(p, c.bankers, T, b, t);
                        total += expected;
                        CHECK(fenOfText(shown) == expected);
                    }
                    CHECK(fenOfText(grid.at({row, kSchemeColumns - 1})->text) == total);
                }
            }
        }
    }

    // The read-out of a cell names the play type of the head above it and the hit count of its
    // row; the outcomes paying at most 200 yuan, the floating top prize aside, are marked in both
    // their cells.
    TEST_CASE("the prize rules and their read-out agree")
    {
        const char *const names[] = {"选一", "选二", "选三", "选四", "选五",
                                     "选六", "选七", "选八", "选九", "选十"};
        const Sheet sheet = prizeRulesSheet();
        const auto grid = gridOf(sheet);
        CHECK(sheet.columns() == 21);
        int marked = 0;
        for (const auto &[place, cell] : grid) {
            // Plain names: a lambda (CAPTURE) may not capture a structured binding before C++20.
            const int row = place.first;
            const int column = place.second;
            const SheetStatus readOut = prizeRulesReadOut(row, column);
            CAPTURE(row);
            CAPTURE(column);
            if (row == 2 || column == 0) {
                CHECK(readOut.first.empty());
                continue;
            }
            const SheetCell *head = grid.at({1, column - (column + 1) % 2});
            const int playType =
                int(std::find(std::begin(names), std::end(names), head->text) - std::begin(names)) +
                1;
            REQUIRE(playType <= kPlayTypes);
            if (row == 1) {
                CHECK(readOut.first == head->text);
                CHECK(readOut.second.rfind("总中奖概率：", 0) == 0);
                continue;
            }
            const std::string hits = grid.at({row, 0})->text;
            CHECK(readOut.first == head->text + "中" + hits);
            const long long fen = kPrizeFen[size_t(playType - 1)][size_t(std::stoi(hits))];
            if (grid.at({2, column})->text == "奖金")
                CHECK(readOut.second == "中奖奖金：" + cell->text);
            else if (fen == 0)
                CHECK(readOut.second == "中奖概率：-");
            else
                CHECK(readOut.second == "中奖概率：" + percentOfOdds(playType, std::stoi(hits)));
            CHECK(cell->marked == (fen > 0 && fen <= 20000 && !(playType == 10 && hits == "10")));
            marked += cell->marked;
        }
        CHECK(grid.size() == 1 + 10 + 20 + 11 * 21);  // heads of play types span two columns
        CHECK(marked == 2 * 28);
        for (int column = 0; column < 21; ++column) {
            CAPTURE(column);
            CHECK(prizeRulesReadOut(0, column).first.empty());  // the title
            if (column % 2 == 0)                                // under a head's span
                CHECK(prizeRulesReadOut(1, column).first.empty());
        }
    }
}
