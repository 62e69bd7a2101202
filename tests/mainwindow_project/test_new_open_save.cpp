// New project, save with its folder choice and overwrite question, and open (menu, file dialog and
// the command line at start-up), driven headless through the main window.
#include "ProjectCommandFixture.h"

#include "platform/FileLock.h"
#include "project/modINIFile.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>

using platform::MsgAnswer;
using platform::MsgIcon;
using Step = platform::FileTransaction::Step;

namespace {

using NewProject = ProjectCommandFixture;

TEST_F(NewProject, ChoosesTheDatabaseReadsTheChosenFieldsAndLeavesTheProjectChangedNotSaved)
{
    newProject();
    // The first record of the scripted UI is the file dialog that chose the database; its request
    // is checked field by field.
    const platform::FileDialogRequest &request = ui.records().first().fileRequest;
    EXPECT_EQ(request.title, QString::fromUtf8("ACT!-Datenbank auswählen"));
    EXPECT_EQ(request.filters, (QStringList{QStringLiteral("ACT!-Datenbank (*.dbf)"), QStringLiteral("*.dbf")}));
    EXPECT_EQ(request.defaultExt, QStringLiteral("dbf"));
    EXPECT_TRUE(request.fileMustExist);
    // The chosen database's folder is stored in the options under DirACTDatabase, with a trailing
    // slash.
    EXPECT_EQ(options.value(QStringLiteral("DirACTDatabase")).toString(), s_databases->path() + QLatin1Char('/'));

    // 60 contacts and the three attributes of the fields that newProject chose.
    EXPECT_EQ(upperRows(), 60);
    EXPECT_EQ(upperAttributes(), (QStringList{"Eindeutige ID", "Firma", "Ort"}));
    EXPECT_EQ(window->InfoZoomKontakt()->Tag(), QStringLiteral("Kontakte"));
    const project::clProjekt &projekt = *modHaupt::Projekt;
    EXPECT_EQ(projekt.Name(), QStringLiteral("Kunden"));
    EXPECT_EQ(projekt.ACTDatenbank(), singleDb());
    // Both keys of the contacts table are the same field, ACTFieldID|1.
    EXPECT_EQ(projekt.FOXKontakt().UniqueIDFeldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_EQ(projekt.FOXKontakt().SyncFeldName(), QStringLiteral("ACTFieldID|1"));
    // A new project counts as changed but is not saved until the first save writes it.
    EXPECT_TRUE(projekt.IsChanged());
    EXPECT_FALSE(projekt.IsSaved());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datolux - Kunden"));
    EXPECT_EQ(window->ACTDBPanel()->text(), QStringLiteral("Einzel.dbf"));
    EXPECT_EQ(window->StatusPanel()->text(), QString());
    EXPECT_TRUE(enabled("mnuSaveProject"));
    EXPECT_TRUE(enabled("mnuData"));
    EXPECT_TRUE(window->Toolbar()->isEnabled());
}

TEST_F(NewProject, TheProposedNameIsTheDatabaseNameWithoutItsExtension)
{
    // The scripted answers are used in order: the database, a cancelled name box, and a field
    // choice that ticks Firma.
    ui.expectFileDialog(QStringList{singleDb()})
        .expectInputBox(QStringLiteral("Projektnamen"), std::nullopt)
        .expectModal(tick({QStringLiteral("Firma")}));
    run("mnuNewProject");
    // A cancelled name keeps the new project's initial name.
    EXPECT_EQ(modHaupt::Projekt->Name(), QStringLiteral("Unbenannt"));
    EXPECT_EQ(upperRows(), 60);
}

TEST_F(NewProject, ACancelledDatabaseChoiceClosesTheProjectAfterTheSaveQuestion)
{
    newProject();
    // The changed project from newProject is asked about first; No drops its changes, and then the
    // database choice is cancelled.
    ui.expectMsgBox(MsgIcon::Question,
                    QString::fromUtf8("Sollen zuvor die Änderungen im Projekt \"Kunden\" gespeichert werden?"),
                    MsgAnswer::No)
        .expectFileDialog(std::nullopt);
    run("mnuNewProject");
    EXPECT_EQ(modHaupt::Projekt->Name(), QStringLiteral("Unbenannt"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    // The cancelled choice closes the project, so no contacts object is left and the upper table
    // is empty.
    EXPECT_EQ(modHaupt::Kontakte, nullptr);
    EXPECT_EQ(upperRows(), 0);
    EXPECT_EQ(window->ACTDBPanel()->text(), QString());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datolux - Unbenannt"));
    EXPECT_FALSE(enabled("mnuData"));
}

TEST_F(NewProject, ACancelledFieldChoiceAbandonsTheProjectThoughTheDatabaseWasOpen)
{
    // The name is given this time, but the field dialog is cancelled after the database was
    // already opened.
    ui.expectFileDialog(QStringList{singleDb()})
        .expectInputBox(QStringLiteral("Projektnamen"), QStringLiteral("Kunden"))
        .expectModal(cancelFields());
    run("mnuNewProject");
    // Cancelling the fields still leaves no contacts object behind and returns to the untitled,
    // unchanged project.
    EXPECT_EQ(modHaupt::Kontakte, nullptr);
    EXPECT_EQ(modHaupt::Projekt->Name(), QStringLiteral("Unbenannt"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    // The toolbar and the file menu stay usable after the abandoned command.
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    EXPECT_TRUE(enabled("mnuDatei"));
}

TEST_F(NewProject, ADatabaseThatDoesNotOpenEndsInTheEmptyProjectAndNoSaveReachesThePreviousFiles)
{
    savedProject(QStringLiteral("A"));
    // Folder A holds only the project file and the contacts table; their bytes are kept for
    // comparison after the save below.
    const QStringList files = QDir(folder(QStringLiteral("A"))).entryList(QDir::Files);
    ASSERT_EQ(files, (QStringList{"Kunden.dlx", "Kunden_Kontakte.fox"}));
    QList<QByteArray> before;
    for (const QString &file : files)
        before << read(folder(QStringLiteral("A/")) + file);
    // Rejecting the modal shown for the multi-user database keeps that database from opening.
    ui.expectFileDialog(QStringList{multiDb()}).expectModal([](QDialog *d) {
        d->reject();
        return int(QDialog::Rejected);
    });
    run("mnuNewProject");
    EXPECT_EQ(modHaupt::Projekt->Name(), QStringLiteral("Unbenannt"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(modHaupt::Kontakte, nullptr);
    EXPECT_EQ(upperRows(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datolux - Unbenannt"));
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    // The empty project left behind offers no save.
    EXPECT_FALSE(enabled("mnuSaveProject"));

    // Even a save asked for anyway only asks for a folder of its own.
    ui.expectFolder(QString());
    run("mnuSaveProject");
    // A's file list and every file's bytes are unchanged, so the previous project's files were not
    // taken as the save's target.
    EXPECT_EQ(QDir(folder(QStringLiteral("A"))).entryList(QDir::Files), files);
    for (int i = 0; i < files.size(); ++i)
        EXPECT_TRUE(read(folder(QStringLiteral("A/")) + files[i]) == before[i]) << files[i].toStdString();
}

// Fixture whose helpers build saved projects, run saves in child processes that are killed at a
// chosen step, and take snapshots of folders for byte-by-byte comparison.
class SaveProject : public ProjectCommandFixture
{
protected:
    // The saved project Kunden in folder A with its contacts and its notes read anew.
    void savedWithNotes()
    {
        savedProject(QStringLiteral("A"));
        // The notes question is answered Yes; the second save then writes the notes table as well,
        // so A ends with three files.
        ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Notizen neu"), MsgAnswer::Yes);
        run("mnuReadNotes");
        run("mnuSaveProject");
    }
    // Opens the project in dir, changes both tables and a key, and saves it with hook in place.
    void changeAndSave(const QString &dir, std::function<bool(Step, int)> hook = {})
    {
        // Opened by path, without a file dialog.
        window->OpenProject(dir + QStringLiteral("/Kunden.dlx"));
        run("mnuReadNotes");
        // Renaming attribute 1 in both tables and changing the notes' sync field makes the
        // contacts, notes and project files all differ from before, which the kill test asserts
        // for each file.
        window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(QStringLiteral("Unternehmen"));
        window->InfoZoomExtra()->Table()->AttributeItem(1).setName(QStringLiteral("Inhalt"));
        modHaupt::Projekt->FOXNotiz().setSyncFeldName(QStringLiteral("ACTFieldID|6"));
        // The hook decides per step and index, and returning false makes that step fail. It stays
        // set after this save until the next setTestHook call; the empty default interferes with
        // no step.
        platform::FileTransaction::setTestHook(std::move(hook));
        run("mnuSaveProject");
    }
    void copyFolder(const QString &from, const QString &to)
    {
        // Creates the target under the work folder; hidden files such as a journal or lock are
        // copied too, subfolders are not.
        QDir(m_work.path()).mkpath(to);
        for (const QString &name : QDir(folder(from)).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(folder(from + QLatin1Char('/') + name), folder(to + QLatin1Char('/') + name));
    }
    // The child's part of the tests that kill a save; true in the child.
    bool inKilledChild()
    {
        // Set only by killedSave for the child; in the parent it is empty, and the test runs its
        // normal body.
        const QByteArray steps = qgetenv("DATOLUX_KILL_AT");
        if (steps.isEmpty())
            return false;
        // Killed at one step, after another step failed.
        const QList<QByteArray> at = steps.split(' ');
        changeAndSave(qEnvironmentVariable("DATOLUX_KILL_DIR"), [at](Step step, int index) {
            // SIGKILL ends the child at once, without any cleanup, as a crash in the middle of the
            // save would.
            if (int(step) == at[0].toInt() && index == at[1].toInt())
                ::raise(SIGKILL);
            // Every other step goes through; only the named failing one returns false.
            return int(step) != at[2].toInt() || index != at[3].toInt();
        });
        // Reaching this line means the kill step never came; returning true still keeps the
        // calling test from running its parent part in the child.
        ADD_FAILURE() << "the save ended without the kill";
        return true;
    }
    // A copy of folder A whose save by changeAndSave in a child was killed at a step.
    void killedSave(const QString &dir, Step step, int index, Step failing = Step::Journal, int failingIndex = -1)
    {
        // The child works on its own copy of A, so A keeps the old files for comparison.
        copyFolder(QStringLiteral("A"), dir);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The four integers separated by spaces, in the order that inKilledChild splits and reads
        // them.
        environment.insert(QStringLiteral("DATOLUX_KILL_AT"),
                           QStringLiteral("%1 %2 %3 %4").arg(int(step)).arg(index).arg(int(failing)).arg(failingIndex));
        environment.insert(QStringLiteral("DATOLUX_KILL_DIR"), folder(dir));
        // A killed child cannot remove its own temporary folders: they go with this test's.
        QDir().mkpath(folder(dir + QStringLiteral("-tmp")));
        environment.insert(QStringLiteral("TMPDIR"), folder(dir + QStringLiteral("-tmp")));
        child.setProcessEnvironment(environment);
        // The child's test output is discarded; only how it ended matters.
        child.setStandardOutputFile(QProcess::nullDevice());
        runThisTest(child);
        // Up to two minutes for the child to start, open, save and be killed.
        ASSERT_TRUE(child.waitForFinished(120000));
        // Both checks together show that the child died by the kill and did not end normally.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << dir.toStdString();
        EXPECT_EQ(child.exitCode(), SIGKILL) << dir.toStdString();
    }
    static void runThisTest(QProcess &child)
    {
        // The running test's own suite and name select exactly this test in the child, which then
        // takes the child branch through the environment.
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    }
    // Every file below the work folder but those in the folder except, hidden ones too, with its
    // bytes; a link with where it points.
    QMap<QString, QByteArray> tree(const QString &except = QString()) const
    {
        QMap<QString, QByteArray> result;
        QDirIterator it(m_work.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The slash after the folder keeps a sibling such as "Kill1-Kopie" from counting as
            // below "Kill1".
            if (except.isEmpty() || !path.startsWith(folder(except) + QLatin1Char('/')))
                result.insert(path, it.fileInfo().isSymLink() ? "-> " + QFile::encodeName(it.fileInfo().symLinkTarget())
                                                              : read(path));
        }
        return result;
    }
    // Every file in dir, hidden ones too, with its bytes.
    QMap<QString, QByteArray> files(const QString &dir)
    {
        QMap<QString, QByteArray> result;
        // Only the top level of dir, keyed by bare file name, so snapshots of folders at different
        // paths compare equal when their files match.
        for (const QString &name : QDir(folder(dir)).entryList(QDir::Files | QDir::Hidden))
            result.insert(name, read(folder(dir + QLatin1Char('/') + name)));
        return result;
    }
};

TEST_F(SaveProject, AFirstSaveAsksForTheFolderAndWritesProjectAndContactsFile)
{
    savedProject(QStringLiteral("A"));
    const QString file = folder(QStringLiteral("A/Kunden.dlx"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("A/Kunden_Kontakte.fox"))));
    EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Das Projekt \"Kunden\" wurde gespeichert."));
    EXPECT_TRUE(modHaupt::Projekt->IsSaved());
    EXPECT_FALSE(enabled("mnuSaveProject"));
    EXPECT_TRUE(enabled("mnuSaveAsProject"));
    EXPECT_TRUE(enabled("mnuCloseProject"));
    EXPECT_FALSE(window->ToolButton(QStringLiteral("btnSave"))->isEnabled());
}

TEST_F(SaveProject, TheOverwriteQuestionNoKeepsTheOldProjectAndYesReplacesIt)
{
    savedProject(QStringLiteral("A"));
    const QString file = folder(QStringLiteral("A/Kunden.dlx"));
    // A key written into the saved project file serves as a marker: it survives only if the file
    // is not replaced.
    ASSERT_TRUE(project::INIWriteSetting(QStringLiteral("Options"), QStringLiteral("DataDateNotizen"),
                                         QStringLiteral("01.01.2020"), file));
    newProject();
    // The new project's first save chooses A, where a project of the same name exists, and No is
    // answered to the overwrite question.
    ui.expectFolder(folder(QStringLiteral("A")))
        .expectMsgBox(MsgIcon::Question, QStringLiteral("überschrieben werden?"), MsgAnswer::No);
    run("mnuSaveProject");
    // Refusing counts as a failed save: the old file keeps its marker, and the project still has
    // no folder.
    EXPECT_EQ(window->StatusPanel()->text(),
              QStringLiteral("Es ist ein Fehler beim Speichern des Projektes \"Kunden\" aufgetreten."));
    EXPECT_TRUE(read(file).contains("DataDateNotizen"));
    EXPECT_EQ(modHaupt::Projekt->Ordner(), QString());

    // The same save answered Yes replaces the file, and the marker is gone.
    ui.expectFolder(folder(QStringLiteral("A")))
        .expectMsgBox(MsgIcon::Question, QStringLiteral("überschrieben werden?"), MsgAnswer::Yes);
    run("mnuSaveProject");
    EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Das Projekt \"Kunden\" wurde gespeichert."));
    EXPECT_FALSE(read(file).contains("DataDateNotizen"));
}

TEST_F(SaveProject, ANewProjectOverAnotherReplacesItWholeAndAFailedTryLeavesItAsItWas)
{
    savedWithNotes();
    const QMap<QString, QByteArray> old = files(QStringLiteral("A"));
    // The project file, the contacts and the notes.
    ASSERT_EQ(old.size(), 3);
    newProject();
    // The project file's rename, after the contacts were replaced and the notes file removed, fails.
    platform::FileTransaction::setTestHook([](Step step, int index) { return step != Step::Rename || index != 2; });
    // Overwriting A is confirmed, then the failing rename brings an error message.
    ui.expectFolder(folder(QStringLiteral("A")))
        .expectMsgBox(MsgIcon::Question, QStringLiteral("überschrieben werden?"), MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Beim Überschreiben der Projektdatei"));
    run("mnuSaveProject");
    // A byte-for-byte match with the old three files: both the contacts already replaced and the
    // notes file already removed were undone.
    EXPECT_TRUE(files(QStringLiteral("A")) == old);

    // Without the hook the same save goes through; the new project has no notes, so the old notes
    // table goes and the project file no longer mentions notes.
    platform::FileTransaction::setTestHook({});
    run("mnuSaveProject");
    EXPECT_EQ(files(QStringLiteral("A")).keys(), (QStringList{"Kunden.dlx", "Kunden_Kontakte.fox"}));
    EXPECT_FALSE(read(folder(QStringLiteral("A/Kunden.dlx"))).contains("Notizen"));
    run("mnuCloseProject");
    // Reopened, the project has no notes file and no notes sync field.
    window->OpenProject(folder(QStringLiteral("A/Kunden.dlx")));
    EXPECT_EQ(modHaupt::Projekt->FOXNotiz().Datei(), QString());
    EXPECT_EQ(modHaupt::Projekt->FOXNotiz().SyncFeldName(), QString());
}

TEST_F(SaveProject, AKillAtAnyStepOfASaveOpensAsTheWholeOldOrTheWholeNewProject)
{
    // In the child process this runs the killed save and ends the test there.
    if (inKilledChild())
        return;
    savedWithNotes();
    const QMap<QString, QByteArray> old = files(QStringLiteral("A"));
    // A save of an unkilled copy gives the new contents that every kill must end in, unless it
    // ends in the old ones.
    copyFolder(QStringLiteral("A"), QStringLiteral("Neu"));
    changeAndSave(folder(QStringLiteral("Neu")));
    const QMap<QString, QByteArray> saved = files(QStringLiteral("Neu"));
    ASSERT_EQ(saved.keys(), old.keys());
    for (const QString &name : old.keys())
        ASSERT_NE(saved[name], old[name]) << name.toStdString();

    // One kill: where the child dies, which step failed before that, whether reopening must give
    // the new project rather than the old, and a step that fails during the recovery.
    struct Kill
    {
        Step step;
        int index;
        Step failing;
        int failingIndex;
        bool isNew;
        // A step of the recovery that fails as well (index -1: none).
        Step recoveryFailing = Step::Journal;
        int recoveryIndex = -1;
    };
    // Paired with the index -1, Journal names no step.
    const Step none = Step::Journal;
    int row = 0;
    for (const Kill &kill : {Kill{Step::Journal, 0, none, -1, false}, Kill{Step::Rename, 0, none, -1, true},
                             Kill{Step::Rename, 1, none, -1, true}, Kill{Step::Rename, 2, none, -1, true},
                             Kill{Step::Sync, 1, none, -1, true}, Kill{Step::RemoveBackup, 1, none, -1, true},
                             Kill{Step::Undo, 0, Step::Rename, 2, false},
                             // After the first rename, before the second file's old one is kept; the
                             // recovery then fails at the last rename.
                             Kill{Step::Backup, 1, none, -1, false, Step::Rename, 2}}) {
        const QString dir = QStringLiteral("Kill%1").arg(++row);
        // Each row works in its own folder: Kill1, Kill2 and so on.
        killedSave(dir, kill.step, kill.index, kill.failing, kill.failingIndex);
        const QMap<QString, QByteArray> crashed = files(dir);
        // The hook now acts on the open that recovers the folder, making the row's recovery step
        // fail if it names one.
        platform::FileTransaction::setTestHook(
            [kill](Step step, int index) { return step != kill.recoveryFailing || index != kill.recoveryIndex; });
        // A copy recovers from its own files and leaves the original alone; so does the folder moved.
        copyFolder(dir, dir + QStringLiteral("-Kopie"));
        ASSERT_TRUE(QDir(m_work.path()).rename(dir, dir + QStringLiteral("-verschoben")));
        // The copy is opened first, while the moved original still holds the crashed files.
        for (const QString &opened : {dir + QStringLiteral("-Kopie"), dir + QStringLiteral("-verschoben")}) {
            window->OpenProject(folder(opened + QStringLiteral("/Kunden.dlx")));
            EXPECT_EQ(window->StatusPanel()->text(), QString::fromUtf8("Das Projekt \"Kunden\" wurde geöffnet."))
                << opened.toStdString();
            const QMap<QString, QByteArray> after = files(opened);
            // Hidden files are compared too, so the folder must hold exactly the old or exactly
            // the new set, with nothing left over.
            EXPECT_TRUE(after == (kill.isNew ? saved : old))
                << opened.toStdString() << ": " << after.keys().join(' ').toStdString();
            if (opened.endsWith(QStringLiteral("-Kopie"))) {
                // Recovering the copy must not have touched the moved folder, which still holds
                // the crashed files.
                EXPECT_TRUE(files(dir + QStringLiteral("-verschoben")) == crashed) << row;
            }
        }
        // Cleared so that no later open or save in this process meets this row's recovery hook.
        platform::FileTransaction::setTestHook({});
    }
}

TEST_F(SaveProject, AJournalThatNamesMoreThanTheProjectsOwnFilesIsRefusedAndTouchesNothing)
{
    // In the child process this runs the killed save and ends the test there.
    if (inKilledChild())
        return;
    savedWithNotes();
    // A folder left by a save killed at rename index 1, with its journal; each case starts from a
    // copy of it.
    killedSave(QStringLiteral("Absturz"), Step::Rename, 1);
    QDir(m_work.path()).mkpath(QStringLiteral("Opfer"));
    const QString victim = folder(QStringLiteral("Opfer/opfer.fox"));
    // An empty file outside every project folder, which no open may touch.
    QFile(victim).open(QIODevice::WriteOnly);
    const QString cwd = QDir::currentPath();
    // What the journal names in place of the notes' table file, or how the journal itself is spoilt.
    const QStringList cases{victim,
                            QStringLiteral("../Opfer/opfer.fox"),
                            QStringLiteral("Opfer/opfer.fox"),
                            QStringLiteral("Andere.dlx"),
                            QStringLiteral("Andere_Kontakte.fox"),
                            QStringLiteral("<Verknüpfung>"),
                            QStringLiteral("<übergroß>")};
    for (const QString &spoilt : cases) {
        SCOPED_TRACE(spoilt.toStdString());
        // Each case gets its own folder, Fall0, Fall1 and so on, from its index in the list.
        const QString dir = QStringLiteral("Fall%1").arg(cases.indexOf(spoilt));
        copyFolder(QStringLiteral("Absturz"), dir);
        // The killed save's lock file, which any open removes.
        QFile::remove(folder(dir + QStringLiteral("/.datolux.lck")));
        // A second project's files stand beside Kunden's, so naming them in the journal points at
        // real files of another project.
        QFile::copy(folder(dir + QStringLiteral("/Kunden.dlx")), folder(dir + QStringLiteral("/Andere.dlx")));
        QFile::copy(folder(dir + QStringLiteral("/Kunden_Kontakte.fox")),
                    folder(dir + QStringLiteral("/Andere_Kontakte.fox")));
        const QString journal = folder(dir + QStringLiteral("/.Kunden.dlx.jnl"));
        QByteArray text = read(journal);
        ASSERT_FALSE(text.isEmpty());
        // The journal is moved into Opfer and a link to it takes its place, so the journal is
        // reached only through a link.
        if (spoilt == QStringLiteral("<Verknüpfung>")) {
            const QString moved = folder(QStringLiteral("Opfer/") + dir);
            ASSERT_TRUE(QFile::rename(journal, moved) && QFile::link(moved, journal));
        } else {
            if (spoilt == QStringLiteral("<übergroß>")) {
                // 2 << 20 is 2097152 bytes of '#', which makes a journal of more than two
                // megabytes.
                text += QByteArray(2 << 20, '#') + '\n';
            } else {
                // The journal is read as lines of space-separated fields; the first field of its
                // third line, the notes table's entry, gets the spoilt name, percent-encoded.
                QList<QByteArray> lines = text.split('\n');
                QList<QByteArray> fields = lines[2].split(' ');
                fields[0] = QFile::encodeName(spoilt).toPercentEncoding();
                lines[2] = fields.join(' ');
                text = lines.join('\n');
            }
            QFile file(journal);
            // The spoilt journal is written back in place of the real one.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
        }
        // A snapshot of the whole work tree, the victim and the other project's files included.
        const QMap<QString, QByteArray> before = tree();
        // Relative paths would be taken against the working folder.
        QDir::setCurrent(m_work.path());
        // The refusal message names the journal file.
        ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("/.Kunden.dlx.jnl\""));
        window->OpenProject(folder(dir + QStringLiteral("/Kunden.dlx")));
        QDir::setCurrent(cwd);
        // Nothing anywhere in the tree changed, the crashed folder included.
        EXPECT_TRUE(tree() == before);
        // The refused open keeps project A current.
        EXPECT_EQ(modHaupt::Projekt->Datei(), folder(QStringLiteral("A/Kunden.dlx")));
    }
}

TEST_F(SaveProject, ALinkInTheProjectFolderIsReplacedThereAndNothingOutsideIsWritten)
{
    savedWithNotes();
    // The folder outside every project folder that the links point into.
    QDir(m_work.path()).mkpath(QStringLiteral("Draussen"));
    // The file that is a link out of the folder, and whether that refuses the open.
    for (const auto &[name, refused] :
         {std::pair{".datolux.lck", true}, std::pair{"Kunden_Notizen.fox", false}, std::pair{"Kunden.dlx", false}}) {
        SCOPED_TRACE(name);
        const QString dir = QStringLiteral("Link-") + QLatin1String(name);
        copyFolder(QStringLiteral("A"), dir);
        const QString inside = folder(dir + QLatin1Char('/') + QLatin1String(name));
        const QString outside = folder(QStringLiteral("Draussen/") + QLatin1String(name));
        // The file is moved out, and a link with its name is put back in the folder.
        QFile::rename(inside, outside);
        ASSERT_TRUE(QFile::link(outside, inside));
        // A snapshot of everything except the project folder itself, with Draussen included.
        const QMap<QString, QByteArray> before = tree(dir);
        if (refused) {
            ui.expectMsgBox(MsgIcon::Exclamation, QString::fromUtf8("Verknüpfung"));
            // A link as lock file refuses the open, and A stays the current project.
            window->OpenProject(folder(dir + QStringLiteral("/Kunden.dlx")));
            EXPECT_EQ(modHaupt::Projekt->Datei(), folder(QStringLiteral("A/Kunden.dlx")));
        } else {
            changeAndSave(folder(dir));
            EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Das Projekt \"Kunden\" wurde gespeichert."));
            // The save replaced the link with a real file in the folder and left the file it
            // pointed to alone.
            EXPECT_FALSE(QFileInfo(inside).isSymLink());
            EXPECT_NE(read(inside), read(outside));
        }
        // Outside the folder nothing changed in any of the three cases.
        EXPECT_TRUE(tree(dir) == before);
    }
}

TEST_F(SaveProject, TwoProjectFilesOfOneNameSavingAtOnceNeverMix)
{
    // The renamed attribute of the contacts and the notes table, both read under the folder's lock.
    const auto stamps = [](const QString &dir) {
        platform::FileLock lock;
        // Waits up to 60 seconds for the folder's lock file, so both tables are read while this
        // lock is held.
        EXPECT_TRUE(lock.acquire(dir + QStringLiteral("/.datolux.lck"), 60000));
        QStringList names;
        for (const char *kind : {"Kontakte", "Notizen"}) {
            InfoZoomControl table;
            // Both project files name their project Kunden, so both programs read and write the
            // same table files.
            table.Table()->LoadFile(project::clProjekt::TableFilePath(dir, "Kunden", QLatin1String(kind)));
            names << table.Table()->AttributeItem(1).Name();
        }
        return names;
    };
    // Each program opens its file, waits for the other one, and saves it again and again.
    const auto saveLoop = [this, &stamps](const QString &file, QChar who, const QString &ready, const QString &other) {
        window->OpenProject(file);
        run("mnuReadNotes");
        // An empty file tells the other program that this one is ready; this one then waits at
        // most 60 seconds for the other's file.
        QFile(ready).open(QIODevice::WriteOnly);
        QDeadlineTimer waited(60000);
        while (!QFile::exists(other) && !waited.hasExpired())
            QThread::msleep(5);
        for (int i = 0; i < 25; ++i) {
            // For example "P0" to "P24" in this process and "K0" to "K24" in the child.
            const QString stamp = QStringLiteral("%1%2").arg(who).arg(i);
            window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(stamp);
            window->InfoZoomExtra()->Table()->AttributeItem(1).setName(stamp);
            // Marks the project as changed, so every save in the loop writes again.
            modHaupt::Projekt->DataChanged();
            run("mnuSaveProject");
            EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Das Projekt \"Kunden\" wurde gespeichert."));
            const QStringList both = stamps(QFileInfo(file).path());
            // Both tables must carry the same stamp, never the contacts of one program with the
            // notes of the other.
            EXPECT_EQ(both.first(), both.last());
        }
    };
    // A second project file in A, copied from Kunden.dlx, so it names the same project and the
    // same tables.
    const QString copy = QStringLiteral("Kunden - Kopie.dlx");
    // The child takes this branch: it saves the copy as K, with the two marker files swapped.
    if (const QString dir = qEnvironmentVariable("DATOLUX_SAVE_DIR"); !dir.isEmpty()) {
        saveLoop(dir + QStringLiteral("/A/") + copy, QLatin1Char('K'), dir + QStringLiteral("/K"),
                 dir + QStringLiteral("/P"));
        return;
    }
    savedWithNotes();
    ASSERT_TRUE(QFile::copy(folder(QStringLiteral("A/Kunden.dlx")), folder(QStringLiteral("A/")) + copy));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The work folder is handed to the child, so both programs work on the same files.
    environment.insert(QStringLiteral("DATOLUX_SAVE_DIR"), m_work.path());
    child.setProcessEnvironment(environment);
    runThisTest(child);
    ASSERT_TRUE(child.waitForStarted());
    saveLoop(folder(QStringLiteral("A/Kunden.dlx")), QLatin1Char('P'), folder(QStringLiteral("P")),
             folder(QStringLiteral("K")));
    // The saves' status texts let the child's end be taken in already.
    ASSERT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(120000));
    // A failing test makes the child end with a code other than 0, and its output is then shown.
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    // After both loops A holds the two project files and the shared contacts and notes tables, and
    // nothing else.
    EXPECT_EQ(files(QStringLiteral("A")).keys(),
              (QStringList{copy, "Kunden.dlx", "Kunden_Kontakte.fox", "Kunden_Notizen.fox"}));
}

TEST_F(SaveProject, ATableFileThatCannotBeWrittenIsReportedAndLeavesTheWindowUsable)
{
    newProject();
    // The contacts table file cannot be written where a folder of its name stands.
    QDir(folder(QStringLiteral("A"))).mkpath(QStringLiteral("Kunden_Kontakte.fox/x"));
    ui.expectFolder(folder(QStringLiteral("A"))).expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Fehler"));
    run("mnuSaveProject");
    // The failure leaves the window usable and the project unsaved and still changed.
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    EXPECT_TRUE(enabled("mnuDatei"));
    EXPECT_FALSE(modHaupt::Projekt->IsSaved());
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
}

using OpenProject = ProjectCommandFixture;

TEST_F(OpenProject, ASavedProjectReopensWithItsStoredContactTable)
{
    savedProject(QStringLiteral("A"));
    // An attribute renamed and saved, so that after reopening its name shows the table came from
    // the project's stored file.
    window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(QStringLiteral("Unternehmen"));
    modHaupt::Projekt->DataChanged();
    run("mnuSaveProject");
    run("mnuCloseProject");
    EXPECT_EQ(upperRows(), 0);

    ui.expectFileDialog(QStringList{folder(QStringLiteral("A/Kunden.dlx"))});
    run("mnuOpenProject");
    EXPECT_EQ(upperRows(), 60);
    EXPECT_EQ(upperAttributes(), (QStringList{"Eindeutige ID", "Unternehmen", "Ort"}));
    EXPECT_EQ(window->StatusPanel()->text(), QString::fromUtf8("Das Projekt \"Kunden\" wurde geöffnet."));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datolux - Kunden"));
    EXPECT_EQ(window->ACTDBPanel()->text(), QStringLiteral("Einzel.dbf"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(modHaupt::Projekt->IsSaved());
    EXPECT_EQ(window->Kontakte()->UniqueIDFieldName(), QStringLiteral("ACTFieldID|1"));
    // The field IDs of the three attributes come back with the reopened contacts.
    EXPECT_EQ(window->Kontakte()->FieldIDs(), (QVector<qint16>{1, 2, 15}));
    // The data date is the date stored with the contacts table in the project.
    EXPECT_EQ(window->Kontakte()->DateOfData(), modHaupt::Projekt->FOXKontakt().Datum());
}

TEST_F(OpenProject, AnotherUserAtTheLoginIsStoredAndLeavesTheProjectChanged)
{
    // A first save of the multi-user project into B, which the reopening below reads as
    // B/Team.dlx.
    expectNewMultiProject()
        .expectFolder(folder(QStringLiteral("B")));
    run("mnuNewProject");
    run("mnuSaveProject");
    EXPECT_EQ(modHaupt::Projekt->ACTBenutzername(), QString::fromUtf8("Anna Schäfer"));

    // The stored user is tried with an empty password, refused, and another one logs in.
    ui.expectModal([](QDialog *d) {
        auto *login = dynamic_cast<actlink::frmACTLogin *>(d);
        // The login dialog is filled in with the stored user.
        EXPECT_EQ(login->txbBenutzername()->text(), QString::fromUtf8("Anna Schäfer"));
        login->txbBenutzername()->setText(QString::fromUtf8("Jörg Müller"));
        login->txbKennwort()->setText(QStringLiteral("Vertrieb#2"));
        login->cmdOk()->click();
        return int(QDialog::Accepted);
    });
    window->OpenProject(folder(QStringLiteral("B/Team.dlx")));
    EXPECT_EQ(modHaupt::Projekt->ACTBenutzername(), QString::fromUtf8("Jörg Müller"));
    // The new user is stored in the project, which therefore counts as changed.
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(upperRows(), 130);
}

TEST_F(OpenProject, ACancelledLoginLeavesNoContactsObjectAndNoTitleChange)
{
    // The scripted answers in order: the database, a login as another user, the name Team, the
    // field Firma and the folder B.
    ui.expectFileDialog(QStringList{multiDb()})
        .expectModal([](QDialog *d) {
            auto *login = dynamic_cast<actlink::frmACTLogin *>(d);
            login->txbBenutzername()->setText(QString::fromUtf8("Petra Weiß"));
            login->txbKennwort()->setText(QStringLiteral("Service#3"));
            login->cmdOk()->click();
            return int(QDialog::Accepted);
        })
        .expectInputBox(QStringLiteral("Projektnamen"), QStringLiteral("Team"))
        .expectModal(tick({QStringLiteral("Firma")}))
        .expectFolder(folder(QStringLiteral("B")));
    run("mnuNewProject");
    run("mnuSaveProject");
    run("mnuCloseProject");
    // On reopening from B the login is rejected.
    ui.expectModal([](QDialog *d) {
        d->reject();
        return int(QDialog::Rejected);
    });
    window->OpenProject(folder(QStringLiteral("B/Team.dlx")));
    // With no contacts object, the untitled window title and no status text, the window is left as
    // it was after the close.
    EXPECT_EQ(modHaupt::Kontakte, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datolux - Unbenannt"));
    EXPECT_EQ(window->StatusPanel()->text(), QString());
}

TEST_F(OpenProject, ARefusedOpenKeepsTheCurrentProjectOrEndsEmptyAndNoSaveReachesTheRefusedFiles)
{
    // B holds a second project, Zweit, on the single-user database; A is saved after it and is
    // current.
    newProject(singleDb(), QStringLiteral("Zweit"));
    ui.expectFolder(folder(QStringLiteral("B")));
    run("mnuSaveProject");
    savedProject(QStringLiteral("A"));
    const QString b = folder(QStringLiteral("B/")), cwd = QDir::currentPath();
    const auto files = [this](const QString &name) {
        QMap<QString, QByteArray> bytes;
        for (const QString &file : QDir(folder(name)).entryList(QDir::Files | QDir::Hidden))
            bytes.insert(file, read(folder(name) + '/' + file));
        return bytes;
    };
    const QMap<QString, QByteArray> original = files("B");
    const auto set = [&](const char *key, const QString &value) {
        project::INIWriteSetting(QStringLiteral("Options"), QLatin1String(key), value, b + "Zweit.dlx");
    };
    // What spoils B, the refusal's message ("" = the login is cancelled), and whether A stays shown.
    const std::tuple<std::function<void()>, QString, bool> refusals[] = {
        {[&] { set("ProjectName", QString()); }, "Es fehlt der Projektname.", true},
        {[&] { set("ProjectName", "../Zweit"); }, "kann nicht verwendet werden", true},
        {[&] { set("ACTDatabaseName", b + "Weg.dbf"); }, "Weg.dbf", true},
        {[&] { QFile::remove(b + "Zweit_Kontakte.fox"); }, "Kontaktdaten", true},
        {[&] { QDir::setCurrent(b); }, QString::fromUtf8("keine gültige"), true},
        {[&] { set("ACTDatabaseName", multiDb()); }, "", false},
        {[&] { QFile(b + "Zweit_Kontakte.fox").open(QIODevice::WriteOnly); }, "Fehler", false},
        {[&] { QFile::remove(b + "Zweit.dlx"); }, "Zweit.dlx\" kann nicht gefunden werden.", true}};
    for (const auto &[spoil, message, kept] : refusals) {
        SCOPED_TRACE(message.toStdString());
        // B's files are rewritten from the first snapshot before every case, undoing the previous
        // case's spoil.
        for (auto it = original.begin(); it != original.end(); ++it) {
            QFile file(b + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size());
        }
        spoil();
        const QMap<QString, QByteArray> before = files("B"), aBefore = files("A");
        // A is opened and changed, so the save question comes and the later save has something to
        // write.
        window->OpenProject(folder(QStringLiteral("A/Kunden.dlx")));
        window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(QStringLiteral("Neu ") + message);
        modHaupt::Projekt->DataChanged();
        ui.expectMsgBox(MsgIcon::Question, QStringLiteral("gespeichert werden?"), MsgAnswer::No);
        // An empty message means the refusal is the cancelled login.
        message.isEmpty() ? ui.expectModal([](QDialog *d) { return d->reject(), int(QDialog::Rejected); })
                          : ui.expectMsgBox(MsgIcon::Exclamation, message);
        // In the case that made B the current folder, the bare file name is opened, and that is
        // refused.
        const QString file = QDir::currentPath() == cwd ? b + "Zweit.dlx" : QStringLiteral("Zweit.dlx");
        window->RunAsCommand([&] { window->OpenProject(file); });
        // The kept cases leave A shown; the others end in the empty project.
        EXPECT_EQ(modHaupt::Projekt->Name(), kept ? "Kunden" : "Unbenannt");
        EXPECT_EQ(upperRows(), kept ? 60 : 0);
        // The empty project's save asks for a folder, and that is cancelled.
        if (!kept)
            ui.expectFolder(QString());
        run("mnuSaveProject");
        // B is never written; A is written only when it stayed the current project.
        EXPECT_EQ(files("B"), before);
        EXPECT_EQ(files("A") != aBefore, kept);
        // The current folder is put back for the next case.
        QDir::setCurrent(cwd);
    }
}

TEST_F(OpenProject, AFileDirectlyInTheRootIsRefusedFromTheDialogAsFromTheCommandLine)
{
    const QString refusal = QString::fromUtf8("Die Datei \"/a.dlx\" ist keine gültige Datolux-Projektdatei.");
    for (const bool dialog : {true, false}) {
        if (dialog)
            ui.expectFileDialog(QStringList{QStringLiteral("/a.dlx")});
        ui.expectMsgBox(MsgIcon::Exclamation, refusal);
        // Once through the menu and file dialog, once as from the command line.
        dialog ? run("mnuOpenProject") : window->OpenProject(QStringLiteral("/a.dlx"));
        EXPECT_EQ(ui.records().last().text, refusal);
        // No folder is set, so the refused file was not taken as the project.
        EXPECT_EQ(modHaupt::Projekt->Ordner(), QString());
    }
}

TEST_F(OpenProject, ASaveByAnotherProgramDuringTheLoginLeavesTheTableThatMatchesTheProjectFileRead)
{
    expectNewMultiProject().expectFolder(folder(QStringLiteral("B")));
    run("mnuNewProject");
    run("mnuSaveProject");
    // The other program's contacts table, which it puts in place while this one waits for the login.
    window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(QStringLiteral("Unternehmen"));
    window->InfoZoomKontakt()->Table()->SaveFile(folder(QStringLiteral("neu.fox")));
    window->InfoZoomKontakt()->Table()->AttributeItem(1).setName(QStringLiteral("Firma"));
    run("mnuCloseProject");
    ui.expectModal([this](QDialog *d) {
        // While the login is shown, the other program's table is renamed over B's contacts table.
        EXPECT_EQ(::rename(QFile::encodeName(folder(QStringLiteral("neu.fox"))).constData(),
                           QFile::encodeName(folder(QStringLiteral("B/Team_Kontakte.fox"))).constData()),
                  0);
        return loginAsAnna()(d);
    });
    window->OpenProject(folder(QStringLiteral("B/Team.dlx")));
    // The opened table still has Firma: the one that matches the project file read before the
    // login.
    EXPECT_EQ(upperAttributes(), (QStringList{"Eindeutige ID", "Firma"}));
}

TEST_F(OpenProject, WildcardsInAFolderAreTakenLiterallyAndInAProjectNameRefused)
{
    // In a folder whose name holds "?", database and project open again, the stored notes load, and
    // a save as copies them.
    const QString dir = folder(QStringLiteral("Wer?/"));
    // A demo database of 20 contacts for a single user, created in the folder whose name holds
    // "?".
    actserver::ActDemoOptions options;
    options.contacts = 20;
    options.singleUser = true;
    QString error;
    ASSERT_TRUE(actserver::ActDemoDatabase::create(dir, QStringLiteral("Firma"), options, &error));
    newProject(dir + "Firma.dbf");
    // The folder answers the first save, and Yes answers the notes question of the read that
    // follows it.
    ui.expectFolder(dir).expectMsgBox(MsgIcon::Question, QStringLiteral("Notizen neu"), MsgAnswer::Yes);
    run("mnuSaveProject");
    run("mnuReadNotes");
    run("mnuSaveProject");
    run("mnuCloseProject");
    window->OpenProject(dir + "Kunden.dlx");
    // Reopened from the "?" folder; the stored notes load as well.
    EXPECT_EQ(window->StatusPanel()->text(), QString::fromUtf8("Das Projekt \"Kunden\" wurde geöffnet."));
    run("mnuReadNotes");
    EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Die Notizdaten wurden geladen."));
    window->OpenProject(dir + "Kunden.dlx");
    // A save as under the name Kunden into B must copy the notes table byte for byte.
    ui.expectInputBox(QStringLiteral("Projektnamen"), QStringLiteral("Kunden")).expectFolder(folder("B"));
    run("mnuSaveAsProject");
    EXPECT_EQ(read(folder("B/Kunden_Notizen.fox")), read(dir + "Kunden_Notizen.fox"));

    // A project named "Kunden?" would take Kunden1's notes for its own.
    QFile::copy(dir + "Kunden_Kontakte.fox", dir + "Kunden?_Kontakte.fox");
    QFile::copy(dir + "Kunden_Notizen.fox", dir + "Kunden1_Notizen.fox");
    QFile::copy(dir + "Kunden.dlx", dir + "Frage.dlx");
    // Frage.dlx now names its project "Kunden?".
    project::INIWriteSetting(QStringLiteral("Options"), QStringLiteral("ProjectName"), QStringLiteral("Kunden?"),
                             dir + "Frage.dlx");
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("darf daher das Zeichen \"?\" nicht enthalten"));
    window->OpenProject(dir + "Frage.dlx");
    // The open is refused, and the current project stays the one saved in B.
    EXPECT_EQ(modHaupt::Projekt->Datei(), folder("B/Kunden.dlx"));
}

TEST_F(OpenProject, AProjectOnTheCommandLineIsOpenedAtStartUp)
{
    savedProject(QStringLiteral("A"));
    // The window is dropped and the main window unloaded, so that Main starts as at program start.
    window.reset();
    modHaupt::UnloadMainWindow();
    // Main gets the project path as its command line.
    modHaupt::Main(folder(QStringLiteral("A/Kunden.dlx")), environment());
    mainwindow::frmHaupt *main = modHaupt::MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->InfoZoomKontakt()->Table()->Objects().Count(), 60);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Datolux - Kunden"));
    EXPECT_TRUE(modHaupt::Projekt->IsSaved());
    EXPECT_TRUE(main->Menu(QStringLiteral("mnuData"))->isEnabled());
}

TEST_F(OpenProject, ADamagedContactTableOnTheCommandLineIsReportedAndTheEmptyProjectShown)
{
    savedProject(QStringLiteral("A"));
    const QString contacts = modHaupt::Projekt->FOXKontakt().Datei();
    window.reset();
    modHaupt::UnloadMainWindow();
    // The contacts table file is overwritten with text that is no table.
    QFile file(contacts);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("keine Tabelle");
    file.close();

    // Exactly one message must come from the start-up.
    const qsizetype before = ui.records().size();
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Fehler"));
    modHaupt::Main(folder(QStringLiteral("A/Kunden.dlx")), environment());
    mainwindow::frmHaupt *main = modHaupt::MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ui.records().size(), before + 1);
    // The window is still shown, with the empty untitled project.
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Datolux - Unbenannt"));
    EXPECT_EQ(main->InfoZoomKontakt()->Table()->Objects().Count(), 0);
    EXPECT_EQ(main->InfoZoomKontakt()->Table()->StatusText(), QString());
    EXPECT_EQ(modHaupt::Kontakte, nullptr);
    EXPECT_FALSE(modHaupt::Projekt->IsSaved());
    EXPECT_FALSE(main->Menu(QStringLiteral("mnuSaveProject"))->isEnabled());
    EXPECT_TRUE(main->Toolbar()->isEnabled());
}

} // namespace
