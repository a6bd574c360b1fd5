#ifndef LORVIK_CORE_TEXT_NOTES_H
#define LORVIK_CORE_TEXT_NOTES_H

#include <cstdint>
#include <string>

// The notes, questions and chart texts both faces show, worded once, in UTF-8. Faults are
// lorvik::Fault codes (core/text/fault.h); headings of results are in core/text/headings.h.
namespace lorvik::text
{

// Work the player stopped, and what was left as it was.
inline constexpr const char *kAnalysisCancelled = "分析已取消";
inline constexpr const char *kWheelCancelled = "缩水已取消";
inline constexpr const char *kVerifyCancelled = "验证已取消";
inline constexpr const char *kRepairCancelled = "修补已取消，单式票未变";
inline constexpr const char *kFilterCancelled = "过滤已取消，选号未变";
inline constexpr const char *kHistoryCheckCancelled = "历史对奖已取消";
inline constexpr const char *kExportCancelled = "导出已取消，没有写出文件";
inline constexpr const char *kOpenCancelled = "打开已取消，选号未变";
inline constexpr const char *kPasteCancelled = "粘贴已取消，选号未变";

// The desktop's notes about its reckoners and the table shown.
inline constexpr const char *kMultipleBetCancelled = "取消复式投注金额及中奖速查";
inline constexpr const char *kBankerDragBetCancelled = "取消胆拖投注金额及中奖速查";
inline constexpr const char *kOverBetLimit = "本方案投注额超过了限额";
inline constexpr const char *kLargeFigure = "超百万数值: ";
inline constexpr const char *kPlanChanged = "（方案已修改）";

// What to do first.
inline constexpr const char *kBuildWheelFirst = "请先生成缩水";
inline constexpr const char *kTicketsBeforeVerifying = "先打开、粘贴或生成一组单式票，再验证";
inline constexpr const char *kFilterNeedsMultiple = "条件过滤用于复式：请选复式";
inline constexpr const char *kCorrectNumbersFirst = "请先改正号码";
inline constexpr const char *kNoTicketsPasted = "剪贴板中没有单式票";

// What came of the work.
inline constexpr const char *kWheelFailedCheck = "缩水未通过验证，未采用";
inline constexpr const char *kNothingFiltered = "没有一注满足这些条件，选号未变";

// Questions.
inline constexpr const char *kQuitQuestion = "确定要退出本程序吗？";
inline constexpr const char *kWhichEntry = "删除哪一条记录？";
inline constexpr const char *kWhichIssue = "买的是哪一期？期号：";

// A ball of the slip, how it is clicked.
inline constexpr const char *kBallTip =
    "复式：单击选中或取消。胆拖：单击依次设为拖码、胆码、取消。";

// The names proposed for files written: the plan's name, then these.
inline constexpr const char *kTicketsFileSuffix = "-单式票";
inline constexpr const char *kAnalysisFileSuffix = "-分析";

// "将写出12,000,000注，文件约286 MB。继续吗？"
std::string exportQuestion(std::int64_t tickets, std::int64_t megabytes);
// "已导出12注：/home/a/plan-单式票.txt"
std::string exported(std::int64_t tickets, const std::string &path);
std::string planSaved(const std::string &path);
std::string planOpened(const std::string &path);
std::string pictureSaved(const std::string &path);
// "已粘贴1,234注"
std::string ticketsPasted(std::int64_t tickets);

// A file not opened, its name quoted, and why: "无法打开“a.json”：\n…".
std::string cannotOpen(const std::string &file, const std::string &why);
// Tickets on the clipboard that could not be read, and why.
std::string ticketsNotRead(const std::string &why);

// Where draws were read from: a file, its name quoted, the clipboard, or the page's box.
enum class DrawsSource { File = 0, Clipboard, PastedText };
std::string drawsSource(DrawsSource source, const std::string &file);
// Draws that could not be read from `source` (drawsSource's words), and why.
std::string drawsNotReadFrom(const std::string &source, const std::string &why);
// A file the browser could not read at all.
std::string cannotRead(const std::string &source, const std::string &why);
// 粘贴开奖 with an empty box and nothing on the clipboard.
std::string pastedNoDrawsIntoBox();

// A 成绩单 entry by its issue and its plan's name: "第2026001期 选5 复式 6个号码"; the question
// before it is removed, and the note after.
std::string ledgerEntryName(const std::string &issue, const std::string &name);
std::string forgetQuestion(const std::string &issue, const std::string &name);

// A history with lines that are no draw: the first of them, one a line ("第3行：…"), then how many
// there were when more, then the question or the note that nothing is left.
std::string rejectedLine(int line, const std::string &why);
std::string linesRejected(std::size_t lines);
// Nothing valid in the file, or on the clipboard.
std::string noValidDraws(bool clipboard);
std::string checkTheRest(std::size_t draws);

// 条件过滤's dialog: the bet filtered, and how many tickets the conditions keep.
std::string filterPool(int playType, int numbers);
std::string filterLeft(std::int64_t kept, std::int64_t all);

// The about box's version line: "© 版本1.2.0".
std::string versionLine(const std::string &version);

// The charts of 分析 and 号码走势: titles, axes and lines.
inline constexpr const char *kAmountAxis = "中奖金额（元）";
inline constexpr const char *kChance = "概率";
inline constexpr const char *kChanceLogAxis = "概率（%，对数）";
inline constexpr const char *kDrawsAxis = "期数";
inline constexpr const char *kAheadChance = "领先的概率";
inline constexpr const char *kExpectedLine = "期望次数";
inline constexpr const char *kRandomBand = "95%随机范围";
inline constexpr const char *kNumberAxis = "号码";
inline constexpr const char *kCountAxis = "次数";
inline constexpr const char *kSeenCount = "实际次数";
inline constexpr const char *kGapChartTitle = "遗漏期数的分布与随机开奖的几何分布";
inline constexpr const char *kGapAxis = "遗漏期数（最后一点含更长的）";
// "经过1至100期后领先（净收益为正）的概率", with the error of each point when it was estimated.
std::string outlookTitle(int draws, double error);
// The counts' chart, with where its axis starts when not at 0.
std::string trendTitle(int axisLow);

}  // namespace lorvik::text

#endif
