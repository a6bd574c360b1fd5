/*
 * Turns a Fault into the text a player or a log line shows. fault() puts the place from
 * placeText() before the sentence from words(); words() hands a code it has no case for to
 * filesFault(), which hands it on to storeFault(), where an unworded code ends as an empty text.
 * What `first`, `second`, `token`, `size` and `limit` mean depends on the code, so a case must
 * read them as the fault's maker filled them. lineFault() and drawsNotRead() wrap the finished
 * text with its origin.
 */
#include "core/text/fault.h"

#include "core/text/amounts.h"
#include "core/text/notes.h"

#include <cerrno>

namespace lorvik::text
{

namespace
{

// Rounds up, so a size one byte over a limit of whole MiB never reads as equal to it: 8388608
// bytes give 8, 8388609 give 9. A limit that is not whole MiB is rounded up too and could then
// print the same figure as the size that exceeds it.
std::string megabytes(std::int64_t bytes)
{
    constexpr std::int64_t kMiB = 1024 * 1024;
    return std::to_string((bytes + kMiB - 1) / kMiB);
}

// With no default, a compiler can warn when an enumerator of What has no word here. The final
// return serves only a value outside the enumeration.
const char *whatText(Fault::What what)
{
    switch (what) {
    case Fault::What::Plan:
        return "方案";
    case Fault::What::Tickets:
        return "单式票";
    case Fault::What::Picture:
        return "图片";
    case Fault::What::Wheels:
        return "缩水";
    case Fault::What::BrowserDraws:
        return "开奖库";
    }
    return "";
}

// A draw's faults all say what a draw must be first.
std::string drawPrefix(const Fault &fault)
{
    // Codes outside this list get an empty prefix. That lets words() share one case between
    // numbers typed and a draw, as with NumbersRepeated and DrawRepeated: only the draw's text
    // gains the rule in front.
    switch (fault.code) {
    case Fault::Code::DrawNotANumber:
    case Fault::Code::DrawOutOfRange:
    case Fault::Code::DrawRepeated:
    case Fault::Code::DrawTooFew:
    case Fault::Code::DrawTooMany:
        return "开奖号码须为20个不同的01–80之间的数字：";
    default:
        return "";
    }
}

// What the store did not do, after the reason: "开奖号码没有存入，开奖库未变".
std::string storeWorkText(int work)
{
    // `work` is the StoreWork a fault carries in `first`. StoreOpening takes the default, and as
    // it is 0, a fault whose `first` was never set also reads as a failed opening.
    switch (work) {
    case Fault::StoreAddingDraws:
        return "开奖号码没有存入，开奖库未变";
    case Fault::StoreRecording:
        return "没有记入成绩单，开奖库未变";
    case Fault::StoreRemoving:
        return "没有删除记录，开奖库未变";
    default:
        return "开奖库未打开，也未改动";
    }
}

// `second` picks the kind of row and `field` names it: an issue for the draw rows, an entry's
// number for StoreRowEntry, which takes the default. `field` is read here whatever `place` says;
// were `place` also Field, placeText() would print it a second time.
std::string storeRowText(const Fault &fault)
{
    switch (fault.second) {
    case Fault::StoreRowIssue:
        return "有一期的期号“" + fault.field + "”不是数字";
    case Fault::StoreRowNumbers:
        return "第" + fault.field + "期的号码不是20个不同的01–80之间的数字";
    case Fault::StoreRowDate:
        return "第" + fault.field + "期的日期无效";
    default:
        return "成绩单第" + fault.field + "条记录无法读取";
    }
}

// What to do with a store that is refused: a file is moved away, the browser's data cleared.
std::string refusedStoreAdvice(const Fault &fault)
{
    // Both texts begin with a full stop because they are appended to an unfinished sentence.
    // `what` starts as Plan, so the advice about a file is what a store's fault gets unless its
    // maker sets BrowserDraws.
    return fault.what == Fault::What::BrowserDraws
               ? "。请在浏览器的网站设置中清除本站的数据，再重新载入本页：开奖号码和成绩单将从空白开始"
               : "。请把这个文件移到别处（或改名），程序会新建一个空的开奖库";
}

const char *const kSaveSlipAway = "请用“保存方案”或“导出”存为文件";

// Last link of the chain. A new code with no case in words(), filesFault() or here compiles and
// shows as an empty text, so add its words to one of the three.
std::string storeFault(const Fault &fault)
{
    // Built for every code but meaningful only where `token` is the store's file. Other cases read
    // `token` directly, as a typed issue, a task's error or the text of a cancelled settling.
    const std::string file = "“" + fault.token + "”";
    switch (fault.code) {
    case Fault::Code::StoreCannotOpen:
        return "无法打开开奖库" + file + "：" + systemError(fault.error) + "，" +
               storeWorkText(fault.first);
    case Fault::Code::StoreDamaged:
        return "开奖库已损坏：" + file + "未通过完整性检查，未打开，也未改动" +
               refusedStoreAdvice(fault);
    case Fault::Code::StoreBadRow:
        return "开奖库已损坏：" + file + "中" + storeRowText(fault) + "，未打开，也未改动" +
               refusedStoreAdvice(fault);
    case Fault::Code::StoreForeign:
        return file + "不是本程序的开奖库，未打开，也未改动" + refusedStoreAdvice(fault);
    // `second` is the schema version found. The advice to move the file away is left out here,
    // unlike for the damaged and foreign stores: a newer program can still open this one.
    case Fault::Code::StoreNewer:
        return "开奖库" + file + "由更新的程序建立（版本" + std::to_string(fault.second) +
               "），未打开，也未改动：请用新版程序打开";
    case Fault::Code::StoreBusy:
        return "开奖库正被另一个程序使用，请稍后再试（" + storeWorkText(fault.first) + "）";
    case Fault::Code::StoreNotSaved:
        return systemError(fault.error) + "，" + storeWorkText(fault.first);
    case Fault::Code::StoreQuotaFull:
        return "浏览器存储空间已满，" + storeWorkText(fault.first) +
               "：请删除本站以外不用的网站数据，或在浏览器设置中允许本页使用更多空间";
    case Fault::Code::StoreEntryTooLarge:
        return "这个方案记入成绩单要" + megabytes(fault.size) + " MB，每条记录最多" +
               megabytes(fault.limit) + " MB，没有记入：请用导出保存这些注";
    case Fault::Code::StoreNothingRemoved:
        return "这条记录已不在成绩单中（也许已在另一个窗口删除），没有删除任何记录";
    case Fault::Code::StoreCancelled:
        return "已取消，" + storeWorkText(fault.first);
    case Fault::Code::PastedNoDraws:
        return "剪贴板中没有开奖号码";
    case Fault::Code::LedgerEmpty:
        return "成绩单中没有记录";
    // A non-empty `token` tells what was done before the stop, and the cancellation then follows
    // it in brackets.
    case Fault::Code::SettlingCancelled:
        return fault.token.empty() ? "结算已取消" : fault.token + "（结算已取消）";
    case Fault::Code::SlipTooLarge:
        return "方案有" + grouped(fault.size) + "注，浏览器中最多保存" + grouped(fault.limit) +
               "注的选号单，这个方案没有保存：重新载入本页后不会恢复，" + kSaveSlipAway;
    case Fault::Code::SlipNotKept:
        // The literal becomes a std::string first because `+` cannot join it to kSaveSlipAway,
        // which is another character pointer.
        return std::string("浏览器存储空间已满，选号单没有保存：重新载入本页后不会恢复，") +
               kSaveSlipAway;
    case Fault::Code::IssueNotANumber:
        return "期号“" + fault.token + "”须为数字，例如2026001";
    case Fault::Code::WorkOutOfMemory:
        return "内存不足，这项工作已停止，没有改动任何文件";
    case Fault::Code::WorkFailed:
        return "这项工作出错停止（" + fault.token + "），没有改动任何文件";
    case Fault::Code::PictureNotMade:
        return "无法生成图片";
    case Fault::Code::WorkerFailed:
        return "计算出错";
    case Fault::Code::WorkBusy:
        return "已有计算在进行";
    default:
        return "";
    }
}

// 星期日 .. 星期六 for 0 .. 6.
std::string weekdayText(int day)
{
    // The index is checked because the day arrives in a plain int field of the fault; a value such
    // as 7 gives "星期" with no day instead of reading past the table.
    static const char *const kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
    return std::string("星期") + (day >= 0 && day < 7 ? kDays[day] : "");
}

// Middle link of the chain, for files read. Several texts have no subject of their own and rely on
// the place put in front by fault(): a ticket of eleven numbers at position 3 reads
// "第3注：须有1到10个号码".
std::string filesFault(const Fault &fault)
{
    switch (fault.code) {
    case Fault::Code::UnknownEncoding:
        return "文字编码无法识别";
    case Fault::Code::TicketFileTooLarge:
        return "文件太大（" + megabytes(fault.size) + " MB）：注单最多" + megabytes(fault.limit) +
               " MB";
    case Fault::Code::TicketTextTooLarge:
        return "文件太大：注单最多" + megabytes(fault.limit) + " MB";
    case Fault::Code::PlanFileTooLarge:
        return "文件太大：方案文件最多" + megabytes(fault.limit) + " MB";
    // Two separate limits are shown: `first` counts lines and `limit` counts bytes.
    case Fault::Code::HistoryTooLarge:
        return "文件太大：开奖历史最多" + std::to_string(fault.first) + "行、" +
               megabytes(fault.limit) + " MB";
    case Fault::Code::NotAPlan:
        return "不是Lorvik方案文件";
    case Fault::Code::PlanNewerVersion:
        return "版本" + std::to_string(fault.first) + "的方案需要更新的程序";
    case Fault::Code::PlanFieldMissing:
        return "缺少“" + fault.token + "”";
    case Fault::Code::PlanVersionNotPositive:
        return "“version”须为正整数";
    case Fault::Code::PlanKindUnknown:
        return "“kind”须为fushi、dantuo或tickets";
    case Fault::Code::PlanKindUnknownReduced:
        return "“kind”须为fushi、dantuo、tickets或reduced";
    case Fault::Code::PlanPlayTypeField:
        return "“playType”须为1到10";
    case Fault::Code::PlanIfDrawnRange:
        return "“ifDrawn”须为1到" + std::to_string(fault.first);
    case Fault::Code::PlanHitsRange:
        return "“hits”须为1到" + std::to_string(fault.first);
    case Fault::Code::PlanTicketsNotAList:
        return "“tickets”须为注的列表";
    case Fault::Code::PlanTicketsEmpty:
        return "“tickets”是空的";
    // Continues the field's name without a colon, which is why placeText() tests for this code.
    // Rewording it as a full sentence means changing that test as well.
    case Fault::Code::PlanListNotNumbers:
        return "须为号码列表";
    case Fault::Code::PlanListOutOfRange:
        return "号码“" + fault.token + "”超出01–80";
    case Fault::Code::PlanListRepeated:
        return "号码“" + fault.token + "”重复";
    case Fault::Code::TicketOneToTen:
        return "须有1到10个号码";
    case Fault::Code::ReducedTicketSize:
        return "须有" + std::to_string(fault.first) + "个号码";
    case Fault::Code::ReducedTicketOutside:
        return "号码须在“numbers”之中";
    case Fault::Code::TicketLineTooLong:
        return "太长，不是一注";
    case Fault::Code::TicketListTooLong:
        return "注单超过" + std::to_string(fault.first) + "注，无法打开";
    case Fault::Code::NoTickets:
        return "文件里没有注";
    case Fault::Code::HistoryLineTooLong:
        return "这一行太长";
    case Fault::Code::HistoryBadDate:
        return "“" + fault.token + "”不是有效日期";
    case Fault::Code::HistoryBadTime:
        return "“" + fault.token + "”不是有效时间";
    case Fault::Code::HistoryAfterDate:
        return "日期后须为20个号码，实有" + std::to_string(fault.first) + "个";
    case Fault::Code::HistoryAfterIssue:
        return "期号后须为20个号码，实有" + std::to_string(fault.first) + "个";
    case Fault::Code::HistoryFieldCount:
        return "须为20个号码（或期号加20个号码），实有" + std::to_string(fault.first) + "个";
    // `first` is the line where the issue appeared earlier, while `position` is the line that
    // repeats it. With 4 and 9 the result is "第9行：期号2026001与第4行重复".
    case Fault::Code::HistoryRepeatedIssue:
        return "期号" + fault.token + "与第" + std::to_string(fault.first) + "行重复";
    case Fault::Code::SinkFailed:
        return "写出失败";
    case Fault::Code::NotARegularFile:
        return "这不是普通文件（设备、管道或文件夹），无法读取";
    case Fault::Code::HistoryBadIssue:
        return "期号“" + fault.token + "”须为数字";
    case Fault::Code::HistoryShortIssue:
        return "有21个号码，或期号“" + fault.token + "”太短（期号至少3位）";
    // The true weekday is in `second` and is printed first; the written one is in `first`. With
    // `second` 0 and `first` 1 the date is said to be 星期日, not 星期一.
    case Fault::Code::HistoryWrongWeekday:
        return fault.token + "是" + weekdayText(fault.second) + "，不是" + weekdayText(fault.first);
    default:
        return storeFault(fault);
    }
}

// The place a fault names, before its words: "第3行：", "第3注：", "“numbers”：" (a field that
// is no list at all runs on: "“numbers”须为号码列表").
std::string placeText(const Fault &fault)
{
    // Only Line and Ticket use `position`, and only Field uses `field`, so setting either without
    // its `place` adds nothing to the text.
    switch (fault.place) {
    case Fault::Place::None:
        return "";
    case Fault::Place::Line:
        return "第" + std::to_string(fault.position) + "行：";
    case Fault::Place::Ticket:
        return "第" + std::to_string(fault.position) + "注：";
    case Fault::Place::Field:
        return "“" + fault.field + "”" +
               (fault.code == Fault::Code::PlanListNotNumbers ? "" : "：");
    }
    return "";
}

// Declared ahead because fault() calls it before its definition. The unnamed namespace reopened
// further down is the same one within this source file, so both refer to one function.
std::string words(const Fault &fault);

// The fault of reading the kept sets' file that KeptNotRead holds.
Fault keptRead(Fault fault)
{
    // Undoes Fault::keptNotRead(), which stored the original code in `first`. The inner fault's
    // own `first` was overwritten there, so it is cleared rather than left to print the code as a
    // count; `size`, `limit`, `error` and `token` survive. Clearing also ends the recursion in
    // words(): if the inner code were KeptNotRead again, the next unwrapping would give code 0,
    // None, and an empty text.
    fault.code = Fault::Code(fault.first);
    fault.first = 0;
    return fault;
}

}  // namespace

// Errors without a case keep their number in the text so they can still be told apart. That
// includes 0, the value of `error` when a fault's maker never set it.
std::string systemError(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT. A user over quota gets the same words as
    // a full disk.
    case EDQUOT:
#endif
        return "磁盘已满";
    case EACCES:
    case EPERM:
        return "没有权限";
    case EROFS:
        return "磁盘是只读的";
    case ENOENT:
        return "文件或文件夹不存在";
    case EISDIR:
        return "这是一个文件夹";
    case ENAMETOOLONG:
        return "文件名太长";
    case EIO:
        return "读写出错";
    default:
        return "系统错误（错误号" + std::to_string(error) + "）";
    }
}

