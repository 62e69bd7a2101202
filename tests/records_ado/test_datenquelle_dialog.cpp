// The external data source dialog driven through its widgets: masking, the test list and its
// status line, error messages in the list, the data-link button, and the OK and cancel rules;
// and the record class's data source entry through the dialog.
#include "GTestScriptedUi.h"
#include "SqliteFile.h"

#include "ado/BackgroundFetch.h"
#include "ado/DataLinkDialog.h"
#include "platform/VbError.h"
#include "records/clADODaten.h"
#include "records/frmDatenquelle.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgIcon;
using records::frmDatenquelle;

namespace {

// Member order puts m_dir and m_ui in place before m_dialog is constructed, and destroys the
// dialog first on teardown. Each test gets a fresh dialog, a fresh scripted UI that answers
// message boxes and modal dialogs, and its own temporary directory.
class DatenquelleDialog : public ::testing::Test
{
protected:
    // An ASSERT in SetUp skips the test body, so no test writes its database into a directory that
    // was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Creates t.db in the temporary directory with table t and n rows, then returns a connection
    // string for it. Row i holds nr=i, name 'Zeile i', preis i.25 and a NULL in leer; n=2 gives
    // (1,'Zeile 1',1.25,NULL) and (2,'Zeile 2',2.25,NULL). With n=0 the table exists with its four
    // columns but no rows. The inserts run in one transaction between BEGIN and COMMIT.
    QString rowsDatabase(int n)
    {
        const QString path = m_dir.filePath(QStringLiteral("t.db"));
        QString script = QStringLiteral("CREATE TABLE t(nr INTEGER, name TEXT, preis REAL, leer TEXT);BEGIN;");
        for (int i = 1; i <= n; ++i)
            script += QStringLiteral("INSERT INTO t VALUES(%1, 'Zeile %1', %1.25, NULL);").arg(i);
        adotest::runSqlite(path, script + QStringLiteral("COMMIT;"));
        return adotest::sqliteConnectionString(path);
    }
    // Reads one column of every top-level item in list order. Hint lines and error lines sit in
    // column 0.
    QStringList listTexts(int column = 0)
    {
        QStringList texts;
        for (int i = 0; i < m_dialog.lvTest()->topLevelItemCount(); ++i)
            texts << m_dialog.lvTest()->topLevelItem(i)->text(column);
        return texts;
    }
    // A single header of " " marks the list as showing messages rather than query results.
    QStringList headers()
    {
        QStringList texts;
        const QTreeWidgetItem *header = m_dialog.lvTest()->headerItem();
        for (int i = 0; i < m_dialog.lvTest()->columnCount(); ++i)
            texts << header->text(i);
        return texts;
    }

