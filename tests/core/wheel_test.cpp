// Reduced bets: the refusals, the exact check of a promise against brute force, the lower
// bounds, the search, the store's text and the shipped sets.
#include "core/analysis/analysis.h"
#include "core/plan/promise.h"
#include "core/plan/reduced.h"
#include "core/random/random.h"
#include "core/text/fault.h"
#include "core/wheel/check.h"
#include "core/wheel/greedy.h"
#include "core/wheel/search.h"
#include "core/wheel/shipped.h"
#include "core/wheel/store.h"
#include "core/wheel/wheelsheet.h"

#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

using Tickets = std::vector<WheelTicket>;

int bits(std::uint32_t mask)
{
    return __builtin_popcount(mask);
}

int sizeOf(const Tickets &tickets)
{
    return int(tickets.size());
}

Tickets joined(Tickets first, const Tickets &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The promise by brute force: every m-set of the pool against every ticket. Returns the first
// m-set that no ticket meets in t numbers, or 0 when there is none.
std::uint32_t bruteFailure(const WheelParams &params, const Tickets &tickets)
{
    for (std::uint32_t set = 0; set < (1u << params.numbers); ++set) {
        if (bits(set) != params.ifDrawn)
            continue;
        const bool met = std::any_of(tickets.begin(), tickets.end(), [&](WheelTicket ticket) {
            return bits(set & ticket) >= params.hits;
        });
        if (!met)
            return set;
    }
    return 0;
}

std::int64_t bruteFailureCount(const WheelParams &params, const Tickets &tickets)
{
    std::int64_t count = 0;
    for (std::uint32_t set = 0; set < (1u << params.numbers); ++set)
        count += bits(set) == params.ifDrawn &&
                 std::none_of(tickets.begin(), tickets.end(), [&](WheelTicket ticket) {
                     return bits(set & ticket) >= params.hits;
                 });
    return count;
}

bool bruteHolds(const WheelParams &params, const Tickets &tickets)
{
    return bruteFailure(params, tickets) == 0;
}

// A real counterexample: m numbers of the pool of which no ticket has t.
bool isCounterexample(const WheelParams &params, const Tickets &tickets, std::uint32_t set)
{
    if (bits(set) != params.ifDrawn || set >> params.numbers)
        return false;
    return std::none_of(tickets.begin(), tickets.end(),
                        [&](WheelTicket ticket) { return bits(set & ticket) >= params.hits; });
}

Tickets randomTickets(const WheelParams &params, int count, std::uint64_t seed)
{
    Random random(seed);
    Tickets tickets;
    while (sizeOf(tickets) < count) {
        WheelTicket ticket = 0;
        while (bits(ticket) < params.playType)
            ticket |= 1u << random.below(std::uint32_t(params.numbers));
        tickets.push_back(ticket);
    }
    return tickets;
}

// The seven lines of the Fano plane: C(7, 3, 2) = 7.
const Tickets kFano = {0x0b, 0x16, 0x2c, 0x58, 0x31, 0x62, 0x45};

class CancelAfter : public Progress
{
public:
    explicit CancelAfter(int reports) : left(reports) {}
    void report(long long done, long long total) override
    {
        CHECK((done >= 0 && done <= total));
        --left;
        ++reports;
    }
    bool cancelled() const override { return left <= 0; }
    int reports = 0;

private:
    int left;
};

// Cancels once the steps reported reach the limit, and keeps the most reported.
class StepLimit : public Progress
{
public:
    explicit StepLimit(long long limit) : limit(limit) {}
    void report(long long done, long long) override { most = std::max(most, done); }
    bool cancelled() const override { return most >= limit; }
    long long most = 0;

private:
    const long long limit;
};

std::string textOf(const WheelParams &params, const Tickets &tickets)
{
    WheelStore store;
    store.offer(params, tickets);
    return store.toText();
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// `text` with the first `from` replaced by `to`.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    REQUIRE(at != std::string::npos);
    return text.replace(at, from.size(), to);
}

// A row of a table of parameters.
struct Row {
    const char *name;
    WheelParams params;
};

}  // namespace

