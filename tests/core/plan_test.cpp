/*
 * Holds the engine for betting plans to answers worked out a second way: subset masks, binomial
 * coefficients, prizes added up ticket by ticket, or fixed texts. A plan is built as a multiple
 * bet, a banker-drag bet or a ticket list, then counted, priced, listed, ranked, checked against a
 * draw and turned into sheets. The helpers `enumerated`, `listed` and `rankAmongAll` connect the
 * two sides: the first builds the expected tickets without the engine, the second collects the
 * engine's own, the third inverts `ticketAt`. Random cases run from fixed seeds, so a failing one
 * comes back on the next run.
 */
#include "core/bets/bet.h"
#include "core/files/historysheet.h"
#include "core/plan/checksheet.h"
#include "core/plan/numberset.h"
#include "core/plan/parse.h"
#include "core/plan/plan.h"
#include "core/plan/progress.h"
#include "core/plan/reduced.h"
#include "core/plan/ticketsheet.h"
#include "core/text/amounts.h"

#include "plans.h"
#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

using namespace lorvik;

TEST_CASE("number sets")
{
    // The values 0, 81 and -5 lie outside 1 to 80 and are dropped without an error, so eight
    // inputs leave five members. Whatever order they came in, they are read back ascending.
    NumberSet set = NumberSet::of({77, 3, 40, 11, 25, 0, 81, -5});
    CHECK(set.size() == 5);
    CHECK(set.numbers() == std::vector<int>{3, 11, 25, 40, 77});
    CHECK(text::numbers(set) == "03 11 25 40 77");
    CHECK((set.contains(77) && !set.contains(76) && !set.contains(0) && !set.contains(81)));

    // Both words and their boundary.
    set = NumberSet::of({1, 64, 65, 80});
    CHECK(set.numbers() == std::vector<int>{1, 64, 65, 80});
    // Removing 81, which no set can hold, and inserting 65, which is already there, must both
    // change nothing. Of the three calls only the removal of 64 shows in the result.
    set.remove(64);
    set.remove(81);
    set.insert(65);
    CHECK(text::numbers(set) == "01 65 80");
    CHECK(set.common(NumberSet::of({1, 2, 80})) == 2);
    CHECK(NumberSet().isEmpty());
    CHECK(text::numbers(NumberSet()).empty());
    std::vector<int> all;
    for (int n = 1; n <= 80; ++n)
        all.push_back(n);
    CHECK(NumberSet::of(all).size() == 80);
}

namespace
{

// Counts the questions it is asked, and says cancelled from the `from`-th on.
class Asked : public Progress
{
public:
    explicit Asked(int from) : from_(from) {}
    void report(long long, long long) override {}
    // The count goes up before the comparison, so with `from_` at 3 the answers are false, false,
    // true. The method is const in the base class, which is why the counter has to be mutable.
    bool cancelled() const override { return ++asked_ >= from_; }
    int asked() const { return asked_; }

private:
    int from_;
    mutable int asked_ = 0;
};

}  // namespace

// The poll asks once every so many units, and once it has heard of a cancel it stays cancelled
// without asking again.
TEST_CASE("a cancel poll asks every so many units")
{
    // With 10 units between questions and 4 units a call, a question falls on every third call,
    // because the count starts afresh after each one. The third question comes in the ninth call;
    // that call ends the loop before its units are added, which leaves 8 * 4 = 32.
    Asked progress(3);
    CancelPoll poll(&progress, 10);
    int units = 0;
    while (!poll.cancelled(4))
        units += 4;
    CHECK(progress.asked() == 3);
    CHECK(units == 32);  // asked at 12, 24 and 36 units
    CHECK(poll.wasCancelled());
    CHECK(poll.cancelled(100));
    CHECK(progress.asked() == 3);
    // Without a progress object there is nobody to ask, so the poll never reports a cancel, even
    // when 1000 units pass an interval of 1.
    CancelPoll none(nullptr, 1);
    CHECK(!none.cancelled(1000));
}

namespace
{

using namespace reference;

// Every way to add `need` of the pool to the base, by subset masks, sorted as number lists.
std::vector<Numbers> enumerated(const Numbers &base, const Numbers &pool, int need)
{
    // Each bit of a mask stands for one position in the pool, and a mask is kept when exactly
    // `need` bits are set. With base 1 2 3 4, pool 5 6 and need 1, masks 01 and 10 give 1 2 3 4 5
    // and 1 2 3 4 6. The loop visits all 2^size masks and the shift is done in 32 bits, so the
    // pool has to stay small.
    std::vector<Numbers> tickets;
    for (unsigned mask = 0; mask < (1u << pool.size()); ++mask) {
        if (__builtin_popcount(mask) != need)
            continue;
        Numbers ticket = base;
        for (size_t i = 0; i < pool.size(); ++i)
            if (mask >> i & 1)
                ticket.push_back(pool[i]);
        // The base numbers were put in first, so a banker larger than a drag would stand out of
        // place without this sort.
        std::sort(ticket.begin(), ticket.end());
        tickets.push_back(ticket);
    }
    // Mask order is not list order. For the pool 1 2 3 4 and need 2, mask 0110 gives 2 3 before
    // mask 1001 gives 1 4, while the engine is expected to list 1 4 first.
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

std::vector<Numbers> listed(const Plan &plan)
{
    std::vector<Numbers> tickets;
    // The visitor's return value steers the walk: true asks for the next ticket, false ends it.
    // Here it is true throughout, so the whole plan is collected, which suits only plans with few
    // tickets.
    forEachTicket(plan, [&](const NumberSet &ticket) {
        tickets.push_back(ticket.numbers());
        return true;
    });
    return tickets;
}

// Lexicographic rank of an ascending ticket among all k-subsets of 1 .. 80: the tickets before
// it agree up to some position and have a smaller number there.
std::int64_t rankAmongAll(const Numbers &ticket)
{
    // For each position, every smaller number that could have stood there opens a block of earlier
    // tickets: the k - 1 - i places after it are filled from the 80 - smaller numbers above it.
    // For the ticket 2 3, the number 1 could have come first, giving C(79, 1) = 79 earlier
    // tickets, so its rank is 79. The ticket must be ascending, since each search starts just
    // above the previous number.
    const int k = int(ticket.size());
    Wide rank = 0;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
        for (int smaller = previous + 1; smaller < ticket[size_t(i)]; ++smaller)
            rank += pascal(80 - smaller, k - 1 - i);
        previous = ticket[size_t(i)];
    }
    return std::int64_t(rank);
}

std::string textOf(const Numbers &numbers)
{
    // Going through a set puts the numbers in ascending order and merges duplicates, so the text
    // can differ from the order of the list passed in.
    return text::numbers(NumberSet::of(numbers));
}

}  // namespace

