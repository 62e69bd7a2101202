// Opening a project file: the refusals with their messages, the keys read, the table files found.
#include "ProjectFileFixture.h"
#include "project/ProgramSettings.h"

#include <QLocale>
#include <sys/inotify.h>
#include <unistd.h>

using namespace project;
using platform::MsgIcon;

namespace {

using ProjectOpen = ProjectFileTest;

// Builds the smallest key set that opens: project name, database, user and the contacts descriptor
// (date, sync field, unique ID field). Later tests replace entries by index (index 0 is
// ProjectName, index 3 is DataDateKontakte), so the order of this list has to stay as it is.
QStringList standardLines(const QString &database, const QString &name = QStringLiteral("Kunden"))
{
    return {QStringLiteral("ProjectName=") + name, QStringLiteral("ACTDatabaseName=") + database,
            QStringLiteral("ACTDatabaseUser=Chris Huffman"), QStringLiteral("DataDateKontakte=09.12.2026 14:03:05"),
            QStringLiteral("SyncFieldNameKontakte=ACTFieldID|1"),
            QStringLiteral("UniqueIDFieldNameKontakte=ACTFieldID|1")};
}

// The date "09.12.2026 14:03:05" must read day first, as 9 December 2026 at 14:03:05, and a
// project that has just opened counts as saved and unchanged.
TEST_F(ProjectOpen, ReadsNameDatabaseUserAndTheContactsDescriptor)
{
    GTestScriptedUi ui;
    // The stored name is passed as the third argument here; the same call without it, in
    // AMissingContactsTableFileIsRefused, is refused for a missing contacts file.
    const QString file = writeProject(QStringLiteral("Kunden.dlx"), standardLines(m_database), QStringLiteral("Kunden"));
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt(file));
    EXPECT_EQ(projekt.Name(), QStringLiteral("Kunden"));
    EXPECT_EQ(projekt.Datei(), file);
    EXPECT_EQ(projekt.Ordner(), folder());
    EXPECT_EQ(projekt.ACTDatenbank(), m_database);
    EXPECT_EQ(projekt.ACTBenutzername(), QStringLiteral("Chris Huffman"));
    // The contacts path comes from TableFilePath with the folder, the stored name and the kind
    // "Kontakte".
    EXPECT_EQ(projekt.FOXKontakt().Datei(), clProjekt::TableFilePath(folder(), "Kunden", "Kontakte"));
    EXPECT_EQ(projekt.FOXKontakt().Datum(), QDateTime(QDate(2026, 12, 9), QTime(14, 3, 5)));
    EXPECT_EQ(projekt.FOXKontakt().UniqueIDFeldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_TRUE(projekt.IsSaved());
    EXPECT_FALSE(projekt.IsChanged());
}

// The extra key SQLStringADODaten checks that a key outside the standard set is also served by the
// single open of the file.
TEST_F(ProjectOpen, TheProjectFileIsReadOnceForAllItsKeys)
{
    GTestScriptedUi ui;
    const QString file = writeProject(QStringLiteral("Kunden.dlx"),
                                      standardLines(m_database) << QStringLiteral("SQLStringADODaten=SELECT 1"),
                                      QStringLiteral("Kunden"));
    // IN_NONBLOCK makes read fail instead of wait once the queue is empty, and that failure is
    // what ends the loop below.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // Closes are watched too: identical events in a row would be merged into one.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN | IN_CLOSE), 0);
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt(file));
    int opens = 0;
    // The buffer is aligned for inotify_event so the casts below read correctly aligned records.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            // Only IN_OPEN bits are counted; the close events are there only to keep the opens
            // from being merged.
            opens += (event->mask & IN_OPEN) != 0;
            // Each record is the fixed header followed by len name bytes, so this step lands on
            // the next record.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(projekt.FOXADODaten().SQLString(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(projekt.FOXKontakt().SyncFeldName(), QStringLiteral("ACTFieldID|1"));
}

