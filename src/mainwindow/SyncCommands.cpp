// The synchronisation commands of the main window.
#include "SyncCommands.h"

#include "DisplayPause.h"
#include "SyncTable.h"
#include "frmHaupt.h"
#include "modHaupt.h"

#include "project/clProjekt.h"
#include "records/RecordClassBase.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

namespace mainwindow {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The error texts give the import name in quotes, so an empty or blank name still shows in the
// status line as "".
QString destAttributeMissing(const QString &name)
{
    return QStringLiteral("Es konnte nicht das DestAttribut ") + quoted(name) + QStringLiteral(" gefunden werden.");
}

QString sourceAttributeMissing(const QString &name)
{
    return QStringLiteral("Es konnte nicht das SourceAttribut ") + quoted(name) + QStringLiteral(" gefunden werden.");
}

// Both directions report this when there is no project or the lower table's tag names no known
// kind.
const QString kNoLowerData = QStringLiteral("Es gibt keine Bezugsdaten in der unteren Tabelle.");

} // namespace

SyncCommands::SyncCommands(frmHaupt &window) : QObject(&window), m_window(window) {}

SyncCommands *SyncCommands::Register(frmHaupt &window)
{
    auto *c = new SyncCommands(window);
    // L and U read the tags each time a command runs, not at registration, so the done texts name
    // the tables shown when the command is chosen.
    const auto L = [c] { return c->LowerTag(); };
    const auto U = [c] { return c->UpperTag(); };
    // The three flag pairs are zoom (mark false, zoom true), exclude (false, false) and mark
    // (true, false); SyncTable decides what each pair does to the destination table.
    window.AddCommand(QStringLiteral("mnuZoomContacts"), [c, L] {
        c->RunContactsCommand(false, true,
                              QStringLiteral("Es wurde auf die Kontakte in Abhängigkeit der ") + L() +
                                  QStringLiteral("-Auswahl gezoomt."));
    });
    window.AddCommand(QStringLiteral("mnuZoomOutContacts"), [c, L] {
        c->RunContactsCommand(false, false,
                              QStringLiteral("Es wurden die Kontakte in Abhängigkeit der ") + L() +
                                  QStringLiteral("-Auswahl ausgeschlossen."));
    });
    window.AddCommand(QStringLiteral("mnuMarkContacts"), [c, L] {
        c->RunContactsCommand(true, false,
                              QStringLiteral("Es wurden die Kontakte markiert, die in Abhängigkeit der ") + L() +
                                  QStringLiteral("-Auswahl stehen."));
    });
    // The same three pairs as for the contacts, with the lower table as the destination.
    window.AddCommand(QStringLiteral("mnuZoomExtraData"), [c, L, U] {
        c->RunExtraDataCommand(false, true,
                               QStringLiteral("Es wurde auf die ") + L() + QStringLiteral(" in Abhängigkeit der ") +
                                   U() + QStringLiteral("-Auswahl gezoomt."));
    });
    window.AddCommand(QStringLiteral("mnuZoomOutExtraData"), [c, L, U] {
        c->RunExtraDataCommand(false, false,
                               QStringLiteral("Es wurden die ") + L() + QStringLiteral(" in Abhängigkeit der ") + U() +
                                   QStringLiteral("-Auswahl ausgeschlossen."));
    });
    window.AddCommand(QStringLiteral("mnuMarkExtraData"), [c, L, U] {
        c->RunExtraDataCommand(true, false,
                               QStringLiteral("Es wurden die ") + L() +
                                   QStringLiteral(" markiert, die in Abhängigkeit der ") + U() +
                                   QStringLiteral("-Auswahl stehen."));
    });
    // The window is the object's QObject parent, so it owns the returned pointer.
    return c;
}

QString SyncCommands::LowerTag() const
{
    return m_window.InfoZoomExtra()->Tag();
}

QString SyncCommands::UpperTag() const
{
    return m_window.InfoZoomKontakt()->Tag();
}

// The done text is built once the command ran, so it reads the tags as they are then.
void SyncCommands::RunContactsCommand(bool mark, bool zoom, const QString &doneText)
{
    // SetStatusBarText runs events, so the start text is painted before the controls go off and
    // the work starts.
    m_window.SetStatusBarText(QStringLiteral("Es werden die Kontakte in Abhängigkeit der ") + LowerTag() +
                              QStringLiteral("-Auswahl bestimmt..."));
    m_window.EnableControls(false, false);
    // On false the reason that Fail wrote stays in the status line; only a sync that ran gets the
    // done text.
    if (SyncContactsFromExtraData(mark, zoom))
        m_window.SetStatusBarText(doneText);
    // The controls are switched on before UpdateMenus because ApplyProjectMenus keeps the menus
    // off while the window is busy.
    m_window.EnableControls(true, false);
    m_window.UpdateMenus();
}

void SyncCommands::RunExtraDataCommand(bool mark, bool zoom, const QString &doneText)
{
    m_window.SetStatusBarText(QStringLiteral("Es werden die ") + LowerTag() + QStringLiteral(" in Abhängigkeit der ") +
                              UpperTag() + QStringLiteral("-Auswahl bestimmt..."));
    m_window.EnableControls(false, false);
    if (SyncExtraDataFromContacts(mark, zoom))
        m_window.SetStatusBarText(doneText);
    m_window.EnableControls(true, false);
    m_window.UpdateMenus();
}

