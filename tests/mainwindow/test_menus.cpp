// The menu tree, the toolbar and their dispatch to the commands, and the menu state.
#include "MainWindowFixture.h"

#include "infozoom/InfoZoomTable.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>
#include <stdexcept>

using namespace mainwindow;

// Each test gets the fixture's window after load(), with an unchanged project, so Edit, Data and
// Actions start disabled, as the test for that state shows.
class Menus : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        load();
    }
    // Looks up a menu item or submenu by its object name through Menu(); the name must be one that
    // Menu() knows.
    bool enabled(const char *name) const { return window->Menu(QString::fromLatin1(name))->isEnabled(); }
    // Toolbar buttons are QActions found by their key, so their enabled state and trigger() work
    // as they do on menu items.
    bool buttonEnabled(const char *key) const { return window->ToolButton(QString::fromLatin1(key))->isEnabled(); }
    // Lists the object names of the actions in the QMenu with this object name, in display order
    // and with separators; the menu must exist.
    QStringList namesIn(const char *menu) const
    {
        QStringList names;
        for (const QAction *action : window->findChild<QMenu *>(QString::fromLatin1(menu))->actions())
            names << action->objectName();
        return names;
    }
};

TEST_F(Menus, TheTopMenusStandInTheirOrder)
{
    // The captions keep their & markers, so the comparison also checks each accelerator letter.
    QStringList captions;
    for (const QAction *action : window->menuBar()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("D&aten"),
                                     QStringLiteral("&Aktionen"), QStringLiteral("&?")}));
}

TEST_F(Menus, EveryItemHasItsNameAndCaptionInItsMenu)
{
    // The 66 names count every menu entry, submenus and separators included, not only the entries
    // checked below.
    EXPECT_EQ(window->MenuNames().size(), 66);
    EXPECT_EQ(namesIn("mnuDatei"),
              (QStringList{"mnuNewProject", "mnuOpenProject", "mnuDateiBlank01", "mnuSaveProject", "mnuSaveAsProject",
                           "mnuCloseProject", "mnuDateiBlank02", "mnuPrint", "mnuPrintSetup", "mnuPrintPreview",
                           "mnuDateiBlank03", "mnuBeenden"}));
    EXPECT_EQ(namesIn("mnuCopyAttribute"),
              (QStringList{"mnuCopyAll", "mnuCopyKomp", "mnuCopyHistogramm", "mnuBlankCopy01", "mnuCopyInformations"}));
    EXPECT_EQ(namesIn("mnuUpdateData"),
              (QStringList{"mnuUpdateContacts", "mnuUpdateBlank01", "mnuUpdateNotes", "mnuUpdateSales",
                           "mnuUpdateActivities", "mnuUpdateGroups", "mnuUpdateADOData"}));
    EXPECT_EQ(namesIn("mnuHelp"), (QStringList{"mnHelpBedienungsanleitung", "mnuHelpBlank01", "mnuInfo"}));
    EXPECT_EQ(window->Menu(QStringLiteral("mnuReadNotes"))->text(), QStringLiteral("&Notizen"));
    EXPECT_EQ(window->Menu(QStringLiteral("mnuCopyHistogramm"))->text(),
              QStringLiteral("Komprimierte Werte und &Häufigkeit"));
    EXPECT_EQ(window->Menu(QStringLiteral("mnuLinkAttributes"))->text(),
              QStringLiteral("&Zuordnung der Attributte ändern"));
    EXPECT_EQ(window->Menu(QStringLiteral("mnuUpdateGroups"))->text(), QStringLiteral("ACT!-Gruppen neu einlesen..."));
    EXPECT_TRUE(window->Menu(QStringLiteral("mnuAktionenBlank04"))->isSeparator());
    // Every registered name must resolve back to an action with that same object name, none may
    // have a keyboard shortcut, and only separators may have empty text.
    for (const QString &name : window->MenuNames()) {
        const QAction *item = window->Menu(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_EQ(item->objectName(), name);
        EXPECT_TRUE(item->shortcut().isEmpty()) << name.toStdString();
        if (!item->isSeparator()) {
            EXPECT_FALSE(item->text().isEmpty()) << name.toStdString();
        }
    }
}

TEST_F(Menus, SeparatorsArePlainLinesWithoutACaption)
{
    // Walks every QMenu under the window, not only the top menus, so separators in submenus such
    // as mnuCopyAttribute are covered too.
    for (const QMenu *menu : window->findChildren<QMenu *>()) {
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator()) {
                EXPECT_EQ(action->text(), QString()) << action->objectName().toStdString();
            }
        }
    }
}

