#ifndef LORVIK_SAFEFILE_H
#define LORVIK_SAFEFILE_H

#include "gui/common/fault.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;
class QSaveFile;

namespace lorvik
{

// Writes a file whole or not at all. The content goes unbuffered to a temporary file beside it,
// so that each write's fault shows where it happens; the file is synced and only then takes the
// name. Any failed step removes the temporary file and leaves the file under the name byte for
// byte as it was. QSaveFile's commit alone is not enough: it misses a write that fails in its
// final flush and replaces the file anyway.
class SafeFile
{
public:
    SafeFile(const QString &path, Fault::What what);
    ~SafeFile();  // an unfinished file is dropped

    // Each false at the first fault, which fault() then names with the errno of the failing call.
    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    bool commit();
    // Drops what was written; the file under the name stays as it was.
    void cancel();

    const Fault &fault() const { return fault_; }

private:
    bool fail(int error);

    QString path_;
    Fault::What what_;
    std::unique_ptr<QSaveFile> file_;
    bool existed_ = false;
    Fault fault_;
};

// Writes `data` to `path` through a SafeFile; the fault, or none.
Fault saveFile(const QString &path, const QByteArray &data, Fault::What what);

// Opens the file to read: 0, or the errno of the failure (EISDIR for a folder, which Qt refuses
// without one).
int openToRead(QFile &file);

// Tests make every SafeFile fail at a step as the system would, with an errno, to reach the fault
// paths on any file system. An error of 0 (the default) lets every step run.
enum class WriteStep { Open, Write, Sync, Commit };
void failWritesAt(WriteStep step, int error);

}  // namespace lorvik

#endif