    QTemporaryDir m_dir;
    GTestScriptedUi m_ui;
    frmDatenquelle m_dialog;
};

TEST_F(DatenquelleDialog, LoadsWithItsCaptionsAndTheHintInTheList)
{
    // These are the captions right after construction, before any setter is called.
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Eingabe der externen Datenquelle"));
    EXPECT_EQ(m_dialog.cmdConnectionString()->text(), QStringLiteral("Ä&ndern"));
    EXPECT_EQ(m_dialog.cmdTesten()->text(), QStringLiteral("&Testen"));
    EXPECT_EQ(m_dialog.lbInfo()->text(), QString());
    EXPECT_EQ(headers(), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(listTexts(), (QStringList{QStringLiteral("Klicken Sie auf \"Testen\" um die Datenabfrage auszuführen."),
                                        QStringLiteral("Es werden maximal die ersten 100 Datesätze eingelesen.")}));
    // The column is fitted to the longer line of the hint.
    EXPECT_GE(m_dialog.lvTest()->header()->sectionSize(0),
              m_dialog.lvTest()->fontMetrics().horizontalAdvance(listTexts().at(0)));
    EXPECT_TRUE(m_dialog.txbConnectionString()->text().isEmpty());
    EXPECT_TRUE(m_dialog.txbSQLString()->toPlainText().isEmpty());
    // An empty OK tag means the dialog has not been confirmed.
    EXPECT_EQ(m_dialog.cmdOKTag(), QString());
}

TEST_F(DatenquelleDialog, ShowsThePasswordMaskedButKeepsTheWholeString)
{
    const QString given = QStringLiteral("Driver={PostgreSQL Unicode};Server=h;UID=anna;PWD=geheim;Port=5");
    // The display shows "PWD=*****" with five asterisks although "geheim" has six characters.
    // GetConnectionString still returns the unmasked string, so it does not read back the widget
    // text.
    m_dialog.SetConnectionString(given);
    EXPECT_EQ(m_dialog.txbConnectionString()->text(),
              QStringLiteral("Driver={PostgreSQL Unicode};Server=h;UID=anna;PWD=*****;Port=5"));
    EXPECT_EQ(m_dialog.GetConnectionString(), given);
    // Being read-only, the masked text cannot be typed over.
    EXPECT_TRUE(m_dialog.txbConnectionString()->isReadOnly());
}

TEST_F(DatenquelleDialog, QueryOnSeveralLinesComesBackOnOne)
{
    // The CRLF becomes a single space, not two.
    m_dialog.SetSQLString(QStringLiteral("SELECT *\r\nFROM t"));
    EXPECT_EQ(m_dialog.txbSQLString()->toPlainText(), QStringLiteral("SELECT * FROM t"));
    // Each LF is also turned into one space when the query is read back through GetSQLString.
    m_dialog.txbSQLString()->setPlainText(QStringLiteral("SELECT nr\nFROM t\nWHERE nr > 1"));
    EXPECT_EQ(m_dialog.GetSQLString(), QStringLiteral("SELECT nr FROM t WHERE nr > 1"));
}

TEST_F(DatenquelleDialog, TestShowsAtMost100RowsAndTheWholeCountInTheStatusLine)
{
    m_dialog.SetConnectionString(rowsDatabase(250));
    m_dialog.SetSQLString(QStringLiteral("SELECT * FROM t"));
    // The click goes through the button's signal, while other tests call cmdTesten_Click directly.
    m_dialog.cmdTesten()->click();
    // The column headers are the query's column names.
    EXPECT_EQ(headers(), (QStringList{"nr", "name", "preis", "leer"}));
    // 250 rows exist, but only the first 100 reach the list.
    EXPECT_EQ(m_dialog.lvTest()->topLevelItemCount(), 100);
    EXPECT_EQ(listTexts(1).first(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(listTexts(1).last(), QStringLiteral("Zeile 100"));
    // Row 2's preis of 2.25 is shown with a comma as the decimal separator.
    EXPECT_EQ(listTexts(2).at(1), QStringLiteral("2,25"));
    // A NULL value becomes an empty cell.
    EXPECT_EQ(listTexts(3).at(0), QString());
    // The status line counts all 250 rows, not just the 100 that are listed.
    EXPECT_EQ(m_dialog.lbInfo()->text(), QStringLiteral("Anzahl der Felder: 4 Anzahl der Datensätze: 250"));
    // The columns are fitted to their contents: the long texts' column is wider than the short header's.
    EXPECT_GT(m_dialog.lvTest()->header()->sectionSize(1), m_dialog.lvTest()->header()->sectionSize(3));
    // A depth of 0 means every wait cursor pushed during the test was popped again.
    EXPECT_EQ(m_ui.waitCursorDepth(), 0);
}

TEST_F(DatenquelleDialog, EmptyResultShowsTheColumnsOnlyAndCountZero)
{
    m_dialog.SetConnectionString(rowsDatabase(0));
    m_dialog.SetSQLString(QStringLiteral("SELECT nr, name FROM t"));
    // With zero rows, the headers still come from the query's columns.
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(headers(), (QStringList{"nr", "name"}));
    EXPECT_EQ(m_dialog.lvTest()->topLevelItemCount(), 0);
    EXPECT_EQ(m_dialog.lbInfo()->text(), QStringLiteral("Anzahl der Felder: 2 Anzahl der Datensätze: 0"));
}

TEST_F(DatenquelleDialog, TestWithoutDataSourceOrQueryAsksForItInTheStatusLine)
{
    // The first call has a query but no data source, and the second has a data source but an empty
    // query. Each missing part gives its own status line.
    m_dialog.SetSQLString(QStringLiteral("SELECT 1"));
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(m_dialog.lbInfo()->text(), QStringLiteral("Bitte geben Sie zuerst die Datenquelle an."));
    m_dialog.SetConnectionString(rowsDatabase(1));
    m_dialog.SetSQLString(QString());
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(m_dialog.lbInfo()->text(), QStringLiteral("Bitte geben Sie zuerst die SQL-Abfrage ein."));
}

TEST_F(DatenquelleDialog, QueryErrorGoesToTheListWithNumberAndDescription)
{
    m_dialog.SetConnectionString(rowsDatabase(1));
    m_dialog.SetSQLString(QStringLiteral("SELECT * FROM gibtsnicht"));
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(m_dialog.lbInfo()->text(),
              QStringLiteral("Es ist ein Fehler beim Abfragen der externen Daten aufgetreten."));
    const QStringList lines = listTexts();
    // At least two lines are expected, one for the number and one for the description.
    ASSERT_GE(lines.size(), 2);
    // The error number is negative.
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Fehlernummer: -")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Fehlerbeschreibung: ")));
    // The lines are joined because the description may be wrapped over several list lines.
    EXPECT_TRUE(lines.join(QString()).contains(QStringLiteral("gibtsnicht")));
    // On error the list switches back to the single blank message column.
    EXPECT_EQ(headers(), QStringList{QStringLiteral(" ")});
}

TEST_F(DatenquelleDialog, AFailureWhileTheRowsArriveGoesToTheListAsAQueryError)
{
    // Replaces the static read hook with one that throws a VbError while rows arrive. Its number
    // and text must then appear unchanged in the list.
    ado::BackgroundFetch::s_readBlock = [](ado::OdbcResultReader &, std::vector<ado::ColumnData> &, qsizetype) -> bool {
        throw platform::VbError(-2147467259, QStringLiteral("abgerissen"));
    };
    // The guard puts back the real readBlock even when an ASSERT leaves the test early, so later
    // tests read normally.
    const auto restore = qScopeGuard([] { ado::BackgroundFetch::s_readBlock = &ado::BackgroundFetch::readBlock; });
    m_dialog.SetConnectionString(rowsDatabase(3));
    m_dialog.SetSQLString(QStringLiteral("SELECT * FROM t"));
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(m_dialog.lbInfo()->text(),
              QStringLiteral("Es ist ein Fehler beim Abfragen der externen Daten aufgetreten."));
    EXPECT_EQ(listTexts(), (QStringList{"Fehlernummer: -2147467259", "Fehlerbeschreibung: abgerissen"}));
}

TEST_F(DatenquelleDialog, ConnectionErrorGoesToTheListAndALongDescriptionIsWrapped)
{
    // The missing file's path is made long, with a blank in it, so that the error description has
    // to be wrapped.
    const QString missing = m_dir.filePath(QStringLiteral("ein/sehr/langer/pfad/") + QString(150, u'x') +
                                           QStringLiteral(" mit blank/fehlt.db"));
    m_dialog.SetConnectionString(adotest::sqliteConnectionString(missing));
    m_dialog.SetSQLString(QStringLiteral("SELECT 1"));
    m_dialog.cmdTesten_Click();
    EXPECT_EQ(m_dialog.lbInfo()->text(),
              QStringLiteral("Es ist ein Fehler beim Verbinden mit der Datenquelle aufgetreten."));
    const QStringList lines = listTexts();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("Fehlernummer: -2147467259"));
    // mid(1, size-2) checks every line except the first and the last. For 5 lines that is indices
    // 1 to 3. Each of these lines must be under 128 characters or end in a blank, meaning it was
    // broken at a space. The last line is only the remainder and is not checked.
    for (const QString &line : lines.mid(1, lines.size() - 2))
        EXPECT_TRUE(line.size() < 128 || line.endsWith(u' ')) << line.toStdString();
}

