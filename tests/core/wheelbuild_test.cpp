// A reduced bet as the slip builds it from the stores and a search, how often its promise has
// anything to keep, and the kept sets' bytes.
#include "core/text/fault.h"
#include "core/wheel/build.h"
#include "core/wheel/kept.h"

#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

using Tickets = std::vector<WheelTicket>;

const WheelParams kFano{7, 3, 2, 2};

// Every 3-set of seven numbers: a covering of pairs, five times larger than it needs to be.
Tickets allTriples()
{
    Tickets triples;
    for (WheelTicket mask = 0; mask < 1u << 7; ++mask)
        if (__builtin_popcount(mask) == 3)
            triples.push_back(mask);
    return triples;
}

WheelSearch fewSteps()
{
    WheelSearch search;
    search.steps = 20000;
    search.seed = 7;
    return search;
}

// The seven lines of the Fano plane, a covering of pairs by triples.
const Tickets kFanoLines = {0x0b, 0x16, 0x2c, 0x58, 0x31, 0x62, 0x45};

WheelStore fanoStore()
{
    WheelStore store;
    store.offer(kFano, kFanoLines);
    return store;
}

class Cancelled : public Progress
{
public:
    void report(long long, long long) override {}
    bool cancelled() const override { return true; }
};

}  // namespace