TEST_CASE("why a plan is incomplete")
{
    struct Case {
        const char *name;
        Plan plan;
        std::string reason;
    };
    // Each faulty plan is built to break the rule it names and to satisfy the neighbouring ones
    // where it can. The overlapping banker case has 2 + 4 = 6 numbers, enough for 选5, so only the
    // overlap is left to report. Five numbers in all are too few for a 选5 banker-drag bet, since
    // they would make just one ticket. Tickets in a list are counted from 1 in the message, so the
    // empty third one is reported as 第3注.
    const Case cases[] = {
        {"multiple complete", multipleOf(5, range(1, 5)), ""},
        {"multiple short", multipleOf(5, range(1, 4)), "选5至少要选5个号码"},
        {"multiple empty", multipleOf(1, {}), "选1至少要选1个号码"},
        {"play type 0", multipleOf(0, range(1, 5)), "玩法须为选1到选10"},
        {"play type 11", multipleOf(11, range(1, 20)), "玩法须为选1到选10"},
        {"banker-drag complete", bankerDragOf(5, {1, 2, 3, 4}, {5, 6}), ""},
        {"no banker", bankerDragOf(5, {}, range(1, 10)), "胆拖至少要1个胆码"},
        {"too many bankers", bankerDragOf(5, range(1, 5), range(6, 10)), "胆码最多4个"},
        {"too few in all", bankerDragOf(5, {1, 2}, {3, 4, 5}), "胆码加拖码至少要6个"},
        {"banker is a drag", bankerDragOf(5, {1, 2}, {2, 3, 4, 5}), "胆码不能同时是拖码"},
        {"banker-drag 选1", bankerDragOf(1, {1}, {2, 3}), "选1不能胆拖"},
        {"tickets", ticketListOf({{1}, range(1, 10)}), ""},
        {"no tickets", ticketListOf({}), "还没有注"},
        {"empty ticket", ticketListOf({{1}, {2}, {}}), "第3注：须有1到10个号码"},
        {"ticket of 11", ticketListOf({range(1, 11)}), "第1注：须有1到10个号码"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const Fault reason = incompleteReason(c.plan);
        CHECK(text::fault(reason) == c.reason);
        // A fault converts to true exactly when there is a reason to show, so callers may test it
        // without building the text.
        CHECK(bool(reason) == !c.reason.empty());
        // An incomplete plan must be inert everywhere: it counts and costs nothing, lists no
        // tickets and wins nothing, and its summary is the reason itself. Code that skips the
        // completeness check therefore gets zeros and not the figures of a half-entered bet.
        if (reason) {
            CHECK(ticketCount(c.plan) == 0);
            CHECK(planCost(c.plan) == 0);
            CHECK(planSummary(c.plan) == c.reason);
            CHECK(listed(c.plan).empty());
            CHECK(checkPlan(c.plan, NumberSet::of(range(1, 20))).prize() == 0.0);
        }
    }
}

TEST_CASE("summaries and names")
{
    std::vector<Numbers> twelve;
    // The sizes run 2, 3, .., 10, then 1, 2, 3, so the list mixes all ten play types. Its price
    // still depends on the number of tickets alone: 12 * 2 = 24 yuan.
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(range(i, i + i % 10));
    struct Case {
        Plan plan;
        std::string summary;
        std::string name;
    };
    // The counts are C(10, 5) = 252 for ten numbers and C(8, 4) = 70 for two bankers that leave
    // four of six places to eight drags. The cost is twice the count in each row.
    const Case cases[] = {
        {multipleOf(5, range(11, 20)), "选5 复式 10个号码：252注，504元", "选5复式10码"},
        {bankerDragOf(6, {1, 80}, range(30, 37)), "选6 胆拖 2胆8拖：70注，140元", "选6胆拖2胆8拖"},
        {ticketListOf(twelve), "单式票 12注：24元", "单式票12注"},
        {multipleOf(10, range(1, 80)),
         "选10 复式 80个号码：1,646,492,110,120注，3,292,984,220,240元", "选10复式80码"},
    };
    for (const Case &c : cases) {
        CHECK(planSummary(c.plan) == c.summary);
        CHECK(planName(c.plan) == c.name);
    }
}

TEST_CASE("plans are equal in what their kind uses")
{
    const Plan five = multipleOf(5, range(1, 10));
    Plan fiveWithStrays = five;
    // A multiple bet is defined by its play type and numbers. Bankers or tickets left over in the
    // other fields must not make two equal bets differ.
    fiveWithStrays.bankers = NumberSet::of({20});
    fiveWithStrays.tickets = {NumberSet::of({30})};
    const Plan banked = bankerDragOf(5, {1, 2}, range(3, 10));
    const Plan list = ticketListOf({{1, 2, 3}, {4, 5}});
    Plan listWithStrays = list;
    // A ticket list without a promise ignores play type and numbers, the very fields that start to
    // count once a promise is set.
    listWithStrays.playType = 7;
    listWithStrays.numbers = NumberSet::of(range(1, 7));

    // A reduced bet is the set built for its numbers, play type and promise.
    Plan reduced = ticketListOf({{1, 2, 3}, {1, 4, 5}, {2, 4, 6}});
    reduced.playType = 3;
    reduced.numbers = NumberSet::of(range(1, 6));
    reduced.promise = {3, 2};
    Plan otherNumbers = reduced;
    otherNumbers.numbers = NumberSet::of(joined(range(1, 5), {7}));
    Plan otherPlayType = reduced;
    otherPlayType.playType = 4;
    Plan otherPromise = reduced;
    otherPromise.promise = {4, 2};
    Plan unreduced = reduced;
    // Clearing the promise turns the reduced bet into a plain list of the same tickets. The two
    // must not compare equal, although each ticket matches.
    unreduced.promise = {};

    struct Case {
        const char *name;
        Plan first;
        Plan second;
        bool equal;
    };
    const Case cases[] = {
        {"multiple", five, multipleOf(5, range(1, 10)), true},
        {"multiple, fields it does not use", five, fiveWithStrays, true},
        {"multiple, a number", five, multipleOf(5, range(2, 11)), false},
        {"multiple, the play type", five, multipleOf(6, range(1, 10)), false},
        {"multiple and banker-drag", five, bankerDragOf(5, {}, range(1, 10)), false},
        {"banker-drag", banked, bankerDragOf(5, {1, 2}, range(3, 10)), true},
        {"banker-drag, a banker", banked, bankerDragOf(5, {1, 3}, {2, 4, 5, 6, 7, 8, 9, 10}),
         false},
        {"tickets", list, ticketListOf({{1, 2, 3}, {4, 5}}), true},
        {"tickets, fields they do not use", list, listWithStrays, true},
        {"tickets, their order", list, ticketListOf({{4, 5}, {1, 2, 3}}), false},
        {"reduced", reduced, Plan(reduced), true},
        {"reduced, a number", reduced, otherNumbers, false},
        {"reduced, the play type", reduced, otherPlayType, false},
        {"reduced, the promise", reduced, otherPromise, false},
        {"reduced and its tickets alone", reduced, unreduced, false},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // Both directions are tried, because a comparison that looked only at the fields its left
        // side uses could answer differently when the sides are swapped.
        CHECK((c.first == c.second) == c.equal);
        CHECK((c.second == c.first) == c.equal);
    }
}

// Small multiple bets of every play type on scattered numbers: count, order, completeness and
// the ticket at each rank.
TEST_CASE("a multiple bet lists its tickets as enumeration does")
{
    Random random(17);
    for (int p = 1; p <= kPlayTypes; ++p)
        for (int M = p; M <= 12; ++M) {
            CAPTURE(p);
            CAPTURE(M);
            // The pick comes back ascending, and its numbers have gaps. An engine that confused a
            // number's position in the bet with the number itself would pass on 1 .. M and fail
            // here.
            const Numbers numbers = randomPick(random, M);
            const Plan plan = multipleOf(p, numbers);
            const std::vector<Numbers> expected = enumerated({}, numbers, p);
            const auto count = std::int64_t(expected.size());
            // A wrong count ends the test at this point, before each rank is tried in turn.
            REQUIRE(ticketCount(plan) == count);
            CHECK(planCost(plan) == 2 * count);
            CHECK(listed(plan) == expected);
            for (std::int64_t rank = 0; rank < count; ++rank)
                CHECK(ticketAt(plan, rank).numbers() == expected[size_t(rank)]);
            // The ranks run from 0 to count - 1. Just outside, on either side, the answer is an
            // empty set, which cannot be mistaken for a ticket.
            CHECK(ticketAt(plan, count).isEmpty());
            CHECK(ticketAt(plan, -1).isEmpty());
        }
}

// The bankers fall anywhere among the drags, so the order is that of the whole tickets.
TEST_CASE("a banker-drag bet lists its tickets as enumeration does")
{
    Random random(23);
    for (int p = 2; p <= kPlayTypes; ++p)
        for (int D = 1; D < p; ++D)
            for (int T = std::max(p - D + 1, 1); T <= 11; ++T) {
                CAPTURE(p);
                CAPTURE(D);
                CAPTURE(T);
                Numbers shuffled = randomPick(random, D + T);
                // The pick is ascending, so cutting it straight away would put every banker below
                // every drag. Shuffling first lets bankers land before, between and after the
                // drags; both parts are then sorted again.
                shuffle(shuffled, random);
                Numbers bankers(shuffled.begin(), shuffled.begin() + D);
                Numbers drags(shuffled.begin() + D, shuffled.end());
                std::sort(bankers.begin(), bankers.end());
                std::sort(drags.begin(), drags.end());
                const Plan plan = bankerDragOf(p, bankers, drags);
                // Of two tickets of equal size, the one holding the smallest number they do not
                // share comes first. Bankers are in both, so they never decide, and whole tickets
                // sort just as their drag parts do.
                const std::vector<Numbers> expected = enumerated(bankers, drags, p - D);
                REQUIRE(ticketCount(plan) == std::int64_t(expected.size()));
                CHECK(listed(plan) == expected);
                for (size_t rank = 0; rank < expected.size(); ++rank)
                    CHECK(ticketAt(plan, std::int64_t(rank)).numbers() == expected[rank]);
            }
}

TEST_CASE("a ticket list keeps its order, and listing stops when asked")
{
    // A list is kept as entered: its tickets are not sorted, and the repeated 5 counts as two
    // tickets. Inside a ticket the order is lost, so 80 1 comes back as 1 80.
    const Plan plan = ticketListOf({{80, 1}, {5}, range(1, 10), {5}});
    CHECK(ticketCount(plan) == 4);
    const std::vector<Numbers> expected{{1, 80}, {5}, range(1, 10), {5}};
    CHECK(listed(plan) == expected);
    for (int rank = 0; rank < 4; ++rank)
        CHECK(ticketAt(plan, rank).numbers() == expected[size_t(rank)]);
    CHECK(ticketAt(plan, 4).isEmpty());

    int visited = 0;
    // The visitor returns false on its fifth call, and the walk must end there. This bet has over
    // 1.6 million million tickets, so a walk that built them all first, or ignored the answer,
    // would not finish.
    forEachTicket(multipleOf(10, range(1, 80)), [&](const NumberSet &) { return ++visited < 5; });
    CHECK(visited == 5);
    visited = 0;
    forEachTicket(ticketListOf({{1}, {2}, {3}}), [&](const NumberSet &) { return ++visited < 2; });
    CHECK(visited == 2);
}

TEST_CASE("counts and costs are exact up to all 80 numbers")
{
    // The expected count is C(n, k), where n is how many numbers are free to choose from and k how
    // many places they fill. For 选8 with 3 bankers, 48 + 29 = 77 drags fill 5 places.
    struct Case {
        Plan plan;
        int n;
        int k;
    };
    std::vector<Case> cases;
    for (int p = 1; p <= kPlayTypes; ++p)
        cases.push_back({multipleOf(p, range(1, 80)), 80, p});
    cases.push_back({bankerDragOf(10, {40}, joined(range(1, 39), range(41, 80))), 79, 9});
    cases.push_back({bankerDragOf(10, range(1, 9), range(10, 80)), 71, 1});
    cases.push_back({bankerDragOf(8, {1, 50, 80}, joined(range(2, 49), range(51, 79))), 77, 5});
    for (const Case &c : cases) {
        CAPTURE(planName(c.plan));
        CHECK(ticketCount(c.plan) == pascal(c.n, c.k));
        // The largest cost, for 选10 over all 80 numbers, is 3,292,984,220,240 yuan, far beyond 32
        // bits, so the comparison also catches a narrower type on the way.
        CHECK(planCost(c.plan) == 2 * pascal(c.n, c.k));
    }
}

TEST_CASE("the ticket at a rank over all 80 numbers")
{
    const Plan all = multipleOf(10, range(1, 80));
    const std::int64_t count = ticketCount(all);
    CHECK(count == 1646492110120);
    const auto at = [&](std::int64_t rank) { return text::numbers(ticketAt(all, rank)); };
    CHECK(at(0) == "01 02 03 04 05 06 07 08 09 10");
    CHECK(at(1) == "01 02 03 04 05 06 07 08 09 11");
    // While the first nine numbers stay 01 to 09, the tenth runs from 10 to 80. That makes 71
    // tickets at ranks 0 to 70, and rank 71 is the first where the ninth number moves on to 10.
    CHECK(at(70) == "01 02 03 04 05 06 07 08 09 80");
    CHECK(at(71) == "01 02 03 04 05 06 07 08 10 11");
    // C(79, 9) tickets hold 01; the next one starts at 02.
    const auto withOne = std::int64_t(pascal(79, 9));
    CHECK(at(withOne - 1) == "01 72 73 74 75 76 77 78 79 80");
    CHECK(at(withOne) == "02 03 04 05 06 07 08 09 10 11");
    // The last ticket is 71 to 80. The one before it starts with 70 and takes the nine largest
    // numbers, so 71 is the number left out.
    CHECK(at(count - 2) == "70 72 73 74 75 76 77 78 79 80");
    CHECK(at(count - 1) == "71 72 73 74 75 76 77 78 79 80");
    CHECK(ticketAt(all, count).isEmpty());

    // Random tickets of every play type, ranked independently.
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        const int p = 1 + i % kPlayTypes;
        const Numbers ticket = randomPick(random, p);
        // The rank is worked out from the ticket and handed to the engine, which has to give the
        // same ticket back. This reaches ranks deep inside bets that are too large to list.
        CHECK(ticketAt(multipleOf(p, range(1, 80)), rankAmongAll(ticket)).numbers() == ticket);
    }

    // A banker-drag bet over all numbers: the banker sits inside every ticket.
    const Plan banked = bankerDragOf(10, {40}, joined(range(1, 39), range(41, 80)));
    // The first ticket adds the nine smallest drags to the banker and the last the nine largest.
    // So 40 stands at the end of one and at the start of the other.
    CHECK(text::numbers(ticketAt(banked, 0)) == "01 02 03 04 05 06 07 08 09 40");
    CHECK(text::numbers(ticketAt(banked, ticketCount(banked) - 1)) ==
          "40 72 73 74 75 76 77 78 79 80");
}

