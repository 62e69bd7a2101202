// Deletion of the selected notes: the confirmation, the walk that deletes through the notes object
// and removes the rows, counts of refused notes, cancel after the current row, the project's
// changed flag, and a selection changed during the walk.
#include "SyncFixture.h"

#include "actlink/clUniqueIDConverter.h"
#include "mainwindow/NoteDeletion.h"
#include "platform/VbError.h"

#include <QSet>

namespace {

using platform::MsgAnswer;
using platform::MsgIcon;

// Each test starts with six notes in the lower table, tagged as notes. It also starts with a fresh
// project and a NoteDeletion bound to the window. A test selects some notes, scripts the message
// box answers and calls run; the walk then deletes through the callback in run.
class NoteDeletionTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp must come first: fillNotes and the NoteDeletion both use the window and
        // its lower table that it provides.
        SyncFixture::SetUp();
        fillNotes(QStringLiteral("Notizen"), 6);
        // A project as opened: nothing changed yet.
        modHaupt::Projekt = std::make_unique<project::clProjekt>();
        // Created after the project is replaced, so the deletion works against the project whose
        // IsChanged() the tests check.
        m_deletion = new mainwindow::NoteDeletion(*window);
    }

    // Pads to 12 characters, e.g. uniqueId(3) is "NOTE3" followed by seven spaces. The callback
    // receives this padded form, which is why m_asked is compared with uniqueId(i). The refused
    // list and remainingNotes use the trimmed form.
    static QString uniqueId(int i) { return QStringLiteral("NOTE%1").arg(i).leftJustified(12); }

    // Every row stores the hex form of its padded ID with the "NT" prefix. The attribute gets the
    // fixture's ID key as import name. The table's tag names the kind of data it holds, and the
    // deletion depends on that tag.
    void fillNotes(const QString &kind, int n)
    {
        const actlink::clUniqueIDConverter converter;
        m_noteId = lower()->Attributes().Add(QStringLiteral("Notiz-ID"));
        m_noteId.setImportName(sync_test::kIdKey);
        InfoZoomObjects rows = lower()->Objects();
        for (int i = 1; i <= n; ++i)
            rows.Add().setValue(m_noteId, converter.ToHexID(uniqueId(i), QStringLiteral("NT")));
        window->InfoZoomExtra()->setTag(kind);
    }
    void selectNotes(const QList<int> &notes)
    {
        const actlink::clUniqueIDConverter converter;
        // Passing true adds to the current selection rather than replacing it. The same conversion
        // as in fillNotes makes each value match its row's stored hex exactly.
        for (int i : notes)
            m_noteId.SelectValue(converter.ToHexID(uniqueId(i), QStringLiteral("NT")), true);
    }
    // Reads the ID column of all rows in table order and converts back, trimmed, so tests can
    // compare against plain "NOTE1" etc.
    QStringList remainingNotes() const
    {
        const actlink::clUniqueIDConverter converter;
        QStringList ids;
        for (const QString &hex : column(lower()->Objects(), m_noteId))
            ids << converter.ToUniqueID(hex).trimmed();
        return ids;
    }
    // Deletes every note but the refused ones, recording the IDs it was asked for.
    void run(const QStringList &refused = {})
    {
        // Records the ID as the deletion passed it, then runs the test's hook. The hook may
        // cancel, close, reselect or throw while this note is the current one. A false return, for
        // an ID in refused, counts as an error in the summary.
        m_deletion->DeleteSelectedNotes(m_noteId, [this, refused](const QString &id) {
            m_asked << id;
            if (m_duringDelete)
                m_duringDelete();
            return !refused.contains(id.trimmed());
        });
    }
    // True once the walk has ended, including by an exception: toolbar and file menu enabled again
    // and the cancel panel hidden.
    bool controlsBack() const
    {
        return window->Toolbar()->isEnabled() && window->Menu(QStringLiteral("mnuDatei"))->isEnabled() &&
               !window->AbbruchPanel()->isVisible();
    }

    mainwindow::NoteDeletion *m_deletion = nullptr;
    InfoZoomAttribute m_noteId;
    QStringList m_asked;
    // Runs inside the callback after the ID is recorded, so m_asked.size() tells the hook which
    // note is current, e.g. 1 during the first.
    std::function<void()> m_duringDelete;
};

