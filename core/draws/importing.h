#ifndef LORVIK_CORE_DRAWS_IMPORTING_H
#define LORVIK_CORE_DRAWS_IMPORTING_H

#include "core/files/history.h"
#include "core/plan/numberset.h"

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

// "新增12期，已有300期；2期与已存号码不同，未导入：2026001、2026005".
std::string importSummary(const ImportPlan &plan);

// What follows the summary when lines of the history were not read: "；2行无法识别（第3行：…）",
// the first of them named; empty when every line was read.
std::string rejectedLinesNote(const std::vector<RejectedLine> &rejected);

// The issue after `latest`: the number one up, as wide as it was ("2026099" → "2026100").
std::string nextIssue(const std::string &latest);

// Issues in order: by length, then as text, so that "999" comes before "1000".
bool issueBefore(const std::string &a, const std::string &b);

}  // namespace lorvik

#endif
