// The external-data commands of the main window over an SQLite file: the re-read with the data
// source dialog and the link question, failures that leave the window usable, the change of the
// data source, the attribute link, and the read of a stored table.
#include "SqliteFile.h"
#include "mainwindow_project/ProjectCommandFixture.h"

#include "mainwindow/ADOCommands.h"
#include "mainwindow/StatusBarPanel.h"
#include "records/clADODaten.h"
#include "records/frmAttributeZuordnung.h"
#include "records/frmDatenquelle.h"

#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>

using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Asked after a new read; a Yes answer opens the link dialog, and a No answer skips it.
const QString kLinkQuestion =
    QStringLiteral("Wollen Sie ein Attribute der externen Daten mit einem Attribute der Kontaktdaten verknüpfen?");
// The status texts after a read from the database that succeeded or failed.
const QString kRereadDone = QStringLiteral("Die externen Daten wurden neu aus der Datenbank eingelesen.");
const QString kRereadFailed = QStringLiteral("Die externen Daten konnten nicht aus Datenbank eingelesen werden!");

class AdoCommands : public ProjectCommandFixture
{
protected:
    void SetUp() override
    {
        ProjectCommandFixture::SetUp();
        // The database lives in the fixture's work folder, so tests can change or delete it
        // between commands.
        m_database = m_work.filePath(QStringLiteral("extern.db"));
        QString script = QStringLiteral("CREATE TABLE umsatz(kunde TEXT, betrag REAL, jahr INTEGER);BEGIN;");
        // 30 rows: row i has kunde "Firma i", betrag i.5 and jahr 2000 + i % 5. For example, i = 7
        // gives 'Firma 7', 7.5, 2002. Each of the years 2000 to 2004 holds 6 rows.
        for (int i = 1; i <= 30; ++i)
            script += QStringLiteral("INSERT INTO umsatz VALUES('Firma %1', %1.5, %2);").arg(i).arg(2000 + i % 5);
        // All the inserts run in one transaction.
        adotest::runSqlite(m_database, script + QStringLiteral("COMMIT;"));
    }
    QString source() const { return adotest::sqliteConnectionString(m_database); }
    // The number of objects in the lower table, where the external data go.
    int lowerRows() const { return window->InfoZoomExtra()->Table()->Objects().Count(); }
    // The project's record of the external data: source, query, date, file and link.
    project::clFOX &fox() const { return modHaupt::Projekt->FOXADODaten(); }

    // The data source dialog's answer: these texts, then OK (or cancel).
    static std::function<int(QDialog *)> enterSource(const QString &connection, const QString &sql, bool ok = true)
    {
        // Any other dialog fails the test and is rejected; otherwise the dialog's own result after
        // the OK or cancel click is returned, so its own checks decide.
        return [connection, sql, ok](QDialog *d) {
            auto *dialog = dynamic_cast<records::frmDatenquelle *>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->SetConnectionString(connection);
            dialog->txbSQLString()->setPlainText(sql);
            if (ok)
                dialog->cmdOK_Click();
            else
                dialog->cmdAbbruch_Click();
            return dialog->result();
        };
    }
    // The link dialog's answer: the entries with these texts, then OK.
    static std::function<int(QDialog *)> link(const QString &external, const QString &contact)
    {
        // Picks both entries by their visible text and returns the dialog's result after OK.
        return [external, contact](QDialog *d) {
            auto *dialog = dynamic_cast<records::frmAttributeZuordnung *>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->cbxADODatenAttribut()->setCurrentText(external);
            dialog->cbxKontaktAttribut()->setCurrentText(contact);
            dialog->cmdOK_Click();
            return dialog->result();
        };
    }
    // A first read of the external data in a saved project, the link question answered No.
    void firstRead(const QString &sql = QStringLiteral("SELECT * FROM umsatz"))
    {
        // Expects the source dialog with this query, then the link question, which is answered No.
        ui.expectModal(enterSource(source(), sql)).expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
        run("mnuUpdateADOData");
    }

    QString m_database;
};