// Random plans of every kind and random draws: the closed form and the ticket-by-ticket count
// agree cell by cell, and with the prizes of the tickets one by one.
TEST_CASE("the closed form of a check agrees with each ticket")
{
    Random random(2024);
    for (int round = 0; round < 300; ++round) {
        Plan plan;
        const int p = 1 + int(random.below(kPlayTypes));
        switch (round % 3) {
        case 0:
            // The bet holds between p and 16 numbers, few enough for the ticket-by-ticket count to
            // stay quick.
            plan = multipleOf(p, randomPick(random, p + int(random.below(16 - p + 1))));
            break;
        case 1: {
            // 选1 has no banker-drag form, and the range for D below would be empty, so the round
            // is dropped.
            if (p == 1)
                continue;
            const int D = 1 + int(random.below(std::uint32_t(p - 1)));
            const int T = p - D + 1 + int(random.below(8));
            const Numbers all = randomPick(random, D + T);
            // The pick is ascending, so the first D numbers are the smallest. Odd rounds mirror
            // the split and make the D largest the bankers, which covers both ends of the range.
            const Numbers first(all.begin(), all.begin() + D), rest(all.begin() + D, all.end());
            plan = bankerDragOf(p, first, rest);
            // Bankers after some drags as well.
            if (round % 2)
                plan = bankerDragOf(p, Numbers(all.begin() + T, all.end()),
                                    Numbers(all.begin(), all.begin() + T));
            break;
        }
        default: {
            // Fifty tickets of mixed sizes spread the result over several play types, whereas the
            // other two kinds fill the row of a single one.
            std::vector<Numbers> tickets;
            for (int i = 0; i < 50; ++i)
                tickets.push_back(randomPick(random, 1 + int(random.below(kPlayTypes))));
            plan = ticketListOf(tickets);
            break;
        }
        }
        CAPTURE(planName(plan));
        REQUIRE(!incompleteReason(plan));
        const NumberSet draw = randomDraw(random);
        const CheckResult closed = checkPlan(plan, draw);
        const CheckResult each = checkEachTicket(plan, draw);
        // The tables hold the number of tickets by play type and hits. Comparing them cell by cell
        // finds tickets filed under the wrong number of hits even where the prizes happen to add
        // up the same.
        CHECK(closed.tickets == each.tickets);
        CHECK(closed.winningTickets() == each.winningTickets());
        CHECK(closed.prize() == each.prize());

        long long fen = 0;
        std::int64_t winners = 0;
        forEachTicket(plan, [&](const NumberSet &ticket) {
            // The prize table's first index is the play type less one, its second the number of
            // hits, starting at 0. A 选5 ticket with 3 hits reads row 4, column 3.
            const long long won = kPrizeFen[size_t(ticket.size() - 1)][size_t(ticket.common(draw))];
            fen += won;
            winners += won > 0;
            return true;
        });
        CHECK(closed.winnings() == fen);
        // The sum is kept in whole fen, a hundredth of a yuan, and is exact. The prize in yuan is
        // floating point, so it is compared within a relative tolerance.
        CHECK(closed.prize() == doctest::Approx(double(fen) / 100).epsilon(1e-12));
        CHECK(closed.winningTickets() == winners);
    }
}

