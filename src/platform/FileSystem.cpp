// The file-system calls of FileTransaction and the project, on POSIX descriptors.
#include "FileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {

// One mebibyte is both the size of the read buffer and the most that a single write call is
// handed, so a 3 MiB block takes at least three writes.
constexpr qint64 kChunk = 1 << 20;
// Blake2b-256 gives 32 bytes, whose hex form is the 64 lowercase digits that the journal takes as
// a checksum.
constexpr auto kHash = QCryptographicHash::Blake2b_256;

// Repeats short writes until every byte is out. A write that returns zero counts as ENOSPC, so the
// loop cannot spin on a full disk.
bool writeAll(int fd, const char *data, qint64 size, int *err)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min(size, kChunk)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Flushes the file to the disk and closes it; a file system that reports a failed write only
// here (a full disk, a network share) is caught before the file replaces anything.
bool finish(int fd, int *err)
{
    // The descriptor is closed even when fsync fails, so it is released on every path.
    if (::fsync(fd) != 0) {
        *err = errno;
        ::close(fd);
        return false;
    }
    // EINTR from close is not counted as a failure.
    if (::close(fd) != 0 && errno != EINTR) {
        *err = errno;
        return false;
    }
    return true;
}

// Reads the open file `from` to its end, handing every block to take; false with *err when a read
// fails, or when take does.
template <typename Take> bool readAll(int from, int *err, Take take)
{
    // The buffer is allocated once and reused for every block.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *err = errno;
            return false;
        }
        if (n == 0)
            return true;
        if (!take(buffer.constData(), qint64(n)))
            return false;
    }
}

// Opens without following a link, and non-blocking so that a FIFO cannot hang the open. Anything
// that is not a regular file is closed and reported as EINVAL.
int openRegular(const QString &path, int *err)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    *err = fd < 0 ? errno : EINVAL;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

int createNew(const QString &name, const QString &model, int *err)
{
    // O_EXCL fails when anything, even a dangling link, already has the name, so nothing is
    // written through an existing file.
    const int fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *err = errno;
        return -1;
    }
    struct stat st;
    // Takes the permission bits of model only when model is itself a regular file. Otherwise the
    // umask-reduced 0666 stays.
    if (::lstat(native(model).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd, st.st_mode & 07777);
    return fd;
}

// Owns fd and closes it on every path; returns 0 or the errno. *flushFailed is set only once all
// bytes were written, which tells a flush or close error apart from a write error.
int writeOut(int fd, const QByteArray &bytes, bool *flushFailed)
{
    int err = 0;
    if (!writeAll(fd, bytes.constData(), bytes.size(), &err)) {
        ::close(fd);
        return err;
    }
    const bool flushed = finish(fd, &err);
    if (flushFailed)
        *flushFailed = !flushed;
    return err;
}

// Also owns fd. *size and *checksum describe the bytes as they were read from source, in the same
// form that fingerprint gives.
int copyOut(const QString &source, int fd, bool *readFailed, qint64 *size, QByteArray *checksum)
{
    int err = 0;
    const int from = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    *readFailed = from < 0;
    if (from < 0) {
        err = errno;
        ::close(fd);
        return err;
    }
    QCryptographicHash hash(kHash);
    *size = 0;
    bool writeFailed = false;
    const bool copied = readAll(from, &err, [&](const char *data, qint64 n) {
        hash.addData(QByteArrayView(data, n));
        *size += n;
        writeFailed = !writeAll(fd, data, n, &err);
        return !writeFailed;
    });
    ::close(from);
    *readFailed = !copied && !writeFailed;
    if (!copied) {
        ::close(fd);
        return err;
    }
    *checksum = hash.result().toHex();
    return finish(fd, &err) ? 0 : err;
}

QByteArray checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, kHash).toHex();
}

// Size and hex checksum of a regular file, for matching a file against the values a journal entry
// holds.
bool fingerprint(const QString &path, qint64 *size, QByteArray *checksum)
{
    int err = 0;
    const int fd = openRegular(path, &err);
    if (fd < 0)
        return false;
    QCryptographicHash hash(kHash);
    *size = 0;
    const bool read = readAll(fd, &err, [&](const char *data, qint64 n) {
        hash.addData(QByteArrayView(data, n));
        *size += n;
        return true;
    });
    ::close(fd);
    if (read)
        *checksum = hash.result().toHex();
    return read;
}

// A hard link keeps the old file under the backup name without copying any data. When linking
// fails, a fresh file is created with path's permissions and the content is copied into it.
int keepOld(const QString &path, const QString &backup)
{
    // linkat without AT_SYMLINK_FOLLOW names the link itself where path is one.
    if (::linkat(AT_FDCWD, native(path).constData(), AT_FDCWD, native(backup).constData(), 0) == 0)
        return 0;
    int err = 0;
    const int to = createNew(backup, path, &err);
    if (to < 0)
        return err;
    bool readFailed = false;
    qint64 size = 0;
    QByteArray sum;
    // A link that cannot be linked is not copied: its copy would be the file it points to.
    struct stat st;
    err = ::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
              ? copyOut(path, to, &readFailed, &size, &sum)
              : (::close(to), EPERM);
    // Removes any partial backup, so a failure leaves no backup name behind.
    if (err != 0)
        ::unlink(native(backup).constData());
    return err;
}

// An fsync on the folder itself makes its renames and new names durable.
int syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync a folder has nothing of it to lose.
    return err == EINVAL || err == ENOTSUP ? 0 : err;
}

bool exists(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

int unlinkIfThere(const QString &path)
{
    // A name that is already gone counts as removed.
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int renamed(const QString &from, const QString &to)
{
    return ::rename(native(from).constData(), native(to).constData()) == 0 ? 0 : errno;
}

// The file stays readable through the descriptor even after its name is replaced or removed.
std::unique_ptr<HeldFile> HeldFile::open(const QString &path, QString *reason)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = systemText(errno);
        return nullptr;
    }
    return std::unique_ptr<HeldFile>(new HeldFile(fd, path));
}

HeldFile::~HeldFile()
{
    ::close(m_fd);
}

QString HeldFile::path() const
{
    // On Linux, opening this path reaches the file held open, whatever now carries its name;
    // descriptor 7 gives "/proc/self/fd/7".
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

QString HeldFile::named(const QString &text) const
{
    // Puts the held file's own name, with native separators, in place of every occurrence of the
    // descriptor path in a message.
    return QString(text).replace(path(), QDir::toNativeSeparators(m_name));
}

} // namespace platform::fs
