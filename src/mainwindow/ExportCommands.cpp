// The clipboard exports and the user-manual command.
#include "ExportCommands.h"

#include "StatusBarPanel.h"
#include "frmHaupt.h"
#include "modHaupt.h"

#include "platform/UiServices.h"
#include "project/clProjekt.h"
#include "project/clShellExecute.h"
#include "project/modINIFile.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>

namespace mainwindow {

namespace {

// Lines of the clipboard text end in CR LF, and TAB separates a label or header from its value.
const QString CRLF = QStringLiteral("\r\n");
const QChar TAB = QLatin1Char('\t');

// Rows between two progress steps, by mode.
int progressEvery(int mode)
{
    // Example: 300 rows copied with CopyAll step at rows 117 and 234. With CopyKomp they step at
    // 57, 114, 171, 228 and 285.
    return mode == ExportCommands::CopyKomp ? 57 : 117;
}

// CopyHistogramm takes the default text. CopyInformations never walks rows, so its label is never
// shown.
QString progressLabel(int mode)
{
    switch (mode) {
    case ExportCommands::CopyAll:
        return QStringLiteral("Bestimme die einzelnen Daten des Attributes ");
    case ExportCommands::CopyKomp:
        return QStringLiteral("Bestimme die komprimierte Liste der Daten des Attributes ");
    default:
        return QStringLiteral("Bestimme die Häufigkeit der Daten des Attributes ");
    }
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An empty or whitespace-only query means the view holds the whole table.
QString queryOrAll(const InfoZoomTable *table)
{
    const QString query = table->QueryText();
    return query.trimmed().isEmpty() ? QStringLiteral("Alle Daten") : query;
}

} // namespace

ExportCommands::ExportCommands(frmHaupt &window) : QObject(&window), m_window(window) {}

ExportCommands *ExportCommands::Register(frmHaupt &window)
{
    auto *commands = new ExportCommands(window);
    // Every copy command works on whichever table is active when it runs. The description for
    // CopyInformations is built at click time, so it reflects the queries at that moment.
    window.AddCommand(QStringLiteral("mnuCopyAll"), [commands] { commands->CopyActiveTable(CopyAll, QString()); });
    window.AddCommand(QStringLiteral("mnuCopyKomp"), [commands] { commands->CopyActiveTable(CopyKomp, QString()); });
    window.AddCommand(QStringLiteral("mnuCopyHistogramm"),
                      [commands] { commands->CopyActiveTable(CopyHistogramm, QString()); });
    window.AddCommand(QStringLiteral("mnuCopyInformations"),
                      [commands] { commands->CopyActiveTable(CopyInformations, commands->DataSourceDescription()); });
    window.AddCommand(QStringLiteral("mnHelpBedienungsanleitung"),
                      [commands] { commands->mnHelpBedienungsanleitung_Click(); });
    return commands;
}

void ExportCommands::CopyActiveTable(int mode, const QString &infoText)
{
    CopyAttributeData(m_window.ActiveTable()->Table(), infoText, mode);
}

InfoZoomAttribute ExportCommands::GetSelectedAttribute(InfoZoomTable *table)
{
    // Pending events run before the attribute tree is read. The loop returns the first selected
    // node of type 1 and skips nodes of any other type.
    platform::DoEvents();
    const InfoZoomAttributeList list = table->AttributeList();
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        const InfoZoomAttributeNode node = table->AttributeItem(i);
        if (node.NodeType() == 1 && node.Selected())
            return InfoZoomAttribute(node);
    }
    return InfoZoomAttribute();
}

QString ExportCommands::ValueText(const QVariant &value)
{
    // Strings pass unchanged, and invalid values give "". A double gets up to 15 significant
    // digits in the current locale with group separators removed. Example: 1234.5 in a German
    // locale becomes "1.234,5" and then "1234,5".
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double: {
        const QLocale locale;
        return locale.toString(value.toDouble(), 'g', 15).remove(locale.groupSeparator());
    }
    default:
        return value.isValid() ? value.toString() : QString();
    }
}

