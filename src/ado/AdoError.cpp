// Throws the errors of the ODBC layer with the layer's source name.
#include "ado/AdoError.h"

namespace ado {

// Builds the error without throwing, so callers can keep it or pass it on; every error carries
// ADODB as its source.
platform::VbError error(long number, const QString &description)
{
    return platform::VbError(number, description, QStringLiteral("ADODB"));
}

void raise(long number, const QString &description)
{
    throw error(number, description);
}

// Returned rather than thrown, so the caller decides where to raise it.
platform::VbError invalidConnection()
{
    return error(kErrInvalidConnection, QStringLiteral("Die Verbindung kann nicht für diesen Vorgang verwendet werden. "
                                                       "Sie ist entweder geschlossen oder in diesem Zusammenhang "
                                                       "ungültig."));
}

// Always throws error 3021 with its fixed description.
void raiseNoCurrentRecord()
{
    raise(kErrNoCurrentRecord, QStringLiteral("BOF oder EOF ist gleich True, oder der aktuelle Datensatz wurde "
                                              "gelöscht. Der angeforderte Vorgang benötigt einen aktuellen "
                                              "Datensatz."));
}

} // namespace ado
