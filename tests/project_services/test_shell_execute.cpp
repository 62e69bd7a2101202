// Shell launching: what reaches the desktop helpers, the result codes, and the kept process
// behind StillExecuting. A recording launcher stands in for xdg-open and lp; one test starts a
// real harmless program.
#include "GTestScriptedUi.h"
#include "IniTestFiles.h"
#include "WaitFor.h"
#include "project/ShellLauncher.h"
#include "project/clShellExecute.h"

#include <QProcess>

using namespace project;

namespace {

// A shell command that runs until its hold file is gone: the test removes it, or its folder goes.
QString heldUntilRemoved(const QString &hold)
{
    // Creating the hold file first makes the loop's test true from the start. The returned command
    // then checks every 0.05 seconds and ends once the file no longer exists.
    writeBytes(hold, {});
    return QStringLiteral("while [ -e '%1' ]; do sleep 0.05; done").arg(hold);
}

// Records each start and runs a harmless shell command in place of the real program.
class RecordingLauncher : public ShellLauncher
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
    };

    // The call is recorded before the refuse check, so calls also counts starts that hand back no
    // process. Otherwise program and arguments are ignored and standIn is run through sh -c. A
    // shell that fails to start also yields nullptr.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory) override
    {
        calls.append({program, arguments, workingDirectory});
        if (refuse)
            return nullptr;
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("sh"), {QStringLiteral("-c"), standIn});
        if (!process->waitForStarted())
            return nullptr;
        return process;
    }

    QList<Call> calls;
    // The default ends at once with exit status 0.
    QString standIn = QStringLiteral("exit 0"); // what the stand-in process does
    // When true, start returns nullptr, as if the program could not be started at all.
    bool refuse = false;
};

class ShellExecuteTest : public IniFileTest
{
protected:
    void SetUp() override
    {
        IniFileTest::SetUp();
        // Every launch in these tests goes to m_launcher. TearDown sets the launcher back to
        // nullptr before the fixture, and with it m_launcher, is destroyed.
        setShellLauncher(&m_launcher);
    }
    void TearDown() override { setShellLauncher(nullptr); }

    GTestScriptedUi m_ui; // the shell object itself shows nothing
    RecordingLauncher m_launcher;
};

TEST_F(ShellExecuteTest, LaunchDocumentOfAnExistingDocumentIsTrueAndKeepsItsProcess)
{
    const QString doc = write("%PDF", "Anleitung.pdf");
    m_launcher.standIn = heldUntilRemoved(path("halten"));
    clShellExecute shell;
    // Expected: xdg-open is called with the document as its only argument and the given folder as
    // working directory, and LastInstApp is greater than 32.
    EXPECT_EQ(shell.LaunchDocument(nullptr, doc, m_dir.path(), 10), clShellExecute::True);
    ASSERT_EQ(m_launcher.calls.size(), 1);
    EXPECT_EQ(m_launcher.calls[0].program, "xdg-open");
    EXPECT_EQ(m_launcher.calls[0].arguments, QStringList{doc});
    EXPECT_EQ(m_launcher.calls[0].workingDirectory, m_dir.path());
    EXPECT_GT(shell.LastInstApp(), 32);
    EXPECT_TRUE(shell.StillExecuting());
}

TEST_F(ShellExecuteTest, StillExecutingTurnsFalseWhenTheProcessEnds)
{
    const QString doc = write("x", "brief.txt");
    m_launcher.standIn = heldUntilRemoved(path("halten"));
    clShellExecute shell;
    // No working directory is passed here, and the test does not check which one is used.
    ASSERT_EQ(shell.LaunchDocument(nullptr, doc), clShellExecute::True);
    EXPECT_TRUE(shell.StillExecuting());
    ASSERT_TRUE(QFile::remove(path("halten")));
    EXPECT_TRUE(waitFor([&] { return !shell.StillExecuting(); }));
}

