// The record-class frame: control set-up, attribute search, ShowData with re-use of attributes,
// cancel, the bad-record question, and the LoadData frame.
#include "GTestScriptedUi.h"
#include "ScriptedRecordClass.h"

#include "infozoom/InfoZoomTable.h"

#include "platform/VbError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace records;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

// Each test gets a fresh scripted UI, control and record class, and SetUp has already bound the
// record to the control and given it three fields before the test body runs.
class RecordFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_record.Init(&m_control);
        // The second list becomes the import names ("Anzahl" with 5 turns into "ACTFieldID|5", as
        // the ShowData test checks). The third gives a code per field; "Anzahl" with 1 ends up
        // with the format "####".
        m_record.setFields({QStringLiteral("ID"), QStringLiteral("Firma"), QStringLiteral("Anzahl")}, {1, 2, 5},
                           {4, 0, 1});
    }
    // Builds n rows whose three texts match the three fields. Row i is {i, "Firma i", 2·i}, so row
    // 1 is {"1", "Firma 1", "2"}; the ShowData test finds this row as "ID:1" and the whole number
    // 2.
    static ScriptedSource rows(int n)
    {
        ScriptedSource source;
        for (int i = 1; i <= n; ++i)
            source.rows << QStringList{QString::number(i), QStringLiteral("Firma %1").arg(i), QString::number(i * 2)};
        return source;
    }
    // Returns a reference so the tests can chain calls on the control's table directly.
    InfoZoomTable &table() { return *m_control.Table(); }
    // Walks AttributeList, which takes in folders and the attributes inside them. In the re-read
    // test both the folder "Ordner" and its child "Abgeleitet" appear in the flat list.
    QStringList attributeNames()
    {
        QStringList names;
        for (int i = 0; i < table().AttributeList().Count(); ++i)
            names << table().AttributeItem(i).Name();
        return names;
    }

    GTestScriptedUi m_ui;
    InfoZoomControl m_control;
    ScriptedRecordClass m_record;
};

// Init on a control that still carries a tag ("alt") empties it. It also sets the table's main
// colour and two more colours, and leaves DisplayOptionA off; ShowData turns it on once data is
// in.
TEST_F(RecordFrame, InitGivesTheTableTheKindsColoursAndEmptiesTheTag)
{
    m_control.setTag(QStringLiteral("alt"));
    ScriptedRecordClass notes(TableKind::Notizen);
    notes.Init(&m_control);
    EXPECT_EQ(m_control.Tag(), QString());
    EXPECT_EQ(table().MainColorRed(), 255);
    EXPECT_EQ(table().MainColorGreen(), 153);
    EXPECT_EQ(table().MainColorBlue(), 0);
    EXPECT_EQ(table().color(3), QColor(255, 189, 89));
    EXPECT_EQ(table().color(4), QColor(195, 195, 195));
    EXPECT_FALSE(table().DisplayOptionA());
    EXPECT_TRUE(table().DisplayOptionE());
}

