// Deleting a note: it is gone from the notes file for every reader, and the file's time moves on.
#include "DemoDatabaseFixture.h"

#include "actserver/ActDatabaseFiles.h"
#include "actserver/ActError.h"
#include "dbf/DbfTable.h"
#include "dbf/DbfWriter.h"

#include <QFile>
#include <QFileInfo>

using namespace actserver;

// The base fixture provides freshCopy for tests that change the database, sharedPath for tests
// that only read, and the openAsFirstUser and readAll helpers.
class NoteDeletion : public DemoDatabaseFixture
{
};

TEST_F(NoteDeletion, DeletedNoteIsGoneForASecondReader)
{
    // A fresh copy, because the test deletes a record.
    const QString path = freshCopy();
    const QString notesFile = ActDatabaseFiles(path).tableFile(ActTableKind::Notes);
    ACTDatabaseObject writer;
    ACTDatabaseObject reader;
    // Two separate database objects are opened on the same path: one deletes, the other only
    // reads.
    openAsFirstUser(writer, path);
    openAsFirstUser(reader, path);

    std::shared_ptr<ACTTable> readerNotes = reader.NoteHistory();
    // Reads fields 1 and 26 of every note, with field 1, the ID, at position 0. More than ten rows
    // are needed so that index 7 exists.
    const QList<QStringList> before = readAll(*readerNotes, {1, 26});
    ASSERT_GT(before.size(), 10);
    const QString victim = before.at(7).at(0);

    // The file's time is set three days back, so the check after Delete can see it move forward by
    // more than a minute.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(notesFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }

    std::shared_ptr<ACTTable> notes = writer.NoteHistory();
    notes->GoTo(victim);
    ASSERT_FALSE(notes->Error());
    EXPECT_EQ(notes->Data(1), victim);
    // The writer deletes through the table it positioned with GoTo, and Data(1) has already
    // confirmed the ID.
    notes->Delete();
    ASSERT_FALSE(notes->Error());
    EXPECT_GT(QFileInfo(notesFile).lastModified(), old.addSecs(60));

    // The reader was open before the deletion and reads the file afresh.
    const QList<QStringList> after = readAll(*readerNotes, {1, 26});
    EXPECT_EQ(after.size(), before.size() - 1);
    for (const QStringList &row : after)
        EXPECT_NE(row.at(0), victim);
    readerNotes->GoTo(victim);
    EXPECT_TRUE(readerNotes->Error());

    // The dBase layer itself sees the record as deleted.
    dbf::DbfTable table(notesFile);
    qint64 live = 0;
    for (qint64 i = 0; i < table.recordCount(); ++i)
        live += table.record(i).isDeleted() ? 0 : 1;
    EXPECT_EQ(live, before.size() - 1);
}

TEST_F(NoteDeletion, GoToOfAnUnknownOrDeletedNoteFailsAndDeleteDoesNothing)
{
    const QString path = freshCopy();
    ACTDatabaseObject db;
    openAsFirstUser(db, path);
    std::shared_ptr<ACTTable> notes = db.NoteHistory();
    const long count = notes->RecordCount();
    // Both an unknown ID and the short ID "kurz" leave the table in error.
    notes->GoTo(QStringLiteral("gibt es nicht"));
    EXPECT_TRUE(notes->Error());
    notes->GoTo(QStringLiteral("kurz"));
    EXPECT_TRUE(notes->Error());

    notes->MoveFirst();
    const QString id = notes->Data(1);
    notes->Delete();
    ASSERT_FALSE(notes->Error());
    // Deleting the same record again fails with DataDeleted, and RecordCount drops by one only.
    notes->Delete();
    EXPECT_TRUE(notes->Error());
    EXPECT_EQ(notes->LastError(), ActError::DataDeleted);
    notes->GoTo(id);
    EXPECT_TRUE(notes->Error());
    EXPECT_EQ(notes->RecordCount(), count - 1);
}

TEST_F(NoteDeletion, GoToFindsIdsGivenWithoutTheirTrailingBlanks)
{
    ACTDatabaseObject db;
    openAsFirstUser(db, sharedPath());
    std::shared_ptr<ACTTable> notes = db.NoteHistory();
    // Each ID comes as readAll returns it, and GoTo must find its note from that text.
    for (const QStringList &row : readAll(*notes, {1})) {
        notes->GoTo(row.at(0));
        ASSERT_FALSE(notes->Error()) << row.at(0).toStdString();
        EXPECT_EQ(notes->Data(1), row.at(0));
    }
}

