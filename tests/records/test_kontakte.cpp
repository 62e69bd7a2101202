// The contacts record class on demo databases: opening with and without login, the field list and
// field arrays, the field dialog, reading and reloading the contacts, the user-name lookup.
#include "GTestScriptedUi.h"

#include "actlink/frmACTLogin.h"
#include "actserver/ACTDatabaseObject.h"
#include "actserver/ActDemoDatabase.h"
#include "records/RunningACT.h"
#include "records/clKontakte.h"
#include "records/frmFelder.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace records;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

class Kontakte : public ::testing::Test
{
public:
    // Builds both demo databases once for the whole suite in one temporary folder. Mehrplatz is
    // multi-user with 130 contacts; Einzel is single-user with 80.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        QString error;
        actserver::ActDemoOptions multi;
        multi.contacts = 130;
        ASSERT_TRUE(actserver::ActDemoDatabase::create(s_dir->path(), QStringLiteral("Mehrplatz"), multi, &error))
            << error.toStdString();
        actserver::ActDemoOptions single;
        single.contacts = 80;
        single.singleUser = true;
        ASSERT_TRUE(actserver::ActDemoDatabase::create(s_dir->path(), QStringLiteral("Einzel"), single, &error))
            << error.toStdString();
    }
    // Destroying the folder removes both databases after the last test.
    static void TearDownTestSuite() { s_dir.reset(); }

protected:
    // Each test gets its own clKontakte, bound to the fixture's table control, status label and
    // database info label.
    void SetUp() override { m_kontakte.Init(&m_control, &m_status, &m_actInfo); }
    // Discards the frmFelder instance, so no test finds one left filled by an earlier test.
    void TearDown() override { frmFelder::Unload(); }

    static QString multiPath() { return s_dir->filePath(QStringLiteral("Mehrplatz.dbf")); }
    static QString singlePath() { return s_dir->filePath(QStringLiteral("Einzel.dbf")); }

    // A modal answer that ticks the fields with these labels and clicks OK.
    static std::function<int(QDialog *)> tick(const QStringList &labels)
    {
        // Stands in for the dialog's modal loop: it ticks every item whose label is in the list,
        // presses OK and reports Accepted itself.
        return [labels](QDialog *d) {
            auto *dialog = dynamic_cast<frmFelder *>(d);
            EXPECT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->itemCount(); ++i)
                if (labels.contains(dialog->itemText(i)))
                    dialog->setChecked(i, true);
            dialog->cmdOk_Click();
            return int(QDialog::Accepted);
        };
    }
    static std::function<int(QDialog *)> login(const QString &expectedUser, const QString &password)
    {
        // Checks which user name the dialog was opened with, types the password and presses OK.
        return [=](QDialog *d) {
            auto *dialog = dynamic_cast<actlink::frmACTLogin *>(d);
            EXPECT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->txbBenutzername()->text(), expectedUser);
            dialog->txbKennwort()->setText(password);
            dialog->cmdOk()->click();
            return int(QDialog::Accepted);
        };
    }
    static std::function<int(QDialog *)> cancelLogin()
    {
        // Presses cancel on the login dialog and reports Rejected.
        return [](QDialog *d) {
            dynamic_cast<actlink::frmACTLogin *>(d)->cmdAbbruch()->click();
            return int(QDialog::Rejected);
        };
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    GTestScriptedUi m_ui;
    InfoZoomControl m_control;
    QLabel m_status;
    QLabel m_actInfo;
    clKontakte m_kontakte;
};

std::unique_ptr<QTemporaryDir> Kontakte::s_dir;

TEST_F(Kontakte, ASingleUserDatabaseOpensWithoutLoginAndNamesItselfInThePanel)
{
    // A single-user database opens with an empty user and password and no scripted dialog. The
    // info label shows the file name and its tooltip shows the full path.
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    EXPECT_EQ(m_kontakte.Databasename(), QStringLiteral("Einzel.dbf"));
    EXPECT_EQ(m_kontakte.Databasepath(), singlePath());
    EXPECT_EQ(m_actInfo.text(), QStringLiteral("Einzel.dbf"));
    EXPECT_EQ(m_actInfo.toolTip(), QStringLiteral("Verbindung mit der ACT!-Datenbank \"Einzel.dbf\" aus dem Ordner: \"%1\"")
                                       .arg(singlePath()));
    // User names are counted from 1, so index 0 and index 2 (past the single user) give empty
    // names.
    EXPECT_EQ(m_kontakte.ACTDB_UserCount(), 1);
    EXPECT_EQ(m_kontakte.ACTDB_UserName(1), QString::fromUtf8("Anna Schäfer"));
    EXPECT_EQ(m_kontakte.ACTDB_UserName(0), QString());
    EXPECT_EQ(m_kontakte.ACTDB_UserName(2), QString());
    EXPECT_EQ(m_control.Table()->StatusText(), QString());
}

