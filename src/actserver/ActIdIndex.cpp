// Where each unique ID of a table file stands, learnt as lookups need it.
#include "ActIdIndex.h"

#include "dbf/Cp1252.h"
#include "dbf/DbfError.h"
#include "dbf/DbfTable.h"

#include <QFile>

#include <sys/stat.h>

namespace actserver {

ActFileStamp ActFileStamp::of(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

size_t qHash(const ActIdIndex::Key &key, size_t seed) noexcept
{
    quint64 head;
    quint32 tail;
    static_assert(sizeof key.bytes == sizeof head + sizeof tail);
    std::memcpy(&head, key.bytes, sizeof head);
    std::memcpy(&tail, key.bytes + sizeof head, sizeof tail);
    return qHashMulti(seed, head, tail);
}

bool ActIdIndex::keyOf(QStringView id, Key *key)
{
    if (id.size() != qsizetype(sizeof key->bytes))
        return false;
    for (qsizetype i = 0; i < id.size(); ++i) {
        const int byte = dbf::Cp1252::byteOf(id[i].unicode());
        if (byte < 0)
            return false;
        key->bytes[i] = char(byte);
    }
    return true;
}

// -1 when the file has no ID column that holds IDs as stored text of their full length.
int ActIdIndex::idColumn(const dbf::DbfTable &file)
{
    const int column = file.fieldIndex(QString::fromLatin1(ActSchema::uniqueIdColumn()));
    if (column < 0)
        return -1;
    const dbf::DbfField &field = file.fields().at(column);
    return field.type == dbf::DbfField::Character && field.length == int(sizeof(Key::bytes)) ? column : -1;
}

qint64 ActIdIndex::find(dbf::DbfTable &file, const Key &id)
{
    const int column = idColumn(file);
    if (column < 0)
        return -1;
    // Fewer records than were read: the file was written anew, and what was learnt means nothing.
    if (m_entries.empty() || file.recordCount() < qint64(m_entries.size()))
        restart(file);
    bool stale = false;
    const auto entry = m_records.constFind(id);
    if (entry != m_records.cend()) {
        if (holds(file, column, entry.value() - 1, id))
            return entry.value() - 1;
        // Deleted or overwritten by someone else since it was read.
        m_records.erase(entry);
        stale = true;
    }
    const qint64 found = lookUp(file, column, id);
    if (found >= 0 || (!stale && isCurrent(file)))
        return found;
    restart(file);
    return lookUp(file, column, id);
}

void ActIdIndex::deleted(const dbf::DbfTable &file, qint64 index, const Key &id, bool wasCurrent)
{
    if (index >= 0 && index < qint64(m_entries.size()))
        m_entries[size_t(index)].live = false;
    m_records.remove(id);
    if (wasCurrent)
        m_stamp = ActFileStamp::of(file.path());
}

bool ActIdIndex::isCurrent(const dbf::DbfTable &file) const
{
    return m_stamp.isValid() && ActFileStamp::of(file.path()) == m_stamp;
}

bool ActIdIndex::holds(dbf::DbfTable &file, int column, qint64 index, const Key &id) const
{
    if (index >= file.recordCount())
        return false;
    try {
        const dbf::DbfRecord record = file.record(index);
        return !record.isDeleted() && std::memcmp(record.raw(column).data(), id.bytes, sizeof id.bytes) == 0;
    } catch (const dbf::DbfError &) {
        return false;
    }
}

qint64 ActIdIndex::lookUp(dbf::DbfTable &file, int column, const Key &id)
{
    const qint64 ahead = readOn(file, column, id);
    return ahead >= 0 ? ahead : hashed(file, column, id);
}

// Compares on from the first record not yet passed to the one that holds id.
qint64 ActIdIndex::readOn(dbf::DbfTable &file, int column, const Key &id)
{
    for (;;) {
        if (m_passed == qint64(m_entries.size()) && !readMore(file, column))
            return -1;
        Entry &entry = m_entries[size_t(m_passed++)];
        if (entry.live && entry.key == id) {
            if (holds(file, column, m_passed - 1, id))
                return m_passed - 1;
            entry.live = false;
        }
    }
}

// Reads the IDs of as many records again as were read so far (a few thousand at first), or of
// the records appended since; false when the file holds no more.
bool ActIdIndex::readMore(dbf::DbfTable &file, int column)
{
    constexpr qint64 kFirstStretch = 4096;
    const qint64 from = qint64(m_entries.size());
    const qint64 count = qMin(qMax(kFirstStretch, from), file.recordCount() - from);
    if (count <= 0)
        return false;
    m_entries.resize(size_t(from + count));
    const qint64 length = file.header().recordLength;
    const int offset = file.fields().at(column).offset;
    const qint64 whole = file.readInParallel(from, count, [&](qint64 first, const char *records, qint64 n) {
        for (qint64 r = 0; r < n; ++r) {
            Entry &entry = m_entries[size_t(first + r)];
            entry.live = records[r * length] != '*';
            std::memcpy(entry.key.bytes, records + r * length + offset, sizeof entry.key.bytes);
        }
    });
    for (qint64 index = from + whole; index < from + count; ++index) {
        Entry &entry = m_entries[size_t(index)];
        try {
            const dbf::DbfRecord record = file.record(index);
            entry.live = !record.isDeleted();
            std::memcpy(entry.key.bytes, record.raw(column).data(), sizeof entry.key.bytes);
        } catch (const dbf::DbfError &) {
            entry.live = false; // a damaged record cannot be found by its ID; the others still can
        }
    }
    return true;
}

// The record of id among the records passed so far, hashing those not hashed yet.
qint64 ActIdIndex::hashed(dbf::DbfTable &file, int column, const Key &id)
{
    if (m_hashed < m_passed)
        m_records.reserve(m_records.size() + (m_passed - m_hashed));
    for (; m_hashed < m_passed; ++m_hashed) {
        const Entry &entry = m_entries[size_t(m_hashed)];
        if (!entry.live)
            continue;
        qint64 &record = m_records[entry.key];
        if (record == 0)
            record = m_hashed + 1;
    }
    const qint64 index = m_records.value(id) - 1;
    return index >= 0 && holds(file, column, index, id) ? index : -1;
}

// Taken before the first record is read: whatever is written while the file is read counts as a
// change, so that the next lookup that finds nothing reads it again.
void ActIdIndex::restart(const dbf::DbfTable &file)
{
    m_entries.clear();
    m_records.clear();
    m_passed = m_hashed = 0;
    m_stamp = ActFileStamp::of(file.path());
}

} // namespace actserver
