#ifndef LORVIK_CORE_TEXT_HEADINGS_H
#define LORVIK_CORE_TEXT_HEADINGS_H

// Headings and notes the desktop and the page both show, worded once.
namespace lorvik::text
{

inline constexpr const char *kAmountChartTitle = "一期中奖金额的分布";
inline constexpr const char *kNoDrawsYet = "用“导入开奖”或“粘贴开奖”加入开奖号码";
inline constexpr const char *kGapsHeading = "遗漏期数与随机开奖的几何分布（每期开出的机会1/4）";
inline constexpr const char *kExpectedCount = "随机时的期望次数";

}  // namespace lorvik::text

#endif