TEST_F(ShellExecuteTest, MissingFileOrFolderGivesTheShellErrorCodeWithoutStartingAnything)
{
    clShellExecute shell;
    // A missing file in an existing folder gives ErrFileNotFound, and LastInstApp holds the same
    // code. No process is kept, so StillExecuting is false.
    EXPECT_EQ(shell.LaunchDocument(nullptr, path("fehlt.pdf")), clShellExecute::ErrFileNotFound);
    EXPECT_EQ(shell.LastInstApp(), clShellExecute::ErrFileNotFound);
    EXPECT_FALSE(shell.StillExecuting());
    // When the folder itself is missing, the code is ErrPathNotFound instead.
    EXPECT_EQ(shell.LaunchDocument(nullptr, path("kein/ordner.pdf")), clShellExecute::ErrPathNotFound);
    EXPECT_EQ(shell.PrintDocument(nullptr, path("fehlt.txt")), clShellExecute::ErrFileNotFound);
    // LaunchFolder on a missing folder reports ErrFileNotFound, not ErrPathNotFound. None of these
    // calls reaches the launcher.
    EXPECT_EQ(shell.LaunchFolder(nullptr, path("fehlt")), clShellExecute::ErrFileNotFound);
    EXPECT_TRUE(m_launcher.calls.isEmpty());
}

TEST_F(ShellExecuteTest, HelperThatCannotOpenTheDocumentGivesItsCode)
{
    const QString doc = write("x", "daten.xyz");
    clShellExecute shell;
    // A nonzero exit status from the helper comes back as ErrNoAssociation. A launcher that
    // returns no process gives the same code, as the URL call below shows.
    m_launcher.standIn = QStringLiteral("exit 3"); // xdg-open: no program for it
    EXPECT_EQ(shell.LaunchDocument(nullptr, doc), clShellExecute::ErrNoAssociation);
    m_launcher.refuse = true; // xdg-open itself missing
    EXPECT_EQ(shell.LaunchURL(nullptr, "https://example.org"), clShellExecute::ErrNoAssociation);
}

TEST_F(ShellExecuteTest, StillExecutingIsFalseOnANewObjectAndAfterLaunchURL)
{
    clShellExecute shell;
    EXPECT_FALSE(shell.StillExecuting());
    m_launcher.standIn = QStringLiteral("sleep 3");
    EXPECT_EQ(shell.LaunchURL(nullptr, "https://example.org/dao"), clShellExecute::True);
    EXPECT_EQ(shell.LastInstApp(), 0);
    EXPECT_FALSE(shell.StillExecuting());
    EXPECT_EQ(m_launcher.calls.at(0).arguments, QStringList{"https://example.org/dao"});
}

TEST_F(ShellExecuteTest, LaunchEmailPassesMailtoAndTheAddress)
{
    clShellExecute shell;
    // The address is given the mailto: prefix and handed to xdg-open as its single argument.
    EXPECT_EQ(shell.LaunchEmail(nullptr, "info@example.org"), clShellExecute::True);
    ASSERT_EQ(m_launcher.calls.size(), 1);
    EXPECT_EQ(m_launcher.calls[0].program, "xdg-open");
    EXPECT_EQ(m_launcher.calls[0].arguments, QStringList{"mailto:info@example.org"});
}

TEST_F(ShellExecuteTest, BareWebAddressIsOpenedAsWebAddress)
{
    clShellExecute shell;
    EXPECT_EQ(shell.LaunchURL(nullptr, "www.example.org"), clShellExecute::True);
    EXPECT_EQ(m_launcher.calls.at(0).arguments, QStringList{"http://www.example.org"});
}

TEST_F(ShellExecuteTest, PrintDocumentGoesToLpAndReportsItsRefusal)
{
    const QString doc = write("Text", "liste.txt");
    clShellExecute shell;
    EXPECT_EQ(shell.PrintDocument(nullptr, doc), clShellExecute::True);
    EXPECT_EQ(m_launcher.calls.at(0).program, "lp");
    // The -- before the path makes lp take it as a file name even if it begins with a dash.
    EXPECT_EQ(m_launcher.calls.at(0).arguments, (QStringList{"--", doc}));
    // A nonzero exit from lp is reported as ErrNoAssociation, the same as for xdg-open.
    m_launcher.standIn = QStringLiteral("exit 1"); // no printer
    EXPECT_EQ(shell.PrintDocument(nullptr, doc), clShellExecute::ErrNoAssociation);
}