TEST_F(Kontakte, AStoredUserIsTriedWithAnEmptyPasswordBeforeTheLoginDialog)
{
    // Only one dialog is scripted. The stored user with an empty password is refused, the dialog
    // opens with that user filled in, and the right password is typed there.
    m_ui.expectModal(login(QString::fromUtf8("Jörg Müller"), QStringLiteral("Vertrieb#2")));
    ASSERT_TRUE(m_kontakte.OpenDatabase(multiPath(), QString::fromUtf8("Jörg Müller"), QString()));
    EXPECT_EQ(m_kontakte.DatabaseUser(), QString::fromUtf8("Jörg Müller"));
    EXPECT_TRUE(m_kontakte.IsDatabaseOpen());
}

TEST_F(Kontakte, AUserWithTheRightPasswordNeedsNoDialog)
{
    // With the right password no dialog is scripted, so any dialog would be unexpected. The
    // multi-user database has three users.
    ASSERT_TRUE(m_kontakte.OpenDatabase(multiPath(), QString::fromUtf8("Petra Weiß"), QStringLiteral("Service#3")));
    EXPECT_EQ(m_kontakte.ACTDB_UserCount(), 3);
}

TEST_F(Kontakte, ARefusedLoginAsksAgainAndCancelLeavesTheDatabaseUnopened)
{
    // Two dialogs are scripted in order. The first submits an empty user with a wrong password.
    // The refusal opens the dialog again; the second handler checks the error text and the kept
    // password, then cancels.
    m_ui.expectModal(login(QString(), QStringLiteral("falsch"))).expectModal([this](QDialog *d) {
        auto *dialog = dynamic_cast<actlink::frmACTLogin *>(d);
        // The confirmed empty user name was tried, not skipped.
        EXPECT_EQ(m_kontakte.ACTOLEDatabase()->LastErrorText(),
                  QStringLiteral("Benutzername oder Kennwort ist falsch."));
        // The dialog comes back with what was typed.
        EXPECT_EQ(dialog->txbKennwort()->text(), QStringLiteral("falsch"));
        dialog->cmdAbbruch()->click();
        return int(QDialog::Rejected);
    });
    // After the cancel, OpenDatabase returns false and the info label stays empty. SelectFields
    // then only shows the notice and returns false.
    EXPECT_FALSE(m_kontakte.OpenDatabase(multiPath(), QString(), QString()));
    EXPECT_FALSE(m_kontakte.IsDatabaseOpen());
    EXPECT_EQ(m_actInfo.text(), QString());
    m_ui.expectMsgBox(MsgIcon::Information, QStringLiteral("Es ist keine ACT!-Datenbank geöffnet."));
    EXPECT_FALSE(m_kontakte.SelectFields());
}

TEST_F(Kontakte, AMissingDatabaseFileIsReported)
{
    const QString gone = s_dir->filePath(QStringLiteral("Weg.dbf"));
    // The message quotes the full path of the missing file.
    m_ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Die ACT!-Datenbank '%1' kann nicht gefunden werden.").arg(gone));
    EXPECT_FALSE(m_kontakte.OpenDatabase(gone, QString(), QString()));
}

TEST_F(Kontakte, WithoutARunningACTTheCurrentDatabaseCannotBeReached)
{
    m_ui.expectMsgBox(MsgIcon::Exclamation,
                      QStringLiteral("Auf die unter ACT! geöffnete Datenbank kann nicht zugegriffen werden."));
    // An empty path asks for the database currently open in ACT!. With no running ACT! that cannot
    // be reached, so the message is shown and false is returned.
    EXPECT_FALSE(m_kontakte.OpenDatabase(QString(), QString(), QString()));
}

TEST_F(Kontakte, OpeningAgainAsksBeforeClosingTheOpenDatabase)
{
    // Opening another database while one is open asks first. No keeps the first one open and
    // returns false. Yes closes it and opens the multi-user database with a valid login.
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    m_ui.expectMsgBox(MsgIcon::Question,
                      QString::fromUtf8("Soll die aktuelle ACT!-Datenbank 'Einzel.dbf' geschlossen werden?"),
                      MsgAnswer::No);
    EXPECT_FALSE(m_kontakte.OpenDatabase(multiPath(), QString(), QString()));
    EXPECT_EQ(m_kontakte.Databasepath(), singlePath());
    EXPECT_TRUE(m_kontakte.IsDatabaseOpen());
    m_ui.expectMsgBox(MsgIcon::Question, QStringLiteral("geschlossen werden?"), MsgAnswer::Yes);
    ASSERT_TRUE(m_kontakte.OpenDatabase(multiPath(), QString::fromUtf8("Anna Schäfer"), QStringLiteral("Kontakt#1")));
    EXPECT_EQ(m_actInfo.text(), QStringLiteral("Mehrplatz.dbf"));
}

