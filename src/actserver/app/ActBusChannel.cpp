// Bounded bus calls with the automation error numbers.
#include "ActBusChannel.h"

#include "ActAutomationError.h"
#include "ActBusNames.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QThread>
#include <atomic>

namespace actserver {

namespace {

// The VB error number a late-bound automation call raises for a member the object does not have;
// raise gives it for an unknown method, wrong arguments or a wrong signature.
constexpr long kMemberNotSupported = 438;

// What the command scopes share. Only the user-interface thread runs commands, waits with events
// and gives up; a call from any other thread simply blocks until its answer or its timeout.
struct CommandState
{
    // How many CommandScope objects are open; only the outermost one clears gaveUp when it opens.
    int depth = 0;
    // The error that ended a call of the running command; while depth > 0, call rethrows it on the
    // user-interface thread before sending anything.
    std::optional<platform::VbError> gaveUp;
    // The event loop of the wait in progress. cancelWait quits it, and awaitReply uses it to tell
    // a nested call from an outer one.
    QEventLoop *waiting = nullptr;
    // Set by cancelWait so that awaitReply can tell a quit by the user from the watcher's finished
    // signal.
    bool cancelled = false;
};

// One state for the whole process, made on first use.
CommandState &commandState()
{
    static CommandState state;
    return state;
}

// False before a QCoreApplication exists, so then every call blocks without running events.
bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Atomic so that setting the default on one thread and reading it while a channel is made on
// another do not race.
std::atomic<int> &defaultWait()
{
    static std::atomic<int> ms{ActBusChannel::kDefaultTimeoutMs};
    return ms;
}

platform::VbError unavailable(const QString &description)
{
    return platform::VbError(kServerUnavailable, description, QStringLiteral("ACTOLE.APPOBJECT"));
}

} // namespace

ActBusChannel::CommandScope::CommandScope()
{
    // Only the outermost scope clears a remembered failure. Going from depth 0 to 1 resets gaveUp;
    // an inner scope going from 1 to 2 keeps it, so the command still fails at once.
    if (commandState().depth++ == 0)
        commandState().gaveUp.reset();
}

ActBusChannel::CommandScope::~CommandScope() { --commandState().depth; }

void ActBusChannel::cancelWait()
{
    CommandState &state = commandState();
    // Without a wait in progress there is no loop to quit, and cancelled keeps its value.
    if (!state.waiting)
        return;
    // Set before quit, so awaitReply sees it once exec returns and reports the end as the user's.
    state.cancelled = true;
    state.waiting->quit();
}

int ActBusChannel::defaultTimeoutMs()
{
    return defaultWait();
}

void ActBusChannel::setDefaultTimeoutMs(int ms)
{
    defaultWait() = ms;
}

// The timeout is fixed here, so a later setDefaultTimeoutMs leaves existing channels as they are.
ActBusChannel::ActBusChannel(const QDBusConnection &connection, const QString &service, int timeoutMs)
    : m_connection(connection), m_service(service), m_timeoutMs(timeoutMs < 0 ? defaultTimeoutMs() : timeoutMs)
{
}

bool ActBusChannel::isServiceRegistered() const
{
    // Without a connection or its bus interface, the service counts as absent instead of the query
    // failing.
    if (!m_connection.isConnected() || !m_connection.interface())
        return false;
    // The value of a failed query is the default bool, false.
    return m_connection.interface()->isServiceRegistered(m_service).value();
}

QVariant ActBusChannel::call(const QString &path, const char *interface, const QString &method,
                             const QVariantList &args)
{
    const CommandState &state = commandState();
    // Once a call of the running command has given up, later calls on the user-interface thread
    // throw the same error without sending. Calls on other threads and calls outside any scope
    // still try.
    if (state.gaveUp && state.depth > 0 && onUserInterfaceThread())
        throw *state.gaveUp;
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_service, path, QString::fromLatin1(interface), method);
    message.setArguments(args);
    const std::optional<QDBusMessage> reply = awaitReply(message);
    // No reply means the user ended the wait. giveUp records the cancel error, so the command's
    // remaining calls fail too.
    if (!reply)
        giveUp(platform::VbError(platform::kErrCancelled,
                                 QStringLiteral("Aktion wurde abgebrochen! Auf die Antwort von ACT! wurde nicht "
                                                "weiter gewartet."),
                                 QStringLiteral("ACTOLE.APPOBJECT")));
    // Error replies, including the bus's own timeout errors, go to raise, which always throws.
    if (reply->type() != QDBusMessage::ReplyMessage)
        raise(*reply, method);
    // value(0) gives an invalid QVariant for a reply without arguments.
    return reply->arguments().value(0);
}

