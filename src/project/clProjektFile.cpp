// The project file of clProjekt: opening (checks, keys, table files found) and saving (folder choice,
// overwrite question, keys in their order, the two displayed tables as table files, all replaced
// together under the project's lock, with a journal that the next open or save finishes).
#include "clProjekt.h"

#include "IniDocument.h"
#include "IniFileText.h"
#include "ProgramSettings.h"
#include "VbDate.h"
#include "clFileDialog.h"
#include "infozoom/InfoZoomControl.h"
#include "infozoom/InfoZoomTable.h"
#include "modINIFile.h"
#include "platform/FileLock.h"
#include "platform/FileSystem.h"
#include "platform/FileTransaction.h"
#include "platform/UiServices.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace project {

namespace {

const QString kSection = QStringLiteral("Options");

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString invalidFileText(const QString &file)
{
    return QStringLiteral("Die Datei ") + quoted(file) + QStringLiteral(" ist keine gültige Datolux-Projektdatei.");
}

QPointer<InfoZoomControl> g_upperTable;
QPointer<InfoZoomControl> g_lowerTable;

InfoZoomControl *displayedTable(bool upper) { return upper ? g_upperTable.data() : g_lowerTable.data(); }

// The journal of a save, a hidden file beside the project file named after it: ".Kunden.dlx.jnl".
QString journalOf(const QString &file)
{
    const QFileInfo info(file);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".jnl");
}

// The lock of a project folder. Every open and save of a project there holds it: two project files
// of one name write the same table files, and a project file is read with its contacts table.
QString lockOf(const QString &folder)
{
    return folder + QStringLiteral("/.datolux.lck");
}

} // namespace

void clProjekt::setDisplayedTables(InfoZoomControl *upper, InfoZoomControl *lower)
{
    g_upperTable = upper;
    g_lowerTable = lower;
}

bool clProjekt::OpenProjekt(const QString &file)
{
    // Read into a project of its own: until the whole file was accepted, this project keeps its
    // file, folder and name, so that no later save can write it into another project's files.
    clProjekt opened;
    if (!opened.readProjectFile(file))
        return false;
    m_name = opened.m_name;
    m_datei = opened.m_datei;
    m_ordner = opened.m_ordner;
    m_actDatenbank = opened.m_actDatenbank;
    m_actBenutzername = opened.m_actBenutzername;
    m_fox.swap(opened.m_fox);
    m_contactsTable = std::move(opened.m_contactsTable);
    clearFlags();
    m_isSaved = true;
    return true;
}

std::unique_ptr<platform::fs::HeldFile> clProjekt::takeContactsTable()
{
    return std::move(m_contactsTable);
}

bool clProjekt::readProjectFile(const QString &file)
{
    if (file.isEmpty() && !chooseProjectFile())
        return false;
    if (!file.isEmpty())
        m_datei = file;
    // A file directly in the root ("/a.dlx") or without any folder is no project file, however chosen.
    const qsizetype separator = m_datei.lastIndexOf(QLatin1Char('/'));
    if (separator < 2)
        return refuse(invalidFileText(m_datei));
    m_ordner = m_datei.left(separator);
    if (!QFileInfo::exists(m_datei))
        return refuse(QStringLiteral("Die Datei ") + quoted(m_datei) + QStringLiteral(" kann nicht gefunden werden."));
    QString refusal;
    {
        platform::FileLock lock;
        refusal = lockAndRecover(m_datei, QString(), lock);
        if (refusal.isEmpty())
            refusal = readLocked(lock);
    }
    return refusal.isEmpty() || refuse(refusal);
}

