// The connection string as the data source dialog shows it: the password item masked.
#pragma once

#include <QString>

namespace records {

// Every password item ("password", "pwd", or a name ending in "password", in any case, with or
// without blanks around its "=") shows "*****" in place of its value; the other items stay readable,
// and a password given last is replaced up to the end. A value in ODBC braces ("PWD={a;b}") or in
// quotes is masked up to its closing brace or quote, so a ";" inside the password shows none of it.
QString MaskedConnectionString(const QString &connectionString);

} // namespace records
