#include "app/files/planfiles.h"

#include "core/files/planfile.h"
#include "core/files/planjson.h"
#include "core/files/ticketlist.h"
#include "gui/common/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <cerrno>
#include <string>

namespace lorvik
{

namespace
{

constexpr qint64 kPiece = 1 << 20;  // bytes read at a time, with a look at the cancel between

// The errno of a read that just failed; one that left none is reported as an I/O fault.
int readError()
{
    return errno != 0 ? errno : EIO;
}

// The whole of an open file, or the fault of its read or the cancel.
Fault readAll(QFile &file, Progress *progress, std::string &bytes)
{
    bytes.reserve(std::size_t(qMax<qint64>(0, file.size())));
    std::string piece(std::size_t(kPiece), '\0');
    for (;;) {
        if (progress && progress->cancelled())
            return Fault::of(Fault::Code::Cancelled);
        errno = 0;
        const qint64 got = file.read(piece.data(), kPiece);
        if (got < 0)
            return Fault::system(readError());
        if (got == 0)
            return {};
        bytes.append(piece.data(), std::size_t(got));
    }
}

// Opens `path`, asks `sizeFault` about its size and first `head` bytes, and reads it whole.
// Only a regular file: a device or a pipe has no size to check and may never end.
template <typename SizeFault>
Fault readFile(const QString &path, std::size_t head, SizeFault sizeFault, Progress *progress,
               std::string &bytes)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Fault::system(EISDIR);
    if (info.exists() && !info.isFile())
        return Fault::of(Fault::Code::NotARegularFile);
    QFile file(path);
    if (const int error = openToRead(file))
        return Fault::system(error);
    const QByteArray start = file.peek(qint64(head));
    if (Fault tooLarge =
            sizeFault(file.size(), std::string_view(start.constData(), std::size_t(start.size()))))
        return tooLarge;
    return readAll(file, progress, bytes);
}

}  // namespace

Fault savePlan(const Plan &plan, const QString &path)
{
    if (Fault tooLarge = planJsonFault(plan))
        return tooLarge;
    const std::string json = planJson(plan);
    return saveFile(path, QByteArray::fromRawData(json.data(), int(json.size())),
                    Fault::What::Plan);
}

PlanRead openPlan(const QString &path, Progress *progress)
{
    std::string bytes;
    if (Fault fault = readFile(path, kPlanHeadBytes, planFileSizeFault, progress, bytes))
        return planReadFault(fault);
    return readPlan(bytes, progress);
}

// writeTickets checks the plan: the file is opened with the first bytes, so that a plan that
// buys no ticket leaves the disk untouched.
Fault exportTickets(const Plan &plan, const QString &path, Progress *progress)
{
    SafeFile file(path, Fault::What::Tickets);
    bool opened = false;
    const Fault fault = writeTickets(
        plan,
        [&](const char *data, std::size_t size) {
            opened = opened || file.open();
            return opened && file.write(data, qint64(size));
        },
        progress);
    if (fault.code == Fault::Code::SinkFailed)
        return file.fault();
    if (fault) {
        file.cancel();
        return fault;
    }
    if (!file.commit())
        return file.fault();
    return {};
}

HistoryRead openHistory(const QString &path, Progress *progress)
{
    std::string bytes;
    if (Fault fault = readFile(path, 3, historySizeFault, progress, bytes)) {
        HistoryRead read;
        read.fault = fault;
        return read;
    }
    return readHistory(bytes, gb18030Decoder(), progress);
}

HistoryRead readHistoryText(const QString &text, Progress *progress)
{
    return readHistory(text.toStdString(), gb18030Decoder(), progress);
}

LegacyDecoder gb18030Decoder()
{
    return [](std::string_view bytes) -> std::optional<std::string> {
        static QTextCodec *const gb18030 = QTextCodec::codecForName("GB18030");
        if (!gb18030)
            return std::nullopt;
        return gb18030->toUnicode(bytes.data(), int(bytes.size())).toStdString();
    };
}

}  // namespace lorvik
