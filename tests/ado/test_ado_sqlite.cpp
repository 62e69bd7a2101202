// The ODBC layer against the SQLite ODBC driver: types, values, cursor movement and errors.
#include "ExpectedColumns.h"
#include "SqliteFile.h"
#include "ado/AdoError.h"
#include "ado/BackgroundFetch.h"
#include "ado/Connection.h"
#include "ado/FetchedRows.h"
#include "ado/OdbcCatalog.h"
#include "ado/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <system_error>
#include <thread>

using namespace ado;

namespace {

// SetUp writes the kunden table with three rows — one with every column filled, one all NULL, and
// id 3 with an empty notiz — and opens the connection on that file.
class SqliteOdbc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("daten.db"));
        adotest::runSqlite(
            m_path,
            QStringLiteral(
                "CREATE TABLE kunden(id INTEGER, klein SMALLINT, gross BIGINT, preis REAL, betrag NUMERIC(10,2),"
                " geboren DATE, termin TIME, erfasst TIMESTAMP, aktiv BIT, notiz TEXT, kurz VARCHAR(5), bild BLOB);"
                "INSERT INTO kunden VALUES(1, 2, 3000000000, 19.99, 12.5, '1970-03-04', '08:15:30',"
                " '2024-02-29 23:59:58', 1, 'Grüße aus Köln – 東京 🙂', 'viel zu lang für fünf', x'00FF10');"
                "INSERT INTO kunden VALUES(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
                "INSERT INTO kunden(id, notiz) VALUES(3, '');"));
        m_connection.Open(adotest::sqliteConnectionString(m_path));
    }

    // Finds a column by exact name. On a miss it records a test failure and returns 0, so the test
    // runs on instead of indexing out of range.
    int columnOf(const Recordset &rs, const QString &name) const
    {
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            if (rs.Fields().Item(i).Name() == name)
                return i;
        }
        ADD_FAILURE() << "no column " << name.toStdString();
        return 0;
    }

    QTemporaryDir m_dir;
    QString m_path;
    Connection m_connection;
};

// Runs action and returns the number of a VbError it throws, or 0 when nothing is thrown. The
// error's description is copied out when requested. Any other exception is not caught here.
long errorNumberOf(const std::function<void()> &action, QString *description = nullptr)
{
    try {
        action();
    } catch (const platform::VbError &error) {
        if (description)
            *description = error.description();
        return error.number();
    }
    return 0;
}

TEST_F(SqliteOdbc, ReportsAdoTypesAndScales)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM kunden"), &m_connection, adOpenStatic, adLockReadOnly);
    // Integer kinds expect 0 in the third entry and every other kind 255. NUMERIC(10,2) is
    // expected as adDouble, not as a decimal type.
    adotest::expectColumns(rs, {{"id", adInteger, 0},
                                {"klein", adSmallInt, 0},
                                {"gross", adBigInt, 0},
                                {"preis", adDouble, 255},
                                {"betrag", adDouble, 255},
                                {"geboren", adDBDate, 255},
                                {"termin", adDBTime, 255},
                                {"erfasst", adDBTimeStamp, 255},
                                {"aktiv", adBoolean, 255},
                                {"notiz", adLongVarChar, 255},
                                {"kurz", adVarChar, 255},
                                {"bild", adBinary, 255}});
}

TEST_F(SqliteOdbc, ReadsValuesOfEveryKind)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM kunden ORDER BY id DESC"), &m_connection);
    rs.MoveNext(); // id 3 first, then 1
    const Fields &f = rs.Fields();
    // SQLite integers come back as qlonglong, whether declared INTEGER or BIGINT. 3000000000 in
    // the next check does not fit in 32 bits.
    EXPECT_EQ(f.Item(0).Value(), QVariant(qlonglong(1)));
    EXPECT_EQ(f.Item(2).Value(), QVariant(qlonglong(3000000000LL)));
    EXPECT_DOUBLE_EQ(f.Item(3).Value().toDouble(), 19.99);
    EXPECT_DOUBLE_EQ(f.Item(4).Value().toDouble(), 12.5);
    EXPECT_EQ(f.Item(5).Value().toDate(), QDate(1970, 3, 4));
    EXPECT_EQ(f.Item(6).Value().toTime(), QTime(8, 15, 30));
    EXPECT_EQ(f.Item(7).Value().toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(f.Item(8).Value(), QVariant(true));
    EXPECT_EQ(f.Item(9).Value().toString(), QStringLiteral("Grüße aus Köln – 東京 🙂"));
    EXPECT_EQ(f.Item(10).Value().toString(), QStringLiteral("viel zu lang für fünf")); // longer than declared
    EXPECT_EQ(f.Item(11).Value().toByteArray(), QByteArray("\x00\xff\x10", 3));
}