TEST_SUITE("reduced bets")
{
    // Each promise the slip cannot build, with the words it shows, the first fault found first.
    TEST_CASE("refused promises of reduced bets")
    {
        const struct {
            WheelParams params;  // v, p, m, t
            const char *text;
        } cases[] = {{{25, 5, 3, 3}, "缩水最多24个号码"},
                     {{4, 5, 3, 3}, "选5至少要选5个号码"},
                     {{10, 5, 0, 3}, "中和保至少为1"},
                     {{10, 5, 3, 0}, "中和保至少为1"},
                     {{10, 5, 6, 6}, "保6不能大于选5：一注只有5个号码"},
                     {{24, 5, 21, 3}, "中21不可能：每期只开20个号码"},
                     {{10, 5, 11, 3}, "中11不能大于所选的10个号码"},
                     {{10, 5, 3, 4}, "保4不能大于中3"}};
        for (const auto &c : cases) {
            CAPTURE(c.text);
            CHECK(text::fault(wheelRefusal(c.params)) == c.text);
        }
        CHECK(!wheelRefusal({24, 5, 20, 5}));
        CHECK(!wheelRefusal({5, 5, 1, 1}));
    }

    // Sets found by the search (each ticket needed), each with one ticket left out, and random
    // sets near the same size, against brute force; every failure shown must be a real one.
    TEST_CASE("the check agrees with brute force")
    {
        const Row rows[] = {{"C(7,3,2)", {7, 3, 2, 2}},     {"C(9,4,3)", {9, 4, 3, 3}},
                            {"C(10,5,4)", {10, 5, 4, 4}},   {"C(8,3,1)", {8, 3, 1, 1}},
                            {"L(8,3,4,1)", {8, 3, 4, 1}},   {"L(9,3,4,2)", {9, 3, 4, 2}},
                            {"L(10,5,4,3)", {10, 5, 4, 3}}, {"L(12,5,6,4)", {12, 5, 6, 4}},
                            {"L(12,6,8,5)", {12, 6, 8, 5}}, {"L(14,4,9,3)", {14, 4, 9, 3}}};
        for (const Row &row : rows) {
            CAPTURE(row.name);
            const WheelParams params = row.params;
            WheelSearch search;
            search.steps = 1000;
            const Tickets found = searchWheel(params, search);
            CHECK(bruteHolds(params, found));

            std::vector<Tickets> sets{found};
            for (size_t i = 0; i < found.size(); ++i) {
                Tickets fewer = found;
                fewer.erase(fewer.begin() + std::ptrdiff_t(i));
                sets.push_back(fewer);
            }
            for (std::uint64_t seed = 1; seed <= 10; ++seed)
                sets.push_back(randomTickets(params, sizeOf(found) + int(seed % 5) - 2, seed));
            int failing = 0;
            for (const Tickets &tickets : sets) {
                const WheelCheck check = checkWheel(params, tickets);
                CHECK(check.complete);
                CHECK(check.cases ==
                      std::int64_t(reference::pascal(params.numbers, params.ifDrawn)));
                CHECK(check.holds == bruteHolds(params, tickets));
                if (!check.holds) {
                    CAPTURE(check.failure);
                    CHECK(isCounterexample(params, tickets, check.failure));
                    ++failing;
                }

                // Every hole counted, the first ones listed, and the plain greedy way fills them.
                const WheelHoles holes = wheelHoles(params, tickets, 10);
                CHECK(holes.complete);
                CHECK(holes.count == bruteFailureCount(params, tickets));
                CHECK(std::int64_t(holes.first.size()) == std::min<std::int64_t>(holes.count, 10));
                for (std::uint32_t hole : holes.first)
                    CHECK(isCounterexample(params, tickets, hole));
                const auto added = greedyRepair(params, tickets);
                REQUIRE(added.has_value());
                CHECK(added->empty() == check.holds);
                CHECK(bruteHolds(params, joined(tickets, *added)));
            }
            // Leaving out any ticket of the search's set breaks it.
            CHECK(failing >= sizeOf(found));
        }
    }

    TEST_CASE("tickets that do not fit break the promise")
    {
        const WheelParams fano{7, 3, 2, 2};
        CHECK(checkWheel(fano, kFano).holds);
        for (WheelTicket bad : {WheelTicket(0x03), WheelTicket(0x0f), WheelTicket(0x83)}) {
            CAPTURE(bad);
            const WheelCheck check = checkWheel(fano, joined(kFano, {bad}));
            CHECK(!check.holds);
            CHECK(check.complete);
        }
        CHECK(!checkWheel(fano, {}).holds);
        CHECK(isCounterexample(fano, {}, checkWheel(fano, {}).failure));
        CHECK(!checkWheel({7, 3, 2, 4}, kFano).holds);
    }

    TEST_CASE("a cancelled check is incomplete")
    {
        for (const WheelParams &params : {WheelParams{7, 3, 2, 2}, WheelParams{7, 3, 4, 2}}) {
            CAPTURE(params.ifDrawn);
            CancelAfter progress(0);
            const WheelCheck check = checkWheel(params, kFano, &progress);
            CHECK(!check.complete);
            CHECK(!check.holds);
        }
    }

    // Worked by hand: Schönheim ceil(v/p ceil((v-1)/(p-1) ...)) for coverings; for lotto designs
    // the larger of ceil(C(v,m) / sum_{i>=t} C(p,i) C(v-p,m-i)) and ceil((v-m+t)/p).
    TEST_CASE("lower bounds")
    {
        const struct {
            Row row;
            std::int64_t bound;
        } rows[] = {
            // ceil(7/3 * ceil(6/2)) = 7
            {{"C(7,3,2)", {7, 3, 2, 2}}, 7},
            // ceil(10/3) = 4
            {{"C(10,3,1)", {10, 3, 1, 1}}, 4},
            // ceil(12/6 * ceil(11/5 * ceil(10/4))) = ceil(2 * ceil(6.6)) = 14
            {{"C(12,6,3)", {12, 6, 3, 3}}, 14},
            // ceil(14/5 * ceil(13/4 * ceil(12/3))) = ceil(2.8 * 13) = 37
            {{"C(14,5,3)", {14, 5, 3, 3}}, 37},
            // 7/2 -> 4, 8/3 * 4 -> 11, 9/4 * 11 -> 25, 10/5 * 25 = 50
            {{"C(10,5,4)", {10, 5, 4, 4}}, 50},
            // C(6,6,6): the one ticket
            {{"C(6,6,6)", {6, 6, 6, 6}}, 1},
            // 210 / (C(5,3) C(5,1) + C(5,4)) = 210 / 55 -> 4; union ceil(9/5) = 2
            {{"L(10,5,4,3)", {10, 5, 4, 3}}, 4},
            // counting 210 / (210 - 35) -> 2; union ceil(7/3) = 3
            {{"L(10,3,4,1)", {10, 3, 4, 1}}, 3},
            // counting 1 (one ticket of 6 meets every 6-set of 8 in 4); union ceil(5/6) = 1
            {{"L(8,6,6,3)", {8, 6, 6, 3}}, 1},
        };
        for (const auto &row : rows) {
            CAPTURE(row.row.name);
            CHECK(wheelLowerBound(row.row.params) == row.bound);
        }
    }

    // Constructions (t = 1, t = p, p = v, one ticket, groups), the local search and lotto
    // designs; brute force where the pool is small enough, else the checker.
    TEST_CASE("the search keeps the promise")
    {
        const Row rows[] = {
            {"C(11,3,1)", {11, 3, 1, 1}},     {"L(11,3,5,1)", {11, 3, 5, 1}},
            {"C(8,4,4)", {8, 4, 4, 4}},       {"C(6,6,2)", {6, 6, 2, 2}},
            {"L(9,7,6,4)", {9, 7, 6, 4}},     {"C(12,6,3)", {12, 6, 3, 3}},
            {"C(14,5,3)", {14, 5, 3, 3}},     {"C(16,6,4)", {16, 6, 4, 4}},
            {"C(24,8,4)", {24, 8, 4, 4}},     {"L(14,5,4,3)", {14, 5, 4, 3}},
            {"L(13,7,6,5)", {13, 7, 6, 5}},   {"L(14,4,10,3)", {14, 4, 10, 3}},
            {"L(13,5,6,4)", {13, 5, 6, 4}},   {"L(20,6,5,4)", {20, 6, 5, 4}},
            {"C(20,10,5)", {20, 10, 5, 5}},   {"L(24,10,12,5)", {24, 10, 12, 5}},
            {"L(24,8,15,4)", {24, 8, 15, 4}},
        };
        for (const Row &row : rows) {
            CAPTURE(row.name);
            const WheelParams params = row.params;
            WheelSearch search;
            search.steps = 2000;
            const Tickets tickets = searchWheel(params, search);
            CHECK(!tickets.empty());
            for (WheelTicket ticket : tickets) {
                CHECK(bits(ticket) == params.playType);
                CHECK((ticket >> params.numbers) == 0u);
            }
            CHECK(std::int64_t(tickets.size()) >= wheelLowerBound(params));
            if (params.numbers <= 14)
                CHECK(bruteHolds(params, tickets));
            else
                CHECK(checkWheel(params, tickets).holds);
        }
    }

    TEST_CASE("the search finds the Fano plane")
    {
        WheelSearch search;
        search.steps = 20000;
        search.seed = 7;
        const Tickets tickets = searchWheel({7, 3, 2, 2}, search);
        CHECK(tickets.size() == 7);
        CHECK(bruteHolds({7, 3, 2, 2}, tickets));
    }

    TEST_CASE("the search is reproducible")
    {
        for (const WheelParams &params : {WheelParams{13, 5, 3, 3}, WheelParams{12, 6, 5, 4}}) {
            CAPTURE(params.numbers);
            WheelSearch search;
            search.steps = 5000;
            search.seed = 42;
            const Tickets first = searchWheel(params, search);
            CHECK(searchWheel(params, search) == first);
        }
    }

    TEST_CASE("the search improves on its start")
    {
        const WheelParams params{11, 5, 3, 3};  // one step from the greedy set is not the best
        WheelSearch longer;
        longer.steps = 40000;
        const Tickets good = searchWheel(params, longer);

        WheelSearch brief;
        brief.steps = 1;
        brief.seed = 2;
        const int alone = sizeOf(searchWheel(params, brief));
        CHECK(sizeOf(good) < alone);
        brief.start = good;
        const Tickets improved = searchWheel(params, brief);
        CHECK(improved.size() <= good.size());
        CHECK(bruteHolds(params, improved));

        // A start that breaks the promise is not taken.
        brief.start = Tickets(good.begin() + 1, good.end());
        const Tickets ignored = searchWheel(params, brief);
        CHECK(sizeOf(ignored) == alone);
        CHECK(bruteHolds(params, ignored));
    }

    TEST_CASE("a cancelled search keeps the promise")
    {
        const WheelParams params{14, 5, 3, 3};
        for (int reports : {0, 3}) {
            CAPTURE(reports);
            CancelAfter progress(reports);
            WheelSearch search;
            search.seconds = 600;
            const Tickets tickets = searchWheel(params, search, &progress);
            CHECK(bruteHolds(params, tickets));
            CHECK(progress.reports >= reports);
        }
    }

    TEST_CASE("the search stops at its goal")
    {
        const WheelParams params{13, 6, 3, 3};
        WheelSearch search;
        search.steps = 1;
        const int alone = sizeOf(searchWheel(params, search));
        search.steps = 0;
        search.seconds = 600;
        search.goal = alone - 2;
        const Tickets tickets = searchWheel(params, search);
        CHECK(std::int64_t(tickets.size()) <= search.goal);
        CHECK(bruteHolds(params, tickets));
    }

    // Designs that meet the lower bound: the Fano plane, the Steiner systems S(2, 3, 9) and
    // S(3, 4, 8). Once the search holds one it stops, far within a budget of a billion steps.
    TEST_CASE("the search stops at the lower bound")
    {
        const Row rows[] = {
            {"C(7,3,2)", {7, 3, 2, 2}}, {"C(9,3,2)", {9, 3, 2, 2}}, {"C(8,4,3)", {8, 4, 3, 3}}};
        for (const Row &row : rows) {
            CAPTURE(row.name);
            WheelSearch search;
            search.steps = 1000000000;
            search.seed = 7;
            StepLimit progress(2000000);
            const Tickets tickets = searchWheel(row.params, search, &progress);
            CHECK(std::int64_t(tickets.size()) == wheelLowerBound(row.params));
            CHECK(bruteHolds(row.params, tickets));
            CHECK(progress.most < 2000000);
        }
    }

    TEST_CASE("the store's text round trips")
    {
        WheelStore store;
        const WheelParams fano{7, 3, 2, 2}, lotto{10, 5, 4, 3};
        CHECK(store.offer(fano, joined(kFano, {kFano[0]})));
        CHECK(store.offer(fano, kFano));
        CHECK(!store.offer(fano, joined(kFano, {kFano[0]})));
        WheelSearch search;
        search.steps = 1000;
        CHECK(store.offer(lotto, searchWheel(lotto, search)));

        std::vector<WheelStoreProblem> problems;
        const WheelStore again = WheelStore::fromText("# comment\n\n" + store.toText(), &problems);
        CHECK(problems.empty());
        CHECK(again.size() == 2);
        CHECK(again.parameters() == std::vector<WheelParams>{fano, lotto});
        for (const WheelParams &params : {fano, lotto})
            CHECK(again.best(params) == store.best(params));
        CHECK(again.toText() == store.toText());
        CHECK(again.best({7, 3, 3, 2}).empty());
        // The text itself: sorted tickets in lower-case hexadecimal.
        CHECK(textOf(fano, kFano) == "7 3 2 2: b 16 2c 31 45 58 62\n");
    }

    // Each line that is left out, and its problem's words.
    TEST_CASE("the store refuses bad lines")
    {
        const WheelParams fano{7, 3, 2, 2};
        const std::string good = trimmed(textOf(fano, kFano));
        Tickets many;
        while (sizeOf(many) <= kMostKeptTickets)
            many = joined(many, kFano);
        const struct {
            const char *name;
            std::string line;
            const char *problem;
        } rows[] = {
            {"ticket size", replaced(good, " b ", " f "),
             "tickets that are not 3 of the 7 numbers"},
            {"outside the pool", replaced(good, " b ", " 83 "),
             "tickets that are not 3 of the 7 numbers"},
            {"failing set", trimmed(textOf(fano, Tickets(kFano.begin() + 1, kFano.end()))),
             "a set that does not keep its promise"},
            {"bad hex", replaced(good, " b ", " 0xq "), "a ticket that is not a hexadecimal mask"},
            {"no tickets", "7 3 2 2:", "tickets that are not 3 of the 7 numbers"},
            {"three parameters", replaced(good, "7 3 2 2:", "7 3 2:"),
             "expected \"v p m t:\" and tickets"},
            {"refused parameters", replaced(good, "7 3 2 2:", "7 3 2 3:"),
             "parameters that cannot be built"},
            // One ticket of all 24 numbers keeps this promise, but no slip plays 24 numbers a
            // ticket.
            {"play type 24", "24 24 12 12: ffffff", "parameters that cannot be built"},
            {"too many tickets", trimmed(textOf(fano, many)), "more than 10000 tickets"},
        };
        // Two halves of ten numbers: of six drawn, one half has three.
        const std::string kept = textOf({10, 5, 6, 3}, {0x1f, 0x3e0});
        for (const auto &row : rows) {
            CAPTURE(row.name);
            std::vector<WheelStoreProblem> problems;
            const WheelStore store =
                WheelStore::fromText("# a store\n" + row.line + "\n" + kept, &problems);
            REQUIRE(problems.size() == 1);
            CHECK(problems[0].line == 2);
            CHECK(text::lineFault(problems[0].line, problems[0].fault) ==
                  std::string("line 2: ") + row.problem);
            CHECK(store.best({7, 3, 2, 2}).empty());
            CHECK(store.size() == 1);
        }
    }

    // As Qt's readers took them: carriage returns and tabs are white space, a mask may have "0x",
    // a number its sign.
    TEST_CASE("the store reads what it always read")
    {
        std::vector<WheelStoreProblem> problems;
        const WheelStore store = WheelStore::fromText(
            "\t7  3 2\t+2 :0xb 16 0X2c 31 +45 58 62\r\n  # nothing\r\n9 3 2 1: 7 38 1c0",
            &problems);
        CHECK(problems.empty());
        Tickets sorted = kFano;
        std::sort(sorted.begin(), sorted.end());
        CHECK(store.best({7, 3, 2, 2}) == sorted);
        CHECK(store.best({9, 3, 2, 1}) == Tickets{0x7, 0x38, 0x1c0});
        const WheelStore refused =
            WheelStore::fromText("7 3 2 2: b 16 2c 31 45 58 -62\n7 3 2 2: b 16 2c 31 45 58 162\n"
                                 "7 3 2 x: b\n9 3 2 1: 7 38 1c0 100000000\n",
                                 &problems);
        CHECK(refused.size() == 0);
        REQUIRE(problems.size() == 4);
        CHECK(problems[0].fault.code == Fault::Code::WheelLineNotHex);
        CHECK(problems[1].fault.code == Fault::Code::WheelLineMisfit);
        CHECK(problems[2].fault.code == Fault::Code::WheelLineRefused);
        CHECK(problems[3].fault.code == Fault::Code::WheelLineNotHex);
        CHECK(problems[3].line == 4);
    }

    TEST_CASE("the shipped sets keep their promise")
    {
        std::vector<WheelStoreProblem> problems;
        const WheelStore &store = shippedWheels(&problems);
        CHECK(problems.empty());
        CHECK(store.size() > 0);
        CHECK(&shippedWheels() == &store);  // read once
        CHECK(shippedWheelsText().substr(0, 16) == "# Reduced bets f");
        for (const WheelParams &params : store.parameters()) {
            const Tickets tickets = store.best(params);
            for (WheelTicket ticket : tickets)
                CHECK(bits(ticket) == params.playType);
            CHECK(checkWheel(params, tickets).holds);
            CHECK(std::int64_t(tickets.size()) >= wheelLowerBound(params));
        }
    }
}

