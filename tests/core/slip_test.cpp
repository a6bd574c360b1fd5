/*
 * Drives a Slip, the editable form of one bet, through taps, typed text, changes of kind and play
 * type and plans handed in, then checks its picks, bankers, faults, summary and the Plan it gives.
 * Most tests are tables whose rows each get a fresh Slip, with the row's name captured for failure
 * messages. The tests of a built reduced bet and of an opened list carry one Slip through
 * successive steps, so the order of those steps matters. Ticket counts are checked against a
 * search over subsets. Where a plan must be kept, pointers are compared, not contents.
 */
#include "core/plan/plan.h"
#include "core/random/random.h"
#include "core/slip/slip.h"
#include "core/text/fault.h"

#include "plans.h"

#include "doctest.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace lorvik;
using namespace reference;

namespace
{

using Kind = Slip::Kind;

NumberSet setOf(const Numbers &numbers)
{
    return NumberSet::of(numbers);
}

// Every call makes a new object, so a test that compares plan().get() has to hold on to the
// pointer it gave to setPlan.
std::shared_ptr<const Plan> shared(Plan plan)
{
    return std::make_shared<const Plan>(std::move(plan));
}

// 选3 over 01 .. 08 with the promise 中3保2, and some tickets as if built.
std::shared_ptr<const Plan> builtThreeOfEight()
{
    Plan plan = ticketListOf({{1, 2, 3}, {4, 5, 6}, {1, 7, 8}, {2, 4, 7}});
    // These three fields set the plan apart from a plain ticket list: setPlan is expected to show
    // it as Kind::Reduced with eight picks, while a plain list leaves the picks empty.
    plan.playType = 3;
    plan.numbers = setOf(range(1, 8));
    plan.promise = {3, 2};
    return shared(plan);
}

// Every ticket of the bet the slip shows, found by trying each subset of its picks: the bankers
// and `playType - bankers` of the picks.
std::set<std::vector<int>> ticketsByTrying(const Slip &slip)
{
    const std::vector<int> picks = slip.numbers().numbers();
    // How many picks complete a ticket once the bankers are on it: 选5 with 2 bankers needs 3, so 8
    // picks give 56 tickets. At 0 only the empty mask matches and the bankers alone are the
    // ticket; below 0 nothing matches and the result is empty.
    const int need = slip.playType() - slip.bankers().size();
    std::set<std::vector<int>> tickets;
    // Bit i of the mask stands for picks[i], not for the number i. The shift needs fewer than 32
    // picks, and the work doubles with each one, so this suits small slips only.
    for (unsigned mask = 0; mask < 1u << picks.size(); ++mask) {
        if (__builtin_popcount(mask) != need)
            continue;
        NumberSet ticket = slip.bankers();
        for (size_t i = 0; i < picks.size(); ++i)
            if (mask >> i & 1u)
                ticket.insert(picks[i]);
        tickets.insert(ticket.numbers());
    }
    return tickets;
}

std::set<std::vector<int>> ticketsOf(const Plan &plan)
{
    std::set<std::vector<int>> tickets;
    // The set puts the tickets in one fixed order, so the result compares equal to ticketsByTrying
    // whatever order the walk takes. The callback returns true to go on, as the comparison needs
    // the whole bet.
    forEachTicket(plan, [&](const NumberSet &ticket) {
        tickets.insert(ticket.numbers());
        return true;
    });
    return tickets;
}

}  // namespace

