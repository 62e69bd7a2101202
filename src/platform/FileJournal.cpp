// Writing and reading the journal of FileTransaction, and what makes a journal trusted.
#include "FileJournal.h"

#include "FileSystem.h"

#include <QFile>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kHead = "datolux-journal 2";
const QByteArray kEnd = "ende";
const QByteArray kDone = "fertig";
const QString kStaged = QStringLiteral(".neu~");
const QString kBackup = QStringLiteral(".alt~");

QByteArray field(const QString &name)
{
    return name.isEmpty() ? "-" : fs::native(name).toPercentEncoding();
}

QString unfield(const QByteArray &text)
{
    return text == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(text));
}

// The digits the journal writes tags and checksums in.
bool isLowerHex(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

bool isChecksum(const QByteArray &text)
{
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return isLowerHex(char16_t(uchar(c))); });
}

// The content of a regular file that is no link and not larger than MaxBytes; "" with *problem
// otherwise, or with *absent when nothing stands under that name.
QByteArray readBounded(const QString &path, bool *absent, QString *problem)
{
    const int fd = ::open(fs::native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *absent = errno == ENOENT;
        if (!*absent)
            *problem = errno == ELOOP ? QStringLiteral("ist eine Verknüpfung")
                                      : QStringLiteral("kann nicht gelesen werden: %1").arg(fs::systemText(errno));
        return {};
    }
    struct stat st;
    QByteArray text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        *problem = QStringLiteral("ist keine gewöhnliche Datei");
    else if (st.st_size > FileJournal::MaxBytes)
        *problem = QStringLiteral("ist mit %1 Byte größer als jede, die Datolux schreibt").arg(st.st_size);
    else
        text.resize(FileJournal::MaxBytes + 1);
    qint64 got = 0;
    while (problem->isEmpty() && got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            *problem = QStringLiteral("kann nicht gelesen werden: %1").arg(fs::systemText(errno));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    // Grown since it was measured.
    if (problem->isEmpty() && got > FileJournal::MaxBytes)
        *problem = QStringLiteral("ist größer als jede, die Datolux schreibt");
    text.truncate(problem->isEmpty() ? got : 0);
    return text;
}

// One line of a journal; *problem tells when it names anything but one of own and its new and old
// files, or one of them twice.
JournalEntry parseEntry(const QByteArray &line, const QStringList &own, QSet<QString> *seen, QString *problem)
{
    const QList<QByteArray> f = line.split(' ');
    JournalEntry e;
    bool sized = false;
    if (f.size() == 5) {
        e = {unfield(f[0]), unfield(f[1]), unfield(f[2]), f[3].toLongLong(&sized), f[4]};
        sized = sized && e.size >= 0;
    }
    const auto besideTarget = [&e](const QString &name, const QString &suffix) {
        return name.isEmpty() || (name.startsWith(e.target + suffix) &&
                                  FileJournal::isTag(QStringView(name).mid(e.target.size() + suffix.size())));
    };
    if (!sized || e.target.isEmpty() || seen->contains(e.target))
        *problem = QStringLiteral("ist beschädigt");
    else if (!own.contains(e.target))
        *problem = QStringLiteral("nennt die Datei \"%1\", die nicht zu diesem Projekt gehört").arg(e.target);
    else if (!besideTarget(e.staged, kStaged) || !besideTarget(e.backup, kBackup))
        *problem = QStringLiteral("nennt eine Datei \"%1\", die kein Speichern von \"%2\" anlegt")
                       .arg(besideTarget(e.staged, kStaged) ? e.backup : e.staged, e.target);
    else if (!e.staged.isEmpty() && !isChecksum(e.checksum))
        *problem = QStringLiteral("ist beschädigt");
    seen->insert(e.target);
    return e;
}

} // namespace

QString FileJournal::stagedName(const QString &target, quint16 tag)
{
    return target + kStaged + QStringLiteral("%1").arg(tag, 4, 16, QLatin1Char('0'));
}

QString FileJournal::backupName(const QString &target, quint16 tag)
{
    return target + kBackup + QStringLiteral("%1").arg(tag, 4, 16, QLatin1Char('0'));
}

QString FileJournal::stagedSuffix()
{
    return kStaged;
}

bool FileJournal::isTag(QStringView rest)
{
    return rest.size() == 4 && std::all_of(rest.begin(), rest.end(), [](QChar c) { return isLowerHex(c.unicode()); });
}

QByteArray FileJournal::encode(const QList<JournalEntry> &entries)
{
    QByteArray text = kHead + '\n';
    for (const JournalEntry &e : entries)
        text += field(e.target) + ' ' + field(e.staged) + ' ' + field(e.backup) + ' ' + QByteArray::number(e.size) +
                ' ' + (e.staged.isEmpty() ? QByteArray("-") : e.checksum) + '\n';
    return text + kEnd + '\n';
}

QByteArray FileJournal::doneLine()
{
    return kDone + '\n';
}

// Only lines that end in a line break count: a journal cut off by a crash before its end line was
// written before any file was replaced. After the end line, only the done line (or the start of it)
// may follow.
FileJournal::Contents FileJournal::read(const QString &path, const QStringList &ownFiles)
{
    Contents c;
    bool absent = false;
    const QByteArray text = readBounded(path, &absent, &c.problem);
    if (absent)
        return c;
    QList<QByteArray> lines = text.split('\n');
    const QByteArray rest = lines.takeLast();
    c.state = State::CutOff;
    if (c.problem.isEmpty() && (lines.isEmpty() ? !kHead.startsWith(rest) : lines.takeFirst() != kHead))
        c.problem = QStringLiteral("ist beschädigt");
    QSet<QString> seen;
    for (qsizetype i = 0; c.problem.isEmpty() && i < lines.size(); ++i) {
        if (c.state == State::CutOff && lines[i] == kEnd)
            c.state = State::Whole;
        else if (c.state == State::CutOff)
            c.entries.append(parseEntry(lines[i], ownFiles, &seen, &c.problem));
        else if (c.state == State::Whole && lines[i] == kDone)
            c.state = State::Done;
        else
            c.problem = QStringLiteral("ist beschädigt");
    }
    if ((c.state == State::Whole && !kDone.startsWith(rest)) || (c.state == State::Done && !rest.isEmpty()))
        c.problem = QStringLiteral("ist beschädigt");
    if (!c.problem.isEmpty()) {
        c.state = State::Refused;
        c.entries.clear();
    }
    return c;
}

} // namespace platform
