// The main window's construction, load and unload, and the services every command uses.
#include "frmHaupt.h"

#include "SplitterBar.h"
#include "StatusBarPanel.h"
#include "WindowGeometry.h"
#include "modHaupt.h"

#include "actlink/clACTApplication.h"
#include "platform/UiServices.h"
#include "project/clProjekt.h"
#include "records/RecordClassBase.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <cmath>

namespace mainwindow {

namespace {

// lround rounds halves away from zero, so a length of 2.5 pixels in twips becomes 3 pixels.
int toPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

} // namespace

frmHaupt::frmHaupt(MainWindowEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_environment(std::move(environment))
{
    setObjectName(QStringLiteral("frmHaupt"));
    setContextMenuPolicy(Qt::PreventContextMenu);
    BuildMenus();
    BuildToolbar();
    BuildTables();
    BuildStatusBar();
    // The commands are registered last, once every table, panel and menu they may reach exists.
    RegisterCommands();
    // Integer ceiling: a minimum in twips that is not a whole number of pixels rounds up, e.g. 3.2
    // pixels becomes 4, so the window never gets below the minimum.
    setMinimumSize((MinimumWindowWidthTwips + TwipsPerPixel - 1) / TwipsPerPixel,
                   (MinimumWindowHeightTwips + TwipsPerPixel - 1) / TwipsPerPixel);
}

frmHaupt::~frmHaupt() = default;

void frmHaupt::BuildTables()
{
    // The frame area holds both tables and the splitter bar; this window filters its events.
    m_frameArea = new QWidget(this);
    m_frameArea->setObjectName(QStringLiteral("FrameArea"));
    setCentralWidget(m_frameArea);
    m_infoZoomKontakt = new InfoZoomControl(m_frameArea);
    m_infoZoomKontakt->setObjectName(QStringLiteral("InfoZoomKontakt"));
    m_trennbalken = new SplitterBar(m_frameArea);
    m_infoZoomExtra = new InfoZoomControl(m_frameArea);
    m_infoZoomExtra->setObjectName(QStringLiteral("InfoZoomExtra"));
    m_activeTable = m_infoZoomKontakt;
    m_frameArea->installEventFilter(this);

    connect(m_trennbalken, &SplitterBar::leftPressed, this, &frmHaupt::Trennbalken_MouseDown);
    connect(m_trennbalken, &SplitterBar::mouseMoved, this, &frmHaupt::Trennbalken_MouseMove);
    connect(m_trennbalken, &SplitterBar::leftReleased, this, &frmHaupt::Trennbalken_MouseUp);
    connect(m_trennbalken, &SplitterBar::doubleClicked, this, &frmHaupt::Trennbalken_DblClick);
    for (InfoZoomControl *control : {m_infoZoomKontakt, m_infoZoomExtra}) {
        // Each lambda captures the control that sent the signal, so one handler serves both
        // tables; the last two Notify arguments are dropped.
        connect(control, &InfoZoomControl::GotFocus, this, [this, control] { InfoZoom_GotFocus(control); });
        connect(control, &InfoZoomControl::Notify, this,
                [this, control](const QString &kind, const QString &command, const QString &, const QString &) {
                    InfoZoom_Notify(control, kind, command);
                });
    }
}

void frmHaupt::BuildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // The panels are created hidden; Form_Load adds them to the bar in order and shows them.
    m_statusPanel = new StatusBarPanel(QStringLiteral("Status"), statusBar());
    m_actdbPanel = new StatusBarPanel(QStringLiteral("ACTDB"), statusBar());
    m_abbruchPanel = new StatusBarPanel(QStringLiteral("Abbruch"), statusBar());
    for (StatusBarPanel *panel : {m_statusPanel, m_actdbPanel, m_abbruchPanel})
        connect(panel, &StatusBarPanel::clicked, this, &frmHaupt::StatusBar_PanelClick);
    m_statusPanel->hide();
    m_actdbPanel->hide();
    m_abbruchPanel->hide();
}

void frmHaupt::Form_Load()
{
    // The panels in their order: the status text takes the free width.
    statusBar()->addWidget(m_statusPanel, 1);
    statusBar()->addWidget(m_actdbPanel, 0);
    statusBar()->addWidget(m_abbruchPanel, 0);
    m_statusPanel->show();
    m_statusPanel->setText(QString());
    m_actdbPanel->show();
    m_abbruchPanel->setText(QStringLiteral("Abbruch"));
    m_abbruchPanel->setAlignment(Qt::AlignCenter);
    m_abbruchPanel->setBevel(StatusBarPanel::Bevel::Raised);
    // 24 pixels beyond the width of the word leave room for the raised bevel around the cancel
    // panel's text.
    m_abbruchPanel->setMinimumWidth(m_abbruchPanel->fontMetrics().horizontalAdvance(QStringLiteral("Abbruch")) + 24);
    m_abbruchPanel->hide();

    m_trennbalken->resize(m_trennbalken->width(), 8);
    // Form_Unload stores the geometry only when this flag is set, so a window that never restored
    // its placement never writes one.
    m_loaded = true;
    RestoreGeometry();
    m_barRatio = RestoredBarRatio(m_environment.getOption);
    m_barCollapsed = false;
    // Form_Resize lays out the tables from the ratio that was just restored, with the bar open.
    Form_Resize();

    ResetInfoZoom(m_infoZoomKontakt);
    ResetInfoZoom(m_infoZoomExtra);
    // ResetInfoZoom runs events, and a focus event in them could move m_activeTable through
    // InfoZoom_GotFocus; the contact table is made active again after both resets.
    m_activeTable = m_infoZoomKontakt;
    const project::clProjekt *projekt = modHaupt::Projekt.get();
    setWindowTitle(QStringLiteral("Datolux - ") + (projekt ? projekt->Name() : QString()));
    UpdateMenus();
}

void frmHaupt::RestoreGeometry()
{
    const WindowPlacementTwips placement =
        RestoredPlacement(m_environment.getOption, m_environment.screenSizeTwips());
    move(toPixels(placement.left), toPixels(placement.top));
    resize(toPixels(placement.width), toPixels(placement.height));
}

void frmHaupt::StoreGeometry()
{
    // A minimised, maximised or full-screen window is first made normal, and events run so that
    // the platform can apply the change before the geometry is read.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        showNormal();
        platform::DoEvents();
    }
    // Where the platform has not restored the window (yet), its normal geometry is what counts.
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // geometry() excludes the frame and pos() includes it, so the stored width and height are the
    // client size while left and top are the frame's corner.
    const QRect client = normal ? geometry() : normalGeometry();
    const QPoint corner = normal ? pos() : client.topLeft();
    const auto set = [this](const char *key, int pixels) {
        // Options are stored in twips: pixels times TwipsPerPixel.
        m_environment.setOption(QString::fromLatin1(key), QVariant(pixels * TwipsPerPixel));
    };
    set("WindowHeight", client.height());
    set("WindowWidth", client.width());
    set("WindowLeft", corner.x());
    set("WindowTop", corner.y());
    // With the bar collapsed, the ratio from before the collapse is stored, so the next load opens
    // the split as it was.
    if (m_barCollapsed)
        m_barRatio = m_savedBarRatio;
    m_environment.setOption(QStringLiteral("BarTop"), QVariant(m_barRatio));
}

