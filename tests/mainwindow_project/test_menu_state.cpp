// The menu and toolbar state for each state of the project, the lower table's kind and selection,
// and the active table.
#include "ProjectCommandFixture.h"

namespace {

// A record object of a lower kind over the lower table, as the read commands leave it.
class LowerRecord final : public records::RecordClassBase
{
public:
    LowerRecord(records::TableKind kind, InfoZoomControl *control) : RecordClassBase(kind)
    {
        keepControl(control, nullptr);
    }
};

// Fixture that can fill the lower table with rows of a chosen kind and list which of the
// lower-table menu items are enabled.
class MenuState : public ProjectCommandFixture
{
protected:
    // Fills the lower table with rows whose "ID" values are ids, tags it and returns the ID attribute.
    InfoZoomAttribute fillLower(const QString &kind, const QStringList &ids)
    {
        InfoZoomTable *table = window->InfoZoomExtra()->Table();
        InfoZoomAttribute id = table->Attributes().Add(QStringLiteral("ID"));
        // The import name is the same field name that the activities test gives its record as
        // unique-ID field, so that record finds this attribute.
        id.setImportName(QStringLiteral("ACTFieldID|1"));
        // One row per entry: {"N1", "N1", "N2"} gives three rows, two of them for the note N1.
        for (const QString &value : ids)
            table->Objects().Add().setValue(id, value);
        // The tag sets the table's kind for the menus; it can be changed later without touching
        // the rows, as the no-selection test does.
        window->InfoZoomExtra()->setTag(kind);
        return id;
    }
    QStringList enabledOf(const QStringList &names) const
    {
        // The result keeps the order of the names passed in, so expected lists must follow the
        // order of m_lowerItems.
        QStringList on;
        for (const QString &name : names)
            if (window->Menu(name)->isEnabled())
                on << name;
        return on;
    }
    // Every menu item that depends on the lower table's kind or selection; the expected lists
    // below are subsets in this order.
    const QStringList m_lowerItems{"mnuUpdateNotes",  "mnuUpdateSales",       "mnuUpdateActivities",
                                   "mnuUpdateADOData", "mnuUpdateGroups",     "mnuShowNote",
                                   "mnuShowSale",     "mnuShowActivity",      "mnuShowGroup",
                                   "mnuDeleteNotes",  "mnuEditADOData",       "mnuLinkAttributes",
                                   "mnuChangeGroupFields", "mnuZoomMaingroups", "mnuZoomSubgroups"};
};

TEST_F(MenuState, WithoutAProjectOnlyNewOpenAndTheFileAndHelpMenusAreOffered)
{
    // Streaming the name into each expectation tells which item failed.
    for (const char *off : {"mnuData", "mnuEdit", "mnuAktionen", "mnuSaveProject", "mnuSaveAsProject",
                            "mnuCloseProject", "mnuPrint"})
        EXPECT_FALSE(enabled(off)) << off;
    for (const char *on : {"mnuNewProject", "mnuOpenProject", "mnuBeenden", "mnuDatei", "mnuHelp"})
        EXPECT_TRUE(enabled(on)) << on;
    for (const char *button : {"btnNotiz", "btnGruppen", "btnSyncOben", "btnACTSuche", "btnSave"})
        EXPECT_FALSE(window->ToolButton(QString::fromLatin1(button))->isEnabled()) << button;
    EXPECT_TRUE(window->ToolButton(QStringLiteral("btnNew"))->isEnabled());
    EXPECT_TRUE(window->ToolButton(QStringLiteral("btnOpen"))->isEnabled());
    EXPECT_EQ(window->Menu(QStringLiteral("mnuPrint"))->text(), QStringLiteral("Drucken..."));
}

TEST_F(MenuState, AChangedUnsavedProjectOffersEverythingOfTheProjectState)
{
    newProject();
    for (const char *on : {"mnuSaveProject", "mnuSaveAsProject", "mnuCloseProject", "mnuEdit", "mnuData",
                           "mnuAktionen", "mnuPrint"})
        EXPECT_TRUE(enabled(on)) << on;
    // With a project open the print item names its table, here the contacts.
    EXPECT_EQ(window->Menu(QStringLiteral("mnuPrint"))->text(), QStringLiteral("Drucken... (Kontakte)"));
    EXPECT_TRUE(window->ToolButton(QStringLiteral("btnSyncUnten"))->isEnabled());
    // Before the lower table is filled, none of the lower-table items is offered.
    EXPECT_TRUE(enabledOf(m_lowerItems).isEmpty());
}

TEST_F(MenuState, ASavedUnchangedProjectOffersSaveAsAndCloseButNotSave)
{
    savedProject(QStringLiteral("A"));
    EXPECT_FALSE(enabled("mnuSaveProject"));
    EXPECT_TRUE(enabled("mnuSaveAsProject"));
    EXPECT_TRUE(enabled("mnuCloseProject"));
    EXPECT_TRUE(enabled("mnuData"));
}

TEST_F(MenuState, NotesWithTwoSelectedRowsOfferDeletingButNotShowing)
{
    newProject();
    InfoZoomAttribute id = fillLower(QStringLiteral("Notizen"), {"N1", "N1", "N2"});
    // With false the value replaces the selection: both rows of N1 are selected, which offers
    // deleting but not showing a note.
    id.SelectValue(QStringLiteral("N1"), false);
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems), (QStringList{"mnuUpdateNotes", "mnuDeleteNotes"}));
    // N2 replaces N1, leaving one selected row, and only then is showing the note offered.
    id.SelectValue(QStringLiteral("N2"), false);
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems), (QStringList{"mnuUpdateNotes", "mnuShowNote", "mnuDeleteNotes"}));
    EXPECT_TRUE(window->ToolButton(QStringLiteral("btnACTNotiz"))->isEnabled());
}