TEST_CASE("a tap picks, makes a banker and drops a number as the kind of bet says")
{
    struct Case {
        const char *name;
        Kind kind;
        int taps;  // of the same number
        Slip::Role role;
    };
    // In 复式 and 缩水 a tap switches between picked and not picked. In 胆拖 the cycle has three stages,
    // pick, banker, none, and the row with four taps shows it starting over.
    const Case cases[] = {
        {"复式 once", Kind::Multiple, 1, Slip::Role::Pick},
        {"复式 twice", Kind::Multiple, 2, Slip::Role::None},
        {"胆拖 once", Kind::BankerDrag, 1, Slip::Role::Pick},
        {"胆拖 twice", Kind::BankerDrag, 2, Slip::Role::Banker},
        {"胆拖 three times", Kind::BankerDrag, 3, Slip::Role::None},
        {"胆拖 four times", Kind::BankerDrag, 4, Slip::Role::Pick},
        {"缩水 twice", Kind::Reduced, 2, Slip::Role::None},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        Slip slip;
        slip.setKind(c.kind);
        for (int i = 0; i < c.taps; ++i)
            slip.tap(17);
        CHECK(slip.role(17) == c.role);
        // A number stands in the field of its role and in no other, so a banker must leave the
        // numbers field empty.
        CHECK(slip.numbersText() == (c.role == Slip::Role::Pick ? "17" : ""));
        CHECK(slip.bankersText() == (c.role == Slip::Role::Banker ? "17" : ""));
    }
    Slip slip;
    // 0 and 81 lie just outside 01 to 80; tapping them must leave the slip as it was.
    slip.tap(0);
    slip.tap(81);
    CHECK(slip.numbers().isEmpty());
}

TEST_CASE("typed numbers take their field's role; a fault names itself and changes nothing")
{
    struct Case {
        const char *name;
        Kind kind;
        const char *bankers;  // typed first, in 胆拖
        const char *numbers;  // typed over "03 11 25 40"
        const char *picks;    // afterwards
        std::string numbersFault;
        std::string summary;
    };
    // A refused text must leave these four picks standing. In the row with bankers 1 to 5 this
    // text is itself refused, since 03 is a banker there, and the valid text typed after it must
    // clear that fault.
    const char *const before = "03 11 25 40";
    // Two bankers and 8 drags in 选5 take 3 of the 8 drags, 56 tickets at 2 yuan each. For the text
    // "5 12 1" both 12 and 1 are bankers, and the fault names 12 because it comes first in the
    // text, not because of its size.
    const Case cases[] = {
        {"any separators", Kind::Multiple, "", "3 11,25;40", before, "", "选5至少要选5个号码"},
        {"a ticket", Kind::Multiple, "", "1 2 3 4 5", "01 02 03 04 05", "",
         "选5 复式 5个号码：1注，2元"},
        {"out of range", Kind::Multiple, "", "3 11 81", before, "“81”超出01–80",
         "请先改正号码：“81”超出01–80"},
        {"a repeat", Kind::Multiple, "", "3 11 3", before, "“3”重复", "请先改正号码：“3”重复"},
        {"not a number", Kind::Multiple, "", "3 x", before, "“x”不是号码",
         "请先改正号码：“x”不是号码"},
        {"a banker typed as a drag", Kind::BankerDrag, "1 2", "2 11", before, "“02”已是胆码",
         "请先改正号码：“02”已是胆码"},
        {"the first taken one is named", Kind::BankerDrag, "1 12", "5 12 1", before, "“12”已是胆码",
         "请先改正号码：“12”已是胆码"},
        {"2 bankers, 8 drags", Kind::BankerDrag, "1 2", "11 12 13 14 15 16 17 18",
         "11 12 13 14 15 16 17 18", "", "选5 胆拖 2胆8拖：56注，112元"},
        {"too many bankers", Kind::BankerDrag, "1 2 3 4 5", "11 12", "11 12", "", "胆码最多4个"},
        {"too few in all", Kind::BankerDrag, "1 2", "11 12 13", "11 12 13", "",
         "胆码加拖码至少要6个"},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        // The play type is not set here, so the 选5 in the expected summaries is also a check of
        // what a new slip starts with.
        Slip slip;
        slip.setKind(c.kind);
        // Bankers go in before the numbers, so a clash is found while the numbers are read and
        // lands in the numbers field's fault.
        slip.typeBankers(c.bankers);
        slip.typeNumbers(before);
        slip.typeNumbers(c.numbers);
        CHECK(text::numbers(slip.numbers()) == c.picks);
        // The field keeps the text exactly as typed, even when it is valid: "3 11,25;40" stays so
        // while the picks read 03 11 25 40.
        CHECK(slip.numbersText() == c.numbers);
        CHECK(text::fault(slip.numbersFault()) == c.numbersFault);
        CHECK(text::fault(slip.inputFault()) == c.numbersFault);
        CHECK(slip.summary() == c.summary);
        // An action is refused with the field's fault first, then with what the plan lacks.
        const std::string lacks = slip.tickets() > 0 ? "" : c.summary;
        // With tickets to play the summary describes the bet and nothing is lacking; with none the
        // summary is itself the reason. That is why one expected string serves both checks.
        CHECK(text::fault(slip.refusal()) == (c.numbersFault.empty() ? lacks : c.numbersFault));
    }
}

