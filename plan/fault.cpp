/*
 * Words a Fault for display. faultText picks the sentence by code and draws on systemErrorText for
 * the errno and on whatText for the thing being written. Nothing here changes state, and an empty
 * text stands for no fault, so a caller can test the text itself.
 */
#include "fault.h"

#include <cerrno>

namespace lorvik
{

namespace
{

QString megabytes(std::int64_t bytes)
{
    // Rounds up, so a file just over a limit does not read as equal to it: 64 MiB and one byte
    // gives 65, not 64.
    constexpr std::int64_t kMiB = 1024 * 1024;
    return QString::number((bytes + kMiB - 1) / kMiB);
}

QString whatText(Fault::What what)
{
    switch (what) {
    case Fault::What::Plan:
        return QStringLiteral("方案");
    case Fault::What::Tickets:
        return QStringLiteral("单式票");
    case Fault::What::Picture:
        return QStringLiteral("图片");
    case Fault::What::Wheels:
        return QStringLiteral("缩水");
    }
    return QString();
}

}  // namespace

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    // Some platforms define no EDQUOT; a used-up quota reads as a full disk.
    case EDQUOT:
#endif
        return QStringLiteral("磁盘已满");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case EISDIR:
        return QStringLiteral("这是一个文件夹");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case EIO:
        return QStringLiteral("读写出错");
    default:
        return QStringLiteral("系统错误（错误号%1）").arg(error);
    }
}

QString faultText(const Fault &fault)
{
    switch (fault.code) {
    case Fault::Code::None:
        return QString();
    case Fault::Code::System:
        return systemErrorText(fault.error);
    case Fault::Code::NotSaved:
        // One arg call fills all three places at once, so a percent sign in an inserted text is
        // not taken for a place.
        return QStringLiteral("%1，%2没有保存，%3")
            .arg(systemErrorText(fault.error), whatText(fault.what),
                 fault.existed ? QStringLiteral("原文件未改动") : QStringLiteral("没有写出文件"));
    case Fault::Code::Cancelled:
        return QStringLiteral("已取消");
    case Fault::Code::Empty:
        return QStringLiteral("文件是空的");
    case Fault::Code::NoDraws:
        return QStringLiteral("文件中没有开奖号码");
    case Fault::Code::PlanTooLarge:
        return QStringLiteral("方案有%1 MB，超过方案文件的%2 MB上限：请用导出保存这些注")
            .arg(megabytes(fault.size), megabytes(fault.limit));
    case Fault::Code::KeptTooLarge:
        return QStringLiteral("文件太大（%1 MB）：缩水文件最多%2 MB")
            .arg(megabytes(fault.size), megabytes(fault.limit));
    case Fault::Code::KeptFull:
        return QStringLiteral("缩水文件将超过%1 MB上限，缩水没有保存").arg(megabytes(fault.limit));
    // Here size counts lines, not bytes, so it goes out unconverted.
    case Fault::Code::KeptLinesRefused:
        return QStringLiteral("有%1行无效").arg(fault.size);
    }
    return QString();
}

}  // namespace lorvik