TEST_F(AdoCommands, FirstReadAsksForTheSourceShowsTheRowsAndThenOffersTheLink)
{
    savedProject(QStringLiteral("A"));
    // The query holds a line break; the stored SQL string below has a space in its place.
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT kunde, betrag\nFROM umsatz")))
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::Yes)
        .expectModal(link(QStringLiteral("kunde"), QStringLiteral("Firma")));
    run("mnuUpdateADOData");
    EXPECT_EQ(lowerRows(), 30);
    EXPECT_EQ(window->InfoZoomExtra()->Tag(), QStringLiteral("ADODaten"));
    EXPECT_EQ(window->StatusPanel()->text(), kRereadDone);
    EXPECT_EQ(fox().ConnectionString(), source());
    EXPECT_EQ(fox().SQLString(), QStringLiteral("SELECT kunde, betrag FROM umsatz"));
    // The recorded date is the date of the loaded data object.
    EXPECT_EQ(fox().Datum(), mainwindow::ADOCommands::ADODaten()->DateOfData());
    // The link is stored as a fixed prefix followed by the external column; the chosen contact
    // entry, "Firma", does not appear in it.
    EXPECT_EQ(fox().SyncFeldName(), QStringLiteral("ACTFieldID|kunde"));
    EXPECT_FALSE(fox().UniqueIDFeldName().isEmpty());
    EXPECT_EQ(fox().UniqueIDFeldName(), mainwindow::ADOCommands::ADODaten()->UniqueIDFieldName());
    // The first read marks the project changed even though it was saved before.
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    EXPECT_TRUE(enabled("mnuLinkAttributes"));
    EXPECT_TRUE(enabled("mnuEditADOData"));
    EXPECT_EQ(window->ActiveTable(), window->InfoZoomExtra());
}

TEST_F(AdoCommands, CancelledSourceDialogOnAFirstReadIsTheFailureText)
{
    savedProject(QStringLiteral("A"));
    // The source dialog is cancelled.
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT 1"), false));
    run("mnuUpdateADOData");
    EXPECT_EQ(window->StatusPanel()->text(), kRereadFailed);
    // The connection string is not just empty but has no value at all.
    EXPECT_EQ(fox().ConnectionString(), QString());
    EXPECT_FALSE(fox().connectionStringValue().has_value());
    EXPECT_EQ(window->InfoZoomExtra()->Tag(), QString());
    EXPECT_TRUE(window->Toolbar()->isEnabled());
}

TEST_F(AdoCommands, AFailingQueryLeavesTheWindowUsableAndTheDescriptorUntouched)
{
    savedProject(QStringLiteral("A"));
    // The missing table makes the query fail; an error box follows, and no link question is asked.
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT * FROM fehlt")))
        .expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Es ist ein Fehler beim Abfragen der externen Daten"));
    run("mnuUpdateADOData");
    EXPECT_EQ(window->StatusPanel()->text(), kRereadFailed);
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    EXPECT_TRUE(window->menuBar()->isEnabled());
    // The failed query is not recorded.
    EXPECT_EQ(fox().SQLString(), QString());
}

TEST_F(AdoCommands, AQueryThatFailsOnlyWhenItRunsLeavesTheTableAndTheProjectAsTheyWere)
{
    savedProject(QStringLiteral("A"));
    // Its columns are learned from the first row; a later row cannot be computed.
    firstRead(QStringLiteral("SELECT kunde, CASE WHEN jahr = 1999 THEN abs(-9223372036854775807 - 1) "
                             "ELSE jahr END AS jahr FROM umsatz"));
    // Saving first gives an unchanged project and a stored date to compare after the failing read.
    run("mnuSaveProject");
    const QDateTime recorded = fox().Datum();
    // The added 1999 row is the only one that reaches the abs call; the 30 rows before have years
    // 2000 to 2004 and take the ELSE branch, which is why the first read worked.
    adotest::runSqlite(m_database, QStringLiteral("INSERT INTO umsatz VALUES('Alt', 1, 1999);"));
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Es ist ein Fehler beim Abfragen der externen Daten"));
    run("mnuUpdateADOData");
    // The table keeps the 30 rows of the first read, along with the recorded date and the
    // unchanged project.
    EXPECT_EQ(lowerRows(), 30);
    EXPECT_EQ(fox().Datum(), recorded);
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(window->StatusPanel()->text(), kRereadFailed);
}