TEST_CASE("bankers typed that are drags are refused, and only in 胆拖 are bankers typed")
{
    Slip slip;
    // A new slip is not in 胆拖, so the text is dropped altogether: neither the bankers nor their
    // field takes it.
    slip.typeBankers("1 2");
    CHECK(slip.bankers().isEmpty());
    CHECK(slip.bankersText().empty());

    slip.setKind(Kind::BankerDrag);
    slip.typeNumbers("11 12 13");
    // One clash refuses the whole text: 1 is free, yet it does not become a banker either.
    slip.typeBankers("1 12");
    CHECK(text::fault(slip.bankersFault()) == "“12”已是拖码");
    CHECK(slip.bankers().isEmpty());
    // A valid text in the other field keeps this field's fault.
    slip.typeNumbers("11 13 14 15");
    // 12 is no longer a drag by now, but the fault belongs to the text still standing in the
    // bankers field and is not worked out again when the other field changes.
    CHECK(text::fault(slip.inputFault()) == "“12”已是拖码");
    CHECK(slip.summary() == "请先改正号码：“12”已是拖码");
    // A tap writes both fields from the numbers again, without a fault.
    slip.tap(1);
    CHECK(!slip.inputFault());
    CHECK(slip.numbersText() == "01 11 13 14 15");
    CHECK(slip.bankersText().empty());
    slip.tap(1);
    CHECK(slip.bankersText() == "01");
    // One banker and four drags make 5 numbers, one short of the play type plus one that 胆拖 asks
    // for.
    CHECK(slip.summary() == "胆码加拖码至少要6个");
}

// The plan is the bet the slip shows: its tickets, found by trying every subset of the picks,
// are the plan's, and the count the slip says is theirs.
TEST_CASE("the slip's count and tickets, by brute force")
{
    // The fixed seed makes every run try the same bets, so a failing round can be repeated.
    Random random(20260401);
    for (int round = 0; round < 60; ++round) {
        Slip slip;
        const bool bankerDrag = round % 2 == 1;
        slip.setKind(bankerDrag ? Kind::BankerDrag : Kind::Multiple);
        // round % 10 has the same parity as round, so 复式 is tried with the odd play types and 胆拖
        // with the even ones, six rounds for each. Changing either expression changes which pairs
        // are covered.
        slip.setPlayType(1 + round % 10);
        const Numbers numbers = randomPick(random, 2 + int(random.below(13)));
        // One tap leaves a pick; a second drops it in 复式 and makes it a banker in 胆拖. The slip can
        // therefore end with too few numbers, which is what the refusal branch below is for.
        for (int number : numbers)
            for (int taps = 1 + int(random.below(2)); taps > 0; --taps)
                slip.tap(number);
        const int playType = slip.playType();
        const int bankers = slip.bankers().size();
        CAPTURE(playType);
        CAPTURE(bankers);
        const std::set<std::vector<int>> tried = ticketsByTrying(slip);
        if (!slip.refusal()) {
            CHECK(slip.tickets() == std::int64_t(tried.size()));
            CHECK(ticketsOf(*slip.plan()) == tried);
        } else {
            // A refused 胆拖 bet can still have a ticket in tried: in 选5, 1 banker and 4 drags make
            // exactly one, though the slip asks for 6 numbers. So only the slip's own count has to
            // be zero.
            CHECK(slip.tickets() == 0);
            // An incomplete banker-drag bet still names what it lacks; a multiple one has too
            // few picks for a ticket.
            CHECK((bankerDrag || tried.empty()));
        }
    }
}

