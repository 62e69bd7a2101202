// The groups record class: set-up, field list and field arrays, reloading a stored table, and the
// ACT! lookup of the selected groups.
#include "clGruppen.h"

#include "ActFieldList.h"
#include "FieldValues.h"
#include "RunningACT.h"
#include "SourceFiles.h"
#include "actlink/clUniqueIDConverter.h"
#include "actserver/ACTDatabaseObject.h"
#include "frmFelder.h"
#include "platform/UiServices.h"

namespace records {

namespace {

// The four fixed columns, always first: the group, its member count, the member, the parent group.
constexpr qint16 kIdField = 1;
// The four fixed fields get no entry in the field dialog, because BuildFieldArrays always puts
// them in front of the checked fields.
constexpr qint16 kMemberCountField = 100;
constexpr qint16 kMemberField = 56;
constexpr qint16 kParentField = 55;
// Columns from index 4 on are the fields the user checked in the dialog, which AppendCheckedFields
// adds after the four fixed ones. idValue looks for the user field only among these.
constexpr int kFixedColumns = 4;
// A field with this id holds a user's id. When it is among the fields, BuildFieldArrays loads the
// user names, and idValue shows the name instead of the converted id.
constexpr qint16 kUserField = 6;

// Leaves out the four fixed fields and the ids 200 and 201, so none of them is offered as a choice
// in the dialog.
bool skippedInFieldList(qint16 id)
{
    return id == kIdField || id == kParentField || id == kMemberField || id == kMemberCountField || id == 200 ||
           id == 201;
}

} // namespace

clGruppen::clGruppen() : RecordClassBase(TableKind::Gruppen) {}

// The shared field dialog is unloaded and the control is let go first. After that the field
// object, which was made from the group table's fields, is released before the group table itself.
clGruppen::~clGruppen()
{
    frmFelder::Unload();
    releaseControl();
    m_fields.reset();
    m_group.reset();
}

// Looks the attribute up by the import name that assignRole stores for column 3, or that LoadData
// stores after a reload.
InfoZoomAttribute clGruppen::ParentGroupAttribute() const
{
    return attributeByImportName(m_parentGroupImportName);
}

// m_group is always replaced, so a failed Init leaves it null, and ShowData then returns at once.
// On that path m_fields keeps its old value and Control_Init is not called, so the control's table
// stays as it was.
bool clGruppen::Init(InfoZoomControl *control, QLabel *status, std::shared_ptr<actserver::ACTDatabaseObject> database,
                     const QString &sACTDatenbank)
{
    m_izControl = control;
    m_status = status;
    m_database = std::move(database);
    m_sACTDatenbank = sACTDatenbank;
    // A database object that is not open hands out no group table either: the same refusal.
    m_group = m_database ? m_database->Group() : nullptr;
    if (!m_group) {
        platform::ui().msgBox(QStringLiteral("Es ist kein OLE-Zugriff auf die ACT!-Gruppen möglich."),
                              platform::MsgIcon::Exclamation);
        return false;
    }
    m_fields = std::make_unique<actserver::ACTFields>(m_group->Fields());
    Control_Init();
    return true;
}

// Without a field object (Init failed or never ran), the only result is one message box and false.
// An ACT! type with no code still gets an item, with an empty code text, after its own warning
// box.
bool clGruppen::FillFieldList(frmFelder &dialog)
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
        if (!skippedInFieldList(id)) {
            const QString label = m_fields->Label(id);
            const int type = m_fields->Type(id);
            const int code = FieldTypeCodeOfActType(type);
            if (code < 0)
                platform::ui().msgBox(QStringLiteral("Nicht unterstützter Feldtyp ") + QString::number(type) +
                                          QStringLiteral(" bei Feld '") + label + QStringLiteral("'."),
                                      platform::MsgIcon::Exclamation);
            dialog.addItem(ImportNameOf(id), label, code < 0 ? QString() : QString::number(code));
        }
        // Gives the event loop a turn at i = 0, 5, 10, … so the window keeps up while a long field
        // list is read.
        if (i % 5 == 0)
            platform::DoEvents();
    }
    SetStatus(QString());
    return true;
}

// The fixed columns come first in the order group, count, member, parent. The member column gets
// the fixed label "Kontakt ID" instead of an ACT! label. The count is typed as a whole number and
// the other three as ids. Without a field object the three ACT! labels are empty.
void clGruppen::BuildFieldArrays(frmFelder &dialog)
{
    const auto label = [this](qint16 id) { return m_fields ? m_fields->Label(id) : QString(); };
    QStringList labels{label(kIdField), label(kMemberCountField), QStringLiteral("Kontakt ID"), label(kParentField)};
    QVector<qint16> ids{kIdField, kMemberCountField, kMemberField, kParentField};
    QVector<int> types{FieldTypeCode::IdOrName, FieldTypeCode::WholeNumber, FieldTypeCode::IdOrName,
                       FieldTypeCode::IdOrName};
    AppendCheckedFields(dialog, labels, ids, types);
    if (ids.contains(kUserField))
        ensureUserNames(m_database.get());
    setFieldArrays(labels, ids, types);
}

