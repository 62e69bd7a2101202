// Appends and reads the typed values of a result column.
#include "ado/ColumnData.h"

#include "ado/ExactDecimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <charconv>
#include <cstring>

namespace ado {
namespace {

constexpr qint64 kMsecsPerDay = StoredCell::MsecsPerDay;

// The four kinds that keep a tag per row in m_tags.
bool isNumberKind(ColumnData::Kind kind)
{
    using Kind = ColumnData::Kind;
    return kind == Kind::Int || kind == Kind::UInt || kind == Kind::Double || kind == Kind::Decimal;
}

qint64 doubleBits(double value)
{
    qint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Text without a point or an exponent is tried as an integer first, so "12" stays exact, while
// "12.7" and "1e3" go on to the decimal or double readings.
bool looksWhole(const QByteArray &text)
{
    return !text.contains('.') && !text.contains('e') && !text.contains('E');
}

} // namespace

void ColumnData::appendNull()
{
    // m_numbers, or m_bytes, holds one entry per row, so a null still takes a slot. For Text it
    // repeats the current end of m_text, so the null cell has length zero and the next text starts
    // in the right place.
    m_null.push_back(true);
    if (m_kind == Kind::Bytes)
        m_bytes.emplace_back();
    else
        m_numbers.push_back(m_kind == Kind::Text ? qint64(m_text.size()) : 0);
    // Number kinds also push a tag, so that m_tags stays indexed by row.
    if (isNumberKind(m_kind))
        m_tags.push_back(SignedTag);
}

void ColumnData::appendInt(qint64 value)
{
    m_null.push_back(false);
    m_numbers.push_back(value);
}

void ColumnData::appendNumber(Tag tag, qint64 bits)
{
    m_null.push_back(false);
    m_numbers.push_back(bits);
    m_tags.push_back(tag);
}

// The forms drivers send nearly always, read without a copy: a whole number of up to 18 digits,
// and digits with a point. They give what the general reading below gives them.
bool ColumnData::appendPlainNumber(const char *text, qsizetype length)
{
    const char *const end = text + length;
    const char *p = text;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    const char *const digits = p;
    qint64 whole = 0;
    // At most 18 digits are taken, so whole cannot overflow: 999,999,999,999,999,999 fits in
    // qint64. A 19th digit is neither the end nor a point, so the general reading takes over.
    for (; p != end && *p >= '0' && *p <= '9' && p - digits < 18; ++p)
        whole = whole * 10 + (*p - '0');
    // Text with no leading digit, such as "", "-" or ".5", is left to the general reading.
    if (p == digits)
        return false;
    if (p == end) {
        // A negative value in an unsigned column is left to the general reading.
        if (m_kind == Kind::UInt && negative)
            return false;
        if (m_kind == Kind::Double)
            appendNumber(DoubleTag, doubleBits(negative ? -double(whole) : double(whole)));
        else
            appendNumber(m_kind == Kind::UInt ? UnsignedTag : SignedTag, negative ? -whole : whole);
        return true;
    }
    if (*p != '.')
        return false;
    for (const char *q = p + 1; q != end; ++q)
        if (*q < '0' || *q > '9')
            return false;
    // Decimal columns keep the text as it came. "-12.50" appended at buffer offset 40 is stored as
    // 40 << 16 | 6.
    if (m_kind == Kind::Decimal) {
        const qint64 start = qint64(m_text.size());
        m_text.insert(m_text.end(), text, end);
        appendNumber(DecimalTag, start << 16 | length);
        return true;
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, end, value);
    // from_chars must consume the whole text; otherwise the general reading decides.
    if (read.ec != std::errc() || read.ptr != end)
        return false;
    appendNumber(DoubleTag, doubleBits(value));
    return true;
}

void ColumnData::appendNumberText(const char *text, qsizetype length)
{
    // Texts of 65,536 characters or more skip the fast path, because the packed decimal length has
    // 16 bits.
    if (length < 0x10000 && appendPlainNumber(text, length))
        return;
    // Trimmed, so that the spaces around a number, which the fast path rejects, are read here.
    const QByteArray number = QByteArray::fromRawData(text, length).trimmed();
    bool ok = false;
    if (looksWhole(number)) {
        if (m_kind == Kind::UInt) {
            const qulonglong value = number.toULongLong(&ok);
            if (ok)
                return appendNumber(UnsignedTag, qint64(value));
        } else if (m_kind != Kind::Double) {
            const qlonglong value = number.toLongLong(&ok);
            if (ok)
                return appendNumber(SignedTag, value);
        }
    }
    // The trimmed digits are kept only when they are a plain decimal short enough for the 16-bit
    // packed length.
    if (m_kind == Kind::Decimal && number.size() < 0x10000 &&
        ExactDecimal::isPlainDecimal(QLatin1String(number.constData(), number.size()))) {
        const qint64 start = qint64(m_text.size());
        m_text.insert(m_text.end(), number.cbegin(), number.cend());
        return appendNumber(DecimalTag, start << 16 | number.size());
    }
    // An empty text is not parsed and ok stays false, so it is kept as text below.
    const double value = number.isEmpty() ? 0.0 : number.toDouble(&ok);
    if (ok)
        return appendNumber(DoubleTag, doubleBits(value));
    // The untrimmed original text is keyed by its row, which is size() before appendNumber adds
    // the row.
    m_textsInNumbers.insert(size(), QString::fromUtf8(text, length));
    appendNumber(TextTag, 0);
}

// A date the calendar does not have (a "zero date" some servers keep) reads as Null.
void ColumnData::appendDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    // QDate rejects a day, month or year the calendar lacks, so such a cell becomes Null.
    if (!date.isValid())
        return appendNull();
    appendInt(date.toJulianDay());
}

void ColumnData::appendTime(int hour, int minute, int second, int msec)
{
    const QTime time(hour, minute, second, msec);
    if (!time.isValid())
        return appendNull();
    appendInt(time.msecsSinceStartOfDay());
}

void ColumnData::appendDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return appendNull();
    const qint64 days = date.toJulianDay();
    // Packed as julian day times 86,400,000 plus milliseconds. 12:00 on julian day 2,460,000 gives
    // 212,544,000,000,000 + 43,200,000.
    appendInt(days * kMsecsPerDay + QTime(hour, minute, second, msec).msecsSinceStartOfDay());
}