TEST_CASE("机选 fills the play type, or as many as picked, and 胆拖 with one ticket more")
{
    struct Case {
        const char *name;
        Kind kind;
        int playType;
        const char *bankers;
        const char *numbers;
        int wantBankers;
        int wantPicks;
        std::int64_t tickets;
    };
    // An empty 胆拖 slip gets one banker and enough drags to reach the play type plus one: 选6 gives
    // 1 and 6, and 5 of the 6 drags make 6 tickets. Bankers already there are kept up to the play
    // type less one, so 6 bankers in 选5 become 4, with 2 drags and 2 tickets. Nine drags stay
    // nine, and 4 of 9 is 126. In 选1 the single banker already fills a ticket, so the bet stays at
    // 0.
    const Case cases[] = {
        {"选5 复式", Kind::Multiple, 5, "", "", 0, 5, 1},
        {"选5 复式 over 8 picked", Kind::Multiple, 5, "", "1 2 3 4 5 6 7 8", 0, 8, 56},
        {"选10 复式", Kind::Multiple, 10, "", "", 0, 10, 1},
        {"选5 缩水 keeps its 14", Kind::Reduced, 5, "", "1 2 3 4 5 6 7 8 9 10 11 12 13 14", 0, 14,
         0},
        {"选6 胆拖", Kind::BankerDrag, 6, "", "", 1, 6, 6},
        {"选5 胆拖 with 3 bankers", Kind::BankerDrag, 5, "1 2 3", "", 3, 3, 3},
        {"选5 胆拖 with 6 bankers", Kind::BankerDrag, 5, "1 2 3 4 5 6", "", 4, 2, 2},
        {"选5 胆拖 with 9 drags", Kind::BankerDrag, 5, "", "11 12 13 14 15 16 17 18 19", 1, 9, 126},
        {"选2 胆拖", Kind::BankerDrag, 2, "", "", 1, 2, 2},
        {"选1 胆拖", Kind::BankerDrag, 1, "", "", 1, 1, 0},
    };
    // All rows draw from this one generator, so adding or moving a row changes the numbers later
    // rows get. The expectations name only sizes and counts, which do not depend on the numbers
    // drawn.
    Random random(7);
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        Slip slip;
        slip.setKind(c.kind);
        slip.setPlayType(c.playType);
        slip.typeBankers(c.bankers);
        slip.typeNumbers(c.numbers);
        slip.fillRandomly(random);
        CHECK(slip.bankers().size() == c.wantBankers);
        CHECK(slip.numbers().size() == c.wantPicks);
        CHECK((slip.bankers() & slip.numbers()).isEmpty());
        CHECK(slip.tickets() == c.tickets);
        // A fill writes both fields again from the sets, so typed text such as "1 2 3" must now
        // read as two-digit numbers.
        CHECK(slip.numbersText() == text::numbers(slip.numbers()));
        CHECK(slip.bankersText() == text::numbers(slip.bankers()));
        CHECK(!slip.inputFault());
    }
    // All 80 picked: a banker-drag fill stops at 80 numbers.
    Slip full;
    full.setKind(Kind::BankerDrag);
    full.typeNumbers(text::numbers(setOf(range(1, 80))));
    full.fillRandomly(random);
    // One banker beside the 80 drags already there would make 81 numbers. The banker has to come
    // out of the 80 instead, leaving 79 drags.
    CHECK(full.bankers().size() + full.numbers().size() == 80);
    CHECK(full.bankers().size() == 1);
}

TEST_CASE("switching the kind keeps the numbers; leaving 胆拖 makes its bankers picks")
{
    Slip slip;
    slip.setKind(Kind::BankerDrag);
    slip.typeBankers("1 2");
    slip.typeNumbers("11 12 13 14 15");
    CHECK(slip.summary() == "选5 胆拖 2胆5拖：10注，20元");
    slip.typeNumbers("11 81");  // a fault the switch takes away with the typed text
    slip.setKind(Kind::Multiple);
    CHECK(slip.bankers().isEmpty());
    // The refused "11 81" never reached the drags, so 11 to 15 from the last valid text are what
    // joins the bankers 1 and 2. Seven picks in 选5 give 21 tickets.
    CHECK(slip.numbers() == setOf({1, 2, 11, 12, 13, 14, 15}));
    CHECK(slip.numbersText() == "01 02 11 12 13 14 15");
    CHECK(slip.bankersText().empty());
    CHECK(!slip.inputFault());
    CHECK(slip.summary() == "选5 复式 7个号码：21注，42元");
    slip.setKind(Kind::Reduced);
    CHECK(slip.summary() == "按“生成缩水”生成注");
    // Coming back to 胆拖 does not restore the earlier bankers: 1 and 2 have become picks like the
    // others, so all seven numbers are now drags.
    slip.setKind(Kind::BankerDrag);
    CHECK(slip.summary() == "胆拖至少要1个胆码");
}