// The project file's keys and the contacts table file, read while the folder's lock is held; the
// refusal's text, or "".
QString clProjekt::readLocked(const platform::FileLock &lock)
{
    // Read once for every key: a project file may be large, and its keys are many.
    const IniFileText ini(m_datei);
    const QString name = ini.settingString(kSection, QStringLiteral("ProjectName"), QString());
    if (name.isEmpty())
        return invalidFileText(m_datei) + QStringLiteral("\r\nEs fehlt der Projektname.");
    // The name names the table files: "../x" would read and write them outside the folder.
    if (const QString problem = nameProblem(name, m_datei); !problem.isEmpty())
        return invalidFileText(m_datei) + QStringLiteral("\r\n") + problem;
    removeStaged(m_datei, name, lock);
    m_name = name;

    const QString database = ini.settingString(kSection, QStringLiteral("ACTDatabaseName"), QString());
    if (database.isEmpty())
        return invalidFileText(m_datei) + QStringLiteral("\r\nEs fehlt die ACT!-Datenbank");
    if (!FileExistsAsNamed(database))
        return QStringLiteral("Die ACT!-Datenbank ") + quoted(database) +
               QStringLiteral(" kann nicht gefunden werden.");
    m_actDatenbank = database;
    m_actBenutzername = ini.settingString(kSection, QStringLiteral("ACTDatabaseUser"), QString());

    const QString contactsFile = TableFilePath(m_ordner, m_name, TableKinds().first());
    if (!FileExistsAsNamed(contactsFile))
        return QStringLiteral("Die Kontaktdaten-Datei ") + quoted(contactsFile) +
               QStringLiteral(" kann nicht gefunden werden.");
    for (const QString &kind : TableKinds())
        readDescriptor(kind, *FOX(kind), ini);
    m_contactsTable = platform::fs::HeldFile::open(contactsFile);
    return {};
}

std::unique_ptr<platform::fs::HeldFile> clProjekt::OpenTableFile(const QString &path) const
{
    std::unique_ptr<platform::fs::HeldFile> held;
    QString refusal;
    {
        platform::FileLock lock;
        const QString folder = QFileInfo(path).path();
        refusal = lockAndRecover(folder == QFileInfo(m_datei).path() ? m_datei : path, QString(), lock);
        QString reason;
        if (refusal.isEmpty() && !(held = platform::fs::HeldFile::open(path, &reason)))
            refusal = QStringLiteral("Die Tabellendatei ") + quoted(path) +
                      QStringLiteral(" kann nicht gelesen werden: ") + reason;
    }
    if (!refusal.isEmpty())
        refuse(refusal);
    return held;
}

bool clProjekt::chooseProjectFile()
{
    clFileDialog dialog;
    dialog.setInitialDir(GetOption(QStringLiteral("DirProject")).toString());
    dialog.setDialogTitle(QStringLiteral("Datolux-Projekt öffnen"));
    dialog.setDefaultExt(QStringLiteral("dlx"));
    dialog.setFilter(QStringLiteral("Datolux-Projektdatei (*.dlx)|*.dlx"));
    dialog.setFlags(clFileDialog::OFN_FILEMUSTEXIST | clFileDialog::OFN_HIDEREADONLY);
    if (!dialog.Show(true))
        return false;
    const QString chosen = dialog.FileName();
    SetOption(QStringLiteral("DirProject"), chosen.left(chosen.size() - dialog.FileTitle().size()));
    m_datei = chosen;
    return true;
}

void clProjekt::readDescriptor(const QString &kind, clFOX &fox, const IniFileText &ini)
{
    const QString tableFile = TableFilePath(m_ordner, m_name, kind);
    if (FileExistsAsNamed(tableFile))
        fox.setDatei(tableFile);
    const QString dateText =
        ini.settingString(kSection, QStringLiteral("DataDate") + kind, QStringLiteral("1/1/1970 0:0:0"));
    // A date that reads under no convention (a damaged file) counts as missing rather than
    // refusing the whole project.
    fox.setDatum(TextToDate(dateText).value_or(MissingDate()));
    fox.setSyncFeldName(ini.settingString(kSection, QStringLiteral("SyncFieldName") + kind, QString()));
    fox.setUniqueIDFeldName(ini.settingString(kSection, QStringLiteral("UniqueIDFieldName") + kind, QString()));
    if (kind == QLatin1String("ADODaten")) {
        fox.setConnectionString(ini.settingLongString(kSection, QStringLiteral("ConnectionString") + kind, QString()));
        fox.setSQLString(ini.settingLongString(kSection, QStringLiteral("SQLString") + kind, QString()));
    }
}

