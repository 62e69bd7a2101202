// The rules that turn ADO column types into FieldTypeCodes and ADO values into table values and
// plain texts, the masking of connection strings, and the wrapping of messages in the test list.
#include "ado/ExactDecimal.h"
#include "records/ADOCellConverter.h"
#include "records/ADOValues.h"
#include "records/ConnectionStringMask.h"
#include "records/frmDatenquelle.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace records;

namespace {

// One row of the mapping table: an ADO type number, its scale, and the expected code. The SQLite
// tests show what the codes mean: 0 is text, 1 a whole number ("####"), 2 a decimal, 3 a date, and
// -1 a refused type such as 134.
struct TypeCase
{
    int type;
    int scale;
    int code;
};

class TypeCodes : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(TypeCodes, MapsTheAdoTypeToItsCode)
{
    EXPECT_EQ(ADOFieldTypeCode(GetParam().type, GetParam().scale), GetParam().code)
        << "type " << GetParam().type << " scale " << GetParam().scale;
}

// Scale decides only for the types that read it. For example, 131 with scale 2 gives 2 but with 0
// gives 1, and 5 with 255 gives 2 but with 0 gives 1. Type 139 with scale 2 still gives -1 because
// it reads no scale.
INSTANTIATE_TEST_SUITE_P(
    AdoTypes, TypeCodes,
    ::testing::Values(TypeCase{2, 0, 1}, TypeCase{3, 0, 1}, TypeCase{16, 0, 1}, TypeCase{17, 0, 1}, TypeCase{18, 0, 1},
                      TypeCase{19, 0, 1}, TypeCase{20, 0, 1}, TypeCase{21, 0, 1}, TypeCase{4, 255, 2},
                      TypeCase{5, 255, 2}, TypeCase{6, 4, 2}, TypeCase{14, 2, 2}, TypeCase{131, 2, 2},
                      TypeCase{131, 0, 1}, TypeCase{14, 0, 1}, TypeCase{5, 0, 1}, TypeCase{7, 255, 3},
                      TypeCase{133, 255, 3}, TypeCase{135, 255, 3}, TypeCase{11, 255, 0}, TypeCase{72, 255, 0},
                      TypeCase{128, 255, 0}, TypeCase{129, 255, 0}, TypeCase{130, 255, 0}, TypeCase{200, 255, 0},
                      TypeCase{201, 255, 0}, TypeCase{202, 255, 0}, TypeCase{203, 255, 0}, TypeCase{134, 255, -1},
                      TypeCase{8, 255, -1}, TypeCase{12, 255, -1}, TypeCase{139, 2, -1}, TypeCase{204, 255, -1},
                      TypeCase{205, 255, -1}, TypeCase{0, 0, -1}));

// Only types 4, 5, 6, 14 and 131 take the scale into account; for the types in the second list the
// scale is ignored.
TEST(AdoTypeScale, OnlyTheFiveNumericTypesReadTheirScale)
{
    for (int type : {4, 5, 6, 14, 131})
        EXPECT_TRUE(ADOTypeHasScale(type)) << type;
    for (int type : {3, 20, 139, 200, 135})
        EXPECT_FALSE(ADOTypeHasScale(type)) << type;
}

// Code 1 rounds halves to the even neighbour (2.5→2, 3.5→4, -2.5→-2). It trims text and reads a
// comma as the decimal separator (" 12 "→12, "12,7"→13). Null gives 0. Empty or non-numeric text,
// bools and dates give -1.
TEST(AdoCellValues, WholeNumbersRoundHalvesToEvenAndKeepLargeValues)
{
    EXPECT_EQ(ADOCellValue(1, QVariant(qlonglong(12))), QVariant(12));
    EXPECT_EQ(ADOCellValue(1, QVariant(2.5)), QVariant(2));
    EXPECT_EQ(ADOCellValue(1, QVariant(3.5)), QVariant(4));
    EXPECT_EQ(ADOCellValue(1, QVariant(-2.5)), QVariant(-2));
    EXPECT_EQ(ADOCellValue(1, QVariant(QStringLiteral(" 12 "))), QVariant(12));
    EXPECT_EQ(ADOCellValue(1, QVariant(QStringLiteral("12,7"))), QVariant(13));
    EXPECT_EQ(ADOCellValue(1, QVariant(QStringLiteral(""))), QVariant(-1));
    EXPECT_EQ(ADOCellValue(1, QVariant(QStringLiteral("zwölf"))), QVariant(-1));
    EXPECT_EQ(ADOCellValue(1, QVariant()), QVariant(0));
    EXPECT_EQ(ADOCellValue(1, QVariant(true)), QVariant(-1));
    EXPECT_EQ(ADOCellValue(1, QVariant(QDate(2024, 1, 1))), QVariant(-1));
    // Beyond 32 bits the whole number is kept instead of being cut or turned into -1.
    EXPECT_EQ(ADOCellValue(1, QVariant(qlonglong(3000000000LL))), QVariant(qlonglong(3000000000LL)));
    // An unsigned 5000000000 fits a signed 64-bit value, so it comes back as a qlonglong.
    EXPECT_EQ(ADOCellValue(1, QVariant(qulonglong(5000000000ULL))), QVariant(qlonglong(5000000000LL)));
    // Beyond 64 bits the exact digits are kept as a text.
    const QVariant unsigned64 = ADOCellValue(1, QVariant(qulonglong(18446744073709551615ULL)));
    EXPECT_EQ(unsigned64.typeId(), QMetaType::QString);
    EXPECT_EQ(unsigned64.toString(), QStringLiteral("18446744073709551615"));
    // Exact decimals round half to even at the whole number: ...890.5 stays ...890, and -...891.5
    // goes to -...892. Any digit beyond the half, as in .50001, rounds away from zero.
    for (const auto &[exact, whole] : {std::pair{"12345678901234567890.5", "12345678901234567890"},
                                       std::pair{"-12345678901234567891.5", "-12345678901234567892"},
                                       std::pair{"12345678901234567890.50001", "12345678901234567891"}})
        EXPECT_EQ(ADOCellValue(1, QVariant::fromValue(ado::ExactDecimal{QString::fromLatin1(exact)})).toString(),
                  QString::fromLatin1(whole));
}

// Code 2 gives text with "." grouping and "," as the decimal separator, rounded to two places but
// without trailing zeros: 1234.567→"1.234,57", 2.5→"2,5", 7→"7". Null gives the number 0, and
// empty or non-numeric text gives -1.
TEST(AdoCellValues, DecimalsAreTextsInTheUsersNotationFromTheValueItself)
{
    EXPECT_EQ(ADOCellValue(2, QVariant(1234.567)), QVariant(QStringLiteral("1.234,57")));
    EXPECT_EQ(ADOCellValue(2, QVariant(12345678.91)), QVariant(QStringLiteral("12.345.678,91")));
    EXPECT_EQ(ADOCellValue(2, QVariant(2.5)), QVariant(QStringLiteral("2,5")));
    EXPECT_EQ(ADOCellValue(2, QVariant(qlonglong(7))), QVariant(QStringLiteral("7")));
    EXPECT_EQ(ADOCellValue(2, QVariant()), QVariant(0));
    EXPECT_EQ(ADOCellValue(2, QVariant(QStringLiteral(""))), QVariant(-1));
    EXPECT_EQ(ADOCellValue(2, QVariant(QStringLiteral("abc"))), QVariant(-1));
}

// Code 3 always writes seconds, so a plain date gets "00:00:00". ISO text such as "2024-03-01" is
// parsed, text that is not a date passes through unchanged, and null gives an empty QString.
TEST(AdoCellValues, DatesAreWrittenWithSecondsAndNullStaysEmpty)
{
    EXPECT_EQ(ADOCellValue(3, QVariant(QDateTime(QDate(2024, 2, 29), QTime(12, 0, 1)))),
              QVariant(QStringLiteral("29.02.2024 12:00:01")));
    EXPECT_EQ(ADOCellValue(3, QVariant(QDate(2023, 12, 31))), QVariant(QStringLiteral("31.12.2023 00:00:00")));
    EXPECT_EQ(ADOCellValue(3, QVariant()), QVariant(QString()));
    EXPECT_EQ(ADOCellValue(3, QVariant(QStringLiteral("2024-03-01"))), QVariant(QStringLiteral("01.03.2024 00:00:00")));
    EXPECT_EQ(ADOCellValue(3, QVariant(QStringLiteral("kein Datum"))), QVariant(QStringLiteral("kein Datum")));
}

// The general text form uses "Wahr"/"Falsch" for bools and a comma without grouping for doubles
// (1234.5→"1234,5"). A date carries no time, and bytes come out as upper-case hex (0x00,
// 0xFF→"00FF").
TEST(AdoValueText, GeneralFormattingOfEachKindOfValue)
{
    EXPECT_EQ(ADOValueText(QVariant()), QString());
    EXPECT_EQ(ADOValueText(QVariant(QStringLiteral("Grüße"))), QStringLiteral("Grüße"));
    EXPECT_EQ(ADOValueText(QVariant(qlonglong(-42))), QStringLiteral("-42"));
    EXPECT_EQ(ADOValueText(QVariant(1234.5)), QStringLiteral("1234,5"));
    EXPECT_EQ(ADOValueText(QVariant(true)), QStringLiteral("Wahr"));
    EXPECT_EQ(ADOValueText(QVariant(false)), QStringLiteral("Falsch"));
    EXPECT_EQ(ADOValueText(QVariant(QDate(2024, 1, 5))), QStringLiteral("05.01.2024"));
    EXPECT_EQ(ADOValueText(QVariant(QDateTime(QDate(2024, 1, 5), QTime(7, 8, 9)))),
              QStringLiteral("05.01.2024 07:08:09"));
    EXPECT_EQ(ADOValueText(QVariant(QTime(23, 59, 59))), QStringLiteral("23:59:59"));
    EXPECT_EQ(ADOValueText(QVariant(QByteArray("\x00\xff", 2))), QStringLiteral("00FF"));
}

// A table value with its kind: whole numbers, doubles by their bits, texts.
std::string shownCell(const QVariant &value)
{
    // With 17 significant digits each distinct finite double prints differently, so equal output
    // means equal bits.
    if (value.typeId() == QMetaType::Double)
        return "N:" + QString::number(value.toDouble(), 'g', 17).toStdString();
    if (value.typeId() == QMetaType::QString)
        return "T:" + value.toString().toStdString();
    // Every other type, int and qlonglong alike, is shown as a 64-bit whole number. QVariant(12)
    // and QVariant(qlonglong(12)) therefore compare equal as "W:12".
    return "W:" + QString::number(value.toLongLong()).toStdString();
}

// Decodes a converter cell: a Number holds a double's bit pattern in bits, a Text holds an offset
// into chars plus size, and anything else holds the whole number itself.
std::string shownCell(const ADOTableCell &cell, const std::vector<char16_t> &chars)
{
    double number = 0;
    // memcpy reads the bit pattern as a double without breaking aliasing rules. The result is only
    // used for Number cells.
    std::memcpy(&number, &cell.bits, sizeof number);
    if (cell.kind == ADOTableCell::Text)
        return shownCell(QVariant(QString(reinterpret_cast<const QChar *>(chars.data() + cell.bits), cell.size)));
    return cell.kind == ADOTableCell::Number ? shownCell(QVariant(number)) : shownCell(QVariant(qint64(cell.bits)));
}

// Builds one stored cell for each edge case of every StoredCell::Type: null, both bools, a date in
// year -44, two local clock-change times, the last millisecond of a day, the signed and unsigned
// extremes, many doubles, and the given texts.
std::vector<ado::StoredCell> storedCells(const std::vector<QString> &texts)
{
    using Type = ado::StoredCell::Type;
    // The text view is left empty for all but the Text and Decimal cells added at the end.
    const auto cell = [](Type type, qint64 bits, QStringView text = {}) { return ado::StoredCell{type, bits, text}; };
    const auto dateTime = [&](QDate date, QTime time) {
        // DateTime bits are the Julian day times MsecsPerDay plus the milliseconds since midnight;
        // 02:30:05.500 adds 9005500.
        return cell(Type::DateTime, date.toJulianDay() * ado::StoredCell::MsecsPerDay + time.msecsSinceStartOfDay());
    };
    // 86399999 milliseconds since midnight is 23:59:59.999, the last time a Time cell can hold.
    std::vector<ado::StoredCell> cells{cell(Type::Null, 0),
                                       cell(Type::Bool, 0),
                                       cell(Type::Bool, 1),
                                       cell(Type::Date, QDate(2024, 2, 29).toJulianDay()),
                                       cell(Type::Date, QDate(-44, 3, 15).toJulianDay()),
                                       dateTime(QDate(2021, 3, 28), QTime(2, 30, 5, 500)), // no such hour in Berlin
                                       dateTime(QDate(2021, 10, 31), QTime(2, 30)),
                                       cell(Type::Time, 86399999)};
    for (const qint64 whole : {0LL, 7LL, -7LL, 3000000000LL, std::numeric_limits<qint64>::min()})
        cells.push_back(cell(Type::Signed, whole));
    for (const quint64 whole : {5000000000ULL, std::numeric_limits<quint64>::max()})
        cells.push_back(cell(Type::Unsigned, qint64(whole)));
    // The fixed seed makes the 2000 random numbers the same on every run, since mt19937_64's
    // output is fixed by the standard.
    std::mt19937_64 random(32);
    std::vector<double> numbers{0.0,  -0.0,   0.125, -0.375, 2.675, 1234.567, 0.005,        1e15 + 0.125, 3.9999e16,
                                4e16, 9.3e18, 1e300, 5e-324, 2.5,   -3.5,     std::nan(""), -INFINITY};
    for (int i = 0; i < 2000; ++i)
        numbers.push_back(double(qint64(random() % 2000000001) - 1000000000) / std::pow(10.0, int(random() % 12)));
    for (const double number : numbers) {
        qint64 bits;
        // Doubles are stored by their bit pattern, so NaN, -0.0 and -INFINITY reach the converter
        // exactly.
        std::memcpy(&bits, &number, sizeof bits);
        cells.push_back(cell(Type::Double, bits));
    }
    for (const QString &text : texts)
        cells.push_back(
            cell(text.contains(u'a') || text.contains(u'ü') || text.isEmpty() ? Type::Text : Type::Decimal, 0, text));
    return cells;
}

// For every stored cell and every code from 0 to 3, the converter must give what ADOCellValue
// gives. This is checked under eight default locales, so neither path may depend on the locale
// unless both do.
TEST(AdoCellConverter, GivesWhatTheGeneralConversionGivesForEveryCodeTypeAndNumberFormat)
{
    const std::vector<QString> texts{"0",
                                     "-0.001",
                                     "-12.345",
                                     "99.995",
                                     "-0.005",
                                     "2.5",
                                     "3.5",
                                     "-2.5",
                                     "2.50001",
                                     "12345678901234567890.5",
                                     "1234567890123456.789",
                                     "12345678901234567.5",
                                     "+1.5",
                                     ".5",
                                     "5.",
                                     "00012.50",
                                     "",
                                     "Grüße",
                                     "abc 12"};
    // Keeps the starting default locale. The EXPECTs inside do not return early, so the restore
    // below always runs and later tests see the original locale.
    const QLocale pinned;
    for (const char *name : {"de_DE", "en_US", "C", "fr_FR", "de_CH", "es_ES", "hi_IN", "ar_EG"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // The converter is built anew after each setDefault, so anything locale-bound it takes at
        // construction follows the locale being tested.
        const ADOCellConverter converter;
        for (const ado::StoredCell &cell : storedCells(texts))
            for (int code = 0; code <= 3; ++code) {
                // chars is fresh for each conversion, so text offsets never refer to an earlier
                // cell's characters.
                std::vector<char16_t> chars(3, u'x');
                const std::string typed = shownCell(converter.convert(code, cell, chars), chars);
                EXPECT_EQ(typed, shownCell(ADOCellValue(code, cell.value())))
                    << name << " code " << code << " type " << int(cell.type) << " bits " << cell.bits;
            }
    }
    QLocale::setDefault(pinned);
}

struct MaskCase
{
    const char *given;
    const char *shown;
};

class Masking : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(Masking, ShowsThePasswordItemMasked)
{
    EXPECT_EQ(MaskedConnectionString(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().shown));
}

// Password and PWD values are replaced by five asterisks whatever their length. Key case and
// blanks around '=' do not matter, and every occurrence is masked. A quoted 'ge;heim' or a braced
// {ge;he}}im}, where }} stays inside the braces, is masked as one value, and an unclosed brace
// runs to the end.
INSTANTIATE_TEST_SUITE_P(
    ConnectionStrings, Masking,
    ::testing::Values(MaskCase{"Driver=SQLite3;Database=/d/k.db", "Driver=SQLite3;Database=/d/k.db"},
                      MaskCase{"Provider=SQLOLEDB;Password=geheim;User ID=anna;Data Source=srv",
                               "Provider=SQLOLEDB;Password=*****;User ID=anna;Data Source=srv"},
                      MaskCase{"User ID=anna;PASSWORD=geheim", "User ID=anna;PASSWORD=*****"},
                      MaskCase{"Password=a;Password=b", "Password=*****;Password=*****"},
                      MaskCase{"Password = geheim;x=1", "Password = *****;x=1"},
                      MaskCase{"PWD=a; pwd = b ;Uid=x", "PWD=*****; pwd = *****;Uid=x"},
                      MaskCase{"Jet OLEDB:Database Password='ge;heim';Mode=1",
                               "Jet OLEDB:Database Password=*****;Mode=1"},
                      MaskCase{"Desc={a;PWD=geheim};UID=x", "Desc={a;PWD=*****;UID=x"},
                      MaskCase{"Driver={PostgreSQL Unicode};Server=h;Uid=bob;Pwd=geheim;Port=5432",
                               "Driver={PostgreSQL Unicode};Server=h;Uid=bob;Pwd=*****;Port=5432"},
                      MaskCase{"DSN=firma;PWD={ge;he}}im};UID=x", "DSN=firma;PWD=*****;UID=x"},
                      MaskCase{"DSN=firma;PWD={ge;heim", "DSN=firma;PWD=*****"},
                      MaskCase{"Password=eins;Pwd=zwei", "Password=*****;Pwd=*****"}, MaskCase{"", ""}));

// Text is split at CRLF and empty pieces are dropped, so a null string gives an empty list, not
// one empty line.
TEST(MessageLines, SplitsAtLineBreaksAndDropsEmptyLines)
{
    EXPECT_EQ(frmDatenquelle::MessageLines(QStringLiteral("eins\r\n\r\nzwei")), (QStringList{"eins", "zwei"}));
    EXPECT_EQ(frmDatenquelle::MessageLines(QString()), QStringList());
}

// A line is cut after the first blank at index 127 or later, and that blank stays at the end of
// the first piece. "ab " plus 130 'x' ignores the early blank and cuts at the one after the x's. A
// 127-character line whose only blank is its 127th character is left whole.
TEST(MessageLines, WrapsALongLineAfterTheFirstBlankAtOrAfterIts128thCharacter)
{
    const QString head(127, u'a');
    // A blank that is the 128th character ends the first piece.
    EXPECT_EQ(frmDatenquelle::MessageLines(head + QStringLiteral(" rest")),
              (QStringList{head + QStringLiteral(" "), QStringLiteral("rest")}));
    // A blank before the 128th character does not count; the next one does.
    const QString early = QStringLiteral("ab ") + QString(130, u'x') + QStringLiteral(" cd");
    EXPECT_EQ(frmDatenquelle::MessageLines(early),
              (QStringList{QStringLiteral("ab ") + QString(130, u'x') + QStringLiteral(" "), QStringLiteral("cd")}));
    // Without a blank at or after the 128th character the line stays whole.
    const QString unbroken = QStringLiteral("a b") + QString(200, u'y');
    EXPECT_EQ(frmDatenquelle::MessageLines(unbroken), QStringList{unbroken});
    // A line of exactly 127 characters with a blank at the end is not wrapped.
    const QString short127 = QString(126, u'z') + QStringLiteral(" ");
    EXPECT_EQ(frmDatenquelle::MessageLines(short127), QStringList{short127});
}

// The 60 words of 6 characters give 419 characters. The first blank at index 127 or later is at
// 132, so the pieces are 133, 133, 133 and 20 characters long. Joining them returns the line
// unchanged.
TEST(MessageLines, WrapsAVeryLongLineSeveralTimes)
{
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("Wort%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString line = words.join(u' ');
    const QStringList lines = frmDatenquelle::MessageLines(line);
    EXPECT_GT(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()), line);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_GE(lines.at(i).size(), 128);
        EXPECT_TRUE(lines.at(i).endsWith(u' '));
    }
}

} // namespace