TEST_CASE("a promise that cannot be built says why")
{
    struct Case {
        int playType;
        int numbers;
        // 中 comes first and 保 second: {3, 4} means 中3保4, which is refused because 4 is more than
        // 3.
        Plan::Promise promise;
        std::string refusal;
    };
    // Each row but the last breaks exactly one limit, so its words cannot come from another check.
    // With 24 numbers and 中21, the count is within the 24 allowed and 21 is not above the numbers
    // picked, which leaves the 20 numbers drawn as the limit broken. The last row breaks none and
    // simply has no tickets built yet.
    const Case cases[] = {
        {5, 10, {6, 6}, "保6不能大于选5：一注只有5个号码"},
        {5, 10, {11, 3}, "中11不能大于所选的10个号码"},
        {5, 24, {21, 3}, "中21不可能：每期只开20个号码"},
        {6, 5, {3, 3}, "选6至少要选6个号码"},
        {5, 10, {3, 4}, "保4不能大于中3"},
        {5, 25, {3, 3}, "缩水最多24个号码"},
        {5, 14, {3, 3}, "按“生成缩水”生成注"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.refusal);
        Slip slip;
        slip.setKind(Kind::Reduced);
        slip.setPlayType(c.playType);
        for (int number = 1; number <= c.numbers; ++number)
            slip.tap(number);
        slip.setPromise(c.promise);
        CHECK(slip.summary() == c.refusal);
        CHECK(text::fault(slip.refusal()) == c.refusal);
        // Even a promise that cannot be built gives a reduced plan, with an empty ticket list, so
        // readers of the plan never see the bet as another kind.
        CHECK(slip.plan()->isReduced());
        CHECK(slip.plan()->tickets.empty());
    }
}

// A built reduced bet is the plan while its numbers, play type and promise are the slip's, and
// again once they are back; the very plan handed in, never a copy.
TEST_CASE("a built reduced bet is kept while the slip still asks for it")
{
    const std::shared_ptr<const Plan> built = builtThreeOfEight();
    Slip slip;
    slip.setPlan(built);
    CHECK(slip.kind() == Kind::Reduced);
    CHECK(slip.playType() == 3);
    CHECK(slip.promise() == Plan::Promise{3, 2});
    CHECK(slip.numbersText() == "01 02 03 04 05 06 07 08");
    CHECK(slip.plan().get() == built.get());
    CHECK(slip.hasBuiltWheel());
    // The figures in brackets are the full bet over the same numbers, 3 of 8 or 56 tickets,
    // against the 4 built.
    CHECK(slip.summary() == "选3 缩水 8码 中3保2：4注，8元（复式56注，112元）");

    struct Step {
        const char *name;
        void (*change)(Slip &);
        bool built;
    };
    // The rows run in order on the same slip, and most undo the change before them, so a row
    // cannot be moved or removed alone. The refused text keeps the built plan because the numbers
    // behind it are still 1 to 8. Typing them backwards after 清空 brings the plan back, as the set
    // of numbers counts and not their order.
    const Step steps[] = {
        {"another promise",
         [](Slip &s) {
             s.setPromise({3, 3});
         },
         false},
        {"the promise again",
         [](Slip &s) {
             s.setPromise({3, 2});
         },
         true},
        {"a number more", [](Slip &s) { s.tap(9); }, false},
        {"that number dropped", [](Slip &s) { s.tap(9); }, true},
        {"another play type", [](Slip &s) { s.setPlayType(4); }, false},
        {"the play type again", [](Slip &s) { s.setPlayType(3); }, true},
        {"a fault typed", [](Slip &s) { s.typeNumbers("1 2 81"); }, true},
        {"清空", [](Slip &s) { s.clear(); }, false},
        {"the numbers typed again", [](Slip &s) { s.typeNumbers("8 7 6 5 4 3 2 1"); }, true},
        {"复式", [](Slip &s) { s.setKind(Kind::Multiple); }, false},
        {"缩水 again", [](Slip &s) { s.setKind(Kind::Reduced); }, true},
    };
    for (const Step &step : steps) {
        const std::string name = step.name;
        CAPTURE(name);
        step.change(slip);
        CHECK((slip.plan().get() == built.get()) == step.built);
        CHECK(slip.hasBuiltWheel() == step.built);
    }
}

