// Shut-down of the real program on a display of its own with a window manager, closed as a user
// closes it. Every step waits for what the screen shows, never for a time: a busy machine only
// makes it slower.
#include "mainwindow_project/ProjectCommandFixture.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <xcb/xcb.h>

namespace {

// How long one step may take on a loaded machine; reached only when the step fails.
constexpr int kPatienceMs = 120000;

// Polls condition until it holds or kPatienceMs have passed; true when it held.
bool eventually(const std::function<bool()> &condition)
{
    for (QDeadlineTimer deadline(kPatienceMs); !condition(); QThread::msleep(100))
        if (deadline.hasExpired())
            return false;
    return true;
}

// Sends the window the request its close button sends under a window manager (WM_DELETE_WINDOW) and
// returns once the display server has queued it, so that keys pressed afterwards arrive after it.
void closeAsTheWindowManagerDoes(const QString &display, const QString &window)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.toULong(nullptr, 16));
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the round trip
    xcb_disconnect(c);
}

} // namespace

class ShutDownUnderAWindowManager : public ProjectCommandFixture
{
protected:
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    QProcess m_xvfb, m_openbox, m_datolux;

    void SetUp() override
    {
        ProjectCommandFixture::SetUp();
        for (const char *tool : {"Xvfb", "openbox", "wmctrl", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/packages/base.txt lists it)";
    }
    void TearDown() override
    {
        for (QProcess *process : {&m_datolux, &m_openbox, &m_xvfb}) {
            process->terminate(); // the display server removes its lock file
            if (!process->waitForFinished(kPatienceMs / 4))
                process->kill();
            process->waitForFinished();
        }
        ProjectCommandFixture::TearDown();
    }

    // What the tool prints; a tool that hangs is ended, so that a poll asks again.
    QString x(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(tool, arguments);
        if (!process.waitForFinished(kPatienceMs / 4))
            std::cerr << tool.toStdString() << " did not answer\n";
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    bool running() const { return m_datolux.state() != QProcess::NotRunning; }
    // The id of the managed window with exactly this title, "" when there is none.
    QString window(const QString &title)
    {
        for (const QString &line : x(QStringLiteral("wmctrl"), {QStringLiteral("-l")}).split(QLatin1Char('\n'))) {
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts); // id desktop host title
            if (parts.size() > 3 && parts.mid(3).join(QLatin1Char(' ')) == title)
                return parts.first();
        }
        return {};
    }
    // The window once the program shows it; "" when the program ended first or it never came.
    QString awaitWindow(const QString &title)
    {
        QString id;
        if (!eventually([&] { return !(id = window(title)).isEmpty() || !running(); }))
            ADD_FAILURE() << "no window \"" << title.toStdString() << "\"; the window manager lists:\n"
                          << x(QStringLiteral("wmctrl"), {QStringLiteral("-l")}).toStdString()
                          << "and the display holds windows named:\n"
                          << x(QStringLiteral("xdotool"), {"search", "--name", ".", "getwindowname", "%@"}).toStdString();
        return id;
    }
    // Presses the keys in the window once the window manager has given it the focus.
    bool keys(const QString &window, const QStringList &keys)
    {
        x(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), window});
        const auto focused = [&] {
            return x(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULong() ==
                   window.toULong(nullptr, 16);
        };
        if (!eventually([&] { return focused() || !running(); }) || !running())
            return false;
        x(QStringLiteral("xdotool"),
          QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200")} + keys);
        return true;
    }
};

TEST_F(ShutDownUnderAWindowManager, ASecondCloseWhileTheQuestionShowsWaitsForTheAnswer)
{
    expectNewMultiProject().expectFolder(folder(QStringLiteral("A")));
    run("mnuNewProject");
    run("mnuSaveProject");
    // A stored user the login corrects: the opened project is changed from the start.
    const QString project = folder(QStringLiteral("A/Team.dlx"));
    QByteArray file = read(project).replace("ACTDatabaseUser=Anna", "ACTDatabaseUser=XAnna");
    QFile out(project);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    out.close();

    m_xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(m_xvfb.waitForReadyRead(kPatienceMs));
    const QString display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine()).trimmed();
    m_env.insert(QStringLiteral("DISPLAY"), display);
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder(QStringLiteral("config")));
    m_openbox.setProcessEnvironment(m_env);
    m_openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(eventually([&] { return !x("wmctrl", {"-m"}).isEmpty(); })) << "the window manager did not start";
    m_datolux.setProcessEnvironment(m_env);
    m_datolux.setProcessChannelMode(QProcess::ForwardedChannels);
    m_datolux.start(QStringLiteral(DATOLUX_PATH), {project});

    const QString login = awaitWindow(QStringLiteral("ACT!-Datenbankanmeldung"));
    ASSERT_FALSE(login.isEmpty());
    ASSERT_TRUE(keys(
        login, {"alt+b", "Home", "Delete", "alt+k", "K", "o", "n", "t", "a", "k", "t", "numbersign", "1", "Return"}));
    const QString main = awaitWindow(QStringLiteral("Datolux - Team"));
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(keys(main, {"alt+d", "b"})); // "Beenden"
    const QString question = awaitWindow(QStringLiteral("Datolux"));
    ASSERT_FALSE(question.isEmpty());

    closeAsTheWindowManagerDoes(display, main);
    // The answer reaches the program after the close request: it must still be asking.
    ASSERT_TRUE(keys(question, {"Return"})) << "the program ended without an answer"; // "Ja", the default
    ASSERT_TRUE(m_datolux.waitForFinished(kPatienceMs));
    EXPECT_EQ(m_datolux.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_datolux.exitCode(), 0);
    EXPECT_TRUE(read(project).contains("ACTDatabaseUser=Anna")) << "the save wrote the corrected user";
}
