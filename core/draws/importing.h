#ifndef LORVIK_CORE_DRAWS_IMPORTING_H
#define LORVIK_CORE_DRAWS_IMPORTING_H

#include "core/files/history.h"
#include "core/plan/numberset.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lorvik
{

// A draw as the store keeps it: one per issue.
struct StoredDraw {
    std::string issue;
    std::string date;  // as the history reader writes it, or empty
    NumberSet numbers;
};

// What importing read draws into a store does: the draws to add, those already there, the
// issues stored with other numbers (left as they are), and the draws without an issue number.
struct ImportPlan {
    std::vector<StoredDraw> added;
    int already = 0;
    std::vector<std::string> conflicts;
    int withoutIssue = 0;
};

// `stored` gives the numbers the store holds for an issue, if any.
ImportPlan planImport(const std::vector<Draw> &read,
                      const std::function<std::optional<NumberSet>(const std::string &)> &stored);

// What an import did, as a player reads it: "新增12期（文件中300期已在库中）；2期与已存号码不同，
// 未导入：2026001、2026005；库中共312期", `storedAfter` being the draws the store holds after it.
std::string importSummary(const ImportPlan &plan, std::size_t storedAfter);

// "；文件中的期号为8位，库中已有的为7位" when the draws added have issues of a number of digits
// that no stored draw has, so that the player sees a second way of numbering come in; empty when
// nothing is added, the store is empty or the numbers of digits are those stored.
std::string issueDigitsNote(const ImportPlan &plan, const std::vector<StoredDraw> &stored);

// Draws newest first: by issue within each way of numbering (issues of one number of digits),
// the ways ordered by the latest day among their draws, and one without any date by its number of
// digits, below the dated ones. So when the issues begin anew with another number of digits
// (2025001 … 2026035 after 20230001 … 20241098) the dates tell which came last, and a draw added
// without its date counts after the dated ones of its numbering when its issue follows theirs.
void sortNewestFirst(std::vector<StoredDraw> &draws);

// The first of the draws in that order, nullptr for none.
const StoredDraw *latestDraw(const std::vector<StoredDraw> &draws);

// What follows the summary when lines of the history were not read: "；2行无法识别（第3行：…）",
// the first of them named; empty when every line was read.
std::string rejectedLinesNote(const std::vector<RejectedLine> &rejected);

// The issue after `latest`: the number one up, as wide as it was ("2026099" → "2026100").
std::string nextIssue(const std::string &latest);

// Issues in order: by length, then as text, so that "999" comes before "1000".
bool issueBefore(const std::string &a, const std::string &b);

}  // namespace lorvik

#endif
