// Shut-down: the save question, the closing status text, what is released, and a close request
// while the program unloads.
#include "MainWindowFixture.h"

using namespace mainwindow;
using platform::MsgAnswer;
using platform::MsgIcon;

class ShutDown : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        load();
        // Two record objects, so the release check sees a list that held entries being emptied by
        // the close.
        modHaupt::Kontakte = std::make_unique<FakeRecord>();
        modHaupt::Notizen = std::make_unique<FakeRecord>();
    }

    // The state every close path must leave: a hidden window, no project, no record objects left
    // to cancel, the closing status text, and the window geometry written to the options.
    void expectEverythingReleased()
    {
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(modHaupt::Projekt, nullptr);
        EXPECT_TRUE(modHaupt::RecordObjectsInCancelOrder().isEmpty());
        EXPECT_EQ(window->StatusPanel()->text(), QStringLiteral("Das Programm wird beendet..."));
        EXPECT_TRUE(options.contains(QStringLiteral("WindowWidth")));
        EXPECT_TRUE(options.contains(QStringLiteral("BarTop")));
    }
};

TEST_F(ShutDown, AnUnchangedProjectClosesWithoutAQuestion)
{
    closeWindow(); // the scripted UI fails the test on any message box
    expectEverythingReleased();
}

TEST_F(ShutDown, AChangedProjectAsksAndNoClosesWithoutSaving)
{
    modHaupt::Projekt->DataChanged();
    ui.expectMsgBox(MsgIcon::Question,
                    QStringLiteral("Sollen zuvor die Änderungen im Projekt \"Unbenannt\" gespeichert werden?"),
                    MsgAnswer::No);
    closeWindow();
    // Exactly one box is shown, with Yes and No only, so the question cannot stop the close.
    ASSERT_EQ(ui.records().size(), 1);
    EXPECT_EQ(ui.records().at(0).buttons, platform::MsgButtons::YesNo);
    expectEverythingReleased();
}

TEST_F(ShutDown, YesRunsTheSaveCommandAndClosesWhateverItsOutcome)
{
    modHaupt::Projekt->setName(QStringLiteral("Kunden 2024"));
    modHaupt::Projekt->DataChanged();
    bool saved = false;
    // The save command fails after it has been entered; once the error box is shown, the close
    // goes on anyway.
    window->AddCommand(QStringLiteral("mnuSaveProject"), [&] {
        saved = true;
        throw platform::VbError(75, QStringLiteral("Pfad-/Dateizugriffsfehler"));
    });
    // The expected question is given as a part of its text that names the project set above.
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("im Projekt \"Kunden 2024\" gespeichert"), MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Exclamation, QStringLiteral("Pfad-/Dateizugriffsfehler"));
    closeWindow();
    EXPECT_TRUE(saved);
    expectEverythingReleased();
}

TEST_F(ShutDown, BeendenTakesTheSameRoad)
{
    // The quit menu item must end in the same released state as closing the window.
    window->Menu(QStringLiteral("mnuBeenden"))->trigger();
    expectEverythingReleased();
}

TEST_F(ShutDown, ASecondCloseWhileUnloadingDoesNotUnloadTwice)
{
    modHaupt::Projekt->DataChanged();
    int questions = 0;
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("gespeichert werden?"), MsgAnswer::No);
    // The close box is clicked again while the closing status text lets events run.
    ui.onDoEvents = [&] {
        // Only the first pass through the events closes again; the release check then shows one
        // unload and one question.
        if (++questions == 1)
            window->close();
    };
    closeWindow();
    // Clears the hook so that it does not run after the test.
    ui.onDoEvents = nullptr;
    expectEverythingReleased();
}
