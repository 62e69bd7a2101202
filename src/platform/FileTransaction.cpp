// Replacing files together: new files beside the targets, written with every byte checked and
// flushed, then renamed over the targets, with hard links (or copies) of the old files as the way
// back. The journal names every file of a commit before the first rename and goes only after the
// last backup, so no crash leaves a file that no journal accounts for.
#include "FileTransaction.h"

#include "FileJournal.h"
#include "FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

using namespace fs;

namespace {

QString quoted(const QString &path) { return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"'); }

std::function<bool(FileTransaction::Step, int)> &testHook()
{
    static std::function<bool(FileTransaction::Step, int)> hook;
    return hook;
}

bool allowed(FileTransaction::Step step, int index) { return !testHook() || testHook()(step, index); }

quint16 randomTag()
{
    return quint16(QRandomGenerator::global()->generate() & 0xffff);
}

// A name beside path that no file has yet; "" when none was found.
QString freeBackupName(const QString &path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = FileJournal::backupName(path, randomTag());
        if (!exists(candidate))
            return candidate;
    }
    return {};
}

bool hasFingerprint(const QString &path, qint64 size, const QByteArray &checksum)
{
    qint64 actualSize = 0;
    QByteArray actual;
    return fingerprint(path, &actualSize, &actual) && actualSize == size && actual == checksum;
}

QString nameIn(const QString &folder, const QString &name)
{
    return name.isEmpty() ? name : folder + '/' + name;
}

} // namespace

FileTransaction::FileTransaction(const QString &journal) : m_journal(journal) {}

FileTransaction::~FileTransaction() { discard(); }

void FileTransaction::setTestHook(std::function<bool(Step, int)> hook) { testHook() = std::move(hook); }

bool FileTransaction::fail(const QString &path, const char *what, const QString &reason)
{
    m_reason = reason;
    m_error =
        QStringLiteral("Die Datei %1 kann nicht %2 werden: %3").arg(quoted(path), QString::fromUtf8(what), reason);
    return false;
}

void FileTransaction::drop(const QString &target)
{
    const auto old =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.target == target; });
    if (old == m_entries.end())
        return;
    if (!old->temp.isEmpty())
        ::unlink(native(old->temp).constData());
    m_entries.erase(old);
}

// A new, empty file beside target, in place of one staged for it before.
int FileTransaction::createTemp(const QString &target, QString *temp, int *err)
{
    drop(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = FileJournal::stagedName(target, randomTag());
        const int fd = createNew(*temp, target, err);
        if (fd >= 0 || *err != EEXIST)
            return fd;
    }
    return -1;
}

void FileTransaction::remove(const QString &target)
{
    drop(target);
    m_entries.append({target, QString()});
}

bool FileTransaction::write(const QString &target, const QByteArray &bytes)
{
    QString temp;
    int err = 0;
    const int fd = createTemp(target, &temp, &err);
    if (fd < 0)
        return fail(target, "angelegt", systemText(err));
    bool flushFailed = false;
    err = writeOut(fd, bytes, &flushFailed);
    if (err != 0) {
        ::unlink(native(temp).constData());
        return fail(target, flushFailed ? "auf den Datenträger geschrieben" : "geschrieben", systemText(err));
    }
    m_entries.append({target, temp, QString(), false, bytes.size(), checksum(bytes)});
    return true;
}

bool FileTransaction::copy(const QString &source, const QString &target)
{
    QString temp;
    int err = 0;
    const int fd = createTemp(target, &temp, &err);
    if (fd < 0)
        return fail(target, "angelegt", systemText(err));
    Entry e{target, temp};
    bool readFailed = false;
    err = copyOut(source, fd, &readFailed, &e.size, &e.checksum);
    if (err != 0) {
        ::unlink(native(temp).constData());
        return readFailed ? fail(source, "gelesen", systemText(err)) : fail(target, "geschrieben", systemText(err));
    }
    m_entries.append(e);
    return true;
}

bool FileTransaction::commit()
{
    m_error.clear();
    bool done = prepare() && (m_journal.isEmpty() || writeJournal());
    for (int i = 0; done && i < m_entries.size(); ++i)
        done = replace(m_entries[i], i);
    if (!done || !syncFolders(1)) {
        rollBack();
        return false;
    }
    removeBackups();
    return true;
}