TEST_F(MenuState, ThreeRowsOfOneActivityOfferShowingIt)
{
    newProject();
    InfoZoomAttribute id = fillLower(QStringLiteral("Aufgaben"), {"A1", "A1", "A1", "A2"});
    // A record of the activity kind bound to the lower control, moved into modHaupt::Aufgaben
    // below; the last step shows that showing an activity goes by this record.
    auto record = std::make_unique<LowerRecord>(records::TableKind::Aufgaben, window->InfoZoomExtra());
    window->InfoZoomExtra()->setTag(QStringLiteral("Aufgaben"));
    // The same name that fillLower gave the ID attribute as its import name.
    record->setUniqueIDFieldName(QStringLiteral("ACTFieldID|1"));
    modHaupt::Aufgaben = std::move(record);
    // Three selected rows all carry A1, which is one activity, so showing is offered, unlike the
    // two rows of one note above.
    id.SelectValue(QStringLiteral("A1"), false);
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems), (QStringList{"mnuUpdateActivities", "mnuShowActivity"}));
    // With true A2 is added, so two activities are selected and showing is withdrawn.
    id.SelectValue(QStringLiteral("A2"), true);
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems), (QStringList{"mnuUpdateActivities"}));
    // Without a recorded unique-ID attribute nothing can be shown.
    modHaupt::Aufgaben->setUniqueIDFieldName(QString());
    // A1 alone is selected again, so only the missing field name can keep showing switched off.
    id.SelectValue(QStringLiteral("A1"), false);
    window->UpdateMenus();
    EXPECT_FALSE(enabled("mnuShowActivity"));
}

TEST_F(MenuState, GroupsOfferTheirZoomsWhateverIsSelected)
{
    newProject();
    // Nothing is selected here, yet both zooms are offered.
    fillLower(QStringLiteral("Gruppen"), {"G1", "G2"});
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems),
              (QStringList{"mnuUpdateGroups", "mnuChangeGroupFields", "mnuZoomMaingroups", "mnuZoomSubgroups"}));
}

