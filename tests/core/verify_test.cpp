// Checking a list of tickets from anywhere against a promise, its holes and its repair, in the
// words both front ends show.
#include "core/text/fault.h"
#include "core/wheel/verify.h"
#include "core/wheel/wheelsheet.h"

#include "references.h"

#include "doctest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace lorvik;

namespace
{

using Sets = std::vector<NumberSet>;

// The Fano plane's seven lines over seven numbers: every pair on exactly one ticket.
Sets fanoPlane()
{
    // The lines below hold positions in this array, not numbers: {0, 1, 2} is the ticket 03 08 12.
    // Seven lines with three pairs each account for all 21 pairs of the seven numbers.
    const int n[7] = {3, 8, 12, 21, 33, 47, 56};
    const int lines[7][3] = {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}, {1, 3, 5},
                             {1, 4, 6}, {2, 3, 6}, {2, 4, 5}};
    Sets tickets;
    for (const auto &line : lines)
        tickets.push_back(NumberSet::of({n[line[0]], n[line[1]], n[line[2]]}));
    return tickets;
}

// Whether no ticket has `hits` of the drawn set: a real hole.
bool isHole(const Sets &tickets, const NumberSet &drawn, int hits)
{
    // With an empty list every drawn set is a hole, because none_of is true when there is nothing
    // to test.
    return std::none_of(tickets.begin(), tickets.end(),
                        [&](const NumberSet &ticket) { return ticket.common(drawn) >= hits; });
}

// The first list is taken by value and extended, so the caller's own list stays as it was and can
// be verified again.
Sets joined(Sets first, const Sets &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Asks to stop from the very first question, so a check given this progress cannot run to its end.
class Cancelled : public Progress
{
public:
    void report(long long, long long) override {}
    bool cancelled() const override { return true; }
};

}  // namespace

