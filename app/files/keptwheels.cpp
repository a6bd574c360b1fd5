/*
 * Loads the wheel store from disk and writes it back. Loading ends early with a fault or the
 * missing mark, else the whole text goes to readKeptWheels. keepWheels takes that result back and
 * asks it whether writing is allowed before it replaces anything.
 */
#include "app/files/keptwheels.h"

#include "gui/common/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace lorvik
{

KeptWheels openKeptWheels(const QString &path, Progress *progress)
{
    KeptWheels kept;
    QFile file(path);
    if (const int error = openToRead(file)) {
        // No file yet is a state of its own, not a fault.
        if (error == ENOENT)
            kept.missing = true;
        else
            kept.fault = Fault::system(error);
        return kept;
    }
    if ((kept.fault = keptWheelsTooLarge(file.size())))
        return kept;
    // In pieces up to the limit: the file may not be what its size said.
    QByteArray text;
    char piece[64 * 1024];
    qint64 got = 0;
    // Cleared so that a failed read can't report a stale errno; if none is set, EIO stands in.
    errno = 0;
    while ((got = file.read(piece, sizeof piece)) > 0) {
        text.append(piece, int(got));
        if ((kept.fault = keptWheelsTooLarge(text.size())))
            return kept;
    }
    if (got < 0) {
        kept.fault = Fault::system(errno != 0 ? errno : EIO);
        return kept;
    }
    return readKeptWheels(std::string_view(text.constData(), size_t(text.size())), progress);
}

Fault writeKeptWheels(const WheelStore &store, const QString &path)
{
    const std::string text = keptWheelsText(store);
    if (Fault full = keptWheelsFull(text))
        return full;
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Fault::notSaved(Fault::What::Wheels, errno != 0 ? errno : EIO,
                               QFileInfo::exists(path));
    // fromRawData copies nothing, so `text` must outlive this call.
    return saveFile(path, QByteArray::fromRawData(text.data(), int(text.size())),
                    Fault::What::Wheels);
}

Fault keepWheels(const KeptWheels &kept, const QString &path)
{
    return kept.readWhole() ? writeKeptWheels(kept.store, path) : Fault::keptNotRead(kept.fault);
}

}  // namespace lorvik
