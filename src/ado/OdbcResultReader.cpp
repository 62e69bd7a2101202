// Fetches the rows of a statement: bound block fetches for short columns, SQLGetData for the rest.
#include "ado/OdbcResultReader.h"

#include "ado/OdbcDiagnostics.h"
#include "ado/OdbcEnvironment.h"

#include <QUuid>
#include <cstring>
#include <sqlext.h>

namespace ado {
namespace {

using Kind = ColumnData::Kind;

// Rows asked for per SQLFetch when the driver allows block cursors; unrelated to
// FetchedRows::kBlockRows.
constexpr SQLULEN kBlockRows = 256;
constexpr qint64 kLongestBoundText = 2000; // characters; longer columns come through SQLGetData
// Bytes; binary columns declared longer, or with no size, come through SQLGetData.
constexpr qint64 kLongestBoundBinary = 8000;
// Bytes asked of the driver per SQLGetData call for a long value.
constexpr SQLLEN kChunkBytes = 16384;

// The buffer is plain chars at any offset, so a struct is copied out rather than read through a
// cast pointer.
template <typename T> T readAs(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// ADO shows GUIDs in braces and capitals; drivers send them in many spellings.
QString guidText(const QString &text)
{
    // A text QUuid cannot parse, or the nil GUID, is kept as the driver sent it.
    const QUuid uuid(text);
    return uuid.isNull() ? text : uuid.toString(QUuid::WithBraces).toUpper();
}

// How a column travels from the driver: its C type and the size of one element.
SQLSMALLINT cTypeFor(const ColumnInfo &info, SQLLEN *elementBytes, bool *bindable)
{
    *bindable = true;
    // Numbers travel as text in fixed room: 32 bytes for integers, 40 for doubles, and for
    // decimals the declared size plus 8, e.g. 18 digits give 26 bytes, or 128 where the size is
    // unknown or 120 or more.
    switch (info.kind) {
    case Kind::Int:
    case Kind::UInt:
        *elementBytes = 32;
        return SQL_C_CHAR;
    case Kind::Double:
        *elementBytes = 40;
        return SQL_C_CHAR;
    case Kind::Decimal:
        *elementBytes = SQLLEN(info.columnSize > 0 && info.columnSize < 120 ? info.columnSize + 8 : 128);
        return SQL_C_CHAR;
    case Kind::Bool:
        *elementBytes = sizeof(SQLCHAR);
        return SQL_C_BIT;
    case Kind::Date:
        *elementBytes = sizeof(SQL_DATE_STRUCT);
        return SQL_C_TYPE_DATE;
    case Kind::Time:
        *elementBytes = sizeof(SQL_TIME_STRUCT);
        return SQL_C_TYPE_TIME;
    case Kind::DateTime:
        *elementBytes = sizeof(SQL_TIMESTAMP_STRUCT);
        return SQL_C_TYPE_TIMESTAMP;
    case Kind::Bytes:
        *bindable = info.columnSize > 0 && info.columnSize <= kLongestBoundBinary;
        *elementBytes = *bindable ? SQLLEN(info.columnSize) : 0;
        return SQL_C_BINARY;
    case Kind::Text:
        break;
    }
    // Texts are wide; a GUID gets room for 40 characters whatever size is reported. nvarchar(50)
    // gives (50 + 1) * 2 = 102 bytes; a size of 0 or over 2000 leaves the column to SQLGetData.
    const qint64 chars = info.sqlType == SQL_GUID ? 40 : info.columnSize;
    *bindable = chars > 0 && chars <= kLongestBoundText;
    *elementBytes = *bindable ? SQLLEN((chars + 1) * sizeof(SQLWCHAR)) : 0;
    return SQL_C_WCHAR;
}

} // namespace

// Per column: its 1-based number, the C type, bytes per row, whether it is bound, a column-wise
// buffer of one element per row of the rowset, and one length indicator per row.
struct OdbcResultReader::Binding
{
    SQLUSMALLINT column = 0;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLLEN elementBytes = 0;
    bool bound = false;
    std::vector<char> buffer;
    std::vector<SQLLEN> indicators;
};

// getDataExtensions is the driver's SQL_GETDATA_EXTENSIONS mask; it decides planBindings.
OdbcResultReader::OdbcResultReader(SQLHSTMT statement, SQLUINTEGER getDataExtensions)
    : m_statement(statement), m_getDataExtensions(getDataExtensions)
{
}

OdbcResultReader::~OdbcResultReader()
{
    // The buffers die with the reader: the driver must not write to them any more.
    if (!m_bindings.empty()) {
        // The rows-fetched and status pointers point into members that die as well, so they are
        // cleared with the bindings.
        SQLFreeStmt(m_statement, SQL_UNBIND);
        SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }
}

void OdbcResultReader::check(SQLRETURN rc)
{
    if (!odbcSucceeded(rc))
        raiseOdbcError(SQL_HANDLE_STMT, m_statement);
}

// Describes every column and keeps the list for planBindings; it has to run before the first read.
std::vector<ColumnInfo> OdbcResultReader::describe()
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(m_statement, &count));
    m_columns.clear();
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        QList<SQLWCHAR> name(256, 0);
        SQLSMALLINT nameLength = 0, dataType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(m_statement, i, name.data(), SQLSMALLINT(name.size()), &nameLength, &dataType, &size,
                              &digits, &nullable));
        // nameLength is the full length even when the name was cut, so a long name gets a second
        // call with room for it and its terminator.
        if (nameLength >= name.size()) {
            name.resize(nameLength + 1);
            check(SQLDescribeColW(m_statement, i, name.data(), SQLSMALLINT(name.size()), &nameLength, &dataType, &size,
                                  &digits, &nullable));
        }
        SQLLEN isUnsigned = SQL_FALSE;
        // The result is not checked: where the attribute cannot be read, isUnsigned stays false.
        SQLColAttributeW(m_statement, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        ColumnInfo info;
        info.name = fromOdbcText(name.data(), qMin<qsizetype>(nameLength, name.size() - 1));
        info.sqlType = dataType;
        info.isUnsigned = isUnsigned == SQL_TRUE;
        info.columnSize = qint64(size);
        info.decimalDigits = digits;
        // Derives the column's kind, which picks its C type and store.
        mapOdbcType(&info);
        m_columns.push_back(info);
    }
    return m_columns;
}