// Only the display, group show and delete commands wait for a selection; the synchronisations and the
// contact lookup are offered with their menu. Reached without a selection, a command does what it
// does with none: the display and delete commands nothing at all, the group show says it showed none.
TEST_F(MenuState, WithNothingSelectedOnlyTheSelectionCommandsAreWithheld)
{
    newProject();
    fillLower(QStringLiteral("Notizen"), {"N1", "N2"});
    // A marker status text: a command that writes no status leaves it in place.
    const QString unchanged = QStringLiteral("vorher");
    // Each case is a command, the lower table's tag, whether the command is offered with nothing
    // selected, and the status it must leave; a null text means the command is only checked for
    // being offered and is not run.
    const QList<std::tuple<const char *, const char *, bool, QString>> cases{
        {"mnuZoomContacts", "Notizen", true, QString()},
        {"mnuMarkExtraData", "Aufgaben", true, QString()},
        {"mnuACTSuche", "Notizen", true, QString()},
        {"mnuShowNote", "Notizen", false, unchanged},
        {"mnuShowSale", "Aufträge", false, unchanged},
        {"mnuShowActivity", "Aufgaben", false, unchanged},
        {"mnuDeleteNotes", "Notizen", false, unchanged},
        {"mnuShowGroup", "Gruppen", false,
         QStringLiteral("Es ist keine Gruppe ausgewählt: In ACT! wurde nichts angezeigt.")}};
    for (const auto &[command, kind, offered, text] : cases) {
        // Only the tag changes between cases; the two unselected note rows stay, so the kind alone
        // decides.
        window->InfoZoomExtra()->setTag(QString::fromUtf8(kind));
        window->UpdateMenus();
        EXPECT_EQ(enabled(command), offered) << command;
        if (text.isNull())
            continue;
        // The marker is set before each run, so the check sees only this command's own status
        // text.
        window->SetStatusBarText(unchanged);
        run(command);
        EXPECT_EQ(window->StatusPanel()->text(), text) << command;
    }
}

TEST_F(MenuState, ExternalDataOfferItsReReadSourceAndLink)
{
    newProject();
    fillLower(QStringLiteral("ADODaten"), {"X"});
    window->UpdateMenus();
    EXPECT_EQ(enabledOf(m_lowerItems), (QStringList{"mnuUpdateADOData", "mnuEditADOData", "mnuLinkAttributes"}));
}

TEST_F(MenuState, AnEmptyActiveTableDisablesPrintingThoughTheOtherHoldsData)
{
    newProject();
    // Focus on the lower table, which holds no rows yet, makes it the active table; processEvents
    // lets the focus change arrive before it is checked.
    window->InfoZoomExtra()->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(window->ActiveTable(), window->InfoZoomExtra());
    window->UpdateMenus();
    EXPECT_FALSE(enabled("mnuPrint"));
    EXPECT_FALSE(enabled("mnuPrintPreview"));
    EXPECT_FALSE(enabled("mnuPrintSetup"));
    // With the empty table active, the print item also drops the table name it showed for the
    // contacts.
    EXPECT_EQ(window->Menu(QStringLiteral("mnuPrint"))->text(), QStringLiteral("Drucken..."));
}

TEST_F(MenuState, ASelectedAttributeNamesTheCopySubmenu)
{
    newProject();
    EXPECT_FALSE(enabled("mnuCopyAttribute"));
    // Attribute 1 of the contacts table is Firma, the name that then appears in the copy item's
    // text.
    window->InfoZoomKontakt()->Table()->AttributeItem(1).setSelected(true);
    window->UpdateMenus();
    EXPECT_TRUE(enabled("mnuCopyAttribute"));
    EXPECT_EQ(window->Menu(QStringLiteral("mnuCopyAttribute"))->text(), QStringLiteral("Attributwerte &kopieren (Firma)"));
}

} // namespace
