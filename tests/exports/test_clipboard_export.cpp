// The four clipboard exports of the selected attribute: layouts, status texts, progress, cancel,
// the data-source description, and the user-manual command.
#include "ExportFixture.h"
#include "WaitFor.h"

#include "platform/VbError.h"
#include "project/ShellLauncher.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using mainwindow::ExportCommands;

namespace {

// Status text after a completed copy. A cancel during the frequency count or listing still ends
// with it (the last two cancel tests), while a cancel during the row walk shows a different text.
const QString kCopied = QStringLiteral("Die Daten des Attributes \"Ort\" wurden in die Zwischenablage kopiert.");

} // namespace

TEST_F(ExportFixture, NoSelectedAttributeCopiesNothing)
{
    // With false as the third argument the command finds no selected attribute, so nothing is
    // copied.
    fill(upper(), texts({"A", "B"}), false);
    // Seeding the clipboard with "alt" shows whether the command wrote anything.
    ui.setClipboardText(QStringLiteral("alt"));
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("alt"));
    EXPECT_EQ(status(), QStringLiteral("Es wurde zuvor kein Attribut selektiert."));
    EXPECT_TRUE(controlsEnabled());
    // A finished copy beeps once, so zero beeps shows the command stopped before copying.
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(ExportFixture, SelectedAttributeIsFoundInsideFolders)
{
    InfoZoomAttribute ort = fill(upper(), texts({"A"}));
    // The lookup must reach the attribute fill created. Clearing its selection flag then makes the
    // lookup return a null attribute rather than some other one.
    EXPECT_EQ(ExportCommands::GetSelectedAttribute(upper()), ort);
    ort.setSelected(false);
    EXPECT_TRUE(ExportCommands::GetSelectedAttribute(upper()).isNull());
}

TEST_F(ExportFixture, AllValuesInViewOrderWithDuplicates)
{
    fill(upper(), texts({"A", "B", "A"}));
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    // The header line comes first, then every value of the view in row order with duplicates kept.
    // Each line ends in CRLF, the last one too.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\nA\r\nB\r\nA\r\n"));
    EXPECT_EQ(status(), kCopied);
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_TRUE(controlsEnabled());
    // The table's own status line is empty again once the copy is done.
    EXPECT_EQ(upper()->StatusText(), QString());
}

TEST_F(ExportFixture, DistinctValues)
{
    fill(upper(), texts({"A", "B", "A"}));
    window->RunMenuCommand(QStringLiteral("mnuCopyKomp"));
    // Distinct values in order of first appearance: A, B, A gives A, B.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\nA\r\nB\r\n"));
    EXPECT_EQ(status(), kCopied);
    ASSERT_NE(exports()->CurrentKompListe(), nullptr); // kept until the next export of its kind
    EXPECT_EQ(exports()->CurrentKompListe()->Count(), 2);
}

TEST_F(ExportFixture, Frequencies)
{
    fill(upper(), texts({"A", "B", "A"}));
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    // Tab-separated value and count, with a header naming the count column. Unlike the other two
    // layouts, the last line has no trailing CRLF. Here A occurs 2 times and B once.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\tHäufigkeit\r\nA\t2\r\nB\t1"));
    EXPECT_EQ(exports()->CurrentHistogram(), nullptr);
    EXPECT_EQ(ui.beeps(), 1);
}

TEST_F(ExportFixture, EmptyCellsAndNumbers)
{
    fill(upper(), {QString(), 12, 2.5, QString(), 12});
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    // An empty cell becomes an empty line, and 2.5 is written with a decimal comma as "2,5".
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\n\r\n12\r\n2,5\r\n\r\n12\r\n"));
    window->RunMenuCommand(QStringLiteral("mnuCopyKomp"));
    // The empty value is listed once, as <LEER>, in first-appearance order before 12 and 2,5.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\n<LEER>\r\n12\r\n2,5\r\n"));
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    // In the frequency list the empty value reads <<LEER>>, with counts empty 2, 12 2, 2,5 1.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\tHäufigkeit\r\n<<LEER>>\t2\r\n12\t2\r\n2,5\t1"));
}

TEST_F(ExportFixture, OnlyTheRowsOfTheCurrentView)
{
    InfoZoomAttribute ort = fill(upper(), texts({"Berlin", "Hamburg", "Berlin", "Köln"}));
    ort.SelectValue(QStringLiteral("Berlin"), false);
    // After the zoom only the two Berlin rows are in the current view. The attribute is selected
    // again so that the command has one to copy.
    upper()->Zoom();
    ort.setSelected(true);
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\nBerlin\r\nBerlin\r\n"));
}

