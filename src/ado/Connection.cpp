// Opens ODBC connections with SQLDriverConnect, never prompting.
#include "ado/Connection.h"

#include "ado/AdoError.h"
#include "ado/BackgroundFetch.h"
#include "ado/OdbcConnectionString.h"
#include "ado/OdbcDiagnostics.h"
#include "ado/OdbcEnvironment.h"

namespace ado {

Connection::Connection() = default;

// Fetches are stopped while the handle still exists, then cut loose from this connection so none
// reaches it after it is gone; the handle is disconnected only when it was opened.
Connection::~Connection()
{
    stopFetches();
    for (BackgroundFetch *fetch : m_fetches)
        fetch->m_connection = nullptr;
    if (isOpen()) {
        SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
        releaseHandle();
    }
}

void Connection::setConnectionString(const QString &connectionString)
{
    if (isOpen())
        raise(kErrObjectOpen, QStringLiteral("Der Vorgang ist bei geöffnetem Objekt nicht zulässig."));
    m_connectionString = connectionString;
}

void Connection::Open(const QString &connectionString, const QString &userId, const QString &password, long)
{
    if (isOpen())
        raise(kErrObjectOpen, QStringLiteral("Der Vorgang ist bei geöffnetem Objekt nicht zulässig."));
    // An empty argument keeps the stored string; a given one replaces it even if the open then
    // fails.
    if (!connectionString.isEmpty())
        m_connectionString = connectionString;
    QString text = m_connectionString;
    // UID and PWD go into a parsed copy, so the password given here never lands in
    // m_connectionString.
    if (!userId.isEmpty() || !password.isEmpty()) {
        OdbcConnectionString parsed(m_connectionString);
        if (!userId.isEmpty())
            parsed.setValue(QStringLiteral("UID"), userId);
        if (!password.isEmpty())
            parsed.setValue(QStringLiteral("PWD"), password);
        text = parsed.toString();
    }

    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHENV env = odbcEnvironment();
    if (!odbcSucceeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
        raiseOdbcError(SQL_HANDLE_ENV, env);
    // Zero or less leaves the driver's own login timeout in place.
    if (m_timeout > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(m_timeout)), 0);
    SQLSMALLINT outLength = 0;
    SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, odbcText(text), SQLSMALLINT(text.size()), nullptr, 0, &outLength,
                                     SQL_DRIVER_NOPROMPT);
    // Diagnostics live on the handle, so they are read before it is freed; m_dbc stays null and
    // the connection stays closed.
    if (!odbcSucceeded(rc)) {
        const QString description = diagnosticText(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        raise(kErrProviderFailure, description);
    }
    m_dbc = dbc;
}

void Connection::Close()
{
    if (!isOpen())
        raise(kErrObjectClosed, QStringLiteral("Der Vorgang ist bei geschlossenem Objekt nicht zulässig."));
    // Readings stop before the disconnect, so none still uses the handle as it goes away.
    stopFetches();
    SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
    releaseHandle();
}

void Connection::finishFetches()
{
    for (BackgroundFetch *fetch : m_fetches)
        fetch->finish();
}

void Connection::stopFetches()
{
    // One exception is shared by every reading; each is stopped and then waited for before the
    // next.
    const std::exception_ptr closed = std::make_exception_ptr(invalidConnection());
    for (BackgroundFetch *fetch : m_fetches) {
        fetch->stop(closed);
        fetch->finish();
    }
}

void Connection::releaseHandle()
{
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
    // The null pointer is what makes isOpen false.
    m_dbc = nullptr;
}

} // namespace ado
