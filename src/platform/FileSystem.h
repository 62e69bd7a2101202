// The system calls that replacing files rests on, each checked and reporting its errno: files created
// beside others, written and flushed to the disk, kept under a second name, renamed, removed and
// fingerprinted, and folders synced. None follows a symbolic link in the last part of a name: a
// link there is acted on as the link itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform::fs {

QByteArray native(const QString &path);
// The system's description of an errno.
QString systemText(int err);

// A new file of that name, never an existing one and never through a link, with the permissions
// of model where model is a regular file; the open descriptor, or -1 with *err.
int createNew(const QString &name, const QString &model, int *err);
// Writes all of bytes into fd, flushes it to the disk and closes it; 0 or the error. *flushFailed,
// where asked, tells that the bytes were written but did not reach the disk.
int writeOut(int fd, const QByteArray &bytes, bool *flushFailed = nullptr);
// Copies source into the new file fd, flushes and closes it; 0 or the error, *readFailed telling
// which side failed. *size and *checksum describe what was written.
int copyOut(const QString &source, int fd, bool *readFailed, qint64 *size, QByteArray *checksum);

// The checksum that tells a file's content apart (hex).
QByteArray checksum(const QByteArray &bytes);
// Size and checksum of the regular file at path; false when it is none (a link included) or cannot
// be read.
bool fingerprint(const QString &path, qint64 *size, QByteArray *checksum);

// A second name for the file at path (a hard link, or where there is none a checked copy of a
// regular file); 0 or the error.
int keepOld(const QString &path, const QString &backup);
int syncFolder(const QString &folder);
// Something (a link included) stands under that name.
bool exists(const QString &path);
int unlinkIfThere(const QString &path);
int renamed(const QString &from, const QString &to);

// A file opened for reading while its folder's lock was held: readers that take a path read it
// through path() as it was then, whatever was renamed over or removed under its name since.
class HeldFile final
{
public:
    // Null, with the system's reason where asked, when the file cannot be opened.
    static std::unique_ptr<HeldFile> open(const QString &path, QString *reason = nullptr);
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    QString path() const;
    // text with path() replaced by the file's own name, for messages of readers that name it.
    QString named(const QString &text) const;

private:
    HeldFile(int fd, const QString &name) : m_fd(fd), m_name(name) {}
    int m_fd;
    QString m_name;
};

} // namespace platform::fs
