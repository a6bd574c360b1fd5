/*
 * Brings a written issue number into the one form in which issues are compared, or refuses it.
 * canonicalIssue takes off the words around the number, checks the digits and strips leading
 * zeros; isCanonicalIssue runs the same steps and asks whether they changed anything.
 */
#include "core/draws/issues.h"

#include <algorithm>

namespace lorvik
{

namespace
{

constexpr std::string_view kIssueStart = "第";
constexpr std::string_view kIssueEnd = "期";

bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 第…期 taken off, when both are there.
std::string_view withoutWords(std::string_view written)
{
    // The size must exceed both words together, so "第期" stays whole and then fails the digit test.
    if (written.size() > kIssueStart.size() + kIssueEnd.size() &&
        written.substr(0, kIssueStart.size()) == kIssueStart &&
        written.substr(written.size() - kIssueEnd.size()) == kIssueEnd)
        return written.substr(kIssueStart.size(),
                              written.size() - kIssueStart.size() - kIssueEnd.size());
    return written;
}

}  // namespace

std::optional<std::string> canonicalIssue(std::string_view written)
{
    std::string_view digits = withoutWords(written);
    if (!allDigits(digits))
        return std::nullopt;
    // For zeros alone the search returns npos; the min cuts that to the length, leaving an empty
    // text that is refused below.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty() || digits.size() > kMaxIssueDigits)
        return std::nullopt;
    return std::string(digits);
}

bool isCanonicalIssue(std::string_view issue)
{
    const std::optional<std::string> canonical = canonicalIssue(issue);
    return canonical && *canonical == issue;
}

}  // namespace lorvik
