// Masking of the password items of a connection string.
#include "ConnectionStringMask.h"

namespace records {

namespace {

// Where a value in braces or quotes that opens at open ends: its closing character (doubled inside,
// it stands for itself), or the end of the text when it is never closed.
qsizetype closingEnd(const QString &text, qsizetype open, QChar closing)
{
    qsizetype i = open + 1;
    while (i < text.size()) {
        if (text.at(i) == closing) {
            if (i + 1 < text.size() && text.at(i + 1) == closing)
                i += 2;
            else
                return i;
        } else {
            ++i;
        }
    }
    return text.size();
}

// "password", "pwd", and names that end in "password" ("Jet OLEDB:Database Password"), in any case.
bool isPasswordKey(const QString &key)
{
    const QString name = key.trimmed();
    return name.compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0 ||
           name.endsWith(QLatin1String("password"), Qt::CaseInsensitive);
}

// Where the password value that starts at valueStart ends: the ";" after it (a value in ODBC braces
// or in OLE DB quotes may hold one), or the end of the text.
qsizetype valueEnd(const QString &text, qsizetype valueStart)
{
    qsizetype searchFrom = valueStart;
    while (searchFrom < text.size() && text.at(searchFrom) == u' ')
        ++searchFrom;
    const QChar open = searchFrom < text.size() ? text.at(searchFrom) : QChar();
    if (open == u'{')
        searchFrom = closingEnd(text, searchFrom, u'}');
    else if (open == u'"' || open == u'\'')
        searchFrom = closingEnd(text, searchFrom, open);
    const qsizetype semicolon = text.indexOf(u';', searchFrom);
    return semicolon < 0 ? text.size() : semicolon;
}

} // namespace

QString MaskedConnectionString(const QString &connectionString)
{
    QString shown;
    qsizetype at = 0;
    while (at < connectionString.size()) {
        const qsizetype equals = connectionString.indexOf(u'=', at);
        const qsizetype semicolon = connectionString.indexOf(u';', at);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // An item without a value: kept as it stands.
            const qsizetype end = semicolon < 0 ? connectionString.size() : semicolon + 1;
            shown += connectionString.mid(at, end - at);
            at = end;
            continue;
        }
        // Only a password's value is taken as a whole: another item's brace or quote never hides
        // a password item after it.
        const bool password = isPasswordKey(connectionString.mid(at, equals - at));
        const qsizetype end =
            password ? valueEnd(connectionString, equals + 1) : (semicolon < 0 ? connectionString.size() : semicolon);
        if (password) {
            qsizetype blanks = equals + 1;
            while (blanks < end && connectionString.at(blanks) == u' ')
                ++blanks;
            shown += connectionString.mid(at, blanks - at) + QStringLiteral("*****");
        } else {
            shown += connectionString.mid(at, end - at);
        }
        shown += connectionString.mid(end, 1);
        at = end + 1;
    }
    return shown;
}

} // namespace records
