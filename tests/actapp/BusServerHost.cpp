// Bus server on a thread of its own for the transport tests.
#include "BusServerHost.h"

#include "ActAppFixture.h"
#include "actserver/app/ActAppState.h"
#include "actserver/app/ActBusServer.h"

#include <QDBusConnection>
#include <QMetaObject>
#include <atomic>

namespace {
// Shared by all hosts, so each host gets its own connection name: the second host built uses
// "actserver-test-2".
std::atomic<int> g_hosts{0};
}

BusServerHost::BusServerHost()
{
    m_connectionName = QStringLiteral("actserver-test-%1").arg(++g_hosts);
    m_thread.start();
    // The context has no parent and is moved to the thread, so every call queued on it runs on the
    // server's thread.
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
}

BusServerHost::~BusServerHost()
{
    // Without this, a lambda queued by block() could keep the thread busy, and the blocking run
    // below would wait up to its full time.
    release(); // a test that failed before its release() does not keep the server busy
    run([this] {
        delete server;
        delete state;
        server = nullptr;
        state = nullptr;
        delete m_context;
    });
    // Runs only after the server and the state are deleted on their own thread; the thread is
    // stopped last.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_thread.quit();
    m_thread.wait();
}

void BusServerHost::run(const std::function<void()> &f)
{
    // The caller waits until f has run; calling this from the server's own thread would never
    // return.
    QMetaObject::invokeMethod(m_context, f, Qt::BlockingQueuedConnection);
}

void BusServerHost::block(int ms)
{
    m_blocked = true;
    QMetaObject::invokeMethod(
        m_context,
        [this, ms] {
            // Returns as soon as release() is called or ms milliseconds pass, whichever comes
            // first.
            m_released.tryAcquire(1, ms);
            m_blocked = false;
        },
        Qt::QueuedConnection);
}

bool BusServerHost::start()
{
    bool ok = false;
    run([&] {
        // The state calls this factory when a database is opened, and it leaves a pointer to the
        // new store in store while the state keeps ownership.
        state = new actserver::ActAppState([this](const QString &path) -> std::unique_ptr<actserver::ActAppStore> {
            auto s = makeDemoStore(path);
            store = s.get();
            return s;
        });
        state->openDatabase(QStringLiteral("/daten/DEMO.dbf"));
        QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
        server = new actserver::ActBusServer(*state, connection);
        QString error;
        ok = server->start(&error);
    });
    return ok;
}

void BusServerHost::disconnect()
{
    run([this] {
        delete server;
        server = nullptr;
        QDBusConnection::disconnectFromBus(m_connectionName);
    });
}
