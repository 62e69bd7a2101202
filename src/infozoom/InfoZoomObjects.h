// A set of rows: every row of the table (Objects), the selected rows of the view (SelectedObjects)
// or the rows of the view in view order (CurrentObjects). Walked by Reset, then Count times
// NextObject. The rows are taken when the set is made and again at each Reset, so deleting the
// row just visited does not disturb the walk; Count of the whole table counts its rows now.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InfoZoomObject;
class TableData;

class InfoZoomObjects
{
public:
    enum class Kind { All, Selected, Current };

    InfoZoomObjects(std::shared_ptr<TableData> data, Kind kind);

    void Reset();
    int Count() const;
    // The next row of the walk; the empty handle after the last one.
    InfoZoomObject NextObject();
    // Passes over the next rows of the walk for whose row numbers pass answers true, at most `most`
    // of them, as that many NextObject calls would; returns how many it passed over. A walk that
    // acts on a few rows of a large table need not make a handle for every row.
    int Skip(int most, const std::function<bool(uint32_t row)> &pass);
    // Adds a new row to the table (at the end of every set) and returns it.
    InfoZoomObject Add();

private:
    void take();

    std::shared_ptr<TableData> m_data;
    Kind m_kind;
    std::vector<uint32_t> m_rows;
    size_t m_next = 0;
    quint64 m_generation = 0;
};
