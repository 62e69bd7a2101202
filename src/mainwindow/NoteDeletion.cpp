// Deletion of the selected notes from the ACT! database.
#include "NoteDeletion.h"

#include "DisplayPause.h"
#include "frmHaupt.h"
#include "modHaupt.h"

#include "actlink/clUniqueIDConverter.h"
#include "platform/UiServices.h"
#include "platform/VbError.h"
#include "project/clProjekt.h"
#include "records/clNotizen.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace mainwindow {

namespace {

// The selected rows as they stand when the user confirms. The tables still take clicks while the
// walk lets events run; a selection changed meanwhile must not reach notes the user did not confirm.
QList<quint32> selectedRows(InfoZoomTable *table)
{
    // A set takes its rows when it is made; a Reset would take them again (a walk over the table).
    InfoZoomObjects selected = table->SelectedObjects();
    QList<quint32> rows;
    const int n = selected.Count();
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << selected.NextObject().row();
    return rows;
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

NoteDeletion::NoteDeletion(frmHaupt &window) : QObject(&window), m_window(window) {}

NoteDeletion *NoteDeletion::Register(frmHaupt &window)
{
    auto *c = new NoteDeletion(window);
    window.AddCommand(QStringLiteral("mnuDeleteNotes"), [c] { c->mnuDeleteNotes_Click(); });
    return c;
}

void NoteDeletion::mnuDeleteNotes_Click()
{
    records::clNotizen *notizen = dynamic_cast<records::clNotizen *>(modHaupt::Notizen.get());
    DeleteSelectedNotes(notizen ? notizen->UniqueIDAttribute() : InfoZoomAttribute(),
                        [notizen](const QString &uniqueId) { return notizen->DeleteNote(uniqueId); });
}

void NoteDeletion::DeleteSelectedNotes(const InfoZoomAttribute &uniqueIdAttribute, const DeleteNote &deleteNote)
{
    if (m_window.InfoZoomExtra()->Tag() != QLatin1String("Notizen"))
        return;
    InfoZoomTable *table = m_window.InfoZoomExtra()->Table();
    const QList<quint32> chosen = selectedRows(table);
    if (chosen.isEmpty())
        return;
    if (uniqueIdAttribute.isNull())
        throw platform::VbError(91, QStringLiteral("Das Attribut der Notiz-IDs wurde in der Tabelle nicht gefunden."));
    const QString question = QStringLiteral("Sind Sie sicher das ") + QString::number(chosen.size()) +
                             QStringLiteral(" Notiz(en) unwiderruflich in der ACT!-Datenbank gelöscht werden sollen?");
    if (platform::ui().msgBox(question, platform::MsgIcon::Question, platform::MsgButtons::YesNo) !=
        platform::MsgAnswer::Yes)
        return;
    m_window.EnableControls(false, false);
    m_window.setCancelRequested(false);
    platform::DoEvents();

    Counts counts;
    counts.selected = qint32(chosen.size());
    try {
        const bool complete = Walk(chosen, uniqueIdAttribute, deleteNote, counts);
        m_window.SetStatusBarText(complete ? Tally(counts)
                                           : QStringLiteral("Der Löschvorgang wurde abgebrochen. ") + Tally(counts));
    } catch (...) {
        // What was deleted stays deleted: the project must know of it whatever stopped the walk.
        Finish(counts);
        throw;
    }
    Finish(counts);
}

bool NoteDeletion::Walk(const QList<quint32> &chosenRows, const InfoZoomAttribute &uniqueIdAttribute,
                        const DeleteNote &deleteNote, Counts &counts)
{
    InfoZoomTable *table = m_window.InfoZoomExtra()->Table();
    // Each progress text lets events run; a view following every deleted row would recount and
    // repaint the whole table per note. It catches up once when the walk ends, however it ends.
    const DisplayPause pause({m_window.InfoZoomExtra()});
    // Asked for every row of the table: a bit per row number answers at once.
    std::vector<bool> chosen(size_t(*std::max_element(chosenRows.begin(), chosenRows.end())) + 1);
    for (const quint32 row : chosenRows)
        chosen[row] = true;
    const auto isChosen = [&chosen](uint32_t row) { return row < chosen.size() && chosen[row]; };
    actlink::clUniqueIDConverter converter;
    InfoZoomObjects rows = table->Objects();
    m_window.SetStatusBarText(QStringLiteral("Einträge werden gelöscht..."));
    const int total = rows.Count();
    Pace pace{m_clock ? m_clock : Clock(&steadyMs)};
    for (int i = 0; i < total;) {
        // Rows not chosen are passed over in one step: nothing happens at them but the count.
        const int passed = rows.Skip(total - i, [&isChosen](uint32_t row) { return !isChosen(row); });
        i += passed;
        if (passed == 0) {
            ++i;
            InfoZoomObject row = rows.NextObject();
            if (row && isChosen(row.row())) {
                DeleteRow(row, uniqueIdAttribute, converter, deleteNote, counts);
                if (counts.deleted + counts.errors == counts.selected)
                    return true;
                Progress(i, rows, counts, pace);
            }
        }
        if (m_window.CancelRequested())
            return false;
        if (i - pace.lastRow >= ProgressEvery)
            Progress(i, rows, counts, pace);
    }
    return true;
}

void NoteDeletion::DeleteRow(InfoZoomObject &row, const InfoZoomAttribute &uniqueIdAttribute,
                             const actlink::clUniqueIDConverter &converter, const DeleteNote &deleteNote,
                             Counts &counts)
{
    if (deleteNote(converter.ToUniqueID(row.Value(uniqueIdAttribute).toString()))) {
        row.Delete();
        ++counts.deleted;
    } else {
        ++counts.errors;
    }
}

// A text that comes too soon after the last one is not even built: the next one shows the counts as
// they are by then, and the end text follows the walk in any case.
void NoteDeletion::Progress(int position, const InfoZoomObjects &rows, const Counts &counts, Pace &pace)
{
    pace.lastRow = position;
    const qint64 now = pace.clock();
    if (pace.shown && now - pace.shownAt < EventsEveryMs)
        return;
    pace.shown = true;
    pace.shownAt = now;
    if (counts.deleted + counts.errors > 0)
        m_window.InfoZoomExtra()->Table()->setStatusText(
            QStringLiteral("Es wurden bisher %1 Einträge von %2 gelöscht... (%3 Fehler)")
                .arg(counts.deleted)
                .arg(counts.selected)
                .arg(counts.errors));
    m_window.SetStatusBarText(QStringLiteral("Einträge werden gelöscht... (%1/%2)").arg(position).arg(rows.Count()));
}

void NoteDeletion::Finish(const Counts &counts)
{
    if (counts.deleted > 0 && modHaupt::Projekt)
        modHaupt::Projekt->DataChanged();
    m_window.UpdateMenus();
    InfoZoomTable *table = m_window.InfoZoomExtra()->Table();
    table->setStatusText(QString());
    table->Refresh();
    m_window.EnableControls(true, false);
}

QString NoteDeletion::Tally(const Counts &counts) const
{
    return QStringLiteral("Es wurden %1 Einträge von %2 gelöscht. (%3 Fehler)")
        .arg(counts.deleted)
        .arg(counts.selected)
        .arg(counts.errors);
}

} // namespace mainwindow