TEST_F(DatenquelleDialog, OkWithoutQueryKeepsTheDialogOpenEvenWithADataSource)
{
    m_dialog.SetConnectionString(QStringLiteral("DSN=x"));
    m_ui.expectMsgBox(MsgIcon::Information, QStringLiteral("Bitte geben Sie eine Datenabfrage ein."));
    m_dialog.cmdOK_Click();
    EXPECT_EQ(m_dialog.cmdOKTag(), QString());
    // QDialog starts out with result Rejected, and the failed OK leaves it that way.
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
}

TEST_F(DatenquelleDialog, OkWithoutDataSourceKeepsTheDialogOpen)
{
    m_dialog.SetSQLString(QStringLiteral("SELECT 1"));
    m_ui.expectMsgBox(MsgIcon::Information, QStringLiteral("Bitte geben Sie eine Datenquelle an."));
    m_dialog.cmdOK_Click();
    EXPECT_EQ(m_dialog.cmdOKTag(), QString());
}

TEST_F(DatenquelleDialog, OkWithBothSetsTheMarkerWithoutTestingAndCancelClearsIt)
{
    // Neither "DSN=nirgends" nor "SELECT nonsense" would work, yet OK accepts. OK only checks that
    // both texts are non-empty and never connects.
    m_dialog.SetConnectionString(QStringLiteral("DSN=nirgends"));
    m_dialog.SetSQLString(QStringLiteral("SELECT nonsense"));
    m_dialog.cmdOK_Click();
    EXPECT_EQ(m_dialog.cmdOKTag(), QStringLiteral("*"));
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // Cancel after an accepted OK clears the tag and turns the result back to Rejected.
    m_dialog.cmdAbbruch()->click();
    EXPECT_EQ(m_dialog.cmdOKTag(), QString());
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
}

