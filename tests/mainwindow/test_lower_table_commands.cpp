// The read and re-read frame of the lower table's kinds, driven with a record class whose steps
// are recorded: questions, the order of the steps, the descriptor write-back and the status texts.
#include "MainWindowFixture.h"

#include "mainwindow/LowerTableCommands.h"
#include "project/clFOX.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using mainwindow::LowerKind;
using mainwindow::LowerTableCommands;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Gives the kind's create step a concrete record to return, with the Aufgaben table kind. It adds
// nothing of its own: the kind's callbacks do all the recording.
class StepRecord final : public records::RecordClassBase
{
public:
    StepRecord() : RecordClassBase(records::TableKind::Aufgaben) {}
};

class LowerTableCommandsTest : public MainWindowFixture
{
protected:
    // Each callback and the reread command append one entry here, so a test checks both which
    // steps ran and their order.
    QStringList steps;
    // Returned by the init callback. With false, Read stops after "init" and leaves the failure
    // text (see RefusedInitKeepsTheNewObjectAndReportsTheFailure).
    bool initResult = true;
    // Returned by setUpFields. With false, as after a cancelled field dialog, Reread stops after
    // the fields step and leaves no status text.
    bool setUpResult = true;
    // Makes loadData throw a VbError whose text the window is expected to show as an exclamation
    // message.
    bool loadThrows = false;
    // Counts runs of mnuSaveProject, which is how the save-question test sees that a Yes answer
    // saved the project.
    int saves = 0;
    // Holds the .fox files that storedFile writes and the path of the missing file, so each test
    // starts with its own empty directory.
    QTemporaryDir dir;

    // The reread command records the lower table's tag at the moment it runs. This is how the
    // missing-file test sees the table emptied before the reread.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        load();
        window->AddCommand(QStringLiteral("mnuSaveProject"), [this] { ++saves; });
        window->AddCommand(QStringLiteral("mnuTestReread"), [this] {
            steps << QStringLiteral("reread with tag '%1'").arg(window->InfoZoomExtra()->Tag());
        });
    }
    // Drops the record object a test left in modHaupt::Aufgaben before the fixture is torn down,
    // so no test sees another's object.
    void TearDown() override
    {
        modHaupt::Aufgaben.reset();
        MainWindowFixture::TearDown();
    }

    // Every text differs from the others, so a status or question proves which branch ran. The
    // variable points at modHaupt::Aufgaben, where Read leaves the created object. The descriptor
    // is the project's FOXAufgabe, read from and written back to.
    LowerKind kind()
    {
        LowerKind k;
        k.tag = QStringLiteral("Aufgaben");
        k.loadingText = QStringLiteral("lädt");
        k.loadedText = QStringLiteral("geladen");
        k.loadFailedText = QStringLiteral("nicht geladen");
        k.readAnewQuestion = QStringLiteral("Neu einlesen?");
        k.readAnewQuestionMissing = QStringLiteral("Einlesen?");
        k.rereadCommand = QStringLiteral("mnuTestReread");
        k.rereadStartText = QStringLiteral("liest...");
        k.rereadDoneText = QStringLiteral("gelesen");
        k.rereadFailedText = QStringLiteral("nicht gelesen");
        k.variable = &modHaupt::Aufgaben;
        k.descriptor = [] () -> project::clFOX & { return modHaupt::Projekt->FOXAufgabe(); };
        k.create = [this] {
            steps << QStringLiteral("create");
            return std::make_unique<StepRecord>();
        };
        k.init = [this](records::RecordClassBase &) {
            steps << QStringLiteral("init");
            return initResult;
        };
        k.setUpFields = [this](records::RecordClassBase &) {
            // Records whether the window's menus were on during the fields step. They are off
            // inside Read and inside a menu command, and on for a direct Reread call.
            steps << QStringLiteral("fields, menus %1").arg(menusEnabled() ? "on" : "off");
            return setUpResult;
        };
        k.showData = [this](records::RecordClassBase &record) {
            steps << QStringLiteral("show");
            // Gives the record values that differ from any the descriptor holds, so the reread
            // test can see them copied into FOXAufgabe.
            record.setDateOfData(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
            record.setSyncFieldName(QStringLiteral("ACTFieldID|2"));
            record.setUniqueIDFieldName(QStringLiteral("ACTFieldID|1"));
        };
        k.loadData = [this](records::RecordClassBase &, const QString &file) {
            // The file as it was opened for the load, whatever has its name since.
            steps << QStringLiteral("load %1").arg(QFileInfo(QFileInfo(file).canonicalFilePath()).fileName());
            if (loadThrows)
                throw platform::VbError(-1, QStringLiteral("Die Datei ist beschädigt."));
        };
        return k;
    }

    // Takes the enabled state of mnuDatei as the sign of whether the window's menus are on.
    bool menusEnabled() const { return window->Menu(QStringLiteral("mnuDatei"))->isEnabled(); }
    QString status() const { return window->StatusPanel()->text(); }

    // Writes one byte so the file exists. The load step then reports its name, "Aufgaben.fox".
    QString storedFile()
    {
        const QString path = dir.filePath(QStringLiteral("Aufgaben.fox"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }
};

// With no file set in the descriptor, only the kind's own question appears. No runs no step at all
// and leaves the shown table's tag as it was.
TEST_F(LowerTableCommandsTest, NoRecordedFileAsksOnlyTheKindsQuestionAndNoLeavesTheTable)
{
    window->InfoZoomExtra()->setTag(QStringLiteral("Aufgaben"));
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Neu einlesen?"), MsgAnswer::No);
    LowerTableCommands::Read(*window, kind());
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("Neu einlesen?")});
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(window->InfoZoomExtra()->Tag(), QStringLiteral("Aufgaben"));
}