TEST_SUITE("building reduced bets")
{
    // P(at least m of v chosen numbers drawn), counted from the draw's side: of the C(80, v) ways
    // to choose v numbers, C(20, j) * C(60, v - j) share j numbers with a given draw.
    TEST_CASE("the promise's chance seen from the draw")
    {
        const struct {
            const char *name;
            int pool, atLeast;
        } rows[] = {{"14 numbers, 3 drawn", 14, 3},
                    {"10 numbers, 4 drawn", 10, 4},
                    {"24 numbers, 12 drawn", 24, 12},
                    {"20 numbers, all drawn", 20, 20},
                    {"one number", 1, 1},
                    {"nothing asked", 5, 0}};
        for (const auto &row : rows) {
            CAPTURE(row.name);
            reference::Wide ways = 0;
            for (int j = row.atLeast; j <= row.pool; ++j)
                ways += reference::pascal(20, j) * reference::pascal(60, row.pool - j);
            const double expected = double(ways) / double(reference::pascal(80, row.pool));
            CHECK(std::abs(chanceOfAtLeastDrawn(row.pool, row.atLeast) - expected) <=
                  1e-15 * expected);
        }
    }

    // The search starts from the stored 35 triples and reaches the Fano plane's 7, which then
    // beats the shipped set and is kept.
    TEST_CASE("a search that beats the stores is kept")
    {
        WheelStore shipped;
        shipped.offer(kFano, allTriples());
        WheelStore kept;
        const WheelResult result = buildWheel(kFano, shipped, &kept, fewSteps());
        CHECK(result.tickets.size() == 7);
        CHECK(result.check.holds);
        CHECK(result.check.complete);
        CHECK(result.check.cases == 21);
        CHECK(result.lowerBound == 7);
        CHECK(result.source == WheelResult::Source::Search);
        CHECK(result.keptBetter);
        CHECK(kept.best(kFano) == result.tickets);
    }

    TEST_CASE("a kept set is used without searching")
    {
        WheelStore kept;
        const WheelResult first = buildWheel(kFano, {}, &kept, fewSteps());
        WheelSearch other = fewSteps();
        other.seed = 99;
        const WheelResult again = buildWheel(kFano, {}, &kept, other);
        CHECK(again.source == WheelResult::Source::Kept);
        CHECK(again.tickets == first.tickets);
        CHECK(!again.keptBetter);
    }

    // The smaller of the shipped and the kept set, which at the lower bound no search can beat;
    // the kept store is left as it was.
    TEST_CASE("the smaller stored set is taken")
    {
        // The Fano plane's lines with the numbers relabelled: another covering of the same size.
        Tickets relabelled;
        for (WheelTicket line : kFanoLines)
            relabelled.push_back(((line << 1) | (line >> 6)) & 0x7f);
        using Source = WheelResult::Source;
        const struct {
            const char *name;
            Tickets shipped, kept;
            Source source;
        } rows[] = {
            {"shipped smaller", kFanoLines, allTriples(), Source::Shipped},
            {"kept smaller", allTriples(), kFanoLines, Source::Kept},
            {"as small: the shipped one", kFanoLines, relabelled, Source::Shipped},
            {"only kept", Tickets(), kFanoLines, Source::Kept},
        };
        for (const auto &row : rows) {
            CAPTURE(row.name);
            WheelStore shippedStore;
            shippedStore.offer(kFano, row.shipped);
            WheelStore keptStore;
            keptStore.offer(kFano, row.kept);
            const WheelResult result = buildWheel(kFano, shippedStore, &keptStore, fewSteps());
            CHECK(result.source == row.source);
            Tickets taken = row.source == Source::Shipped ? row.shipped : row.kept;
            std::sort(taken.begin(), taken.end());
            CHECK(result.tickets == taken);
            CHECK(result.check.holds);
            CHECK(!result.keptBetter);
            CHECK(keptStore.best(kFano).size() == row.kept.size());
        }
    }

    // A store read from a file is checked as it is read; one given a set by other means may still
    // hold one that fails, and the build must not take it however small it is.
    TEST_CASE("a stored set that fails is ignored")
    {
        WheelStore kept;
        Tickets broken = buildWheel(kFano, {}, &kept, fewSteps()).tickets;
        broken.pop_back();
        WheelStore shipped;
        shipped.offer(kFano, broken);
        const WheelResult result = buildWheel(kFano, shipped, nullptr, fewSteps());
        CHECK(result.tickets.size() == 7);
        CHECK(result.check.holds);
        CHECK(result.source == WheelResult::Source::Search);
    }

    TEST_CASE("kept sets round trip through their bytes")
    {
        WheelStore kept;
        const Tickets fano = buildWheel(kFano, {}, &kept, fewSteps()).tickets;
        const std::string bytes = keptWheelsText(kept);
        CHECK(!keptWheelsFull(bytes));
        const KeptWheels read = readKeptWheels(bytes);
        CHECK(read.store.best(kFano) == fano);
        CHECK(read.readWhole());
        CHECK(!read.missing);

        const KeptWheels empty = readKeptWheels("");
        CHECK(empty.store.size() == 0);
        CHECK(empty.readWhole());
    }

    // The faults of a kept file's bytes, each with the words the slip shows; the sets of lines
    // that were read are kept.
    TEST_CASE("faults of kept sets' bytes")
    {
        const std::string fano = keptWheelsText(fanoStore());
        const struct {
            const char *name;
            std::string bytes;
            bool cancel;
            const char *fault;
            int sets;
        } rows[] = {
            {"parameters no slip asks for",
             "24 24 12 12: ffffff\n24 24 12 12: ffffff\n" + fano + "24 24 12 12: ffffff\n", false,
             "有3行无效", 1},
            {"one line that is no set", fano + "not a set\n", false, "有1行无效", 1},
            {"cancelled", fano, true, "已取消", 0},
        };
        for (const auto &row : rows) {
            CAPTURE(row.name);
            Cancelled cancelled;
            const KeptWheels kept = readKeptWheels(row.bytes, row.cancel ? &cancelled : nullptr);
            CHECK(text::fault(kept.fault) == row.fault);
            CHECK(!kept.readWhole());
            CHECK(!kept.missing);
            CHECK(kept.store.size() == row.sets);
            if (row.sets > 0)
                CHECK(kept.store.best(kFano) == fanoStore().best(kFano));
        }
    }

    // A better set is not kept over a file not read whole: the words name why it was not read,
    // each fault with its own particulars.
    TEST_CASE("a better set not kept names the kept file's fault")
    {
        Cancelled cancelled;
        const struct {
            const char *name;
            Fault read;
            const char *why;
        } rows[] = {
            {"unreadable", Fault::system(EACCES), "没有权限"},
            {"too large", keptWheelsTooLarge(std::int64_t(1) << 30),
             "文件太大（1024 MB）：缩水文件最多16 MB"},
            {"lines refused", readKeptWheels("not a set\nnor this\n").fault, "有2行无效"},
            {"cancelled", readKeptWheels(keptWheelsText(fanoStore()), &cancelled).fault, "已取消"},
        };
        for (const auto &row : rows) {
            CAPTURE(row.name);
            CHECK(text::fault(Fault::keptNotRead(row.read)) ==
                  std::string("本机保存的缩水文件无法读取：") + row.why +
                      "，找到的更小缩水没有保存");
        }
    }

    // Beyond 16 MB a kept file is neither read nor written.
    TEST_CASE("the size of kept sets is bounded")
    {
        CHECK(!keptWheelsTooLarge(kMostKeptBytes));
        CHECK(text::fault(keptWheelsTooLarge(std::int64_t(1) << 30)) ==
              "文件太大（1024 MB）：缩水文件最多16 MB");
        const KeptWheels tooLarge = readKeptWheels(std::string(size_t(kMostKeptBytes) + 1, '#'));
        CHECK(text::fault(tooLarge.fault) == "文件太大（17 MB）：缩水文件最多16 MB");
        CHECK(tooLarge.store.size() == 0);
        CHECK(!tooLarge.readWhole());

        CHECK(!keptWheelsFull(std::string(size_t(kMostKeptBytes), '#')));
        CHECK(text::fault(keptWheelsFull(std::string(size_t(kMostKeptBytes) + 1, '#'))) ==
              "缩水文件将超过16 MB上限，缩水没有保存");
    }
}
