// The table object of the table component.
#include "InfoZoomTable.h"

#include "TableData.h"
#include "TableErrors.h"
#include "TableFile.h"
#include "TablePrinter.h"

#include <QMetaObject>
#include <algorithm>

namespace {

int clampComponent(int v)
{
    // Out-of-range colour parts are pinned, not refused: 300 becomes 255 and -5 becomes 0.
    return std::clamp(v, 0, 255);
}

void checkFileType(const QString &type)
{
    // Only "fox" is accepted, in any case ("FOX" passes); any other type raises InvalidCall before
    // anything is written or encoded.
    if (type.compare(QLatin1String("fox"), Qt::CaseInsensitive) != 0)
        TableErrors::raise(TableErrors::InvalidCall,
                           QStringLiteral("Das Dateiformat \"%1\" wird nicht unterstützt.").arg(type));
}

} // namespace

InfoZoomTable::InfoZoomTable(QObject *parent)
    : QObject(parent), m_data(std::make_shared<TableData>()), m_printer(std::make_unique<TablePrinter>())
{
    // Six colour slots; setColor replaces one of them by its slot number.
    m_colors = {QColor(127, 127, 127), QColor(202, 202, 255), QColor(240, 240, 248),
                QColor(183, 183, 255), QColor(195, 195, 195), QColor(172, 172, 172)};
    // The state the main window leaves an emptied table in, but with values shown.
    m_options.fill(true);
    // Options are indexed by letter, 'A' at 0: 'B' goes to 1 and 'M' to 12; every other option
    // stays on.
    for (char off : {'B', 'C', 'D', 'E', 'I', 'K', 'M'})
        m_options[off - 'A'] = false;
    // Every change of the content comes back through contentTouched, which folds many changes into
    // one repaint.
    m_data->setChangeListener([this] { contentTouched(); });
}

InfoZoomTable::~InfoZoomTable()
{
    // Handles may keep the content alive; it must not call back into a table that is gone.
    m_data->close();
}

void InfoZoomTable::setStatusText(const QString &text)
{
    m_statusText = text;
    emit statusTextChanged(text);
}

void InfoZoomTable::Refresh()
{
    // With the display off nothing is signalled; enabling the display catches the view up instead.
    if (m_displayEnabled)
        emit contentChanged();
}

void InfoZoomTable::NewTable()
{
    // The status is cleared only when there is one, so an empty status gives no extra signal.
    m_data->clearAll();
    // The status of the table that was there (a load that failed, say) does not belong to the new one.
    if (!m_statusText.isEmpty())
        setStatusText(QString());
}

void InfoZoomTable::setDisplayOption(int index, bool on)
{
    // at() throws for an index out of range before anything changes; setting the value an option
    // already has emits nothing.
    if (m_options.at(index) == on)
        return;
    m_options[index] = on;
    emit appearanceChanged();
}

void InfoZoomTable::UpdateView()
{
    // Marks the view as current and unmutes the listener that contentTouched muted while the
    // display was off.
    m_viewUpdated = true;
    m_data->setListenerMuted(false);
    emit contentChanged();
}

void InfoZoomTable::setDisplayEnabled(bool on)
{
    if (m_displayEnabled == on)
        return;
    m_displayEnabled = on;
    // Values are settled and the listener unmuted first, so the repaint below sees settled values
    // and later changes are heard again.
    if (on) {
        m_data->settleValues();
        m_data->setListenerMuted(false);
    }
    // Only when changes came in while the display was off is the view updated; turning the display
    // on after no changes repaints nothing.
    if (on && !m_viewUpdated)
        UpdateView();
}

void InfoZoomTable::setColor(int slot, int r, int g, int b)
{
    // Each part is pinned to 0..255: (300, -5, 128) gives (255, 0, 128).
    m_colors[slot] = QColor(clampComponent(r), clampComponent(g), clampComponent(b));
    emit appearanceChanged();
}

void InfoZoomTable::contentTouched()
{
    // Only the first change while the display is off arrives here; muting the listener stops the
    // rest from calling back.
    if (!m_displayEnabled) {
        // Nothing more to learn from further changes until the display is back or UpdateView runs.
        m_viewUpdated = false;
        m_data->setListenerMuted(true);
        return;
    }
    // Many changes in a row (a fill, a walk that deletes rows) give one repaint.
    if (m_updatePending)
        return;
    // The flag is set before the call is queued, so every change until the event loop runs it adds
    // nothing more.
    m_updatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // catchUpView clears the flag, so a repaint still queued after it does nothing.
            if (!m_updatePending)
                return; // the view caught up already
            m_updatePending = false;
            if (m_displayEnabled)
                emit contentChanged();
        },
        Qt::QueuedConnection);
}