// A recorded file that is missing gets a question naming its path, with the lines joined by \r\n.
// Yes runs the reread command, which already sees an empty tag.
TEST_F(LowerTableCommandsTest, MissingFileNamesThePathAndYesEmptiesTheTableBeforeTheReread)
{
    modHaupt::Projekt->FOXAufgabe().setDatei(dir.filePath(QStringLiteral("weg.fox")));
    window->InfoZoomExtra()->setTag(QStringLiteral("Aufgaben"));
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("wurde nicht gefunden."), MsgAnswer::Yes);
    LowerTableCommands::Read(*window, kind());
    const QString expected = QStringLiteral("Die Projektdatendatei \"%1\"\r\nwurde nicht gefunden.\r\nEinlesen?")
                                 .arg(dir.filePath(QStringLiteral("weg.fox")));
    EXPECT_EQ(ui.messageTexts(), QStringList{expected});
    EXPECT_EQ(steps, QStringList{QStringLiteral("reread with tag ''")});
}

// A stored file goes through create, init, fields and load, with the menus off during fields. The
// record then takes the descriptor's date and field names, and the menus are on again afterwards.
TEST_F(LowerTableCommandsTest, StoredTableLoadsAndTakesTheDescriptorsValues)
{
    project::clFOX &fox = modHaupt::Projekt->FOXAufgabe();
    fox.setDatei(storedFile());
    fox.setDatum(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    fox.setSyncFeldName(QStringLiteral("ACTFieldID|9"));
    fox.setUniqueIDFeldName(QStringLiteral("ACTFieldID|8"));
    LowerTableCommands::Read(*window, kind());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("create"), QStringLiteral("init"), QStringLiteral("fields, menus off"),
                                  QStringLiteral("load Aufgaben.fox")}));
    ASSERT_TRUE(modHaupt::Aufgaben);
    EXPECT_EQ(modHaupt::Aufgaben->DateOfData(), fox.Datum());
    EXPECT_EQ(modHaupt::Aufgaben->SyncFieldName(), QStringLiteral("ACTFieldID|9"));
    EXPECT_EQ(modHaupt::Aufgaben->UniqueIDFieldName(), QStringLiteral("ACTFieldID|8"));
    EXPECT_EQ(status(), QStringLiteral("geladen"));
    EXPECT_TRUE(menusEnabled());
}

// A failed init still leaves the created object in the variable. The steps end after init, and the
// failure text shows with the menus re-enabled.
TEST_F(LowerTableCommandsTest, RefusedInitKeepsTheNewObjectAndReportsTheFailure)
{
    modHaupt::Projekt->FOXAufgabe().setDatei(storedFile());
    initResult = false;
    LowerTableCommands::Read(*window, kind());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("create"), QStringLiteral("init")}));
    EXPECT_TRUE(modHaupt::Aufgaben);
    EXPECT_EQ(status(), QStringLiteral("nicht geladen"));
    EXPECT_TRUE(menusEnabled());
}