TEST_F(SqliteOdbc, NullIsAnInvalidVariantAndEmptyTextIsNot)
{
    Recordset rs;
    // SQLite sorts NULL below every number, so the all-NULL row comes first and id 3 second.
    rs.Open(QStringLiteral("SELECT * FROM kunden WHERE id IS NULL OR id = 3 ORDER BY id"), &m_connection);
    ASSERT_EQ(rs.RecordCount(), 2);
    for (int i = 0; i < rs.Fields().Count(); ++i)
        EXPECT_FALSE(rs.Fields().Item(i).Value().isValid()) << rs.Fields().Item(i).Name().toStdString();
    rs.MoveNext();
    const QVariant empty = rs.Fields().Item(columnOf(rs, QStringLiteral("notiz"))).Value();
    // An empty text is a valid QVariant holding an empty string, unlike NULL.
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), QString());
}

// SQLite keeps whatever was stored in a column declared as a number; the caller decides what a
// text there means, so it must see the text and not the driver's 0 or Null.
TEST_F(SqliteOdbc, NumberColumnsPassOnWhatTheSourceHolds)
{
    adotest::runSqlite(m_path, QStringLiteral("CREATE TABLE gemischt(nr INTEGER, wert REAL, pos INTEGER);"
                                              "INSERT INTO gemischt VALUES(NULL, NULL, 1);"
                                              "INSERT INTO gemischt VALUES('', '', 2);"
                                              "INSERT INTO gemischt VALUES('12', ' 2.5 ', 3);"
                                              "INSERT INTO gemischt VALUES('abc', '1,5', 4);"
                                              "INSERT INTO gemischt VALUES(12.7, 2, 5);"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT nr, wert FROM gemischt ORDER BY pos"), &m_connection);
    ASSERT_EQ(rs.RecordCount(), 5);
    // Texts that read as numbers come back as numbers: '12' as qlonglong, ' 2.5 ' as 2.5. 'abc'
    // and '1,5' stay text, 12.7 in an INTEGER column stays a double, and 2 in a REAL column is
    // 2.0. typeId is compared as well, so qlonglong and int are not interchangeable.
    const QVariant expected[5][2] = {
        {QVariant(), QVariant()},
        {QVariant(QString()), QVariant(QString())},
        {QVariant(qlonglong(12)), QVariant(2.5)},
        {QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("1,5"))},
        {QVariant(12.7), QVariant(2.0)},
    };
    for (int r = 0; r < 5; ++r, rs.MoveNext()) {
        for (int c = 0; c < 2; ++c) {
            const QVariant value = rs.Fields().Item(c).Value();
            EXPECT_EQ(value.isValid(), expected[r][c].isValid()) << r << "/" << c;
            EXPECT_EQ(value.typeId(), expected[r][c].typeId()) << r << "/" << c;
            EXPECT_EQ(value, expected[r][c]) << r << "/" << c;
        }
    }
}

TEST_F(SqliteOdbc, KeepsTheQueryColumnOrderAndAliases)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT notiz AS Bemerkung, id, preis FROM kunden"), &m_connection);
    ASSERT_EQ(rs.Fields().Count(), 3);
    EXPECT_EQ(rs.Fields().Item(0).Name(), QStringLiteral("Bemerkung"));
    EXPECT_EQ(rs.Fields().Item(1).Name(), QStringLiteral("id"));
    EXPECT_EQ(rs.Fields().Item(2).Name(), QStringLiteral("preis"));
    // Indexes past the end and below zero both give kErrItemNotFound.
    EXPECT_EQ(errorNumberOf([&] { rs.Fields().Item(3); }), kErrItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { rs.Fields().Item(-1); }), kErrItemNotFound);
}

