// Reads the rows of an executed statement on a thread of its own, so that the rows already read
// can be taken while the rest arrive.
#pragma once

#include <QtGlobal>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ado {

class ColumnData;
class Connection;
class FetchedRows;
class OdbcResultReader;
class OdbcStatement;

// The statement is used by the reading thread alone until the reading ends; its connection waits
// for that, or stops it, before it runs another statement or closes.
class BackgroundFetch final
{
public:
    // Reads `count` rows through reader (described, on statement) into rows, and finishes rows
    // with what the reading met. Error: a thread that cannot start, as the system describes it;
    // the connection then knows nothing of this reading.
    BackgroundFetch(Connection &connection, std::unique_ptr<OdbcStatement> statement,
                    std::unique_ptr<OdbcResultReader> reader, FetchedRows &rows, qsizetype count);
    // Stops the reading.
    ~BackgroundFetch();
    BackgroundFetch(const BackgroundFetch &) = delete;
    BackgroundFetch &operator=(const BackgroundFetch &) = delete;

    // Waits until every row is read, then frees the statement.
    void finish();
    // Stops the reading after the block in flight; the statement is freed by finish. The rows not
    // read then are missing: they end the rows, or, given cutShort, raise it where they are asked for.
    void stop(std::exception_ptr cutShort = nullptr);

    // Reads up to count rows through reader into rows, block by block, until the result ends or
    // *stopping is set; rows is not finished here. False when *stopping ended the reading.
    static bool readRows(OdbcResultReader &reader, FetchedRows &rows, qsizetype count,
                         const std::atomic<bool> *stopping = nullptr);

    // What the reading does through a driver and the system, and the test seams that stand in for
    // a driver or a system that misbehaves (a block that ends or fails early, no thread to start).
    static std::thread startThread(std::function<void()> work) { return std::thread(std::move(work)); }
    static bool readBlock(OdbcResultReader &reader, std::vector<ColumnData> &block, qsizetype rows);
    static inline std::thread (*s_startThread)(std::function<void()> work) = &startThread;
    static inline bool (*s_readBlock)(OdbcResultReader &reader, std::vector<ColumnData> &block,
                                      qsizetype rows) = &readBlock;

private:
    friend class Connection;

    void read(qsizetype count);

    Connection *m_connection;
    std::unique_ptr<OdbcStatement> m_statement;
    std::unique_ptr<OdbcResultReader> m_reader;
    FetchedRows &m_rows;
    std::exception_ptr m_cutShort; // written before m_stopping is set, read after it was seen
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace ado
