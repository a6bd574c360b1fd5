#ifndef LORVIK_CORE_WHEEL_WHEELSHEET_H
#define LORVIK_CORE_WHEEL_WHEELSHEET_H

#include "core/analysis/analysis.h"
#include "core/plan/plan.h"
#include "core/text/sheet.h"
#include "core/wheel/build.h"
#include "core/wheel/verify.h"

#include <cstdint>
#include <string>

namespace lorvik
{

// A reduced bet stated plainly: its promise and how it was checked, how small a set can be, how
// often the promise has anything to keep, what the set returns per yuan, then the pool table of
// its analysis. The status names the plan and its cost, and says how the set was verified or
// that a smaller set was found and kept.
Sheet wheelSheet(const Plan &plan, const WheelResult &wheel, const Analysis &analysis);

// What 继续优化 did: "继续优化：从43注减到41注", or that it found nothing smaller.
std::string wheelImprovementText(std::int64_t before, std::int64_t after);

// A list of `tickets` checked against a promise: what 修补 did, when it ran (`repaired`), the
// verdict, then the first cases that fail; the status says whether the promise holds.
Sheet verifySheet(std::int64_t tickets, const WheelVerdict &verdict,
                  const std::string &repaired = {});

}  // namespace lorvik

#endif