// 选10 over all 80 numbers: every ticket is some 10 of the 20 drawn and 60 not drawn.
TEST_CASE("the closed form over all 80 numbers")
{
    Random random(9);
    const CheckResult result = checkPlan(multipleOf(10, range(1, 80)), randomDraw(random));
    Wide total = 0;
    for (int h = 0; h <= 10; ++h) {
        // A ticket with h hits takes h of the 20 drawn numbers and 10 - h of the other 60,
        // whichever numbers were drawn, so a random draw has a fixed expected table. Summed over
        // h, the products give C(80, 10), so no ticket is lost or counted twice.
        CHECK(result.tickets[10][size_t(h)] == pascal(20, h) * pascal(60, 10 - h));
        total += result.tickets[10][size_t(h)];
    }
    CHECK(total == pascal(80, 10));
    for (size_t p = 1; p < 10; ++p)
        for (size_t h = 0; h <= 10; ++h)
            CHECK(result.tickets[p][h] == 0);
}

TEST_CASE("known winnings")
{
    // 选5 over 01 .. 10 with 01, 02, 03 drawn: C(3,3) * C(7,2) = 21 tickets hit 3, at 3 yuan.
    const NumberSet draw = NumberSet::of(joined({1, 2, 3}, range(61, 77)));
    REQUIRE(draw.size() == 20);
    const CheckResult result = checkPlan(multipleOf(5, range(1, 10)), draw);
    CHECK(result.tickets[5][3] == 21);
    CHECK(result.winningTickets() == 21);
    CHECK(result.prize() == 63.0);

    // 选7 over seven undrawn numbers: the one ticket hits none and wins 2 yuan.
    const CheckResult none = checkPlan(multipleOf(7, range(4, 10)), draw);
    // Missing every number can pay, so a winning ticket is one with a prize above zero, not one
    // with hits.
    CHECK(none.tickets[7][0] == 1);
    CHECK(none.winningTickets() == 1);
    CHECK(none.prize() == 2.0);

    // 选6 胆拖 01 02 with drags 03 .. 10: each ticket holds 3 drawn; 选6 pays 3 for 3 hits.
    const CheckResult banked = checkPlan(bankerDragOf(6, {1, 2}, range(3, 10)), draw);
    // Four of the eight drags complete a ticket. With the drawn 03 among them there are C(7, 3) =
    // 35 tickets with 3 hits, and without it C(7, 4) = 35 with 2. Only the first group pays: 35 *
    // 3 = 105 yuan.
    CHECK(banked.tickets[6][3] == 35);
    CHECK(banked.tickets[6][2] == 35);
    CHECK(banked.prize() == 105.0);
}