TEST_F(AdoCommands, AReReadUsesTheRecordedSourceAndKeepsTheLink)
{
    savedProject(QStringLiteral("A"));
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT * FROM umsatz")))
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::Yes)
        .expectModal(link(QStringLiteral("jahr"), QStringLiteral("Ort")));
    run("mnuUpdateADOData");
    const QString sync = fox().SyncFeldName();
    const QString unique = fox().UniqueIDFeldName();
    ASSERT_EQ(sync, QStringLiteral("ACTFieldID|jahr"));
    // One more row, so the reread shows 31.
    adotest::runSqlite(m_database, QStringLiteral("INSERT INTO umsatz VALUES('Neu', 1, 2024);"));
    // No table file recorded yet, so the question comes again.
    ui.expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
    run("mnuUpdateADOData");
    EXPECT_EQ(lowerRows(), 31);
    // Both link fields survive the reread, in the project's record and in the data object.
    EXPECT_EQ(fox().SyncFeldName(), sync);
    EXPECT_EQ(fox().UniqueIDFeldName(), unique);
    EXPECT_EQ(mainwindow::ADOCommands::ADODaten()->SyncFieldName(), sync);
}

TEST_F(AdoCommands, AfterSavingWithTheExternalTableAReReadNoLongerAsks)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    run("mnuSaveProject");
    // The save writes the external table to a file and records its name.
    ASSERT_FALSE(fox().Datei().isEmpty());
    // No box is expected here, unlike the reread before the save.
    run("mnuUpdateADOData");
    EXPECT_EQ(window->StatusPanel()->text(), kRereadDone);
}

TEST_F(AdoCommands, EditCancelledPutsBackTheRecordedTexts)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    // Changes the connection string in the dialog and then cancels.
    ui.expectModal([](QDialog *d) {
        auto *dialog = dynamic_cast<records::frmDatenquelle *>(d);
        dialog->SetConnectionString(QStringLiteral("DSN=anders"));
        dialog->cmdAbbruch_Click();
        return dialog->result();
    });
    run("mnuEditADOData");
    // The data object goes back to the recorded source and query, and the table keeps its 30 rows.
    EXPECT_EQ(mainwindow::ADOCommands::ADODaten()->ConnectionString(), source());
    EXPECT_EQ(mainwindow::ADOCommands::ADODaten()->SQLString(), QStringLiteral("SELECT * FROM umsatz"));
    EXPECT_EQ(lowerRows(), 30);
}

TEST_F(AdoCommands, EditConfirmedRecordsTheNewQueryAndReadsItIntoAnEmptiedTable)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    // An extra attribute that is not a column of the query; it is gone after the new read.
    window->InfoZoomExtra()->Table()->Attributes().Add(QStringLiteral("Abgeleitet"));
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT kunde FROM umsatz WHERE jahr = 2001")))
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
    run("mnuEditADOData");
    EXPECT_EQ(fox().SQLString(), QStringLiteral("SELECT kunde FROM umsatz WHERE jahr = 2001"));
    // Only the rows with i % 5 == 1 have year 2001: i = 1, 6, 11, 16, 21, 26, which makes 6 rows.
    EXPECT_EQ(lowerRows(), 6);
    QStringList names;
    for (int i = 0; i < window->InfoZoomExtra()->Table()->AttributeList().Count(); ++i)
        names << window->InfoZoomExtra()->Table()->AttributeItem(i).Name();
    // The table is emptied before the read, so only the queried column remains.
    EXPECT_EQ(names, QStringList{QStringLiteral("kunde")});
    EXPECT_EQ(window->InfoZoomExtra()->Table()->MainColorRed(), 106);
}

TEST_F(AdoCommands, EditConfirmedChangesTheProjectEvenWhenTheReadThenFails)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    run("mnuSaveProject");
    ASSERT_FALSE(modHaupt::Projekt->IsChanged());
    // A query on a table that does not exist.
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT * FROM kaputt")))
        .expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Es ist ein Fehler beim Abfragen der externen Daten"));
    run("mnuEditADOData");
    // The edited query is recorded and the project is marked changed even though the read failed.
    EXPECT_EQ(fox().SQLString(), QStringLiteral("SELECT * FROM kaputt"));
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(window->StatusPanel()->text(), kRereadFailed);
    EXPECT_TRUE(window->Toolbar()->isEnabled());
}