TEST_F(Menus, FifteenToolbarButtonsWithToolTipsAndThreeSeparators)
{
    QStringList layout;
    // Separators become "|", so the expected list shows the 15 buttons in four groups split by
    // three separators.
    for (const QAction *action : window->Toolbar()->actions())
        layout << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    EXPECT_EQ(layout, (QStringList{"btnNew", "btnOpen", "btnSave", "|", "btnNotiz", "btnAuftrag", "btnAufgabe",
                                   "btnGruppen", "btnADODaten", "|", "btnSyncOben", "btnSyncUnten", "|", "btnACTSuche",
                                   "btnACTNotiz", "btnACTAuftrag", "btnACTAufgabe", "btnACTGruppen"}));
    EXPECT_EQ(window->ToolButton(QStringLiteral("btnOpen"))->toolTip(), QStringLiteral("Projekt öffnen"));
    EXPECT_EQ(window->ToolButton(QStringLiteral("btnACTSuche"))->toolTip(), QStringLiteral("Kontakte in ACT! anzeigen"));
    // Each real button needs an icon; with a null icon the button would show nothing.
    for (const QAction *action : window->Toolbar()->actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
        }
    }
}

TEST_F(Menus, EachButtonRunsItsMenuCommandAndNothingElse)
{
    // Maps each button key to its menu command; the 15 buttons map to 15 different commands.
    const QList<std::pair<QString, QString>> routes{
        {"btnNew", "mnuNewProject"},       {"btnOpen", "mnuOpenProject"},         {"btnSave", "mnuSaveProject"},
        {"btnNotiz", "mnuReadNotes"},      {"btnAuftrag", "mnuReadSales"},        {"btnAufgabe", "mnuReadActivities"},
        {"btnGruppen", "mnuReadGroups"},   {"btnADODaten", "mnuReadADOData"},     {"btnSyncOben", "mnuZoomContacts"},
        {"btnSyncUnten", "mnuZoomExtraData"}, {"btnACTSuche", "mnuACTSuche"},     {"btnACTNotiz", "mnuShowNote"},
        {"btnACTAuftrag", "mnuShowSale"},  {"btnACTAufgabe", "mnuShowActivity"}, {"btnACTGruppen", "mnuShowGroup"}};
    QStringList ran;
    // Replaces each command with a recorder; the name is captured by value, so every lambda
    // records its own command.
    for (const auto &route : routes)
        window->AddCommand(route.second, [&ran, name = route.second] { ran << name; });
    for (const auto &route : routes)
        window->Toolbar_ButtonClick(route.first);
    // An unknown key must run nothing, so ran holds exactly the 15 routed commands in click order.
    window->Toolbar_ButtonClick(QStringLiteral("btnUnbekannt"));
    QStringList expected;
    for (const auto &route : routes)
        expected << route.second;
    EXPECT_EQ(ran, expected);
}

TEST_F(Menus, ACommandNotBuiltYetSaysSoInsteadOfPretending)
{
    // No command is registered under this name; the status line names it, and the project is
    // neither saved nor marked changed.
    window->RunMenuCommand(QStringLiteral("mnuGibtEsNicht"));
    EXPECT_EQ(window->StatusPanel()->text(),
              QStringLiteral("Der Befehl \"mnuGibtEsNicht\" steht noch nicht zur Verfügung!"));
    EXPECT_FALSE(modHaupt::Projekt->IsSaved());
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
}