TEST_F(ExportFixture, WorksOnTheActiveTable)
{
    fill(upper(), texts({"oben"}));
    fill(lower(), texts({"unten"}));
    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    window->InfoZoomExtra()->SetFocus();
    // The focus change must be handled before the active table is checked.
    QApplication::processEvents();
    ASSERT_EQ(window->ActiveTable(), window->InfoZoomExtra());
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    // Only the lower table's value is copied, because the focused table is the active one.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Ort\r\nunten\r\n"));
}

TEST_F(ExportFixture, ProgressInTheTableStatusLine)
{
    QStringList values;
    // 250 rows over 7 distinct values (v0 to v6), enough for more than one progress line.
    for (int i = 0; i < 250; ++i)
        values << QStringLiteral("v%1").arg(i % 7);
    fill(upper(), texts(values));
    QStringList lines;
    QObject::connect(upper(), &InfoZoomTable::statusTextChanged, [&](const QString &text) { lines << text; });
    int eventsInWalk = 0; // the walks let none run (the lists do, themselves, and say so on the panel)
    ui.onDoEvents = [&] {
        eventsInWalk += upper()->StatusText().startsWith(QLatin1String("Bestimme")) &&
                        status().startsWith(QLatin1String("Die Daten des Attributes "));
    };
    window->RunMenuCommand(QStringLiteral("mnuCopyAll"));
    // Progress is reported at rows 117 and 234. The next step, 351, lies past 250. The final empty
    // text clears the table's status line.
    EXPECT_EQ(lines, QStringList({"Bestimme die einzelnen Daten des Attributes \"Ort\" (117/250)",
                                  "Bestimme die einzelnen Daten des Attributes \"Ort\" (234/250)", ""}));
    lines.clear();
    window->RunMenuCommand(QStringLiteral("mnuCopyKomp"));
    // The distinct-list run reports in steps of 57, so its progress lines differ from the walk of
    // the all-values copy.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.first(),
              QStringLiteral("Bestimme die komprimierte Liste der Daten des Attributes \"Ort\" (57/250)"));
    EXPECT_EQ(eventsInWalk, 0);
    // The hook is cleared before the histogram run, so its DoEvents calls are not counted.
    ui.onDoEvents = nullptr;
    lines.clear();
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    EXPECT_EQ(lines.first(), QStringLiteral("Bestimme die Häufigkeit der Daten des Attributes \"Ort\" (117/250)"));
}

TEST_F(ExportFixture, CancelDuringTheRowWalkKeepsTheClipboard)
{
    QStringList values;
    // 500 distinct values make the row walk long enough to reach its first step with the click
    // already taken.
    for (int i = 0; i < 500; ++i)
        values << QStringLiteral("v%1").arg(i);
    fill(upper(), texts(values));
    for (const char *command : {"mnuCopyAll", "mnuCopyKomp", "mnuCopyHistogramm"}) {
        ui.setClipboardText(QStringLiteral("alt"));
        bool clicked = false;
        // The walk lets no events run itself: a click taken in before it is seen at its first step.
        ui.onDoEvents = [&] {
            if (status().endsWith(QLatin1String(" werden in die Zwischenablage kopiert..."))) {
                clicked = true;
                // The click is taken while the panel shows the copy text, before the walk begins.
                window->StatusBar_PanelClick(QStringLiteral("Abbruch"));
            }
        };
        window->RunMenuCommand(QString::fromLatin1(command));
        ui.onDoEvents = nullptr;
        EXPECT_TRUE(clicked) << command;
        // A cancel during the walk writes nothing, so the old clipboard text stays.
        EXPECT_EQ(ui.clipboardText(), QStringLiteral("alt")) << command;
        EXPECT_EQ(status(), QStringLiteral("Der Kopiervorgang wurde abgebrochen.")) << command;
        // After the cancel the table's progress line is cleared and the controls are enabled
        // again, just as after a finished copy.
        EXPECT_EQ(upper()->StatusText(), QString()) << command;
        EXPECT_TRUE(controlsEnabled()) << command;
    }
    // Cancelled runs keep neither a distinct list nor a histogram, even though a finished
    // distinct-list copy keeps its list.
    EXPECT_EQ(exports()->CurrentKompListe(), nullptr);
    EXPECT_EQ(exports()->CurrentHistogram(), nullptr);
    // No beep for any of the three cancelled commands.
    EXPECT_EQ(ui.beeps(), 0);
}