void OdbcResultReader::planBindings()
{
    // Bound and unbound columns can be mixed only where SQLGetData may read any column, bound
    // ones included; positioning inside a block of rows needs SQL_GD_BLOCK on top.
    const bool canMix = (m_getDataExtensions & SQL_GD_ANY_COLUMN) && (m_getDataExtensions & SQL_GD_BOUND);
    // Block fetches need all three extensions; otherwise one row per fetch. With ANY_COLUMN and
    // BOUND but no BLOCK, columns are still bound one row at a time.
    m_rowsetSize = canMix && (m_getDataExtensions & SQL_GD_BLOCK) ? kBlockRows : 1;
    m_bindings.clear();
    m_bindings.resize(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Binding &binding = m_bindings[i];
        binding.column = SQLUSMALLINT(i + 1);
        bool bindable = false;
        binding.cType = cTypeFor(m_columns[i], &binding.elementBytes, &bindable);
        // Where mixing is refused, every column goes through SQLGetData, short ones included.
        binding.bound = canMix && bindable;
    }
}

void OdbcResultReader::bindColumns()
{
    // Column-wise arrays; the driver may lower the array size, so it is read back, falling back to
    // 1 on any failure.
    if (m_rowsetSize > 1) {
        SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
        SQLRETURN rc =
            SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(m_rowsetSize), 0);
        SQLULEN actual = 1;
        if (!odbcSucceeded(rc) ||
            !odbcSucceeded(SQLGetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, &actual, 0, nullptr)))
            actual = 1;
        m_rowsetSize = qMax<SQLULEN>(actual, 1);
    }
    for (Binding &binding : m_bindings) {
        if (!binding.bound)
            continue;
        // Buffers are sized from the final rowset size, e.g. 256 rows of 102 bytes; they must not
        // move until the destructor unbinds them.
        binding.buffer.assign(size_t(binding.elementBytes) * m_rowsetSize, 0);
        binding.indicators.assign(m_rowsetSize, 0);
        check(SQLBindCol(m_statement, binding.column, binding.cType, binding.buffer.data(), binding.elementBytes,
                         binding.indicators.data()));
    }
}

// One empty store per column, of the column's kind, to start a new block.
std::vector<ColumnData> OdbcResultReader::emptyColumns() const
{
    std::vector<ColumnData> data;
    data.reserve(m_columns.size());
    for (const ColumnInfo &info : m_columns)
        data.emplace_back(info.kind);
    return data;
}

