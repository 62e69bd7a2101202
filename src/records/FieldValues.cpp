// Conversion of source texts into table values by FieldTypeCode.
#include "FieldValues.h"

#include "project/VbDate.h"

#include <QHash>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace records {

namespace {

int twoDigits(const QChar *p)
{
    // Takes both characters as already checked digits: "07" gives 7.
    return (p[0].unicode() - '0') * 10 + (p[1].unicode() - '0');
}

bool allDigits(const QChar *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i].unicode() < '0' || p[i].unicode() > '9')
            return false;
    return true;
}

// The form the ACT! tables deliver: "dd.mm.yyyy" or "dd.mm.yyyy hh:mm:ss", checked for a real
// day and time.
bool isQuickDate(const QString &text)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 19)
        return false;
    const QChar *p = text.constData();
    // The separators sit at fixed places: day at 0, month at 3, four-digit year at 6.
    if (p[2] != u'.' || p[5] != u'.' || !allDigits(p, 2) || !allDigits(p + 3, 2) || !allDigits(p + 6, 4))
        return false;
    // The year is built from its two pairs of digits; QDate::isValid rejects days the month does
    // not have, such as a 31st of February.
    if (!QDate::isValid(twoDigits(p + 6) * 100 + twoDigits(p + 8), twoDigits(p + 3), twoDigits(p)))
        return false;
    if (n == 10)
        return true;
    return p[10] == u' ' && p[13] == u':' && p[16] == u':' && allDigits(p + 11, 2) && allDigits(p + 14, 2) &&
           allDigits(p + 17, 2) && QTime::isValid(twoDigits(p + 11), twoDigits(p + 14), twoDigits(p + 17));
}

// "hh:mm:ss" or "hh:mm" with two digits each.
bool isQuickTime(const QString &text)
{
    const qsizetype n = text.size();
    if (n != 5 && n != 8)
        return false;
    const QChar *p = text.constData();
    if (p[2] != u':' || !allDigits(p, 2) || !allDigits(p + 3, 2))
        return false;
    if (n == 8 && (p[5] != u':' || !allDigits(p + 6, 2)))
        return false;
    return QTime::isValid(twoDigits(p), twoDigits(p + 3), n == 8 ? twoDigits(p + 6) : 0);
}

std::optional<QDateTime> quickDate(const QString &text)
{
    if (!isQuickDate(text))
        return std::nullopt;
    const QChar *p = text.constData();
    const QDate date(twoDigits(p + 6) * 100 + twoDigits(p + 8), twoDigits(p + 3), twoDigits(p));
    if (text.size() == 10)
        return QDateTime(date, QTime(0, 0, 0));
    return QDateTime(date, QTime(twoDigits(p + 11), twoDigits(p + 14), twoDigits(p + 17)));
}

// A plain decimal number ("-12", "3.50"), the form the tables deliver, read without a locale. The
// conversion rounds exactly as the locale's would; anything else is left to the locales.
std::optional<double> plainNumber(const QString &text)
{
    // Longer texts go to the locales, and the bound keeps the ASCII copy on the stack.
    constexpr qsizetype MaxChars = 40;
    const qsizetype n = text.size();
    if (n == 0 || n > MaxChars)
        return std::nullopt;
    char ascii[MaxChars];
    bool digits = false;
    bool point = false;
    // Accepted are digits, one point after at least one digit, and a minus at the start only:
    // "-12" and "3.50" pass, ".5", "1,5" and "1e5" do not.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && digits && !point)
            point = true;
        else if (c != u'-' || i != 0)
            return std::nullopt;
        ascii[i] = char(c);
    }
    // Rejects a lone "-" and a trailing point such as "3.".
    if (!digits || ascii[n - 1] < '0' || ascii[n - 1] > '9')
        return std::nullopt;
    double value = 0;
    // The whole copy must be consumed and in range, or the locales get the text.
    const std::from_chars_result read = std::from_chars(ascii, ascii + n, value);
    if (read.ec != std::errc() || read.ptr != ascii + n)
        return std::nullopt;
    return value;
}

void putTwo(char16_t *d, int v)
{
    d[0] = char16_t(u'0' + v / 10);
    d[1] = char16_t(u'0' + v % 10);
}

} // namespace

std::optional<double> NumberInText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const std::optional<double> plain = plainNumber(trimmed); plain && std::isfinite(*plain))
        return plain;
    bool ok = false;
    // C notation first, then the user's: "12,5" fails the C locale and is read as 12.5 under
    // German settings.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FormatOfCode(int code)
{
    switch (code) {
    case FieldTypeCode::WholeNumber:
        return QStringLiteral("####");
    case FieldTypeCode::Decimal:
        return QStringLiteral("#.###,00");
    case FieldTypeCode::DateTime:
        return QStringLiteral("tt.mm.jjjj ss:mm:ss");
    case FieldTypeCode::Time:
        return QStringLiteral("ss:mm:ss");
    default:
        return QString();
    }
}