TEST_F(ExportFixture, ACancelWhileFrequenciesAreCountedReachesTheCount)
{
    QStringList values;
    for (int i = 0; i < 700; ++i)
        values << QStringLiteral("v%1").arg(i);
    fill(upper(), texts(values));
    // The count lets events run every 233 values, the last time at row 699, after the walk's last step.
    bool clicked = false;
    ui.onDoEvents = [&] {
        // The walk's progress lines come every 117 rows: 117, 234, 351, 468, 585. So (585/700) is
        // its last line, and it is still shown when the count lets events run. The flag makes the
        // click happen only once.
        if (!clicked && upper()->StatusText().endsWith(QLatin1String("(585/700)"))) {
            clicked = true;
            window->AbbruchPanel()->clicked(QStringLiteral("Abbruch"));
        }
    };
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    ui.onDoEvents = nullptr;
    EXPECT_TRUE(clicked);
    // The walk has no step left to stop at; the count ends its listing after 79 lines.
    EXPECT_EQ(ui.clipboardText().count(QStringLiteral("\r\n")), 79);
    // Cancelling the count still copies what was listed and reports a completed copy.
    EXPECT_EQ(status(), kCopied);
}

TEST_F(ExportFixture, CancelWhileFrequenciesAreListedCopiesTheLinesSoFar)
{
    QStringList values;
    // Zero-padded names (w000 to w099), so the first and last copied lines can be named exactly.
    for (int i = 0; i < 100; ++i)
        values << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    fill(upper(), texts(values));
    ui.onDoEvents = [&] {
        // Clicks at every DoEvents during the listing stage, whose panel text ends in an opening
        // bracket for its progress.
        if (window->StatusPanel()->text().startsWith(
                QLatin1String("Die Daten werden in die Zwischenablage kopiert...(")))
            window->AbbruchPanel()->clicked(QStringLiteral("Abbruch"));
    };
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    const QString copied = ui.clipboardText();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Ort\tHäufigkeit\r\nw000\t1\r\n")));
    // The listing stops after w078, and the lines up to there are copied.
    EXPECT_TRUE(copied.endsWith(QStringLiteral("w078\t1")));
    EXPECT_EQ(status(), kCopied);
    // A cancelled listing still beeps like a finished copy.
    EXPECT_EQ(ui.beeps(), 1);
}

TEST_F(ExportFixture, AFailedFrequencyListingLeavesNoCancelConnection)
{
    QStringList values;
    for (int i = 0; i < 100; ++i)
        values << QStringLiteral("w%1").arg(i);
    fill(upper(), texts(values));
    // The mutable captured flag makes the hook throw only once, at the first DoEvents of the
    // listing stage.
    ui.onDoEvents = [this, failed = false]() mutable {
        if (!failed && status().startsWith(QLatin1String("Die Daten werden in die Zwischenablage kopiert...("))) {
            failed = true;
            throw platform::VbError(7, QStringLiteral("Nicht genügend Speicher"));
        }
    };
    // The error's text is shown in an exclamation message box.
    ui.expectMsgBox(platform::MsgIcon::Exclamation, QStringLiteral("Nicht genügend Speicher"));
    window->RunMenuCommand(QStringLiteral("mnuCopyHistogramm"));
    ui.onDoEvents = nullptr;
    EXPECT_EQ(exports()->CurrentHistogram(), nullptr);
    // QObject::disconnect returns false when no connection matched. So the failed export left no
    // link from the cancel panel's click to the exports object.
    EXPECT_FALSE(QObject::disconnect(window->AbbruchPanel(), &mainwindow::StatusBarPanel::clicked, exports(), nullptr));
}

TEST_F(ExportFixture, DescriptionWithEmptyLowerTable)
{
    fill(upper(), texts({"A"}));
    window->InfoZoomKontakt()->setTag(QStringLiteral("Kontakte"));
    window->RunMenuCommand(QStringLiteral("mnuCopyInformations"));
    // Lines in order: the project, the database file, the upper table's query (Alle Daten with no
    // zoom), a blank line, the source table and the selected attribute.
    EXPECT_EQ(ui.clipboardText(), QStringLiteral("Datolux-Projekt:\tAnalyse\r\n"
                                                 "ACT!-Datenbank:\t/daten/act/Firma.dbf\r\n"
                                                 "Abfrage Kontakte:\tAlle Daten\r\n"
                                                 "\r\n"
                                                 "Daten aus Tabelle: \tKontakte\r\n"
                                                 "Attribute:\tOrt"));
    EXPECT_EQ(status(), kCopied);
}

TEST_F(ExportFixture, DescriptionNamesBothQueries)
{
    InfoZoomAttribute ort = fill(upper(), texts({"Berlin", "Hamburg"}));
    ort.SelectValue(QStringLiteral("Berlin"), false);
    upper()->Zoom();
    ort.setSelected(true);
    // The lower table is filled without selection.
    fill(lower(), texts({"x"}), false);
    window->InfoZoomKontakt()->setTag(QStringLiteral("Kontakte"));
    window->InfoZoomExtra()->setTag(QStringLiteral("Notizen"));
    const QString description = exports()->DataSourceDescription();
    const QStringList lines = description.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    // After the zoom the upper table's query line carries the table's query text.
    EXPECT_EQ(lines.at(2), QStringLiteral("Abfrage Kontakte:\t") + upper()->QueryText());
    // Guards the line above: the query text is not blank, so the equality really tests the zoom.
    EXPECT_FALSE(upper()->QueryText().trimmed().isEmpty());
    EXPECT_EQ(lines.at(3), QStringLiteral("Abfrage Notizen:\tAlle Daten"));
    // The attribute line stays, with nothing after its tab.
    EXPECT_EQ(lines.at(5), QStringLiteral("Attribute:\t"));
}

