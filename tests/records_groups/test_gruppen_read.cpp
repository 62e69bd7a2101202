// Reading the groups: one row per group and member, the member-count rules, the parent column, the
// quote in a group ID, cancel, a damaged group record, a failed membership query, and reloading.
#include "GroupsFixture.h"

#include "infozoom/InfoZoomAttributeList.h"

#include <QFileInfo>

using platform::MsgAnswer;
using platform::MsgIcon;
using records::clGruppen;

namespace {

// The status text left behind when a read ends early, whether by cancel, by a No answer or by an
// access error.
const QString kAbortText = QStringLiteral("Aktion wurde abgebrochen! Es wurden nicht alle Daten eingelesen!");

class GruppenRead : public GroupsFixture
{
protected:
    // Patches bytes into one column of one record of a dBase file.
    static void patchField(const QString &file, qint64 index, const char *column, const QByteArray &bytes)
    {
        // The DbfTable lives only in this block, so it is gone before the same file is reopened
        // for writing. The offset is the start of the record plus the field's offset inside the
        // record. Writing in ReadWrite mode overwrites bytes in place without changing the file
        // length, and it touches only as many bytes as are given. A failed ASSERT here returns
        // from this helper only.
        qint64 offset = 0;
        {
            dbf::DbfTable table(file);
            const int field = table.fieldIndex(QString::fromLatin1(column));
            ASSERT_GE(field, 0);
            offset = table.header().recordOffset(index) + table.fields().at(field).offset;
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(offset));
        // Comparing against the byte count catches a short write.
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Every status text the table shows from now on.
    QStringList &recordStatus()
    {
        // Using the table as context object ties the connection to the table's lifetime. The
        // returned reference lets the caller see texts that arrive later.
        QObject::connect(m_control.Table(), &InfoZoomTable::statusTextChanged, m_control.Table(),
                         [this](const QString &text) { m_statusTexts << text; });
        return m_statusTexts;
    }
    // Sets Cancel, as the main window's cancel click does, when the table shows this status text.
    void cancelAt(clGruppen &gruppen, const QString &status)
    {
        // The lambda keeps a reference to gruppen, so gruppen must outlive the read in which the
        // status texts are emitted. Cancel is set only on an exact match of the text.
        QObject::connect(m_control.Table(), &InfoZoomTable::statusTextChanged, m_control.Table(),
                         [&gruppen, status](const QString &text) {
                             if (text == status)
                                 gruppen.setCancel(true);
                         });
    }
    // The rows the groups give when nothing goes wrong, in group order.
    static QList<QStringList> expectedRows(const QList<StoredGroup> &groups)
    {
        // A parent of 12 blanks marks a main group and gives "Hauptgruppe"; any other parent gives
        // its GR id. A group with no members and an empty stored count gives one row with count
        // "0" and member "Unbekannt". A group with members gives one row per member, each carrying
        // the real member count, so 3 members give 3 rows with "3". A group with no members but a
        // stored count such as "0" gives no row.
        QList<QStringList> out;
        for (const StoredGroup &g : groups) {
            const QString parent = g.parent == QString(12, u' ') ? QStringLiteral("Hauptgruppe") : hex(g.parent, "GR");
            if (g.members.isEmpty() && g.storedCount.isEmpty())
                out << QStringList{hex(g.id, "GR"), QStringLiteral("0"), QStringLiteral("Unbekannt"), parent};
            for (const QString &m : g.members)
                out << QStringList{hex(g.id, "GR"), QString::number(g.members.size()), hex(m, "CO"), parent};
        }
        return out;
    }
    static int rowCount(const QList<StoredGroup> &groups, int first, int last)
    {
        // first and last are both inclusive. rowCount(groups, 1, 1) counts only group 1's rows.
        return int(expectedRows(groups.mid(first, last - first + 1)).size());
    }

    QStringList m_statusTexts;
};

TEST_F(GruppenRead, EveryMembershipGivesOneRowWithTheGroupItsCountAndItsParent)
{
    clGruppen gruppen;
    readGroups(gruppen);
    const QList<QStringList> all = fixedRows(gruppen);
    QList<QStringList> expected = expectedRows(storedGroups());
    QList<QStringList> actual = all;
    // Both lists are sorted, so the comparison ignores row order.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    // Over 300 rows ensures the demo data is not a trivial case.
    EXPECT_GT(all.size(), 300);
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Gruppen"));
    EXPECT_EQ(m_control.Table()->StatusText(), QStringLiteral("Fertig."));
    EXPECT_EQ(gruppen.UniqueIDFieldName(), QStringLiteral("ACTFieldID|1"));
    EXPECT_EQ(gruppen.SyncFieldName(), QStringLiteral("ACTFieldID|56"));
    EXPECT_EQ(gruppen.ParentGroupImportName(), QStringLiteral("ACTFieldID|55"));
    EXPECT_EQ(gruppen.ParentGroupAttribute().Name(), QString::fromUtf8("Übergeordnete Gruppe"));
    EXPECT_EQ(gruppen.SyncFieldAttribute().Name(), QStringLiteral("Kontakt ID"));
    EXPECT_TRUE(gruppen.DateOfData().isValid());
}

TEST_F(GruppenRead, AnEmptyCountWithoutMembersGivesOneUnknownRowAndACountOfZeroNone)
{
    clGruppen gruppen;
    readGroups(gruppen);
    const QList<QStringList> all = fixedRows(gruppen);
    const StoredGroup archive = storedGroup(QStringLiteral("Archiv (leer)"));
    ASSERT_TRUE(archive.storedCount.isEmpty());
    ASSERT_TRUE(archive.members.isEmpty());
    // The empty count gives the single Unbekannt row.
    EXPECT_EQ(rowsOf(all, archive), (QList<QStringList>{{hex(archive.id, "GR"), QStringLiteral("0"),
                                                         QStringLiteral("Unbekannt"), QStringLiteral("Hauptgruppe")}}));
    const StoredGroup memberless = storedGroup(QStringLiteral("Ehemalige Partner"));
    ASSERT_EQ(memberless.storedCount, QStringLiteral("0"));
    ASSERT_TRUE(memberless.members.isEmpty());
    // An explicit count of "0" with no members gives no row at all.
    EXPECT_TRUE(rowsOf(all, memberless).isEmpty());
}

TEST_F(GruppenRead, WhenTheStoredCountDisagreesTheMembershipsDecide)
{
    clGruppen gruppen;
    readGroups(gruppen);
    const StoredGroup stale = storedGroup(QStringLiteral("Weihnachtskarten"));
    ASSERT_FALSE(stale.members.isEmpty());
    // The stored count is 2 more than the real memberships.
    ASSERT_EQ(stale.storedCount.toInt(), stale.members.size() + 2);
    const QList<QStringList> rows = rowsOf(fixedRows(gruppen), stale);
    ASSERT_EQ(rows.size(), stale.members.size());
    // Every row carries the real member count, not the stored one.
    EXPECT_EQ(column(rows, 1), QStringList(rows.size(), QString::number(stale.members.size())));
    QStringList members = column(rows, 2), expected;
    for (const QString &m : stale.members)
        expected << hex(m, "CO");
    members.sort();
    expected.sort();
    EXPECT_EQ(members, expected);
}

TEST_F(GruppenRead, ANegativeStoredCountWithoutMembersGivesNoRow)
{
    const QString path = freshCopy();
    const QString file = actserver::ActDatabaseFiles(path).tableFile(actserver::ActTableKind::Group);
    const QList<StoredGroup> groups = storedGroups(path);
    // The group's position in storedGroups is used as its record index in the dBase file, so the
    // test relies on the two having the same order.
    qint64 index = 0; // of "Archiv (leer)": an empty count and no members
    while (groups.at(index).name != QLatin1String("Archiv (leer)"))
        ++index;
    const StoredGroup &archive = groups.at(index);
    // Both values are six bytes wide, so the second pass overwrites the first completely in the
    // same copy. Neither negative count gives a row, while the original empty count gave an
    // Unbekannt row.
    for (const QByteArray &count : {QByteArray("    -3"), QByteArray("  -0.4")}) {
        patchField(file, index, "MEMBERS", count);
        clGruppen gruppen;
        ASSERT_TRUE(gruppen.Init(&m_control, &m_status, openDatabase(path), path));
        ASSERT_TRUE(gruppen.SelectFields(false));
        gruppen.ShowData();
        EXPECT_TRUE(rowsOf(fixedRows(gruppen), archive).isEmpty()) << count.toStdString();
    }
}

TEST_F(GruppenRead, AGroupIdHoldingAQuoteStillFindsItsMembers)
{
    clGruppen gruppen;
    readGroups(gruppen);
    int quoted = 0;
    for (const StoredGroup &g : storedGroups()) {
        if (!g.id.contains(QLatin1Char('\'')))
            continue;
        ++quoted;
        // A group without members still counts as one row here, through the Unbekannt row.
        EXPECT_EQ(rowsOf(fixedRows(gruppen), g).size(), qMax<qsizetype>(g.members.size(), 1)) << g.name.toStdString();
    }
    // At least one quoted ID is required; otherwise the loop would check nothing.
    EXPECT_GE(quoted, 1);
}

TEST_F(GruppenRead, MainGroupsShowHauptgruppeAndSubgroupsTheirParentsId)
{
    clGruppen gruppen;
    readGroups(gruppen);
    const QList<QStringList> all = fixedRows(gruppen);
    const StoredGroup main = storedGroup(QStringLiteral("Kunden"));
    const StoredGroup sub = storedGroup(QStringLiteral("Kunden Nord"));
    EXPECT_EQ(column(rowsOf(all, main), 3), QStringList(rowsOf(all, main).size(), QStringLiteral("Hauptgruppe")));
    // The subgroup's parent column holds the main group's GR id.
    EXPECT_EQ(column(rowsOf(all, sub), 3), QStringList(rowsOf(all, sub).size(), hex(main.id, "GR")));
    EXPECT_FALSE(rowsOf(all, sub).isEmpty());
}

TEST_F(GruppenRead, ACancelAfterAGroupEndsTheReadAfterTheNextMemberRow)
{
    clGruppen gruppen;
    ASSERT_TRUE(init(gruppen));
    // SelectFields(true) opens the modal field choice, which tick answers with Gruppenname.
    m_ui.expectModal(tick({QStringLiteral("Gruppenname")}));
    ASSERT_TRUE(gruppen.SelectFields(true));
    const QList<StoredGroup> groups = storedGroups();
    // Progress texts count from 1, so "(1/N) " is shown for the first group.
    cancelAt(gruppen, QStringLiteral("Übertrage Gruppendaten... (1/%1) ").arg(groups.size()));
    gruppen.ShowData();
    // Group 1 must have at least one row, so the extra row below is a row of group 1.
    ASSERT_GE(rowCount(groups, 1, 1), 1);
    // The table holds all of group 0's rows plus exactly one more row.
    EXPECT_EQ(m_control.Table()->Objects().Count(), rowCount(groups, 0, 0) + 1);
    EXPECT_EQ(m_control.Table()->StatusText(), kAbortText);
    EXPECT_EQ(m_control.Tag(), QStringLiteral("Gruppen"));
    // Even after a cancel, the display is enabled again and the tag is set.
    EXPECT_TRUE(m_control.DisplayEnabled());
}

TEST_F(GruppenRead, ACancelAtAMemberProgressTextEndsTheReadAfterTheCurrentRow)
{
    clGruppen gruppen;
    ASSERT_TRUE(init(gruppen));
    m_ui.expectModal(tick({QStringLiteral("Gruppenname")}));
    ASSERT_TRUE(gruppen.SelectFields(true));
    const QList<StoredGroup> groups = storedGroups();
    int big = 0;
    // Finds the first group with at least 18 members, so that member progress "(17/M)" is shown
    // and one more row can follow it.
    while (big < groups.size() && groups.at(big).members.size() < 18)
        ++big;
    ASSERT_LT(big, groups.size());
    QStringList &texts = recordStatus();
    // The group number in the text is big+1 because progress counts from 1.
    cancelAt(gruppen, QStringLiteral("Übertrage Gruppendaten... (%1/%2) Kontakte (17/%3)")
                          .arg(big + 1)
                          .arg(groups.size())
                          .arg(groups.at(big).members.size()));
    gruppen.ShowData();
    // For big=2 the expectation is all rows of groups 0 and 1 plus 18 rows of group 2. With big=0
    // there are no earlier groups.
    EXPECT_EQ(m_control.Table()->Objects().Count(), (big ? rowCount(groups, 0, big - 1) : 0) + 18);
    EXPECT_EQ(texts.last(), kAbortText);
}

TEST_F(GruppenRead, ADamagedGroupRecordIsSkippedOnYesAndEndsTheReadOnNo)
{
    const QString path = freshCopy();
    const QList<StoredGroup> groups = storedGroups(path);
    // "1x" overwrites the first two bytes of record 1's MEMBERS field and leaves the rest of the
    // field as it was.
    patchField(actserver::ActDatabaseFiles(path).tableFile(actserver::ActTableKind::Group), 1, "MEMBERS", "1x");
    {
        clGruppen gruppen;
        ASSERT_TRUE(gruppen.Init(&m_control, &m_status, openDatabase(path), path));
        ASSERT_TRUE(gruppen.SelectFields(false));
        // Record index 1 is reported as record number 2.
        m_ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Lfd. Datensatznummer: 2\r\nSoll weiterhin"),
                          MsgAnswer::Yes);
        gruppen.ShowData();
        EXPECT_TRUE(rowsOf(fixedRows(gruppen), groups.at(1)).isEmpty());
        // With Yes, only group 1's rows are missing and the read finishes with "Fertig.".
        EXPECT_EQ(m_control.Table()->Objects().Count(),
                  rowCount(groups, 0, groups.size() - 1) - rowCount(groups, 1, 1));
        EXPECT_EQ(m_control.Table()->StatusText(), QStringLiteral("Fertig."));
    }
    clGruppen gruppen;
    ASSERT_TRUE(gruppen.Init(&m_control, &m_status, openDatabase(path), path));
    ASSERT_TRUE(gruppen.SelectFields(false));
    m_ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Es ist ein Fehler beim Einlesen eines ACT!-Datensatzes"),
                      MsgAnswer::No);
    gruppen.ShowData();
    // With No, the read stops after group 0, the only group before the damaged record.
    EXPECT_EQ(m_control.Table()->Objects().Count(), rowCount(groups, 0, 0));
    EXPECT_EQ(m_control.Table()->StatusText(), kAbortText);
}