TEST_CASE("an opened list is the plan, shared, until the numbers change")
{
    // Tickets of one length give the list its play type, here 7. The second list mixes 3 and 5
    // numbers, has no single play type and is expected to report 0.
    const std::shared_ptr<const Plan> sevens = shared(ticketListOf({range(1, 7), range(11, 17)}));
    const std::shared_ptr<const Plan> mixed = shared(ticketListOf({{1, 2, 3}, range(11, 15)}));
    Slip slip;
    slip.setKind(Kind::Reduced);
    slip.typeNumbers("1 2 3 4 5 6 7 8");
    slip.setPlan(sevens);
    CHECK(slip.plan().get() == sevens.get());
    CHECK(slip.holdsList());
    CHECK(slip.playType() == 7);
    // Opening a list replaces what was typed: the eight picks entered just before must be gone
    // from both the set and the field.
    CHECK(slip.numbers().isEmpty());
    CHECK(slip.numbersText().empty());
    CHECK(slip.summary() == "单式票 2注：4元");
    CHECK(slip.tickets() == 2);
    CHECK(slip.showsPromise());
    CHECK(!slip.buildsWheel());
    CHECK(slip.hasTicketList());

    // The kind, the play type, the promise and a fault typed leave the list the plan.
    slip.setKind(Kind::Multiple);
    slip.setPromise({2, 2});
    // This choice has a later use: 4 is the play type the slip must return to when a mixed list is
    // left, here and in every row of the table below.
    slip.setPlayType(4);
    slip.typeNumbers("3 81");
    CHECK(slip.plan().get() == sevens.get());
    // The fault takes over the summary line while the list is still the plan behind it, so the
    // words shown and the plan held can differ.
    CHECK(slip.summary() == "请先改正号码：“81”超出01–80");

    // A mixed list shows 混合; the next pick goes back to the play type chosen before it.
    slip.setPlan(mixed);
    CHECK(slip.playType() == 0);
    CHECK(slip.plan().get() == mixed.get());
    CHECK(slip.summary() == "单式票 2注：4元");
    // The tap both ends the list and counts as the first pick, which leaves one number where 选4
    // needs four.
    slip.tap(40);
    CHECK(!slip.holdsList());
    CHECK(slip.playType() == 4);
    CHECK(slip.summary() == "选4至少要选4个号码");

    struct Leave {
        const char *name;
        void (*change)(Slip &);
        int playType;  // afterwards
    };
    const Leave leaves[] = {
        {"a tap", [](Slip &s) { s.tap(40); }, 4},
        {"numbers typed", [](Slip &s) { s.typeNumbers("1 2"); }, 4},
        {"清空", [](Slip &s) { s.clear(); }, 4},
        {"机选",
         [](Slip &s) {
             Random random(3);
             s.fillRandomly(random);
         },
         4},
        {"a play type chosen", [](Slip &s) { s.setPlayType(4); }, 4},
    };
    for (const Leave &leave : leaves) {
        // The name does more than label the row: the last check compares it to find the one row
        // that keeps the list, so renaming that row means changing the check too.
        const std::string name = leave.name;
        CAPTURE(name);
        slip.setPlan(mixed);
        leave.change(slip);
        CHECK(slip.playType() == leave.playType);
        // Choosing a play type ends 混合 but keeps the list.
        CHECK(slip.holdsList() == (name == "a play type chosen"));
    }
}

