#ifndef LORVIK_CORE_FILES_PLANREAD_H
#define LORVIK_CORE_FILES_PLANREAD_H

#include "core/plan/plan.h"
#include "core/text/fault.h"

#include <optional>

namespace lorvik
{

// A plan read from a file, or the fault that names where it went wrong.
struct PlanRead {
    std::optional<Plan> plan;
    Fault fault;
};

inline PlanRead planReadFault(Fault fault)
{
    PlanRead read;
    read.fault = std::move(fault);
    return read;
}

}  // namespace lorvik

#endif