bool OdbcResultReader::read(std::vector<ColumnData> &data, qsizetype rows)
{
    // Binding waits for the first read, after describe has listed the columns.
    if (!m_bound) {
        planBindings();
        bindColumns();
        m_rowStatus.assign(m_rowsetSize, SQL_ROW_SUCCESS);
        // Only block cursors report rows fetched and row status through these pointers; with one
        // row, fetchRowset sets m_fetched itself.
        if (m_rowsetSize > 1) {
            SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0);
            SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_STATUS_PTR, m_rowStatus.data(), 0);
        }
        m_bound = true;
    }
    for (qsizetype stored = 0; stored < rows; ++stored) {
        // Once every row of the rowset is stored, the next rowset is fetched; false when the
        // result ends first, the rows stored so far staying in data.
        if (m_nextInRowset == m_fetched && !fetchRowset())
            return false;
        storeRow(m_nextInRowset++, data);
    }
    return true;
}

bool OdbcResultReader::fetchRowset()
{
    // m_ended keeps a finished cursor from being fetched again; a result without columns has no
    // rows.
    if (m_ended || m_columns.empty())
        return false;
    const SQLRETURN rc = SQLFetch(m_statement);
    if (rc == SQL_NO_DATA) {
        m_ended = true;
        return false;
    }
    // SQL_SUCCESS_WITH_INFO passes, so truncation warnings do not stop the fetch.
    check(rc);
    if (m_rowsetSize > 1) {
        for (SQLULEN r = 0; r < m_fetched; ++r) {
            // A row-level error in the status array raises the statement's diagnostics.
            if (m_rowStatus[r] == SQL_ROW_ERROR)
                raiseOdbcError(SQL_HANDLE_STMT, m_statement);
        }
    } else {
        m_fetched = 1;
    }
    m_nextInRowset = 0;
    // SQLSetPos counts within a rowset, so a new rowset leaves no row positioned.
    m_positionedRow = 0;
    // A fetch that brought no rows ends the result like SQL_NO_DATA.
    m_ended = m_fetched == 0;
    return !m_ended;
}

void OdbcResultReader::storeRow(SQLULEN r, std::vector<ColumnData> &data)
{
    // Columns go in ascending number, the order SQLGetData needs on drivers without
    // SQL_GD_ANY_ORDER.
    for (size_t c = 0; c < m_bindings.size(); ++c) {
        const Binding &binding = m_bindings[c];
        if (binding.bound) {
            const SQLLEN indicator = binding.indicators[r];
            // Room leaves out the terminator: a 102-byte wide element holds 100 bytes of text, so
            // an indicator of 120 marks a cut value, read again whole through SQLGetData.
            const SQLLEN room = binding.cType == SQL_C_WCHAR  ? binding.elementBytes - SQLLEN(sizeof(SQLWCHAR))
                                : binding.cType == SQL_C_CHAR ? binding.elementBytes - 1
                                                              : binding.elementBytes;
            const bool truncated = indicator == SQL_NO_TOTAL || indicator > room;
            if (!truncated) {
                storeBound(binding, m_columns[c], r, data[c]);
                continue;
            }
        }
        storeWithGetData(binding.column, m_columns[c], r, data[c]);
    }
}

void OdbcResultReader::storeBound(const Binding &binding, const ColumnInfo &info, SQLULEN row, ColumnData &data)
{
    const SQLLEN indicator = binding.indicators[row];
    if (indicator == SQL_NULL_DATA)
        return data.appendNull();
    // Column-wise layout: row r starts at r times the element size.
    const char *p = binding.buffer.data() + size_t(binding.elementBytes) * row;
    switch (binding.cType) {
    case SQL_C_BIT:
        return data.appendInt(*p != 0 ? 1 : 0);
    case SQL_C_TYPE_DATE: {
        const auto d = readAs<SQL_DATE_STRUCT>(p);
        return data.appendDate(d.year, d.month, d.day);
    }
    case SQL_C_TYPE_TIME: {
        const auto t = readAs<SQL_TIME_STRUCT>(p);
        return data.appendTime(t.hour, t.minute, t.second);
    }
    case SQL_C_TYPE_TIMESTAMP: {
        const auto s = readAs<SQL_TIMESTAMP_STRUCT>(p);
        // fraction is in nanoseconds: 123456789 / 1000000 keeps 123 ms.
        return data.appendDateTime(s.year, s.month, s.day, s.hour, s.minute, s.second, int(s.fraction / 1000000));
    }
    case SQL_C_CHAR:
        return data.appendNumberText(p, qsizetype(indicator));
    case SQL_C_BINARY:
        return data.appendBytes(QByteArray(p, qsizetype(indicator)));
    default:
        break;
    }
    const auto *text = reinterpret_cast<const ushort *>(p);
    if (info.sqlType != SQL_GUID)
        return data.appendText(text, qsizetype(indicator / 2));
    data.appendText(guidText(fromOdbcText(text, qsizetype(indicator / 2))));
}

