/*
 * Keeps a bet slip's state and turns it into one shared, constant plan. A change edits the roles,
 * fields, kind, play type, promise or opened list and ends in derive(), which gets the plan from
 * currentPlan() and refreshes the fault, ticket count and summary that callers read. Changes to
 * the numbers drop an opened list, and picks and bankers stay disjoint, so a number has one role
 * at a time.
 */
#include "core/slip/slip.h"

#include "core/plan/parse.h"
#include "core/rules/rules.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lorvik
{

namespace
{

NumberSet without(const NumberSet &set, const NumberSet &taken)
{
    return {set.low & ~taken.low, set.high & ~taken.high};
}

// The play type all the list's tickets share, or 0.
int playTypeOfList(const Plan &list)
{
    // The first ticket sets the size the others must match; an empty list, or a size outside 1 to
    // 10, gives 0.
    const int size = list.tickets.empty() ? 0 : list.tickets.front().size();
    const bool shared =
        std::all_of(list.tickets.begin(), list.tickets.end(),
                    [size](const NumberSet &ticket) { return ticket.size() == size; });
    return shared && size >= 1 && size <= kPlayTypes ? size : 0;
}

}  // namespace

Slip::Slip()
{
    // plan_ is null until this runs, and the queries below dereference it.
    derive();
}

Slip::Role Slip::role(int number) const
{
    if (bankers_.contains(number))
        return Role::Banker;
    return picks_.contains(number) ? Role::Pick : Role::None;
}

const Fault &Slip::inputFault() const
{
    return numbersField_.fault ? numbersField_.fault : bankersField_.fault;
}

bool Slip::buildsWheel() const
{
    return kind_ == Kind::Reduced && !list_;
}

bool Slip::showsPromise() const
{
    return buildsWheel() || list_;
}

bool Slip::hasBuiltWheel() const
{
    // A promise not yet built also counts as reduced, hence the test for tickets.
    return plan_->isReduced() && !plan_->tickets.empty();
}

bool Slip::hasTicketList() const
{
    return plan_->kind == Plan::Kind::Tickets && !plan_->tickets.empty();
}

bool Slip::filters() const
{
    return plan_->kind == Plan::Kind::Multiple;
}

void Slip::tap(int number)
{
    if (number < 1 || number > kNumbers)
        return;
    leaveList();
    switch (role(number)) {
    case Role::None:
        picks_.insert(number);
        break;
    case Role::Pick:
        picks_.remove(number);
        if (kind_ == Kind::BankerDrag)
            bankers_.insert(number);
        break;
    case Role::Banker:
        bankers_.remove(number);
        break;
    }
    showNumbersInFields();
    derive();
}

void Slip::typeNumbers(std::string_view text)
{
    typed(text, Role::Pick);
}

void Slip::typeBankers(std::string_view text)
{
    if (kind_ == Kind::BankerDrag)
        typed(text, Role::Banker);
}

void Slip::typed(std::string_view text, Role role)
{
    const bool picks = role == Role::Pick;
    Field &field = picks ? numbersField_ : bankersField_;
    const NumberSet &taken = picks ? bankers_ : picks_;
    const NumbersParse parsed = parseNumbers(text);
    // The text is stored before it is judged, so a faulty entry stays in its field while the
    // number sets and an opened list are left alone.
    field.text = std::string(text);
    field.fault = parsed.fault;
    if (!field.fault) {
        const auto other = std::find_if(parsed.numbers.begin(), parsed.numbers.end(),
                                        [&taken](int number) { return taken.contains(number); });
        if (other != parsed.numbers.end())
            field.fault = Fault::refusal(
                picks ? Fault::Code::NumberIsBanker : Fault::Code::NumberIsDrag, *other);
    }
    if (!field.fault) {
        leaveList();
        (picks ? picks_ : bankers_) = NumberSet::of(parsed.numbers);
    }
    // Needed after a fault too, since the summary then has to show it.
    derive();
}

void Slip::clear()
{
    emptyNumbers();
    derive();
}

void Slip::fillRandomly(Random &random)
{
    leaveList();
    const int picked = picks_.size();
    int bankers = 0;
    int picks = std::max(playType_, picked);
    if (kind_ == Kind::BankerDrag) {
        // The inner max keeps the upper bound at 1 for play type 1, because std::clamp needs a
        // range that is not reversed.
        bankers = std::clamp(bankers_.size(), 1, std::max(1, playType_ - 1));
        // One drag more than needed to fill a ticket: play type 6 with 2 bankers takes at least 5
        // drags, which makes 5 tickets.
        picks = std::max(picked, playType_ - bankers + 1);
    }
    // The roles cannot share a number: 80 drags beside 1 banker are cut to 79.
    picks = std::min(picks, kNumbers - bankers);
    // The numbers drawn come in ascending order: which of them are bankers is drawn too.
    std::vector<int> numbers = randomNumbers(random, bankers + picks).numbers();
    for (std::size_t i = numbers.size(); i-- > 1;)
        std::swap(numbers[i], numbers[random.below(std::uint32_t(i + 1))]);
    // Emptied only now, because the counts above come from the old sets.
    emptyNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        (int(i) < bankers ? bankers_ : picks_).insert(numbers[i]);
    showNumbersInFields();
    derive();
}

void Slip::setKind(Kind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    if (kind_ != Kind::BankerDrag) {
        picks_ = picks_ | bankers_;
        bankers_ = NumberSet();
    }
    // Rewriting both texts from the sets also drops a typing fault.
    showNumbersInFields();
    derive();
}

void Slip::setPlayType(int playType)
{
    // playType() is 0 under a mixed list, so choosing the play type held from before still gets
    // through and ends the mixed state.
    if (playType < 1 || playType > kPlayTypes || playType == this->playType())
        return;
    playType_ = playType;
    mixedList_ = false;
    derive();
}

void Slip::setPromise(Plan::Promise promise)
{
    promise_ = promise;
    derive();
}

void Slip::setPlan(SharedPlan plan)
{
    if (!plan)
        return;
    // The plan came by value, so dropping list_ here cannot free it even if it is the list now
    // open.
    emptyNumbers();
    if (plan->kind == Plan::Kind::Tickets && !plan->isReduced()) {
        openList(std::move(plan));
        derive();
        return;
    }
    if (plan->playType >= 1 && plan->playType <= kPlayTypes)
        playType_ = plan->playType;
    if (plan->isReduced()) {
        // With these fields copied from the plan, currentPlan() can match built_ and return the
        // tickets as built.
        kind_ = Kind::Reduced;
        promise_ = plan->promise;
        picks_ = plan->numbers;
        built_ = std::move(plan);
    } else {
        kind_ = plan->kind == Plan::Kind::BankerDrag ? Kind::BankerDrag : Kind::Multiple;
        if (kind_ == Kind::BankerDrag)
            bankers_ = plan->bankers;
        // bankers_ must be set first: a number given in both sets stays a banker only.
        picks_ = without(plan->numbers, bankers_);
    }
    showNumbersInFields();
    derive();
}

// A list of one play type chooses it; a mixed one shows 混合, and the slip's own bet goes back to
// the play type chosen before.
void Slip::openList(SharedPlan list)
{
    const int listPlayType = playTypeOfList(*list);
    mixedList_ = listPlayType == 0;
    if (!mixedList_)
        playType_ = listPlayType;
    list_ = std::move(list);
}

void Slip::leaveList()
{
    list_.reset();
    // Left set, the flag would keep playType() at 0 with no list open.
    mixedList_ = false;
}

// No number with a role, no list, empty fields; the kind, the play type, the promise and the
// reduced bet last built stay.
void Slip::emptyNumbers()
{
    leaveList();
    picks_ = NumberSet();
    bankers_ = NumberSet();
    showNumbersInFields();
}

void Slip::showNumbersInFields()
{
    numbersField_ = {text::numbers(picks_), Fault()};
    bankersField_ = {text::numbers(bankers_), Fault()};
}

SharedPlan Slip::currentPlan() const
{
    if (list_)
        return list_;
    Plan plan;
    plan.playType = playType_;
    plan.numbers = picks_;
    if (kind_ == Kind::Reduced) {
        plan.kind = Plan::Kind::Tickets;
        plan.promise = promise_;
        // Going back to the same numbers, play type and promise brings the built tickets back; any
        // difference yields a promise with no tickets.
        if (built_ && built_->playType == plan.playType && built_->numbers == plan.numbers &&
            built_->promise == plan.promise)
            return built_;
    } else {
        plan.kind = kind_ == Kind::BankerDrag ? Plan::Kind::BankerDrag : Plan::Kind::Multiple;
        plan.bankers = bankers_;
    }
    // Returning the old pointer for an equal plan lets derive() tell by address that nothing
    // changed.
    if (plan_ && *plan_ == plan)
        return plan_;
    return std::make_shared<const Plan>(std::move(plan));
}

// A plan new to the slip is checked here once; everything the slip says of it comes from that.
void Slip::derive()
{
    SharedPlan plan = currentPlan();
    if (plan != plan_) {
        plan_ = std::move(plan);
        planFault_ = incompleteReason(*plan_);
        // A list counts its tickets without a second look at each.
        tickets_ = planFault_                           ? 0
                   : plan_->kind == Plan::Kind::Tickets ? std::int64_t(plan_->tickets.size())
                                                        : ticketCount(*plan_);
        planSummary_ = planFault_ ? text::fault(planFault_) : planSummary(*plan_);
    }
    // Done even when the plan is the same, because a field's fault can come or go without changing
    // it.
    summary_ = inputFault() ? "请先改正号码：" + text::fault(inputFault()) : planSummary_;
}

}  // namespace lorvik