// Finds which targets have an old file, and names the backups, before anything is replaced: the
// journal has to tell every step of the commit apart.
bool FileTransaction::prepare()
{
    // A single file needs no way back without a journal: its rename replaces it whole or not at all.
    const bool single = m_journal.isEmpty() && m_entries.size() == 1 && !m_entries.first().temp.isEmpty();
    const QString journalFolder = QFileInfo(m_journal).absolutePath();
    for (Entry &e : m_entries) {
        if (!m_journal.isEmpty() && QFileInfo(e.target).absolutePath() != journalFolder)
            return fail(e.target, "ersetzt", QStringLiteral("sie liegt nicht im Ordner ihres Protokolls"));
        struct stat st;
        if (::lstat(native(e.target).constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
                return fail(e.target, "ersetzt", QStringLiteral("an ihrer Stelle steht keine gewöhnliche Datei"));
            e.hadOld = true;
        } else if (errno != ENOENT) {
            return fail(e.target, "ersetzt", systemText(errno));
        }
        if (e.hadOld && !single) {
            e.backup = freeBackupName(e.target);
            if (e.backup.isEmpty())
                return fail(e.target, "ersetzt", systemText(EEXIST));
        }
    }
    return true;
}

// Synced with the folder before anything is renamed.
bool FileTransaction::writeJournal()
{
    QList<JournalEntry> entries;
    for (const Entry &e : std::as_const(m_entries))
        entries.append({QFileInfo(e.target).fileName(), QFileInfo(e.temp).fileName(), QFileInfo(e.backup).fileName(),
                        e.size, e.checksum});
    int err = allowed(Step::Journal, 0) ? 0 : EIO;
    const int fd = err ? -1 : createNew(m_journal, QString(), &err);
    if (fd >= 0) {
        m_journalWritten = true;
        err = writeOut(fd, FileJournal::encode(entries));
    }
    return err ? fail(m_journal, "geschrieben", systemText(err)) : syncFolders(0);
}

// Step 3 of the protocol for one entry; recover() going forward takes the same step, so that a
// renamed entry always has its old file to go back to.
bool FileTransaction::replace(Entry &e, int index)
{
    const bool removal = e.temp.isEmpty();
    if (removal && !e.hadOld)
        return true;
    int err = allowed(Step::Backup, index) ? 0 : EIO;
    // A backup that a crash left beside a new file not yet renamed may be a copy cut off: it is made
    // again from the old file, which is still in place.
    if (err == 0 && !removal && !e.backup.isEmpty())
        err = unlinkIfThere(e.backup) == 0 ? keepOld(e.target, e.backup) : EEXIST;
    if (err == 0 && !allowed(Step::Rename, index))
        err = EIO;
    if (err == 0)
        err = removal ? renamed(e.target, e.backup) : renamed(e.temp, e.target);
    return err == 0 || fail(e.target, removal ? "entfernt" : "ersetzt", systemText(err));
}

bool FileTransaction::syncFolders(int index)
{
    QStringList folders;
    if (!m_journal.isEmpty())
        folders << QFileInfo(m_journal).path();
    for (const Entry &e : std::as_const(m_entries))
        folders << QFileInfo(e.target).path();
    folders.removeDuplicates();
    for (const QString &folder : std::as_const(folders)) {
        const int err = allowed(Step::Sync, index) ? syncFolder(folder) : EIO;
        if (err != 0) {
            m_reason = systemText(err);
            m_error = QStringLiteral("Der Ordner %1 kann nicht auf den Datenträger geschrieben werden: %2")
                          .arg(quoted(folder), m_reason);
            return false;
        }
    }
    return true;
}

// Every new file is in place and on the disk: the journal says so, then the old files go, and the
// journal only after them, so that no old file is ever left without the journal that names it. One
// that stays is named in errorString, and so is a journal that stays with it for the next recover().
void FileTransaction::removeBackups()
{
    QStringList left;
    if (!markDone()) {
        discard();
        return;
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries.at(i);
        const int err = e.backup.isEmpty() ? 0 : allowed(Step::RemoveBackup, i) ? unlinkIfThere(e.backup) : EIO;
        if (err != 0)
            left << QStringLiteral("Die alte Fassung von %1 unter %2 kann nicht gelöscht werden: %3")
                        .arg(quoted(e.target), quoted(e.backup), systemText(err));
    }
    if (left.isEmpty() && !closeJournal())
        left << m_error;
    m_error = left.join(QLatin1Char(' '));
    discard();
}

// Puts back the old file of an entry, whatever step the commit reached before it was marked done;
// false when the old file stays under its backup name (or is gone, for a single file replaced
// without one). The new file's own name tells whether it was renamed: it goes in that one step,
// and a renamed entry has its backup until it is undone.
bool FileTransaction::undo(const Entry &e, int index)
{
    if (!allowed(Step::Undo, index))
        return false;
    if (e.temp.isEmpty()) {
        const int err = e.backup.isEmpty() ? 0 : renamed(e.backup, e.target);
        return err == 0 || err == ENOENT;
    }
    if (exists(e.temp)) {
        // Never renamed: the old file is still in place. The backup goes first, so that no state
        // between shows a backup without its new file, as a renamed entry would.
        unlinkIfThere(e.backup);
        ::unlink(native(e.temp).constData());
        return true;
    }
    if (e.backup.isEmpty())
        return !e.hadOld && unlinkIfThere(e.target) == 0;
    const int err = renamed(e.backup, e.target);
    // The backup stays under its name only when it named the target's own file (a rename of two
    // names of one file does nothing): the new file never replaced it.
    ::unlink(native(e.backup).constData());
    return err == 0 || err == ENOENT;
}

void FileTransaction::rollBack()
{
    const QString error = m_error;
    const QString reason = m_reason;
    QStringList kept;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        const Entry &e = m_entries.at(i);
        if (!undo(e, int(i)))
            kept << (e.backup.isEmpty() ? QStringLiteral("%1 hat schon den neuen Inhalt.").arg(quoted(e.target))
                                        : QStringLiteral("Die alte Fassung von %1 liegt unter %2.")
                                              .arg(quoted(e.target), quoted(e.backup)));
    }
    // A journal stays while an old file is not back, so that recover() can still bring it back.
    if (kept.isEmpty())
        closeJournal();
    m_error = error;
    m_reason = reason;
    if (!kept.isEmpty())
        m_error += QLatin1Char(' ') + kept.join(QLatin1Char(' '));
    else
        m_error += m_entries.size() == 1 ? QStringLiteral(" Die alte Datei ist unverändert.")
                                         : QStringLiteral(" Alle alten Dateien sind unverändert.");
    discard();
}

