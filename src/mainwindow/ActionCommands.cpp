// The ACT! actions on the selection.
#include "ActionCommands.h"

#include "ExportCommands.h"
#include "frmHaupt.h"
#include "modHaupt.h"

#include "records/RecordClassBase.h"
#include "records/clAufgaben.h"
#include "records/clAuftraege.h"
#include "records/clGruppen.h"
#include "records/clKontakte.h"
#include "records/clNotizen.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

namespace mainwindow {

namespace {

// Hands back the one object only when the collection holds exactly one; zero or several give the
// empty handle. Reset comes before NextObject so that the walk starts at the collection's first
// object.
InfoZoomObject onlyObject(InfoZoomObjects objects)
{
    if (objects.Count() != 1)
        return {};
    objects.Reset();
    return objects.NextObject();
}

// The text of the row's value in an attribute; a missing attribute gives "".
QString valueText(const InfoZoomObject &row, const InfoZoomAttribute &attribute)
{
    if (attribute.isNull())
        return QString();
    // ValueText turns doubles into locale text without group separators, so an ID held as a number
    // reaches ACT! as plain digits.
    return ExportCommands::ValueText(row.Value(attribute));
}

} // namespace

// The window is the QObject parent, so the window deletes this object. m_window stays valid for as
// long as the object lives.
ActionCommands::ActionCommands(frmHaupt &window) : QObject(&window), m_window(window) {}

// Each lambda captures the pointer c. It works because the object lives as long as the window that
// holds the commands.
ActionCommands *ActionCommands::Register(frmHaupt &window)
{
    auto *c = new ActionCommands(window);
    window.AddCommand(QStringLiteral("mnuACTSuche"), [c] { c->mnuACTSuche_Click(); });
    window.AddCommand(QStringLiteral("mnuShowNote"), [c] { c->mnuShowNote_Click(); });
    window.AddCommand(QStringLiteral("mnuShowSale"), [c] { c->mnuShowSale_Click(); });
    window.AddCommand(QStringLiteral("mnuShowActivity"), [c] { c->mnuShowActivity_Click(); });
    window.AddCommand(QStringLiteral("mnuShowGroup"), [c] { c->mnuShowGroup_Click(); });
    return c;
}

// The selection wins over the view. Example: two selected rows in a view of one row give the
// view's row. One selected row gives that row whatever the view holds.
InfoZoomObject ActionCommands::ChosenRow(InfoZoomTable *table)
{
    if (InfoZoomObject row = onlyObject(table->SelectedObjects()))
        return row;
    return onlyObject(table->CurrentObjects());
}

// The steps run in a fixed order. The start text shows while the controls are off, createSearch
// runs synchronously, and its result picks the final text. Then the controls come back and the
// menus are updated to the new state.
void ActionCommands::RunLookup(const Texts &texts, const std::function<bool()> &createSearch)
{
    m_window.SetStatusBarText(texts.start);
    m_window.EnableControls(false, false);
    const bool ok = createSearch();
    m_window.SetStatusBarText(ok ? texts.success : texts.failure);
    m_window.EnableControls(true, false);
    m_window.UpdateMenus();
}

InfoZoomObject ActionCommands::ChosenRecordRow(InfoZoomTable *table, const InfoZoomAttribute &uniqueId)
{
    if (InfoZoomObject row = ChosenRow(table))
        return row;
    // A missing ID attribute, or zero or several selected ID values, names no single record.
    if (uniqueId.isNull() || uniqueId.SelectedValues().Count() != 1)
        return {};
    InfoZoomObjects selected = table->SelectedObjects();
    selected.Reset();
    // The Count check keeps NextObject off an empty selection. Example: an activity with three
    // contacts selected gives three rows with one ID value, and the first row stands for the
    // activity.
    return selected.Count() > 0 ? selected.NextObject() : InfoZoomObject();
}

void ActionCommands::RunDisplay(const records::RecordClassBase *record, const Texts &texts,
                                const std::function<bool(const QString &, const QString &)> &show,
                                bool oneIdValueSuffices)
{
    // The display commands always work on the lower table, whichever table is active.
    InfoZoomTable *table = m_window.InfoZoomExtra()->Table();
    // A null record falls back to ChosenRow even when oneIdValueSuffices is set.
    const InfoZoomObject row =
        oneIdValueSuffices && record ? ChosenRecordRow(table, record->UniqueIDAttribute()) : ChosenRow(table);
    // Without a row, no status text is set, and the previous text stays.
    if (row) {
        m_window.SetStatusBarText(texts.start);
        m_window.EnableControls(false, false);
        // Without its ID attribute (the user removed it) the row names no record to show.
        const InfoZoomAttribute uniqueId = record ? record->UniqueIDAttribute() : InfoZoomAttribute();
        bool ok = false;
        // uniqueId is only non-null when record is non-null, so the dereference below has a
        // record. A missing sync attribute reaches show as "".
        if (!uniqueId.isNull())
            ok = show(valueText(row, uniqueId), valueText(row, record->SyncFieldAttribute()));
        m_window.SetStatusBarText(ok ? texts.success : texts.failure);
    }
    // This runs on both paths, so the controls end enabled even when no row was found.
    m_window.EnableControls(true, false);
    m_window.UpdateMenus();
}

void ActionCommands::mnuACTSuche_Click()
{
    RunLookup({QStringLiteral("Es wird eine Suche in ACT! gebildet..."),
               QStringLiteral("Es wurde eine Suche in ACT! gebildet."),
               QStringLiteral("Es konnte keine Suche in ACT! erstellt werden.")},
              [this] {
                  // Without a contacts object the lookup counts as a failure and shows the failure
                  // text.
                  records::clKontakte *kontakte = m_window.Kontakte();
                  return kontakte && kontakte->CreateACTSearch();
              });
}

void ActionCommands::mnuShowNote_Click()
{
    // dynamic_cast gives null when the shared variable is empty or holds another record class.
    // RunDisplay then never calls the lambda, because its ID attribute is null.
    records::clNotizen *notizen = dynamic_cast<records::clNotizen *>(modHaupt::Notizen.get());
    RunDisplay(notizen,
               {QStringLiteral("Es wird die ausgewählte Notiz in ACT! angezeigt..."),
                QStringLiteral("Die Notiz wurde in ACT! angezeigt."),
                QStringLiteral("Die Notiz konnte nicht in ACT! angezeigt werden.")},
               [notizen](const QString &id, const QString &relationId) { return notizen->ShowNote(id, relationId); });
}

void ActionCommands::mnuShowSale_Click()
{
    records::clAuftraege *auftraege = dynamic_cast<records::clAuftraege *>(modHaupt::Auftraege.get());
    RunDisplay(
        auftraege,
        {QStringLiteral("Es wird der ausgewählte Auftrag in ACT! angezeigt..."),
         QStringLiteral("Der Auftrag wurde in ACT! angezeigt."),
         QStringLiteral("Der Auftrag konnte nicht in ACT! angezeigt werden.")},
        [auftraege](const QString &id, const QString &relationId) { return auftraege->ShowSale(id, relationId); });
}

// An activity shows as one row per contact; the menu offers it for one selected activity ID, so
// that ID names the activity even when its rows are several.
void ActionCommands::mnuShowActivity_Click()
{
    records::clAufgaben *aufgaben = dynamic_cast<records::clAufgaben *>(modHaupt::Aufgaben.get());
    RunDisplay(
        aufgaben,
        {QStringLiteral("Es wird die ausgewählte Aufgabe in ACT! angezeigt..."),
         QStringLiteral("Die Aufgabe wurde in ACT! angezeigt."),
         QStringLiteral("Die Aufgabe konnte nicht in ACT! angezeigt werden.")},
        [aufgaben](const QString &id, const QString &relationId) { return aufgaben->ShowActivity(id, relationId); },
        true);
}

void ActionCommands::mnuShowGroup_Click()
{
    records::clGruppen *gruppen = dynamic_cast<records::clGruppen *>(modHaupt::Gruppen.get());
    // Without a groups object the null attribute leads into the early return below.
    const InfoZoomAttribute uniqueId = gruppen ? gruppen->UniqueIDAttribute() : InfoZoomAttribute();
    // The group lookup of no group asks ACT! nothing and reports success: it would claim a group shown.
    if (uniqueId.isNull() || uniqueId.SelectedValues().Count() == 0) {
        // The controls were never disabled here, so there is nothing to enable again.
        m_window.SetStatusBarText(QStringLiteral("Es ist keine Gruppe ausgewählt: In ACT! wurde nichts angezeigt."));
        return;
    }
    RunLookup({QStringLiteral("Die ausgewählte Gruppe wird in ACT! angezeigt..."),
               QStringLiteral("Die Gruppe wurde in ACT! angezeigt."),
               QStringLiteral("Die Gruppe konnte nicht in ACT! angezeigt werden.")},
              [gruppen] { return gruppen->CreateACTSearch(); });
}

} // namespace mainwindow
