// Saving a project: the folder choice, the overwrite question, the keys and their order, the table
// files of the two displayed tables, and what survives a save and an open.
#include "FileSizeLimit.h"
#include "ProjectFileFixture.h"
#include "platform/VbError.h"

#include <QMap>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace project;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Adds to the project-file fixture a prepared new project, the path of its first save and a
// snapshot of the folder, which the rollback tests compare before and after a failed save.
class ProjectSave : public ProjectFileTest
{
protected:
    // A new project whose contacts were read.
    void prepare(clProjekt &projekt)
    {
        projekt.setName(QStringLiteral("Kunden"));
        projekt.setACTDatenbank(m_database);
        projekt.setACTBenutzername(QStringLiteral("Chris Huffman"));
        projekt.FOXKontakt().setDatum(QDateTime(QDate(2026, 12, 9), QTime(14, 3, 5)));
        projekt.FOXKontakt().setSyncFeldName(QStringLiteral("ACTFieldID|1"));
        projekt.FOXKontakt().setUniqueIDFeldName(QStringLiteral("ACTFieldID|1"));
        // Fills the upper displayed table as contacts; a save then writes it to the contacts table
        // file.
        fill(*m_upper, QStringLiteral("Kontakte"));
    }
    // A first save names the file after the stored project name in the chosen folder.
    QString projectFile() const { return folder() + QStringLiteral("/Kunden.dlx"); }
    // Every file in the project folder with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> result;
        // QDir::Hidden also takes dot files such as the lock file, so leftovers of a failed save
        // show up in a comparison.
        for (const QString &name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            result.insert(name, read(folder() + QLatin1Char('/') + name));
        return result;
    }
};

TEST_F(ProjectSave, AFirstSaveAsksForTheFolderAndWritesTheProjectAndContactsKeys)
{
    GTestScriptedUi ui;
    ui.expectFolder(folder());
    clProjekt projekt;
    prepare(projekt);
    ASSERT_TRUE(projekt.SaveProjekt());
    EXPECT_EQ(projekt.Datei(), projectFile());
    // The keys are written in this fixed order: the project keys first, then the contacts
    // descriptor.
    EXPECT_EQ(keysOf(projectFile()),
              (QStringList{"ProjectName", "ACTDatabaseName", "ACTDatabaseUser", "DataDateKontakte",
                           "SyncFieldNameKontakte", "UniqueIDFieldNameKontakte"}));
    // The date is written day first, as day.month.year, with a CRLF line end.
    EXPECT_TRUE(read(projectFile()).contains("DataDateKontakte=09.12.2026 14:03:05\r\n"));
    EXPECT_TRUE(QFile::exists(clProjekt::TableFilePath(folder(), "Kunden", "Kontakte")));
    EXPECT_EQ(projekt.FOXKontakt().Datei(), clProjekt::TableFilePath(folder(), "Kunden", "Kontakte"));
    EXPECT_TRUE(projekt.IsSaved());
    EXPECT_FALSE(projekt.IsChanged());
}

// An empty folder answer is a cancel. Nothing is written, no message is expected, and the project
// stays changed.
TEST_F(ProjectSave, ACancelledFolderChoiceSavesNothingAndSaysNothing)
{
    GTestScriptedUi ui;
    ui.expectFolder(QString());
    clProjekt projekt;
    prepare(projekt);
    EXPECT_FALSE(projekt.SaveProjekt());
    EXPECT_FALSE(QFile::exists(projectFile()));
    EXPECT_TRUE(projekt.IsChanged());
}

TEST_F(ProjectSave, NoToTheOverwriteQuestionKeepsTheOldFileAndForgetsTheFolder)
{
    // The old file holds a key, DataDateNotizen, that the new save does not write, so the test can
    // see whether the old content survives.
    touch(projectFile(), "[Options]\r\nProjectName=Alt\r\nDataDateNotizen=01.01.2020\r\n");
    GTestScriptedUi ui;
    ui.expectFolder(folder()).expectMsgBox(
        MsgIcon::Question, QString::fromUtf8("Soll das vorhandene Projekt \"%1\" überschrieben werden?").arg(projectFile()),
        MsgAnswer::No);
    clProjekt projekt;
    prepare(projekt);
    EXPECT_FALSE(projekt.SaveProjekt());
    // After No the chosen folder is dropped, so the next save must ask for it again.
    EXPECT_EQ(projekt.Ordner(), QString());
    EXPECT_TRUE(read(projectFile()).contains("ProjectName=Alt"));

    // The next save asks for the folder again; Yes starts from an empty file.
    ui.expectFolder(folder()).expectMsgBox(MsgIcon::Question, QStringLiteral("überschrieben"), MsgAnswer::Yes);
    ASSERT_TRUE(projekt.SaveProjekt());
    EXPECT_TRUE(read(projectFile()).contains("ProjectName=Kunden"));
    // With Yes the old key is gone, so the new file does not merge into the old one.
    EXPECT_FALSE(keysOf(projectFile()).contains(QStringLiteral("DataDateNotizen")));
    // No ".alt~" backup is left next to the project file after a good save.
    EXPECT_FALSE(QFile::exists(projectFile() + QStringLiteral(".alt~")));
}

