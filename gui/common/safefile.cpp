#include "gui/common/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace lorvik
{

namespace
{

std::atomic<int> injectedStep{0};
std::atomic<int> injectedError{0};

// The errno a test asks for at this step, or 0.
int injected(WriteStep step)
{
    return injectedStep.load() == int(step) ? injectedError.load() : 0;
}

// The errno of the call that just failed; a failure that left none is reported as an I/O fault.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace

void failWritesAt(WriteStep step, int error)
{
    injectedStep = int(step);
    injectedError = error;
}

SafeFile::SafeFile(const QString &path, Fault::What what)
    : path_(path), what_(what), file_(std::make_unique<QSaveFile>(path))
{
}

SafeFile::~SafeFile() = default;

bool SafeFile::fail(int error)
{
    fault_ = Fault::notSaved(what_, error, existed_);
    file_.reset();  // removes the temporary file
    return false;
}

bool SafeFile::open()
{
    const QFileInfo info(path_);
    existed_ = info.exists() && !info.isDir();
    // QSaveFile refuses these two without an errno.
    if (info.isDir())
        return fail(EISDIR);
    errno = 0;
    if (existed_ && ::access(QFile::encodeName(path_).constData(), W_OK) != 0)
        return fail(lastError());
    if (const int error = injected(WriteStep::Open))
        return fail(error);
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(lastError());
    return true;
}

bool SafeFile::write(const char *data, qint64 size)
{
    if (!file_)
        return false;
    if (const int error = injected(WriteStep::Write))
        return fail(error);
    errno = 0;
    if (size > 0 && file_->write(data, size) != size)
        return fail(lastError());
    return true;
}

bool SafeFile::commit()
{
    if (!file_)
        return false;
    if (const int error = injected(WriteStep::Sync))
        return fail(error);
    // Faults that the file system reports only when the data reach the disk.
    errno = 0;
    if (::fsync(file_->handle()) != 0)
        return fail(lastError());
    if (const int error = injected(WriteStep::Commit))
        return fail(error);
    errno = 0;
    if (!file_->commit())
        return fail(lastError());
    file_.reset();
    return true;
}

void SafeFile::cancel()
{
    file_.reset();
}

int openToRead(QFile &file)
{
    if (QFileInfo(file.fileName()).isDir())
        return EISDIR;
    errno = 0;
    return file.open(QIODevice::ReadOnly) ? 0 : lastError();
}

Fault saveFile(const QString &path, const QByteArray &data, Fault::What what)
{
    SafeFile file(path, what);
    if (file.open() && file.write(data))
        file.commit();
    return file.fault();
}

}  // namespace lorvik