TEST_F(SqliteOdbc, CountsRecordsAndMovesToEof)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT id FROM kunden WHERE id IS NOT NULL ORDER BY id"), &m_connection);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields().Item(0).Value().toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields().Item(0).Value().toInt(), 3);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // At Eof, reading a value or moving on throws kErrNoCurrentRecord. MoveFirst afterwards
    // rewinds to the first record.
    EXPECT_EQ(errorNumberOf([&] { rs.Fields().Item(0).Value(); }), kErrNoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { rs.MoveNext(); }), kErrNoCurrentRecord);
    rs.MoveFirst();
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields().Item(0).Value().toInt(), 1);
}

TEST_F(SqliteOdbc, EmptyResultHasColumnsButNoRecords)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT id, notiz FROM kunden WHERE id = 42"), &m_connection);
    EXPECT_EQ(rs.Fields().Count(), 2);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    // On an empty result MoveFirst is allowed and leaves Eof set.
    rs.MoveFirst();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(errorNumberOf([&] { rs.MoveNext(); }), kErrNoCurrentRecord);
}

TEST_F(SqliteOdbc, ReadsManyRowsAndLongTextsCompletely)
{
    QString script = QStringLiteral("CREATE TABLE viele(n INTEGER, t TEXT); BEGIN;");
    for (int i = 1; i <= 2000; ++i)
        script += QStringLiteral("INSERT INTO viele VALUES(%1, 'Zeile %1');").arg(i);
    // The row with n = 0 and the 70000-character text sorts first. The loop below starts with
    // MoveNext to skip it, so the sum is 1 + … + 2000 = 2001000.
    script += QStringLiteral("INSERT INTO viele VALUES(0, '%1'); COMMIT;").arg(QString(70000, QChar(0x00e4)));
    adotest::runSqlite(m_path, script);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT n, t FROM viele ORDER BY n"), &m_connection);
    ASSERT_EQ(rs.RecordCount(), 2001);
    EXPECT_EQ(rs.Fields().Item(1).Value().toString(), QString(70000, QChar(0x00e4)));
    qlonglong sum = 0;
    for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) {
        const qlonglong n = rs.Fields().Item(0).Value().toLongLong();
        sum += n;
        ASSERT_EQ(rs.Fields().Item(1).Value().toString(), QStringLiteral("Zeile %1").arg(n));
    }
    EXPECT_EQ(sum, 2000LL * 2001 / 2);
}