namespace {

// Records each start and runs a shell command in place of the desktop's opener.
class RecordingLauncher final : public project::ShellLauncher
{
public:
    // Each start is recorded as the program followed by its arguments, joined with spaces.
    QStringList started;
    QString opener = QStringLiteral("exit 0"); // "" : the opener cannot be started at all
    // Returns the running process, or nullptr when no opener is set or sh fails to start. The
    // third parameter is ignored.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments, const QString &) override
    {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        if (opener.isEmpty())
            return nullptr;
        auto process = std::make_unique<QProcess>();
        // The opener runs through sh -c, so a test can pick the exit code and a delay as a shell
        // command.
        process->start(QStringLiteral("sh"), {QStringLiteral("-c"), opener});
        // Waits only for the start and not for the end. An opener like "sleep 2; exit 3" thus
        // returns a running process whose failure arrives later.
        return process->waitForStarted() ? std::move(process) : nullptr;
    }
};

// Writes a minimal PDF header into Anleitung.pdf in the folder. Returns the path even if the file
// could not be opened.
QString writeManual(const QTemporaryDir &folder)
{
    QFile pdf(folder.filePath(QStringLiteral("Anleitung.pdf")));
    if (pdf.open(QIODevice::WriteOnly))
        pdf.write("%PDF-1.4\n");
    return pdf.fileName();
}

} // namespace

TEST_F(ExportFixture, ManualMissingGivesMessageAndNoShellCall)
{
    RecordingLauncher launcher;
    project::setShellLauncher(&launcher);
    QTemporaryDir folder;
    // The manual is looked up in this empty folder, so it is missing.
    exports()->setProgramFolder(folder.path());
    ui.expectMsgBox(platform::MsgIcon::Information,
                    QStringLiteral("Die Datei \"%1/Anleitung.pdf\" wurde nicht gefunden!").arg(folder.path()));
    window->RunMenuCommand(QStringLiteral("mnHelpBedienungsanleitung"));
    // The global launcher is reset before any check, so a failed assertion cannot leave a pointer
    // to the destroyed local launcher.
    project::setShellLauncher(nullptr);
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(ExportFixture, ManualPresentIsOpenedThroughTheShell)
{
    RecordingLauncher launcher;
    project::setShellLauncher(&launcher);
    QTemporaryDir folder;
    const QString manual = writeManual(folder);
    exports()->setProgramFolder(folder.path());
    window->RunMenuCommand(QStringLiteral("mnHelpBedienungsanleitung"));
    // Reset before the ASSERT below, for the same reason as in the test above.
    project::setShellLauncher(nullptr);
    ASSERT_EQ(launcher.started.size(), 1);
    // The one start names the manual's full path.
    EXPECT_TRUE(launcher.started.first().contains(manual));
}

TEST_F(ExportFixture, ManualWithoutAProgramForItSaysSo)
{
    // The opener refuses at once or after its search (xdg-open: no tool for the file), or is not
    // there at all.
    for (const QString &opener : {QStringLiteral("exit 3"), QStringLiteral("sleep 2; exit 3"), QString()}) {
        RecordingLauncher launcher;
        // An empty opener makes start return nullptr, the case where the opener cannot be started
        // at all.
        launcher.opener = opener;
        project::setShellLauncher(&launcher);
        QTemporaryDir folder;
        const QString manual = writeManual(folder);
        exports()->setProgramFolder(folder.path());
        ui.expectMsgBox(platform::MsgIcon::Exclamation,
                        QStringLiteral("Zum Öffnen der Datei \"%1\" wurde kein Programm gefunden.").arg(manual));
        // Message count before the command, so that a message arriving after it returns is
        // noticed.
        const qsizetype shown = ui.messageTexts().size();
        window->RunMenuCommand(QStringLiteral("mnHelpBedienungsanleitung"));
        // With "sleep 2; exit 3" the failure arrives only after the command returns, so the test
        // polls for the new message.
        EXPECT_TRUE(waitFor([&] { return ui.messageTexts().size() > shown; })) << opener.toStdString();
        project::setShellLauncher(nullptr);
        // Each opener is started once, with no second try.
        EXPECT_EQ(launcher.started.size(), 1);
    }
}
