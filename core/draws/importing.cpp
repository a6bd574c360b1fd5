/*
 * Splits the draws read from a history into new, already stored and conflicting ones, and words
 * the outcome for a player. planImport asks the store through a callback and only fills the plan;
 * importSummary takes the count after the import from its caller. The notes start with "；" so that
 * they can be appended to that summary. Sorting and finding the latest draw share NumberingRanks,
 * which has to go through the whole list before it can compare two draws.
 */
#include "core/draws/importing.h"

#include "core/text/fault.h"

#include <algorithm>
#include <set>

namespace lorvik
{

namespace
{

constexpr size_t kConflictsNamed = 5;

// The numbers of digits of the draws' issues.
std::set<std::size_t> digitsOf(const std::vector<StoredDraw> &draws)
{
    std::set<std::size_t> digits;
    for (const StoredDraw &draw : draws)
        digits.insert(draw.issue.size());
    return digits;
}

// "8", "7、8".
std::string listed(const std::set<std::size_t> &digits)
{
    std::string text;
    for (const std::size_t count : digits)
        text += (text.empty() ? "" : "、") + std::to_string(count);
    return text;
}

// Each way of numbering (issues of one number of digits) ranked by the latest day among its
// draws; one without any date by its number of digits, below every dated one.
class NumberingRanks
{
public:
    explicit NumberingRanks(const std::vector<StoredDraw> &draws)
    {
        constexpr std::size_t kDay = 10;  // yyyy-MM-dd, without the time
        for (const StoredDraw &draw : draws) {
            // Issues of kLongest digits or more share the last slot, which keeps the index inside
            // the array whatever the length.
            std::string &latest = latestDay[std::min(draw.issue.size(), kLongest)];
            // Comparing ten characters as text gives the order of days because year, month and day
            // have fixed widths. An empty date is never greater, so a numbering without dates
            // keeps an empty latest day, which sorts below every dated one.
            if (draw.date.compare(0, kDay, latest) > 0)
                latest = draw.date.substr(0, kDay);
        }
    }
    // Whether `a` comes before `b`, oldest first.
    bool before(const StoredDraw &a, const StoredDraw &b) const
    {
        const std::size_t x = std::min(a.issue.size(), kLongest);
        const std::size_t y = std::min(b.issue.size(), kLongest);
        if (x != y) {
            // The days decide between two numberings, and equal days fall back to the number of
            // digits. With 20241098 dated in 2024 and 2026035 in 2026, the seven-digit issue is
            // the newer one although it is shorter.
            const int days = latestDay[x].compare(latestDay[y]);
            return days != 0 ? days < 0 : x < y;
        }
        return issueBefore(a.issue, b.issue);
    }

private:
    static constexpr std::size_t kLongest = 32;
    std::string latestDay[kLongest + 1];
};

}  // namespace

ImportPlan planImport(const std::vector<Draw> &read,
                      const std::function<std::optional<NumberSet>(const std::string &)> &stored)
{
    ImportPlan plan;
    for (const Draw &draw : read) {
        // This comes before the lookup: without an issue there is no key to ask the store for.
        if (!draw.hasIssue) {
            ++plan.withoutIssue;
            continue;
        }
        const std::optional<NumberSet> there = stored(draw.id);
        if (!there)
            plan.added.push_back({draw.id, draw.date, draw.numbers});
        else if (*there == draw.numbers)
            ++plan.already;
        else
            plan.conflicts.push_back(draw.id);
    }
    return plan;
}

std::string importSummary(const ImportPlan &plan, std::size_t storedAfter)
{
    std::string text = "新增" + std::to_string(plan.added.size()) + "期";
    if (plan.already > 0)
        text += "（文件中" + std::to_string(plan.already) + "期已在库中）";
    if (!plan.conflicts.empty()) {
        text += "；" + std::to_string(plan.conflicts.size()) + "期与已存号码不同，未导入：";
        // Stops after kConflictsNamed issues: with seven conflicts the count says 7, five are
        // listed and "等" stands for the other two.
        for (size_t i = 0; i < plan.conflicts.size() && i < kConflictsNamed; ++i)
            text += (i ? "、" : "") + plan.conflicts[i];
        if (plan.conflicts.size() > kConflictsNamed)
            text += "等";
    }
    if (plan.withoutIssue > 0)
        text += "；" + std::to_string(plan.withoutIssue) + "期没有期号，未导入";
    return text + "；库中共" + std::to_string(storedAfter) + "期";
}

std::string issueDigitsNote(const ImportPlan &plan, const std::vector<StoredDraw> &stored)
{
    const std::set<std::size_t> added = digitsOf(plan.added), there = digitsOf(stored);
    // std::includes needs both ranges sorted, which std::set provides. It also holds for an empty
    // `added`, so an import that adds nothing gives no note.
    if (there.empty() || std::includes(there.begin(), there.end(), added.begin(), added.end()))
        return {};
    return "；文件中的期号为" + listed(added) + "位，库中已有的为" + listed(there) + "位";
}

void sortNewestFirst(std::vector<StoredDraw> &draws)
{
    // The ranks keep their own copies of the days, so they stay valid while the sort moves the
    // draws about.
    const NumberingRanks ranks(draws);
    std::sort(draws.begin(), draws.end(),
              [&ranks](const StoredDraw &a, const StoredDraw &b) { return ranks.before(b, a); });
}

const StoredDraw *latestDraw(const std::vector<StoredDraw> &draws)
{
    const NumberingRanks ranks(draws);
    const auto latest = std::max_element(
        draws.begin(), draws.end(),
        [&ranks](const StoredDraw &a, const StoredDraw &b) { return ranks.before(a, b); });
    // The pointer leads into the caller's vector and lasts only until that vector is changed or
    // destroyed.
    return latest == draws.end() ? nullptr : &*latest;
}

std::string rejectedLinesNote(const std::vector<RejectedLine> &rejected)
{
    if (rejected.empty())
        return {};
    return "；" + std::to_string(rejected.size()) + "行无法识别（第" +
           std::to_string(rejected.front().line) + "行：" + text::fault(rejected.front().reason) +
           "）";
}

std::string nextIssue(const std::string &latest)
{
    // The empty test is needed because all_of holds for an empty text, which would otherwise come
    // out as "1". A text with any other character is returned unchanged.
    if (latest.empty() ||
        !std::all_of(latest.begin(), latest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return latest;
    std::string next = latest;
    // Adds one as on paper, from the last digit, which avoids any integer limit: in "2026099" both
    // nines turn to 0 and the 0 before them to 1.
    for (size_t i = next.size(); i-- > 0;) {
        if (next[i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    // Reached only when every digit was a 9, so the result grows by one digit: "999" gives "1000".
    return "1" + next;
}

bool issueBefore(const std::string &a, const std::string &b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace lorvik