TEST_F(AdoCommands, LinkCommandWritesTheChoiceAndCancelWritesNothing)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    run("mnuSaveProject");
    // The link dialog is cancelled.
    ui.expectModal([](QDialog *d) {
        dynamic_cast<records::frmAttributeZuordnung *>(d)->cmdAbbruch_Click();
        return int(QDialog::Rejected);
    });
    run("mnuLinkAttributes");
    // A cancelled link leaves the saved project unchanged and saving disabled.
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
    EXPECT_FALSE(enabled("mnuSaveProject"));
    ui.expectModal(link(QStringLiteral("betrag"), QStringLiteral("Firma")));
    run("mnuLinkAttributes");
    // The link now names betrag, and the project is marked changed.
    EXPECT_EQ(fox().SyncFeldName(), QStringLiteral("ACTFieldID|betrag"));
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(enabled("mnuSaveProject"));
}

TEST_F(AdoCommands, ReadWithoutARecordedFileOffersToReadAnew)
{
    savedProject(QStringLiteral("A"));
    // No table file is recorded yet, so the read offers to read anew from the database.
    ui.expectMsgBox(MsgIcon::Question,
                    QStringLiteral("Sollen die externen Daten aus der Datenbank neu eingelesen werden?"),
                    MsgAnswer::No);
    run("mnuReadADOData");
    // A No answer leaves the lower table without a tag.
    EXPECT_EQ(window->InfoZoomExtra()->Tag(), QString());
    // A Yes answer takes the path of a first read: the source dialog, then the link question.
    ui.expectMsgBox(MsgIcon::Question,
                    QStringLiteral("Sollen die externen Daten aus der Datenbank neu eingelesen werden?"),
                    MsgAnswer::Yes)
        .expectModal(enterSource(source(), QStringLiteral("SELECT * FROM umsatz")))
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
    run("mnuReadADOData");
    EXPECT_EQ(lowerRows(), 30);
    EXPECT_EQ(window->StatusPanel()->text(), kRereadDone);
}

TEST_F(AdoCommands, AStoredTableLoadsEvenWhenTheDataSourceIsUnreachable)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    ui.expectModal(link(QStringLiteral("kunde"), QStringLiteral("Firma")));
    run("mnuLinkAttributes");
    run("mnuSaveProject");
    // The save wrote the table file; after that the database itself is deleted.
    ASSERT_TRUE(QFile::exists(fox().Datei()));
    ASSERT_TRUE(QFile::remove(m_database));

    // Empties the lower table, so the rows below must come from the stored file.
    window->ResetInfoZoom(window->InfoZoomExtra());
    // Connecting to the deleted database fails and is reported, but the read goes on from the
    // file.
    ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Es ist ein Fehler beim Verbinden mit der Datenquelle"));
    run("mnuReadADOData");
    EXPECT_EQ(lowerRows(), 30);
    EXPECT_EQ(window->InfoZoomExtra()->Tag(), QStringLiteral("ADODaten"));
    EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Die externen Daten wurden geladen."));
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    records::clADODaten *ado = mainwindow::ADOCommands::ADODaten();
    ASSERT_NE(ado, nullptr);
    // The data object is filled from the project's record, including the link made before the
    // save.
    EXPECT_EQ(ado->ConnectionString(), source());
    EXPECT_EQ(ado->SQLString(), QStringLiteral("SELECT * FROM umsatz"));
    EXPECT_EQ(ado->SyncFieldName(), QStringLiteral("ACTFieldID|kunde"));
    EXPECT_EQ(ado->DateOfData(), fox().Datum());
    // The read did not create the database file again.
    EXPECT_FALSE(QFile::exists(m_database));
}

TEST_F(AdoCommands, AMissingStoredFileNamesItsPathBeforeTheQuestion)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    run("mnuSaveProject");
    const QString file = fox().Datei();
    // The recorded table file is deleted, and the database is kept.
    ASSERT_TRUE(QFile::remove(file));
    // The message names the missing path, with its lines split by CR LF.
    ui.expectMsgBox(MsgIcon::Question,
                    QStringLiteral("Die Projektdatendatei \"%1\"\r\nwurde nicht gefunden.\r\n"
                                   "Sollen die externen Daten aus der Datenbank eingelesen werden?")
                        .arg(file),
                    MsgAnswer::Yes);
    run("mnuReadADOData");
    // The recorded source is read again with the existing object, without the source dialog.
    EXPECT_EQ(lowerRows(), 30);
    EXPECT_EQ(window->StatusPanel()->text(), kRereadDone);
}