// Only the contacts table file exists. Absent keys must give defaults: an empty path, 1970-01-01
// 00:00 for a date and empty strings for field names and the connection.
TEST_F(ProjectOpen, OnlyTheContactsFileNeedsToExistAndAbsentKeysGiveDefaults)
{
    GTestScriptedUi ui;
    const QString file = writeProject(QStringLiteral("Kunden.dlx"), standardLines(m_database), QStringLiteral("Kunden"));
    clProjekt projekt;
    // The table file of the project open before is not taken for this one's.
    projekt.FOXNotiz().setDatei(QStringLiteral("/frueher/Alt_Notizen.fox"));
    ASSERT_TRUE(projekt.OpenProjekt(file));
    // No notes file exists for this project, so its path is empty instead of the stale one set
    // before the open.
    EXPECT_EQ(projekt.FOXNotiz().Datei(), QString());
    EXPECT_EQ(projekt.FOXNotiz().Datum(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    EXPECT_EQ(projekt.FOXGruppen().SyncFeldName(), QString());
    EXPECT_EQ(projekt.FOXADODaten().ConnectionString(), QString());
    EXPECT_FALSE(projekt.IsChanged());
}

// The file name "Umbenannt" differs from the stored name "Kunden". The orders file is created only
// under "Kunden", so finding it proves the stored name is used.
TEST_F(ProjectOpen, TableFilesAreLookedUpUnderTheStoredNameNotTheFileName)
{
    GTestScriptedUi ui;
    const QString file = writeProject(QStringLiteral("Umbenannt.dlx"), standardLines(m_database, "Kunden"), "Kunden");
    // fromUtf8 is needed because the kind contains a non-ASCII character.
    touch(clProjekt::TableFilePath(folder(), "Kunden", QString::fromUtf8("Aufträge")));
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt(file));
    EXPECT_EQ(projekt.Name(), QStringLiteral("Kunden"));
    EXPECT_EQ(projekt.Datei(), file);
    EXPECT_EQ(projekt.FOXAuftrag().Datei(), clProjekt::TableFilePath(folder(), "Kunden", QString::fromUtf8("Aufträge")));
}

// A bare name and a file directly in the root are both refused with the invalid-file message and
// leave the project unsaved. Each pass uses a fresh scripted UI with its own expectation.
TEST_F(ProjectOpen, AFileWithoutFolderOrInTheRootIsRefused)
{
    for (const char *file : {"a.dlx", "/a.dlx"}) {
        GTestScriptedUi ui;
        ui.expectMsgBox(MsgIcon::Exclamation, QString::fromUtf8("Die Datei \"%1\" ist keine gültige Datolux-Projektdatei.")
                                                  .arg(QLatin1String(file)));
        clProjekt projekt;
        EXPECT_FALSE(projekt.OpenProjekt(QLatin1String(file)));
        EXPECT_FALSE(projekt.IsSaved());
    }
}

TEST_F(ProjectOpen, AFileInAFolderRightBelowTheRootPassesThePathCheck)
{
    // "/x/a.dlx" is accepted as far as its path goes (it then fails for want of the file).
    GTestScriptedUi ui;
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Die Datei \"/x/a.dlx\" kann nicht gefunden werden."));
    clProjekt projekt;
    EXPECT_FALSE(projekt.OpenProjekt(QStringLiteral("/x/a.dlx")));
    // After the refusal the folder stays empty; the path check alone does not set it.
    EXPECT_EQ(projekt.Ordner(), QString());
}

// ProjectName is tested in two forms: the key is missing, and the key is present but its value is
// empty.
TEST_F(ProjectOpen, AMissingOrEmptyProjectNameIsRefused)
{
    QStringList withoutName = standardLines(m_database);
    // Drops ProjectName, which is index 0 of standardLines.
    withoutName.removeFirst();
    QStringList emptyName = standardLines(m_database);
    emptyName[0] = QStringLiteral("ProjectName=");
    for (const QStringList &lines : {withoutName, emptyName}) {
        GTestScriptedUi ui;
        const QString file = writeProject(QStringLiteral("Kunden.dlx"), lines, QStringLiteral("Kunden"));
        ui.expectMsgBox(MsgIcon::Exclamation, QString::fromUtf8("Die Datei \"%1\" ist keine gültige "
                                                                "Datolux-Projektdatei.\r\nEs fehlt der Projektname.")
                                                  .arg(file));
        clProjekt projekt;
        EXPECT_FALSE(projekt.OpenProjekt(file));
        // After the refusal the name falls back to "Unbenannt".
        EXPECT_EQ(projekt.Name(), QStringLiteral("Unbenannt"));
    }
}