// The save question needs three things at once: another kind's tag shown, a changed project and
// saveQuestionFirst set. Each call here lacks one of them until the last two. After those, Yes
// saves once and No saves nothing, and both go on to load.
TEST_F(LowerTableCommandsTest, SaveQuestionOnlyWhenAnotherKindIsShownAndTheProjectChanged)
{
    modHaupt::Projekt->FOXAufgabe().setDatei(storedFile());
    modHaupt::Projekt->FOXAufgabe().setIsChanged(false);
    ASSERT_FALSE(modHaupt::Projekt->IsChanged());
    LowerKind k = kind();

    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    LowerTableCommands::Read(*window, k); // project unchanged
    EXPECT_EQ(ui.messageTexts().size(), 0);

    // Changing another kind's descriptor is enough to mark the whole project changed.
    modHaupt::Projekt->FOXNotiz().setSyncFeldName(QStringLiteral("ACTFieldID|3"));
    ASSERT_TRUE(modHaupt::Projekt->IsChanged());
    window->InfoZoomExtra()->setTag(QStringLiteral("Aufgaben"));
    LowerTableCommands::Read(*window, k); // own kind shown
    window->InfoZoomExtra()->setTag(QString());
    LowerTableCommands::Read(*window, k); // empty table
    EXPECT_EQ(ui.messageTexts().size(), 0);

    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    k.saveQuestionFirst = false;
    LowerTableCommands::Read(*window, k);
    EXPECT_EQ(ui.messageTexts().size(), 0);

    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    k.saveQuestionFirst = true;
    ui.expectMsgBox(MsgIcon::Question,
                    QStringLiteral("Sollen zuvor die Änderungen im Projekt \"%1\" gespeichert werden?")
                        .arg(modHaupt::Projekt->Name()),
                    MsgAnswer::Yes);
    LowerTableCommands::Read(*window, k);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(status(), QStringLiteral("geladen"));

    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("gespeichert werden?"), MsgAnswer::No);
    LowerTableCommands::Read(*window, k);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(status(), QStringLiteral("geladen"));
}

// Read runs inside a menu command here. The thrown error's text becomes the message, the failure
// text stays in the status panel, and the menus come back on.
TEST_F(LowerTableCommandsTest, FailedLoadLeavesTheFailureTextAndAUsableWindow)
{
    modHaupt::Projekt->FOXAufgabe().setDatei(storedFile());
    loadThrows = true;
    const LowerKind k = kind();
    window->AddCommand(QStringLiteral("mnuTestRead"), [this, k] { LowerTableCommands::Read(*window, k); });
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Die Datei ist beschädigt."));
    window->RunMenuCommand(QStringLiteral("mnuTestRead"));
    EXPECT_EQ(status(), QStringLiteral("nicht geladen"));
    EXPECT_TRUE(menusEnabled());
}

// Reread never loads a file. After show, the descriptor takes the record's date and field names,
// keeps its file path, and the project counts as changed.
TEST_F(LowerTableCommandsTest, RereadWritesTheRecordObjectsValuesIntoTheDescriptor)
{
    project::clFOX &fox = modHaupt::Projekt->FOXAufgabe();
    fox.setDatei(QStringLiteral("/bleibt/Aufgaben.fox"));
    LowerTableCommands::Reread(*window, kind());
    EXPECT_EQ(steps, (QStringList{QStringLiteral("create"), QStringLiteral("init"), QStringLiteral("fields, menus on"),
                                  QStringLiteral("show")}));
    EXPECT_EQ(fox.Datum(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_EQ(fox.SyncFeldName(), QStringLiteral("ACTFieldID|2"));
    EXPECT_EQ(fox.UniqueIDFeldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_EQ(fox.Datei(), QStringLiteral("/bleibt/Aufgaben.fox"));
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(status(), QStringLiteral("gelesen"));
    EXPECT_TRUE(menusEnabled());
}

// First a refused init, called directly, then a refused fields step inside a command. In both
// cases the descriptor is left alone and the project stays unchanged.
TEST_F(LowerTableCommandsTest, RefusedRereadLeavesTheDescriptorAlone)
{
    initResult = false;
    LowerTableCommands::Reread(*window, kind());
    EXPECT_EQ(status(), QStringLiteral("nicht gelesen"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());

    initResult = true;
    setUpResult = false; // a cancelled field dialog
    steps.clear();
    const LowerKind k = kind();
    window->AddCommand(QStringLiteral("mnuTestUpdate"), [this, k] { LowerTableCommands::Reread(*window, k); });
    window->RunMenuCommand(QStringLiteral("mnuTestUpdate")); // a command: its menus are off throughout
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("create"), QStringLiteral("init"), QStringLiteral("fields, menus off")}));
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(menusEnabled());
}

} // namespace