bool clProjekt::SaveProjekt(const Origin *origin, const CopyTableFile &copyTable)
{
    if (!prepareTarget())
        return false;
    const QList<ShownTable> shown = shownTables();
    if (!checkStorable(shown))
        return false;
    bool saved = false;
    NewTableFiles newFiles;
    QString message;
    {
        platform::FileLock lock;
        message = saveLocked(origin, copyTable, shown, lock, &saved, &newFiles);
    }
    // Saved whole, a message names what could not be cleaned up yet; that goes at the next open or save.
    if (!message.isEmpty())
        refuse(saved ? QStringLiteral("Das Projekt ") + quoted(m_name) + QStringLiteral(" wurde gespeichert.\r\n") +
                           message
                     : message);
    if (!saved)
        return false;
    for (const auto &[fox, path] : newFiles)
        fox->setDatei(path);
    clearFlags();
    m_isSaved = true;
    return true;
}

// Every file of the save goes beside its old one first, and none replaces anything before all were
// written; all under the folder's lock. The message to show once the lock is released, or "".
QString clProjekt::saveLocked(const Origin *origin, const CopyTableFile &copyTable, const QList<ShownTable> &shown,
                              platform::FileLock &lock, bool *saved, NewTableFiles *newFiles)
{
    if (QString refusal = lockAndRecover(m_datei, m_name, lock); !refusal.isEmpty())
        return refusal;
    removeStaged(m_datei, m_name, lock);
    const bool fresh = m_freshFile == m_datei;
    // Over another project, after the user's Yes, or again after such a save failed.
    const bool replacing = fresh && QFileInfo::exists(m_datei);
    QByteArray base;
    if (QString failure = readBase(origin, fresh, &base); !failure.isEmpty())
        return failure;

    platform::FileTransaction transaction(journalOf(m_datei));
    if (origin)
        if (QString failure = stageCopies(*origin, shown, copyTable, transaction, newFiles); !failure.isEmpty())
            return failure;
    IniDocument file = IniDocument::fromBytes(base);
    file.setValue(kSection, QStringLiteral("ProjectName"), m_name);
    file.setValue(kSection, QStringLiteral("ACTDatabaseName"), m_actDatenbank);
    file.setValue(kSection, QStringLiteral("ACTDatabaseUser"), m_actBenutzername);
    for (const ShownTable &table : shown) {
        if (QString failure = stageTable(table, transaction); !failure.isEmpty())
            return failure;
        newFiles->append({table.fox, TableFilePath(m_ordner, m_name, table.kind)});
        writeKeys(file, table);
    }
    if (replacing)
        stageRemovals(*newFiles, transaction);
    if (!transaction.write(m_datei, file.toBytes()))
        return QStringLiteral("Es ist ein Fehler beim Schreiben in die Projektdatei ") + quoted(m_datei) +
               QStringLiteral(" aufgetreten.\r\n") + transaction.errorString();
    if (!transaction.commit())
        return QStringLiteral("Beim Überschreiben der Projektdatei ") + quoted(m_datei) +
               QStringLiteral(" ist ein Fehler aufgetreten.\r\n") + transaction.errorString();
    *saved = true;
    return transaction.errorString();
}