void ExportCommands::CopyAttributeData(InfoZoomTable *table, const QString &infoText, int mode)
{
    const InfoZoomAttribute attribute = GetSelectedAttribute(table);
    if (attribute.isNull()) {
        m_window.SetStatusBarText(QStringLiteral("Es wurde zuvor kein Attribut selektiert."));
        // The controls are enabled here too, since a caller may have disabled them before the
        // copy.
        m_window.EnableControls(true, false);
        return;
    }
    const QString name = attribute.Name();
    m_window.SetStatusBarText(QStringLiteral("Die Daten des Attributes ") + quoted(name) +
                              QStringLiteral(" werden in die Zwischenablage kopiert..."));
    m_window.EnableControls(false, false);
    // The flag is cleared first, so a cancel left over from an earlier copy does not stop this
    // one.
    m_window.setCancelRequested(false);
    platform::DoEvents();

    // The attribute name becomes the first line, the header of the copied column.
    QString text = name;
    bool complete = true;
    // CopyInformations copies no rows: the description ends in "Attribute:" and a TAB, so the name
    // lands on that line.
    if (mode == CopyInformations)
        text = infoText + name;
    else
        complete = CollectRows(table, attribute, name, mode, text);
    // A cancelled walk puts nothing on the clipboard and keeps the cancel message. The controls
    // come back either way.
    if (complete) {
        platform::ui().setClipboardText(text);
        table->setStatusText(QString());
        m_window.SetStatusBarText(QStringLiteral("Die Daten des Attributes ") + quoted(name) +
                                  QStringLiteral(" wurden in die Zwischenablage kopiert."));
        platform::ui().beep();
    }
    m_window.EnableControls(true, false);
}

bool ExportCommands::CollectRows(InfoZoomTable *table, const InfoZoomAttribute &attribute, const QString &name,
                                 int mode, QString &text)
{
    InfoZoomObjects rows = table->CurrentObjects();
    rows.Reset();
    const int count = rows.Count();
    const int every = progressEvery(mode);
    const QString label = progressLabel(mode);
    // CopyAll ends the header line at once. The other modes start a fresh list or frequency count,
    // replacing any earlier one.
    if (mode == CopyAll)
        text += CRLF;
    else if (mode == CopyKomp)
        m_currentKompListe = std::make_unique<clKompListe>();
    else
        m_currentHistogram = std::make_unique<clHistogram>();
    // The cancel panel reaches the frequency count for as long as it lives: while it counts (it lets
    // events run) and while it lists. The count and its connection end together, also on a failure.
    QMetaObject::Connection cancel;
    if (mode == CopyHistogramm) {
        clHistogram *histogram = m_currentHistogram.get();
        cancel = connect(m_window.AbbruchPanel(), &StatusBarPanel::clicked, this,
                         [histogram] { histogram->setCancel(true); });
    }
    const auto countEnd = qScopeGuard([this, cancel] {
        if (cancel) {
            disconnect(cancel);
            m_currentHistogram.reset();
        }
    });

    // Counting from 1 makes i the number of rows read, so i % every hits after the 117th row, not
    // the first.
    for (int i = 1; i <= count; ++i) {
        const QString value = ValueText(rows.NextObject().Value(attribute));
        if (mode == CopyAll) {
            text += value;
            text += CRLF;
        } else if (mode == CopyKomp) {
            m_currentKompListe->AddItem(value);
        } else {
            m_currentHistogram->AddItem(value);
        }
        // A cancel is noticed only at these steps, so up to every−1 further rows are read first.
        if (i % every == 0 && !ProgressStep(table, label, name, i, count)) {
            if (mode == CopyKomp)
                m_currentKompListe.reset(); // a frequency count ends with countEnd
            return false;
        }
    }

    // The dumps report their own progress through this callback into the status panel.
    const PanelText panel = [this](const QString &progress) { m_window.StatusPanel()->setText(progress); };
    if (mode == CopyKomp) {
        text += CRLF + m_currentKompListe->DumpAll(panel);
    } else if (mode == CopyHistogramm) {
        // The frequency header adds a second column title beside the name, then the dump follows
        // on the next lines.
        text += TAB + QStringLiteral("Häufigkeit") + CRLF + m_currentHistogram->DumpAll(panel);
    }
    return true;
}

