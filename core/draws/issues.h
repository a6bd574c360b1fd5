#ifndef LORVIK_CORE_DRAWS_ISSUES_H
#define LORVIK_CORE_DRAWS_ISSUES_H

#include <optional>
#include <string>
#include <string_view>

namespace lorvik
{

// The most digits an issue number may have.
constexpr std::size_t kMaxIssueDigits = 18;

// An issue number as the store keeps and compares it: its digits without leading zeros
// ("2026001" from "2026001", "02026001" or "第002026001期"). Nothing for any other text: signs,
// points, spaces, other characters, no digits, zero or more than kMaxIssueDigits digits.
std::optional<std::string> canonicalIssue(std::string_view written);

// Whether `issue` is already in the stored form.
bool isCanonicalIssue(std::string_view issue);

}  // namespace lorvik

#endif