TEST_F(AdoCommands, ReadingAnewInAnOpenedProjectKeepsItsOwnLink)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    ui.expectModal(link(QStringLiteral("jahr"), QStringLiteral("Firma")));
    run("mnuLinkAttributes");
    run("mnuSaveProject");
    // A's own unique-ID field, kept to compare after its reread.
    const QString uniqueOfA = fox().UniqueIDFeldName();
    // With its file gone, A's read must go back to the database.
    ASSERT_TRUE(QFile::remove(fox().Datei()));
    // Another project whose own object carries another link is open when A is opened.
    savedProject(QStringLiteral("B"));
    firstRead();
    ui.expectModal(link(QStringLiteral("kunde"), QStringLiteral("Ort")));
    run("mnuLinkAttributes");
    run("mnuSaveProject");
    window->OpenProject(folder(QStringLiteral("A/Kunden.dlx")));
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Sollen die externen Daten"), MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
    run("mnuReadADOData");
    EXPECT_EQ(lowerRows(), 30);
    // The reread keeps A's own link to jahr and A's unique-ID field, not B's link from kunde.
    EXPECT_EQ(fox().SyncFeldName(), QStringLiteral("ACTFieldID|jahr"));
    EXPECT_EQ(fox().UniqueIDFeldName(), uniqueOfA);
}

TEST_F(AdoCommands, AfterAReadTheReReadUsesTheLoadedObjectAndKeepsTheLink)
{
    savedProject(QStringLiteral("A"));
    firstRead();
    ui.expectModal(link(QStringLiteral("jahr"), QStringLiteral("Firma")));
    run("mnuLinkAttributes");
    run("mnuSaveProject");
    // Empties the lower table, so the read loads the stored file.
    window->ResetInfoZoom(window->InfoZoomExtra());
    run("mnuReadADOData");
    ASSERT_EQ(lowerRows(), 30);
    // Removes the 6 rows of year 2001, which leaves 24.
    adotest::runSqlite(m_database, QStringLiteral("DELETE FROM umsatz WHERE jahr = 2001;"));
    // The reread uses the object loaded from the file and shows no source dialog.
    run("mnuUpdateADOData");
    EXPECT_EQ(lowerRows(), 24);
    EXPECT_EQ(fox().SyncFeldName(), QStringLiteral("ACTFieldID|jahr"));
    EXPECT_EQ(mainwindow::ADOCommands::ADODaten()->SyncFieldName(), QStringLiteral("ACTFieldID|jahr"));
}

TEST_F(AdoCommands, TheCancelPanelEndsTheTransferAndTheReadIsStillRecorded)
{
    QString more = QStringLiteral("BEGIN;");
    // 90 more rows: 30 + 90 = 120, the total shown in the progress text.
    for (int i = 0; i < 90; ++i)
        more += QStringLiteral("INSERT INTO umsatz VALUES('Mehr %1', 1, 2020);").arg(i);
    adotest::runSqlite(m_database, more + QStringLiteral("COMMIT;"));
    savedProject(QStringLiteral("A"));
    InfoZoomTable *table = window->InfoZoomExtra()->Table();
    // At the first progress text, (1/120), clicks the cancel panel while the transfer lets events
    // run.
    ui.onDoEvents = [this, table] {
        if (table->StatusText() == QStringLiteral("Übertrage externe Daten... (1/120)"))
            window->StatusBar_PanelClick(QStringLiteral("Abbruch"));
    };
    ui.expectModal(enterSource(source(), QStringLiteral("SELECT * FROM umsatz")))
        .expectMsgBox(MsgIcon::Question, kLinkQuestion, MsgAnswer::No);
    run("mnuUpdateADOData");
    ui.onDoEvents = nullptr;
    // The transfer stopped partway: 53 of the 120 rows are in the table, as the status text below
    // says.
    EXPECT_EQ(lowerRows(), 53);
    EXPECT_EQ(table->StatusText(),
              QStringLiteral("Aktion wurde abgebrochen! Es wurden nicht alle externen Daten eingelesen!"));
    // The query and the date are recorded even though the transfer was cancelled.
    EXPECT_EQ(fox().SQLString(), QStringLiteral("SELECT * FROM umsatz"));
    EXPECT_EQ(fox().Datum(), mainwindow::ADOCommands::ADODaten()->DateOfData());
    // The controls are enabled again after the cancel.
    EXPECT_TRUE(window->Toolbar()->isEnabled());
    EXPECT_EQ(window->StatusPanel()->text(),
              QStringLiteral(
                  "Das Einlesen der Tabelle der externen Daten wurde abgebrochen: 53 von 120 Datensätzen gelesen!"));
}

} // namespace
