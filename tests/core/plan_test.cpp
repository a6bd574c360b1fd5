#include "core/plan/numberset.h"
#include "core/plan/progress.h"

#include "doctest.h"

#include <vector>

using namespace lorvik;

TEST_CASE("number sets")
{
    NumberSet set = NumberSet::of({77, 3, 40, 11, 25, 0, 81, -5});
    CHECK(set.size() == 5);
    CHECK(set.numbers() == std::vector<int>{3, 11, 25, 40, 77});
    CHECK(text::numbers(set) == "03 11 25 40 77");
    CHECK((set.contains(77) && !set.contains(76) && !set.contains(0) && !set.contains(81)));

    // Both words and their boundary.
    set = NumberSet::of({1, 64, 65, 80});
    CHECK(set.numbers() == std::vector<int>{1, 64, 65, 80});
    set.remove(64);
    set.remove(81);
    set.insert(65);
    CHECK(text::numbers(set) == "01 65 80");
    CHECK(set.common(NumberSet::of({1, 2, 80})) == 2);
    CHECK(NumberSet().isEmpty());
    CHECK(text::numbers(NumberSet()).empty());
    std::vector<int> all;
    for (int n = 1; n <= 80; ++n)
        all.push_back(n);
    CHECK(NumberSet::of(all).size() == 80);
}

namespace
{

// Counts the questions it is asked, and says cancelled from the `from`-th on.
class Asked : public Progress
{
public:
    explicit Asked(int from) : from_(from) {}
    void report(long long, long long) override {}
    bool cancelled() const override { return ++asked_ >= from_; }
    int asked() const { return asked_; }

private:
    int from_;
    mutable int asked_ = 0;
};

}  // namespace

// The poll asks once every so many units, and once it has heard of a cancel it stays cancelled
// without asking again.
TEST_CASE("a cancel poll asks every so many units")
{
    Asked progress(3);
    CancelPoll poll(&progress, 10);
    int units = 0;
    while (!poll.cancelled(4))
        units += 4;
    CHECK(progress.asked() == 3);
    CHECK(units == 32);  // asked at 12, 24 and 36 units
    CHECK(poll.wasCancelled());
    CHECK(poll.cancelled(100));
    CHECK(progress.asked() == 3);
    CancelPoll none(nullptr, 1);
    CHECK(!none.cancelled(1000));
}