void ColumnData::appendText(const ushort *utf16, qsizetype length)
{
    m_null.push_back(false);
    m_text.insert(m_text.end(), utf16, utf16 + length);
    // The offset after the insert is where this cell ends; it starts where the previous row ended.
    m_numbers.push_back(qint64(m_text.size()));
}

void ColumnData::appendBytes(const QByteArray &value)
{
    m_null.push_back(false);
    m_bytes.push_back(value);
}

StoredCell ColumnData::cell(qsizetype row) const
{
    using Type = StoredCell::Type;
    const size_t i = size_t(row);
    StoredCell cell;
    // A null cell returns the default-constructed cell, of type Null.
    if (m_null[i])
        return cell;
    if (isNumberKind(m_kind)) {
        cell.bits = m_numbers[i];
        switch (m_tags[i]) {
        case SignedTag:
            cell.type = Type::Signed;
            return cell;
        case UnsignedTag:
            cell.type = Type::Unsigned;
            return cell;
        case DoubleTag:
            cell.type = Type::Double;
            return cell;
        case DecimalTag:
            cell.type = Type::Decimal;
            // The high bits give the start in m_text and the low 16 bits give the length.
            cell.text = QStringView(m_text.data() + (m_numbers[i] >> 16), m_numbers[i] & 0xFFFF);
            return cell;
        default:
            cell.type = Type::Text;
            cell.bits = 0;
            // Every other tag is TextTag, whose text sits in m_textsInNumbers under its row.
            cell.text = *m_textsInNumbers.constFind(row);
            return cell;
        }
    }
    switch (m_kind) {
    case Kind::Bool:
        cell.type = Type::Bool;
        cell.bits = m_numbers[i] != 0 ? 1 : 0;
        return cell;
    case Kind::Date:
        cell.type = Type::Date;
        break;
    case Kind::Time:
        cell.type = Type::Time;
        break;
    case Kind::DateTime:
        cell.type = Type::DateTime;
        break;
    case Kind::Text: {
        // Row 0 starts at offset 0; every other row starts where the row before ended, nulls
        // included.
        const qint64 begin = i == 0 ? 0 : m_numbers[i - 1];
        cell.type = Type::Text;
        cell.text = QStringView(m_text.data() + begin, m_numbers[i] - begin);
        return cell;
    }
    case Kind::Bytes:
        cell.type = Type::Bytes;
        cell.bytes = &m_bytes[i];
        return cell;
    default:
        return cell;
    }
    // Date, Time and DateTime reach this point: the stored integer is the value itself.
    cell.bits = m_numbers[i];
    return cell;
}

double StoredCell::toDouble() const
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QVariant StoredCell::value() const
{
    switch (type) {
    case Type::Null:
        return QVariant();
    case Type::Signed:
        return QVariant(qlonglong(bits));
    case Type::Unsigned:
        return QVariant(qulonglong(bits));
    case Type::Double:
        return QVariant(toDouble());
    case Type::Decimal:
        // The conversions of ExactDecimal are registered before a QVariant carrying one is made.
        ExactDecimal::registerConversions();
        return QVariant::fromValue(ExactDecimal{text.toString()});
    case Type::Text:
        return QVariant(text.toString());
    case Type::Bool:
        return QVariant(bits != 0);
    case Type::Date:
        return QVariant(QDate::fromJulianDay(bits));
    case Type::Time:
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(bits)));
    case Type::DateTime: {
        // In the system's time zone, looked up once: a date-time in plain local time asks the C library,
        // which reads the zone file again for every value when TZ is not set.
        // Where the system names no zone Qt knows, plain local time is still right, only slower.
        static const QTimeZone systemZone = QTimeZone::systemTimeZone();
        // julianDay and msecsOfDay split the packed value back into its date and its time of day.
        const QDate date = QDate::fromJulianDay(julianDay());
        const QTime time = QTime::fromMSecsSinceStartOfDay(msecsOfDay());
        return QVariant(systemZone.isValid() ? QDateTime(date, time, systemZone) : QDateTime(date, time));
    }
    case Type::Bytes:
        return QVariant(*bytes);
    }
    return QVariant();
}

} // namespace ado
