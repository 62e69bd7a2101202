// The reading thread of a recordset's rows.
#include "ado/BackgroundFetch.h"

#include "ado/AdoError.h"
#include "ado/Connection.h"
#include "ado/FetchedRows.h"
#include "ado/OdbcResultReader.h"
#include "ado/OdbcStatement.h"

#include <algorithm>
#include <system_error>

namespace ado {

BackgroundFetch::BackgroundFetch(Connection &connection, std::unique_ptr<OdbcStatement> statement,
                                 std::unique_ptr<OdbcResultReader> reader, FetchedRows &rows, qsizetype count)
    : m_connection(&connection), m_statement(std::move(statement)), m_reader(std::move(reader)), m_rows(rows)
{
    try {
        // The thread starts inside the constructor, after the initializer list has set every
        // member that read uses.
        m_thread = s_startThread([this, count] { read(count); });
    } catch (const std::system_error &failure) {
        // A thread that cannot start becomes a provider failure with the system's description. The
        // constructor then throws before registering with the connection.
        raise(kErrProviderFailure, QString::fromLocal8Bit(failure.what()));
    }
    // Known to the connection only once the thread runs: a reading that never started leaves
    // nothing behind there.
    m_connection->m_fetches.push_back(this);
}

BackgroundFetch::~BackgroundFetch()
{
    // stop joins the thread after the block in flight. finish then has no thread to join and frees
    // the reader before the statement.
    stop();
    finish();
    // Removes this reading from the connection's list; skipped when m_connection is null.
    if (m_connection) {
        std::vector<BackgroundFetch *> &fetches = m_connection->m_fetches;
        fetches.erase(std::remove(fetches.begin(), fetches.end(), this), fetches.end());
    }
}

void BackgroundFetch::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    // The reader unbinds its buffers from the statement, so it goes first.
    m_reader.reset();
    m_statement.reset();
}

void BackgroundFetch::stop(std::exception_ptr cutShort)
{
    if (!m_thread.joinable())
        return;
    // Written before the atomic store to m_stopping, so the thread that sees the flag also sees
    // the exception.
    m_cutShort = std::move(cutShort);
    m_stopping = true;
    m_thread.join();
}

bool BackgroundFetch::readRows(OdbcResultReader &reader, FetchedRows &rows, qsizetype count,
                               const std::atomic<bool> *stopping)
{
    for (qsizetype left = count; left > 0;) {
        // Checked once per block, so a stop takes effect only after the block in flight.
        if (stopping && *stopping)
            return false;
        std::vector<ColumnData> block = reader.emptyColumns();
        // Each read asks for at most kBlockRows rows. If kBlockRows were 1000, a count of 2500
        // would ask for 1000, 1000 and 500.
        const bool more = s_readBlock(reader, block, std::min(left, FetchedRows::kBlockRows));
        // The first column's size is the row count of the block; empty blocks are not added.
        const qsizetype read = block.front().size();
        if (read > 0)
            rows.add(std::move(block));
        left -= read;
        // When more is false the result has ended, and the loop stops even if count is not
        // reached.
        if (!more)
            break;
    }
    return true;
}

bool BackgroundFetch::readBlock(OdbcResultReader &reader, std::vector<ColumnData> &block, qsizetype rows)
{
    return reader.read(block, rows);
}

void BackgroundFetch::read(qsizetype count)
{
    try {
        const bool complete = readRows(*m_reader, m_rows, count, &m_stopping);
        // A stopped reading finishes with m_cutShort, which is null unless stop was given one.
        m_rows.finish(complete ? nullptr : m_cutShort);
    } catch (...) {
        // Any exception of the reader finishes the rows with that exception.
        m_rows.finish(std::current_exception());
    }
}

} // namespace ado
