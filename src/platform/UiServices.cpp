// Holder of the program-wide UI services.
#include "UiServices.h"

#include "VbError.h"

#include <new>

#include <cstdlib>
#include <cstdio>

namespace platform {

namespace {
// Null until setUi runs; ui() checks it on every call, and setUi(nullptr) returns it to that
// state.
UiServices *g_services = nullptr;
}

UiServices &ui()
{
    // Aborts instead of returning, since a reference cannot be null and no caller checks; the
    // message goes to stderr because no box can be shown without the services.
    if (!g_services) {
        std::fputs("Datolux: UI services used before they were installed\n", stderr);
        std::abort();
    }
    return *g_services;
}

void setUi(UiServices *services) { g_services = services; }

QString defaultTitle() { return QStringLiteral("Datolux"); }

QString FailureText(const std::exception_ptr &failure)
{
    try {
        // Rethrowing lets the catch clauses below choose the text by the failure's type; VbError
        // must come before std::exception because it derives from std::runtime_error.
        std::rethrow_exception(failure);
    } catch (const VbError &error) {
        return QStringLiteral("Fehler %1: %2").arg(error.number()).arg(error.description());
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Fehler 7: Nicht genügend Speicher.");
    } catch (const std::exception &error) {
        return QStringLiteral("Fehler: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("Fehler: Ein unerwarteter Fehler ist aufgetreten.");
    }
}

QString CancelledText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VbError &error) {
        // Any other number, and any other exception type, falls through to the empty string below.
        if (error.number() == kErrCancelled)
            return error.description();
    } catch (...) {
    }
    return QString();
}

void ReportFailure(const std::exception_ptr &failure) noexcept
{
    try {
        // If the box throws, the handler builds FailureText again, so the stderr line carries the
        // same text the box would have shown.
        ui().msgBox(FailureText(failure), MsgIcon::Exclamation, MsgButtons::OK);
    } catch (...) {
        std::fprintf(stderr, "Datolux: %s\n", qPrintable(FailureText(failure)));
    }
}

} // namespace platform