TEST_F(GruppenRead, AMissingRelationFileIsOneMessageBeforeTheTableIsTouched)
{
    const QString path = freshCopy();
    const QString relation = actserver::ActDatabaseFiles(path).tableFile(actserver::ActTableKind::Relation);
    ASSERT_TRUE(QFile::remove(relation));
    clGruppen gruppen;
    ASSERT_TRUE(gruppen.Init(&m_control, &m_status, openDatabase(path), path));
    ASSERT_TRUE(gruppen.SelectFields(false));
    QStringList &texts = recordStatus();
    // The expected message names the removed file.
    m_ui.expectMsgBox(MsgIcon::Exclamation, QFileInfo(relation).fileName());
    gruppen.ShowData();
    // No status text means the read stopped before the table was touched.
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(gruppen.LastRead(), records::RecordClassBase::ReadEnd::SourceUnreadable);
    EXPECT_EQ(m_control.Table()->AttributeList().Count(), 0);
    // The tag stays empty because the read never started.
    EXPECT_EQ(m_control.Tag(), QString());
}

TEST_F(GruppenRead, AReaderThatCannotOpenTheProjectDatabaseEndsAsAborted)
{
    clGruppen gruppen;
    // Init succeeds even though the project path does not exist. The failure only shows up in
    // ShowData.
    ASSERT_TRUE(gruppen.Init(&m_control, &m_status, openDatabase(demoPath()), QStringLiteral("/nirgends/Demo.dbf")));
    ASSERT_TRUE(gruppen.SelectFields(false));
    QStringList &texts = recordStatus();
    gruppen.ShowData();
    EXPECT_TRUE(texts.contains(QStringLiteral("Fehler beim Zugriff auf die ACT!-Datenbank (ACTFinder-init).")));
    // The access error is followed by the abort text, and no row is added.
    EXPECT_EQ(texts.last(), kAbortText);
    EXPECT_EQ(m_control.Table()->Objects().Count(), 0);
}

