// The value rules of the field type codes: whole numbers, decimals, dates and times.
#include "GTestScriptedUi.h"
#include "ScriptedRecordClass.h"
#include "records/FieldValues.h"
#include "infozoom/InfoZoomTable.h"

#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>

using namespace records;

namespace {

TEST(FieldValues, WholeNumbersRoundHalvesToEvenAndMarkTextAndEmptiness)
{
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Surrounding
    // spaces are ignored. Text that is not a number gives -1 and an empty string gives 0.
    // 99999999999 lies beyond the 32-bit range and gives -1, while 2147483647, the largest int, is
    // kept.
    EXPECT_EQ(WholeNumberValue(QStringLiteral("2.5")), QVariant(2));
    EXPECT_EQ(WholeNumberValue(QStringLiteral("3.5")), QVariant(4));
    EXPECT_EQ(WholeNumberValue(QStringLiteral("-2.5")), QVariant(-2));
    EXPECT_EQ(WholeNumberValue(QStringLiteral(" 17 ")), QVariant(17));
    EXPECT_EQ(WholeNumberValue(QStringLiteral("zwölf")), QVariant(-1));
    EXPECT_EQ(WholeNumberValue(QString()), QVariant(0));
    EXPECT_EQ(WholeNumberValue(QStringLiteral("99999999999")), QVariant(-1));
    EXPECT_EQ(WholeNumberValue(QStringLiteral("2147483647")), QVariant(2147483647));
}

TEST(FieldValues, DecimalsUseTheUsersNumberFormatWithoutEmptyDecimals)
{
    // The output uses a dot to group thousands and a comma before the decimals, and empty decimals
    // are dropped: 1234 becomes "1.234" without ",00". Text that is not a number gives -1 and an
    // empty string gives 0.
    EXPECT_EQ(DecimalValue(QStringLiteral("1234.56")), QVariant(QStringLiteral("1.234,56")));
    EXPECT_EQ(DecimalValue(QStringLiteral("1234.5")), QVariant(QStringLiteral("1.234,5")));
    EXPECT_EQ(DecimalValue(QStringLiteral("1234")), QVariant(QStringLiteral("1.234")));
    EXPECT_EQ(DecimalValue(QStringLiteral("0")), QVariant(QStringLiteral("0")));
    // "#,###.##" has no digit that must stand before the separator.
    EXPECT_EQ(DecimalValue(QStringLiteral("-0.25")), QVariant(QStringLiteral("-,25")));
    EXPECT_EQ(DecimalValue(QStringLiteral("0.5")), QVariant(QStringLiteral(",5")));
    EXPECT_EQ(DecimalValue(QStringLiteral("viel")), QVariant(-1));
    EXPECT_EQ(DecimalValue(QString()), QVariant(0));
}

// Plain numbers are read without a locale; they must come out bit for bit as the C locale reads
// them, and the forms only a locale reads must still be read.
TEST(FieldValues, NumbersInTextReadAsTheLocalesReadThem)
{
    // A xorshift64 generator with a fixed nonzero seed, so the same 2000 texts are produced on
    // every run.
    quint64 state = 0x2545F4914F6CDD1Dull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Hand-picked edge cases: a negative zero, leading zeros, decimals that have no exact binary
    // form, whole numbers too large to be held exactly in a double, and a 30-digit whole part.
    QStringList texts = {QStringLiteral("0"),        QStringLiteral("-0"),
                         QStringLiteral("007"),      QStringLiteral("0.1"),
                         QStringLiteral("2.675"),    QStringLiteral("-123456.789"),
                         QStringLiteral("9007199254740993"), QStringLiteral("0.30000000000000004"),
                         QStringLiteral("123456789012345678901234567890.5")};
    for (int i = 0; i < 2000; ++i) {
        // The whole part lies between -50000000000 and 49999999999; a remainder of 0 gives
        // -50000000000. The fraction 0 to 999999 is appended without padding, so 7 gives ".7" and
        // not ".000007".
        const qint64 whole = qint64(next() % 100000000000ull) - 50000000000;
        texts << QString::number(whole) + QLatin1Char('.') + QString::number(next() % 1000000);
    }
    for (const QString &text : texts) {
        bool ok = false;
        const double expected = QLocale::c().toDouble(text, &ok);
        ASSERT_TRUE(ok) << text.toStdString();
        const std::optional<double> read = NumberInText(text);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        // memcmp compares the stored bits, so "-0" must come out as negative zero. EXPECT_EQ on
        // doubles would count -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text.toStdString();
    }
    // These forms are read beyond what the C locale accepts: a comma as decimal mark, dot grouping
    // with a comma decimal, an exponent and surrounding spaces.
    EXPECT_EQ(NumberInText(QStringLiteral("1,5")), 1.5);     // the user's (German) form
    EXPECT_EQ(NumberInText(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(NumberInText(QStringLiteral("1e3")), 1000.0);
    EXPECT_EQ(NumberInText(QStringLiteral(" 42 ")), 42.0);
    // Rejected forms: a lone sign, two decimal points, a minus sign inside the number and an
    // exponent too large for a double.
    EXPECT_FALSE(NumberInText(QStringLiteral("-")).has_value());
    EXPECT_FALSE(NumberInText(QStringLiteral("1.2.3")).has_value());
    EXPECT_FALSE(NumberInText(QStringLiteral("12-3")).has_value());
    EXPECT_FALSE(NumberInText(QStringLiteral("1e999")).has_value());
}

TEST(FieldValues, DatesOfTheSourceAndTheEmptyDatesOfTheKinds)
{
    // The second argument is the date used when the text is empty, and it is read in either
    // written form. Text holding only a date gets midnight. A day that does not exist gives
    // nullopt, not the default date.
    EXPECT_EQ(SourceDate(QStringLiteral("09.12.2026 14:03:05"), "1/1/1970 0:0:0"),
              QDateTime(QDate(2026, 12, 9), QTime(14, 3, 5)));
    EXPECT_EQ(SourceDate(QStringLiteral("09.12.2026"), "1/1/1970 0:0:0"), QDateTime(QDate(2026, 12, 9), QTime(0, 0)));
    EXPECT_EQ(SourceDate(QString(), "1.1.1980"), QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
    EXPECT_EQ(SourceDate(QString(), "1/1/1970 0:0:0"), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
    EXPECT_EQ(SourceDate(QStringLiteral("31.02.2026"), "1.1.1980"), std::nullopt);
    // Both outputs use two-digit fields and 24-hour time.
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), QStringLiteral("02.01.2026 03:04:05"));
    EXPECT_EQ(TimeText(QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5))), QStringLiteral("13:04:05"));
}

TEST(FieldValues, FormatsByCode)
{
    // Codes 0 and 4 carry no format. The others give the whole-number, two-place decimal,
    // date-and-time and time formats, in that order from 1 to 5 without 4.
    EXPECT_EQ(FormatOfCode(0), QString());
    EXPECT_EQ(FormatOfCode(1), QStringLiteral("####"));
    EXPECT_EQ(FormatOfCode(2), QStringLiteral("#.###,00"));
    EXPECT_EQ(FormatOfCode(3), QStringLiteral("tt.mm.jjjj ss:mm:ss"));
    EXPECT_EQ(FormatOfCode(4), QString());
    EXPECT_EQ(FormatOfCode(5), QStringLiteral("ss:mm:ss"));
}

TEST(FieldValues, TheTableReceivesEachCodesValue)
{
    GTestScriptedUi ui;
    InfoZoomControl control;
    ScriptedRecordClass notes(TableKind::Notizen);
    notes.Init(&control);
    // The type codes line up with the names one to one: ID is 4, Datum 3, Zeit 5, Betrag 2 and
    // Menge 1.
    notes.setFields({"ID", "Datum", "Zeit", "Betrag", "Menge"}, {1, 7, 9, 6, 5}, {4, 3, 5, 2, 1});
    ScriptedSource source;
    // In row A the empty date takes the 1.1.1980 default, 12.5 becomes "12,5" and the whole number
    // "x" becomes -1. In row B the unreadable date stays empty, the empty time becomes 00:00:00,
    // and the empty decimal and whole number become 0.
    source.rows << QStringList{"A", "", "14:30:00", "12.5", "x"} << QStringList{"B", "kein Datum", "", "", ""};
    notes.ShowData(source);
    InfoZoomTable &table = *control.Table();
    InfoZoomObjects objects = table.Objects();
    objects.Reset();
    const auto values = [&table](InfoZoomObject row) {
        QStringList out;
        for (int i = 0; i < 5; ++i)
            out << row.Value(InfoZoomAttribute(table.AttributeItem(i))).toString();
        return out;
    };
    EXPECT_EQ(values(objects.NextObject()), (QStringList{"ID:A", "01.01.1980 00:00:00", "14:30:00", "12,5", "-1"}));
    EXPECT_EQ(values(objects.NextObject()), (QStringList{"ID:B", "", "00:00:00", "0", "0"}));
    // The date column carries the format of code 3.
    EXPECT_EQ(InfoZoomAttribute(table.AttributeItem(1)).Format(), QStringLiteral("tt.mm.jjjj ss:mm:ss"));
}

} // namespace

