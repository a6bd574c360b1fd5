#ifndef LORVIK_TESTS_FILEFAULTS_H
#define LORVIK_TESTS_FILEFAULTS_H

// Real file faults for the writers and readers: a small disk that can be filled or made read-only,
// and a user without root's right to ignore permissions.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

// A 64 KB tmpfs mounted in a temporary folder for the fixture's lifetime. Mounting needs root or
// its capability: where it is refused, mounted() is false and the caller skips.
class SmallDisk
{
public:
    SmallDisk()
        : mounted_(dir_.isValid() &&
                   ::mount("tmpfs", where(), "tmpfs", 0, "size=64k,mode=0755") == 0)
    {
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(where(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Fills the disk with one file, so that the next block any file needs is refused.
    bool fill()
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size())
            ;
        return filler.write("x", 1) != 1;
    }
    bool makeReadOnly()
    {
        return ::mount(nullptr, where(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }
    // The files on the disk, hidden ones too: a temporary file left behind shows here.
    QStringList files() const
    {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    const char *where() const
    {
        path_ = QFile::encodeName(dir_.path());
        return path_.constData();
    }

    QTemporaryDir dir_;
    mutable QByteArray path_;
    bool mounted_;
};

// For its lifetime root acts as nobody, so that file permissions hold for it too; other users are
// held by them already. Root's groups stay: give the group no more than others. ok() is false
// when root cannot step down.
class WithoutRoot
{
public:
    WithoutRoot() : root_(::geteuid() == 0), ok_(!root_ || ::seteuid(65534) == 0) {}
    ~WithoutRoot()
    {
        if (root_ && ok_)
            ok_ = ::seteuid(0) == 0;
    }
    WithoutRoot(const WithoutRoot &) = delete;
    WithoutRoot &operator=(const WithoutRoot &) = delete;

    bool ok() const { return ok_; }

private:
    bool root_;
    bool ok_;
};

#endif