TEST_F(ShellExecuteTest, ExploreWantsAFolder)
{
    const QString file = write("x", "datei.txt");
    clShellExecute shell;
    EXPECT_EQ(shell.Explore(nullptr, m_dir.path()), clShellExecute::True);
    // Explore on a plain file returns ErrNoAssociation without starting anything, so only the
    // folder call is recorded.
    EXPECT_EQ(shell.Explore(nullptr, file), clShellExecute::ErrNoAssociation);
    EXPECT_EQ(m_launcher.calls.size(), 1);
}

TEST_F(ShellExecuteTest, EnvironmentVariablesInTheDocumentAreExpanded)
{
    write("x", "handbuch.pdf");
    // Both the %NAME% and the ${NAME} forms are expanded. A variable that is not set leaves a
    // folder that cannot be found, which gives ErrPathNotFound and no launcher call, so only two
    // calls are recorded.
    qputenv("DATOLUX_TEST_DIR", m_dir.path().toLocal8Bit());
    clShellExecute shell;
    EXPECT_EQ(shell.LaunchDocument(nullptr, "%DATOLUX_TEST_DIR%/handbuch.pdf"), clShellExecute::True);
    EXPECT_EQ(shell.LaunchDocument(nullptr, "${DATOLUX_TEST_DIR}/handbuch.pdf"), clShellExecute::True);
    EXPECT_EQ(shell.LaunchDocument(nullptr, "%DATOLUX_UNDEFINED_VAR%/handbuch.pdf"), clShellExecute::ErrPathNotFound);
    ASSERT_EQ(m_launcher.calls.size(), 2);
    // The expanded form reaches the launcher as the same path that path("handbuch.pdf") gives.
    EXPECT_EQ(m_launcher.calls[1].arguments, QStringList{path("handbuch.pdf")});
    // Unsetting the variable keeps it out of the tests that run after this one.
    qunsetenv("DATOLUX_TEST_DIR");
}

TEST_F(ShellExecuteTest, LaunchProgramSplitsParametersAndFindsTheProgramOnThePath)
{
    clShellExecute shell;
    // The parameter string is split the way a shell splits it, so the quoted "exit 0" stays one
    // argument. The bare program name is looked up on PATH and passed on as a path ending in /sh.
    EXPECT_EQ(shell.LaunchProgram(nullptr, "sh", "-c \"exit 0\"", m_dir.path()), clShellExecute::True);
    ASSERT_EQ(m_launcher.calls.size(), 1);
    EXPECT_TRUE(m_launcher.calls[0].program.endsWith("/sh"));
    EXPECT_EQ(m_launcher.calls[0].arguments, (QStringList{"-c", "exit 0"}));
    // A program name that cannot be found on PATH gives ErrFileNotFound.
    EXPECT_EQ(shell.LaunchProgram(nullptr, "datolux-gibt-es-nicht", ""), clShellExecute::ErrFileNotFound);
}

// This suite sets no recording launcher, so LaunchProgram really runs sh. The hold loop is wrapped
// in double quotes so that it reaches -c as a single argument.
TEST(ShellExecuteReal, StartsAHarmlessProgramAndWatchesIt)
{
    GTestScriptedUi ui;
    QTemporaryDir dir;
    const QString hold = dir.filePath("halten");
    clShellExecute shell;
    ASSERT_EQ(shell.LaunchProgram(nullptr, "sh", "-c \"" + heldUntilRemoved(hold) + "\""), clShellExecute::True);
    EXPECT_TRUE(shell.StillExecuting());
    ASSERT_TRUE(QFile::remove(hold));
    EXPECT_TRUE(waitFor([&] { return !shell.StillExecuting(); }));
}

TEST(ShellExecuteReal, ObjectGoingAwayLeavesTheStartedProgramRunning)
{
    GTestScriptedUi ui;
    QTemporaryDir dir;
    const QString marker = dir.filePath("fertig");
    {
        clShellExecute shell;
        // The block ends and destroys the shell object while the program is still in its 0.5
        // second sleep. The marker file appearing afterwards shows that the started process
        // outlived the object.
        ASSERT_EQ(shell.LaunchProgram(nullptr, "sh", "-c \"sleep 0.5; touch '" + marker + "'\""), clShellExecute::True);
    }
    EXPECT_TRUE(waitFor([&] { return QFile::exists(marker); }));
}

} // namespace
