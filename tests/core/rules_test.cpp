/*
 * Checks the rule tables and helpers for combinations, odds, win chances, levels, prizes and
 * amount texts against values worked out separately. Combinations come from a Pascal triangle
 * built by addition, and the draw counts taken from it give the expected odds and win percentages
 * by integer arithmetic. Prizes are compared with the shared reference table, while level counts
 * and formatted texts are compared with literals. The triangle is the only state the cases share
 * and is never changed once built, so they can run in any order.
 */
#include "core/rules/rules.h"
#include "core/text/amounts.h"

#include "references.h"

#include "doctest.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

// Pascal's triangle in 128 bits: an independent reference for every C(n, k) with n <= 80.
struct Pascal {
    // Entries with k > n stay zero. The largest entry, C(80, 40), is about 1.1e23, which needs
    // more than 64 bits.
    Uint128 value[81][81] = {};
    Pascal()
    {
        for (int n = 0; n <= 80; ++n) {
            // Both edges of a row are set first; the inner entries then read only the row above,
            // so rows must be filled in ascending order.
            value[n][0] = value[n][n] = 1;
            for (int k = 1; k < n; ++k)
                value[n][k] = value[n - 1][k - 1] + value[n - 1][k];
        }
    }
};

const Pascal &pascal()
{
    // Built on the first call and reused by later ones.
    static const Pascal table;
    return table;
}

// Narrows to 64 bits, so callers must stay where the value fits; there is no range check on n or k
// either.
long long exactC(int n, int k)
{
    return static_cast<long long>(pascal().value[n][k]);
}

// Draws in which exactly h of a ticket's p numbers are among the 20 drawn.
long long waysToHit(int p, int h)
{
    // h hits come from the 20 drawn numbers and the other p - h from the 60 undrawn. This needs 0
    // <= h <= p, or the second index turns negative.
    return exactC(20, h) * exactC(60, p - h);
}

}  // namespace

TEST_CASE("combination matches Pascal wherever 64 bits hold it")
{
    const Uint128 limit = static_cast<Uint128>(std::numeric_limits<long long>::max());
    int checked = 0;
    for (int n = 0; n <= 80; ++n)
        for (int k = 0; k <= n; ++k)
            if (pascal().value[n][k] <= limit) {
                CAPTURE(n);
                CAPTURE(k);
                CHECK(combination(n, k) == exactC(n, k));
                ++checked;
            }
    // Guards against a loop that compares almost nothing. Rows 0 to 66 fit in 64 bits completely,
    // which alone gives 67 * 68 / 2 = 2278 pairs.
    CHECK(checked > 2000);
}

TEST_CASE("combination of bet sizes")
{
    const struct {
        int n, k;
        long long expected;
    } cases[] = {{5, 2, 10},
                 {20, 10, 184756},
                 {80, 1, 80},
                 {0, 0, 1},
                 {7, 0, 1},
                 {10, 10, 1},
                 {80, 80, 1},
                 {79, 9, 205811513765},
                 {80, 10, 1646492110120},
                 {80, 70, 1646492110120}};
    for (const auto &c : cases) {
        CAPTURE(c.n);
        CAPTURE(c.k);
        CHECK(combination(c.n, c.k) == c.expected);
    }
}

TEST_CASE("combination outside its range is zero")
{
    CHECK(combination(3, 4) == 0);
    CHECK(combination(3, -1) == 0);
    CHECK(combination(-1, 0) == 0);
}

TEST_CASE("odds are the rounded exact odds")
{
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h <= p; ++h) {
            // Hit counts without a prize are skipped here; the level count test covers them by
            // counting the positive odds in each row.
            if (!(prizeTable[p - 1][h] > 0))
                continue;
            // round(a / b) in integers: floor((2a + b) / 2b)
            const long long all = exactC(80, p);
            const long long ways = waysToHit(p, h);
            CAPTURE(p);
            CAPTURE(h);
            // For p = 2, h = 2 there are 3160 tickets and 190 ways: (6320 + 190) / 380 gives 17,
            // the rounding of 16.63.
            CHECK(oddsTable[p - 1][h] == (2 * all + ways) / (2 * ways));
        }
}

TEST_CASE("the total win percent is the exact chance of any prize")
{
    for (int p = 1; p <= kPlayTypes; ++p) {
        long long winning = 0;
        for (int h = 0; h <= p; ++h)
            if (prizeTable[p - 1][h] > 0)
                winning += waysToHit(p, h);
        // percent to two decimals, rounded half up, in integers: hundredths of a percent
        const long long all = exactC(80, p);
        // For p = 1, 20 of 80 tickets win: (400000 + 80) / 160 = 2500, which is 25.00 percent.
        const long long hundredths = (20000 * winning + all) / (2 * all);
        CAPTURE(p);
        // Rounding absorbs the binary floating-point error of a two-decimal percentage times 100.
        CHECK(std::llround(totalWinPercent[p - 1] * 100) == hundredths);
    }
}