TEST_F(SqliteOdbc, BadQueryGivesDiagnosticsAndTheConnectionStaysUsable)
{
    Recordset rs;
    QString description;
    // The description holds both the driver's message and the SQLSTATE, and the failed recordset
    // is left closed.
    const long number =
        errorNumberOf([&] { rs.Open(QStringLiteral("SELECT * FROM gibtsnicht"), &m_connection); }, &description);
    EXPECT_NE(number, 0);
    EXPECT_TRUE(description.contains(QLatin1String("no such table: gibtsnicht"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QLatin1String("SQLSTATE"))) << description.toStdString();
    EXPECT_FALSE(rs.isOpen());

    // The same connection still serves a query after the failure.
    rs.Open(QStringLiteral("SELECT id FROM kunden WHERE id = 1"), &m_connection);
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(SqliteOdbc, ClosingTheConnectionStopsTheReadingAndKeepsTheRowsRead)
{
    // Rows of several blocks, so that closing meets them still being read.
    const QString manyRows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) SELECT i FROM n");
    // A recordset closed before all its rows are read must not block the next Open on this
    // connection.
    Recordset broken;
    broken.Open(manyRows, &m_connection);
    broken.Close();
    Recordset rs;
    rs.Open(manyRows, &m_connection);
    // Closes the connection while rows may still be on their way.
    m_connection.Close();
    // The rows read before the close are there in order; one the close cut off is error 3709.
    qlonglong n = 0;
    // ASSERT_EQ inside the lambda returns only from the lambda. Either all 10000 rows arrive in
    // order, or the reading ends with kErrInvalidConnection.
    const long number = errorNumberOf([&] {
        for (; !rs.Eof(); rs.MoveNext())
            ASSERT_EQ(rs.Fields().Item(0).Value().toLongLong(), ++n);
    });
    EXPECT_TRUE(number == 0 ? n == 10000 : number == kErrInvalidConnection) << number << " after " << n;
    // Opening again on the closed connection fails with kErrInvalidConnection.
    EXPECT_EQ(errorNumberOf([&] {
                  rs.Close();
                  rs.Open(QStringLiteral("SELECT 1"), &m_connection);
              }),
              kErrInvalidConnection);
}

TEST_F(SqliteOdbc, AReadingThreadThatCannotStartIsAnErrorAndLeavesTheConnectionUsable)
{
    // Replaces the thread starter with one that throws system_error, so Open must turn the failed
    // start into kErrProviderFailure.
    BackgroundFetch::s_startThread = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // The guard puts the real starter back even if an assertion ends the test early. The explicit
    // reset below lets the second Open use it within this test.
    const auto restore = qScopeGuard([] { BackgroundFetch::s_startThread = &BackgroundFetch::startThread; });
    Recordset rs;
    EXPECT_EQ(errorNumberOf([&] { rs.Open(QStringLiteral("SELECT id FROM kunden"), &m_connection); }),
              kErrProviderFailure);
    BackgroundFetch::s_startThread = &BackgroundFetch::startThread;
    rs.Open(QStringLiteral("SELECT id FROM kunden"), &m_connection);
    // The connection is still usable after the failed start, and all three rows are counted.
    EXPECT_EQ(rs.RecordCount(), 3);
    m_connection.Close();
}

TEST(FetchedRows, ARowAfterAFailedReadRaisesTheFailureAndOneAfterTheEndError3021)
{
    for (const bool failed : {true, false}) {
        FetchedRows rows(2 * FetchedRows::kBlockRows);
        // One block of kBlockRows texts "0" to "kBlockRows-1" in a single text column.
        std::vector<ColumnData> block{ColumnData(ColumnData::Kind::Text)};
        for (qsizetype i = 0; i < FetchedRows::kBlockRows; ++i)
            block[0].appendText(QString::number(i));
        // Another thread adds the block and then finishes, once with a stored VbError 42 and once
        // without one.
        std::thread reader([&] {
            rows.add(std::move(block));
            rows.finish(failed ? std::make_exception_ptr(platform::VbError(42, QStringLiteral("kaputt"))) : nullptr);
        });
        // The test expects these answers whatever the reader thread's timing. The last row of the
        // block reads as its number, and the row after it raises the stored error or
        // kErrNoCurrentRecord.
        EXPECT_EQ(rows.value(0, FetchedRows::kBlockRows - 1).toLongLong(), FetchedRows::kBlockRows - 1);
        EXPECT_EQ(errorNumberOf([&] { rows.value(0, FetchedRows::kBlockRows); }), failed ? 42 : kErrNoCurrentRecord);
        reader.join();
    }
}

// Plain number texts are read on a short way; the general reading, which a leading blank sends
// them through, gives the same value.
TEST(ColumnData, PlainNumberTextsReadAsTheGeneralReadingReadsThem)
{
    using Kind = ColumnData::Kind;
    // Joins the type name and the text, so both type and value must agree between the two
    // readings.
    const auto shown = [](const QVariant &v) {
        return std::string(v.metaType().name()) + ":" + v.toString().toStdString();
    };
    for (const Kind kind : {Kind::Int, Kind::UInt, Kind::Double, Kind::Decimal})
        for (const QByteArray text :
             {"0", "-0", "7", "-7", "007", "123456789012345678", "-123456789012345678", "1234567890123456789", "12.7",
              "-12.50", "5.", "0.1", "9007199254740993", "0.30000000000000004", "-0.000", "1e5", "+3"}) {
            ColumnData quick(kind), general(kind);
            quick.appendNumberText(text.constData(), text.size());
            // A leading blank sends the same text through the general reading. The length grows by
            // one for it.
            general.appendNumberText((' ' + text).constData(), text.size() + 1);
            EXPECT_EQ(shown(quick.value(0)), shown(general.value(0))) << int(kind) << ' ' << text.constData();
        }
}

TEST_F(SqliteOdbc, ObjectStateErrorsAreAdoErrors)
{
    Recordset rs;
    // A recordset never opened rejects RecordCount and Close with kErrObjectClosed. Opening
    // without a connection gives kErrInvalidConnection.
    EXPECT_EQ(errorNumberOf([&] { rs.RecordCount(); }), kErrObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.Close(); }), kErrObjectClosed);
    EXPECT_EQ(errorNumberOf([&] { rs.Open(QStringLiteral("SELECT 1")); }), kErrInvalidConnection);
    rs.Open(QStringLiteral("SELECT 1"), &m_connection);
    EXPECT_EQ(errorNumberOf([&] { rs.Open(QStringLiteral("SELECT 1"), &m_connection); }), kErrObjectOpen);
    // An open connection rejects both Open and a change of its connection string with
    // kErrObjectOpen.
    EXPECT_EQ(errorNumberOf([&] { m_connection.Open(); }), kErrObjectOpen);
    EXPECT_EQ(errorNumberOf([&] { m_connection.setConnectionString(QString()); }), kErrObjectOpen);
    m_connection.Close();
    EXPECT_EQ(errorNumberOf([&] { m_connection.Close(); }), kErrObjectClosed);
}