TEST_F(Kontakte, TheFieldListLeavesOutTheIdAndSystemFieldsAndRelabelsTheMailFields)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    frmFelder dialog;
    // FillFieldList fills the dialog passed to it without showing it. Fields 1, 201 and 500 to 504
    // are left out, and fields 200 and 202 get new labels.
    ASSERT_TRUE(m_kontakte.FillFieldList(dialog));
    QStringList keys;
    for (int i = 0; i < dialog.itemCount(); ++i)
        keys << dialog.itemKey(i);
    EXPECT_FALSE(keys.contains(QStringLiteral("ACTFieldID|1")));
    EXPECT_FALSE(keys.contains(QStringLiteral("ACTFieldID|201")));
    for (int id = 500; id <= 504; ++id)
        EXPECT_FALSE(keys.contains(QStringLiteral("ACTFieldID|%1").arg(id)));
    EXPECT_EQ(dialog.itemText(dialog.indexOfKey(QStringLiteral("ACTFieldID|200"))), QStringLiteral("Email Adresse"));
    EXPECT_EQ(dialog.itemText(dialog.indexOfKey(QStringLiteral("ACTFieldID|202"))), QStringLiteral("Email Logon"));
    // Each item's tag holds the field's type code: 6 has 4, 26 has 2, 29 has 3 and 28 has 5.
    EXPECT_EQ(dialog.itemTag(dialog.indexOfKey(QStringLiteral("ACTFieldID|6"))), QStringLiteral("4"));
    EXPECT_EQ(dialog.itemTag(dialog.indexOfKey(QStringLiteral("ACTFieldID|26"))), QStringLiteral("2"));
    EXPECT_EQ(dialog.itemTag(dialog.indexOfKey(QStringLiteral("ACTFieldID|29"))), QStringLiteral("3"));
    EXPECT_EQ(dialog.itemTag(dialog.indexOfKey(QStringLiteral("ACTFieldID|28"))), QStringLiteral("5"));
    // The first key is field 2.
    EXPECT_EQ(keys.first(), QStringLiteral("ACTFieldID|2"));
}

TEST_F(Kontakte, ChosenFieldsAreReadWithTheIdFirstAndUserNamesLookedUp)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(multiPath(), QString::fromUtf8("Anna Schäfer"), QStringLiteral("Kontakt#1")));
    m_ui.expectModal(tick({QStringLiteral("Firma"), QStringLiteral("Datensatz-Manager"), QStringLiteral("Mitarbeiter")}));
    ASSERT_TRUE(m_kontakte.SelectFields());
    // The unique ID field 1 leads the list although it was never ticked. The ticked fields follow
    // by number, and FieldTypes lines up with FieldIDs one to one.
    EXPECT_EQ(m_kontakte.FieldIDs(), (QVector<qint16>{1, 2, 6, 27}));
    EXPECT_EQ(m_kontakte.FieldTypes(), (QVector<int>{4, 0, 4, 1}));
    EXPECT_EQ(m_kontakte.FieldLabels().first(), QStringLiteral("Eindeutige ID"));
    // ShowData loads all 130 contacts and tags the control "Kontakte". Field 1 serves both as the
    // unique ID field and as the sync field.
    m_kontakte.ShowData();
    InfoZoomTable &table = *m_control.Table();
    EXPECT_EQ(table.Objects().Count(), 130);
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Kontakte"));
    EXPECT_EQ(m_kontakte.UniqueIDFieldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_EQ(m_kontakte.SyncFieldName(), QStringLiteral("ACTFieldID|1"));
    InfoZoomObjects rows = table.Objects();
    rows.Reset();
    const QStringList users{QString::fromUtf8("Anna Schäfer"), QString::fromUtf8("Jörg Müller"),
                            QString::fromUtf8("Petra Weiß"), QStringLiteral("Unbekannt")};
    int known = 0;
    // Every ID starts with "CO" and has 26 characters. Column 2, field 6, shows one of the
    // database's users or "Unbekannt", and at least one row must name a real user.
    for (int i = 0; i < rows.Count(); ++i) {
        InfoZoomObject row = rows.NextObject();
        const QString id = row.Value(InfoZoomAttribute(table.AttributeItem(0))).toString();
        EXPECT_TRUE(id.startsWith(QStringLiteral("CO")) && id.size() == 26) << id.toStdString();
        const QString user = row.Value(InfoZoomAttribute(table.AttributeItem(2))).toString();
        EXPECT_TRUE(users.contains(user)) << user.toStdString();
        known += user != QStringLiteral("Unbekannt") ? 1 : 0;
    }
    EXPECT_GT(known, 0);
}

