// The contacts record class: field list of the dialog, field arrays, reading, loading, and the ACT!
// lookup of the selected contacts.
#include "clKontakte.h"

#include "ActFieldList.h"
#include "ActTableSource.h"
#include "FieldValues.h"
#include "RunningACT.h"
#include "SourceFiles.h"
#include "frmFelder.h"
#include "actlink/clUniqueIDConverter.h"
#include "actserver/ACTDatabaseObject.h"
#include "platform/UiServices.h"

namespace records {

namespace {

// The unique id field is always column 0, and it holds both the unique-id role and the sync role.
constexpr qint16 kIdField = 1;
// A field with this id holds a user's id, which BuildFieldArrays and idValue turn into user names.
constexpr qint16 kUserField = 6;

} // namespace

// Fails with one message box when connected made no field object. Ids 1 and 201 are skipped;
// BuildFieldArrays puts id 1 first anyway. An unsupported type still gets an item, with an empty
// code.
bool clKontakte::FillFieldList(frmFelder &dialog)
{
    if (!m_fields) {
        platform::ui().msgBox(QStringLiteral("Es besteht keine Verbindung zur ACT!-Datenbank."),
                              platform::MsgIcon::Information);
        return false;
    }
    SetStatus(QStringLiteral("ACT!-Felder werden eingelesen..."));
    dialog.clearItems();
    const int count = m_fields->Count();
    for (int i = 0; i < count; ++i) {
        const qint16 id = m_fields->FieldIdAt(i);
        if (id != 1 && id != 201) {
            const QString label = m_fields->Label(id);
            const int type = m_fields->Type(id);
            const int code = FieldTypeCodeOfActType(type);
            if (code < 0)
                platform::ui().msgBox(QStringLiteral("Nicht unterstützter Feldtyp ") + QString::number(type) +
                                          QStringLiteral(" bei Feld '") + label + QStringLiteral("'."),
                                      platform::MsgIcon::Exclamation);
            const QString key = ImportNameOf(id);
            dialog.addItem(key, label, code < 0 ? QString() : QString::number(code));
            // The index of the item just added, so the renaming or removal below touches only this
            // field. The ids 500 to 504 are added and removed at once, so they never appear.
            const int index = dialog.itemCount() - 1;
            if (id == 200)
                dialog.setItemText(index, QStringLiteral("Email Adresse"));
            else if (id == 202)
                dialog.setItemText(index, QStringLiteral("Email Logon"));
            else if (id == 203)
                dialog.setItemText(index, QStringLiteral("Email Carrier"));
            else if (id >= 500 && id <= 504)
                dialog.removeItem(index);
        }
        // Gives the event loop a turn at every fifth field (i = 0, 5, 10, …).
        if (i % 5 == 0)
            platform::DoEvents();
    }
    SetStatus(QString());
    return true;
}

// Column 0 is always the id field, and the checked fields follow it. Without a field object its
// label is empty.
void clKontakte::BuildFieldArrays(frmFelder &dialog)
{
    QStringList labels{m_fields ? m_fields->Label(kIdField) : QString()};
    QVector<qint16> ids{kIdField};
    QVector<int> types{FieldTypeCode::IdOrName};
    AppendCheckedFields(dialog, labels, ids, types);
    if (ids.contains(kUserField))
        ensureUserNames(m_database.get());
    setFieldArrays(labels, ids, types);
}

// Needs an open database. The shared dialog instance is shown, and only its OK (a non-empty tag)
// leads to new arrays.
bool clKontakte::SelectFields()
{
    if (!m_open) {
        platform::ui().msgBox(QStringLiteral("Es ist keine ACT!-Datenbank geöffnet."), platform::MsgIcon::Information);
        return false;
    }
    // The dialog opens on the fields the table holds; after a cancel the arrays still describe them.
    if (!rebuildFieldsFromTable())
        return false;
    frmFelder &dialog = frmFelder::instance();
    platform::ui().showModal(&dialog);
    if (dialog.cmdOkTag().isEmpty())
        return false;
    BuildFieldArrays(dialog);
    return true;
}

// Only column 0 has a role; it serves as both the unique id and the sync field.
void clKontakte::assignRole(int i, const QString &importName)
{
    if (i == 0) {
        m_uniqueIDFieldName = importName;
        m_syncFieldName = importName;
    }
}

// Unlike the groups, a user field in any column becomes a name. Every other id converts with the
// type text "CO".
QVariant clKontakte::idValue(int i, const QString &text)
{
    if (m_fieldIDs.at(i) == kUserField)
        return userName(text);
    return converter().ToHexID(text, QStringLiteral("CO"));
}

// The frame reads the rows through an ActTableSource over the contact table.
void clKontakte::ShowData()
{
    ActTableSource source(m_contact.get());
    showDataFrame(source);
}

void clKontakte::LoadData(const QString &sFoxDatei)
{
    loadDataFrame(sFoxDatei, [this] { return rebuildFieldsFromTable(); });
}

// Only the contact table needs to be readable.
bool clKontakte::SourceFilesReadable()
{
    return SourceTablesReadable(m_database.get(), {actserver::ActTableKind::Contact}, m_fieldIDs, kind().tableName);
}

// Unlike the group search, all ids are joined into one text and handed to ACT! in a single call,
// after which Zeigen is called.
bool clKontakte::CreateACTSearch()
{
    if (!m_open) {
        platform::ui().msgBox(QStringLiteral("Es ist keine ACT!-Datenbank geöffnet."), platform::MsgIcon::Information);
        return false;
    }
    QString actDatabase;
    const std::unique_ptr<RunningACT> act = runningACTWithDatabase(&actDatabase);
    if (!act || !searchDatabaseAccepted(actDatabase, m_databasepath, QStringLiteral("Kontaktsuche")))
        return false;
    SetStatus(QStringLiteral("Liste der Kontakte wird gebildet..."));
    const InfoZoomAttribute uniqueId = UniqueIDAttribute();
    if (uniqueId.isNull()) {
        SetStatus(QStringLiteral("Die UniqueID wurde unter den Attributen nicht gefunden."));
        return false;
    }
    InfoZoomValues selected = uniqueId.SelectedValues();
    selected.Reset();
    const int count = selected.Count();
    QString ids;
    // Room for one id length per value; for example, 500 selected values reserve 500 times
    // kIdLength characters.
    ids.reserve(count * actlink::clUniqueIDConverter::kIdLength);
    for (int i = 1; i <= count; ++i) {
        ids += converter().ToUniqueID(selected.NextValue().Value().toString());
        // Progress appears at 71, 142, … values.
        if (i % 71 == 0)
            SetStatus(QStringLiteral("Liste der Kontakte wird gebildet... (") + QString::number(i) +
                      QLatin1Char('/') + QString::number(count) + QLatin1Char(')'));
    }
    SetStatus(QStringLiteral("Die ACT! Suche wird gebildet."));
    // A lookup ACT! refused is reported as a failure, so the main window does not announce it as made.
    if (!act->CreateContactSearch(ids)) {
        SetStatus(QStringLiteral("Die ACT! Suche konnte nicht erstellt werden!"));
        return false;
    }
    SetStatus(QStringLiteral("Die ACT! Suche wurde gebildet."));
    act->Zeigen();
    return true;
}

} // namespace records
