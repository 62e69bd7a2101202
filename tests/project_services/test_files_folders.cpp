// File and folder existence tests, the folder choice, and files replaced together.
#include "GTestScriptedUi.h"
#include "IniTestFiles.h"
#include "platform/FileTransaction.h"
#include "project/modINIFile.h"

#include <QDir>

using namespace project;

namespace {

using platform::FileTransaction;

class FilesFolders : public IniFileTest
{
protected:
    // The test hook is cleared after each test, so a hook that fails steps cannot affect the next
    // test.
    void TearDown() override { FileTransaction::setTestHook({}); }
    GTestScriptedUi m_ui;
};

TEST_F(FilesFolders, DirExistsWithAndWithoutTrailingSeparator)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Ordner"));
    EXPECT_TRUE(DirExists(path("Ordner")));
    EXPECT_TRUE(DirExists(path("Ordner") + "/"));
    EXPECT_FALSE(DirExists(path("Fehlt")));
    // An empty path is not a folder.
    EXPECT_FALSE(DirExists(""));
}

TEST_F(FilesFolders, DirExistsOfAFileIsFalseAndFileExistsOfAFolderIsFalse)
{
    const QString file = write("x", "datei.txt");
    EXPECT_FALSE(DirExists(file));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(m_dir.path()));
}

TEST_F(FilesFolders, FileExistsOfEmptyOrMissingNameIsFalseWithoutBox)
{
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(path("fehlt.dbf")));
    EXPECT_FALSE(FileExists(path("fehlt/fehlt.dbf")));
    // Missing files, even in a missing folder, give false without any message box.
    EXPECT_TRUE(m_ui.records().isEmpty());
}

TEST_F(FilesFolders, FileExistsWithWildcardsNeedsOneMatchingFile)
{
    write("x", "Firma.hdb");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Ordner.dbf"));
    EXPECT_TRUE(FileExists(path("*.hdb")));
    EXPECT_TRUE(FileExists(path("Firm?.hdb")));
    // A wildcard needs a matching file; a matching folder is not enough.
    EXPECT_FALSE(FileExists(path("*.dbf"))); // only a folder matches
    EXPECT_FALSE(FileExists(path("*.gdb")));
}

TEST_F(FilesFolders, FileExistsIgnoresHiddenFiles)
{
    write("x", ".Firma.hdb");
    write("x", ".versteckt");
    // Hidden files are skipped whether named directly or matched by a wildcard, including "*" and
    // ".*".
    for (const char *name : {".Firma.hdb", ".versteckt", "*.hdb", "*Firma*", "*", ".*"})
        EXPECT_FALSE(FileExists(path(name))) << name;
    write("x", "Firma.hdb");
    EXPECT_TRUE(FileExists(path("*.hdb")));
}

TEST_F(FilesFolders, BrowseForFolderReturnsTheChoiceOrEmptyOnCancel)
{
    // The answers are given in order; the empty second one is a cancel, which returns an empty
    // string.
    m_ui.expectFolder("/home/anwender/Projekte");
    m_ui.expectFolder("");
    EXPECT_EQ(BrowseForFolder(QString::fromUtf8("Bitte wählen Sie den Ordner")), "/home/anwender/Projekte");
    EXPECT_EQ(BrowseForFolder(QString::fromUtf8("Bitte wählen Sie den Ordner")), "");
    ASSERT_EQ(m_ui.records().size(), 2);
    // The prompt is recorded as the text of the call.
    EXPECT_EQ(m_ui.records().at(0).text, QString::fromUtf8("Bitte wählen Sie den Ordner"));
}

// eins and drei exist and zwei is new. After the failure the two old files must be back and zwei
// must not exist.
TEST_F(FilesFolders, AReplacementThatFailsHalfWayPutsBackEveryFileAlreadyReplaced)
{
    const QString first = write("alt 1", "eins.txt");
    const QString third = write("alt 3", "drei.txt");
    platform::FileTransaction transaction;
    ASSERT_TRUE(transaction.write(first, "neu 1"));
    ASSERT_TRUE(transaction.write(path("zwei.txt"), "neu 2"));
    ASSERT_TRUE(transaction.write(third, "neu 3"));
    // The second rename fails after the first one was done.
    FileTransaction::setTestHook(
        [](FileTransaction::Step step, int index) { return step != FileTransaction::Step::Rename || index != 1; });
    EXPECT_FALSE(transaction.commit());
    EXPECT_TRUE(transaction.errorString().contains(QStringLiteral("zwei.txt\" kann nicht ersetzt werden")))
        << transaction.errorString().toStdString();
    EXPECT_TRUE(transaction.errorString().endsWith(QStringLiteral("Alle alten Dateien sind unverändert.")));
    EXPECT_EQ(readBytes(first), "alt 1");
    EXPECT_EQ(readBytes(third), "alt 3");
    // Exactly the two old files remain: no zwei.txt and no temporary or backup file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"drei.txt", "eins.txt"}));
}

TEST_F(FilesFolders, AFailedFolderSyncFailsTheCommitAndAnOldFileLeftIsReportedAndGoesAtRecovery)
{
    using Step = FileTransaction::Step;
    // A failed folder sync fails the commit, and recovery restores the old contents. A failed
    // backup removal still commits but reports the old file it left, which recovery then removes.
    for (const auto &[failing, committed, message] :
         {std::tuple{Step::Sync, false, "Der Ordner"},
          std::tuple{Step::RemoveBackup, true, "kann nicht gelöscht werden"}}) {
        const QString first = write("alt 1", "eins.txt");
        const QString second = write("alt 2", "zwei.txt");
        const QString journal = path(".eins.txt.jnl");
        // The hook captures the failing step by value and fails only its call with index 1.
        FileTransaction::setTestHook([step = failing](Step s, int index) { return s != step || index != 1; });
        // A journal path is given so recover can later finish or undo this commit.
        FileTransaction transaction(journal);
        ASSERT_TRUE(transaction.write(first, "neu 1") && transaction.write(second, "neu 2"));
        EXPECT_EQ(transaction.commit(), committed);
        EXPECT_TRUE(transaction.errorString().contains(QString::fromUtf8(message)))
            << transaction.errorString().toStdString();
        // The hook is cleared first so recovery runs without injected failures.
        FileTransaction::setTestHook({});
        QString error;
        bool untrusted = false;
        EXPECT_TRUE(FileTransaction::recover(journal, {"eins.txt", "zwei.txt"}, &error, &untrusted))
            << error.toStdString();
        EXPECT_EQ(readBytes(first), committed ? "neu 1" : "alt 1");
        EXPECT_EQ(readBytes(second), committed ? "neu 2" : "alt 2");
        // After recovery only the two files remain, with no backups and no journal.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"eins.txt", "zwei.txt"}));
    }
}

} // namespace