TEST_CASE("a bet put on the slip shows as its numbers, as a player would enter it")
{
    struct Case {
        const char *name;
        Plan plan;
        Kind kind;
        std::string numbers;
        std::string bankers;
        std::string summary;
    };
    // The counts by hand: 5 of 10 numbers is 252 tickets; two bankers in 选6 leave 4 of 8 drags, 70
    // tickets. The third bet has too few numbers for 选7 and must still be shown as it is, not
    // refused or filled up.
    const Case cases[] = {
        {"复式", multipleOf(5, range(1, 10)), Kind::Multiple, "01 02 03 04 05 06 07 08 09 10", "",
         "选5 复式 10个号码：252注，504元"},
        {"胆拖", bankerDragOf(6, {1, 80}, range(30, 37)), Kind::BankerDrag,
         "30 31 32 33 34 35 36 37", "01 80", "选6 胆拖 2胆8拖：70注，140元"},
        {"incomplete as saved", multipleOf(7, {1, 2}), Kind::Multiple, "01 02", "",
         "选7至少要选7个号码"},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        Slip slip;
        // The slip starts in another kind with a refused text in its field, so the checks below
        // also show that setPlan replaces the kind and clears the fault.
        slip.setKind(Kind::Reduced);
        slip.typeNumbers("1 2 81");
        slip.setPlan(shared(c.plan));
        CHECK(slip.kind() == c.kind);
        CHECK(slip.playType() == c.plan.playType);
        CHECK(slip.numbersText() == c.numbers);
        CHECK(slip.bankersText() == c.bankers);
        CHECK(!slip.inputFault());
        // Compared by value: for a bet written out as numbers this test asks for an equal plan,
        // not for the same object.
        CHECK(*slip.plan() == c.plan);
        CHECK(slip.summary() == c.summary);
    }
}

TEST_CASE("which parts of the slip apply")
{
    struct Case {
        const char *name;
        Kind kind;
        const char *numbers;
        bool list;
        bool buildsWheel, showsPromise, hasTicketList, filters;
    };
    // The last two rows differ only in kind and expect the same answers: once a list is open, it
    // decides which parts apply.
    const Case cases[] = {
        {"复式", Kind::Multiple, "1 2 3 4 5", false, false, false, false, true},
        {"胆拖", Kind::BankerDrag, "1 2 3 4 5", false, false, false, false, false},
        {"缩水 not built", Kind::Reduced, "1 2 3 4 5 6", false, true, true, false, false},
        {"a list in 复式", Kind::Multiple, "", true, false, true, true, false},
        {"a list in 缩水", Kind::Reduced, "", true, false, true, true, false},
    };
    for (const Case &c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        Slip slip;
        slip.setKind(c.kind);
        slip.typeNumbers(c.numbers);
        if (c.list)
            slip.setPlan(shared(ticketListOf({{1, 2}})));
        CHECK(slip.buildsWheel() == c.buildsWheel);
        CHECK(slip.showsPromise() == c.showsPromise);
        CHECK(slip.hasTicketList() == c.hasTicketList);
        CHECK(slip.filters() == c.filters);
        CHECK(!slip.hasBuiltWheel());
    }
}

// A change that leaves the bet as it was keeps the plan the readers hold.
TEST_CASE("the plan stays the same object while the bet is the same")
{
    Slip slip;
    slip.typeNumbers("1 2 3 4 5 6");
    const std::shared_ptr<const Plan> before = slip.plan();
    // A promise is no part of a 复式 bet, the refused text changes no number and the reversed text
    // gives the same set, so none of these three may replace the plan object.
    slip.setPromise({4, 2});
    slip.typeNumbers("1 2 81");
    slip.typeNumbers("6 5 4 3 2 1");
    CHECK(slip.plan().get() == before.get());
    slip.tap(7);
    CHECK(slip.plan().get() != before.get());
    slip.tap(7);
    // After the extra number comes and goes the plan must equal the first one, but it is not
    // required to be the same object.
    CHECK(*slip.plan() == *before);
}