void frmHaupt::closeEvent(QCloseEvent *event)
{
    // The shut-down has run: this is its own close.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // The first close is ignored and turned into a shut-down request; ShutDown sets m_unloaded and
    // calls close(), which comes back here and is accepted.
    event->ignore();
    RequestShutDown(true);
}

void frmHaupt::RequestShutDown(bool fromCloseEvent)
{
    // A further request while the shut-down asks its question: the answer decides, and the question
    // comes to the front so that the user sees what the program waits for.
    if (m_unloading) {
        // Raising the modal question, rather than opening a second one, keeps one answer in charge
        // of the shut-down.
        if (QWidget *question = QApplication::activeModalWidget()) {
            question->raise();
            question->activateWindow();
        }
        return;
    }
    // The running command still uses the project, the record objects and the tables: it is
    // cancelled as by the "Abbruch" panel, and the window closes once it has returned.
    if (IsBusy()) {
        // The cancel runs through the same handler as a click on the cancel panel, so every record
        // object and the window's own flag get it.
        m_closeRequested = true;
        StatusBar_PanelClick(QStringLiteral("Abbruch"));
        return;
    }
    // Set before the question is asked, so any further request while it is open takes the first
    // branch.
    m_unloading = true;
    BusyChanged();
    // From a close event the shut-down is queued, so the event handler returns before the save
    // question's modal loop starts.
    if (fromCloseEvent)
        QMetaObject::invokeMethod(this, &frmHaupt::ShutDown, Qt::QueuedConnection);
    else
        ShutDown();
}

