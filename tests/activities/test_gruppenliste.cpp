// The group-name list over the group file of a demo database: blank-filled IDs, unknown and blank
// IDs, groups without a name, quotes in IDs, the file read once, and the failures of Init.
#include "ActivityDatabase.h"
#include "GTestScriptedUi.h"

#include "records/clGruppenliste.h"
#include "infozoom/InfoZoomTable.h"

#include <QFile>

using platform::MsgIcon;
using records::clGruppenliste;

namespace {

// The tests script expected message boxes through m_ui, build their groups in m_db, and read the
// status line back from m_table, which each Init call receives.
class Gruppenliste : public ::testing::Test
{
protected:
    GTestScriptedUi m_ui;
    ActivityDatabase m_db;
    InfoZoomTable m_table;
};

TEST_F(Gruppenliste, AShortIdFindsTheGroupStoredWithTrailingBlanks)
{
    // "ZEHNZEICHN" has ten characters. The test expects the same group with or without two
    // trailing blanks on the ID, but not for the nine-character "ZEHNZEICH".
    m_db.addGroup(QStringLiteral("ZEHNZEICHN"), QStringLiteral("Zehnergruppe"));
    clGruppenliste list;
    ASSERT_TRUE(list.Init(m_db.path(), &m_table));
    EXPECT_EQ(list.Name(QStringLiteral("ZEHNZEICHN")), QStringLiteral("Zehnergruppe"));
    EXPECT_EQ(list.Name(QStringLiteral("ZEHNZEICHN  ")), QStringLiteral("Zehnergruppe"));
    // Not a prefix search: a shorter ID is another group.
    EXPECT_EQ(list.Name(QStringLiteral("ZEHNZEICH")), QStringLiteral("Unbekannt"));
}

TEST_F(Gruppenliste, UnknownIdsAreUnbekanntBlankIdsEmpty)
{
    clGruppenliste list;
    ASSERT_TRUE(list.Init(m_db.path(), &m_table));
    EXPECT_EQ(list.Name(QStringLiteral("NIEMAND")), QStringLiteral("Unbekannt"));
    // An empty ID and an ID of twelve blanks both give an empty QString, not "Unbekannt", so
    // callers can tell "no ID given" from "ID not found".
    EXPECT_EQ(list.Name(QString()), QString());
    EXPECT_EQ(list.Name(QString(12, u' ')), QString());
    EXPECT_EQ(list.Name(QStringLiteral("\t")), QStringLiteral("Unbekannt")); // only blanks are blank
    // A thirteen-character ID that no group has is just another unknown ID. Name raises no error
    // for it.
    EXPECT_EQ(list.Name(QStringLiteral("DREIZEHN-LANG")), QStringLiteral("Unbekannt"));
}

TEST_F(Gruppenliste, AGroupWithoutANameGivesTheEmptyText)
{
    // A null QVariant stores the group without a name. Name then gives the empty text although the
    // ID is known, the same answer as for a blank ID.
    m_db.addGroup(QStringLiteral("OHNENAME"), QVariant());
    m_db.addGroup(QStringLiteral("MITNAME"), QStringLiteral("  Eingerückt  "));
    clGruppenliste list;
    ASSERT_TRUE(list.Init(m_db.path(), &m_table));
    EXPECT_EQ(list.Name(QStringLiteral("OHNENAME")), QString());
    // Leading blanks are part of the name; trailing ones are the field's filling.
    EXPECT_EQ(list.Name(QStringLiteral("MITNAME")), QStringLiteral("  Eingerückt"));
}

TEST_F(Gruppenliste, QuotesInAnIdAreMatchedLiterally)
{
    m_db.addGroup(QStringLiteral("O'BRIEN"), QStringLiteral("Irland"));
    // This ID holds quotes that would end a quoted literal. It must be found only as itself, and
    // the quote-laden "' OR ''='" at the end must match nothing.
    m_db.addGroup(QStringLiteral("X' OR 'A'='"), QStringLiteral("Falle"));
    clGruppenliste list;
    ASSERT_TRUE(list.Init(m_db.path(), &m_table));
    EXPECT_EQ(list.Name(QStringLiteral("O'BRIEN")), QStringLiteral("Irland"));
    EXPECT_EQ(list.Name(QStringLiteral("X' OR 'A'='")), QStringLiteral("Falle"));
    EXPECT_EQ(list.Name(QStringLiteral("' OR ''='")), QStringLiteral("Unbekannt"));
}

TEST_F(Gruppenliste, TheGroupFileIsReadOnceAtInit)
{
    m_db.addGroup(QStringLiteral("ERSTE"), QStringLiteral("Erste"));
    clGruppenliste list;
    ASSERT_TRUE(list.Init(m_db.path(), &m_table));
    // The group is added and the group file removed only after Init. Name still answers from what
    // Init read, so ERSTE is found and SPAETER is unknown.
    m_db.addGroup(QStringLiteral("SPAETER"), QStringLiteral("Später"));
    ASSERT_TRUE(QFile::remove(m_db.file(actserver::ActTableKind::Group)));
    EXPECT_EQ(list.Name(QStringLiteral("ERSTE")), QStringLiteral("Erste"));
    EXPECT_EQ(list.Name(QStringLiteral("SPAETER")), QStringLiteral("Unbekannt"));
}

TEST_F(Gruppenliste, AMissingDatabaseFailsInTheStatusLineAndAnswersUnbekannt)
{
    clGruppenliste list;
    // Before any Init, Name answers "Unbekannt" for a real-looking ID.
    EXPECT_EQ(list.Name(QStringLiteral("G1")), QStringLiteral("Unbekannt")); // before Init
    // Appending ".fehlt" gives a path that does not exist. Init returns false and writes the
    // "ACTFinder-init" status text, with no message box scripted on m_ui.
    EXPECT_FALSE(list.Init(m_db.path() + QStringLiteral(".fehlt"), &m_table));
    EXPECT_EQ(m_table.StatusText(), QStringLiteral("Fehler beim Zugriff auf die ACT!-Datenbank (ACTFinder-init)."));
    EXPECT_EQ(list.Name(QStringLiteral("G1")), QStringLiteral("Unbekannt"));
    // A failed Init still keeps the blank-ID rule: blanks give the empty text.
    EXPECT_EQ(list.Name(QStringLiteral("  ")), QString());
}

TEST_F(Gruppenliste, AMissingGroupFileFailsTheQuery)
{
    // The database is there but its group file is not. The failure comes one step later, in the
    // query, with a message box and the "ACTFinder-Abfrage" status text.
    ASSERT_TRUE(QFile::remove(m_db.file(actserver::ActTableKind::Group)));
    m_ui.expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Fehler in Klasse ACTFinder"));
    clGruppenliste list;
    EXPECT_FALSE(list.Init(m_db.path(), &m_table));
    EXPECT_EQ(m_table.StatusText(), QStringLiteral("Fehler beim Zugriff auf die ACT!-Datenbank (ACTFinder-Abfrage)."));
    EXPECT_EQ(list.Name(QStringLiteral("G1")), QStringLiteral("Unbekannt"));
}

} // namespace