TEST_CASE("typed numbers")
{
    struct Case {
        const char *text;
        Numbers numbers;
        std::string fault;
    };
    // Numbers keep the order they were typed in, and a hyphen separates them without meaning a
    // range: 80-1/5 is three numbers. The first fault from the left is the one reported, so 99 ab
    // complains of 99. A fault quotes the text as typed, 017 and not 17, cut after 12 characters,
    // not bytes, with an ellipsis.
    const Case cases[] = {
        {"3 11 25 40", {3, 11, 25, 40}, ""},
        {" 03,11;25\t40 ", {3, 11, 25, 40}, ""},
        {"07，08；09、10。80", {7, 8, 9, 10, 80}, ""},
        {"80-1/5", {80, 1, 5}, ""},
        {"0001 080", {1, 80}, ""},
        {"  ,, ", {}, ""},
        {"「01」【02】《03》…04·05 ×06", {1, 2, 3, 4, 5, 6}, ""},
        {"\xEF\xBB\xBF"
         "01\xE3\x80\x80"
         "02",
         {1, 2},
         ""},  // a byte order mark, an ideographic space
        {"1 81 2", {}, "“81”超出01–80"},
        {"0", {}, "“0”超出01–80"},
        {"1234567890123456789012", {}, "“123456789012…”超出01–80"},
        {"17 3 017", {}, "“017”重复"},
        {"1 ab 2", {}, "“ab”不是号码"},
        {"12a", {}, "“12a”不是号码"},
        {"１２", {}, "“１２”不是号码"},
        {"一二三四五六七八九十一二三四", {}, "“一二三四五六七八九十一二…”不是号码"},
        {"99 ab", {}, "“99”超出01–80"},
        {"01 \xFF"
         "02",
         {},
         ""},  // a stray byte separates
    };
    for (const Case &c : cases) {
        CAPTURE(c.text);
        const NumbersParse parsed = parseNumbers(c.text);
        CHECK(text::fault(parsed.fault) == c.fault);
        // The numbers are compared only for input without a fault. The row with the byte FF, which
        // cannot occur in UTF-8, is left out here and has its own check after the loop.
        if (c.fault.empty() && std::string_view(c.text) != "01 \xFF"
                                                           "02")
            CHECK(parsed.numbers == c.numbers);
    }
    CHECK(parseNumbers("01 \xFF"
                       "02")
              .numbers == Numbers{1, 2});
}

