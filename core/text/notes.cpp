/*
 * Builds the Chinese sentences that carry a number, a path or a reason, by joining fixed UTF-8
 * text around the arguments. The functions share no state and can be called in any order. Some
 * results are made to be passed on: the words for a source of draws go into the message that
 * reading it failed.
 */
#include "core/text/notes.h"

#include "core/text/amounts.h"
#include "core/text/chances.h"
#include "core/text/fault.h"

namespace lorvik::text
{

namespace
{

std::string quoted(const std::string &name)
{
    return "“" + name + "”";
}

}  // namespace

std::string exportQuestion(std::int64_t tickets, std::int64_t megabytes)
{
    return "将写出" + grouped(tickets) + "注，文件约" + grouped(megabytes) + " MB。继续吗？";
}

// The count is written as plain digits here, while exportQuestion groups them: 12000 tickets read
// 12000, not 12,000.
std::string exported(std::int64_t tickets, const std::string &path)
{
    return "已导出" + std::to_string(tickets) + "注：" + path;
}

std::string planSaved(const std::string &path)
{
    return "方案已保存：" + path;
}

std::string planOpened(const std::string &path)
{
    return "已打开方案：" + path;
}

std::string pictureSaved(const std::string &path)
{
    return "图片已保存：" + path;
}

std::string ticketsPasted(std::int64_t tickets)
{
    return "已粘贴" + grouped(tickets) + "注";
}

std::string cannotOpen(const std::string &file, const std::string &why)
{
    return "无法打开" + quoted(file) + "：\n" + why;
}

std::string ticketsNotRead(const std::string &why)
{
    return "无法读取剪贴板中的单式票：\n" + why;
}

// Only the File case uses `file`, and puts it in quotes; the other sources ignore it.
std::string drawsSource(DrawsSource source, const std::string &file)
{
    switch (source) {
    case DrawsSource::File:
        return quoted(file);
    case DrawsSource::Clipboard:
        return "剪贴板";
    case DrawsSource::PastedText:
        return "粘贴的文字";
    }
    // Reached only by a value outside the enumerators, since each of those returns above.
    return "";
}

// `source` goes in as it comes, so a file name must already have its quotes, as drawsSource gives
// it.
std::string drawsNotReadFrom(const std::string &source, const std::string &why)
{
    return "无法读取" + source + "中的开奖号码：\n" + why;
}

std::string cannotRead(const std::string &source, const std::string &why)
{
    return "无法读取" + source + "：" + why;
}

std::string pastedNoDrawsIntoBox()
{
    return fault(Fault::of(Fault::Code::PastedNoDraws)) + "：请把开奖号码粘贴到框中";
}

std::string ledgerEntryName(const std::string &issue, const std::string &name)
{
    return "第" + issue + "期 " + name;
}

std::string forgetQuestion(const std::string &issue, const std::string &name)
{
    return "删除第" + issue + "期的记录" + quoted(name) + "？";
}

std::string rejectedLine(int line, const std::string &why)
{
    return "第" + std::to_string(line) + "行：" + why;
}

// `lines` is the total, as 共 says, so it includes lines already listed one by one.
std::string linesRejected(std::size_t lines)
{
    return "……共" + std::to_string(lines) + "行无效";
}

std::string noValidDraws(bool clipboard)
{
    // The choice yields a plain character pointer, and two of those cannot be added, hence the
    // std::string around it.
    return std::string(clipboard ? "剪贴板" : "文件") + "中没有有效的开奖号码：";
}

std::string checkTheRest(std::size_t draws)
{
    return "用其余" + std::to_string(draws) + "期对奖吗？";
}

std::string filterPool(int playType, int numbers)
{
    return "选" + std::to_string(playType) + " 复式，" + std::to_string(numbers) + "个号码";
}

std::string filterLeft(std::int64_t kept, std::int64_t all)
{
    return "剩余" + grouped(kept) + "注（复式" + grouped(all) + "注）";
}

std::string versionLine(const std::string &version)
{
    return "© 版本" + version;
}

std::string outlookTitle(int draws, double error)
{
    std::string title = "经过1至" + std::to_string(draws) + "期后领先（净收益为正）的概率";
    // At 0 the title stays bare, without the bracket on the error of each point.
    if (error > 0)
        title += "（每点误差不超过" + percent(error) + "）";
    return title;
}

std::string trendTitle(int axisLow)
{
    std::string title = "各号码开出次数，期望次数与95%随机范围";
    // An axis that starts at 0 needs no remark; a start of 12 adds “（纵轴从12起）”.
    if (axisLow > 0)
        title += "（纵轴从" + std::to_string(axisLow) + "起）";
    return title;
}

}  // namespace lorvik::text