TEST_F(ProjectOpen, AMissingDatabaseKeyOrFileIsRefused)
{
    {
        GTestScriptedUi ui;
        const QString file = writeProject(QStringLiteral("a.dlx"), {QStringLiteral("ProjectName=Kunden")}, "Kunden");
        // Expected texts match as a part of the shown text (see the ScriptedUi tests), so only the
        // end of the message is pinned here.
        ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("\r\nEs fehlt die ACT!-Datenbank"));
        clProjekt projekt;
        EXPECT_FALSE(projekt.OpenProjekt(file));
        // The message must end right after "ACT!-Datenbank", with no closing period.
        EXPECT_FALSE(ui.records().last().text.endsWith(QLatin1Char('.')));
        // The name read before the refusal is not taken.
        EXPECT_EQ(projekt.Name(), QStringLiteral("Unbenannt"));
    }
    {
        GTestScriptedUi ui;
        // The database path points to a file that is never created.
        const QString gone = path(QStringLiteral("act/Weg.dbf"));
        const QString file = writeProject(QStringLiteral("b.dlx"), standardLines(gone), "Kunden");
        ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Die ACT!-Datenbank \"%1\" kann nicht gefunden werden.").arg(gone));
        clProjekt projekt;
        EXPECT_FALSE(projekt.OpenProjekt(file));
    }
}

TEST_F(ProjectOpen, AMissingContactsTableFileIsRefused)
{
    GTestScriptedUi ui;
    // No stored-name argument is passed, so no contacts table file is created for this project.
    const QString file = writeProject(QStringLiteral("Kunden.dlx"), standardLines(m_database));
    const QString contacts = clProjekt::TableFilePath(folder(), "Kunden", "Kontakte");
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Die Kontaktdaten-Datei \"%1\" kann nicht gefunden werden.").arg(contacts));
    clProjekt projekt;
    EXPECT_FALSE(projekt.OpenProjekt(file));
    EXPECT_FALSE(projekt.IsSaved());
}

// A US-style date "12/24/2025 2:05:07 PM" must read as 24 December 2025 at 14:05:07. The
// unreadable "irgendwann" gives the same 1970-01-01 default as an absent key.
TEST_F(ProjectOpen, ADateOfOtherRegionalSettingsIsReadLenientlyAndAnUnreadableOneCountsAsMissing)
{
    GTestScriptedUi ui;
    QStringList lines = standardLines(m_database);
    // Index 3 is the DataDateKontakte line.
    lines[3] = QStringLiteral("DataDateKontakte=12/24/2025 2:05:07 PM");
    lines << QStringLiteral("DataDateNotizen=irgendwann");
    const QString file = writeProject(QStringLiteral("Kunden.dlx"), lines, QStringLiteral("Kunden"));
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt(file));
    EXPECT_EQ(projekt.FOXKontakt().Datum(), QDateTime(QDate(2025, 12, 24), QTime(14, 5, 7)));
    EXPECT_EQ(projekt.FOXNotiz().Datum(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

TEST_F(ProjectOpen, WithoutAFileTheDialogAsksAndRemembersTheFolder)
{
    QTemporaryDir settingsDir;
    // A temporary options file keeps the remembered folder out of any real settings file.
    setOptionsFile(settingsDir.filePath(QStringLiteral("Datolux.ini")));
    GTestScriptedUi ui;
    const QString file = writeProject(QStringLiteral("Kunden.dlx"), standardLines(m_database), QStringLiteral("Kunden"));
    ui.expectFileDialog(QStringList{file});
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt());
    // The first recorded call is the file dialog, and its request carries the title, the
    // extension, the filters and fileMustExist.
    const platform::FileDialogRequest &request = ui.records().first().fileRequest;
    EXPECT_EQ(request.title, QString::fromUtf8("Datolux-Projekt öffnen"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("dlx"));
    EXPECT_EQ(request.filters, (QStringList{QStringLiteral("Datolux-Projektdatei (*.dlx)"), QStringLiteral("*.dlx")}));
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(projekt.Ordner(), folder());
    // The remembered folder is stored with a trailing slash.
    EXPECT_EQ(GetOption(QStringLiteral("DirProject")).toString(), folder() + QLatin1Char('/'));

    // Cancelling the dialog makes the open fail without any message.
    ui.expectFileDialog(std::nullopt);
    clProjekt cancelled;
    EXPECT_FALSE(cancelled.OpenProjekt());
    // Undoes the options file set above before settingsDir is deleted.
    setOptionsFile(QString());
}

} // namespace
