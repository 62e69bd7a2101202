// One table of an open ACT! database with a cursor over its records.
#include "ACTTable.h"

#include "ActDatabaseState.h"
#include "ActError.h"
#include "dbf/DbfError.h"
#include "dbf/DbfTable.h"
#include "dbf/DbfWriter.h"
#include "platform/VbError.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace actserver {

// m_path is built from m_database after the move, which works because m_database is declared, and
// so initialised, before m_path. The table file itself is opened only later, by ensureOpen.
ACTTable::ACTTable(std::shared_ptr<const ActDatabaseState> database, ActTableKind kind)
    : m_database(std::move(database)), m_def(&ActSchema::table(kind)), m_path(m_database->files.tableFile(kind))
{
}

ACTTable::~ACTTable() = default;

bool ACTTable::sessionOpen() const
{
    return m_database->open;
}

// Every public call ends here. Error() is true for any code other than Success, so NoMoreData at
// the end of the table also counts as an error.
void ACTTable::setResult(long code)
{
    m_lastError = code;
    m_error = code != ActError::Success;
}

// The code is stored before throwing, so LastError still holds it for a caller that catches the
// VbError.
void ACTTable::fail(long code, const QString &description)
{
    setResult(code);
    throw platform::VbError(code, description, QStringLiteral("ACTTable"));
}

// False (with DBNotOpen) once the database was closed; throws when the file cannot be opened.
bool ACTTable::ensureOpen()
{
    if (!sessionOpen()) {
        setResult(ActError::DBNotOpen);
        return false;
    }
    // The reader and its bindings are kept once made. Later calls call refresh on them to pick up
    // changes made by others.
    if (m_file)
        return true;
    try {
        auto file = std::make_unique<dbf::DbfTable>(m_path);
        // Tables are mostly read from the first record to the last.
        file->setReadAhead(true);
        // bind fills m_available with one flag per binding. bindingOf skips bindings whose flag is
        // false.
        m_bindings = ActFieldReader::bind(*m_def, *file, &m_available);
        // m_file is set only after bind succeeds, so a failed open leaves it null and the next
        // call tries again.
        m_file = std::move(file);
    } catch (const dbf::DbfError &e) {
        fail(ActError::DBOpenFailed, e.message());
    }
    return true;
}

ACTFields ACTTable::Fields()
{
    if (!ensureOpen())
        fail(ActError::DBNotOpen, QStringLiteral("Die ACT!-Datenbank ist nicht geöffnet."));
    setResult(ActError::Success);
    return ACTFields(m_def, m_available);
}

long ACTTable::RecordCount()
{
    if (!ensureOpen())
        fail(ActError::DBNotOpen, QStringLiteral("Die ACT!-Datenbank ist nicht geöffnet."));
    try {
        m_file->refresh();
    } catch (const dbf::DbfError &e) {
        fail(ActError::DBDataCorrupt, e.message());
    }
    // Counting means reading the whole file; a file that has not changed since keeps its count.
    const ActFileStamp stamp = ActFileStamp::of(m_path);
    // Both the stamp and the record count must match. Delete and an unreadable stamp set
    // m_countedRecords to -1, which no record count equals, so the next call recounts.
    if (stamp == m_countedStamp && m_countedRecords == m_file->recordCount()) {
        setResult(ActError::Success);
        return m_liveCount;
    }
    const long count = long(m_file->countUndeleted());
    m_liveCount = count;
    m_countedRecords = stamp.isValid() ? m_file->recordCount() : -1;
    m_countedStamp = stamp;
    setResult(ActError::Success);
    return count;
}

// A record whose bytes cannot even be fetched counts as present, so that reading it reports the fault.
bool ACTTable::isLive(qint64 index)
{
    try {
        return !m_file->record(index).isDeleted();
    } catch (const dbf::DbfError &) {
        return true;
    }
}

qint64 ACTTable::nextLive(qint64 from)
{
    const qint64 count = m_file->recordCount();
    // A negative start is clamped to 0. When no live record follows, the count is returned, which
    // IsEOF treats as past the end.
    for (qint64 i = qMax<qint64>(from, 0); i < count; ++i)
        if (isLive(i))
            return i;
    return count;
}

void ACTTable::MoveFirst()
{
    if (!ensureOpen())
        fail(ActError::DBNotOpen, QStringLiteral("Die ACT!-Datenbank ist nicht geöffnet."));
    try {
        m_file->refresh();
    } catch (const dbf::DbfError &e) {
        fail(ActError::DBDataCorrupt, e.message());
    }
    // refresh comes first so that records appended since the file was opened are scanned too.
    m_pos = nextLive(0);
    setResult(IsEOF() ? ActError::NoMoreData : ActError::Success);
}