TEST_CASE("a typed draw")
{
    const std::string prefix = "开奖号码须为20个不同的01–80之间的数字：";
    struct Case {
        std::string text;
        std::string fault;
    };
    // Faults in single numbers take precedence over a wrong count. Nineteen numbers and a second
    // 17 are reported as a duplicate, not as too few. An empty text is no fault for parseNumbers,
    // but as a draw it is 0 numbers short of nothing and gets the count message.
    const Case cases[] = {
        {textOf(range(61, 80)), ""},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", ""},
        {textOf(range(1, 19)) + " 81", prefix + "“81”超出范围"},
        {textOf(range(1, 19)) + " 17", prefix + "“17”重复"},
        {textOf(range(1, 19)), prefix + "只有19个"},
        {textOf(range(1, 21)), prefix + "有21个"},
        {"", prefix + "只有0个"},
        {textOf(range(1, 19)) + " ab", prefix + "“ab”不是号码"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.text);
        const DrawParse parsed = parseDraw(c.text);
        CHECK(text::fault(parsed.fault) == c.fault);
        if (c.fault.empty()) {
            CHECK(parsed.draw.size() == 20);
            CHECK(parsed.draw == NumberSet::of(parseNumbers(c.text).numbers));
        }
    }
}

// Sizes right, numbers in range, and each number as often as its share of 20 in 80 (a fixed
// seed: the tallies are the same every run and on every target).
TEST_CASE("random numbers are uniform")
{
    Random random(42);
    for (int count : {0, 1, 10, 80})
        CHECK(randomNumbers(random, count).size() == count);
    // The array has 81 slots so that a number is its own index; slot 0 stays at zero.
    std::array<int, 81> seen{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const NumberSet draw = randomDraw(random);
        REQUIRE(draw.size() == 20);
        // The numbers 65 to 80 take up the lowest 16 bits of the high word. A bit above them would
        // stand for no number and still upset comparisons of whole sets.
        REQUIRE((draw.high >> 16) == 0);
        for (int n : draw.numbers())
            ++seen[size_t(n)];
    }
    // Expected 5000 each, standard deviation about 61.
    for (int n = 1; n <= 80; ++n) {
        CAPTURE(n);
        // The variance is 20000 * 0.25 * 0.75 = 3750, so 400 is about 6.5 standard deviations:
        // wide enough for any fair generator, narrow enough to show a lasting bias.
        CHECK(std::abs(seen[size_t(n)] - 5000) < 400);
    }
}

// The slip and the 复式投注 / 胆拖投注 views price the same sizes alike, up to all 80 numbers.
TEST_CASE("plan costs agree with the bet views")
{
    for (int p = 1; p <= kPlayTypes; ++p) {
        for (int M = p; M <= kNumbers; ++M)
            CHECK(planCost(multipleOf(p, range(1, M))) == multipleBet(p, M).cost());
        for (int D = 1; D < p; ++D)
            for (int T = p - D + 1; D + T <= kNumbers; T += 7)
                CHECK(planCost(bankerDragOf(p, range(1, D), range(D + 1, D + T))) ==
                      bankerDragBet(p, D, T).cost());
    }
}

TEST_CASE("a reduced bet's plan round-trips through masks over its numbers")
{
    Plan promised;
    promised.kind = Plan::Kind::Tickets;
    promised.playType = 3;
    promised.numbers = NumberSet::of({3, 17, 40, 41, 66, 79, 80});
    promised.promise = {2, 2};
    // Bit i of a mask, counted from the lowest, stands for the i-th smallest of the plan's
    // numbers. 0b1100001 has bits 0, 5 and 6 set, which gives 3, 79 and 80.
    const std::vector<WheelTicket> masks{0b0000111, 0b1100001, 0b1010100};
    const Plan plan = reducedPlan(promised, masks);
    CHECK(plan.isReduced());
    CHECK(plan.tickets == std::vector<NumberSet>{NumberSet::of({3, 17, 40}),
                                                 NumberSet::of({3, 79, 80}),
                                                 NumberSet::of({40, 66, 80})});
    CHECK(wheelTicketsOf(plan) == masks);
    const WheelParams params = wheelParamsOf(plan);
    CHECK((params.numbers == 7 && params.playType == 3 && params.ifDrawn == 2 && params.hits == 2));
    // The summary sets the reduced bet beside the full one: 3 tickets for 6 yuan against C(7, 3) =
    // 35 for 70.
    CHECK(planSummary(plan) == "选3 缩水 7码 中2保2：3注，6元（复式35注，70元）");
    CHECK(planName(plan) == "选3缩水7码中2保2");
}