// Full question for three notes. Several tests below pass only a part of the question text, such
// as "2 Notiz(en)".
const QString kQuestion = QStringLiteral("Sind Sie sicher das 3 Notiz(en) unwiderruflich in der ACT!-Datenbank "
                                         "gelöscht werden sollen?");

// Rows 2 and 5 go; row 4 stays because its deletion was refused. The summary counts 2 of 3 with 1
// error. One successful deletion is enough to mark the project changed, and the lower table's
// status text is cleared again afterwards.
TEST_F(NoteDeletionTest, ThreeSelectedNotesOfWhichACTRefusesOne)
{
    selectNotes({2, 4, 5});
    ui.expectMsgBox(MsgIcon::Question, kQuestion, MsgAnswer::Yes);
    run({QStringLiteral("NOTE4")});
    EXPECT_EQ(m_asked, (QStringList{uniqueId(2), uniqueId(4), uniqueId(5)}));
    EXPECT_EQ(remainingNotes(), (QStringList{QStringLiteral("NOTE1"), QStringLiteral("NOTE3"), QStringLiteral("NOTE4"),
                                             QStringLiteral("NOTE6")}));
    EXPECT_EQ(status(), QStringLiteral("Es wurden 2 Einträge von 3 gelöscht. (1 Fehler)"));
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_EQ(lower()->StatusText(), QString());
    EXPECT_TRUE(controlsBack());
}