void frmHaupt::ShutDown()
{
    RunHandler([this] { Form_Unload(); });
    // Set once Form_Unload has returned, so the close() on the next line reaches the accept branch
    // of closeEvent.
    m_unloaded = true;
    close();
}

void frmHaupt::Form_Unload()
{
    project::clProjekt *projekt = modHaupt::Projekt.get();
    if (projekt && projekt->IsChanged()) {
        // A yes runs the save as a nested command; EnableControls' depth check keeps that save
        // from ending the shut-down's busy state.
        const QString question = SaveChangesQuestion();
        if (platform::ui().msgBox(question, platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
            platform::MsgAnswer::Yes)
            RunNestedCommand(QStringLiteral("mnuSaveProject"));
    }
    EnableControls(false, false);
    SetStatusBarText(QStringLiteral("Das Programm wird beendet..."));
    if (m_loaded)
        StoreGeometry();
    // The dialogs, the overview, the record objects and both tables are released before the
    // project, which is closed and released last.
    modHaupt::UnloadDialogs();
    UnloadDatenuebersicht();
    modHaupt::ReleaseRecordObjects();
    ResetInfoZoom(m_infoZoomKontakt);
    ResetInfoZoom(m_infoZoomExtra);
    if (modHaupt::Projekt) {
        modHaupt::Projekt->CloseProjekt();
        modHaupt::Projekt.reset();
    }
}

void frmHaupt::SetStatusBarText(const QString &text)
{
    // Every call runs events: the text is painted at once, and a click on the cancel panel can
    // arrive here, which is why frequent callers pace their texts.
    m_statusPanel->setText(text);
    platform::DoEvents();
}

// Example: a command at depth 1 disables, so m_disabledAtDepth becomes 1; a nested save at depth 2
// that enables is ignored, since 2 > 1; the outer command's enable at depth 1 sets it back to -1.
void frmHaupt::EnableControls(bool enable, bool setPointer)
{
    // A command run inside another (the save offered first) must not end the outer one's busy state.
    if (enable && m_disabledAtDepth >= 0 && m_commandDepth > m_disabledAtDepth)
        return;
    if (setPointer) {
        if (enable) {
            unsetCursor();
            m_toolbar->unsetCursor();
        } else {
            setCursor(Qt::WaitCursor);
            m_toolbar->setCursor(Qt::WaitCursor);
        }
    }
    if (enable)
        m_disabledAtDepth = -1;
    else if (m_disabledAtDepth < 0)
        m_disabledAtDepth = m_commandDepth;
    // Each call raises the cancel panel again, clearing the inset that a cancel click left.
    m_abbruchPanel->setBevel(StatusBarPanel::Bevel::Raised);
    BusyChanged();
    update();
    platform::DoEvents();
}

// Enabled means enabled by UpdateMenus and the window not busy: a table that takes the focus during a
// command recomputes the menus, and must not open them for a second one.
void frmHaupt::ApplyProjectMenus()
{
    for (const char *name : {"mnuEdit", "mnuData", "mnuAktionen"})
        Menu(QString::fromLatin1(name))->setEnabled(m_projectMenusEnabled && !IsBusy());
}

void frmHaupt::ResetInfoZoom(InfoZoomControl *control)
{
    // Clearing the tag stops commands that check it, such as the note deletion's "Notizen" check,
    // from acting on the emptied table.
    control->setTag(QString());
    InfoZoomTable *table = control->Table();
    table->Refresh();
    table->SetMainColor(127, 127, 127);
    table->setDisplayOptionB(false);
    table->setDisplayOptionC(false);
    table->setDisplayOptionD(false);
    table->setDisplayOptionA(false);
    table->setDisplayOptionE(false);
    table->setDisplayOptionH(true);
    table->setDisplayOptionT(true);
    table->setDisplayOptionN(true);
    table->setDisplayOptionO(true);
    table->setDisplayOptionS(true);
    table->setDisplayOptionL(true);
    table->setDisplayOptionP(true);
    table->setDisplayOptionI(false);
    table->setDisplayOptionK(false);
    table->setDisplayOptionQ(true);
    table->setDisplayOptionM(false);
    table->setDisplayOptionJ(true);
    table->setDisplayOptionG(true);
    table->setDisplayOptionF(true);
    table->setDisplayOptionR(true);
    // A new table is made after the display options are set; events run before the closing
    // Refresh.
    table->NewTable();
    platform::DoEvents();
    table->Refresh();
}

void frmHaupt::StatusBar_PanelClick(const QString &key)
{
    RunHandler([this, &key] { StatusBarPanelClicked(key); });
}

void frmHaupt::StatusBarPanelClicked(const QString &key)
{
    if (key == QLatin1String("Status")) {
        // A click on the status text copies it to the clipboard.
        platform::ui().setClipboardText(m_statusPanel->text());
    } else if (key == QLatin1String("Abbruch")) {
        m_abbruchPanel->setBevel(StatusBarPanel::Bevel::Inset);
        // Each record object gets the cancel flag, and m_cancelRequested serves loops that poll
        // CancelRequested, such as the note deletion's walk.
        for (records::RecordClassBase *record : modHaupt::RecordObjectsInCancelOrder())
            record->setCancel(true);
        m_cancelRequested = true;
        // A command waiting for a frozen ACT! stops waiting too.
        actlink::clACTApplication::CancelWaiting();
    }
}

void frmHaupt::InfoZoom_GotFocus(InfoZoomControl *control)
{
    RunHandler([this, control] {
        // The table taking the focus becomes the active one; the bar takes its colour and the
        // menus are recomputed.
        m_activeTable = control;
        ColorBarLikeActiveTable();
        UpdateMenus();
    });
}

void frmHaupt::InfoZoom_Notify(InfoZoomControl *control, const QString &kind, const QString &command)
{
    RunHandler([&] { InfoZoomNotified(control, kind, command); });
}

void frmHaupt::InfoZoomNotified(InfoZoomControl *control, const QString &kind, const QString &command)
{
    // Inserting, deleting or redefining an attribute marks the project as changed.
    if (kind == QLatin1String("Command") &&
        (command == QLatin1String("CInsertAttributeCommand") || command == QLatin1String("CDeleteAttributeCommand") ||
         command == QLatin1String("CRedefineAttributeCommand"))) {
        if (modHaupt::Projekt)
            modHaupt::Projekt->DataChanged();
        if (control == m_infoZoomKontakt)
            UpdateMenus();
    } else if (kind == QLatin1String("CommandNotSubmitted") && command == QLatin1String("CAttributesMover")) {
        // A move of attributes that was not submitted makes the reporting control the active
        // table.
        m_activeTable = control;
    }
    // UpdateMenus runs at the end for every notification, whatever its kind.
    UpdateMenus();
}

} // namespace mainwindow