namespace
{

// A random small plan of the given kind: a multiple bet, a banker-drag bet, or a list of tickets
// of mixed play types; with its tickets enumerated apart from the engine.
struct SmallPlan {
    Plan plan;
    std::vector<Numbers> tickets;
};

SmallPlan smallPlan(Random &random, int kind)
{
    // The play type starts at 2, so each kind can be built without skipping a round; 选1 has no
    // banker-drag form.
    const int p = 2 + int(random.below(kPlayTypes - 1));
    if (kind == 0) {
        const Numbers numbers = randomPick(random, p + int(random.below(4)));
        return {multipleOf(p, numbers), enumerated({}, numbers, p)};
    }
    if (kind == 1) {
        const int D = 1 + int(random.below(std::uint32_t(p - 1)));
        // One to three numbers beyond the play type keep the bet complete and small: at most 13
        // numbers, with at least one of them a banker.
        const Numbers all = randomPick(random, p + 1 + int(random.below(3)));
        const Numbers bankers(all.begin(), all.begin() + D), drags(all.begin() + D, all.end());
        return {bankerDragOf(p, bankers, drags), enumerated(bankers, drags, p - D)};
    }
    std::vector<Numbers> tickets;
    for (int i = 0; i < 12; ++i)
        tickets.push_back(randomPick(random, 1 + int(random.below(kPlayTypes))));
    // A list is its own enumeration, so the same tickets serve as the plan and as the expected
    // answer.
    return {ticketListOf(tickets), tickets};
}

std::vector<std::vector<std::string>> textsOfRows(const SheetSection &section)
{
    std::vector<std::vector<std::string>> rows;
    // Only the texts of the cells are kept. Tips are left out, so a test that cares about them has
    // to look at the cells itself.
    for (const SheetRow &row : section.rows)
        rows.push_back(textsOf(row));
    return rows;
}

}  // namespace

// Random small plans against random draws, each ticket checked here: a row for every paying level
// of every play type the plan holds (top play type, then top prize first) with the tickets that
// hit it, the total, and on the page the cost and the net beside it.
TEST_CASE("the 对奖 sheets of random plans agree with each ticket checked")
{
    Random random(31);
    for (int round = 0; round < 150; ++round) {
        const SmallPlan small = smallPlan(random, round % 3);
        const Plan &plan = small.plan;
        CAPTURE(planName(plan));
        REQUIRE(!incompleteReason(plan));
        const NumberSet draw = randomDraw(random);

        std::array<std::array<std::int64_t, 11>, 11> hits{};
        long long fen = 0;
        std::int64_t winners = 0;
        for (const Numbers &ticket : small.tickets) {
            // Hits are counted number by number in the plain list, without the set intersection
            // the engine offers.
            const int h = int(std::count_if(ticket.begin(), ticket.end(),
                                            [&](int n) { return draw.contains(n); }));
            const long long won = kPrizeFen[ticket.size() - 1][size_t(h)];
            ++hits[ticket.size()][size_t(h)];
            fen += won;
            winners += won > 0;
        }
        std::vector<std::vector<std::string>> levels;
        for (int p = kPlayTypes; p >= 1; --p) {
            const auto &byHits = hits[size_t(p)];
            // A play type without tickets gets no rows at all. One with tickets gets a row for
            // each paying level, including levels that no ticket reached, which show 0.
            if (std::all_of(byHits.begin(), byHits.end(), [](std::int64_t n) { return n == 0; }))
                continue;
            for (int h = p; h >= 0; --h) {
                const long long prize = kPrizeFen[size_t(p - 1)][size_t(h)];
                if (prize > 0)
                    levels.push_back({"选" + std::to_string(p), "中" + std::to_string(h),
                                      text::grouped(byHits[size_t(h)]), text::amount(Fen(prize)),
                                      text::amount(Fen(prize * byHits[size_t(h)]))});
            }
        }
        // Each ticket costs 2 yuan, and the factor 100 turns that into fen, the unit of the
        // winnings it is set against.
        const Fen cost = Fen(2 * std::int64_t(small.tickets.size())) * 100;
        const std::string won = text::amount(Fen(fen)), net = text::netAmount(Fen(fen), cost);

        const Sheet sheet = checkSheet(plan, draw);
        CHECK(sheet.title == "对奖：" + text::numbers(draw));
        REQUIRE(sheet.sections.size() == 1);
        CHECK(textsOf(sheet.sections[0].heads) ==
              std::vector<std::string>{"玩法", "中奖条件", "中奖注数", "单注奖金", "奖金"});
        std::vector<std::vector<std::string>> rows = levels;
        // The single sheet closes with a totals row. The page version moves the totals to a second
        // sheet with cost and net, so its first sheet must hold the levels alone.
        rows.push_back({"合计", "", text::grouped(winners), "", won});
        CHECK(textsOfRows(sheet.sections[0]) == rows);
        CHECK(sheet.status.first == "对奖：" + planName(plan));
        CHECK(sheet.status.second ==
              "总投注额：" + text::grouped(2 * std::int64_t(small.tickets.size())) + "元");
        CHECK(sheet.status.third == "中奖金额：" + won + "元，净收益：" + net + "元");

        const std::vector<Sheet> page = checkPageSheets(plan, draw);
        REQUIRE(page.size() == 2);
        CHECK(page[0].title == "对奖：" + planName(plan));
        CHECK(textsOfRows(page[0].sections.at(0)) == levels);
        CHECK(textsOfRows(page[1].sections.at(0)) ==
              std::vector<std::vector<std::string>>{
                  {text::grouped(winners), won, text::amount(cost), net}});
    }
}

