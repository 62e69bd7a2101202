// The typed conversion of external-data cells into table values.
#include "ADOCellConverter.h"

#include "ADOValues.h"
#include "FieldValues.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace records {

namespace {

using Type = ado::StoredCell::Type;

// A Whole cell keeps the integer itself in bits.
ADOTableCell wholeCell(qint64 whole)
{
    ADOTableCell cell;
    cell.kind = ADOTableCell::Whole;
    cell.bits = whole;
    return cell;
}

// A Number cell keeps the double's bit pattern in bits. memcpy copies the pattern without a
// numeric conversion.
ADOTableCell numberCell(double number)
{
    ADOTableCell cell;
    cell.kind = ADOTableCell::Number;
    std::memcpy(&cell.bits, &number, sizeof number);
    return cell;
}

// A text cell of the characters appended to chars after it was begun.
ADOTableCell beginText(const std::vector<char16_t> &chars)
{
    // Only bits is set here: it records the offset in chars where the text will start. The cell
    // therefore refers to a slice of the shared buffer and does not own a string.
    ADOTableCell cell;
    cell.bits = qint64(chars.size());
    return cell;
}

ADOTableCell endText(ADOTableCell cell, const std::vector<char16_t> &chars)
{
    // size is the count appended since beginText, so chars may only grow between the two calls.
    // For example, begun at 10 with the buffer now at 14, size is 4.
    cell.size = quint32(qint64(chars.size()) - cell.bits);
    return cell;
}

void append(std::vector<char16_t> &chars, std::u16string_view text)
{
    chars.insert(chars.end(), text.begin(), text.end());
}

void appendView(std::vector<char16_t> &chars, QStringView text)
{
    chars.insert(chars.end(), text.utf16(), text.utf16() + text.size());
}

// Whole numbers as the user's format writes them where it groups ASCII digits by three.
void appendGrouped(std::vector<char16_t> &chars, quint64 whole, std::u16string_view separator)
{
    // Twenty slots hold every quint64, whose largest value has 20 digits.
    char digits[20];
    int count = 0;
    // The do-while writes "0" for zero.
    do {
        digits[count++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    for (int i = count - 1; i >= 0; --i) {
        chars.push_back(char16_t(digits[i]));
        // A separator follows a digit whose remaining lower-order count is a multiple of three.
        // For example, 1234567 is written 1, sep, 234, sep, 567.
        if (i > 0 && i % 3 == 0)
            append(chars, separator);
    }
}

std::u16string utf16Of(const QString &text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

// |number| * 100 rounded to a whole number, halves away from zero, worked out exactly from the
// double's bits: the two places a double is written with. False beyond 4e16.
bool hundredthsOf(double number, quint64 &hundredths)
{
    const double magnitude = std::fabs(number);
    // The negated test also rejects NaN. Below 4e16, times 100 stays under 2^64.
    if (!(magnitude < 4e16))
        return false;
    if (magnitude == 0) {
        hundredths = 0;
        return true;
    }
    quint64 bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // fabs has cleared the sign bit, so the top bits are the exponent field alone.
    const int biased = int(bits >> 52);
    quint64 mantissa = bits & ((quint64(1) << 52) - 1); // magnitude = mantissa / 2^shift
    if (biased != 0)
        mantissa |= quint64(1) << 52;
    // For a normal number the value is mantissa / 2^(1075 - biased). Subnormals use exponent 1 and
    // have no hidden bit.
    const int shift = 1075 - (biased != 0 ? biased : 1);
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 100;
    // shift <= 0 means an integer of at least 2^52, and the left shift is exact. The 4e16 bound
    // keeps it within 64 bits.
    if (shift <= 0) {
        hundredths = quint64(scaled << -shift);
        return true;
    }
    if (shift > 64) { // scaled < 2^60: less than half a hundredth
        hundredths = 0;
        return true;
    }
    const unsigned __int128 whole = scaled >> shift;
    const unsigned __int128 rest = scaled - (whole << shift);
    // Rounding half up on the magnitude gives halves away from zero. For example, 0.125 is exact:
    // shift 55, scaled 12.5·2^55, whole 12, rest 2^54 equals the threshold, so the result is 13.
    hundredths = quint64(whole) + (rest >= (static_cast<unsigned __int128>(1) << (shift - 1)) ? 1 : 0);
    return true;
}

// An exact decimal in plain notation: its sign, the value of its whole part (up to 16 digits) and
// its places.
struct ExactParts
{
    bool negative = false;
    quint64 whole = 0;
    QStringView places;

    // Places past the text read as 0, so place(2) of "1.5" is 0.
    int place(qsizetype i) const { return i < places.size() ? places[i].unicode() - u'0' : 0; }
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool exactParts(QStringView text, ExactParts &parts)
{
    parts.negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = point < 0 ? text : text.left(point);
    parts.places = point < 0 ? QStringView() : text.mid(point + 1);
    // Leading zeros are stripped before the 16-digit limit is applied. An empty whole part, as in
    // ".5", reads as 0. Sixteen digits times 100 still fits in quint64.
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    if (whole.size() > 16)
        return false;
    parts.whole = 0;
    for (const QChar c : whole) {
        if (!isDigit(c))
            return false;
        parts.whole = parts.whole * 10 + (c.unicode() - u'0');
    }
    for (const QChar c : parts.places)
        if (!isDigit(c))
            return false;
    return true;
}

// Rounded to a whole number, halves to the even one.
qint64 roundedWhole(const ExactParts &parts)
{
    quint64 whole = parts.whole;
    // For example, 2.5 gives 2 (even), 3.5 gives 4, and 2.51 gives 3 because a later place is
    // nonzero.
    if (parts.place(0) >= 5) {
        bool beyondHalf = parts.place(0) > 5;
        for (qsizetype i = 1; i < parts.places.size() && !beyondHalf; ++i)
            beyondHalf = parts.place(i) != 0;
        if (beyondHalf || whole % 2 == 1)
            ++whole;
    }
    // Rounding the magnitude half to even, then negating, matches rounding the signed value half
    // to even.
    return parts.negative ? -qint64(whole) : qint64(whole);
}

} // namespace

ADOCellConverter::ADOCellConverter()
{
    // A default-constructed QLocale is the application's default locale.
    const QLocale locale;
    m_groupSeparator = utf16Of(locale.groupSeparator());
    m_decimalPoint = utf16Of(locale.decimalPoint());
    m_negativeSign = utf16Of(locale.negativeSign());
    m_plainGroups = true;
    // The samples cover zero, short numbers, each group boundary and a 17-digit value. If any of
    // them differs from locale.toString, decimal() declines and general() formats the cell
    // instead.
    for (const quint64 sample : {0ull, 7ull, 12ull, 999ull, 1000ull, 1234ull, 12345ull, 123456ull, 1234567ull,
                                 10000000ull, 12345678901234567ull}) {
        std::vector<char16_t> chars;
        appendGrouped(chars, sample, m_groupSeparator);
        m_plainGroups =
            m_plainGroups && locale.toString(qulonglong(sample)) == QStringView(chars.data(), qsizetype(chars.size()));
    }
}

ADOTableCell ADOCellConverter::convert(int code, const ado::StoredCell &cell, std::vector<char16_t> &chars) const
{
    const bool null = cell.type == Type::Null;
    ADOTableCell out;
    switch (code) {
    case FieldTypeCode::Text:
        // A null cell becomes empty text, and a Bool becomes one of the two words below.
        if (null || cell.type == Type::Text || cell.type == Type::Bool) {
            out = beginText(chars);
            if (cell.type == Type::Text)
                appendView(chars, cell.text);
            else if (cell.type == Type::Bool)
                append(chars, cell.bits != 0 ? std::u16string_view(u"Wahr") : std::u16string_view(u"Falsch"));
            return endText(out, chars);
        }
        break;
    case FieldTypeCode::WholeNumber:
        if (null)
            return wholeCell(0);
        if (wholeNumber(cell, out))
            return out;
        break;
    case FieldTypeCode::Decimal:
        if (null)
            return wholeCell(0);
        if (decimal(cell, out, chars))
            return out;
        break;
    case FieldTypeCode::DateTime:
        if (null)
            return beginText(chars);
        if (dateTime(cell, out, chars))
            return out;
        break;
    default:
        break;
    }
    // Every code and type pair not handled above, and every typed helper that returns false, ends
    // here.
    return general(code, cell, chars);
}

bool ADOCellConverter::wholeNumber(const ado::StoredCell &cell, ADOTableCell &out) const
{
    switch (cell.type) {
    case Type::Signed:
        out = wholeCell(cell.bits);
        return true;
    case Type::Unsigned:
        // Unsigned values above the qint64 maximum are declined, not wrapped to negative.
        if (quint64(cell.bits) > quint64(std::numeric_limits<qint64>::max()))
            return false;
        out = wholeCell(cell.bits);
        return true;
    case Type::Double: {
        const double number = cell.toDouble();
        if (!std::isfinite(number)) {
            // NaN and infinities become -1.
            out = wholeCell(-1);
            return true;
        }
        const double rounded = std::nearbyint(number); // the default rounding mode sends halves to even
        // 9.2e18 lies just under 2^63, so the cast cannot overflow. Larger values stay Number
        // cells.
        if (std::fabs(rounded) < 9.2e18)
            out = wholeCell(qint64(rounded));
        else
            out = numberCell(rounded);
        return true;
    }
    case Type::Decimal: {
        ExactParts parts;
        if (!exactParts(cell.text, parts))
            return false;
        out = wholeCell(roundedWhole(parts));
        return true;
    }
    default:
        return false;
    }
}

bool ADOCellConverter::decimal(const ado::StoredCell &cell, ADOTableCell &out, std::vector<char16_t> &chars) const
{
    if (!m_plainGroups)
        return false;
    double number = 0;
    switch (cell.type) {
    case Type::Decimal: {
        ExactParts parts;
        if (!exactParts(cell.text, parts))
            return false;
        // Only the third place rounds, half up on the magnitude. For example, "1.234" gives 123,
        // "1.235" gives 124, and "2.995" gives 300, which carries into the whole part.
        const quint64 hundredths =
            parts.whole * 100 + quint64(parts.place(0) * 10 + parts.place(1) + (parts.place(2) >= 5 ? 1 : 0));
        out = beginText(chars);
        appendDecimal(parts.negative, hundredths, chars);
        out = endText(out, chars);
        return true;
    }
    case Type::Signed:
        number = double(cell.bits);
        break;
    case Type::Unsigned:
        number = double(quint64(cell.bits));
        break;
    case Type::Double:
        number = cell.toDouble();
        if (!std::isfinite(number)) {
            out = wholeCell(-1);
            return true;
        }
        break;
    default:
        return false;
    }
    quint64 hundredths = 0;
    // Magnitudes of 4e16 or more are declined here and handled by general().
    if (!hundredthsOf(number, hundredths))
        return false;
    out = beginText(chars);
    // A tiny negative such as -0.001 rounds to 0 hundredths, and appendDecimal then writes no
    // sign.
    appendDecimal(number < 0, hundredths, chars);
    out = endText(out, chars);
    return true;
}

// "#,###.##": grouped digits, the places without trailing zeros, no sign on a zero.
void ADOCellConverter::appendDecimal(bool negative, quint64 hundredths, std::vector<char16_t> &chars) const
{
    if (negative && hundredths != 0)
        append(chars, m_negativeSign);
    appendGrouped(chars, hundredths / 100, m_groupSeparator);
    // For example, 123405 gives "1,234" then ".05", 123450 gives ".5", and 123400 gets no places.
    const auto places = int(hundredths % 100);
    if (places == 0)
        return;
    append(chars, m_decimalPoint);
    chars.push_back(char16_t(u'0' + places / 10));
    if (places % 10 != 0)
        chars.push_back(char16_t(u'0' + places % 10));
}

// The wall-clock date and time the store keeps: a local date-time keeps its date and time parts
// in every zone, so no zone is asked.
bool ADOCellConverter::dateTime(const ado::StoredCell &cell, ADOTableCell &out, std::vector<char16_t> &chars) const
{
    qint64 julianDay = 0;
    QTime time(0, 0, 0);
    switch (cell.type) {
    case Type::Date:
        julianDay = cell.bits;
        break;
    case Type::DateTime:
        julianDay = cell.julianDay();
        time = QTime::fromMSecsSinceStartOfDay(cell.msecsOfDay());
        break;
    case Type::Time:
        // A time-only value is written with the fixed date 1899-12-30.
        julianDay = QDate(1899, 12, 30).toJulianDay();
        time = QTime::fromMSecsSinceStartOfDay(int(cell.bits));
        break;
    default:
        return false;
    }
    // A row often holds one day in several columns, and sorted rows hold runs of it.
    if (julianDay != m_day.julianDay) {
        // The cache persists across calls, so a repeated julian day reuses the year, month and day
        // from the previous split.
        m_day.julianDay = julianDay;
        QDate::fromJulianDay(julianDay).getDate(&m_day.year, &m_day.month, &m_day.day);
    }
    out = beginText(chars);
    // The fixed-size space is reserved first and written in place at the recorded offset.
    // chars.data() is read after resize because resize may move the buffer.
    chars.resize(chars.size() + DateTimeTextSize);
    WriteDateTimeText(chars.data() + out.bits, m_day.year, m_day.month, m_day.day, time.hour(), time.minute(),
                      time.second());
    out = endText(out, chars);
    return true;
}

ADOTableCell ADOCellConverter::general(int code, const ado::StoredCell &cell, std::vector<char16_t> &chars)
{
    // ADOCellValue picks the variant type. A QString is copied into chars, and a Double becomes a
    // Number cell.
    const QVariant value = ADOCellValue(code, cell.value());
    switch (value.typeId()) {
    case QMetaType::QString: {
        const ADOTableCell out = beginText(chars);
        appendView(chars, QStringView(*static_cast<const QString *>(value.constData())));
        return endText(out, chars);
    }
    case QMetaType::Double:
        return numberCell(value.toDouble());
    default: // int or qlonglong
        return wholeCell(value.toLongLong());
    }
}

} // namespace records