TEST_F(GruppenRead, AReReadReusesRenamedAttributesAndDropsALeadingKennung)
{
    // A "Kennung" attribute already in the table is dropped. Attribute 0 afterwards holds the
    // group ID field.
    m_control.Table()->Attributes().Add(QStringLiteral("Kennung"));
    clGruppen first;
    readGroups(first, {QStringLiteral("Gruppenname")});
    EXPECT_EQ(m_control.Table()->AttributeItem(0).ImportName(), QStringLiteral("ACTFieldID|1"));
    // Renames the fifth attribute, so that the re-read has to find it again by its import name.
    m_control.Table()->AttributeItem(4).setName(QStringLiteral("Name der Gruppe"));
    const int rows = m_control.Table()->Objects().Count();

    clGruppen second;
    ASSERT_TRUE(init(second));
    ASSERT_TRUE(second.SelectFields(false));
    EXPECT_EQ(second.FieldCount(), 5);
    second.ShowData();
    EXPECT_EQ(m_control.Table()->AttributeList().Count(), 5);
    EXPECT_EQ(m_control.Table()->AttributeItem(4).Name(), QStringLiteral("Name der Gruppe"));
    // The re-read brings back the same number of rows as the first read.
    EXPECT_EQ(m_control.Table()->Objects().Count(), rows);
}