// The plain greedy set keeps its promise (counted by the exact check), and the search never ends
// larger than it, on coverings and lotto designs up to 24 numbers.
TEST_CASE("the search is never larger than the plain greedy set")
{
    const WheelParams cases[] = {
        {10, 5, 3, 3}, {12, 4, 4, 3}, {16, 6, 4, 3}, {24, 3, 4, 2}, {24, 4, 5, 3}};
    for (const WheelParams &params : cases) {
        CAPTURE(params.numbers);
        CAPTURE(params.playType);
        CAPTURE(params.ifDrawn);
        CAPTURE(params.hits);
        const Tickets greedy = greedyWheel(params);
        REQUIRE(!greedy.empty());
        CHECK(checkWheel(params, greedy).holds);
        WheelSearch search;
        search.steps = 2000;
        const Tickets found = searchWheel(params, search);
        CHECK(found.size() <= greedy.size());
        CHECK(checkWheel(params, found).holds);
    }
}

// 选3 over seven numbers, 中2保2: the shipped Fano plane of seven tickets. Its statements span the
// pool table's five columns, with the table or without it; the status says how it was verified,
// or that a smaller set was kept.
TEST_CASE("the reduced bet's sheet")
{
    const WheelParams params{7, 3, 2, 2};
    const WheelResult wheel = buildWheel(params, shippedWheels(), nullptr, WheelSearch{});
    REQUIRE(wheel.tickets.size() == 7);
    Plan promised;
    promised.kind = Plan::Kind::Tickets;
    promised.playType = 3;
    promised.numbers = NumberSet::of({4, 15, 22, 36, 48, 59, 71});
    promised.promise = {2, 2};
    const Plan plan = reducedPlan(promised, wheel.tickets);
    Analysis analysis = analyze(plan, Game::lorvik(), nullptr, 1, 1);

    const auto statementsSpan = [](const Sheet &sheet) {
        CHECK(sheet.columns() == 5);
        const SheetSection &statements = sheet.sections.at(0);
        CHECK(textsOf(statements.heads) == std::vector<std::string>{"缩水方案", "说明"});
        REQUIRE(statements.rows.size() == 8);
        for (const SheetRow &row : statements.rows) {
            REQUIRE(row.size() == 2);
            CHECK(row[1].span == 4);
        }
    };
    const Sheet sheet = wheelSheet(plan, wheel, analysis);
    CHECK(sheet.title == "缩水：选3缩水7码中2保2，7注");
    statementsSpan(sheet);
    REQUIRE(sheet.sections.size() == 2);
    CHECK(sheet.sections[1].heads.size() == 5);
    CHECK(sheet.sections[1].rows.size() == 8);  // none to all seven of the numbers drawn
    CHECK(sheet.status.first == "缩水：选3缩水7码中2保2");
    CHECK(sheet.status.second == "总投注额：14元");
    CHECK(sheet.status.third == "已逐一验证开出其中2个的全部21种情况，无一例外");

    WheelResult kept = wheel;
    kept.keptBetter = true;
    CHECK(wheelSheet(plan, kept, analysis).status.third == "找到更小的缩水，已保存在本机");

    analysis.pool.clear();
    const Sheet bare = wheelSheet(plan, wheel, analysis);
    CHECK(bare.sections.size() == 1);
    statementsSpan(bare);
}