std::optional<QDBusMessage> ActBusChannel::awaitReply(const QDBusMessage &message)
{
    CommandState &state = commandState();
    // A call made while another one waits (from an event that wait let run) does not wait with
    // events of its own: the outer wait could not end before it.
    if (!onUserInterfaceThread() || state.waiting)
        return m_connection.call(message, QDBus::Block, m_timeoutMs);
    // The pending call carries the same timeout, so it finishes with an error reply when the time
    // runs out and the loop below ends.
    QDBusPendingCall pending = m_connection.asyncCall(message, m_timeoutMs);
    if (!pending.isFinished()) {
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        // Published before exec so that cancelWait and nested calls see the wait. cancelled is
        // reset so that an earlier cancel does not count.
        state.waiting = &loop;
        state.cancelled = false;
        loop.exec();
        // Cleared right after exec so that a later cancelWait with no wait in progress does
        // nothing.
        state.waiting = nullptr;
        if (state.cancelled)
            return std::nullopt;
    }
    return pending.reply();
}

void ActBusChannel::giveUp(const platform::VbError &error)
{
    CommandState &state = commandState();
    // Remembered only under the same condition in which call rethrows it.
    if (state.depth > 0 && onUserInterfaceThread())
        state.gaveUp = error;
    throw error;
}

void ActBusChannel::raise(const QDBusMessage &reply, const QString &method)
{
    const QString name = reply.errorName();
    // A fault the server reports keeps the server's message after the fixed text; trimmed drops
    // the space before %1 when that message is empty.
    if (name == bus::serverFaultError())
        throw platform::VbError(kServerFault,
                                QStringLiteral("Automatisierungsfehler: Der Server hat eine Ausnahme ausgelöst. %1")
                                    .arg(reply.errorMessage())
                                    .trimmed(),
                                QStringLiteral("ACTOLE.APPOBJECT"));
    const QDBusError::ErrorType type = QDBusError(reply).type();
    // These map to 438 and are thrown directly rather than through giveUp, so they do not end the
    // rest of the command.
    if (type == QDBusError::UnknownMethod || type == QDBusError::InvalidArgs || type == QDBusError::InvalidSignature)
        throw platform::VbError(kMemberNotSupported,
                                QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht."),
                                QStringLiteral("ACTOLE.APPOBJECT"));
    // Gone, killed mid-call, not answering in time, or the object no longer served: the user is told
    // that ACT! does not answer, the bus's own words go to the error output.
    qWarning("ACT! did not answer %s: %s (%s)", qPrintable(method), qPrintable(name), qPrintable(reply.errorMessage()));
    // Everything else goes through giveUp, so the command's later calls fail at once.
    giveUp(unavailable(QStringLiteral("ACT! antwortet nicht. Bitte prüfen Sie, ob ACT! noch arbeitet oder auf eine "
                                      "Eingabe wartet, und versuchen Sie es dann erneut.")));
}

// Every exception is swallowed to keep the noexcept promise; send queues the message without
// waiting for an answer.
void ActBusChannel::release(const QString &path, const char *interface) noexcept
{
    try {
        if (!m_connection.isConnected())
            return;
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_service, path, QString::fromLatin1(interface), QStringLiteral("Release"));
        // A release sent after the server is gone does not ask the bus to start the service again.
        message.setAutoStartService(false);
        m_connection.send(message);
    } catch (...) {
    }
}

} // namespace actserver
