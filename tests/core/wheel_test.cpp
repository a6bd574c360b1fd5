#include "core/text/fault.h"
#include "core/wheel/params.h"

#include "doctest.h"

using namespace lorvik;

// Each promise the slip cannot build, with the words it shows, the first fault found first.
TEST_CASE("refused promises of reduced bets")
{
    const struct {
        WheelParams params;  // v, p, m, t
        const char *text;
    } cases[] = {{{25, 5, 3, 3}, "缩水最多24个号码"},
                 {{4, 5, 3, 3}, "选5至少要选5个号码"},
                 {{10, 5, 0, 3}, "中和保至少为1"},
                 {{10, 5, 3, 0}, "中和保至少为1"},
                 {{10, 5, 6, 6}, "保6不能大于选5：一注只有5个号码"},
                 {{24, 5, 21, 3}, "中21不可能：每期只开20个号码"},
                 {{10, 5, 11, 3}, "中11不能大于所选的10个号码"},
                 {{10, 5, 3, 4}, "保4不能大于中3"}};
    for (const auto &c : cases) {
        CAPTURE(c.text);
        CHECK(text::fault(wheelRefusal(c.params)) == c.text);
    }
    CHECK(!wheelRefusal({24, 5, 20, 5}));
    CHECK(!wheelRefusal({5, 5, 1, 1}));
}