TEST_F(Kontakte, ACancelledDialogLeavesTheFieldsOfTheCurrentTable)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    m_ui.expectModal(tick({QStringLiteral("Ort")}));
    ASSERT_TRUE(m_kontakte.SelectFields());
    m_kontakte.ShowData();
    // The second dialog opens with the table's current fields ticked. Ticking another field and
    // cancelling makes SelectFields return false and leaves FieldIDs at {1, 15}.
    m_ui.expectModal([](QDialog *d) {
        auto *dialog = dynamic_cast<frmFelder *>(d);
        // The dialog shows the table's fields ticked.
        EXPECT_TRUE(dialog->isChecked(dialog->indexOfKey(QStringLiteral("ACTFieldID|15"))));
        dialog->setChecked(dialog->indexOfKey(QStringLiteral("ACTFieldID|2")), true);
        dialog->cmdAbbruch_Click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(m_kontakte.SelectFields());
    EXPECT_EQ(m_kontakte.FieldIDs(), (QVector<qint16>{1, 15}));
}

TEST_F(Kontakte, LoadingAStoredTableRebuildsTheFieldArraysFromItsAttributes)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    m_ui.expectModal(tick({QStringLiteral("Ort"), QStringLiteral("Firma"), QStringLiteral("Erstellt am")}));
    ASSERT_TRUE(m_kontakte.SelectFields());
    m_kontakte.ShowData();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("P_Kontakte.fox"));
    // The saved table is loaded into a second clKontakte opened on the same database.
    m_control.Table()->SaveFile(file);

    InfoZoomControl control;
    QLabel status, info;
    clKontakte loaded;
    loaded.Init(&control, &status, &info);
    ASSERT_TRUE(loaded.OpenDatabase(singlePath(), QString(), QString()));
    // LoadData rebuilds the field arrays from the stored attributes: the ID first, then the ticked
    // fields by number (2, 15, 29). It also loads all 80 rows and sets the status to "Fertig.".
    loaded.LoadData(file);
    EXPECT_EQ(control.Tag(), QStringLiteral("Kontakte"));
    EXPECT_EQ(control.Table()->Objects().Count(), 80);
    EXPECT_EQ(loaded.FieldIDs(), (QVector<qint16>{1, 2, 15, 29}));
    EXPECT_EQ(control.Table()->StatusText(), QStringLiteral("Fertig."));
}

TEST_F(Kontakte, ReleaseClosesTheDatabaseAndClearsThePanel)
{
    QLabel info;
    InfoZoomControl control;
    QLabel status;
    // The shared_ptr keeps the database object alive past the block. After clKontakte is
    // destroyed, the test can see the database closed and the info label and tooltip emptied.
    std::shared_ptr<actserver::ACTDatabaseObject> database;
    {
        clKontakte kontakte;
        kontakte.Init(&control, &status, &info);
        ASSERT_TRUE(kontakte.OpenDatabase(singlePath(), QString(), QString()));
        database = kontakte.ACTOLEDatabase();
        EXPECT_TRUE(database->IsOpen());
    }
    EXPECT_FALSE(database->IsOpen());
    EXPECT_EQ(info.text(), QString());
    EXPECT_EQ(info.toolTip(), QString());
}

TEST_F(Kontakte, ALookupNeedsARunningACT)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    // No RunningACT factory is set here, so CreateACTSearch asks for ACT! to be started and
    // returns false.
    m_ui.expectMsgBox(MsgIcon::Information, QStringLiteral("Bitte starten Sie zuvor ACT!."));
    EXPECT_FALSE(m_kontakte.CreateACTSearch());
}

// A running ACT! that answers the lookup as the test says and records what it was given.
class LookupACT final : public RunningACT
{
public:
    // Holds references to the test's lookup list and display counter, so the test sees the calls
    // made on whichever object the factory builds.
    LookupACT(QString database, bool accept, QStringList &lookups, int &shown)
        : m_database(std::move(database)), m_accept(accept), m_lookups(lookups), m_shown(shown)
    {
    }
    // Claims that ACT! is running with m_database open. CreateContactSearch records the ID text it
    // is given and answers m_accept.
    bool ACTgestartet() override { return true; }
    QString ACTDatenbank() override { return m_database; }
    bool CreateContactSearch(const QString &ids) override
    {
        m_lookups << ids;
        return m_accept;
    }
    void Zeigen() override { ++m_shown; }

private:
    QString m_database;
    bool m_accept;
    QStringList &m_lookups;
    int &m_shown;
};