// Repaints at once rather than through the queue, and cancels any queued repaint; with the display
// off it does nothing.
void InfoZoomTable::catchUpView()
{
    if (!m_displayEnabled)
        return;
    m_updatePending = false;
    if (!m_viewUpdated)
        UpdateView();
    else
        emit contentChanged();
}

InfoZoomObjects InfoZoomTable::Objects() const
{
    // Each call makes a new set that takes the rows as they are now.
    return InfoZoomObjects(m_data, InfoZoomObjects::Kind::All);
}

InfoZoomObjects InfoZoomTable::SelectedObjects() const
{
    return InfoZoomObjects(m_data, InfoZoomObjects::Kind::Selected);
}

InfoZoomObjects InfoZoomTable::CurrentObjects() const
{
    return InfoZoomObjects(m_data, InfoZoomObjects::Kind::Current);
}

void InfoZoomTable::DeleteAllObjects()
{
    m_data->deleteAllRows();
}

InfoZoomAttributes InfoZoomTable::Attributes() const
{
    // The set shares ownership of the root node, through shared_from_this.
    return InfoZoomAttributes(m_data->root()->shared_from_this());
}

InfoZoomAttributeList InfoZoomTable::AttributeList() const
{
    return InfoZoomAttributeList(m_data);
}

InfoZoomAttributeNode InfoZoomTable::AttributeItem(int index) const
{
    return AttributeList().Item(index);
}

// The two flags are not used; a missing node, or one of another table, raises before anything is
// removed.
void InfoZoomTable::DeleteAttribute(const InfoZoomAttributeNode &attribute, bool, bool)
{
    AttributeNodeData *node = attribute.data();
    if (!node || node->table != m_data.get())
        TableErrors::raiseAttributeGone();
    m_data->removeNode(node);
}

void InfoZoomTable::LoadFile(const QString &path, int, int, int, int, const QString &, int)
{
    // Only the path is used; the other arguments are ignored.
    TableFile::load(*m_data, path);
}

void InfoZoomTable::SaveFile(const QString &path, const QString &type, const QString &, int)
{
    checkFileType(type);
    TableFile::save(*m_data, path);
}

QByteArray InfoZoomTable::FileContent(const QString &type)
{
    checkFileType(type);
    return TableFile::encode(*m_data);
}

void InfoZoomTable::ResetSelection()
{
    m_data->resetSelection();
}

bool InfoZoomTable::CanMark() const
{
    return m_data->canMark();
}

void InfoZoomTable::Mark()
{
    m_data->mark();
}

void InfoZoomTable::ClearMarks()
{
    m_data->clearMarks();
}

void InfoZoomTable::Zoom()
{
    m_data->zoom();
}

bool InfoZoomTable::CanExclude() const
{
    return m_data->canExclude();
}

void InfoZoomTable::Exclude()
{
    m_data->exclude();
}

bool InfoZoomTable::CanZoomBack() const
{
    return m_data->canGoBack();
}

bool InfoZoomTable::CanZoomForward() const
{
    return m_data->canGoForward();
}

void InfoZoomTable::ZoomBack()
{
    m_data->goBack();
}

void InfoZoomTable::ZoomForward()
{
    m_data->goForward();
}

void InfoZoomTable::ShowAll()
{
    m_data->showAll();
}

QString InfoZoomTable::QueryText() const
{
    return m_data->queryText();
}

void InfoZoomTable::SortBy(const InfoZoomAttribute &attribute, bool ascending)
{
    AttributeNodeData *node = attribute.data();
    // Unlike DeleteAttribute, a missing node is passed on to sortBy; only a node of another table
    // raises here.
    if (node && node->table != m_data.get())
        TableErrors::raiseAttributeGone();
    m_data->sortBy(node, ascending);
}

QString InfoZoomTable::PrintOut()
{
    // The printer gets this table and the dialog parent, and its text is returned as it is.
    return m_printer->printOut(*this, m_dialogParent);
}

void InfoZoomTable::PrintPreview()
{
    m_printer->preview(*this, m_dialogParent);
}

void InfoZoomTable::PrintSetup()
{
    m_printer->pageSetup(m_dialogParent);
}

void InfoZoomTable::notifyCommand(const QString &kind, const QString &command, const QString &detail)
{
    // The table's own name is added as the source of each notification.
    emit notify(kind, command, detail, QStringLiteral("InfoZoomTable"));
}