// The contacts table file is replaced first. The project file can't be replaced because a folder
// stands in its place, so the contacts file must get its old bytes back.
TEST_F(ProjectSave, AFileThatCannotBeReplacedPutsBackEveryFileReplacedBeforeIt)
{
    const QString contacts = clProjekt::TableFilePath(folder(), "Kunden", "Kontakte");
    touch(contacts, "alte Tabelle");
    // A folder where the project file goes: the table file is replaced first and has to come back.
    QDir(folder()).mkpath(QStringLiteral("Kunden.dlx/voll"));
    GTestScriptedUi ui;
    ui.expectFolder(folder())
        .expectMsgBox(MsgIcon::Question, QStringLiteral("überschrieben"), MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Exclamation,
                      QStringLiteral("Beim Überschreiben der Projektdatei \"%1\" ist ein Fehler aufgetreten.\r\n")
                          .arg(projectFile()));
    clProjekt projekt;
    prepare(projekt);
    EXPECT_FALSE(projekt.SaveProjekt());
    EXPECT_EQ(read(contacts), QByteArray("alte Tabelle"));
    // Only the folder in the way and the restored contacts file remain; no temporary or backup
    // entry is left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Kunden.dlx", "Kunden_Kontakte.fox"}));
    EXPECT_TRUE(projekt.IsChanged());
}

TEST_F(ProjectSave, ASaveThatFailsHalfWayLeavesEveryOldFileAsItWas)
{
    GTestScriptedUi ui;
    ui.expectFolder(folder());
    clProjekt projekt;
    prepare(projekt);
    fill(*m_lower, QStringLiteral("Notizen"));
    ASSERT_TRUE(projekt.SaveProjekt());
    const QMap<QString, QByteArray> before = files();
    // The first save produced three files: the project file and the contacts and notes table
    // files.
    ASSERT_EQ(before.size(), 3);

    // The contacts and the keys change a little; the notes grow past what the disk still takes.
    m_upper->Table()->Objects().Add().setValue(m_upper->Table()->AttributeItem(0), QStringLiteral("Neu"));
    const InfoZoomAttribute text = m_lower->Table()->AttributeItem(0);
    // 2000 rows make the notes table file grow well past the 4096-byte limit set below.
    for (int i = 0; i < 2000; ++i)
        m_lower->Table()->Objects().Add().setValue(text, QStringLiteral("Notiz %1").arg(i));
    projekt.FOXNotiz().setSyncFeldName(QStringLiteral("ACTFieldID|6"));
    // The error box must name the notes table file, the one that fails to write.
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Kunden_Notizen.fox\""));
    bool saved = true;
    {
        FileSizeLimit limit(4096);
        // The test is only meaningful if the limit is really in force, so it stops here if the
        // limit can't be set.
        ASSERT_TRUE(limit.active());
        // The failure may come back as false or be thrown as VbError; both count as an unsaved
        // project.
        try {
            saved = projekt.SaveProjekt();
        } catch (const platform::VbError &) {
            saved = false;
        }
    }
    EXPECT_FALSE(saved);
    const QMap<QString, QByteArray> after = files();
    EXPECT_EQ(after.keys(), before.keys());
    // Every old file must be byte-for-byte as it was, including the contacts and project files,
    // whose new content was valid.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
    EXPECT_TRUE(projekt.IsChanged());
}

