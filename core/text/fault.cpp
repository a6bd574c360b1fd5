#include "core/text/fault.h"

#include <cerrno>

namespace lorvik::text
{

namespace
{

std::string megabytes(std::int64_t bytes)
{
    constexpr std::int64_t kMiB = 1024 * 1024;
    return std::to_string((bytes + kMiB - 1) / kMiB);
}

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
    }
    return "";
}

// A draw's faults all say what a draw must be first.
std::string drawPrefix(const Fault &fault)
{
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

}  // namespace

std::string systemError(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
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

std::string fault(const Fault &fault)
{
    switch (fault.code) {
    case Fault::Code::None:
        return "";
    case Fault::Code::System:
        return systemError(fault.error);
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
    case Fault::Code::NumbersRepeated:
    case Fault::Code::DrawRepeated:
        return drawPrefix(fault) + "“" + fault.token + "”重复";
    case Fault::Code::DrawTooFew:
        return drawPrefix(fault) + "只有" + std::to_string(fault.first) + "个";
    case Fault::Code::DrawTooMany:
        return drawPrefix(fault) + "有" + std::to_string(fault.first) + "个";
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
    }
    return "";
}

std::string lineFault(int line, const Fault &fault)
{
    return "line " + std::to_string(line) + ": " + text::fault(fault);
}

}  // namespace lorvik::text