void OdbcResultReader::positionOn(SQLULEN row)
{
    // m_positionedRow holds row + 1, with 0 for none, so the first cell of row 0 still positions;
    // further cells of the same row skip the call. With one row per fetch the cursor is already on
    // it.
    if (m_rowsetSize <= 1 || m_positionedRow == row + 1)
        return;
    check(SQLSetPos(m_statement, SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE));
    m_positionedRow = row + 1;
}

namespace {

// Reads a value of variable length in pieces into *out (reused between cells, and grown only, so
// that no cell pays for clearing a chunk); its length goes to *length; false for Null.
bool getLongData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, std::vector<char> *out, size_t *length)
{
    // The driver keeps room for a terminator in each piece: 2 bytes for wide text, 1 for narrow,
    // none for binary.
    const SQLLEN terminator = cType == SQL_C_WCHAR ? SQLLEN(sizeof(SQLWCHAR)) : cType == SQL_C_CHAR ? 1 : 0;
    size_t used = 0;
    for (;;) {
        // Room for the next chunk only; the vector grows and is never cleared.
        if (out->size() < used + size_t(kChunkBytes))
            out->resize(used + size_t(kChunkBytes));
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement, column, cType, out->data() + used, kChunkBytes, &indicator);
        // SQL_NO_DATA means the value was read to its end on the previous call.
        if (rc == SQL_NO_DATA)
            break;
        if (!odbcSucceeded(rc))
            raiseOdbcError(SQL_HANDLE_STMT, statement);
        if (indicator == SQL_NULL_DATA)
            return false;
        // A 40000-byte wide text gives 16382 bytes per piece: used is 16382, then 32764, and the
        // third piece reports 7236 left, ending at 40000. Each later piece overwrites the
        // terminator of the one before.
        const bool partial = indicator == SQL_NO_TOTAL || indicator > kChunkBytes - terminator;
        if (!partial) {
            used += size_t(indicator);
            break;
        }
        used += size_t(kChunkBytes - terminator);
    }
    *length = used;
    return true;
}

// One call into a value of fixed size; false for Null.
template <typename T> bool getFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T *value)
{
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement, column, cType, value, sizeof(T), &indicator);
    if (!odbcSucceeded(rc))
        raiseOdbcError(SQL_HANDLE_STMT, statement);
    return indicator != SQL_NULL_DATA;
}

} // namespace

void OdbcResultReader::storeWithGetData(SQLUSMALLINT column, const ColumnInfo &info, SQLULEN row, ColumnData &data)
{
    // Within a block, SQLGetData reads the cursor's row, so it is moved to row first.
    positionOn(row);
    const Binding &binding = m_bindings[column - 1];
    switch (binding.cType) {
    case SQL_C_BIT: {
        SQLCHAR v = 0;
        return getFixed(m_statement, column, binding.cType, &v) ? data.appendInt(v != 0) : data.appendNull();
    }
    case SQL_C_TYPE_DATE: {
        SQL_DATE_STRUCT d{};
        return getFixed(m_statement, column, binding.cType, &d) ? data.appendDate(d.year, d.month, d.day)
                                                                : data.appendNull();
    }
    case SQL_C_TYPE_TIME: {
        SQL_TIME_STRUCT t{};
        return getFixed(m_statement, column, binding.cType, &t) ? data.appendTime(t.hour, t.minute, t.second)
                                                                : data.appendNull();
    }
    case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT s{};
        if (!getFixed(m_statement, column, binding.cType, &s))
            return data.appendNull();
        return data.appendDateTime(s.year, s.month, s.day, s.hour, s.minute, s.second, int(s.fraction / 1000000));
    }
    default:
        break;
    }
    // Texts, numbers as text and binary come in pieces through the reused m_longValue buffer.
    size_t length = 0;
    if (!getLongData(m_statement, column, binding.cType, &m_longValue, &length))
        return data.appendNull();
    const auto size = qsizetype(length);
    if (binding.cType == SQL_C_CHAR)
        return data.appendNumberText(m_longValue.data(), size);
    if (binding.cType == SQL_C_BINARY)
        return data.appendBytes(QByteArray(m_longValue.data(), size));
    const auto *text = reinterpret_cast<const ushort *>(m_longValue.data());
    // GUIDs get the same spelling as bound ones.
    if (info.sqlType != SQL_GUID)
        return data.appendText(text, size / 2);
    data.appendText(guidText(fromOdbcText(text, size / 2)));
}

} // namespace ado