// The folder choice and the overwrite question of a first save; the chosen project file starts
// empty (m_freshFile).
bool clProjekt::prepareTarget()
{
    if (!m_ordner.isEmpty())
        return true;
    SelectOrdner();
    if (m_ordner.isEmpty())
        return false;
    m_datei = m_ordner + QLatin1Char('/') + m_name + QStringLiteral(".dlx");
    if (QFileInfo::exists(m_datei) &&
        platform::ui().msgBox(QStringLiteral("Soll das vorhandene Projekt ") + quoted(m_datei) +
                                  QStringLiteral(" überschrieben werden?"),
                              platform::MsgIcon::Question, platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes) {
        m_ordner.clear();
        return false;
    }
    m_freshFile = m_datei;
    return true;
}

// Takes the project folder's lock and finishes or undoes a save of this project file that a crash
// cut off; under the lock, a save that another program is running is never taken for an interrupted
// one. name is the project's for a save, "" for a read. The refusal's text, or "".
QString clProjekt::lockAndRecover(const QString &file, const QString &name, platform::FileLock &lock)
{
    const QString journal = journalOf(file);
    const QString lockFile = lockOf(QFileInfo(file).path());
    // "Das Projekt "Kunden" kann nicht gespeichert werden", or for a read the file's name.
    const auto cannot = [&](const QString &when) {
        return (name.isEmpty() ? QStringLiteral("Die Projektdatei %1 kann %2 geöffnet werden")
                               : QStringLiteral("Das Projekt %1 kann %2 gespeichert werden"))
            .arg(quoted(name.isEmpty() ? file : name), when);
    };
    if (!lock.acquire(lockFile)) {
        if (lock.busy())
            return cannot(QStringLiteral("jetzt nicht")) +
                   QStringLiteral(", denn ein anderes Datolux speichert gerade ein Projekt in diesem Ordner. Bitte "
                                  "versuchen Sie es gleich noch einmal.");
        // A folder that takes no lock file (read-only) has nothing to recover unless a journal lies there.
        if (name.isEmpty() && !lock.foreign() && !platform::fs::exists(journal))
            return {};
        return cannot(QStringLiteral("nicht")) + QStringLiteral(": die Sperrdatei %1 kann nicht angelegt werden: %2")
                                                     .arg(quoted(lockFile), lock.reason());
    }
    if (!platform::fs::exists(journal))
        return {};
    QString error;
    bool untrusted = false;
    if (platform::FileTransaction::recover(journal, ownFiles(file), &error, &untrusted))
        return {};
    if (untrusted)
        return cannot(QStringLiteral("nicht")) +
               QStringLiteral(": die Wiederherstellungsdatei %1 eines unterbrochenen Speicherns %2. Sie wurde "
                              "daher nicht angewandt, und keine Datei wurde verändert.\r\nWenn Sie den Dateien des "
                              "Projekts trauen, löschen Sie die Wiederherstellungsdatei und versuchen Sie es noch "
                              "einmal; sonst nehmen Sie das Projekt aus einer Sicherung.")
                   .arg(quoted(journal), error);
    return cannot(QStringLiteral("nicht")) +
           QStringLiteral(": ein unterbrochenes Speichern lässt sich weder abschließen noch zurücknehmen.\r\n") + error;
}

// The files a save of this project file writes, by name: the project file and the table files of
// the name it holds as it stands, or of its own file name (a first save, or one over another
// project, names the file after the project).
QStringList clProjekt::ownFiles(const QString &file)
{
    const QFileInfo info(file);
    QStringList names{IniFileText(file).settingString(kSection, QStringLiteral("ProjectName"), QString())};
    if (info.fileName().endsWith(QStringLiteral(".dlx"), Qt::CaseInsensitive))
        names << info.fileName().chopped(4);
    QStringList own{info.fileName()};
    for (const QString &name : std::as_const(names))
        if (!name.isEmpty() && nameProblem(name, file).isEmpty())
            for (const QString &kind : TableKinds())
                own << QFileInfo(TableFilePath(info.path(), name, kind)).fileName();
    return own;
}

// The new files of the project named name that a crash left before a save recorded them.
void clProjekt::removeStaged(const QString &file, const QString &name, const platform::FileLock &lock)
{
    if (!lock.held())
        return;
    QStringList targets{file};
    for (const QString &kind : TableKinds())
        targets << TableFilePath(QFileInfo(file).path(), name, kind);
    platform::FileTransaction::removeStaged(targets);
}

// The upper table always with the contacts descriptor; a table that shows nothing read for this
// project (no kind in its tag) is never written over a stored one.
QList<clProjekt::ShownTable> clProjekt::shownTables() const
{
    QList<ShownTable> shown;
    if (InfoZoomControl *upper = displayedTable(true); upper && !upper->Tag().isEmpty())
        shown.append({upper, upper->Tag(), &FOXKontakt()});
    if (InfoZoomControl *lower = displayedTable(false); lower && lower->Tag() != TableKinds().first())
        if (clFOX *fox = FOX(lower->Tag()))
            shown.append({lower, lower->Tag(), fox});
    return shown;
}

// The project file holds Windows-1252 only: a value with another character would come back as "?"
// and the project could not be found or opened again, so such a save writes nothing at all.
bool clProjekt::checkStorable(const QList<ShownTable> &shown) const
{
    const QString problem = nameProblem(m_name, m_datei);
    if (!problem.isEmpty())
        return refuse(problem);
    QStringList values{m_actDatenbank, m_actBenutzername};
    for (const ShownTable &table : shown) {
        values << DateToText(table.fox->Datum()) << table.fox->SyncFeldName() << table.fox->UniqueIDFeldName();
        if (table.kind == QLatin1String("ADODaten"))
            values << table.fox->ConnectionString() << table.fox->SQLString();
    }
    for (const QString &value : values) {
        const QString problem = unstorableText(value, QStringLiteral("in ") + quoted(value), m_datei);
        if (!problem.isEmpty())
            return refuse(QStringLiteral("Das Projekt kann nicht gespeichert werden: ") + problem);
    }
    return true;
}

// The project file a save writes into: an overwritten or new one starts empty, a save as starts
// from the old project's file (the keys of the kinds not on screen come over from there), and
// every other save updates the keys of its own file in place. The failure's text, or "".
QString clProjekt::readBase(const Origin *origin, bool fresh, QByteArray *bytes) const
{
    QString from;
    if (origin && QFileInfo(origin->datei).isFile())
        from = origin->datei;
    else if (!fresh && QFileInfo::exists(m_datei))
        from = m_datei;
    if (from.isEmpty())
        return {};
    QFile file(from);
    if (file.open(QIODevice::ReadOnly)) {
        *bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return {};
    }
    return QStringLiteral("Es ist ein Fehler beim Schreiben in die Projektdatei ") + quoted(m_datei) +
           QStringLiteral(" aufgetreten.\r\n") + file.errorString();
}

QString clProjekt::stageCopies(const Origin &origin, const QList<ShownTable> &shown, const CopyTableFile &copyTable,
                               platform::FileTransaction &transaction, NewTableFiles *newFiles) const
{
    if (origin.ordner.isEmpty())
        return {};
    for (const QString &kind : TableKinds()) {
        if (std::any_of(shown.begin(), shown.end(), [&](const ShownTable &t) { return t.kind == kind; }))
            continue;
        const QString source = TableFilePath(origin.ordner, origin.name, kind);
        if (!QFileInfo(source).isFile())
            continue;
        const QString dest = TableFilePath(m_ordner, m_name, kind);
        if (source != dest) {
            QString failure;
            const bool copied =
                copyTable ? copyTable(source, dest, transaction, &failure) : transaction.copy(source, dest);
            if (!copied)
                return copyTable ? failure : transaction.errorString();
        }
        newFiles->append({FOX(kind), dest});
    }
    return {};
}

// The table's content goes to the save, which writes it beside its table file.
QString clProjekt::stageTable(const ShownTable &table, platform::FileTransaction &transaction) const
{
    InfoZoomTable *content = table.control->Table();
    content->ResetSelection();
    try {
        if (!transaction.write(TableFilePath(m_ordner, m_name, table.kind),
                               content->FileContent(QStringLiteral("fox"))))
            return transaction.errorString();
    } catch (const platform::VbError &error) {
        return error.description();
    }
    return {};
}

// The table files of the project being replaced that this save does not write go with it, so that
// no later open takes them for this project's.
void clProjekt::stageRemovals(const NewTableFiles &newFiles, platform::FileTransaction &transaction) const
{
    for (const QString &kind : TableKinds()) {
        const QString path = TableFilePath(m_ordner, m_name, kind);
        if (std::none_of(newFiles.begin(), newFiles.end(), [&](const auto &file) { return file.second == path; }) &&
            QFileInfo(path).isFile())
            transaction.remove(path);
    }
}

void clProjekt::writeKeys(IniDocument &file, const ShownTable &table)
{
    const clFOX &fox = *table.fox;
    file.setValue(kSection, QStringLiteral("DataDate") + table.kind, DateToText(fox.Datum()));
    file.setValue(kSection, QStringLiteral("SyncFieldName") + table.kind, fox.SyncFeldName());
    file.setValue(kSection, QStringLiteral("UniqueIDFieldName") + table.kind, fox.UniqueIDFeldName());
    if (table.kind == QLatin1String("ADODaten")) {
        file.setValue(kSection, QStringLiteral("ConnectionString") + table.kind, fox.connectionStringValue());
        file.setValue(kSection, QStringLiteral("SQLString") + table.kind, fox.sqlStringValue());
    }
}

} // namespace project