TEST_F(ProjectSave, ASaveWhileAnotherProgramHoldsTheProjectsLockIsRefusedAndWritesNothing)
{
    GTestScriptedUi ui;
    ui.expectFolder(folder());
    clProjekt projekt;
    prepare(projekt);
    ASSERT_TRUE(projekt.SaveProjekt());
    const QMap<QString, QByteArray> before = files();
    const QString lockFile = folder() + QStringLiteral("/.datolux.lck");
    // An exclusive flock on the folder's lock file plays the other program holding the lock.
    const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    m_upper->Table()->Objects().Add().setValue(m_upper->Table()->AttributeItem(0), QStringLiteral("Neu"));
    // Marks the project changed after the new row, so the save has something to write.
    projekt.DataChanged();
    ui.expectMsgBox(MsgIcon::Exclamation,
                    QStringLiteral("Das Projekt \"Kunden\" kann jetzt nicht gespeichert werden, denn ein anderes "
                                   "Datolux speichert gerade ein Projekt in diesem Ordner."));
    EXPECT_FALSE(projekt.SaveProjekt());
    ::close(held);
    // The lock file is removed before the comparison because files() lists hidden files and the
    // snapshot was taken before the lock file existed.
    QFile::remove(lockFile);
    EXPECT_TRUE(files() == before);
    EXPECT_TRUE(projekt.IsChanged());
}

TEST_F(ProjectSave, ANameOrDatabaseTheProjectFileCannotHoldIsRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        QString name;
        QString database;
        QString character;
    };
    const QString polish = path(QString::fromUtf8("act/Gdańsk.dbf"));
    // The database file exists, so the refusal can only come from the character "ń" in its path.
    touch(polish);
    for (const Case &c : {Case{QString::fromUtf8("Łódź"), m_database, QString::fromUtf8("Ł")},
                          Case{QStringLiteral("Kunden"), polish, QString::fromUtf8("ń")}}) {
        GTestScriptedUi ui;
        // The message must name the project file the save would have written.
        const QString file = folder() + QLatin1Char('/') + c.name + QStringLiteral(".dlx");
        ui.expectFolder(folder()).expectMsgBox(
            MsgIcon::Exclamation, QStringLiteral("das Zeichen \"%1\"").arg(c.character), MsgAnswer::OK);
        clProjekt projekt;
        prepare(projekt);
        projekt.setName(c.name);
        projekt.setACTDatenbank(c.database);
        EXPECT_FALSE(projekt.SaveProjekt());
        EXPECT_TRUE(ui.records().last().text.contains(file)) << ui.records().last().text.toStdString();
        // Nothing at all, not even a hidden file, may be written before the refusal.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_TRUE(projekt.IsChanged());
    }
}

// Each bad answer gets an error box naming the problem and then the same question again. The
// second answer, "Kunden Nord", is taken.
TEST_F(ProjectSave, AProjectNameThatCannotNameItsFilesIsRefusedWhenEnteredAndAskedAgain)
{
    for (const auto &[answer, problem] :
         {std::pair{QString::fromUtf8("Łódź"), QString::fromUtf8("\"Ł\"")},
          std::pair{QStringLiteral("\"Kunden\""), QStringLiteral("\" an")},
          std::pair{QStringLiteral("'Kunden'"), QStringLiteral("' an")},
          std::pair{QStringLiteral("a/b"), QStringLiteral("\"/\"")},
          std::pair{QStringLiteral("..\\Oben"), QStringLiteral("\"\\\"")},
          std::pair{QStringLiteral(".Kunden"), QStringLiteral("Punkt")},
          std::pair{QStringLiteral("Kunden?"), QStringLiteral("\"?\"")},
          std::pair{QStringLiteral("Kun*den"), QStringLiteral("\"*\"")},
          std::pair{QStringLiteral("Kun\x7f den"), QStringLiteral("\"Kun[Code 127] den\" kann nicht")},
          std::pair{QString(105, QChar(0xe4)), QString(40, QChar(0xe4)) + QString::fromUtf8("…\" (105 Zeichen)")}}) {
        GTestScriptedUi ui;
        ui.expectInputBox(QStringLiteral("Projektnamen"), answer)
            .expectMsgBox(MsgIcon::Exclamation, problem)
            .expectInputBox(QStringLiteral("Projektnamen"), QStringLiteral("Kunden Nord"));
        clProjekt projekt;
        projekt.InputName(QStringLiteral("Kunden"));
        EXPECT_EQ(projekt.Name(), QStringLiteral("Kunden Nord"));
    }
}

