#ifndef LORVIK_CORE_FILES_PLANFILE_H
#define LORVIK_CORE_FILES_PLANFILE_H

#include "core/files/planread.h"
#include "core/plan/progress.h"
#include "core/text/fault.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorvik
{

// How much of a file's start planFileSizeFault needs to see.
constexpr std::size_t kPlanHeadBytes = 3 + (std::size_t(128) << 10);

// Whether a file of `size` bytes, starting with `head` (its first kPlanHeadBytes bytes, or all of
// them), is larger than any plan file or ticket list can be: the fault, or none. The caller asks
// before reading the file, so that such a file is never read whole.
Fault planFileSizeFault(std::int64_t size, std::string_view head);

// A plan file (JSON) or a ticket list as 导出 writes it, told apart by the first byte that is
// not blank, in UTF-8 or in UTF-16 with a byte order mark. Everything is checked; the fault names
// the place ("第3注：号码“0”超出01–80", "不是Lorvik方案文件", "第12行：“81”超出01–80"). A ticket
// list reports the bytes read to `progress` and stops on its cancel.
PlanRead readPlan(std::string_view bytes, Progress *progress = nullptr);

}  // namespace lorvik

#endif