TEST_F(Menus, AnUntrappedFailureOfAnyKindIsReportedAndLeavesTheWindowUsable)
{
    // One failure of each kind: a VbError shows its number and text, a std::exception its what()
    // text, and any other thrown value a fixed fallback text.
    const QList<std::pair<std::function<void()>, QString>> failures{
        {[] { throw platform::VbError(53, QStringLiteral("Datei nicht gefunden")); },
         QStringLiteral("Fehler 53: Datei nicht gefunden")},
        {[] { throw std::runtime_error("kaputt"); }, QStringLiteral("Fehler: kaputt")},
        {[] { throw 42; }, QStringLiteral("Fehler: Ein unerwarteter Fehler ist aufgetreten.")}};
    for (const auto &[raise, text] : failures) {
        // AddCommand replaces mnuReadNotes on each pass; the command disables the controls before
        // it throws, so the checks below prove that the failure path restores them.
        window->AddCommand(QStringLiteral("mnuReadNotes"), [this, raise = raise] {
            window->EnableControls(false, true);
            raise();
        });
        ui.expectMsgBox(platform::MsgIcon::Exclamation, text);
        window->RunMenuCommand(QStringLiteral("mnuReadNotes"));
        // The recorded box must be the last one shown, with exactly the expected text.
        EXPECT_EQ(ui.records().last().text, text);
        // After the failure the toolbar and the File menu are enabled again, the cancel panel is
        // hidden and the cursor is back to the arrow.
        EXPECT_TRUE(window->Toolbar()->isEnabled());
        EXPECT_TRUE(enabled("mnuDatei"));
        EXPECT_FALSE(window->AbbruchPanel()->isVisible());
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(Menus, NoSecondCommandStartsWhileOneRuns)
{
    // Marks the project changed and refreshes the menus, so that mnuReadSales and btnSyncOben are
    // enabled and a click on them would run if nothing blocked it.
    modHaupt::Projekt->DataChanged();
    window->UpdateMenus();
    QStringList ran;
    // Recorders for the commands behind the menu item and the button that are clicked during the
    // read.
    window->AddCommand(QStringLiteral("mnuReadSales"), [&] { ran << QStringLiteral("mnuReadSales"); });
    window->AddCommand(QStringLiteral("mnuZoomContacts"), [&] { ran << QStringLiteral("mnuZoomContacts"); });
    bool tablesTookCommands = true;
    window->AddCommand(QStringLiteral("mnuUpdateNotes"), [&] {
        window->EnableControls(false, false);
        // Clicks that wait while the read runs: a menu item, a toolbar button and the command itself.
        QMetaObject::invokeMethod(window->Menu(QStringLiteral("mnuReadSales")), &QAction::trigger,
                                  Qt::QueuedConnection);
        QMetaObject::invokeMethod(window->ToolButton(QStringLiteral("btnSyncOben")), &QAction::trigger,
                                  Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            window.get(), [this] { window->RunMenuCommand(QStringLiteral("mnuReadSales")); }, Qt::QueuedConnection);
        // The progress text is set while the three queued calls are still waiting.
        window->SetStatusBarText(QStringLiteral("Übertrage Notizdaten... (53/100)"));
        // Neither table may take commands while this command runs.
        tablesTookCommands = window->InfoZoomKontakt()->CommandsEnabled() || window->InfoZoomExtra()->CommandsEnabled();
        window->EnableControls(true, false);
    });
    window->RunMenuCommand(QStringLiteral("mnuUpdateNotes"));
    // Delivers any queued click that is still waiting; ran must stay empty, so none of the three
    // clicks made while busy runs late.
    QApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty()) << ran.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(tablesTookCommands);
    // Once the command has ended, the lower table takes commands again.
    EXPECT_TRUE(window->InfoZoomExtra()->CommandsEnabled());

    // The same command started normally runs once, so the block ended with the command that caused
    // it.
    window->RunMenuCommand(QStringLiteral("mnuReadSales"));
    EXPECT_EQ(ran, QStringList{QStringLiteral("mnuReadSales")});
}

TEST_F(Menus, ATableTakingTheFocusDuringACommandLeavesTheMenusClosed)
{
    // A changed project, so the Data menu is open before the command starts.
    modHaupt::Projekt->DataChanged();
    window->UpdateMenus();
    ASSERT_TRUE(enabled("mnuData"));
    QStringList openDuringRead;
    window->AddCommand(QStringLiteral("mnuUpdateNotes"), [&] {
        window->EnableControls(false, false);
        // A focus change and an attribute insert each refresh the menus, as the tests further down
        // show; during a command neither may reopen a top menu or the toolbar.
        emit window->InfoZoomExtra()->GotFocus();
        emit window->InfoZoomKontakt()->Notify(QStringLiteral("Command"), QStringLiteral("CInsertAttributeCommand"),
                                               QString(), QString());
        for (const char *name : {"mnuDatei", "mnuEdit", "mnuData", "mnuAktionen", "mnuHelp"})
            if (enabled(name))
                openDuringRead << QString::fromLatin1(name);
        if (window->Toolbar()->isEnabled())
            openDuringRead << QStringLiteral("Toolbar");
        window->EnableControls(true, false);
    });
    window->RunMenuCommand(QStringLiteral("mnuUpdateNotes"));
    EXPECT_TRUE(openDuringRead.isEmpty()) << openDuringRead.join(QLatin1Char(' ')).toStdString();
    // After the command the menus follow the changed project again.
    EXPECT_TRUE(enabled("mnuData"));
    EXPECT_TRUE(enabled("mnuAktionen"));
    EXPECT_TRUE(buttonEnabled("btnNotiz"));
}

TEST_F(Menus, ANestedCommandThatEndsOrFailsLeavesTheOuterOneBusy)
{
    // Runs once with a nested command that ends normally and once with one that throws.
    for (const bool nestedFails : {false, true}) {
        window->AddCommand(QStringLiteral("mnuSaveProject"), [this, nestedFails] {
            window->EnableControls(false, true);
            if (nestedFails)
                throw platform::VbError(61, QStringLiteral("Datenträger voll"));
            window->EnableControls(true, true);
        });
        bool busyAfterSave = false;
        window->AddCommand(QStringLiteral("mnuReadNotes"), [&] {
            window->EnableControls(false, false);
            // The nested command enables and disables the controls on its own; neither its end nor
            // its exception may clear the outer command's busy state, which is checked right
            // after.
            window->RunNestedCommand(QStringLiteral("mnuSaveProject"));
            // Busy means the File menu and the toolbar are disabled and the cancel panel is shown.
            busyAfterSave =
                !enabled("mnuDatei") && !window->Toolbar()->isEnabled() && window->AbbruchPanel()->isVisible();
            window->EnableControls(true, false);
        });
        // A nested failure is still reported, as a box with the error text.
        if (nestedFails)
            ui.expectMsgBox(platform::MsgIcon::Exclamation, QStringLiteral("Datenträger voll"));
        window->RunMenuCommand(QStringLiteral("mnuReadNotes"));
        EXPECT_TRUE(busyAfterSave) << nestedFails;
        // Once the outer command returns, the File menu is open and the cancel panel hidden in
        // both rounds.
        EXPECT_TRUE(enabled("mnuDatei"));
        EXPECT_FALSE(window->AbbruchPanel()->isVisible());
    }
}

// However a command ends, no status line says afterwards that work runs; the text it ended with stays.
TEST_F(Menus, NoRunningTextOutlivesItsCommand)
{
    // The true entries are texts of running work and must be cleared after the command; the false
    // one is a result and stays. The first entry keeps its trailing space and still counts as
    // running.
    const QList<std::pair<const char *, bool>> texts{{"Übertrage Gruppendaten... (3/10) ", true},
                                                     {"Erstelle Attribute (40%)", true},
                                                     {"Die ACT! Suche wird gebildet.", true},
                                                     {"Es wurden 3 Einträge von 5 gelöscht. (0 Fehler)", false}};
    for (const auto &[text, running] : texts) {
        // The command leaves the text both in the status panel and in the upper table's own status
        // text, and both are checked.
        window->AddCommand(QStringLiteral("mnuReadNotes"), [this, text = QString::fromUtf8(text)] {
            window->SetStatusBarText(text);
            window->InfoZoomKontakt()->Table()->setStatusText(text);
        });
        window->RunMenuCommand(QStringLiteral("mnuReadNotes"));
        // left is the empty string for a running text and the text itself otherwise.
        const QString left = running ? QString() : QString::fromUtf8(text);
        EXPECT_EQ(window->StatusPanel()->text(), left) << text;
        EXPECT_EQ(window->InfoZoomKontakt()->Table()->StatusText(), left) << text;
    }
}

TEST_F(Menus, EveryCommandLooksBusyWhileItRunsAndEndsWithTheMenusOfWhatItLeft)
{
    // A changed project, so the Data menu is open before the command.
    modHaupt::Projekt->DataChanged();
    window->UpdateMenus();
    QStringList openDuringCommand;
    // This command never calls EnableControls, so any busy state it sees comes from RunMenuCommand
    // itself.
    window->AddCommand(QStringLiteral("mnuDataChoice"), [&] {
        for (const char *name : {"mnuDatei", "mnuEdit", "mnuData", "mnuAktionen", "mnuHelp"})
            if (enabled(name))
                openDuringCommand << QString::fromLatin1(name);
        if (window->Toolbar()->isEnabled())
            openDuringCommand << QStringLiteral("Toolbar");
        if (window->AbbruchPanel()->isVisible())
            openDuringCommand << QStringLiteral("Abbruch"); // nothing to cancel here
        // Tagging the lower table "Gruppen" is the state this command leaves; mnuUpdateGroups must
        // then be enabled, which shows the menus are recomputed from that state.
        window->InfoZoomExtra()->setTag(QStringLiteral("Gruppen"));
    });
    window->RunMenuCommand(QStringLiteral("mnuDataChoice"));
    EXPECT_TRUE(openDuringCommand.isEmpty()) << openDuringCommand.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(enabled("mnuData"));
    EXPECT_TRUE(enabled("mnuUpdateGroups"));
}

TEST_F(Menus, WithoutAProjectOnlyFileAndHelpCanBeUsed)
{
    // Only the File and Help top menus are enabled; within File, only new, open and quit.
    EXPECT_TRUE(enabled("mnuDatei"));
    EXPECT_TRUE(enabled("mnuHelp"));
    EXPECT_FALSE(enabled("mnuEdit"));
    EXPECT_FALSE(enabled("mnuData"));
    EXPECT_FALSE(enabled("mnuAktionen"));
    EXPECT_TRUE(enabled("mnuNewProject"));
    EXPECT_TRUE(enabled("mnuOpenProject"));
    EXPECT_TRUE(enabled("mnuBeenden"));
    EXPECT_FALSE(enabled("mnuSaveProject"));
    EXPECT_FALSE(enabled("mnuSaveAsProject"));
    EXPECT_FALSE(enabled("mnuCloseProject"));
    EXPECT_FALSE(enabled("mnuPrint"));
    // With no active table holding data, the caption names no table; compare "Drucken...
    // (Notizen)" further down.
    EXPECT_EQ(window->Menu(QStringLiteral("mnuPrint"))->text(), QStringLiteral("Drucken..."));
    // Of the 15 buttons only new and open are enabled; the loop checks the other 13.
    EXPECT_TRUE(buttonEnabled("btnNew"));
    EXPECT_TRUE(buttonEnabled("btnOpen"));
    for (const char *key : {"btnSave", "btnNotiz", "btnAuftrag", "btnAufgabe", "btnGruppen", "btnADODaten",
                            "btnSyncOben", "btnSyncUnten", "btnACTSuche", "btnACTNotiz", "btnACTAuftrag",
                            "btnACTAufgabe", "btnACTGruppen"})
        EXPECT_FALSE(buttonEnabled(key)) << key;
}

TEST_F(Menus, AnAttributeChangeInATableMarksTheProjectChanged)
{
    // An attribute insert reported as a "Command" notification marks the project changed and
    // enables saving, the Data menu and the read and sync buttons; the ACT! display buttons and
    // mnuUpdateNotes stay disabled.
    emit window->InfoZoomExtra()->Notify(QStringLiteral("Command"), QStringLiteral("CInsertAttributeCommand"),
                                         QString(), QString());
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(enabled("mnuSaveProject"));
    EXPECT_TRUE(enabled("mnuData"));
    EXPECT_TRUE(buttonEnabled("btnSave"));
    EXPECT_TRUE(buttonEnabled("btnNotiz"));
    EXPECT_TRUE(buttonEnabled("btnSyncOben"));
    EXPECT_FALSE(buttonEnabled("btnACTNotiz"));
    EXPECT_FALSE(enabled("mnuUpdateNotes"));
}

TEST_F(Menus, OtherNotificationsDoNotChangeTheProject)
{
    // Another command name under "Command", and the insert command under another kind ("Info"),
    // both leave the project unchanged.
    emit window->InfoZoomKontakt()->Notify(QStringLiteral("Command"), QStringLiteral("CZoomCommand"), QString(),
                                           QString());
    emit window->InfoZoomKontakt()->Notify(QStringLiteral("Info"), QStringLiteral("CDeleteAttributeCommand"),
                                           QString(), QString());
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
}

TEST_F(Menus, TheFocusedTableBecomesActiveAndColoursTheSplitter)
{
    // The colour and the tag are set before the focus event, so the checks show what that event
    // takes from the table.
    window->InfoZoomExtra()->Table()->SetMainColor(40, 120, 200);
    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    emit window->InfoZoomExtra()->GotFocus();
    EXPECT_EQ(window->ActiveTable(), window->InfoZoomExtra());
    // The splitter takes the main colour of the table that got the focus.
    EXPECT_EQ(window->Trennbalken()->color(), QColor(40, 120, 200));
    EXPECT_TRUE(enabled("mnuPrint"));
    // The print caption adds the active table's tag in parentheses.
    EXPECT_EQ(window->Menu(QStringLiteral("mnuPrint"))->text(), QStringLiteral("Drucken... (Notizen)"));

    emit window->InfoZoomKontakt()->GotFocus();
    EXPECT_FALSE(enabled("mnuPrint")) << "the active table is empty, whatever the other one holds";
}

TEST_F(Menus, MovingAttributesActivatesTheTable)
{
    // A "CommandNotSubmitted" notification from the attribute mover makes that table active
    // without marking the project changed.
    emit window->InfoZoomExtra()->Notify(QStringLiteral("CommandNotSubmitted"), QStringLiteral("CAttributesMover"),
                                         QString(), QString());
    EXPECT_EQ(window->ActiveTable(), window->InfoZoomExtra());
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
}
