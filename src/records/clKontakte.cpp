// The contacts record class: database connection with login, field list, reading, loading.
#include "clKontakte.h"

#include "frmFelder.h"
#include "actlink/frmACTLogin.h"
#include "actserver/ACTDatabaseObject.h"
#include "platform/UiServices.h"
#include "project/modINIFile.h"
#include "infozoom/InfoZoomControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace records {

clKontakte::clKontakte() : RecordClassBase(TableKind::Kontakte) {}

// The field and contact objects are released before the database they came from is closed. The
// info label that connected filled is emptied.
clKontakte::~clKontakte()
{
    frmFelder::Unload();
    releaseControl();
    m_fields.reset();
    m_contact.reset();
    if (m_database)
        m_database->Close();
    m_database.reset();
    if (m_actInfo) {
        m_actInfo->setText(QString());
        m_actInfo->setToolTip(QString());
    }
}

// Gives 0 when no database object exists.
int clKontakte::ACTDB_UserCount() const { return m_database ? m_database->Users().Count() : 0; }

// lIndex counts from 1. With 3 users, the indexes 1 to 3 give names, and 0 or 4 give the empty
// text.
QString clKontakte::ACTDB_UserName(long lIndex) const
{
    if (!m_database)
        return QString();
    const actserver::ACTUsers users = m_database->Users();
    return lIndex >= 1 && lIndex <= users.Count() ? users.Name(int(lIndex)) : QString();
}

// Opens nothing and always succeeds; OpenDatabase does the connecting.
bool clKontakte::Init(InfoZoomControl *control, QLabel *status, QLabel *actInfo)
{
    m_actInfo = actInfo;
    keepControl(control, status);
    return true;
}

// User and password are kept first, so that loginLoop starts from them. An open database is closed
// only after a Yes. With No, it stays open and false is returned. An empty path attaches to the
// database a running ACT! has open and takes the name, path and user from it.
bool clKontakte::OpenDatabase(const QString &sPath, const QString &sDatabaseUser, const QString &sDatabasePassword)
{
    m_databaseUser = sDatabaseUser;
    m_password = sDatabasePassword;
    if (m_open) {
        if (platform::ui().msgBox(QStringLiteral("Soll die aktuelle ACT!-Datenbank '") + m_databasename +
                                      QStringLiteral("' geschlossen werden?"),
                                  platform::MsgIcon::Question,
                                  platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes) {
            SetStatus(QString());
            return false;
        }
        SetStatus(QStringLiteral("Schließe aktuelle ACT!-Datenbank..."));
        closeDatabase();
    }
    m_databasepath = sPath;
    // The name is taken only when the last slash is at index 2 or later. For "C:/db/x.dbf", 5 + 1
    // > 2 gives "x.dbf". Without a slash, 0 > 2 fails and the previous name stays.
    const qsizetype separator = sPath.lastIndexOf(QLatin1Char('/'));
    if (separator + 1 > 2)
        m_databasename = sPath.mid(separator + 1);

    SetStatus(QStringLiteral("ACT!-Verbindung wird aufgebaut..."));
    // The new object replaces any earlier one even when opening fails. m_open becomes true only
    // through connected.
    m_database = std::make_shared<actserver::ACTDatabaseObject>();
    bool opened = false;
    if (!sPath.isEmpty()) {
        if (!project::FileExistsAsNamed(sPath)) {
            platform::ui().msgBox(QStringLiteral("Die ACT!-Datenbank '") + m_databasepath +
                                      QStringLiteral("' kann nicht gefunden werden."),
                                  platform::MsgIcon::Exclamation);
        } else {
            m_database->Open(sPath);
            if (m_database->IsMultiUser())
                opened = loginLoop();
            else if (!m_database->IsOpen())
                platform::ui().msgBox(QStringLiteral("Die ACT!-Datenbank '") + m_databasepath +
                                          QStringLiteral("' konnte nicht geöffnet werden."),
                                      platform::MsgIcon::Information);
            else
                opened = true;
        }
    } else {
        m_database->OpenEx(QString());
        if (!m_database->IsOpen()) {
            platform::ui().msgBox(QStringLiteral("Auf die unter ACT! geöffnete Datenbank kann nicht zugegriffen werden."),
                                  platform::MsgIcon::Exclamation);
        } else {
            m_databasename = m_database->Name();
            m_databasepath = m_database->GetDatabasePath();
            m_databaseUser = m_database->CurrentUser();
            opened = true;
        }
    }
    if (opened)
        connected();
    SetStatus(QString());
    return opened;
}

// Loops until a login is accepted (true) or the dialog is cancelled (false), with no limit on
// tries. The dialog opens again with the texts that failed.
bool clKontakte::loginLoop()
{
    // Without a known user the dialog comes first; what it confirms is tried, empty texts too.
    for (bool ask = m_databaseUser.isEmpty();; ask = false) {
        if (!ask) {
            m_database->ValidateUser(m_databaseUser, m_password);
            if (!m_database->Error())
                return true;
        }
        SetStatus(QStringLiteral("Anmeldung an der ACT!-Datenbank '") + m_databasename + QLatin1Char('\''));
        actlink::frmACTLogin login;
        login.frBenutzerdaten()->setTitle(QStringLiteral("Benutzerdaten für ") + m_databasename);
        login.txbBenutzername()->setText(m_databaseUser);
        login.txbKennwort()->setText(m_password);
        platform::ui().showModal(&login);
        if (login.cmdOkTag().isEmpty())
            return false;
        m_databaseUser = login.txbBenutzername()->text();
        m_password = login.txbKennwort()->text();
        platform::DoEvents();
    }
}

// m_fields is made only when the database hands out a contact table, but m_open becomes true in
// either case.
void clKontakte::connected()
{
    m_contact = m_database->Contact();
    if (m_contact)
        m_fields = std::make_unique<actserver::ACTFields>(m_contact->Fields());
    if (m_actInfo) {
        m_actInfo->setText(m_databasename);
        m_actInfo->setToolTip(QStringLiteral("Verbindung mit der ACT!-Datenbank ") + quoted(m_databasename) +
                              QStringLiteral(" aus dem Ordner: ") + quoted(m_databasepath));
    }
    m_open = true;
}

// Needs m_database to be set, which holds while m_open is true. The objects taken from the
// database are released before it is closed.
void clKontakte::closeDatabase()
{
    m_fields.reset();
    m_contact.reset();
    m_database->Close();
    m_database.reset();
    m_open = false;
}

} // namespace records