TEST_F(DatenquelleDialog, DataLinkButtonWithoutAStringBuildsANewOne)
{
    // The lambda gets a copy of the shared_ptr, so the string it captures is visible to the test
    // body after the modal call.
    auto built = std::make_shared<QString>();
    m_ui.expectModal([built](QDialog *d) {
        auto *link = dynamic_cast<ado::DataLinkDialog *>(d);
        EXPECT_NE(link, nullptr);
        // Rejecting when the cast fails lets the test continue past the failed expectation.
        if (!link)
            return int(QDialog::Rejected);
        link->setConnectionString(QStringLiteral("Driver=SQLite3;Database=/neu.db;NoCreat=1;PWD=x"));
        *built = link->connectionString();
        link->accept();
        return int(QDialog::Accepted);
    });
    m_dialog.cmdConnectionString()->click();
    ASSERT_TRUE(built->contains(QStringLiteral("/neu.db"))) << built->toStdString();
    // The stored string is exactly what the link dialog returned.
    EXPECT_EQ(m_dialog.GetConnectionString(), *built);
    EXPECT_FALSE(m_dialog.txbConnectionString()->text().contains(QStringLiteral("PWD=x")));
    // The new string is masked in the display, just as one given through SetConnectionString is.
    EXPECT_TRUE(m_dialog.txbConnectionString()->text().contains(QStringLiteral("PWD=*****")));
}

TEST_F(DatenquelleDialog, DataLinkButtonEditsAWorkingStringAndCancelKeepsIt)
{
    const QString kept = rowsDatabase(1);
    m_dialog.SetConnectionString(kept);
    m_ui.expectModal([kept](QDialog *d) {
        auto *link = dynamic_cast<ado::DataLinkDialog *>(d);
        EXPECT_NE(link, nullptr);
        // Editing starts from the kept string.
        EXPECT_EQ(link ? link->connectionString() : QString(), kept);
        // Rejecting the link dialog must leave the kept string untouched.
        return int(QDialog::Rejected);
    });
    m_dialog.cmdConnectionString_Click();
    EXPECT_EQ(m_dialog.GetConnectionString(), kept);
}

