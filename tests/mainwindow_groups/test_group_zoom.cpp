// Zooming in the group table from one selected group to its main group or to its subgroups.
#include "GroupCommandFixture.h"

namespace {

class GroupZoom : public GroupCommandFixture
{
protected:
    void SetUp() override
    {
        GroupCommandFixture::SetUp();
        projectWithGroups();
    }
};

// A single selected row of the subgroup Kunden Nord is the whole selection here, so the command
// has one group to start from.
TEST_F(GroupZoom, FromOneRowOfASubgroupToItsMainGroup)
{
    selectOneRow(QStringLiteral("Kunden Nord"));
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Es wurde auf die Hauptgruppe gezoomt."));
    EXPECT_EQ(groupsInView(), QStringList{QStringLiteral("Kunden")});
    // The view's row count must equal the number of rows named Kunden in the whole table, so the
    // zoom takes in every row of the main group and not only the ones in view before.
    EXPECT_EQ(lower()->CurrentObjects().Count(),
              column(lower()->Objects(), nameAttribute()).count(QStringLiteral("Kunden")));
}

TEST_F(GroupZoom, TheMenusFollowTheSelectionTheZoomLeaves)
{
    selectOneRow(QStringLiteral("Kunden"));
    // UpdateMenus is called first, so the precondition is checked against the menus for this one
    // selected main group.
    window->UpdateMenus();
    ASSERT_TRUE(window->Menu(QStringLiteral("mnuShowGroup"))->isEnabled());
    run("mnuZoomSubgroups");
    // The subgroup zoom leaves nothing selected; the two checks below rely on that to show the
    // group menu item and the group toolbar button switched off with the selection.
    ASSERT_EQ(lower()->SelectedObjects().Count(), 0);
    EXPECT_FALSE(window->Menu(QStringLiteral("mnuShowGroup"))->isEnabled());
    EXPECT_FALSE(window->ToolButton(QStringLiteral("btnACTGruppen"))->isEnabled());
}

TEST_F(GroupZoom, AMainGroupHasNoMainGroupToZoomTo)
{
    selectOneRow(QStringLiteral("Kunden"));
    // Kept to show that the refused zoom leaves the view as it was and keeps its one selected row.
    const int view = lower()->CurrentObjects().Count();
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Die ausgewählte Gruppe ist eine Hauptgruppe!"));
    EXPECT_EQ(lower()->CurrentObjects().Count(), view);
    EXPECT_EQ(lower()->SelectedObjects().Count(), 1);
}

TEST_F(GroupZoom, FromAMainGroupToAllItsSubgroups)
{
    selectOneRow(QStringLiteral("Kunden"));
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Es wurde auf die Untergruppen gezoomt."));
    EXPECT_EQ(groupsInView(), (QStringList{QString::fromUtf8("Großkunden"), QStringLiteral("Kunden Nord"),
                                           QString::fromUtf8("Kunden Süd")}));
}

TEST_F(GroupZoom, ASubgroupHasNoSubgroupsToZoomTo)
{
    selectOneRow(QString::fromUtf8("Kunden Süd"));
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Die ausgewählte Gruppe ist eine Untergruppe!"));
}

TEST_F(GroupZoom, AMainGroupWithoutSubgroupsResetsTheSelectionAndSaysSo)
{
    selectOneRow(QStringLiteral("Newsletter"));
    const int view = lower()->CurrentObjects().Count();
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Die Gruppe hat keine Untergruppen."));
    // Unlike the refused main-group zoom above, this one clears the selection, while the view
    // keeps its row count.
    EXPECT_EQ(lower()->SelectedObjects().Count(), 0);
    EXPECT_EQ(lower()->CurrentObjects().Count(), view);
}

TEST_F(GroupZoom, TwoRowsOfDifferentGroupsAreNoSingleGroup)
{
    InfoZoomObjects all = lower()->Objects();
    all.Reset();
    // The first row's group is one side of the pair; the loop looks for the first row with another
    // name and takes that row's sync-field value.
    const InfoZoomObject first = all.NextObject();
    QString other;
    // Starts at 1 because the first row was already read, and stops as soon as other is set.
    for (int i = 1; i < all.Count() && other.isEmpty(); ++i) {
        const InfoZoomObject row = all.NextObject();
        if (row.Value(nameAttribute()) != first.Value(nameAttribute()))
            other = row.Value(gruppen()->SyncFieldAttribute()).toString();
    }
    ASSERT_FALSE(other.isEmpty());
    // With true the value is added to what is already selected, so rows of both groups end up
    // selected together, at least two rows.
    gruppen()->SyncFieldAttribute().SelectValue(first.Value(gruppen()->SyncFieldAttribute()), true);
    gruppen()->SyncFieldAttribute().SelectValue(other, true);
    ASSERT_GE(lower()->SelectedObjects().Count(), 2);
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Es ist keine eindeutige Gruppe ausgewählt."));
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Es ist keine eindeutige Gruppe ausgewählt."));
}

TEST_F(GroupZoom, SeveralRowsWithOneSelectedGroupStartFromThatGroup)
{
    // Every row of the group is selected; rows of other groups come first in the view.
    const QString id = idOf(QStringLiteral("Kunden Nord"));
    InfoZoomObjects current = lower()->CurrentObjects();
    current.Reset();
    // The view's first row must belong to another group, so the command cannot just take the first
    // row of the view as its group.
    ASSERT_NE(current.NextObject().Value(gruppen()->UniqueIDAttribute()).toString(), id);
    // Selecting by unique ID picks every row of Kunden Nord; the subgroup message then shows that
    // the zoom started from that group.
    gruppen()->UniqueIDAttribute().SelectValue(id, true);
    ASSERT_GE(lower()->SelectedObjects().Count(), 2);
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Die ausgewählte Gruppe ist eine Untergruppe!"));
}

TEST_F(GroupZoom, SeveralRowsWithOneSelectedParentZoomToThatParent)
{
    // Selecting by the parent attribute picks every row whose parent is Interessenten, at least
    // two, and all of them name one parent.
    gruppen()->ParentGroupAttribute().SelectValue(idOf(QStringLiteral("Interessenten")), true);
    ASSERT_GE(lower()->SelectedObjects().Count(), 2);
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Es wurde auf die Hauptgruppe gezoomt."));
    EXPECT_EQ(groupsInView(), QStringList{QStringLiteral("Interessenten")});
}

TEST_F(GroupZoom, AParentWithoutRowsIsNotFound)
{
    const QString id = idOf(QStringLiteral("Lieferanten"));
    InfoZoomObjects all = lower()->Objects();
    all.Reset();
    // Every row whose unique ID is that of Lieferanten is deleted, so the parent that Lieferanten
    // Übersee names has no row left in the table.
    for (int i = 0; i < all.Count(); ++i) {
        InfoZoomObject row = all.NextObject();
        if (row.Value(gruppen()->UniqueIDAttribute()).toString() == id)
            row.Delete();
    }
    selectOneRow(QString::fromUtf8("Lieferanten Übersee"));
    const int view = lower()->CurrentObjects().Count();
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Die Hauptgruppe wurde nicht gefunden!"));
    // The failed search leaves the view's row count unchanged.
    EXPECT_EQ(lower()->CurrentObjects().Count(), view);
}

// Down to the subgroups and back up: the main group's rows lie outside the zoomed view, but in the table.
TEST_F(GroupZoom, TheWalkDownAndBackUpFindsTheGroupOutsideTheView)
{
    selectOneRow(QStringLiteral("Kunden"));
    run("mnuZoomSubgroups");
    selectOneRow(QStringLiteral("Kunden Nord"));
    run("mnuZoomMaingroups");
    EXPECT_EQ(status(), QStringLiteral("Es wurde auf die Hauptgruppe gezoomt."));
    EXPECT_EQ(groupsInView(), QStringList{QStringLiteral("Kunden")});
    // Zooming down again from the main group shows the same three subgroups as the first zoom did,
    // so the round trip comes back to the same view.
    selectOneRow(QStringLiteral("Kunden"));
    run("mnuZoomSubgroups");
    EXPECT_EQ(status(), QStringLiteral("Es wurde auf die Untergruppen gezoomt."));
    EXPECT_EQ(groupsInView(), (QStringList{QString::fromUtf8("Großkunden"), QStringLiteral("Kunden Nord"),
                                           QString::fromUtf8("Kunden Süd")}));
}

} // namespace