// The place is added here and nowhere else. words() calls itself for the fault inside KeptNotRead,
// which keeps the `place` of that fault, so adding it there would print it twice. A default Fault
// has neither place nor words and gives an empty text.
std::string fault(const Fault &fault)
{
    return placeText(fault) + words(fault);
}

namespace
{

// First link of the chain; a code it handles never reaches filesFault() or storeFault().
std::string words(const Fault &fault)
{
    switch (fault.code) {
    case Fault::Code::None:
        return "";
    case Fault::Code::System:
        return systemError(fault.error);
    // Joins the cause, what was being written and the state of the disk. EACCES with Picture and
    // `existed` false gives "没有权限，图片没有保存，没有写出文件".
    case Fault::Code::NotSaved:
        return systemError(fault.error) + "，" + whatText(fault.what) + "没有保存，" +
               (fault.existed ? "原文件未改动" : "没有写出文件");
    case Fault::Code::Cancelled:
        return "已取消";
    case Fault::Code::Empty:
        return "文件是空的";
    case Fault::Code::NoDraws:
        return "文件中没有开奖号码";
    case Fault::Code::PlanTooLarge:
        return "方案有" + megabytes(fault.size) + " MB，超过方案文件的" + megabytes(fault.limit) +
               " MB上限：请用导出保存这些注";
    case Fault::Code::KeptTooLarge:
        return "文件太大（" + megabytes(fault.size) + " MB）：缩水文件最多" +
               megabytes(fault.limit) + " MB";
    case Fault::Code::KeptFull:
        return "缩水文件将超过" + megabytes(fault.limit) + " MB上限，缩水没有保存";
    case Fault::Code::KeptLinesRefused:
        return "有" + std::to_string(fault.size) + "行无效";
    // The nested call words the read failure from the unwrapped copy, so an inner KeptTooLarge
    // still shows its size and limit in the middle of this sentence.
    case Fault::Code::KeptNotRead:
        return "本机保存的缩水文件无法读取：" + words(keptRead(fault)) + "，找到的更小缩水没有保存";
    case Fault::Code::CoveredBelowPlayType:
        return "包号个数不能少于游戏玩法所需号码个数。\n例如选5玩法包号个数必须大于等于5。";
    case Fault::Code::BankerDragTooFew:
        return "胆拖玩法的胆个数与拖个数之和不能小于玩法规定的选号个数。\n"
               "例如选5玩法胆拖之和不能小于5。";
    case Fault::Code::BankerDragPastEighty:
        return "胆拖玩法的胆个数与拖个数之和不能超过80。";
    case Fault::Code::BankersFillTheTicket:
        return "胆拖玩法的胆个数不能超过玩法的选号个数。\n例如选5玩法胆个数不能超过5。";
    case Fault::Code::SchemeBankersOnly:
        return "包号总个数必须大于胆码个数。\n例如包9个号码其中胆码个数不能超过8。";
    case Fault::Code::WheelPoolTooLarge:
        return "缩水最多" + std::to_string(fault.first) + "个号码";
    // `first` is printed twice, as the play type and as the fewest numbers it needs: 5 gives
    // "选5至少要选5个号码".
    case Fault::Code::WheelFewerNumbersThanPlayType:
        return "选" + std::to_string(fault.first) + "至少要选" + std::to_string(fault.first) +
               "个号码";
    case Fault::Code::WheelPromiseBelowOne:
        return "中和保至少为1";
    case Fault::Code::WheelHitsAbovePlayType:
        return "保" + std::to_string(fault.first) + "不能大于选" + std::to_string(fault.second) +
               "：一注只有" + std::to_string(fault.second) + "个号码";
    case Fault::Code::WheelIfDrawnAboveDrawn:
        return "中" + std::to_string(fault.first) + "不可能：每期只开" +
               std::to_string(fault.second) + "个号码";
    case Fault::Code::WheelIfDrawnAboveNumbers:
        return "中" + std::to_string(fault.first) + "不能大于所选的" +
               std::to_string(fault.second) + "个号码";
    case Fault::Code::WheelHitsAboveIfDrawn:
        return "保" + std::to_string(fault.first) + "不能大于中" + std::to_string(fault.second);
    case Fault::Code::VerifyPoolTooLarge:
        return "这些注共用了" + std::to_string(fault.first) + "个号码，验证最多" +
               std::to_string(fault.second) + "个号码";
    case Fault::Code::RepairTooLarge:
        return "这个保证要检查的情况太多，无法修补：请减少号码或降低中、保";
    // The limit in `second` is printed before the count in `first`, the reverse of
    // VerifyPoolTooLarge, although both codes fill the two fields alike.
    case Fault::Code::FilterPoolTooLarge:
        return "过滤最多" + std::to_string(fault.second) + "个号码，现有" +
               std::to_string(fault.first) + "个";
    case Fault::Code::PlanWheelNotBuilt:
        return "按“生成缩水”生成注";
    case Fault::Code::PlanNoTickets:
        return "还没有注";
    case Fault::Code::PlanTicketOutOfRange:
        return "第" + std::to_string(fault.first) + "注：号码须在01–80之间";
    case Fault::Code::PlanTicketSize:
        return "第" + std::to_string(fault.first) + "注：须有1到10个号码";
    case Fault::Code::PlanPlayType:
        return "玩法须为选1到选10";
    case Fault::Code::PlanNumbersOutOfRange:
        return "号码须在01–80之间";
    case Fault::Code::PlanTooFewNumbers:
        return "选" + std::to_string(fault.first) + "至少要选" + std::to_string(fault.first) +
               "个号码";
    case Fault::Code::PlanBankerDragOfOne:
        return "选1不能胆拖";
    case Fault::Code::PlanBankerIsDrag:
        return "胆码不能同时是拖码";
    case Fault::Code::PlanNoBanker:
        return "胆拖至少要1个胆码";
    case Fault::Code::PlanTooManyBankers:
        return "胆码最多" + std::to_string(fault.first) + "个";
    case Fault::Code::PlanBankerDragTooFew:
        return "胆码加拖码至少要" + std::to_string(fault.first) + "个";
    case Fault::Code::NumbersNotANumber:
    case Fault::Code::DrawNotANumber:
        return drawPrefix(fault) + "“" + fault.token + "”不是号码";
    case Fault::Code::NumbersOutOfRange:
        return "“" + fault.token + "”超出01–80";
    case Fault::Code::DrawOutOfRange:
        return drawPrefix(fault) + "“" + fault.token + "”超出范围";
    // Takes the number from `first`, not the typed `token`, and pads it to two digits: 7 shows as
    // “07”, typed with a zero or not.
    case Fault::Code::NumberIsBanker:
    case Fault::Code::NumberIsDrag:
        return "“" + std::string(fault.first < 10 ? "0" : "") + std::to_string(fault.first) +
               "”已是" + (fault.code == Fault::Code::NumberIsBanker ? "胆码" : "拖码");
    case Fault::Code::NumbersRepeated:
    case Fault::Code::DrawRepeated:
        return drawPrefix(fault) + "“" + fault.token + "”重复";
    case Fault::Code::DrawTooFew:
        return drawPrefix(fault) + "只有" + std::to_string(fault.first) + "个";
    case Fault::Code::DrawTooMany:
        return drawPrefix(fault) + "有" + std::to_string(fault.first) + "个";
    // The WheelLine texts are English phrases because they complete the English "line N: " that
    // lineFault() puts before them.
    case Fault::Code::WheelLineUnreadable:
        return "expected \"v p m t:\" and tickets";
    case Fault::Code::WheelLineRefused:
        return "parameters that cannot be built";
    case Fault::Code::WheelLineNotHex:
        return "a ticket that is not a hexadecimal mask";
    case Fault::Code::WheelLineTooLong:
        return "more than " + std::to_string(fault.limit) + " tickets";
    case Fault::Code::WheelLineMisfit:
        return "tickets that are not " + std::to_string(fault.first) + " of the " +
               std::to_string(fault.second) + " numbers";
    case Fault::Code::WheelLineBroken:
        return "a set that does not keep its promise";
    default:
        return filesFault(fault);
    }
}

}  // namespace

std::string lineFault(int line, const Fault &fault)
{
    // The parameter hides the function of the same name, so the call needs `text::`. The result
    // includes the fault's own place; a fault already placed on a line would name a line twice.
    return "line " + std::to_string(line) + ": " + text::fault(fault);
}

// An empty `file` stands for the clipboard, so a caller that read a real file must pass its name
// for the message to point at it.
std::string drawsNotRead(const Fault &fault, const std::string &file)
{
    return drawsNotReadFrom(
        drawsSource(file.empty() ? DrawsSource::Clipboard : DrawsSource::File, file),
        text::fault(fault));
}

}  // namespace lorvik::text