// 选10 over 01 .. 11 with 01 .. 10 drawn: one ticket wins the top prize, which floats; the tables
// count it at its stored amount and say so on that cell alone.
TEST_CASE("the floating top prize is counted at its stored amount and says so")
{
    const NumberSet draw = NumberSet::of(joined(range(1, 10), range(21, 30)));
    const Sheet sheet = checkSheet(multipleOf(10, range(1, 11)), draw);
    const std::vector<SheetRow> &rows = sheet.sections.at(0).rows;
    REQUIRE(rows.size() == 8);  // 选10 pays for 10, 9, .., 5 and 0 hits; then the total
    // Eleven numbers give eleven tickets. The one without 11 hits all ten drawn numbers; the other
    // ten hold 11 and hit nine, for 10 * 8,000 = 80,000 yuan. Taking off the cost of 22 yuan gives
    // the net in the status line.
    CHECK(textsOf(rows[0]) ==
          std::vector<std::string>{"选10", "中10", "1", "4,995,427.97", "4,995,427.97"});
    CHECK(rows[0][3].tip == "浮动奖金，按4995427.97元计");
    CHECK(textsOf(rows[1]) == std::vector<std::string>{"选10", "中9", "10", "8,000", "80,000"});
    for (const SheetRow &row : rows)
        for (size_t column = 0; column < row.size(); ++column)
            if (&row != &rows[0] || column != 3)
                CHECK(row[column].tip.empty());
    CHECK(sheet.status.third == "中奖金额：5,075,427.97元，净收益：5,075,405.97元");
}

// The tickets listed against the enumeration here, numbered from 1: all of them, or the first
// ones when there are more than the list shows; a page of them from any rank.
TEST_CASE("ticket sheets list the tickets in order, numbered from their rank")
{
    const Numbers numbers{4, 9, 17, 23, 38, 41, 52, 66, 70, 79};
    const Plan plan = multipleOf(5, numbers);
    const std::vector<Numbers> expected = enumerated({}, numbers, 5);
    REQUIRE(expected.size() == 252);
    const auto rowOf = [&](size_t i) {
        return std::vector<std::string>{std::to_string(i + 1), textOf(expected[i])};
    };

    const Sheet whole = ticketListSheet(plan, 1000);
    CHECK(whole.title == "选5复式10码 单式票");
    REQUIRE(whole.sections.at(0).rows.size() == 252);
    for (size_t i = 0; i < expected.size(); ++i)
        CHECK(textsOf(whole.sections[0].rows[i]) == rowOf(i));
    CHECK(whole.status.first == "选5复式10码");
    CHECK(whole.status.second == "总投注额：504元");
    CHECK(whole.status.third == "共252注");

    // The limit cuts the rows but not the count, so the status still names all 252 tickets and
    // says that just the first 100 are listed.
    const Sheet first = ticketListSheet(plan, 100);
    CHECK(first.sections.at(0).rows.size() == 100);
    CHECK(first.status.third == "共252注，表中列出前100注");

    std::vector<NumberSet> part;
    for (size_t i = 200; i < expected.size(); ++i)
        part.push_back(NumberSet::of(expected[i]));
    // The page gets the rank of its first ticket, counted from 0, and shows it from 1: ranks 200
    // to 251 become numbers 201 to 252.
    const Sheet page = ticketPageSheet(planName(plan), 252, 200, part);
    CHECK(page.title == "选5复式10码 单式票：第201–252注，共252注");
    REQUIRE(page.sections.at(0).rows.size() == 52);
    for (size_t i = 0; i < part.size(); ++i)
        CHECK(textsOf(page.sections[0].rows[i]) == rowOf(200 + i));
}

// Three draws of 选5 over ten numbers read, two checked before a cancel, one of them listed.
TEST_CASE("a history sheet says what was checked, cancelled and left unlisted")
{
    const Plan plan = multipleOf(5, range(1, 10));
    std::vector<HistoryRow> rows(2);
    // Amounts are in fen. The last two values are running totals of the two before them: in the
    // second row 6300 + 25200000 = 25206300 won and 2 * 50400 = 100800 staked.
    rows[0] = {"2026001", "", 21, 6300, 50400, 6300, 50400};
    rows[1] = {"2026002", "", 252, 25200000, 50400, 25206300, 100800};
    const Sheet sheet = historySheet(plan, rows, 1, 3);
    CHECK(sheet.status.first == "历史对奖：选5复式10码，2期（共3期，已取消）");
    CHECK(sheet.status.second == "总投注额：504元/期");
    CHECK(sheet.status.third == "表中列出前1期，合计为全部2期；历史结果不预示未来开奖");
    // The first row nets 63 - 504 = -441 yuan. The totals row still takes in the unlisted second
    // draw: 21 + 252 = 273 winning tickets, and 252,063 - 1,008 = 251,055 yuan net.
    CHECK(
        textsOfRows(sheet.sections.at(0)) ==
        std::vector<std::vector<std::string>>{{"2026001", "21", "63", "-441", "-441"},
                                              {"合计2期", "273", "252,063", "251,055", "251,055"}});

    // With both rows within the limit and as many draws read as checked, the notes on cancelling
    // and on unlisted draws drop out. The remark about future draws stays.
    const Sheet whole = historySheet(plan, rows, 10, 2);
    CHECK(whole.status.first == "历史对奖：选5复式10码，2期");
    CHECK(whole.status.third == "历史结果不预示未来开奖");
}
