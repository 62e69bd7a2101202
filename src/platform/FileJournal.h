// The journal of a commit of several files: written beside them before the first is replaced, it
// names each file by its name in that folder, never by a path, and tells its new file apart by size
// and checksum, so that a copied or moved folder recovers from its own files. Read back, it is
// trusted only as far as it names files the caller owns there.
//
// Text, one line each, fields separated by a blank, names percent-encoded, "-" for none:
//   datolux-journal 2
//   <target> <new file> <old file kept> <size> <checksum>    one line per file; no new file = removal
//   ende
//   fertig                                                   appended once every new file is in place
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct JournalEntry
{
    QString target;
    QString staged; // the new file's name; "" when the target is removed
    QString backup; // the old file's second name while the commit runs; "" when there is none
    qint64 size = 0;
    QByteArray checksum;
};

class FileJournal final
{
public:
    // No journal that a commit writes comes near this; a larger one is refused unread.
    static constexpr qint64 MaxBytes = 64 * 1024;

    // The names beside target under which a commit writes its new file and keeps its old one.
    static QString stagedName(const QString &target, quint16 tag);
    static QString backupName(const QString &target, quint16 tag);
    // The suffix that stagedName appends, and whether rest (what follows it) is such a tag.
    static QString stagedSuffix();
    static bool isTag(QStringView rest);

    static QByteArray encode(const QList<JournalEntry> &entries);
    static QByteArray doneLine();

    enum class State
    {
        Absent,  // no journal
        CutOff,  // cut off before its end: nothing was replaced yet
        Whole,   // whole: the commit may have replaced any of its files
        Done,    // every new file is in place; only old ones may be left
        Refused, // a link, no regular file, too large, unreadable, damaged, or naming another file
    };
    struct Contents
    {
        State state = State::Absent;
        QList<JournalEntry> entries;
        // Refused: why, as a German clause ("ist eine Verknüpfung").
        QString problem;
    };
    // Reads the journal at path, without following a link and never beyond MaxBytes; every name it
    // holds must be one of ownFiles (names in the journal's folder) or their new and old files.
    static Contents read(const QString &path, const QStringList &ownFiles);
};

} // namespace platform
