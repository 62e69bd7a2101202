// The ACT! table reader: opening the database folder, queries over logical names, the cached field
// search and the field usage sentence; every failure is reported in a box and answered with "none".
#include "clACTFinder.h"

#include "modAPIFilesAndPaths.h"

#include "dbf/FileNames.h"
#include "platform/UiServices.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

namespace actlink {

namespace {

// Line separator between the lines of every message box of this class.
const QString kCrLf = QStringLiteral("\r\n");
// First line of every message shown by showMessage.
const QString kHeader = QStringLiteral("Fehler in Klasse ") + QStringLiteral("ACTFinder");
// Where the DAO installer could be fetched; none is offered, as the engine is part of the program.
const QString kDaoDownloadUrl;

// One engine shared by every clACTFinder, created by the first Init that needs it and kept until
// the program ends; DAOEngine returns null before that.
std::unique_ptr<dao::DBEngine> &engineSlot()
{
    static std::unique_ptr<dao::DBEngine> engine;
    return engine;
}

QString daoLine(const platform::VbError &e)
{
    return QStringLiteral("DAO-Fehler ") + QString::number(e.number()) + QStringLiteral(": ") + e.description();
}

// A table name between brackets; a "]" of the database's file name is doubled, so it cannot end
// the name early.
QString bracketed(QString table)
{
    // E.g. "a]b" becomes "[a]]b]".
    return QLatin1Char('[') + table.replace(QLatin1String("]"), QLatin1String("]]")) + QLatin1Char(']');
}

// Numbers are written without a thousands separator, e.g. 1234.5 with two decimals as "1234.50"
// using the locale's decimal sign.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

clACTFinder::clACTFinder() = default;

clACTFinder::~clACTFinder()
{
    // Both recordsets are released before the database they came from is closed.
    m_alleRecordset.reset();
    m_filterRecordset.reset();
    if (m_database)
        m_database->Close();
    m_database.reset();
}

dao::DBEngine *clACTFinder::DAOEngine()
{
    return engineSlot().get();
}

void clACTFinder::showMessage(const QStringList &lines) const
{
    platform::ui().msgBox((QStringList{kHeader} + lines).join(kCrLf), platform::MsgIcon::Exclamation);
}

QString clACTFinder::TableExtension(int kind)
{
    static const char *const extensions[] = {"dbf", "gdb", "hdb", "adb", "edb", "rel", "sdb"};
    // Kind 0 to 6 picks an extension, e.g. 2 gives "hdb"; any other kind gives an empty string, so
    // the table name ends in "#".
    return kind >= 0 && kind <= 6 ? QString::fromLatin1(extensions[kind]) : QString();
}

QString clACTFinder::KurznameVon(const QString &path)
{
    // Linux has no 8.3 short names: the short form of a path is the path itself.
    return path;
}

bool clACTFinder::FileExists(const QString &path, QString *realPath)
{
    const QFileInfo given(path.trimmed());
    // A path that ends in a separator has no file name and is rejected.
    if (given.fileName().isEmpty())
        return false;
    // The Windows original found the file whatever the case of the name; so does the dBase layer.
    const QString found = dbf::findFileCaseless(given.path(), given.fileName());
    if (found.isEmpty())
        return false;
    *realPath = QFileInfo(found).absoluteFilePath();
    return true;
}

bool clACTFinder::ObjectCreatable(const QString &library, const QString &className)
{
    // The engine is linked into the program, so creating it cannot fail for want of an installation;
    // the check stays so that an engine that cannot start is still reported as the original did.
    if (library != QLatin1String("DAO") || className != QLatin1String("DBEngine.35"))
        return false;
    try {
        dao::DBEngine probe;
        return true;
    } catch (...) {
        return false;
    }
}

bool clACTFinder::Init(const QString &sACTPfad)
{
    QString realPath;
    // The lower-case form of the path is tried first, then the path as given.
    if (!FileExists(sACTPfad.toLower(), &realPath) && !FileExists(sACTPfad, &realPath))
        return false;
    if (!ObjectCreatable(QStringLiteral("DAO"), QStringLiteral("DBEngine.35"))) {
        const platform::MsgAnswer answer = platform::ui().msgBox(
            (QStringList{kHeader, QStringLiteral("Es konnte nicht die DAO.Engine erstellt werden."),
                         QStringLiteral("Bitte installieren Sie das DAO35.EXE-Programm von Microsoft."),
                         QStringLiteral("Wollen Sie es jetzt aus dem Internet downloaden?")})
                .join(kCrLf),
            platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo);
        if (answer == platform::MsgAnswer::Yes && !kDaoDownloadUrl.isEmpty())
            QProcess::startDetached(QStringLiteral("xdg-open"), {kDaoDownloadUrl});
        return false;
    }
    const QString path = sACTPfad.trimmed();
    // E.g. "/data/act/Kunden.dbf" gives the folder "/data/act" and the name "kunden", the last
    // four characters being chopped; without a separator p is -1, the folder is empty and the name
    // is the whole path minus four characters.
    const qsizetype p = path.lastIndexOf(QDir::separator());
    m_datenbankpfadLang = path.left(qMax<qsizetype>(p, 0)).toLower();
    // qMin keeps chopped within the name, so a name of two characters becomes empty rather than
    // chopping past its start.
    m_datenbanknameLang = path.mid(p + 1).chopped(qMin<qsizetype>(4, path.size() - p - 1)).toLower();
    const QString shortPath = KurznameVon(path).toLower();
    const qsizetype sp = shortPath.lastIndexOf(QDir::separator());
    m_datenbankpfad = shortPath.left(qMax<qsizetype>(sp, 0));
    m_datenbankname = shortPath.mid(sp + 1).chopped(qMin<qsizetype>(4, shortPath.size() - sp - 1));
    m_contactFile = realPath;
    try {
        if (!engineSlot())
            engineSlot() = std::make_unique<dao::DBEngine>();
        // The folder holding the file is opened as a FoxPro 2.6 database, so each table file in it
        // becomes a table named after its file.
        m_database = engineSlot()->OpenDatabase(QFileInfo(realPath).absolutePath(), false, false, QStringLiteral("FoxPro 2.6;"));
    } catch (const platform::VbError &e) {
        m_database.reset();
        showMessage({QStringLiteral("Es konnte nicht die ACT!-Datenbank geöffnet werden."),
                     QStringLiteral("Der Datenbankpfad lautet:") + shortPath, daoLine(e)});
        return false;
    }
    return true;
}

QString clACTFinder::ACTDatenbank() const
{
    // E.g. "/data/act" and "kunden" give "/data/act/kunden.dbf", in lower case whatever the case
    // on disk.
    return m_datenbankpfad + QDir::separator() + m_datenbankname + QStringLiteral(".dbf");
}

std::unique_ptr<dao::Recordset> clACTFinder::SQLAbfrage(const QString &strSQL)
{
    // Without a successful Init the box has an empty last line and the caller gets null.
    if (!m_database) {
        showMessage({QStringLiteral("Die Abfrage konnte nicht ausgeführt werden, da zuvor nicht die ACT!-Datenbank "
                                    "initialisiert wurde."),
                     QString()});
        return nullptr;
    }
    try {
        platform::DoEvents();
        return m_database->OpenRecordset(strSQL, dao::dbOpenSnapshot);
    } catch (const platform::VbError &e) {
        // The failing SQL is left on the clipboard for the user.
        platform::ui().setClipboardText(strSQL);
        showMessage({QStringLiteral("Es konnte keine Abfrage bei der ACT!-Datenbank ausgeführt werden."), daoLine(e)});
        platform::ui().setClipboardText(strSQL);
        return nullptr;
    }
}

std::unique_ptr<dao::Recordset> clACTFinder::ExtrActAbfrage(const QString &strSQL, long &Anzahl)
{
    // Each logical name is replaced, case-sensitively, by its bracketed file table, e.g. with
    // database name "kunden" ACT_Notes becomes "[kunden#hdb]".
    static const std::pair<const char *, int> names[] = {{"ACT_Contact", 0},  {"ACT_Group", 1},    {"ACT_Relation", 5},
                                                         {"ACT_Notes", 2},    {"ACT_Email", 4},    {"ACT_Activity", 3},
                                                         {"ACT_Sales", 6}};
    QString sql = strSQL;
    for (const auto &[name, kind] : names)
        sql.replace(QLatin1String(name), bracketed(m_datenbankname + QStringLiteral("#") + TableExtension(kind)),
                    Qt::CaseSensitive);
    std::unique_ptr<dao::Recordset> rs = SQLAbfrage(sql);
    // Rows are counted only when the caller passes 0; a failed query sets -1.
    if (Anzahl == 0)
        Anzahl = NormaliseRecordCount(rs.get());
    return rs;
}

long clACTFinder::NormaliseRecordCount(dao::Recordset *recordset)
{
    if (!recordset)
        return -1;
    // A snapshot's RecordCount counts only the rows visited so far, so the cursor moves to the
    // last row for the full count and back to the first; null gives -1, and 0 or less is returned
    // as it stands.
    long count = recordset->RecordCount();
    if (count < 1)
        return count;
    recordset->MoveLast();
    count = recordset->RecordCount();
    recordset->MoveFirst();
    return count;
}

long clACTFinder::AnzahlAlle()
{
    return NormaliseRecordCount(m_alleRecordset.get());
}

long clACTFinder::AnzahlFilter()
{
    return NormaliseRecordCount(m_filterRecordset.get());
}

void clACTFinder::killCache()
{
    // The filtered recordset is closed before the base one it was opened from.
    if (m_filterRecordset)
        m_filterRecordset->Close();
    m_filterRecordset.reset();
    if (m_alleRecordset)
        m_alleRecordset->Close();
    m_alleRecordset.reset();
    // An empty field list makes the next Suche rebuild the base query.
    m_suchfelder.clear();
    m_suchfelderUBound = 0;
}

void clACTFinder::QuickSort(QStringList &list, qsizetype low, qsizetype high)
{
    // Sorts list[low..high] inclusive, ascending by QString's operator<, which compares UTF-16
    // code units and so is case-sensitive.
    while (low < high) {
        const QString pivot = list[(low + high) / 2];
        qsizetype i = low, j = high;
        while (i <= j) {
            while (list[i] < pivot)
                ++i;
            while (pivot < list[j])
                --j;
            if (i <= j)
                list.swapItemsAt(i++, j--);
        }
        // Recurse into the smaller part, loop over the larger: the depth stays logarithmic.
        if (j - low < high - i) {
            QuickSort(list, low, j);
            low = i;
        } else {
            QuickSort(list, i, high);
            high = j;
        }
    }
}

QString clACTFinder::CaselessPattern(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        const ushort code = c.unicode();
        // E.g. "ab1" becomes "[aA][bB]1"; letters a to z and the Latin-1 accented ranges get both
        // cases, every other character is kept as it is.
        if ((code >= 97 && code <= 122) || (code >= 224 && code <= 253))
            out += QLatin1Char('[') + c + QChar(code - 32) + QLatin1Char(']');
        else if ((code >= 65 && code <= 90) || (code >= 192 && code <= 221))
            out += QLatin1Char('[') + c + QChar(code + 32) + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

bool clACTFinder::rebuildBaseQuery(int Tabelle, const QString &table)
{
    QString sql = QStringLiteral("SELECT ");
    QStringList columns;
    for (const QString &field : m_suchfelder)
        columns << bracketed(table) + QLatin1Char('.') + field;
    // Every other table adds its unique ID as the last column.
    if (Tabelle != Beziehungen)
        columns << bracketed(table) + QStringLiteral(".UNIQUE_ID");
    // The relation table has no UNIQUE_ID: its field list ends with the last search field.
    sql += columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + bracketed(table) + QLatin1Char(' ');
    m_baseQuery = sql;
    m_filterRecordset.reset();
    // The base recordset selects every row; searches later narrow it by a filter, not by a new
    // query.
    m_alleRecordset = SQLAbfrage(sql);
    if (!m_alleRecordset)
        return false;
    m_suchTabelle = Tabelle;
    m_cacheDatum = QDateTime::currentDateTime();
    // Seconds are kept, fractions of a second dropped.
    m_cacheDatum.setTime(QTime(m_cacheDatum.time().hour(), m_cacheDatum.time().minute(), m_cacheDatum.time().second()));
    // The size and last write time of the contact file are stored together with the cache.
    m_cacheDBFSize = modAPIFilesAndPaths::GetFileSize(m_contactFile);
    m_cacheDBFDate = modAPIFilesAndPaths::GetFileTime(m_contactFile, modAPIFilesAndPaths::LastWriteTime, true);
    return true;
}

QString clACTFinder::buildFilter(const QString &table, const QString &sSuchbegriffe, int LogOperatorFelder,
                                 int LogOperatorSuchbegriffe, int SuchPosition) const
{
    // Values are split on commas without trimming, so "a, b" searches for " b" with a leading
    // blank.
    const QStringList values = sSuchbegriffe.split(u',');
    const QString fieldJoin = LogOperatorFelder == 0 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    const QString valueJoin = LogOperatorSuchbegriffe == 0 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    QStringList fieldConditions;
    for (const QString &field : m_suchfelder) {
        const QString column = bracketed(table) + QLatin1Char('.') + field;
        QStringList valueConditions;
        for (const QString &value : values) {
            // Both tokens stand for an empty field and become IS NULL.
            if (value == QLatin1String("<<LEER>>") || value == QLatin1String("<<NULL>>")) {
                valueConditions << column + QStringLiteral(" IS NULL");
                continue;
            }
            // A quote in a search value must stay part of the value, never end the literal.
            const QString p = CaselessPattern(value).replace(u'\'', QStringLiteral("''"));
            // E.g. field NAME, value "ab", position 0 gives "[kunden#dbf].NAME LIKE '[aA][bB]*'";
            // 1 searches anywhere in the field; any position other than 0, 1 or 2 matches every
            // row.
            switch (SuchPosition) {
            case 0:
                valueConditions << column + QStringLiteral(" LIKE '") + p + QStringLiteral("*'");
                break;
            case 1:
                valueConditions << column + QStringLiteral(" LIKE '*") + p + QStringLiteral("*'");
                break;
            case 2:
                // Text fields come padded to their width; "ends with" means the end of the text.
                valueConditions << QStringLiteral("RTRIM(") + column + QStringLiteral(") LIKE '*") + p + QStringLiteral("'");
                break;
            default:
                valueConditions << QStringLiteral("(1=1)"); // no condition on this field
            }
        }
        // Each field's conditions are parenthesised; e.g. fields F and G, values x and y, both
        // operators 0: "(F…x OR F…y) OR (G…x OR G…y)".
        fieldConditions << QStringLiteral("(") + valueConditions.join(valueJoin) + QStringLiteral(")");
    }
    return fieldConditions.join(fieldJoin);
}

bool clACTFinder::Suche(int Tabelle, const QString &sSuchfelder, const QString &, const QString &sSuchbegriffe,
                        int LogOperatorFelder, int LogOperatorSuchbegriffe, int &SuchPosition, bool FesteFeldReihenfolge)
{
    const QString table = m_datenbankname + QStringLiteral("#") + TableExtension(Tabelle);
    QStringList fields = sSuchfelder.split(u',');
    // Sorting makes "B,A" and "A,B" the same field list for the cache check below.
    if (!FesteFeldReihenfolge)
        QuickSort(fields, 0, fields.size() - 1);
    // A cached base query serves only the same fields of the same table, and only while it exists.
    if (m_suchfelder.isEmpty() || m_suchfelderUBound != fields.size() - 1 || m_suchfelder != fields ||
        m_suchTabelle != Tabelle || !m_alleRecordset) {
        m_suchfelder = fields;
        m_suchfelderUBound = fields.size() - 1;
        // On failure m_suchfelder is already set but m_alleRecordset is null, so the next call
        // rebuilds again.
        if (!rebuildBaseQuery(Tabelle, table)) {
            m_filterRecordset.reset();
            return false;
        }
    }
    const QString filter = buildFilter(table, sSuchbegriffe, LogOperatorFelder, LogOperatorSuchbegriffe, SuchPosition);
    // The filter is set on the base recordset, and OpenRecordset yields the filtered set; the base
    // stays cached for the next search.
    m_alleRecordset->setFilter(filter);
    m_filterRecordset.reset();
    try {
        platform::DoEvents();
        m_filterRecordset = m_alleRecordset->OpenRecordset();
    } catch (const platform::VbError &e) {
        // The filter goes to the clipboard first and the base query after the message, replacing
        // it; both recordsets are dropped, forcing a rebuild next time.
        platform::ui().setClipboardText(filter);
        showMessage({QStringLiteral("Es konnte kein Suchfilter ausgeführt werden."), daoLine(e)});
        platform::ui().setClipboardText(m_baseQuery);
        m_filterRecordset.reset();
        m_alleRecordset.reset();
        return false;
    }
    return true;
}

QString clACTFinder::ValueToText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QLocale locale = numberLocale();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // Integers are right-aligned in 14 characters, e.g. 42 becomes twelve blanks and "42".
        return QString::number(value.toLongLong()).rightJustified(14);
    case QMetaType::Double:
    case QMetaType::Float:
        return locale.toString(value.toDouble(), 'f', 2).rightJustified(14);
    case QMetaType::QString: {
        const QString text = value.toString();
        bool numeric = false;
        // A text that reads as a number is trimmed and right-aligned like a number; any other text
        // loses its trailing blanks but keeps its leading ones.
        locale.toDouble(text.trimmed(), &numeric);
        if (numeric)
            return text.trimmed().rightJustified(14);
        // Blanks that pad a fixed-width dBase field are not data.
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        return text.left(end);
    }
    case QMetaType::QDate: {
        // Four-digit years, as every other date the program writes.
        QString format = QLocale().dateFormat(QLocale::ShortFormat);
        // E.g. a short format "dd.MM.yy" becomes "dd.MM.yyyy".
        if (!format.contains(QLatin1String("yyyy")))
            format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return QLocale().toString(value.toDate(), format);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    default:
        return value.toString();
    }
}

QString clACTFinder::Feldausnutzung(const QString &DBFName)
{
    if (!m_alleRecordset)
        return QString();
    try {
        const int field = m_alleRecordset->fieldIndex(DBFName);
        // AnzahlAlle leaves the cursor on the first row; the loop leaves it past the last one.
        const long n = AnzahlAlle();
        if (n > 0)
            m_alleRecordset->MoveFirst();
        double volume = 0, defined = 0;
        long filled = 0;
        for (long i = 0; i < n; ++i) {
            // Lengths are measured on ValueToText, so a number counts its 14 aligned characters
            // and a padded text only up to its last non-blank.
            const qsizetype l = ValueToText(m_alleRecordset->value(field)).size();
            volume += double(l);
            defined += m_alleRecordset->fieldSize(field);
            filled += l > 0 ? 1 : 0;
            m_alleRecordset->MoveNext();
        }
        // An empty table or a field without defined size uses nothing of nothing: 0 percent.
        const QLocale locale = numberLocale();
        // E.g. 4 rows of size 10 with texts of length 3, 0, 5, 0: 2 filled (50.00%), 8 characters
        // (0.0 KB), 8 of 40 defined (20.00%).
        return QString::number(filled) + QStringLiteral(" Datensätze sind in dem Feld gefüllt (") +
               locale.toString(n > 0 ? double(filled) / n * 100 : 0.0, 'f', 2) + QStringLiteral("%).") +
               QStringLiteral(" Das Datenvolumen beträgt ") + locale.toString(volume / 1024, 'f', 1) + QStringLiteral(" KB (") +
               locale.toString(defined > 0 ? volume / defined * 100 : 0.0, 'f', 2) + QStringLiteral("%).");
    } catch (const platform::VbError &) {
        // An unknown field name or a failing read gives an empty string without a message.
        return QString();
    }
}

} // namespace actlink