// ShowData creates the attributes in setFields order and fills one object per source row. The ID
// field's values get an "ID:" prefix. At the end the control is tagged "Kontakte" and the status
// reads "Fertig.".
TEST_F(RecordFrame, ShowDataMakesOneAttributePerFieldWithImportNamesFormatsAndRoles)
{
    ScriptedSource source = rows(3);
    m_record.ShowData(source);
    EXPECT_EQ(attributeNames(), (QStringList{"ID", "Firma", "Anzahl"}));
    EXPECT_EQ(table().AttributeItem(2).ImportName(), QStringLiteral("ACTFieldID|5"));
    EXPECT_EQ(InfoZoomAttribute(table().AttributeItem(2)).Format(), QStringLiteral("####"));
    EXPECT_EQ(m_record.UniqueIDFieldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_EQ(m_record.SyncFieldAttribute(), InfoZoomAttribute(table().AttributeItem(0)));
    EXPECT_EQ(table().Objects().Count(), 3);
    InfoZoomObjects objects = table().Objects();
    objects.Reset();
    InfoZoomObject first = objects.NextObject();
    EXPECT_EQ(first.Value(InfoZoomAttribute(table().AttributeItem(0))).toString(), QStringLiteral("ID:1"));
    EXPECT_EQ(first.Value(InfoZoomAttribute(table().AttributeItem(2))).toInt(), 2);
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Kontakte"));
    EXPECT_EQ(table().StatusText(), QStringLiteral("Fertig."));
    EXPECT_TRUE(table().DisplayOptionA());
    EXPECT_TRUE(m_control.DisplayEnabled());
    // DateOfData must lie no more than 5 seconds before now, so it is taken at the time of the
    // read.
    EXPECT_LE(m_record.DateOfData().secsTo(QDateTime::currentDateTime()), 5);
}

// The renamed attribute at index 1 is found again by its import name, so it keeps its new name and
// place. The folder child also carries "ACTFieldID|2", but the flat attribute comes first in the
// search. "Ort" matches nothing and is appended after the folder.
TEST_F(RecordFrame, AReReadKeepsRenamedAndMovedAttributesAndAppendsOnlyMissingOnes)
{
    ScriptedSource first = rows(2);
    m_record.ShowData(first);
    table().AttributeItem(1).setName(QStringLiteral("Unternehmen"));
    InfoZoomAttributeNode folder = table().Attributes().AddFolder(QStringLiteral("Ordner"));
    InfoZoomAttribute derived = folder.Attributes().Add(QStringLiteral("Abgeleitet"));
    derived.setImportName(QStringLiteral("ACTFieldID|2"));

    // A fourth field "Ort" with ID 9 has no attribute yet, so the second read must create one.
    m_record.setFields({"ID", "Firma", "Anzahl", "Ort"}, {1, 2, 5, 9}, {4, 0, 1, 0});
    ScriptedSource second = rows(4);
    // Each row needs a fourth value to match the four fields now set.
    for (QStringList &row : second.rows)
        row << QStringLiteral("Berlin");
    m_record.ShowData(second);
    EXPECT_EQ(attributeNames(), (QStringList{"ID", "Unternehmen", "Anzahl", "Ordner", "Abgeleitet", "Ort"}));
    EXPECT_EQ(table().Objects().Count(), 4);
    // The first flat match is reused, not the later one inside the folder.
    InfoZoomObjects objects = table().Objects();
    objects.Reset();
    EXPECT_EQ(objects.NextObject().Value(InfoZoomAttribute(table().AttributeItem(1))).toString(),
              QStringLiteral("Firma 1"));
}

// A cancel set while the status reads "(57/400)" is not acted on at once. The read goes on to the
// next progress step and stops there with 114 rows, twice the position where the flag was set.
TEST_F(RecordFrame, ACancelClickEndsTheReadAtTheNextProgressStepAndKeepsTheRows)
{
    ScriptedSource source = rows(400);
    // The scripted UI calls this hook whenever the record class yields to events, so the lambda
    // sees each progress text as it is shown.
    m_ui.onDoEvents = [this] {
        if (table().StatusText() == QStringLiteral("Übertrage Kontaktdaten... (57/400)"))
            m_record.setCancel(true);
    };
    m_record.ShowData(source);
    EXPECT_EQ(table().Objects().Count(), 114);
    EXPECT_EQ(table().StatusText(), QStringLiteral("Aktion wurde abgebrochen! Es wurden nicht alle Daten eingelesen!"));
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Kontakte"));
    EXPECT_TRUE(m_control.DisplayEnabled());
    // A cancelled read still leaves the tag, the display and a valid DateOfData, just like a
    // finished one.
    EXPECT_TRUE(m_record.DateOfData().isValid());
}

// The cancel flag left over from before the read is reset when ShowData starts, so all 120 rows
// arrive and the status is "Fertig.".
TEST_F(RecordFrame, ANewReadClearsAnEarlierCancel)
{
    m_record.setCancel(true);
    ScriptedSource source = rows(120);
    m_record.ShowData(source);
    EXPECT_EQ(table().Objects().Count(), 120);
    EXPECT_EQ(table().StatusText(), QStringLiteral("Fertig."));
}

// With no rows the read still finishes normally: the tag and "Fertig." are set even though no
// object is created.
TEST_F(RecordFrame, AnEmptySourceGivesNoRowsFertigAndTheTag)
{
    ScriptedSource source;
    m_record.ShowData(source);
    EXPECT_EQ(table().Objects().Count(), 0);
    EXPECT_EQ(table().StatusText(), QStringLiteral("Fertig."));
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Kontakte"));
}

// Records at indices 1 and 3 fail with -106. Answering Yes to the first question skips index 1;
// answering No at index 3 ends the read. Only indices 0 and 2 are kept, which gives 2 objects. The
// message counts from 1, so index 3 shows as "Lfd. Datensatznummer: 4".
TEST_F(RecordFrame, YesToTheBadRecordQuestionSkipsTheRecordNoEndsTheRead)
{
    ScriptedSource source = rows(5);
    source.bad.insert(1, -106);
    source.bad.insert(3, -106);
    m_ui.expectMsgBox(MsgIcon::Question,
                      QStringLiteral("Es ist ein Fehler beim Einlesen eines ACT!-Datensatzes aufgetreten.\r\n"
                                     "ACT!-OLE-Database Error: "),
                      MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Question,
                      QStringLiteral("\r\nFehlernummer: -106\r\nLfd. Datensatznummer: 4\r\n"
                                     "Soll weiterhin versucht werden die Daten einzulesen?"),
                      MsgAnswer::No);
    m_record.ShowData(source);
    EXPECT_EQ(table().Objects().Count(), 2);
    EXPECT_EQ(table().StatusText(), QStringLiteral("Aktion wurde abgebrochen! Es wurden nicht alle Daten eingelesen!"));
    // The whole first message holds four line breaks, which covers both the opening and the
    // closing pieces quoted in the two expectations.
    EXPECT_EQ(m_ui.records().first().text.count(QStringLiteral("\r\n")), 4);
}

// An error thrown while reading position 6 leaves ShowData as a VbError. The six objects for
// positions 0 to 5 stay in the table, the display is switched back on, and the status shows the
// cancel text.
TEST_F(RecordFrame, AFailureInsideTheTransferLeavesTheDisplayOnAndTheRowsSoFar)
{
    ScriptedSource source = rows(10);
    source.onRead = [](int pos) {
        if (pos == 6)
            throw platform::VbError(91, QStringLiteral("Objektvariable nicht festgelegt"));
    };
    EXPECT_THROW(m_record.ShowData(source), platform::VbError);
    EXPECT_TRUE(m_control.DisplayEnabled());
    EXPECT_TRUE(table().DisplayOptionA()) << "the rows read so far are shown";
    EXPECT_EQ(table().Objects().Count(), 6);
    EXPECT_EQ(table().StatusText(), QStringLiteral("Aktion wurde abgebrochen! Es wurden nicht alle Daten eingelesen!"));
}

// No Sync or UniqueID names are set here, so neither lookup matches anything, not even an
// attribute that has no import name at all.
TEST_F(RecordFrame, WithoutSyncAndUniqueIDNamesNoAttributeIsTheirs)
{
    table().Attributes().Add(QStringLiteral("Eigene Spalte")); // added by the user: no import name
    EXPECT_TRUE(m_record.SyncFieldAttribute().isNull());
    EXPECT_TRUE(m_record.UniqueIDAttribute().isNull());
}

// "tief" sits two folders deep but comes before the later top-level "spaet" with the same import
// name; a depth-first search returns "tief". The match is case-sensitive, and a folder's name is
// never taken for an import name.
TEST_F(RecordFrame, FindAttributeSearchesFoldersDepthFirstAndStopsAtTheFirstHit)
{
    InfoZoomAttributes top = table().Attributes();
    top.Add(QStringLiteral("A")).setImportName(QStringLiteral("x"));
    InfoZoomAttributeNode folder = top.AddFolder(QStringLiteral("F"));
    InfoZoomAttributeNode inner = folder.Attributes().AddFolder(QStringLiteral("G"));
    InfoZoomAttribute deep = inner.Attributes().Add(QStringLiteral("tief"));
    deep.setImportName(QStringLiteral("ACTFieldID|25"));
    top.Add(QStringLiteral("spaet")).setImportName(QStringLiteral("ACTFieldID|25"));
    EXPECT_EQ(RecordClassBase::FindAttribute(top, QStringLiteral("ACTFieldID|25")), deep);
    EXPECT_TRUE(RecordClassBase::FindAttribute(top, QStringLiteral("actfieldid|25")).isNull());
    EXPECT_TRUE(RecordClassBase::FindAttribute(top, QStringLiteral("F")).isNull());
}

// The table is saved from a filled read under the name "K_Kontakte.fox". Loading it into a second
// control tags that control "Kontakte" and restores the three rows.
TEST_F(RecordFrame, LoadDataLoadsTheFileAndTagsTheTable)
{
    ScriptedSource source = rows(3);
    m_record.ShowData(source);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("K_Kontakte.fox"));
    table().SaveFile(file);

    InfoZoomControl other;
    ScriptedRecordClass loader;
    loader.Init(&other);
    loader.LoadData(file);
    EXPECT_EQ(other.Tag(), QStringLiteral("Kontakte"));
    EXPECT_EQ(other.Table()->Objects().Count(), 3);
    EXPECT_EQ(other.Table()->StatusText(), QStringLiteral("Fertig."));
    EXPECT_TRUE(other.Table()->DisplayOptionA());

    InfoZoomControl third;
    ScriptedRecordClass failing;
    failing.Init(&third);
    // When false is passed as the second argument, the third control's tag stays empty.
    failing.LoadData(file, false);
    EXPECT_EQ(third.Tag(), QString());
}

} // namespace