TEST_F(NoteDeletion, ManyDeletionsInARowEachFindTheirNote)
{
    const QString path = freshCopy();
    ACTDatabaseObject db;
    openAsFirstUser(db, path);
    std::shared_ptr<ACTTable> notes = db.NoteHistory();
    const QList<QStringList> rows = readAll(*notes, {1});
    // Deletes rows 0, 3, 6 and so on. For 10 rows that is 0, 3, 6 and 9, four deletions, which
    // matches (10 + 2) / 3 = 4 in the count check.
    for (int i = 0; i < rows.size(); i += 3) {
        notes->GoTo(rows.at(i).at(0));
        ASSERT_FALSE(notes->Error());
        notes->Delete();
        ASSERT_FALSE(notes->Error());
    }
    EXPECT_EQ(notes->RecordCount(), rows.size() - (rows.size() + 2) / 3);
}

// Another program changes the notes file after this table has looked for a note: the note asked for
// next is found where it now is, or not at all, and the others are still found.
TEST_F(NoteDeletion, ANoteChangedByAnotherProgramAfterTheFirstLookupIsFoundWhereItIs)
{
    enum Change
    {
        Appended,
        Deleted,
        DeletedAheadOfTheLookups,
        MovedToTheEnd,
        FirstOfTwoCopiesDeleted
    };
    const struct
    {
        Change change;
        // notesGained is the expected RecordCount at the end minus the number of rows read before
        // the change.
        int notesGained;
    } cases[] = {{Appended, 0},
                 {Deleted, -1},
                 {DeletedAheadOfTheLookups, -1},
                 {MovedToTheEnd, -1},
                 {FirstOfTwoCopiesDeleted, -2}};
    for (const auto &[change, notesGained] : cases) {
        SCOPED_TRACE(int(change));
        const QString path = freshCopy();
        const QString notesFile = ActDatabaseFiles(path).tableFile(ActTableKind::Notes);
        // other writes the notes file from outside the ACT! objects, standing for the other
        // program, while file reads its records and field layout.
        dbf::DbfWriter other(notesFile);
        dbf::DbfTable file(notesFile);
        const int idColumn = file.fieldIndex(u"UNIQUE_ID");
        // Appends a copy of record index with every field taken over except UNIQUE_ID, which is
        // set to id.
        const auto copyOf = [&](qint64 index, const QString &id) {
            QVariantList values;
            for (int f = 0; f < file.fieldCount(); ++f)
                values << (f == idColumn ? QVariant(id) : file.record(index).value(f));
            other.append(values);
        };
        const QString victim = file.record(7).text(idColumn);
        // Before the database is opened, a second record with the victim's ID is added, so rows
        // counts both copies. Deleting record 7 and then the copy gives rows.size() - 2.
        if (change == FirstOfTwoCopiesDeleted)
            copyOf(7, victim);
        ACTDatabaseObject db;
        openAsFirstUser(db, path);
        std::shared_ptr<ACTTable> notes = db.NoteHistory();
        const QList<QStringList> rows = readAll(*notes, {1});
        // A note that is not there is looked for in the whole file; the first one is found at once.
        notes->GoTo(change == DeletedAheadOfTheLookups ? rows.first().at(0) : QStringLiteral("GIBT S NICHT"));

        // gone covers the cases where no live record with the target ID remains after the change.
        const bool gone = change == Deleted || change == DeletedAheadOfTheLookups;
        const QString target = change == Appended ? QStringLiteral("NEUE NOTIZ 1") : victim;
        // For Appended, the new note is counted only after rows was read, so its later deletion
        // leaves the net change at 0. For MovedToTheEnd, one copy is added and two records are
        // deleted, a net -1.
        if (change == Appended || change == MovedToTheEnd)
            copyOf(7, target);
        if (change != Appended)
            other.setDeleted(7);
        notes->GoTo(target);
        ASSERT_EQ(notes->Error(), gone);
        if (!gone) {
            EXPECT_EQ(notes->Data(1), target);
            notes->Delete();
            ASSERT_FALSE(notes->Error());
            notes->GoTo(target);
            EXPECT_TRUE(notes->Error());
        }
        // A note untouched by the change must still be found after the other program wrote to the
        // file.
        notes->GoTo(rows.at(3).at(0));
        EXPECT_FALSE(notes->Error());
        EXPECT_EQ(notes->RecordCount(), rows.size() + notesGained);
    }
}
