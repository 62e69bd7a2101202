// The reading thread of the external-data transfer.
#include "ADOCellReader.h"

#include "ado/Recordset.h"
#include "infozoom/InfoZoomObject.h"

#include <algorithm>
#include <cstring>

namespace records {

namespace {

// Rows handed over at once, and blocks read ahead at most: enough to keep both threads busy,
// little enough that a cancelled transfer has not converted far for nothing.
constexpr long BlockRows = 256;
// With blocks of 256 rows, at most 16 × 256 = 4096 converted rows wait for the table before hand
// makes the reading thread sleep.
constexpr size_t MaxReadyBlocks = 16;

} // namespace

ADOCellReader::ADOCellReader(ado::Recordset &recordset, const QVector<int> &codes, long rows)
    : m_recordset(recordset), m_codes(codes)
{
    // The thread starts in the constructor's body, so every member (m_block and m_at, declared
    // after m_reader, included) is built before read runs.
    m_reader = std::thread([this, rows] { read(rows); });
}

ADOCellReader::~ADOCellReader()
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock so that a hand waiting for room sees it; read checks it only in hand,
        // so a block being filled is finished first.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

void ADOCellReader::read(long rows)
{
    try {
        const ado::Fields &fields = m_recordset.Fields();
        const int columns = int(m_codes.size());
        for (long left = rows; left > 0;) {
            // Example: rows = 600 gives blocks of 256, 256 and 88 rows.
            const long count = std::min(left, BlockRows);
            Block block = spareBlock();
            // A spare block keeps its capacity, so after the first blocks this reserve seldom
            // allocates.
            block.cells.reserve(size_t(count * columns));
            long r = 0;
            for (; r < count && !m_recordset.Eof(); ++r) {
                for (int i = 0; i < columns; ++i)
                    block.cells.push_back(m_converter.convert(m_codes.at(i), fields.Item(i).storedCell(), block.chars));
                m_recordset.MoveNext();
            }
            // Rows that end before the count the driver gave (an estimate) end the reading.
            left = r < count ? 0 : left - count;
            // An empty block (Eof at once) is not handed; false means the destructor is stopping,
            // and read returns without setting m_done since no reader waits any more.
            if (!block.cells.empty() && !hand(std::move(block)))
                return;
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(m_lock);
        // m_done is still set below, so nextRow wakes and reports the failure once the blocks
        // handed before it are taken.
        m_failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_done = true;
    }
    m_changed.notify_all();
}

// A block the table has taken, its buffers kept, or a new one.
ADOCellReader::Block ADOCellReader::spareBlock()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_spare.empty())
        return Block();
    Block block = std::move(m_spare.back());
    m_spare.pop_back();
    return block;
}

bool ADOCellReader::hand(Block block)
{
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < MaxReadyBlocks; });
        if (m_stopping)
            return false;
        m_ready.push_back(std::move(block));
    }
    m_changed.notify_all();
    return true;
}

const ADOTableCell *ADOCellReader::nextRow()
{
    if (m_at >= m_block.cells.size()) {
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
            // Ready blocks are always drained before the end or a stored failure is reported.
            if (m_ready.empty()) {
                if (m_failure)
                    std::rethrow_exception(m_failure);
                return nullptr;
            }
            // The row returned by the previous call becomes invalid here: its block is emptied,
            // keeping its capacity, and given back for spareBlock.
            m_block.cells.clear();
            m_block.chars.clear();
            m_spare.push_back(std::move(m_block));
            m_block = std::move(m_ready.front());
            m_ready.pop_front();
        }
        // Wakes a hand that waits for a free place in m_ready.
        m_changed.notify_all();
        m_at = 0;
    }
    const ADOTableCell *row = m_block.cells.data() + m_at;
    // Blocks hold whole rows only, so m_at reaches cells.size() exactly at a block's end.
    m_at += size_t(m_codes.size());
    return row;
}

void ADOCellReader::write(InfoZoomObject &row, const InfoZoomAttribute &attribute, const ADOTableCell &cell) const
{
    switch (cell.kind) {
    case ADOTableCell::Whole:
        row.setValue(attribute, cell.bits);
        return;
    case ADOTableCell::Number: {
        double number;
        // Copies the bits back into a double instead of reading the integer through a double
        // pointer.
        std::memcpy(&number, &cell.bits, sizeof number);
        row.setValue(attribute, number);
        return;
    }
    case ADOTableCell::Text:
        // bits is an offset into the current block's chars, so this holds only for cells of the
        // row nextRow returned last.
        row.setValue(attribute, QStringView(m_block.chars.data() + cell.bits, qsizetype(cell.size)));
        return;
    }
}

} // namespace records
