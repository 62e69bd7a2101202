// A set of rows of a table.
#include "InfoZoomObjects.h"

#include "InfoZoomObject.h"
#include "TableData.h"

InfoZoomObjects::InfoZoomObjects(std::shared_ptr<TableData> data, Kind kind) : m_data(std::move(data)), m_kind(kind)
{
    take();
}

// Restarts the walk and records the generation it was taken in. All rebuilds the list from every
// alive slot, in slot order; the other kinds copy the table's selection or view list as it is now.
void InfoZoomObjects::take()
{
    m_next = 0;
    m_generation = m_data->generation();
    switch (m_kind) {
    case Kind::All:
        m_rows.clear();
        m_rows.reserve(m_data->liveRowCount());
        for (uint32_t row = 0; row < m_data->rowSlots(); ++row)
            if (m_data->isAlive(row))
                m_rows.push_back(row);
        break;
    case Kind::Selected:
        m_rows = m_data->selectedRows();
        break;
    case Kind::Current:
        m_rows = m_data->viewRows();
        break;
    }
}

void InfoZoomObjects::Reset()
{
    take();
}

int InfoZoomObjects::Count() const
{
    // For All the table's live rows are counted now, so rows added or deleted since take() show;
    // the other kinds count the taken list.
    if (m_kind == Kind::All)
        return int(m_data->liveRowCount());
    return int(m_rows.size());
}

InfoZoomObject InfoZoomObjects::NextObject()
{
    // After the table was emptied or loaded anew, the walk yields only empty handles until Reset
    // takes the rows again.
    if (m_generation != m_data->generation())
        return {};
    while (m_next < m_rows.size()) {
        const uint32_t row = m_rows[m_next++];
        if (m_data->isAlive(row))
            return InfoZoomObject(m_data, row);
    }
    return {};
}

int InfoZoomObjects::Skip(int most, const std::function<bool(uint32_t row)> &pass)
{
    if (m_generation != m_data->generation())
        return 0;
    int passed = 0;
    for (; passed < most && m_next < m_rows.size(); ++m_next) {
        const uint32_t row = m_rows[m_next];
        // A row deleted since the walk began is no step of it, as NextObject passes it by.
        if (!m_data->isAlive(row))
            continue;
        // The loop breaks before m_next moves on, so the rejected row is the one the next
        // NextObject returns.
        if (!pass(row))
            break;
        ++passed;
    }
    return passed;
}

InfoZoomObject InfoZoomObjects::Add()
{
    // The new row is not put into m_rows, so the current walk reaches it only after Reset.
    return InfoZoomObject(m_data, m_data->addRow());
}
