// Reads a column's description and its value in the current record.
#include "ado/Field.h"

#include "ado/AdoError.h"
#include "ado/RecordsetData.h"

namespace ado {

// The description is read straight from the shared data, so it answers even without a current
// record.
QString Field::Name() const
{
    return m_data->columns[size_t(m_index)].name;
}

DataTypeEnum Field::Type() const
{
    return m_data->columns[size_t(m_index)].type;
}

int Field::NumericScale() const
{
    return m_data->columns[size_t(m_index)].numericScale;
}

int Field::Precision() const
{
    return m_data->columns[size_t(m_index)].precision;
}

QVariant Field::Value() const
{
    // A negative position has no record; a position past the rows is left to the store, which
    // waits for the row or raises.
    if (m_data->position < 0)
        raiseNoCurrentRecord();
    return m_data->rows.value(m_index, m_data->position);
}

StoredCell Field::storedCell() const
{
    if (m_data->position < 0)
        raiseNoCurrentRecord();
    return m_data->rows.cell(m_index, m_data->position);
}

} // namespace ado