// Removes the journal once the state it leaves is on the disk; false (the journal stays) when
// that cannot be made sure.
bool FileTransaction::closeJournal()
{
    if (!m_journalWritten)
        return true;
    if (!syncFolders(2))
        return false;
    if (const int err = unlinkIfThere(m_journal))
        return fail(m_journal, "gelöscht", systemText(err));
    m_journalWritten = false;
    syncFolders(3);
    return true;
}

// Appends the mark that every new file is in place and on the disk: from here on a commit only goes
// forward, even where the old files are partly gone already.
bool FileTransaction::markDone()
{
    if (!m_journalWritten || m_done)
        return true;
    const int fd = ::open(native(m_journal).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    const int err = fd < 0 ? errno : writeOut(fd, FileJournal::doneLine());
    m_done = err == 0;
    return m_done || fail(m_journal, "geschrieben", systemText(err));
}

// Every new file is whole where it stands: beside its target, or renamed over it. A new file beside
// a target that had none must not find a file in its place that the commit does not know.
bool FileTransaction::complete() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const Entry &e) {
        if (e.temp.isEmpty())
            return true;
        if (exists(e.temp))
            return hasFingerprint(e.temp, e.size, e.checksum) && (e.hadOld || !exists(e.target));
        return hasFingerprint(e.target, e.size, e.checksum);
    });
}

// The rest of step 3 for the entries a crash left before it; a removal already done, or a new file
// already renamed, is not taken again.
bool FileTransaction::rollForward()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        Entry &e = m_entries[i];
        if (exists(e.temp.isEmpty() ? e.target : e.temp) && !replace(e, i))
            return false;
    }
    return syncFolders(1);
}

bool FileTransaction::recover(const QString &journal, const QStringList &ownFiles, QString *error, bool *untrusted)
{
    *untrusted = false;
    const FileJournal::Contents read = FileJournal::read(journal, ownFiles);
    if (read.state == FileJournal::State::Absent)
        return true;
    if (read.state == FileJournal::State::Refused) {
        *untrusted = true;
        *error = read.problem;
        return false;
    }
    FileTransaction t(journal);
    t.m_journalWritten = true;
    t.m_done = read.state == FileJournal::State::Done;
    // A journal that is not whole was cut off before the first rename: nothing was replaced.
    const QString folder = QFileInfo(journal).path();
    if (read.state != FileJournal::State::CutOff)
        for (const JournalEntry &e : read.entries)
            t.m_entries.append({nameIn(folder, e.target), nameIn(folder, e.staged), nameIn(folder, e.backup),
                                !e.backup.isEmpty(), e.size, e.checksum});
    if (t.m_entries.isEmpty() || !(t.m_done || t.complete()))
        t.rollBack();
    else if (t.rollForward())
        t.removeBackups();
    else if (!t.m_done)
        t.rollBack();
    else
        t.discard(); // marked done, so old files may be gone: only going forward is left, another time
    if (!t.m_journalWritten)
        return true;
    *error = t.m_error.trimmed();
    return false;
}

void FileTransaction::removeStaged(const QStringList &targets)
{
    QMap<QString, QStringList> prefixes;
    for (const QString &target : targets) {
        const QFileInfo info(target);
        prefixes[info.path()] << info.fileName() + FileJournal::stagedSuffix();
    }
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        const QDir folder(it.key());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            for (const QString &prefix : it.value())
                if (name.startsWith(prefix) && FileJournal::isTag(QStringView(name).mid(prefix.size())))
                    ::unlink(native(folder.filePath(name)).constData());
    }
}

// Forgets every entry, removing the new files that no commit took.
void FileTransaction::discard()
{
    for (const Entry &e : std::as_const(m_entries))
        if (!e.temp.isEmpty())
            ::unlink(native(e.temp).constData());
    m_entries.clear();
}

bool FileTransaction::writeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.symLinkTarget().isEmpty() ? info.symLinkTarget() : path;
    FileTransaction transaction;
    if (transaction.write(target, bytes) && transaction.commit())
        return true;
    if (reason)
        *reason = transaction.reason();
    return false;
}

} // namespace platform