TEST_F(SqliteOdbc, CommandWithoutRowsOpensAnEmptyRecordset)
{
    Recordset rs;
    // A statement that returns no rows still opens the recordset, with no fields, no records and
    // Eof set.
    rs.Open(QStringLiteral("CREATE TABLE leer(x INTEGER)"), &m_connection);
    EXPECT_EQ(rs.Fields().Count(), 0);
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
}

TEST(OdbcConnection, OleDbStringGivesTheDriverManagersError)
{
    Connection connection;
    // An OLE DB provider string is not a valid ODBC connection string. The driver manager reports
    // IM002, and Open fails with kErrProviderFailure.
    connection.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\daten.mdb"));
    QString description;
    EXPECT_EQ(errorNumberOf([&] { connection.Open(); }, &description), kErrProviderFailure);
    EXPECT_TRUE(description.contains(QLatin1String("Data source name not found"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QLatin1String("IM002")));
    EXPECT_FALSE(connection.isOpen());
}

TEST(OdbcConnection, MissingFileIsAnErrorAndIsNotCreated)
{
    QTemporaryDir dir;
    // The path lies in a new temporary folder. Open must fail and leave no file behind.
    const QString path = dir.filePath(QStringLiteral("fehlt.db"));
    Connection connection;
    QString description;
    EXPECT_EQ(errorNumberOf([&] { connection.Open(adotest::sqliteConnectionString(path)); }, &description),
              kErrProviderFailure);
    EXPECT_FALSE(description.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(connection.isOpen());
}

TEST(OdbcConnection, UnknownDriverNamesTheProblem)
{
    Connection connection;
    QString description;
    EXPECT_NE(errorNumberOf([&] { connection.Open(QStringLiteral("Driver={Kein Treiber};Database=x")); }, &description),
              0);
    // Either IM002 or 01000 is accepted for the unknown driver.
    EXPECT_TRUE(description.contains(QLatin1String("IM002")) || description.contains(QLatin1String("01000")))
        << description.toStdString();
}

} // namespace

namespace {

TEST(OdbcCatalog, ListsTheInstalledDriversWithTheirAttributes)
{
    // The test needs the SQLite3 driver, with sqlite3odbc in its Driver attribute, and a
    // PostgreSQL Unicode driver installed on the machine.
    const QList<ado::OdbcDriver> drivers = ado::installedOdbcDrivers();
    auto find = [&drivers](const QString &name) {
        return std::find_if(drivers.cbegin(), drivers.cend(), [&](const ado::OdbcDriver &d) { return d.name == name; });
    };
    const auto sqlite = find(QStringLiteral("SQLite3"));
    ASSERT_NE(sqlite, drivers.cend());
    EXPECT_TRUE(sqlite->attributes.value(QStringLiteral("Driver")).contains(QLatin1String("sqlite3odbc")));
    EXPECT_NE(find(QStringLiteral("PostgreSQL Unicode")), drivers.cend());
}

} // namespace