TEST_F(DatenquelleDialog, DataLinkButtonOnABrokenStringAsksForANewOne)
{
    // Points to a file that does not exist, so connecting with this string fails.
    const QString broken = adotest::sqliteConnectionString(m_dir.filePath(QStringLiteral("fehlt.db")));
    m_dialog.SetConnectionString(broken);
    // Answering No keeps the broken string.
    m_ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Fehlerhafte Verbindung:\r\n"), MsgAnswer::No);
    m_dialog.cmdConnectionString_Click();
    // The expectation matches only the start of the text. This line checks the full recorded text,
    // which ends with the question.
    EXPECT_TRUE(
        m_ui.records().last().text.endsWith(QStringLiteral("\r\n\r\nSoll eine neue Verbindung erstellt werden ?")));
    EXPECT_EQ(m_dialog.GetConnectionString(), broken);

    // Answering Yes opens the link dialog for a new connection.
    m_ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Fehlerhafte Verbindung:"), MsgAnswer::Yes);
    auto built = std::make_shared<QString>();
    m_ui.expectModal([built](QDialog *d) {
        auto *link = dynamic_cast<ado::DataLinkDialog *>(d);
        // A new connection: nothing of the broken string is proposed.
        EXPECT_FALSE(link && link->connectionString().contains(QStringLiteral("fehlt.db")));
        if (link) {
            link->setConnectionString(QStringLiteral("DSN=Firma"));
            *built = link->connectionString();
        }
        return int(QDialog::Accepted);
    });
    m_dialog.cmdConnectionString_Click();
    EXPECT_TRUE(built->contains(QStringLiteral("Firma")));
    EXPECT_EQ(m_dialog.GetConnectionString(), *built);
}

// Adds a record object whose ADODatenquelleEingeben shows frmDatenquelle modally.
class DataSourceEntry : public DatenquelleDialog
{
protected:
    records::clADODaten m_ado;
};

TEST_F(DataSourceEntry, ConfirmedDialogTakesBothTexts)
{
    m_ado.setConnectionString(QStringLiteral("DSN=alt"));
    m_ado.setSQLString(QStringLiteral("SELECT alt"));
    m_ui.expectModal([](QDialog *d) {
        auto *dialog = dynamic_cast<frmDatenquelle *>(d);
        // The dialog opens preloaded with the object's current texts.
        EXPECT_EQ(dialog->GetConnectionString(), QStringLiteral("DSN=alt"));
        EXPECT_EQ(dialog->GetSQLString(), QStringLiteral("SELECT alt"));
        dialog->SetConnectionString(QStringLiteral("DSN=neu"));
        // The LF in the query comes back as a space, giving "SELECT neu".
        dialog->txbSQLString()->setPlainText(QStringLiteral("SELECT\nneu"));
        dialog->cmdOK_Click();
        // Returning the dialog's own result passes on whatever cmdOK_Click decided.
        return dialog->result();
    });
    EXPECT_TRUE(m_ado.ADODatenquelleEingeben());
    EXPECT_EQ(m_ado.ConnectionString(), QStringLiteral("DSN=neu"));
    EXPECT_EQ(m_ado.SQLString(), QStringLiteral("SELECT neu"));
}

TEST_F(DataSourceEntry, CancelledDialogChangesNothing)
{
    m_ado.setConnectionString(QStringLiteral("DSN=alt"));
    m_ado.setSQLString(QStringLiteral("SELECT alt"));
    m_ui.expectModal([](QDialog *d) {
        auto *dialog = dynamic_cast<frmDatenquelle *>(d);
        dialog->txbSQLString()->setPlainText(QStringLiteral("SELECT neu"));
        // The edited query is discarded on cancel. ADODatenquelleEingeben returns false and both
        // stored texts stay the same.
        dialog->cmdAbbruch_Click();
        return dialog->result();
    });
    EXPECT_FALSE(m_ado.ADODatenquelleEingeben());
    EXPECT_EQ(m_ado.ConnectionString(), QStringLiteral("DSN=alt"));
    EXPECT_EQ(m_ado.SQLString(), QStringLiteral("SELECT alt"));
}

} // namespace