bool ExportCommands::ProgressStep(InfoZoomTable *table, const QString &label, const QString &name, int row, int count)
{
    // No events run here: a click arrives while the status bar text, the frequency count or the
    // listing let them run, and the walk sees it at its next step.
    table->setStatusText(label + quoted(name) + QStringLiteral(" (%1/%2)").arg(row).arg(count));
    if (!m_window.CancelRequested())
        return true;
    // On a cancel the table's progress text is cleared before the cancel message is shown.
    table->setStatusText(QString());
    m_window.SetStatusBarText(QStringLiteral("Der Kopiervorgang wurde abgebrochen."));
    return false;
}

QString ExportCommands::DataSourceDescription() const
{
    const project::clProjekt *projekt = modHaupt::Projekt.get();
    // A missing project leaves the project and database values empty, but the lines stay.
    QString text = QStringLiteral("Datolux-Projekt:") + TAB + (projekt ? projekt->Name() : QString()) + CRLF;
    text += QStringLiteral("ACT!-Datenbank:") + TAB + (projekt ? projekt->ACTDatenbank() : QString()) + CRLF;
    text += QStringLiteral("Abfrage Kontakte:") + TAB + queryOrAll(m_window.InfoZoomKontakt()->Table()) + CRLF;
    const QString lowerKind = m_window.InfoZoomExtra()->Tag();
    // With no kind shown in the lower table, an empty line takes the place of its query line.
    if (lowerKind.isEmpty())
        text += CRLF;
    else
        text += QStringLiteral("Abfrage ") + lowerKind + QLatin1Char(':') + TAB +
                queryOrAll(m_window.InfoZoomExtra()->Table()) + CRLF;
    text += QStringLiteral("Daten aus Tabelle: ") + TAB + m_window.ActiveTable()->Tag() + CRLF;
    text += QStringLiteral("Attribute:") + TAB;
    return text;
}

QString ExportCommands::ProgramFolder() const
{
    // An empty m_programFolder means the folder of the running program.
    return m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
}

void ExportCommands::mnHelpBedienungsanleitung_Click()
{
    using project::clShellExecute;
    const QString folder = ProgramFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("Anleitung.pdf"));
    // A missing file is reported as not found without asking the shell.
    if (!project::FileExists(path)) {
        ManualNotOpened(path, clShellExecute::ErrFileNotFound);
        return;
    }
    clShellExecute shell;
    // The immediate result is reported first. An answer that comes later is reported through the
    // same function.
    ManualNotOpened(path, shell.LaunchDocument(&m_window, path, folder, 10));
    shell.WatchLateAnswer(this, [path](long result) { ManualNotOpened(path, result); });
}

void ExportCommands::ManualNotOpened(const QString &path, long result)
{
    using project::clShellExecute;
    // 0: the shell service has reported its own failure already.
    if (result == clShellExecute::True || result == 0)
        return;
    // Both not-found results give an information box; any other result is reported as no program
    // found for the file.
    if (result == clShellExecute::ErrFileNotFound || result == clShellExecute::ErrPathNotFound)
        platform::ui().msgBox(QStringLiteral("Die Datei ") + quoted(path) + QStringLiteral(" wurde nicht gefunden!"),
                              platform::MsgIcon::Information, platform::MsgButtons::OK);
    else
        platform::ui().msgBox(QStringLiteral("Zum Öffnen der Datei ") + quoted(path) +
                                  QStringLiteral(" wurde kein Programm gefunden."),
                              platform::MsgIcon::Exclamation, platform::MsgButtons::OK);
}

} // namespace mainwindow