TEST_SUITE("verifying reduced bets")
{
    TEST_CASE("a set that holds, one ticket short, and repaired")
    {
        const Sets fano = fanoPlane();
        const WheelVerdict whole = verifyWheel(fano, 2, 2);
        CHECK(whole.holds());
        CHECK(whole.cases == 21);
        CHECK(verdictLines(whole) ==
              std::vector<std::string>{
                  "7个号码中开出2个，保证至少有一注中2个：已逐一验证全部21种情况，无一例外"});

        // Leaves out 03 08 12. The other six lines still use all seven numbers, so the cases stay
        // at 21 and only the pairs 03 08, 03 12 and 08 12 lose their ticket.
        const Sets short_(fano.begin() + 1, fano.end());
        const WheelVerdict broken = verifyWheel(short_, 2, 2);
        CHECK_FALSE(broken.holds());
        CHECK(broken.failing == 3);  // the three pairs of the line left out
        REQUIRE(broken.holes.size() == 3);
        for (const NumberSet &hole : broken.holes)
            CHECK(isHole(short_, hole, 2));
        const std::vector<std::string> lines = verdictLines(broken);
        // One line for the verdict and one for each of the three holes.
        REQUIRE(lines.size() == 4);
        CHECK(lines[0] ==
              "7个号码中开出2个，保证至少有一注中2个：验证未通过，全部21种情况中有3种不成立");
        CHECK(lines[1] == "开出 03 08 时，没有一注中2个");

        const WheelRepair repair = repairWheel(short_, 2, 2);
        REQUIRE_FALSE(repair.fault);
        // The three open pairs lie within three numbers, so the single ticket 03 08 12 closes them
        // all. The repaired list is then verified from the start rather than taken on the repair's
        // word.
        CHECK(repair.added.size() == 1);
        CHECK(repairText(repair) == "补上1注后保证成立");
        CHECK(verifyWheel(joined(short_, repair.added), 2, 2).holds());
        CHECK(repairText(repairWheel(fano, 2, 2)) == "保证已经成立，不需要修补");

        // The sheets: the verdict's lines under the count of tickets; after 修补 what it did
        // first, the status still giving the verdict.
        const Sheet failing = verifySheet(6, broken);
        CHECK(failing.title == "验证缩水：6注");
        std::vector<std::string> rows;
        for (const SheetRow &row : failing.sections.at(0).rows)
            rows.push_back(row.at(0).text);
        CHECK(rows == lines);
        CHECK(failing.status.second == "保证不成立");
        CHECK(failing.status.third == lines[0]);
        const WheelVerdict mended = verifyWheel(joined(short_, repair.added), 2, 2);
        // The repair's words become the first row and the verdict follows. The status line must
        // still come from the verdict, not from that first row.
        const Sheet repaired = verifySheet(7, mended, repairText(repair));
        REQUIRE(repaired.sections.at(0).rows.size() == 2);
        CHECK(repaired.sections[0].rows[0].at(0).text == "补上1注后保证成立");
        CHECK(repaired.sections[0].rows[1].at(0).text == verdictLines(mended)[0]);
        CHECK(repaired.status.second == "保证成立");
        CHECK(repaired.status.third == verdictLines(mended)[0]);
    }

    TEST_CASE("many holes: counted in full, the first ten listed")
    {
        // Two tickets of 选5 over twelve numbers promise little for 中4保3.
        const Sets tickets{NumberSet::of({1, 2, 3, 4, 5}), NumberSet::of({6, 7, 8, 9, 10, 11, 12})};
        const WheelVerdict verdict = verifyWheel(tickets, 4, 3);
        // Brute force over every 4 of the 12 numbers.
        std::int64_t failing = 0;
        // Bit i stands for the number i + 1. Of the 495 ways to draw 4 of 12, the holes are those
        // with two numbers from 1 to 5 and two from 6 to 12, 10 times 21 or 210, since any other
        // split puts three on one ticket.
        for (std::uint32_t mask = 0; mask < 1u << 12; ++mask) {
            if (__builtin_popcount(mask) != 4)
                continue;
            NumberSet drawn;
            for (int i = 0; i < 12; ++i)
                if (mask >> i & 1u)
                    drawn.insert(i + 1);
            failing += isHole(tickets, drawn, 3);
        }
        // Tickets of unequal length are checked as the longest one's play type, 7 here, and the
        // tickets a repair adds have that length too.
        CHECK(verdict.params.playType == 7);
        CHECK(verdict.cases == std::int64_t(reference::pascal(12, 4)));
        CHECK(verdict.failing == failing);
        // Only the list of holes is cut short; the failing count above still covers them all, and
        // the headline has to give that full count.
        REQUIRE(verdict.holes.size() == kListedHoles);
        for (const NumberSet &hole : verdict.holes)
            CHECK(isHole(tickets, hole, 3));
        const std::vector<std::string> lines = verdictLines(verdict);
        CHECK(lines.size() == 1 + kListedHoles);
        CHECK(lines[0].find("有" + std::to_string(failing) + "种不成立，以下是前10种") !=
              std::string::npos);

        const WheelRepair repair = repairWheel(tickets, 4, 3);
        REQUIRE_FALSE(repair.fault);
        for (const NumberSet &added : repair.added)
            CHECK(added.size() == 7);
        CHECK(verifyWheel(joined(tickets, repair.added), 4, 3).holds());
    }

    TEST_CASE("lists that cannot be checked say why")
    {
        // Five tickets of five numbers with none in common, 1 to 25, which is one number more than
        // can be verified.
        Sets wide;
        for (int first = 1; first <= 21; first += 5)
            wide.push_back(NumberSet::of({first, first + 1, first + 2, first + 3, first + 4}));
        struct Row {
            const char *name;
            Sets tickets;
            int ifDrawn, hits;
            std::string words;
        };
        // The first row has no tickets and the second too many numbers. The other three use
        // tickets that are fine in themselves and break one rule of the promise each: 保4 is above
        // the 3 numbers of a ticket, 中8 above the 7 numbers in use, 保3 above 中2.
        const Row rows[] = {
            {"no tickets", {}, 2, 2, "还没有注"},
            {"25 numbers", wide, 3, 3, "这些注共用了25个号码，验证最多24个号码"},
            {"保 above the tickets", fanoPlane(), 4, 4, "保4不能大于选3：一注只有3个号码"},
            {"中 above the numbers", fanoPlane(), 8, 2, "中8不能大于所选的7个号码"},
            {"保 above 中", fanoPlane(), 2, 3, "保3不能大于中2"},
        };
        for (const Row &row : rows) {
            CAPTURE(row.name);
            const WheelVerdict verdict = verifyWheel(row.tickets, row.ifDrawn, row.hits);
            CHECK_FALSE(verdict.holds());
            CHECK(verdictLines(verdict) == std::vector<std::string>{row.words});
            // The repair refuses the same input in the same words, so a page can show either
            // answer without telling them apart.
            CHECK(repairText(repairWheel(row.tickets, row.ifDrawn, row.hits)) == row.words);
            // The page shows the verify sheet whatever the verdict: the fault is its one line.
            const Sheet sheet = verifySheet(std::int64_t(row.tickets.size()), verdict);
            const std::vector<SheetRow> words{{{row.words, CellRole::Verdict}}};
            CHECK(sheet.sections.at(0).rows == words);
            CHECK(sheet.status.second == "保证不成立");
        }
    }

    TEST_CASE("a cancelled check does not hold")
    {
        Cancelled progress;
        // Run to the end this check would hold: any three of the seven numbers contain a pair, and
        // every pair is on a ticket. So the failed verdict can only come from the cancelling, and
        // a check that stopped early must not pass for a promise kept.
        const WheelVerdict verdict = verifyWheel(fanoPlane(), 3, 2, &progress);
        CHECK_FALSE(verdict.holds());
        CHECK(verdict.fault.code == Fault::Code::Cancelled);
    }
}
