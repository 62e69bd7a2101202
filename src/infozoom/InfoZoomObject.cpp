// One row (object) of a table.
#include "InfoZoomObject.h"

#include "InfoZoomAttribute.h"
#include "TableData.h"
#include "TableErrors.h"

// The generation is taken when the handle is made; emptying or loading the table anew changes the
// table's generation, and that is how isAlive tells a handle made before it.
InfoZoomObject::InfoZoomObject(std::shared_ptr<TableData> data, uint32_t row)
    : m_data(std::move(data)), m_row(row), m_generation(m_data->generation())
{
}

bool InfoZoomObject::isAlive() const
{
    // A handle is alive only while it holds a table, that table's generation still equals the one
    // taken at construction, and its row slot is still alive; a default-made handle holds no table
    // and is never alive.
    return m_data && m_data->generation() == m_generation && m_data->isAlive(m_row);
}

TableData &InfoZoomObject::table() const
{
    // Every member below goes through here first, so a dead handle raises before its attribute is
    // even looked at.
    if (!isAlive())
        TableErrors::raiseObjectGone();
    return *m_data;
}

AttributeNodeData &InfoZoomObject::column(const InfoZoomAttribute &attribute) const
{
    AttributeNodeData *node = attribute.data();
    // The attribute must have a node, and that node must belong to this handle's own table; an
    // attribute of another table raises as a vanished one.
    if (!node || node->table != m_data.get())
        TableErrors::raiseAttributeGone();
    return *node;
}

QVariant InfoZoomObject::Value(const InfoZoomAttribute &attribute) const
{
    const TableData &t = table();
    return t.value(&column(attribute), m_row);
}

void InfoZoomObject::setValue(const InfoZoomAttribute &attribute, const QVariant &value)
{
    TableData &t = table();
    t.setValue(&column(attribute), m_row, value);
}

void InfoZoomObject::setValue(const InfoZoomAttribute &attribute, const QString &text)
{
    // Passed on as a view, so the text reaches putText without a QVariant in between.
    setValue(attribute, QStringView(text));
}

void InfoZoomObject::setValue(const InfoZoomAttribute &attribute, QStringView text)
{
    TableData &t = table();
    AttributeNodeData &node = column(attribute);
    t.putText(&node, m_row, text);
}

void InfoZoomObject::setWhole(const InfoZoomAttribute &attribute, qint64 whole)
{
    TableData &t = table();
    AttributeNodeData &node = column(attribute);
    t.putWhole(&node, m_row, whole);
}

void InfoZoomObject::setValue(const InfoZoomAttribute &attribute, double number)
{
    TableData &t = table();
    AttributeNodeData &node = column(attribute);
    t.putNumber(&node, m_row, number);
}

bool InfoZoomObject::IsSelected(const InfoZoomAttribute &attribute) const
{
    TableData &t = table();
    // Called only for its check: the answer depends on the row alone, whatever the attribute.
    column(attribute);
    return t.isRowSelected(m_row);
}

void InfoZoomObject::Delete()
{
    table().deleteRow(m_row);
}
