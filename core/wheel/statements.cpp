/*
 * Words a finished WheelResult as labelled Chinese statements for display. wheelStatements takes
 * the counts and parameters from the result and leaves the bound, the source and the verification
 * to helpers. Nothing is searched or checked again here: the texts rest on the check, bound and
 * source already stored in the result, and on the return rate the caller passes in.
 */
#include "core/wheel/statements.h"

#include "core/bets/bet.h"
#include "core/plan/reduced.h"
#include "core/text/amounts.h"
#include "core/text/chances.h"

namespace lorvik
{

namespace
{

std::string number(long long value)
{
    return text::grouped(value);
}

std::string boundText(const WheelResult &wheel)
{
    // The size is made signed before the subtraction, so a count below the bound cannot wrap
    // round. 14 tickets against a bound of 12 read as 2 more; a difference of zero or less reads
    // as already the fewest.
    const long long above = static_cast<long long>(wheel.tickets.size()) - wheel.lowerBound;
    const std::string kind =
        wheel.params.ifDrawn == wheel.params.hits ? "理论下界，Schönheim界" : "理论下界";
    const std::string distance =
        above > 0 ? "，本方案多" + number(above) + "注" : std::string("，本方案已是最少");
    return "至少需要" + number(wheel.lowerBound) + "注（" + kind + "）" + distance;
}

std::string sourceText(WheelResult::Source source)
{
    switch (source) {
    case WheelResult::Source::Search:
        return "本次搜索";
    case WheelResult::Source::Shipped:
        return "随程序提供的最佳结果";
    case WheelResult::Source::Kept:
        return "本机以前找到的最佳结果";
    }
    // Reached only by a value outside the cases above, which gives an empty text.
    return {};
}

}  // namespace

std::string wheelVerification(const WheelResult &wheel, const NumberSet &numbers)
{
    const WheelCheck &check = wheel.check;
    const WheelParams &p = wheel.params;
    // Asked before `holds`, so that a check that was cut short is not worded as a broken promise.
    if (!check.complete)
        return "验证未完成";
    if (!check.holds)
        return "验证未通过：开出 " + text::numbers(numbersOfMask(numbers, check.failure)) +
               " 时没有一注中" + std::to_string(p.hits) + "个";
    return "已逐一验证开出其中" + std::to_string(p.ifDrawn) + "个的全部" + number(check.cases) +
           "种情况，无一例外";
}

std::vector<WheelStatement> wheelStatements(const WheelResult &wheel, const NumberSet &numbers,
                                            double returnRate)
{
    const WheelParams &p = wheel.params;
    const long long full = combination(p.numbers, p.playType);
    const auto count = static_cast<long long>(wheel.tickets.size());
    // The share of the full multiple bet that is not bought: 30 tickets against 120 give 1 - 0.25
    // = 0.75. A full count of zero gives 0 instead of a division by zero.
    const double saved = full > 0 ? 1.0 - double(count) / double(full) : 0;
    const double condition = chanceOfAtLeastDrawn(p.numbers, p.ifDrawn);
    return {
        {"保证", std::to_string(p.numbers) + "个号码中开出至少" + std::to_string(p.ifDrawn) +
                     "个时，必有一注至少中" + std::to_string(p.hits) + "个"},
        {"验证", wheelVerification(wheel, numbers)},
        {"注数", number(count) + "注，" + number(kTicketPrice * count) + "元（复式" + number(full) +
                     "注，" + number(kTicketPrice * full) + "元；少买" + text::percent(saved) +
                     "）"},
        {"下界", boundText(wheel)},
        {"来源", sourceText(wheel.source)},
        {"保证条件成立的机会", "每期" + text::chance(condition)},
        {"返奖率", text::percent(returnRate) + "，选" + std::to_string(p.playType) + "单式" +
                       text::percent(ticketReturnRate(p.playType))},
        {"", "缩水不改变每元的期望回报：返奖率与单式相同"},
    };
}

}  // namespace lorvik
