#include "core/draws/importing.h"

#include "core/text/fault.h"

#include <algorithm>

namespace lorvik
{

namespace
{

constexpr size_t kConflictsNamed = 5;

}  // namespace

ImportPlan planImport(const std::vector<Draw> &read,
                      const std::function<std::optional<NumberSet>(const std::string &)> &stored)
{
    ImportPlan plan;
    for (const Draw &draw : read) {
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

std::string importSummary(const ImportPlan &plan)
{
    std::string text = "新增" + std::to_string(plan.added.size()) + "期，已有" +
                       std::to_string(plan.already) + "期";
    if (!plan.conflicts.empty()) {
        text += "；" + std::to_string(plan.conflicts.size()) + "期与已存号码不同，未导入：";
        for (size_t i = 0; i < plan.conflicts.size() && i < kConflictsNamed; ++i)
            text += (i ? "、" : "") + plan.conflicts[i];
        if (plan.conflicts.size() > kConflictsNamed)
            text += "等";
    }
    if (plan.withoutIssue > 0)
        text += "；" + std::to_string(plan.withoutIssue) + "期没有期号，未导入";
    return text;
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
    if (latest.empty() ||
        !std::all_of(latest.begin(), latest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return latest;
    std::string next = latest;
    for (size_t i = next.size(); i-- > 0;) {
        if (next[i] != '9') {
            ++next[i];
            return next;
        }
        next[i] = '0';
    }
    return "1" + next;
}

bool issueBefore(const std::string &a, const std::string &b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace lorvik
