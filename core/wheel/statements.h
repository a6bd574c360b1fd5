#ifndef LORVIK_CORE_WHEEL_STATEMENTS_H
#define LORVIK_CORE_WHEEL_STATEMENTS_H

#include "core/plan/numberset.h"
#include "core/wheel/build.h"

#include <string>
#include <vector>

namespace lorvik
{

// What a reduced bet promises and how far it is trusted, in the words every front end shows: the
// promise, its verification, the tickets against the multiple bet, the lower bound, where the set
// came from, how often the promise has anything to keep and the honest return line.
struct WheelStatement {
    std::string label;  // empty for the closing line
    std::string text;
};
// `numbers` are the picked numbers the set's masks refer to; `returnRate` is the set's own, from
// its analysis.
std::vector<WheelStatement> wheelStatements(const WheelResult &wheel, const NumberSet &numbers,
                                            double returnRate);

// "已逐一验证开出其中3个的全部364种情况，无一例外", "验证未通过：开出 03 08 12 时没有一注中3个" or
// "验证未完成".
std::string wheelVerification(const WheelResult &wheel, const NumberSet &numbers);

}  // namespace lorvik

#endif