void ACTTable::MoveNext()
{
    // MoveNext does not refresh. Without an open file there is no cursor, so it only reports the
    // state.
    if (!m_file) {
        setResult(sessionOpen() ? ActError::NoMoreData : ActError::DBNotOpen);
        return;
    }
    // For example, with record 0 live, 1 deleted and 2 live, MoveNext from 0 calls nextLive(1),
    // which returns 2.
    if (!IsEOF())
        m_pos = nextLive(m_pos + 1);
    setResult(IsEOF() ? ActError::NoMoreData : ActError::Success);
}

bool ACTTable::IsEOF() const
{
    // m_pos starts at -1, so the table is at EOF until MoveFirst or GoTo places the cursor.
    return !m_file || m_pos < 0 || m_pos >= m_file->recordCount();
}

int ACTTable::bindingOf(qint16 id) const
{
    // The first binding with this id whose field the file actually holds wins.
    for (int b = 0; b < m_bindings.size(); ++b)
        if (m_bindings.at(b).def->id == id && m_available.at(b))
            return b;
    return -1;
}

const QVector<int> &ACTTable::resolve(const QVector<qint16> &ids)
{
    // Callers that ask for the same ids on every record resolve them only once.
    if (ids != m_lastIds || m_lastMap.size() != ids.size()) {
        m_lastIds = ids;
        m_lastMap.resize(ids.size());
        for (int i = 0; i < ids.size(); ++i)
            m_lastMap[i] = bindingOf(ids.at(i));
    }
    return m_lastMap;
}

void ACTTable::GetDataEx(const QVector<qint16> &ids, QStringList &values)
{
    if (values.size() != ids.size())
        values.resize(ids.size());
    auto clearAll = [&values] {
        for (QString &v : values)
            v.resize(0);
    };
    // ensureOpen is not called here. Without an open file IsEOF is true, so the result is
    // NoMoreData or DBNotOpen.
    if (!sessionOpen() || IsEOF()) {
        clearAll();
        setResult(sessionOpen() ? ActError::NoMoreData : ActError::DBNotOpen);
        return;
    }
    const QVector<int> &map = resolve(ids);
    long code = ActError::Success;
    try {
        const dbf::DbfRecord record = m_file->record(m_pos);
        // The first byte of a dBase record is its deletion flag: a blank for live, an asterisk for
        // deleted. Any other byte means the record is damaged.
        const char flag = record.bytes().at(0);
        if (flag != ' ' && flag != '*') {
            clearAll();
            setResult(ActError::DBDataCorrupt);
            return;
        }
        for (int i = 0; i < map.size(); ++i) {
            const int b = map.at(i);
            if (b < 0) {
                values[i].resize(0);
                // InvalidField is kept only while nothing worse was found. For ids {unknown,
                // corrupt} the result is DBDataCorrupt, and for {corrupt, unknown} it stays
                // DBDataCorrupt.
                if (code == ActError::Success)
                    code = ActError::InvalidField;
            } else if (!ActFieldReader::read(*m_file, record, m_bindings.at(b), values[i])) {
                code = ActError::DBDataCorrupt;
            }
        }
    } catch (const dbf::DbfError &e) {
        clearAll();
        // Only an I/O failure maps to IOFailed. Every other reader error counts as corrupt data.
        code = e.kind() == dbf::DbfError::Kind::Io ? ActError::IOFailed : ActError::DBDataCorrupt;
    }
    setResult(code);
}

QString ACTTable::Data(qint16 id)
{
    QStringList values;
    GetDataEx(QVector<qint16>{id}, values);
    return values.value(0);
}

bool ACTTable::readColumnText(const char *column, QString *out)
{
    out->clear();
    if (IsEOF()) {
        setResult(sessionOpen() ? ActError::NoMoreData : ActError::DBNotOpen);
        return false;
    }
    // The column is looked up by its name in the file, not through the bindings. This lets it read
    // columns outside the schema's field list.
    const int index = m_file->fieldIndex(QString::fromLatin1(column));
    if (index < 0) {
        setResult(ActError::InvalidField);
        return false;
    }
    try {
        *out = m_file->record(m_pos).text(index);
    } catch (const dbf::DbfError &) {
        setResult(ActError::DBDataCorrupt);
        return false;
    }
    setResult(ActError::Success);
    return true;
}