// With no note actually deleted the changed flag stays false, so it depends on a deletion, not on
// the walk running.
TEST_F(NoteDeletionTest, EveryDeletionRefusedLeavesTheProjectUnchanged)
{
    selectNotes({1, 6});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("Sind Sie sicher das 2 Notiz(en)"), MsgAnswer::Yes);
    run({QStringLiteral("NOTE1"), QStringLiteral("NOTE6")});
    EXPECT_EQ(remainingNotes().size(), 6);
    EXPECT_EQ(status(), QStringLiteral("Es wurden 0 Einträge von 2 gelöscht. (2 Fehler)"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
}

// Answering No ends before any note is asked; the status text set beforehand survives.
TEST_F(NoteDeletionTest, NoAnswerDeletesNothingAndKeepsTheStatus)
{
    selectNotes({2, 4, 5});
    window->SetStatusBarText(QStringLiteral("vorher"));
    ui.expectMsgBox(MsgIcon::Question, kQuestion, MsgAnswer::No);
    run();
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_EQ(remainingNotes().size(), 6);
    EXPECT_EQ(status(), QStringLiteral("vorher"));
    EXPECT_FALSE(modHaupt::Projekt->IsChanged());
}

// No message box is scripted here, so the deletion must end before asking when nothing is
// selected.
TEST_F(NoteDeletionTest, NothingSelectedAsksNothing)
{
    run();
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_EQ(remainingNotes().size(), 6);
}

// A selection exists, but the table is tagged as another kind, so the deletion ends before asking
// or deleting.
TEST_F(NoteDeletionTest, AnotherKindInTheLowerTableEndsAtOnce)
{
    window->InfoZoomExtra()->setTag(QString::fromUtf8("Aufträge"));
    selectNotes({1});
    run();
    EXPECT_TRUE(m_asked.isEmpty());
    EXPECT_EQ(remainingNotes().size(), 6);
}

// The click lands while note 1 is being deleted. That note still completes (5 rows remain), and
// notes 3 and 5 are never asked.
TEST_F(NoteDeletionTest, ACancelClickStopsAfterTheCurrentNote)
{
    selectNotes({1, 3, 5});
    ui.expectMsgBox(MsgIcon::Question, kQuestion, MsgAnswer::Yes);
    m_duringDelete = [this] {
        if (m_asked.size() == 1)
            clickPanel(window->AbbruchPanel());
    };
    run();
    EXPECT_EQ(m_asked, QStringList{uniqueId(1)});
    EXPECT_EQ(remainingNotes().size(), 5);
    EXPECT_EQ(status(),
              QStringLiteral("Der Löschvorgang wurde abgebrochen. Es wurden 1 Einträge von 3 gelöscht. (0 Fehler)"));
    EXPECT_EQ(lower()->StatusText(), QString());
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(controlsBack());
}

// Progress texts let events run at most once a frame, not per note: a click waiting in the event
// queue reaches the walk at the next text, which shows the counts as they are by then.
TEST_F(NoteDeletionTest, AClickWaitingInTheEventQueueStopsTheWalkAtTheNextProgressText)
{
    selectNotes({1, 3, 4, 5, 6});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("5 Notiz(en)"), MsgAnswer::Yes);
    // The injected clock stays at 0 until the hook moves it, so the walk sees no event interval
    // elapse until the fourth note.
    qint64 now = 0;
    m_deletion->setClock([&now] { return now; });
    m_duringDelete = [this, &now] {
        QWidget *panel = window->AbbruchPanel();
        const QPointF at = panel->rect().center();
        if (m_asked.size() == 2) {
            // Posted rather than sent: the press and release wait in the queue while note 3 is
            // deleted and are delivered only when the walk next runs events.
            QCoreApplication::postEvent(panel, new QMouseEvent(QEvent::MouseButtonPress, at, panel->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(panel, new QMouseEvent(QEvent::MouseButtonRelease, at, panel->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        } else if (m_asked.size() == 4) {
            // Advancing by exactly one interval during note 5 makes the following progress text
            // run events; the click then stops the walk after 4 deletions, leaving NOTE2 and
            // NOTE6.
            now += mainwindow::NoteDeletion::EventsEveryMs;
        }
    };
    QStringList shown;
    // Collects "main status|lower status" each time events run, to check which progress texts were
    // visible at that moment.
    ui.onDoEvents = [&] { shown << status() + QLatin1Char('|') + lower()->StatusText(); };
    run();
    // Cleared because the lambda captures locals by reference.
    ui.onDoEvents = nullptr;
    EXPECT_EQ(remainingNotes(), (QStringList{QStringLiteral("NOTE2"), QStringLiteral("NOTE6")}));
    EXPECT_EQ(status(),
              QStringLiteral("Der Löschvorgang wurde abgebrochen. Es wurden 4 Einträge von 5 gelöscht. (0 Fehler)"));
    const QString progress = QStringLiteral("Einträge werden gelöscht... (%1)|Es wurden bisher %2 Einträge von 5 "
                                            "gelöscht... (0 Fehler)");
    EXPECT_TRUE(shown.contains(progress.arg(QStringLiteral("1/5")).arg(1)));
    EXPECT_TRUE(shown.contains(progress.arg(QStringLiteral("5/2")).arg(4)));
    // No text from after notes 3 or 4 was shown, so events did not run there even though a click
    // was waiting.
    EXPECT_TRUE(shown.filter(QStringLiteral("(3/")).isEmpty() && shown.filter(QStringLiteral("(4/")).isEmpty());
}

// The deletion runs as a menu command, and closing during the first note stops the walk after it.
// The shutdown comes only after the command returns: its status appears with 5 rows left, and the
// save question is answered No.
TEST_F(NoteDeletionTest, ClosingTheWindowStopsAfterTheCurrentNoteAndClosesAfterTheCommand)
{
    selectNotes({1, 3, 5});
    window->AddCommand(QStringLiteral("mnuDeleteNotes"), [this] { run(); });
    int rowsAtShutDown = -1;
    m_duringDelete = [this] {
        if (m_asked.size() == 1)
            window->close();
    };
    ui.expectMsgBox(MsgIcon::Question, kQuestion, MsgAnswer::Yes)
        .expectMsgBox(MsgIcon::Question, QStringLiteral("Sollen zuvor die Änderungen im Projekt"), MsgAnswer::No);
    ui.onDoEvents = [&] {
        // Records the row count only once, the first time the shutdown status shows.
        if (rowsAtShutDown < 0 && status() == QStringLiteral("Das Programm wird beendet..."))
            rowsAtShutDown = lower()->Objects().Count();
    };
    window->RunMenuCommand(QStringLiteral("mnuDeleteNotes"));
    ui.onDoEvents = nullptr;
    EXPECT_EQ(m_asked, QStringList{uniqueId(1)});
    EXPECT_EQ(rowsAtShutDown, 5);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(modHaupt::Projekt, nullptr);
}

// The hook replaces the selection with notes 3 to 6 on each call, yet only notes 1 and 2 are asked
// and deleted. The walk works from the selection it had when it started.
TEST_F(NoteDeletionTest, ASelectionChangedDuringTheWalkReachesNoOtherNote)
{
    selectNotes({1, 2});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("2 Notiz(en)"), MsgAnswer::Yes);
    m_duringDelete = [this] {
        lower()->ResetSelection();
        selectNotes({3, 4, 5, 6});
    };
    run();
    EXPECT_EQ(m_asked, (QStringList{uniqueId(1), uniqueId(2)}));
    EXPECT_EQ(remainingNotes(), (QStringList{QStringLiteral("NOTE3"), QStringLiteral("NOTE4"), QStringLiteral("NOTE5"),
                                             QStringLiteral("NOTE6")}));
}

// Deleting rows during the walk neither skips nor repeats a row: six distinct IDs are asked and
// the table ends empty.
TEST_F(NoteDeletionTest, EveryRowIsVisitedOnceAlthoughRowsAreDeleted)
{
    selectNotes({1, 2, 3, 4, 5, 6});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("6 Notiz(en)"), MsgAnswer::Yes);
    run();
    EXPECT_EQ(m_asked.size(), 6);
    EXPECT_EQ(QSet<QString>(m_asked.begin(), m_asked.end()).size(), 6);
    EXPECT_TRUE(remainingNotes().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("Es wurden 6 Einträge von 6 gelöscht. (0 Fehler)"));
}

// Following each deleted row would rebuild the view per note, at a cost that grows with the table:
// the view catches up when the walk ends, and the closing refresh repaints it.
TEST_F(NoteDeletionTest, TheViewFollowsTheWalkOnceAtItsEnd)
{
    selectNotes({1, 2, 3, 4, 5});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("5 Notiz(en)"), MsgAnswer::Yes);
    QCoreApplication::processEvents(); // the view follows the selection first
    int updates = 0;
    QObject::connect(lower(), &InfoZoomTable::contentChanged, [&updates] { ++updates; });
    run();
    // Two updates for five deletions, where one per deleted row would give at least five.
    EXPECT_EQ(updates, 2);
    // After the final update the view shows the single remaining note.
    EXPECT_EQ(column(lower()->CurrentObjects(), m_noteId).size(), 1);
}

// The exception from the second note propagates out of run. The first deletion stays applied and
// recorded in the project, and the controls are restored on the way out.
TEST_F(NoteDeletionTest, AnErrorOfACTKeepsWhatWasDeletedKnownToTheProject)
{
    selectNotes({1, 2});
    ui.expectMsgBox(MsgIcon::Question, QStringLiteral("2 Notiz(en)"), MsgAnswer::Yes);
    m_duringDelete = [this] {
        if (m_asked.size() == 2)
            throw platform::VbError(-2147418113, QStringLiteral("ACT! antwortet nicht"));
    };
    EXPECT_THROW(run(), platform::VbError);
    EXPECT_EQ(remainingNotes().size(), 5);
    EXPECT_TRUE(modHaupt::Projekt->IsChanged());
    EXPECT_TRUE(controlsBack());
}

TEST_F(NoteDeletionTest, AMissingIdAttributeStopsBeforeTheQuestion)
{
    selectNotes({1});
    // A null ID attribute throws before the question; no message box is scripted.
    EXPECT_THROW(m_deletion->DeleteSelectedNotes(InfoZoomAttribute(), [](const QString &) { return true; }),
                 platform::VbError);
    EXPECT_EQ(remainingNotes().size(), 6);
}

} // namespace
