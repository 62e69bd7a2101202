// Application wrapper over the ACT! automation objects: connection steps, lookups, showing records,
// and the messages of its own failures.
#include "clACTApplication.h"

#include "ACTWindowSearch.h"
#include "ActDatabaseGroupTable.h"
#include "actserver/app/ActAutomationError.h"
#include "actserver/app/ActBusAppObject.h"
#include "actserver/app/ActBusRunningApplication.h"
#include "platform/UiServices.h"
#include "platform/VbError.h"

#include <QLocale>
#include <QStringList>

namespace actlink {

namespace {

// Window class that FindACTWindow looks for, paired with one of the two titles below; ACTgestartet
// counts ACT! as running when a window is found under either title.
const QString kWindowClass = QStringLiteral("act3.0frameclass");
const QString kTitleAct = QStringLiteral("ACT");
const QString kTitleKundenmanager = QStringLiteral("Kundenmanager");
const QString kCrLf = QStringLiteral("\r\n");
// Unique IDs are handled at this fixed width: padded() fills a shorter ID with blanks up to it,
// and lookupGroups cuts a string of concatenated IDs into pieces of exactly this many characters.
constexpr int kIdLength = 12;
// Field number passed to getfield in joinedIDs to read each row's unique ID.
constexpr int kUniqueIdField = 1;
// Field number of the group name, used by the group lookups, GroupExist, ShowGroupByName and
// AddGroup.
constexpr int kGroupNameField = 25;
// joinedIDs reports progress and looks at the cancel flag only on every tenth row: with n = 25
// rows, reports come after rows 10 and 20, and the last five rows pass without one.
constexpr int kProgressEvery = 10;

} // namespace

// Clears the five object references when an operation ends, by whatever way it ends.
class clACTApplication::Release
{
public:
    // Holds a reference, so the application object must outlive it; each member creates one on the
    // stack before it connects, so the five references are reset on return and also when a VbError
    // leaves the member.
    explicit Release(clACTApplication &app) : m_app(app) {}
    ~Release() { m_app.ReleaseObjects(); }
    Release(const Release &) = delete;
    Release &operator=(const Release &) = delete;

private:
    clACTApplication &m_app;
};

// The default factories take the application object from the bus and the group table from
// openRunningGroupTable; both run only when a member needs them.
clACTApplication::clACTApplication()
    : clACTApplication([] { return actserver::ActBusAppObject::create(); }, openRunningGroupTable)
{
    // The group lookup's database object asks the running ACT! on the bus for its database.
    actserver::ActBusRunningApplication::installOnce();
}

// Only stores the two factories; nothing connects to ACT! until a member calls ConnectApp.
clACTApplication::clACTApplication(AppFactory appFactory, ActGroupTableFactory groupTableFactory)
    : m_appFactory(std::move(appFactory)), m_groupTableFactory(std::move(groupTableFactory))
{
}

// Drops whatever references an operation left behind.
clACTApplication::~clACTApplication() { ReleaseObjects(); }

void clACTApplication::CancelWaiting() { actserver::ActBusChannel::cancelWait(); }

// E.g. "ABC" becomes "ABC" followed by nine blanks; an ID of 12 or more characters is returned
// unchanged, never shortened.
QString clACTApplication::padded(const QString &id)
{
    return id.size() < kIdLength ? id.leftJustified(kIdLength, QLatin1Char(' ')) : id;
}

// Builds "Fehler in Klasse ACTApplication" plus the member on the first line, then secondLine; a
// null thirdLine leaves two lines, while an empty but non-null one still adds a third, empty line
// after CR LF.
void clACTApplication::classMessage(const QString &member, const QString &secondLine, const QString &thirdLine)
{
    QString text = QStringLiteral("Fehler in Klasse ") + QStringLiteral("ACTApplication") + member + kCrLf + secondLine;
    if (!thirdLine.isNull())
        text += kCrLf + thirdLine;
    platform::ui().msgBox(text, platform::MsgIcon::Exclamation);
}

// An ACT! that does not answer, or whose answer the user stopped waiting for, is no fault of one
// operation: it ends the user's command with the one message or text that says so, where a trapped
// error would report it and then let the caller go on as if ACT! had no database open.
void clACTApplication::passOnUnanswered(const platform::VbError &error)
{
    // Rethrows only these two error numbers; for any other number it returns, and the caller
    // decides whether to report.
    if (error.number() == actserver::kServerUnavailable || error.number() == platform::kErrCancelled)
        throw error;
}

// ---- connection steps ----

bool clACTApplication::ACTgestartet()
{
    // Both searches run, whatever the first one finds.
    const bool kundenmanager = FindACTWindow(kWindowClass, kTitleKundenmanager) != 0;
    const bool act = FindACTWindow(kWindowClass, kTitleAct) != 0;
    return kundenmanager || act;
}

// Creates the application object only when an ACT! window was found; a factory that returns null
// gives false, so every caller stops before using objApp.
bool clACTApplication::ConnectApp()
{
    if (!ACTgestartet())
        return false;
    // Each call replaces objApp, so a chain such as GetActiveView reconnects from scratch on every
    // call.
    objApp = m_appFactory();
    platform::DoEvents();
    return objApp != nullptr;
}

// Connects first, so callers never call ConnectApp themselves before it.
bool clACTApplication::setOBJViews()
{
    if (!ConnectApp())
        return false;
    try {
        // Unanswered or cancelled requests propagate out; kServerFault returns false without a
        // message; any other error is shown with its number and description.
        objViews = objApp->Views();
    } catch (const platform::VbError &e) {
        passOnUnanswered(e);
        if (e.number() != actserver::kServerFault)
            classMessage(QStringLiteral(" - setOBJViews"), QStringLiteral("Fehlernummer:") + QString::number(e.number()),
                         e.description());
        return false;
    }
    return objViews != nullptr;
}

// Runs the whole chain ConnectApp, setOBJViews, GetActive; objActiveView is null afterwards if any
// step fails.
bool clACTApplication::GetActiveView()
{
    if (!setOBJViews())
        return false;
    platform::DoEvents();
    objActiveView = objViews->GetActive();
    platform::DoEvents();
    return objActiveView != nullptr;
}

bool clACTApplication::CreateContactViewObject()
{
    if (!setOBJViews())
        return false;
    platform::DoEvents();
    // A new contact view is created on each call rather than taking the active one, so writing
    // through it does not depend on what ACT! currently shows.
    objContactView = objViews->Create(actserver::ActViewType::Contact, 2);
    platform::DoEvents();
    return objContactView != nullptr;
}

bool clACTApplication::CreateGroupViewObject()
{
    if (!setOBJViews())
        return false;
    platform::DoEvents();
    objGroupView = objViews->Create(actserver::ActViewType::Group, 2);
    platform::DoEvents();
    return objGroupView != nullptr;
}

// After this all five references are null; called by Release and by the destructor, so calling it
// twice is harmless.
void clACTApplication::ReleaseObjects()
{
    objContactView.reset();
    objGroupView.reset();
    objViews.reset();
    objApp.reset();
    objActiveView.reset();
}

// ---- application members ----

QString clACTApplication::ACTDatenbank()
{
    Release release(*this);
    // The try covers both the connection and GetOpenDBName; no window, kServerFault or a reported
    // error all give an empty string.
    try {
        if (!ConnectApp())
            return QString();
        return objApp->GetOpenDBName();
    } catch (const platform::VbError &e) {
        passOnUnanswered(e);
        if (e.number() != actserver::kServerFault)
            classMessage(QStringLiteral(" Eigenschaft ACTDatenbank"),
                         QStringLiteral("Fehlernummer: ") + QString::number(e.number()),
                         QStringLiteral("Fehlerbeschreibung: ") + e.description());
        return QString();
    }
}

void clACTApplication::Zeigen()
{
    Release release(*this);
    if (!ConnectApp())
        return;
    objApp->Show(true);
    // The window titled "ACT" is tried first; "Kundenmanager" only when no window with that title
    // exists.
    if (!BringACTToFront(kWindowClass, kTitleAct))
        BringACTToFront(kWindowClass, kTitleKundenmanager);
}

void clACTApplication::Verstecken()
{
    Release release(*this);
    if (ConnectApp())
        objApp->Minimize();
}

QString clACTApplication::AktuelleBenutzerID()
{
    Release release(*this);
    // Empty string when no ACT! window is running, the same convention as the two members below.
    return ConnectApp() ? objApp->GetUserId() : QString();
}

QString clACTApplication::AktuellerBenutzerName()
{
    Release release(*this);
    return ConnectApp() ? objApp->GetCurrentUserName() : QString();
}

QString clACTApplication::ACTVersion()
{
    Release release(*this);
    return ConnectApp() ? objApp->GetVersion(1) : QString();
}

void clACTApplication::OpenDatenbank(const QString &sDatenbank)
{
    Release release(*this);
    if (ConnectApp())
        objApp->OpenDB(sDatenbank); // ACT!'s answer is not looked at
}

bool clACTApplication::CloseDatenbank()
{
    Release release(*this);
    if (!ConnectApp())
        return false;
    // Any non-zero answer counts as failure and is shown with that number.
    const int result = objApp->CloseDB();
    if (result != 0) {
        classMessage(QStringLiteral(" - CloseDB"), QStringLiteral("ACT!-Fehlernummer:") + QString::number(result),
                     QStringLiteral("Die Datenbank konnte nicht geschlossen werden."));
        return false;
    }
    return true;
}

void clACTApplication::ExecuteMenuCommand(int CommandID)
{
    Release release(*this);
    try {
        if (ConnectApp())
            objApp->Command(CommandID);
    } catch (const platform::VbError &e) {
        // Unlike setOBJViews and ACTDatenbank, every other error is reported here, kServerFault
        // included.
        passOnUnanswered(e);
        classMessage(QStringLiteral(" - ExecuteMenuCommand"),
                     QStringLiteral("Fehlernummer: ") + QString::number(e.number()),
                     QStringLiteral("Fehlerbeschreibung: ") + e.description());
    }
}

// ---- bringing the window forward ----

bool clACTApplication::BringACTToFront(const QString &className, const QString &title)
{
    // False when no window of that class and title exists, which lets Zeigen fall back to the
    // other title.
    const platform::WindowId window = FindACTWindow(className, title);
    if (window == 0)
        return false;
    RestoreAndActivate(window);
    // The original lifts the window to the topmost layer and back; raising it did that already.
    platform::DoEvents();
    return true;
}

void clACTApplication::RestoreAndActivate(platform::WindowId window)
{
    platform::WindowList &windows = platform::windowList();
    // A handle that no longer names a window is ignored.
    if (!windows.isWindow(window))
        return;
    // A minimized window is only restored, not activated as well; a window already shown is
    // activated.
    if (windows.isMinimized(window)) {
        windows.restore(window);
        return;
    }
    windows.activate(window);
}

// ---- active view ----

QString clACTApplication::AktuelleGruppenID()
{
    Release release(*this);
    // Empty when there is no active view or the active view is not a group view.
    if (!GetActiveView() || objActiveView->Type() != actserver::ActViewType::Group)
        return QString();
    return objActiveView->GetCurrentID();
}

QString clACTApplication::AktuelleKontaktID()
{
    Release release(*this);
    // Empty when there is no active view or it is not a contact view.
    if (!GetActiveView() || objActiveView->Type() != actserver::ActViewType::Contact)
        return QString();
    return objActiveView->GetCurrentID();
}

int clACTApplication::AktuelleFeldID()
{
    Release release(*this);
    return GetActiveView() ? objActiveView->CurrentFieldId() : 0;
}

int clACTApplication::CurrentViewTyp()
{
    Release release(*this);
    // -1 when no active view could be obtained; setFeldwert and getFeldwert compare this against
    // the requested view type.
    return GetActiveView() ? objActiveView->Type() : -1;
}

void clACTApplication::setCurrentViewTyp(int View)
{
    Release release(*this);
    if (setOBJViews())
        objViews->Create(View, QString());
}

// ---- lookups ----

QString clACTApplication::joinedIDs(bool group, bool &cancel, const Progress &progress)
{
    // The IDs are concatenated without separators, e.g. three IDs of 12 characters give 36
    // characters, so a reader must split them by fixed width as lookupGroups does.
    Release release(*this);
    if (!(group ? CreateGroupViewObject() : CreateContactViewObject()))
        return QString();
    actserver::ACTView &view = group ? *objGroupView : *objContactView;
    view.MoveFirst();
    platform::DoEvents();
    const int n = view.GetCount();
    QString result;
    for (int i = 1; i <= n; ++i) {
        platform::DoEvents();
        result += view.getfield(kUniqueIdField).toString();
        platform::DoEvents();
        view.MoveNext();
        // Without a progress callback the cancel flag is never read; a cancel clears the whole
        // result, so the caller gets an empty string, never a partial list.
        if (progress && i % kProgressEvery == 0) {
            if (cancel) {
                result.clear();
                break;
            }
            // E.g. i = 10 of n = 40 gives 25, shown with two decimals in the default locale's
            // format, as in "Bestimme aktuelle ACT! Suche (25.00%)" where the decimal sign follows
            // the locale.
            const double percent = double(i) / double(n) * 100.0;
            progress(QStringLiteral("Bestimme aktuelle ACT! Suche (") +
                     QLocale().toString(percent, 'f', 2).remove(QLocale().groupSeparator()) + QStringLiteral("%)"));
            platform::DoEvents();
        }
    }
    return result;
}

QString clACTApplication::getIDsAktuelleSuche(bool &cancel, const Progress &progress)
{
    return joinedIDs(false, cancel, progress);
}

QString clACTApplication::getGroupIDsAktuelleSuche(bool &cancel, const Progress &progress)
{
    return joinedIDs(true, cancel, progress);
}

bool clACTApplication::CreateContactSearch(const QString &UniqueIDs)
{
    Release release(*this);
    if (!CreateContactViewObject())
        return false;
    // All contacts are looked up first, then the lookup is built from the given IDs, in this
    // order.
    objContactView->LookupALL();
    objContactView->CreateLookup(UniqueIDs);
    return true;
}

bool clACTApplication::bildeGruppenSuche(const QString &UniqueIDs)
{
    // An empty ID string succeeds at once, without connecting to ACT!.
    if (UniqueIDs.isEmpty())
        return true;
    Release release(*this);
    if (!CreateGroupViewObject())
        return false;
    return lookupGroups(UniqueIDs);
}

bool clACTApplication::lookupGroups(const QString &UniqueIDs)
{
    // A fresh group table per call, positioned by GoTo for each ID below.
    std::unique_ptr<ActGroupTable> groups = m_groupTableFactory();
    actserver::ACTView &view = *objGroupView;
    const int count = int(UniqueIDs.size()) / kIdLength; // a trailing part shorter than an ID is ignored
    for (int i = 0; i < count; ++i) {
        QString id = UniqueIDs.mid(kIdLength * i, kIdLength);
        if (id.size() != kIdLength)
            id = QStringLiteral("123456789012");
        groups->GoTo(id);
        const QString name = groups->Data(kGroupNameField);
        QList<int> results;
        if (groups->GroupType() == 1) {
            // A subgroup enters the lookup with its main group first.
            groups->GoTo(groups->GetParent());
            const QString parent = groups->Data(kGroupNameField);
            // The first group starts the lookup with LookupField; every later one goes through
            // LookupFieldEx with 0 as third argument.
            results << (i == 0 ? view.LookupField(kGroupNameField, parent)
                               : view.LookupFieldEx(kGroupNameField, parent, 0));
            // The subgroup's own name is looked up only when the parent lookup answered 0;
            // otherwise the non-zero answer is reported below.
            if (results.last() == 0)
                results << view.LookupFieldEx(kGroupNameField, name, 0);
        } else if (groups->GroupType() == 0 && i == 0) {
            results << view.LookupField(kGroupNameField, name);
        } else {
            results << view.LookupFieldEx(kGroupNameField, name, 0);
        }
        // The first non-zero answer shows the view's last error and stops; the remaining IDs are
        // not looked up.
        if (results.last() != 0) {
            platform::ui().msgBox(QStringLiteral("ACT!-OLE-Fehler: ") + QString::number(view.getlasterror()) +
                                      QStringLiteral(" in Methode BildeGruppenSuche."),
                                  platform::MsgIcon::Exclamation);
            break;
        }
    }
    return true; // also after a failed lookup
}

bool clACTApplication::NewContact()
{
    Release release(*this);
    if (!CreateContactViewObject())
        return false;
    objContactView->AddNewContact();
    return true;
}

bool clACTApplication::ShowContactByUniqueID(const QString &UniqueID)
{
    Release release(*this);
    if (!CreateContactViewObject())
        return false;
    const QString id = padded(UniqueID);
    objContactView->LookupALL();
    // True only when GoTo answers 0 for the padded ID, after all contacts were looked up.
    return objContactView->GoTo(id) == 0;
}

bool clACTApplication::LinkContactToGroup(const QString &UniqueID)
{
    Release release(*this);
    if (!CreateContactViewObject())
        return false;
    objContactView->AddContactToGroup(padded(UniqueID));
    return true;
}

// ---- groups ----

bool clACTApplication::GroupExist(const QString &GruppenName)
{
    Release release(*this);
    if (!CreateGroupViewObject())
        return false;
    objGroupView->LookupALL();
    objGroupView->MoveFirst();
    const int n = objGroupView->GetCount();
    // Linear scan with exact, case-sensitive comparison, stopping at the first match; an empty
    // group list gives false.
    for (int i = 0; i < n; ++i) {
        if (objGroupView->getfield(kGroupNameField).toString() == GruppenName)
            return true;
        objGroupView->MoveNext();
    }
    return false;
}

bool clACTApplication::ShowGroupByName(const QString &GruppenName, int Lookup)
{
    Release release(*this);
    if (!CreateGroupViewObject())
        return false;
    return objGroupView->LookupFieldEx(kGroupNameField, GruppenName, Lookup) == 0;
}

bool clACTApplication::ShowGroupByUniqueID(const QString &UniqueID, bool LookupALL)
{
    Release release(*this);
    if (!CreateGroupViewObject())
        return false;
    const QString id = padded(UniqueID);
    // Without LookupALL the ID is searched only among the groups the new view already holds.
    if (LookupALL)
        objGroupView->LookupALL();
    // A failing GoTo is shown with the view's last error before false is returned.
    if (objGroupView->GoTo(id) != 0) {
        platform::ui().msgBox(QStringLiteral("OLE-Fehler: #") + QString::number(objGroupView->getlasterror()) +
                                  QStringLiteral(" vom GroupView-Objekt."),
                              platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool clACTApplication::DeleteCurrentGroup()
{
    Release release(*this);
    // DeleteGroupFast runs only when the view was created; any non-zero answer gives false.
    return CreateGroupViewObject() && objGroupView->DeleteGroupFast() == 0;
}

bool clACTApplication::AddGroup(const QString &GruppenName)
{
    Release release(*this);
    // The name is written only when AddNew answered 0; either step failing gives false.
    if (!CreateGroupViewObject() || objGroupView->AddNew() != 0)
        return false;
    return objGroupView->setfield(kGroupNameField, GruppenName) == 0;
}

bool clACTApplication::AddGroupMember(const QString &UniqueID)
{
    Release release(*this);
    return CreateGroupViewObject() && objGroupView->AddMemberToGroup(padded(UniqueID)) == 0;
}

bool clACTApplication::ShowGroupRegister(const QString &Registername)
{
    Release release(*this);
    return CreateGroupViewObject() && objGroupView->SetActiveTab(Registername) == 0;
}

// ---- field values ----

bool clACTApplication::setFeldwert(int FeldID, const QString &Wert, int &ACTView, bool &ChangeView)
{
    // Any type other than contact or group is reported and retried once as contact; a local copy
    // is passed, so the caller's ACTView keeps its value.
    if (ACTView != actserver::ActViewType::Contact && ACTView != actserver::ActViewType::Group) {
        classMessage(QStringLiteral(" - setFeldwert"),
                     QStringLiteral("Falscher ACTViewTyp (") + QString::number(ACTView) +
                         QStringLiteral("). Es wird Kontakt benutzt."));
        int contact = actserver::ActViewType::Contact;
        return setFeldwert(FeldID, Wert, contact, ChangeView);
    }
    // CurrentViewTyp connects and releases on its own, and GetActiveView then connects again for
    // the write.
    if (CurrentViewTyp() == ACTView) {
        Release release(*this);
        if (!GetActiveView())
            return false;
        objActiveView->setfield(FeldID, Wert);
        return true;
    }
    // With ChangeView false nothing is written when ACT! shows another view type; with true the
    // value is written through a newly created view of the requested type.
    if (!ChangeView)
        return false;
    Release release(*this);
    const bool group = ACTView == actserver::ActViewType::Group;
    if (!(group ? CreateGroupViewObject() : CreateContactViewObject()))
        return false;
    (group ? objGroupView : objContactView)->setfield(FeldID, Wert);
    return true;
}

QString clACTApplication::getFeldwert(int FeldID, int &ACTView, bool &ChangeView)
{
    if (ACTView != actserver::ActViewType::Contact && ACTView != actserver::ActViewType::Group) {
        classMessage(QStringLiteral(" - getFeldwert"),
                     QStringLiteral("Falscher ACTViewTyp (") + QString::number(ACTView) +
                         QStringLiteral("). Es wird avKontakt benutzt."));
        int contact = actserver::ActViewType::Contact;
        return getFeldwert(FeldID, contact, ChangeView);
    }
    // Same three cases as setFeldwert: active view of the requested type, refusal without
    // ChangeView, or a new view of that type.
    if (CurrentViewTyp() == ACTView) {
        Release release(*this);
        if (!GetActiveView())
            return QString();
        return objActiveView->getfield(FeldID).toString();
    }
    if (!ChangeView)
        return QString();
    Release release(*this);
    const bool group = ACTView == actserver::ActViewType::Group;
    if (!(group ? CreateGroupViewObject() : CreateContactViewObject()))
        return QString();
    return (group ? objGroupView : objContactView)->getfield(FeldID).toString();
}

// ---- showing a note, sale or activity ----

bool clACTApplication::TabExists(const QString &caption)
{
    // Requires objActiveView to be set; showTabRecord calls it only after GetActiveView succeeded.
    const int count = objActiveView->GetTabCount();
    for (int i = 0; i < count; ++i)
        if (objActiveView->GetTabName(i) == caption)
            return true;
    return false;
}

bool clACTApplication::showTabRecord(const QString &UniqueID, TabKind kind)
{
    Release release(*this);
    if (!ConnectApp() || !GetActiveView())
        return false;
    const int type = objActiveView->Type();
    // Tabs are searched only in a contact or group view; any other view type gives false.
    if (type != actserver::ActViewType::Contact && type != actserver::ActViewType::Group)
        return false;
    QStringList candidates;
    switch (kind) {
    case TabKind::Notes:
        candidates = {QStringLiteral("Notizen/Protokoll"), QStringLiteral("Notes/History"),
                      QStringLiteral("Notizen/Protokolle")};
        break;
    case TabKind::Sales:
        candidates = {QStringLiteral("Aufträge"), QStringLiteral("Sales/Opportunities"),
                      QStringLiteral("Potentielle Aufträge")};
        break;
    case TabKind::Activities:
        candidates = {QStringLiteral("Tätigkeiten"), QStringLiteral("Activities")};
        break;
    }
    QString caption = QLatin1String(""); // none found: the empty caption
    // Candidates are tried in their listed order, and the first caption that exists is used.
    for (const QString &candidate : candidates) {
        if (TabExists(candidate)) {
            caption = candidate;
            break;
        }
    }
    // Called even with the empty caption when no candidate tab exists.
    objActiveView->SetActiveTab(caption);
    platform::DoEvents();
    std::shared_ptr<actserver::ACTViewTab> tab = kind == TabKind::Notes   ? objActiveView->NotesHistory()
                                                 : kind == TabKind::Sales ? objActiveView->Sales()
                                                                          : objActiveView->Activities();
    if (!tab)
        return false;
    const int row = tab->GetRowNumber(UniqueID);
    // A negative row means the record is not in the tab; false is returned without moving.
    if (row < 0)
        return false;
    tab->GoTo(row);
    return true;
}

bool clACTApplication::ShowNoteByUniqueID(const QString &UniqueID) { return showTabRecord(UniqueID, TabKind::Notes); }

bool clACTApplication::ShowSaleByUniqueID(const QString &UniqueID) { return showTabRecord(UniqueID, TabKind::Sales); }

bool clACTApplication::ShowActivityByUniqueID(const QString &UniqueID)
{
    return showTabRecord(UniqueID, TabKind::Activities);
}

} // namespace actlink