// A null dialog means filledFieldDialog has already reported the given text. Without
// bEditFieldlist the dialog is not shown, and its current checks are used as they are. A cancel
// (empty OK tag) returns false and leaves the arrays untouched.
bool clGruppen::SelectFields(bool bEditFieldlist)
{
    frmFelder *dialog =
        filledFieldDialog(QStringLiteral("Die Feldstruktur der ACT!-Datenbank konnte nicht eingelsen werden."));
    if (!dialog)
        return false;
    if (bEditFieldlist) {
        platform::ui().showModal(dialog);
        if (dialog->cmdOkTag().isEmpty())
            return false;
    }
    BuildFieldArrays(*dialog);
    return true;
}

// Roles go by column: 0 holds the unique id, 2 (the member) the sync field, and 3 the parent
// group. Column 1 and every checked field have no role.
void clGruppen::assignRole(int i, const QString &importName)
{
    if (i == 0)
        m_uniqueIDFieldName = importName;
    else if (i == 2)
        m_syncFieldName = importName;
    else if (i == 3)
        m_parentGroupImportName = importName;
}

// A parent id made only of blanks, exactly as long as an id, marks a top-level group and is shown
// as "Hauptgruppe". Any other id is converted with the type text "GR", unless it is a checked user
// field.
QVariant clGruppen::idValue(int i, const QString &text)
{
    if (i == 3 && text == QString(actlink::clUniqueIDConverter::kIdLength, QLatin1Char(' ')))
        return QStringLiteral("Hauptgruppe");
    if (i >= kFixedColumns && m_fieldIDs.at(i) == kUserField)
        return userName(text);
    return converter().ToHexID(text, QStringLiteral("GR"));
}

// After the rebuild, the parent group's import name is set again, because ParentGroupAttribute
// finds its attribute by it. A failed rebuild returns false to the frame.
void clGruppen::LoadData(const QString &sFoxDatei)
{
    loadDataFrame(sFoxDatei, [this] {
        if (!rebuildFieldsFromTable())
            return false;
        m_parentGroupImportName = ImportNameOf(kParentField);
        return true;
    });
}

// Both the group table and the relation table have to be readable, since the members are read from
// the relation table.
bool clGruppen::SourceFilesReadable()
{
    return SourceTablesReadable(m_database.get(), {actserver::ActTableKind::Group, actserver::ActTableKind::Relation},
                                m_fieldIDs, kind().tableName);
}

// Needs a running ACT! whose open database the user accepts for this one. Each selected value is
// converted back to a unique id and passed to ShowGroupByUniqueID, with true only for the first (i
// == 1). The first refusal stops the loop. Progress appears at 71, 142, … values.
bool clGruppen::CreateACTSearch()
{
    QString actDatabase;
    const std::unique_ptr<RunningACT> act = runningACTWithDatabase(&actDatabase);
    if (!act || !searchDatabaseAccepted(actDatabase, m_sACTDatenbank, QStringLiteral("Gruppensuche")))
        return false;
    SetStatus(QStringLiteral("Liste der Gruppen wird gebildet..."));
    const InfoZoomAttribute uniqueId = UniqueIDAttribute();
    if (uniqueId.isNull()) {
        SetStatus(QStringLiteral("Die UniqueID wurde unter den Attributen nicht gefunden."));
        return false;
    }
    InfoZoomValues selected = uniqueId.SelectedValues();
    // The values are walked from the first selected one, because NextValue continues from the
    // current position.
    selected.Reset();
    const int count = selected.Count();
    for (int i = 1; i <= count; ++i) {
        const QString id = converter().ToUniqueID(selected.NextValue().Value().toString());
        if (!act->ShowGroupByUniqueID(id, i == 1)) {
            SetStatus(QStringLiteral("Die ACT! Suche konnte nicht erstellt werden!"));
            return false;
        }
        if (i % 71 == 0)
            SetStatus(QStringLiteral("Liste der Gruppen wird gebildet... (") + QString::number(i) + QLatin1Char('/') +
                      QString::number(count) + QLatin1Char(')'));
    }
    SetStatus(QStringLiteral("Die ACT! Gruppensuche wurde gebildet."));
    return true;
}

} // namespace records