TEST_F(ProjectSave, ExternalDataKeysFollowInTheirOrderAndUnsetValuesRemoveTheirKeys)
{
    GTestScriptedUi ui;
    ui.expectFolder(folder());
    clProjekt projekt;
    prepare(projekt);
    fill(*m_lower, QStringLiteral("ADODaten"));
    // The connection string is over 300 characters long, to check that a long value survives the
    // round trip.
    const QString longConnection = QStringLiteral("Driver=SQLite3;Database=/daten/") + QString(300, QLatin1Char('x')) +
                                   QStringLiteral(".db;NoCreat=1");
    projekt.FOXADODaten().setConnectionString(longConnection);
    ASSERT_TRUE(projekt.SaveProjekt());
    // mid(6) skips the six project and contacts keys; the ADODaten keys follow in this order.
    EXPECT_EQ(keysOf(projectFile()).mid(6),
              (QStringList{"DataDateADODaten", "SyncFieldNameADODaten", "UniqueIDFieldNameADODaten",
                           "ConnectionStringADODaten"}));
    EXPECT_TRUE(QFile::exists(clProjekt::TableFilePath(folder(), "Kunden", "ADODaten")));

    // The long connection string and the empty query survive an open; unset again, the key goes.
    projekt.FOXADODaten().setSQLString(QString());
    ASSERT_TRUE(projekt.SaveProjekt());
    EXPECT_TRUE(keysOf(projectFile()).contains(QStringLiteral("SQLStringADODaten")));
    clProjekt opened;
    ASSERT_TRUE(opened.OpenProjekt(projectFile()));
    EXPECT_EQ(opened.FOXADODaten().ConnectionString(), longConnection);
    EXPECT_EQ(opened.FOXADODaten().SQLString(), QString());
    EXPECT_EQ(opened.FOXADODaten().Datei(), clProjekt::TableFilePath(folder(), "Kunden", "ADODaten"));

    // A project with only its name, folder and file set saves without asking for a folder, and its
    // unset ADODaten values remove their keys from the file.
    clProjekt unset;
    unset.setName(QStringLiteral("Kunden"));
    unset.setOrdner(folder());
    unset.setDatei(projectFile());
    ASSERT_TRUE(unset.SaveProjekt());
    EXPECT_FALSE(keysOf(projectFile()).contains(QStringLiteral("ConnectionStringADODaten")));
    EXPECT_FALSE(keysOf(projectFile()).contains(QStringLiteral("SQLStringADODaten")));
}

// A project opened from "Anders.dlx" is saved back into that file; no "Kunden.dlx" is created.
TEST_F(ProjectSave, AnOpenedProjectIsWrittenIntoItsFileWhateverItsName)
{
    GTestScriptedUi ui;
    const QString file = writeProject(QStringLiteral("Anders.dlx"),
                                      {QStringLiteral("ProjectName=Kunden"), QStringLiteral("ACTDatabaseName=") + m_database,
                                       QStringLiteral("DataDateNotizen=01.02.2020")},
                                      QStringLiteral("Kunden"));
    clProjekt projekt;
    ASSERT_TRUE(projekt.OpenProjekt(file));
    fill(*m_upper, QStringLiteral("Kontakte"));
    projekt.DataChanged();
    ASSERT_TRUE(projekt.SaveProjekt());
    EXPECT_FALSE(QFile::exists(projectFile()));
    EXPECT_EQ(keysOf(file).first(), QStringLiteral("ProjectName"));
    // The keys of a kind not displayed stay as an earlier save left them.
    EXPECT_TRUE(read(file).contains("DataDateNotizen=01.02.2020"));
    EXPECT_TRUE(keysOf(file).contains(QStringLiteral("DataDateKontakte")));
}

// Dates, sync field names and the user must read back exactly as they were saved.
TEST_F(ProjectSave, SavedDatesAndNamesOpenAgainUnchanged)
{
    GTestScriptedUi ui;
    ui.expectFolder(folder());
    clProjekt projekt;
    prepare(projekt);
    fill(*m_lower, QStringLiteral("Notizen"));
    projekt.FOXNotiz().setDatum(QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
    projekt.FOXNotiz().setSyncFeldName(QStringLiteral("ACTFieldID|6"));
    ASSERT_TRUE(projekt.SaveProjekt());
    clProjekt opened;
    ASSERT_TRUE(opened.OpenProjekt(projectFile()));
    EXPECT_EQ(opened.FOXKontakt().Datum(), projekt.FOXKontakt().Datum());
    EXPECT_EQ(opened.FOXNotiz().Datum(), QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
    EXPECT_EQ(opened.FOXNotiz().SyncFeldName(), QStringLiteral("ACTFieldID|6"));
    EXPECT_EQ(opened.ACTBenutzername(), QStringLiteral("Chris Huffman"));
}

} // namespace
