// INI, file and folder service procedures over our own INI reader and writer.
#include "modINIFile.h"

#include "IniDocument.h"
#include "IniFileText.h"
#include "ServiceError.h"
#include "platform/FileTransaction.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace project {

namespace {

// Both halves of FileExists use this test. A wildcard in the name part calls for a directory
// listing, and a wildcard in the folder part rejects the name.
bool hasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// A missing file counts as success with bytes left empty, so a write can start a new file. An open
// or read failure returns false with the system's reason.
bool readExisting(const QString &path, QByteArray *bytes, QString *errorText)
{
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorText = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    // readAll returns whatever it got even when the read fails, so the error state is checked
    // separately to keep a write from starting with partial content.
    if (file.error() != QFileDevice::NoError) {
        *errorText = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString INIGetSettingString(const QString &section, const QString &key, const QString &iniFile,
                            const QString &defaultValue)
{
    try {
        // Any exception from the reader shows the error box and yields an empty string, not
        // defaultValue.
        return IniFileText(iniFile).settingString(section, key, defaultValue);
    } catch (...) {
        showTrappedError(QStringLiteral("INIGetSettingString"));
        return QString();
    }
}

QString INIGetSettingLongString(const QString &section, const QString &key, const QString &iniFile,
                                const QString &defaultValue)
{
    // No try here, so exceptions from the reader reach the caller.
    return IniFileText(iniFile).settingLongString(section, key, defaultValue);
}

bool INIWriteSetting(const QString &section, const QString &key, const std::optional<QString> &value,
                     const QString &iniFile, QString *errorText)
{
    // error collects the reason from whichever step fails. It is reported only when written stays
    // false.
    QString error;
    bool written = false;
    try {
        QByteArray old;
        if (iniFile.isEmpty())
            error = QStringLiteral("Kein Dateiname angegeben");
        else if (readExisting(iniFile, &old, &error)) {
            IniDocument doc = IniDocument::fromBytes(old);
            doc.setValue(section, key, value);
            const QByteArray bytes = doc.toBytes();
            // Removing an absent key changes nothing and must not create a missing file.
            const bool unchanged = bytes == old && (!value || QFileInfo::exists(iniFile));
            // Because of the short-circuit, writeFile runs only when the content differs or a
            // value must create the file. On failure writeFile fills error.
            written = unchanged || platform::FileTransaction::writeFile(iniFile, bytes, &error);
        }
    } catch (...) {
        showTrappedError(QStringLiteral("INIWriteSetting"));
        error = QStringLiteral("Unerwarteter Fehler");
        written = false;
    }
    // errorText is optional. On success it is cleared, so no reason from an earlier call remains.
    if (errorText)
        *errorText = written ? QString() : error;
    return written;
}

QString BrowseForFolder(const QString &title)
{
    QString folder = platform::ui().browseForFolder(title, QDir::homePath());
    // A path handed over through a fixed buffer ends at its first NUL character.
    const qsizetype nul = folder.indexOf(QChar(0));
    // For example, "/home/a/Data" followed by NULs becomes "/home/a/Data". Text without a NUL,
    // including "" on cancel, comes back unchanged.
    if (nul >= 0)
        folder.truncate(nul);
    return folder;
}

bool DirExists(const QString &path)
{
    try {
        // An empty path is false before any file-system query.
        return !path.isEmpty() && QFileInfo(path).isDir();
    } catch (...) {
        showTrappedError(QStringLiteral("DirExists"));
        return false;
    }
}

bool FileExists(const QString &fileName)
{
    try {
        if (fileName.isEmpty())
            return false;
        const QFileInfo info(fileName);
        // A name part without wildcards takes the literal test, which applies the same hidden-file
        // and ordinary-file rules.
        if (!hasWildcards(info.fileName()))
            return FileExistsAsNamed(fileName);
        // Wildcards in the folder part give false instead of a search across folders.
        if (hasWildcards(info.path()))
            return false;
        const QStringList matches = info.dir().entryList({info.fileName()}, QDir::Files);
        return !matches.isEmpty();
    } catch (...) {
        showTrappedError(QStringLiteral("FileExists"));
        return false;
    }
}

bool FileExistsAsNamed(const QString &fileName)
{
    // Hidden files (a name beginning with ".") count as absent, as they do for FileExists.
    const QFileInfo info(fileName);
    // isFile is false for folders, special files and missing paths alike.
    return !fileName.isEmpty() && info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

} // namespace project
