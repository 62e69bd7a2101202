// Where each unique ID of a table file stands, learnt as lookups need it. The ID column is read in
// stretches that double as lookups go further into the file, so that a few lookups near the start
// read a few records and any number of them read the file once in all. Notes are mostly deleted in
// the order the file holds them, so a lookup first compares on from where the last one stopped; the
// IDs it passed go into a hash table only once a lookup asks for one behind it.
//
// Another program may append, delete or move records meanwhile. Each record found is read afresh
// before it is used, records appended since are read as the lookups go on, and a lookup that finds
// nothing reads the whole file again only when the file has changed other than by this process's
// own deletions since it was last read from the start: a note that is gone costs one pass at most.
#pragma once

#include "ActSchema.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstring>
#include <vector>

namespace dbf {
class DbfTable;
} // namespace dbf

namespace actserver {

// The size and modification time of a file, to tell whether anyone has written to it since.
struct ActFileStamp
{
    qint64 size = -1;
    qint64 mtimeNs = -1;

    // An invalid stamp (never equal to another) when the file cannot be looked at.
    static ActFileStamp of(const QString &path);
    bool isValid() const { return size >= 0; }
    bool operator==(const ActFileStamp &o) const { return isValid() && size == o.size && mtimeNs == o.mtimeNs; }
    bool operator!=(const ActFileStamp &o) const { return !(*this == o); }
};

class ActIdIndex
{
public:
    // The bytes of an ID column, in Windows-1252.
    struct Key
    {
        char bytes[ActSchema::kIdLength];
        bool operator==(const Key &o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    // False when the ID is not 12 characters that Windows-1252 can store: no record can hold it.
    static bool keyOf(QStringView id, Key *key);

    // The index of a live record of file (refreshed by the caller) whose unique ID is id; -1 when
    // there is none.
    qint64 find(dbf::DbfTable &file, const Key &id);
    // This process has just deleted the record at index, of id. wasCurrent: nobody else had written
    // to the file since it was last looked at (ask isCurrent() before the write).
    void deleted(const dbf::DbfTable &file, qint64 index, const Key &id, bool wasCurrent);
    bool isCurrent(const dbf::DbfTable &file) const;

private:
    // A record's ID as it was read, and whether the record was live then.
    struct Entry
    {
        Key key;
        bool live;
    };

    static int idColumn(const dbf::DbfTable &file);
    bool holds(dbf::DbfTable &file, int column, qint64 index, const Key &id) const;
    qint64 lookUp(dbf::DbfTable &file, int column, const Key &id);
    qint64 readOn(dbf::DbfTable &file, int column, const Key &id);
    bool readMore(dbf::DbfTable &file, int column);
    qint64 hashed(dbf::DbfTable &file, int column, const Key &id);
    void restart(const dbf::DbfTable &file);

    // Every record read so far, by index.
    std::vector<Entry> m_entries;
    // Records [0, m_passed) were compared by a lookup; [0, m_hashed) are in m_records.
    qint64 m_passed = 0;
    qint64 m_hashed = 0;
    // Record index + 1 (0 stands for "no entry", which operator[] inserts) of the first live record
    // of each ID.
    QHash<Key, qint64> m_records;
    // The file as it was when it was last read from its first record on, moved on by this
    // process's own deletions.
    ActFileStamp m_stamp;
};

size_t qHash(const ActIdIndex::Key &key, size_t seed = 0) noexcept;

} // namespace actserver