TEST_CASE("level counts")
{
    const int levels[] = {1, 1, 2, 3, 3, 4, 5, 6, 7, 7};
    // One less than the level count for play types 7 to 10, the ones that also pay for zero hits.
    const int upper[] = {1, 1, 2, 3, 3, 4, 4, 5, 6, 6};
    for (int p = 1; p <= kPlayTypes; ++p) {
        CAPTURE(p);
        CHECK(levelCount(p) == levels[p - 1]);
        CHECK(upperLevelCount(p) == upper[p - 1]);
        // Counting the whole row also catches odds entered for a hit count that pays nothing.
        int odds = 0;
        for (int value : oddsTable[p - 1])
            odds += value > 0;
        CHECK(odds == levels[p - 1]);
    }
}

// Prizes in fen, lowest hit count first: 4.6 yuan and the floating top prize keep their fen.
TEST_CASE("prizes of a play type")
{
    // Unpaid hit counts are left out rather than listed as 0: play type 7 starts with the 200 fen
    // for zero hits and goes straight to the 400 for four.
    const struct {
        int playType;
        std::vector<long long> expected;
    } cases[] = {{1, {460}},
                 {2, {1900}},
                 {6, {300, 1000, 3000, 300000}},
                 {7, {200, 400, 2800, 28800, 1000000}},
                 {9, {200, 300, 500, 2000, 20000, 200000, 30000000}},
                 {10, {200, 300, 500, 8000, 80000, 800000, 499542797}}};
    for (const auto &c : cases) {
        CAPTURE(c.playType);
        CHECK(prizesOf(c.playType) == c.expected);
    }
}

TEST_CASE("prizes in fen are the published prizes")
{
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int h = 0; h < kHitColumns; ++h) {
            CAPTURE(p);
            CAPTURE(h);
            CHECK(prizeFen(p, h) == reference::kPrizeFen[p - 1][h]);
        }
}

// The bet tables' form: one decimal when the amount has no more, two otherwise; the slip's form:
// grouped, decimals only where there are jiao or fen.
TEST_CASE("amounts as the tables write them")
{
    const struct {
        long long fen;
        const char *yuan;
        const char *amount;
    } cases[] = {{0, "0.0", "0"},
                 {5, "0.05", "0.05"},
                 {10, "0.1", "0.1"},
                 {460, "4.6", "4.6"},
                 {53000, "530.0", "530"},
                 {400400, "4004.0", "4,004"},
                 {499542797, "4995427.97", "4,995,427.97"},
                 {92293529002532, "922935290025.32", "922,935,290,025.32"}};
    for (const auto &c : cases) {
        CAPTURE(c.fen);
        CHECK(text::yuan(Fen(c.fen)) == c.yuan);
        CHECK(text::amount(Fen(c.fen)) == c.amount);
    }
    // The net is the first amount less the second and may be negative: 6300 - 50400 = -44100 fen,
    // or -441 yuan.
    CHECK(text::netYuan(Fen(6300), Fen(50400)) == "-441.0");
    CHECK(text::netAmount(Fen(6300), Fen(50400)) == "-441");
    CHECK(text::netAmount(Fen(25200000), Fen(50400)) == "251,496");
}

TEST_CASE("counts grouped by thousands")
{
    // The minus sign takes no part in the grouping. The last case has no positive counterpart in
    // long long, so plain negation would overflow.
    const struct {
        long long count;
        const char *text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {2002, "2,002"},
                 {-47250000, "-47,250,000"},
                 {1646492110120, "1,646,492,110,120"},
                 {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto &c : cases) {
        CAPTURE(c.count);
        CHECK(text::grouped(c.count) == c.text);
    }
}

// 选10 over 80 numbers with all ten of a ticket drawn: C(80, 10) top prizes, past 2^64 fen.
TEST_CASE("amounts beyond 64 bits")
{
    // The cast comes before the multiplication so that the product is formed in 128 bits.
    const Fen amount = static_cast<Fen>(pascal().value[80][10]) * 499542797;
    CHECK(amount > std::numeric_limits<unsigned long long>::max());
    CHECK(text::yuan(amount) == "8224932739277768056.4");
    // The amount ends in 40 fen, so adding 3 moves the text from one decimal to two.
    CHECK(text::yuan(amount + 3) == "8224932739277768056.43");
    CHECK(text::amount(amount) == "8,224,932,739,277,768,056.4");
}
