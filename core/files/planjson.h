#ifndef LORVIK_CORE_FILES_PLANJSON_H
#define LORVIK_CORE_FILES_PLANJSON_H

#include "core/files/planread.h"
#include "core/plan/plan.h"
#include "core/text/fault.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lorvik
{

// A plan file is JSON: {"format": "lorvik-plan", "version": 1, "kind": "fushi" | "dantuo" |
// "tickets", "playType": 5, "numbers": [...], "bankers": [...], "drags": [...],
// "tickets": [[...], ...]}, with only the fields its kind needs. A reduced bet is version 2,
// "kind": "reduced", with its play type, numbers, "ifDrawn", "hits" and tickets.
std::string planJson(const Plan &plan);

// The exact size of planJson(plan), counted without building it.
std::int64_t planJsonSize(const Plan &plan);

// The most a plan file holds.
constexpr std::int64_t kMaxPlanJsonBytes = std::int64_t(64) << 20;

// Why the plan cannot be saved as a plan file (it would pass the limit), known before its text
// is built; no fault otherwise.
Fault planJsonFault(const Plan &plan);

// The plan of a plan file's JSON text, everything checked; the fault names the place
// ("第3注：号码“0”超出01–80", "不是Lorvik方案文件", "版本3的方案需要更新的程序"). A plan with too
// few numbers is read as it was saved: the slip says what it lacks.
PlanRead planFromJson(std::string_view json);

}  // namespace lorvik

#endif
