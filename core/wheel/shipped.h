#ifndef LORVIK_CORE_WHEEL_SHIPPED_H
#define LORVIK_CORE_WHEEL_SHIPPED_H

#include "core/wheel/store.h"

#include <string_view>
#include <vector>

namespace lorvik
{

// The text of the sets shipped with the program (core/wheel/wheels.txt), compiled into the
// library.
std::string_view shippedWheelsText();

// The shipped sets, read and checked on the first call (thread-safe); later calls share the
// store. Problems, which a shipped store should never have, also go to the standard error.
const WheelStore &shippedWheels(std::vector<WheelStoreProblem> *problems = nullptr);

}  // namespace lorvik

#endif