bool ACTTable::currentId(QString *id)
{
    return readColumnText(ActSchema::uniqueIdColumn(), id);
}

void ACTTable::GoTo(const QString &uniqueId)
{
    if (!ensureOpen())
        return;
    // A longer ID cannot match and fails at once. A shorter one is padded with blanks, so "AB"
    // becomes "AB" followed by ten blanks.
    if (uniqueId.size() > ActSchema::kIdLength) {
        setResult(ActError::InvalidId);
        return;
    }
    const QString id = uniqueId.leftJustified(ActSchema::kIdLength, QLatin1Char(' '));
    try {
        m_file->refresh();
    } catch (const dbf::DbfError &e) {
        fail(ActError::DBDataCorrupt, e.message());
    }
    ActIdIndex::Key key;
    // keyOf rejects an ID with a character that has no Windows-1252 byte, and that ID gives -1 as
    // well.
    const qint64 found = ActIdIndex::keyOf(id, &key) ? m_ids.find(*m_file, key) : -1;
    if (found < 0) {
        setResult(ActError::InvalidId);
        return;
    }
    m_pos = found;
    setResult(ActError::Success);
}

void ACTTable::Delete()
{
    if (!ensureOpen())
        return;
    QString id;
    try {
        m_file->refresh();
    } catch (const dbf::DbfError &) {
        setResult(ActError::IOFailed);
        return;
    }
    if (IsEOF()) {
        setResult(ActError::NoMoreData);
        return;
    }
    // isLive also returns true when the record cannot be fetched, so such a record still gets
    // marked deleted.
    if (!isLive(m_pos)) {
        setResult(ActError::DataDeleted);
        return;
    }
    ActIdIndex::Key key;
    // Both the key and whether the index matched the file are taken before the write. deleted()
    // then restamps the index only if it was current, so this table's own delete does not force a
    // full re-read on the next lookup.
    const bool keyed = currentId(&id) && ActIdIndex::keyOf(id, &key);
    const bool indexCurrent = m_ids.isCurrent(*m_file);
    try {
        // The writer is created on first delete and kept for later ones.
        if (!m_writer)
            m_writer = std::make_unique<dbf::DbfWriter>(m_path);
        m_writer->setDeleted(m_pos, true);
        m_file->refresh();
    } catch (const dbf::DbfError &) {
        setResult(ActError::IOFailed);
        return;
    }
    // The write has changed the modification time already; set it explicitly all the same, so that
    // whoever compares file times (the data overview) sees the change.
    ::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), nullptr, 0);
    if (keyed)
        m_ids.deleted(*m_file, m_pos, key, indexCurrent);
    // Forces the next RecordCount to count again.
    m_countedRecords = -1;
    setResult(ActError::Success);
}

QString ACTTable::FirstScheduledWith()
{
    // The list is reset first, so after any failure NextScheduledWith returns "".
    m_scheduled.clear();
    m_scheduledPos = 0;
    QString id;
    if (m_def->kind != ActTableKind::Activity) {
        setResult(ActError::Unsupported);
        return QString();
    }
    if (!currentId(&id))
        return QString();
    try {
        // The contacts come from the relation table's file, looked up by the activity's unique ID.
        m_scheduled = m_schedules.contactsOf(m_database->files.tableFile(ActTableKind::Relation), id);
    } catch (const dbf::DbfError &) {
        setResult(ActError::IOFailed);
        return QString();
    }
    return NextScheduledWith();
}

QString ACTTable::NextScheduledWith()
{
    // Non-activity tables keep reporting Unsupported, as FirstScheduledWith did.
    if (m_scheduledPos >= m_scheduled.size()) {
        setResult(m_def->kind == ActTableKind::Activity ? ActError::NoMoreData : ActError::Unsupported);
        return QString();
    }
    setResult(ActError::Success);
    return m_scheduled.at(m_scheduledPos++);
}

int ACTTable::GroupType()
{
    // For a table other than groups, GetParent returns "", so this gives 0 with LastError
    // Unsupported.
    return GetParent().trimmed().isEmpty() ? 0 : 1;
}

QString ACTTable::GetParent()
{
    if (m_def->kind != ActTableKind::Group) {
        setResult(ActError::Unsupported);
        return QString();
    }
    QString parent;
    // readColumnText sets LastError. On failure parent stays empty.
    readColumnText("PARENT_ID", &parent);
    return parent;
}

} // namespace actserver
