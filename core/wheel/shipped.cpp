/*
 * Turns the wheel text compiled into the program into one WheelStore shared by the whole process,
 * with the problems found while reading it kept beside the store so that later callers can still
 * get them.
 */
#include "core/wheel/shipped.h"

#include "core/text/fault.h"

#include <cstddef>
#include <cstdio>

namespace lorvik
{

namespace embedded
{

// Made at build time from core/wheel/wheels.txt by core/wheel/embed.cmake.
extern const unsigned char kWheelsText[];
extern const std::size_t kWheelsTextSize;

}  // namespace embedded

namespace
{

struct Shipped {
    WheelStore store;
    std::vector<WheelStoreProblem> problems;
};

Shipped readShipped()
{
    Shipped shipped;
    shipped.store = WheelStore::fromText(shippedWheelsText(), &shipped.problems);
    for (const WheelStoreProblem &problem : shipped.problems)
        std::fprintf(stderr, "wheels.txt %s\n",
                     text::lineFault(problem.line, problem.fault).c_str());
    return shipped;
}

}  // namespace

std::string_view shippedWheelsText()
{
    // The length comes from the embedded size, so the bytes need no terminator and are viewed in
    // place, not copied.
    return {reinterpret_cast<const char *>(embedded::kWheelsText), embedded::kWheelsTextSize};
}

const WheelStore &shippedWheels(std::vector<WheelStoreProblem> *problems)
{
    static const Shipped shipped = readShipped();  // once, the first caller's thread
    // Replaces whatever the caller's list held, on each call and not just the first.
    if (problems)
        *problems = shipped.problems;
    return shipped.store;
}

}  // namespace lorvik