TEST_F(GruppenRead, AColumnTheUserRenamedKennungKeepsItsPlaceThroughAReRead)
{
    clGruppen first;
    readGroups(first, {QStringLiteral("Gruppenname")});
    // Here "Kennung" is the user's name for the group ID column. It keeps its place because its
    // import name is ACTFieldID|1.
    m_control.Table()->AttributeItem(0).setName(QStringLiteral("Kennung"));

    clGruppen second;
    ASSERT_TRUE(init(second));
    ASSERT_TRUE(second.SelectFields(false));
    second.ShowData();
    EXPECT_EQ(m_control.Table()->AttributeList().Count(), 5);
    EXPECT_EQ(m_control.Table()->AttributeItem(0).Name(), QStringLiteral("Kennung"));
    EXPECT_EQ(m_control.Table()->AttributeItem(0).ImportName(), QStringLiteral("ACTFieldID|1"));
}

TEST_F(GruppenRead, AStoredTableReloadsWithItsFieldsAndParentAttribute)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Projekt_Gruppen.fox"));
    int rows = 0;
    {
        clGruppen gruppen;
        readGroups(gruppen, {QStringLiteral("Gruppenname"), QStringLiteral("Beschreibung")});
        rows = m_control.Table()->Objects().Count();
        m_control.Table()->SaveFile(file);
    }
    InfoZoomControl other;
    clGruppen loaded;
    ASSERT_TRUE(loaded.Init(&other, &m_status, openDatabase(demoPath()), demoPath()));
    loaded.LoadData(file);
    EXPECT_EQ(other.Tag(), QStringLiteral("Gruppen"));
    EXPECT_EQ(other.Table()->StatusText(), QStringLiteral("Fertig."));
    EXPECT_EQ(other.Table()->Objects().Count(), rows);
    // The field count and IDs come back from the stored file rather than from a field choice.
    EXPECT_EQ(loaded.FieldCount(), 6);
    EXPECT_EQ(loaded.FieldIDs(), (QVector<qint16>{1, 100, 56, 55, 25, 26}));
    EXPECT_EQ(loaded.ParentGroupAttribute().Name(), QString::fromUtf8("Übergeordnete Gruppe"));
}

} // namespace
