#ifndef LORVIK_CORE_SLIP_SLIP_H
#define LORVIK_CORE_SLIP_SLIP_H

#include "core/plan/numberset.h"
#include "core/plan/plan.h"
#include "core/random/random.h"
#include "core/text/fault.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lorvik
{

// A plan as the slip hands it out: shared, never changed.
using SharedPlan = std::shared_ptr<const Plan>;

// The bet slip as a player fills it in: each number's role, the kind of bet, the play type, the
// promise of a reduced bet, the two fields numbers are typed in with their faults, and a ticket
// list opened or a reduced bet built. Each change derives the plan once; it is shared with
// whoever reads it (a list of ten million tickets is never copied) and checked once as it comes
// in. A face shows the slip as it is and hands it what the player does.
class Slip
{
public:
    enum class Role { None, Pick, Banker };             // a pick is a drag in 胆拖
    enum class Kind { Multiple, BankerDrag, Reduced };  // 复式, 胆拖, 缩水

    Slip();

    // What the player filled in. An opened list leaves no number with a role.
    Role role(int number) const;
    NumberSet numbers() const { return picks_; }  // the picks; in 胆拖 the drags
    NumberSet bankers() const { return bankers_; }
    Kind kind() const { return kind_; }
    // 1 .. 10, or 0 while a list of several play types is open (混合).
    int playType() const { return mixedList_ ? 0 : playType_; }
    Plan::Promise promise() const { return promise_; }

    // The fields' texts: as typed, or the numbers of their role after any other change. A fault
    // names what is wrong with the text; the numbers stay as the last valid text left them.
    const std::string &numbersText() const { return numbersField_.text; }
    const std::string &bankersText() const { return bankersField_.text; }
    const Fault &numbersFault() const { return numbersField_.fault; }
    const Fault &bankersFault() const { return bankersField_.fault; }
    // The first of the two, while it stands no action takes the slip's numbers.
    const Fault &inputFault() const;

    // The plan: an opened list until the numbers change; in 缩水 the reduced bet built while its
    // numbers, play type and promise stay as they were, else the promise not yet built.
    const SharedPlan &plan() const { return plan_; }
    // Why no action takes the plan: a field's fault, or why the plan buys no ticket yet.
    const Fault &refusal() const { return inputFault() ? inputFault() : planFault_; }
    // The plan's tickets, 0 while it is incomplete.
    std::int64_t tickets() const { return tickets_; }
    // "选5 复式 10个号码：252注，504元", why the plan is incomplete, or "请先改正号码：…".
    const std::string &summary() const { return summary_; }

    // Which of the slip's parts apply now.
    bool holdsList() const { return list_ != nullptr; }  // an opened list is the plan
    bool buildsWheel() const;    // 生成缩水 and 继续优化: 缩水 with no list open
    bool showsPromise() const;   // 中 and 保: a reduced bet, or a list to verify
    bool hasBuiltWheel() const;  // 继续优化: the plan is a built reduced bet
    bool hasTicketList() const;  // 验证缩水 and 修补: the plan is a list of tickets
    bool filters() const;        // 条件过滤: the plan is a multiple bet

    // What the player does. A tap, numbers typed without a fault, 清空 and 机选 leave an opened
    // list; the kind, the play type and the promise do not.
    // 复式 and 缩水: a tap picks the number or drops it; 胆拖: none → drag → banker → none.
    void tap(int number);
    // The numbers typed take the field's role; a fault, or a number that has the other role
    // already ("“02”已是胆码"), is kept as the field's and changes no number. Bankers are typed in
    // 胆拖 only.
    void typeNumbers(std::string_view text);
    void typeBankers(std::string_view text);
    void clear();
    // The play type's numbers, or as many as are picked if more; in 胆拖 as many bankers as now
    // (at least one, fewer than the play type) and enough drags for more than one ticket.
    void fillRandomly(Random &random);
    // Leaving 胆拖 makes its bankers picks.
    void setKind(Kind kind);
    void setPlayType(int playType);  // 1 .. 10
    void setPromise(Plan::Promise promise);
    // Puts a plan on the slip, as 清空 and then the player would: a multiple or banker-drag bet
    // as its numbers, a reduced bet as built, a list of tickets opened (its play type chosen if
    // it has one, else 混合).
    void setPlan(SharedPlan plan);

private:
    struct Field {
        std::string text;
        Fault fault;
    };

    void typed(std::string_view text, Role role);
    void leaveList();
    void emptyNumbers();
    void showNumbersInFields();
    void openList(SharedPlan list);
    SharedPlan currentPlan() const;
    void derive();

    NumberSet picks_;
    NumberSet bankers_;
    Kind kind_ = Kind::Multiple;
    int playType_ = 5;  // 选5, the most played; while a mixed list is open, the one before it
    Plan::Promise promise_{3, 3};
    Field numbersField_;
    Field bankersField_;
    SharedPlan list_;         // a list opened: the plan until the numbers change
    bool mixedList_ = false;  // of several play types
    SharedPlan built_;        // the last reduced bet built or opened

    // Derived from the above on each change.
    SharedPlan plan_;
    Fault planFault_;
    std::int64_t tickets_ = 0;
    std::string planSummary_;
    std::string summary_;
};

}  // namespace lorvik

#endif