project::clFOX *SyncCommands::LowerDescriptor() const
{
    // Dereferences the project without a check: both callers test modHaupt::Projekt before they
    // call this.
    project::clProjekt &projekt = *modHaupt::Projekt;
    const QString tag = LowerTag();
    if (tag == QLatin1String("Notizen"))
        return &projekt.FOXNotiz();
    // Built with fromUtf8 because the literal holds a non-ASCII letter; a QLatin1String would read
    // its bytes as Latin-1.
    if (tag == QString::fromUtf8("Aufträge"))
        return &projekt.FOXAuftrag();
    if (tag == QLatin1String("Aufgaben"))
        return &projekt.FOXAufgabe();
    if (tag == QLatin1String("ADODaten"))
        return &projekt.FOXADODaten();
    if (tag == QLatin1String("Gruppen"))
        return &projekt.FOXGruppen();
    return nullptr;
}

bool SyncCommands::Fail(const QString &text)
{
    m_window.SetStatusBarText(text);
    return false;
}

bool SyncCommands::SyncContactsFromExtraData(bool mark, bool zoom)
{
    // The && short-circuit means LowerDescriptor never sees a null project.
    const project::clFOX *lower = modHaupt::Projekt ? LowerDescriptor() : nullptr;
    if (!lower)
        return Fail(kNoLowerData);
    const QString sourceName = lower->SyncFeldName();
    if (sourceName.isEmpty())
        return Fail(QStringLiteral("Es wurde kein SourceSyncField gefunden."));
    // External data meet the contacts in the contact attribute the user linked them with.
    const QString destName = LowerTag() == QLatin1String("ADODaten")
                                 ? lower->UniqueIDFeldName()
                                 : modHaupt::Projekt->FOXKontakt().UniqueIDFeldName();
    if (destName.isEmpty())
        return Fail(QStringLiteral("Es wurde kein DestSyncField gefunden."));
    // In this direction the destination attribute is looked up in the upper (contact) table and
    // the source in the lower table; a missing name fails before the display is paused.
    InfoZoomTable *upper = m_window.InfoZoomKontakt()->Table();
    const InfoZoomAttributeNode dest = FindAttribute(upper->Attributes(), destName);
    if (!dest)
        return Fail(destAttributeMissing(destName));
    const InfoZoomAttributeNode source = FindAttribute(m_window.InfoZoomExtra()->Table()->Attributes(), sourceName);
    if (!source)
        return Fail(sourceAttributeMissing(sourceName));
    // The pause covers both controls for the whole SyncTable call and ends when it leaves scope at
    // the return.
    const DisplayPause pause({m_window.InfoZoomKontakt(), m_window.InfoZoomExtra()});
    // Progress texts from SyncTable go through SetStatusBarText, which runs events at each one.
    SyncTable(upper, InfoZoomAttribute(source), InfoZoomAttribute(dest), mark, zoom,
              [this](const QString &text) { m_window.SetStatusBarText(text); });
    return true;
}

bool SyncCommands::SyncExtraDataFromContacts(bool mark, bool zoom)
{
    const project::clFOX *lower = modHaupt::Projekt ? LowerDescriptor() : nullptr;
    if (!lower)
        return Fail(kNoLowerData);
    const QString destName = lower->SyncFeldName();
    // Reversed roles: the destination is the lower kind's sync field, and the source is looked up
    // in the contact table; for notes that is the contacts' unique-ID field, for every other kind
    // the lower descriptor's own unique-ID field name.
    const QString sourceName = LowerTag() == QLatin1String("Notizen")
                                   ? modHaupt::Projekt->FOXKontakt().UniqueIDFeldName()
                                   : lower->UniqueIDFeldName();
    // The source name is checked before the destination here, the reverse of the other direction,
    // and this check gives its own error text.
    if (sourceName.isEmpty())
        return Fail(QStringLiteral("Es wurde kein DestinationSyncField gefunden."));
    if (destName.isEmpty())
        return Fail(QStringLiteral("Es wurde kein DestSyncField gefunden."));
    InfoZoomTable *extra = m_window.InfoZoomExtra()->Table();
    const InfoZoomAttributeNode dest = FindAttribute(extra->Attributes(), destName);
    if (!dest)
        return Fail(destAttributeMissing(destName));
    const InfoZoomAttributeNode source = FindAttribute(m_window.InfoZoomKontakt()->Table()->Attributes(), sourceName);
    if (!source)
        return Fail(sourceAttributeMissing(sourceName));
    const DisplayPause pause({m_window.InfoZoomKontakt(), m_window.InfoZoomExtra()});
    // The lower table is the destination this time, filled from the contacts' selection.
    SyncTable(extra, InfoZoomAttribute(source), InfoZoomAttribute(dest), mark, zoom,
              [this](const QString &text) { m_window.SetStatusBarText(text); });
    return true;
}

InfoZoomAttributeNode SyncCommands::FindAttribute(const InfoZoomAttributes &attributes, const QString &importName)
{
    // The search rule given in the header is the one in RecordClassBase::FindAttribute.
    return records::RecordClassBase::FindAttribute(attributes, importName);
}

} // namespace mainwindow
