// Hands rows from the reading thread to the reader of a recordset.
#include "ado/FetchedRows.h"

#include "ado/AdoError.h"

namespace ado {

// With a count, the slots are made up front: 10000 rows give (10000 + 4095) / 4096 = 3 slots; with
// -1 the vector starts empty and grows.
FetchedRows::FetchedRows(qsizetype announcedRows) : m_announcedRows(announcedRows)
{
    if (m_announcedRows >= 0)
        m_blocks.resize(size_t((announcedRows + kBlockRows - 1) / kBlockRows));
}

// Only one thread adds, so m_added needs no lock. The block is stored before m_ready grows, so a
// reader that sees the larger count through count()'s acquire load also sees the block. A block
// with no columns adds 0 rows.
void FetchedRows::add(std::vector<ColumnData> block)
{
    const qsizetype rows = block.empty() ? 0 : block.front().size();
    const bool announced = m_announcedRows >= 0;
    Q_ASSERT(!announced || m_added < m_blocks.size());
    if (announced)
        m_blocks[m_added] = std::move(block);
    else
        m_blocks.push_back(std::move(block));
    ++m_added;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Raised under the lock, so arrived cannot test the old count and then miss the wake-up.
        m_ready.store(m_ready.load(std::memory_order_relaxed) + rows, std::memory_order_release);
    }
    m_changed.notify_all();
}

void FetchedRows::finish(std::exception_ptr failure)
{
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_finished = true;
        m_failure = failure;
    }
    m_changed.notify_all();
}

qsizetype FetchedRows::total() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const qsizetype ready = m_ready.load(std::memory_order_relaxed);
    // Before the end, at least the announced count; with -1 that is just the rows added.
    return m_finished ? ready : qMax(m_announcedRows, ready);
}

bool FetchedRows::arrived(qsizetype row) const
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Rows that came before a failure are still served; the failure is rethrown only for a row
    // beyond them.
    m_changed.wait(lock, [&] { return row < m_ready.load(std::memory_order_relaxed) || m_finished; });
    if (row < m_ready.load(std::memory_order_relaxed))
        return true;
    if (m_failure)
        std::rethrow_exception(m_failure);
    return false;
}

void FetchedRows::waitFor(qsizetype row) const
{
    if (!arrived(row))
        raiseNoCurrentRecord();
}

} // namespace ado