namespace {

TEST(FieldValues, DateAndTimeValuesOfEveryFormTheSourceMayDeliver)
{
    // A date alone gets midnight, and with the time flag only the time part is kept. A time alone
    // gets seconds added and, without the flag, sits on 30.12.1899.
    EXPECT_EQ(DateValueText(QStringLiteral("09.12.2026"), "1.1.1980", false), QStringLiteral("09.12.2026 00:00:00"));
    EXPECT_EQ(DateValueText(QStringLiteral("09.12.2026 07:08:09"), "1.1.1980", true), QStringLiteral("07:08:09"));
    EXPECT_EQ(DateValueText(QStringLiteral("14:30"), "1.1.1980", true), QStringLiteral("14:30:00"));
    EXPECT_EQ(DateValueText(QStringLiteral("14:30:05"), "1.1.1980", false), QStringLiteral("30.12.1899 14:30:05"));
    // Empty text falls back to the kind's empty date. The year-first form with a one-digit hour is
    // read as well. A day or hour that does not exist gives an empty string.
    EXPECT_EQ(DateValueText(QString(), "1.1.1980", false), QStringLiteral("01.01.1980 00:00:00"));
    EXPECT_EQ(DateValueText(QString(), "1/1/1970 0:0:0", false), QStringLiteral("01.01.1970 00:00:00"));
    EXPECT_EQ(DateValueText(QString(), "1/1/1970 0:0:0", true), QStringLiteral("00:00:00"));
    EXPECT_EQ(DateValueText(QStringLiteral("2026-12-09 7:08"), "1.1.1980", false), QStringLiteral("09.12.2026 07:08:00"));
    EXPECT_EQ(DateValueText(QStringLiteral("32.12.2026"), "1.1.1980", false), QString());
    EXPECT_EQ(DateValueText(QStringLiteral("25:00"), "1.1.1980", true), QString());
}

} // namespace