TEST_F(Kontakte, ALookupACTRefusesIsReportedAsAFailure)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    m_ui.expectModal(tick({QStringLiteral("Ort")}));
    ASSERT_TRUE(m_kontakte.SelectFields());
    m_kontakte.ShowData();
    InfoZoomTable &table = *m_control.Table();
    InfoZoomAttribute id = m_kontakte.UniqueIDAttribute();
    ASSERT_FALSE(id.isNull());
    InfoZoomObjects rows = table.Objects();
    rows.Reset();
    const QString first = rows.NextObject().Value(id).toString();
    // Selecting the first row's ID gives the lookup exactly one contact to send.
    id.SelectValue(first, true);

    QStringList lookups;
    int shown = 0;
    bool accept = false;
    // The factory reads accept by reference each time it builds a LookupACT, so setting accept to
    // true below changes the next object it makes.
    RunningACT::setFactory([&] { return std::make_unique<LookupACT>(singlePath(), accept, lookups, shown); });
    // A refused search sets the failure status and does not call Zeigen.
    EXPECT_FALSE(m_kontakte.CreateACTSearch());
    EXPECT_EQ(table.StatusText(), QStringLiteral("Die ACT! Suche konnte nicht erstellt werden!"));
    EXPECT_EQ(shown, 0);

    accept = true;
    // An accepted search sets the success status and calls Zeigen once. Both attempts reached
    // CreateContactSearch, each with 12 characters for the one selected ID.
    EXPECT_TRUE(m_kontakte.CreateACTSearch());
    EXPECT_EQ(table.StatusText(), QStringLiteral("Die ACT! Suche wurde gebildet."));
    EXPECT_EQ(shown, 1);
    // Clearing the factory keeps later tests from getting a LookupACT whose references point at
    // this test's finished locals.
    RunningACT::setFactory(nullptr);
    ASSERT_EQ(lookups.size(), 2);
    EXPECT_EQ(lookups.first().size(), 12); // one contact's unique ID
}

TEST_F(Kontakte, ALookupInAnotherDatabaseIsAskedForAndNoStopsIt)
{
    ASSERT_TRUE(m_kontakte.OpenDatabase(singlePath(), QString(), QString()));
    m_ui.expectModal(tick({QStringLiteral("Ort")}));
    ASSERT_TRUE(m_kontakte.SelectFields());
    m_kontakte.ShowData();
    InfoZoomAttribute id = m_kontakte.UniqueIDAttribute();
    ASSERT_FALSE(id.isNull());
    InfoZoomObjects rows = m_control.Table()->Objects();
    rows.Reset();
    id.SelectValue(rows.NextObject().Value(id), true);

    QStringList lookups;
    int shown = 0;
    // The running ACT! reports a different database than the project's, so CreateACTSearch asks
    // before going on.
    const QString other = QStringLiteral("/daten/Andere.dbf");
    RunningACT::setFactory([&] { return std::make_unique<LookupACT>(other, true, lookups, shown); });
    // The question is matched exactly as written here, including the \r\n line breaks and both
    // quoted paths.
    const QString question = QStringLiteral("Die aktuelle ACT! Datenbank \"/daten/Andere.dbf\"\r\n"
                                            "entpricht nicht der Projektdatenbank \"%1\".\r\n"
                                            "Soll trotzdem versucht werden eine Kontaktsuche in ACT! zu bilden?")
                                 .arg(singlePath());
    m_ui.expectMsgBox(MsgIcon::Question, question, MsgAnswer::No);
    // No stops with its own status and never calls CreateContactSearch. Yes goes ahead, sends one
    // lookup and calls Zeigen once.
    EXPECT_FALSE(m_kontakte.CreateACTSearch());
    EXPECT_EQ(m_control.Table()->StatusText(), QStringLiteral("Die Erstellung der ACT! Suche wurde abgebrochen."));
    EXPECT_TRUE(lookups.isEmpty());

    m_ui.expectMsgBox(MsgIcon::Question, question, MsgAnswer::Yes);
    EXPECT_TRUE(m_kontakte.CreateACTSearch());
    EXPECT_EQ(lookups.size(), 1);
    EXPECT_EQ(shown, 1);
    RunningACT::setFactory(nullptr);
}

} // namespace