QVariant WholeNumberValue(const QString &text)
{
    const std::optional<double> number = NumberInText(text);
    // Only the truly empty text gives 0; a text of blanks is not empty and gives -1.
    if (!number)
        return text.isEmpty() ? 0 : -1;
    // Example: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    const double rounded = std::nearbyint(*number); // the default rounding mode sends halves to even
    // Checked before the cast, since converting a double outside the int range is undefined.
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        return -1;
    return int(rounded);
}

QVariant DecimalValue(const QString &text)
{
    const std::optional<double> number = NumberInText(text);
    if (!number)
        return text.isEmpty() ? 0 : -1;
    const QLocale locale;
    // Traced under German settings: 1234.5 gives "1.234,50", then "1.234,5"; 2.0 gives "2,00",
    // then "2"; -0.001 gives "-0,00", then "-0", then "0".
    QString result = locale.toString(*number, 'f', 2);
    // "#,###.##": the decimals are optional digits, so trailing zeros and a bare separator go.
    const QString point = locale.decimalPoint();
    if (result.contains(point)) {
        while (result.endsWith(u'0'))
            result.chop(1);
        if (result.endsWith(point))
            result.chop(point.size());
    }
    if (result == QLatin1String("-0"))
        result = QStringLiteral("0");
    // "#" before the separator is an optional digit too: a value below 1 is written ",5".
    const qsizetype zero = result.startsWith(u'-') ? 1 : 0;
    // Drops the leading zero after an optional minus: "0,5" becomes ",5" and "-0,5" becomes "-,5".
    if (result.mid(zero, 1 + point.size()) == QLatin1Char('0') + point)
        result.remove(zero, 1);
    return result;
}

std::optional<QDateTime> SourceDate(const QString &text, const QString &emptyDate)
{
    // An empty source text is read as emptyDate instead.
    const QString &source = text.isEmpty() ? emptyDate : text;
    if (std::optional<QDateTime> quick = quickDate(source))
        return quick;
    return project::TextToDate(source);
}

void WriteDateTimeText(char16_t *out, int year, int month, int day, int hour, int minute, int second)
{
    putTwo(out, day);
    out[2] = u'.';
    putTwo(out + 3, month);
    out[5] = u'.';
    // The year is written as two pairs of digits, so only its last four digits show.
    putTwo(out + 6, year / 100 % 100);
    putTwo(out + 8, year % 100);
    out[10] = u' ';
    putTwo(out + 11, hour);
    out[13] = u':';
    putTwo(out + 14, minute);
    out[16] = u':';
    putTwo(out + 17, second);
}

QString DateTimeText(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Filled with 19 blanks, each of which WriteDateTimeText overwrites in place.
    QString out(DateTimeTextSize, QChar(u' '));
    WriteDateTimeText(reinterpret_cast<char16_t *>(out.data()), d.year(), d.month(), d.day(), t.hour(), t.minute(),
                      t.second());
    return out;
}

QString TimeText(const QDateTime &value)
{
    // Skips "dd.mm.yyyy " (11 characters).
    return DateTimeText(value).mid(11);
}

bool IsFullDateText(const QString &text)
{
    // Only the 19-character form counts; isQuickDate alone also accepts the 10-character date.
    return text.size() == 19 && isQuickDate(text);
}

QString DateValueText(const QString &text, const QString &emptyDate, bool timeOnly)
{
    if (text.isEmpty()) {
        // The empty date of a kind is read once, not once per value.
        static QHash<QString, QString> emptyTexts;
        auto cached = emptyTexts.constFind(emptyDate);
        if (cached == emptyTexts.constEnd()) {
            const std::optional<QDateTime> date = project::TextToDate(emptyDate);
            cached = emptyTexts.insert(emptyDate, date ? DateTimeText(*date) : QString());
        }
        return timeOnly && !cached->isEmpty() ? cached->mid(11) : *cached;
    }
    if (isQuickDate(text)) {
        // A date without a time gets midnight appended.
        const QString full = text.size() == 19 ? text : text + QStringLiteral(" 00:00:00");
        return timeOnly ? full.mid(11) : full;
    }
    if (isQuickTime(text)) {
        // "hh:mm" gets ":00" seconds; the full form puts the fixed date written here before it.
        const QString time = text.size() == 8 ? text : text + QStringLiteral(":00");
        return timeOnly ? time : QStringLiteral("30.12.1899 ") + time;
    }
    // Every other form goes through project::TextToDate; a text that is no date gives "".
    const std::optional<QDateTime> date = project::TextToDate(text);
    if (!date)
        return QString();
    return timeOnly ? TimeText(*date) : DateTimeText(*date);
}

} // namespace records
