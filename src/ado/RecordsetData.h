// The rows of an opened recordset and its current position, shared by the recordset and its fields.
#pragma once

#include "ado/ColumnInfo.h"
#include "ado/FetchedRows.h"

#include <vector>

namespace ado {

struct RecordsetData
{
    // announcedRows: as for FetchedRows.
    RecordsetData(std::vector<ColumnInfo> described, qsizetype announcedRows)
        : columns(std::move(described)), rows(announcedRows)
    {
    }

    std::vector<ColumnInfo> columns;
    FetchedRows rows;
    qsizetype position = 0; // 0-based; the first row not there means EOF
};

} // namespace ado
