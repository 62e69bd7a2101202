// The external-data commands of the main window.
#include "ADOCommands.h"

#include "LowerTableCommands.h"
#include "ReadCommandStatus.h"
#include "StatusBarPanel.h"
#include "frmHaupt.h"
#include "modHaupt.h"

#include "platform/UiServices.h"
#include "project/clProjekt.h"
#include "records/clADODaten.h"
#include "records/frmAttributeZuordnung.h"
#include "infozoom/InfoZoomControl.h"

namespace mainwindow {

namespace {

// These three texts are shared by the read kind and by the update command, so a reread reports its
// start, success and failure the same way from either menu entry.
const QString kRereadStart = QStringLiteral("Die externen Daten werden neu aus der Datenbank eingelesen...");
const QString kRereadDone = QStringLiteral("Die externen Daten wurden neu aus der Datenbank eingelesen.");
const QString kRereadFailed = QStringLiteral("Die externen Daten konnten nicht aus Datenbank eingelesen werden!");

// Looked up through modHaupt::Projekt on every call, so it always refers to the project that is
// open at that moment.
project::clFOX &descriptor()
{
    return modHaupt::Projekt->FOXADODaten();
}

// A new record object in the program-wide variable, set up on the lower table.
records::clADODaten *newObject(frmHaupt &window)
{
    // The old object is destroyed before the new one is built; the variable owns the object, and
    // the returned pointer stays valid only while the variable holds it.
    modHaupt::ADODaten.reset();
    auto object = std::make_unique<records::clADODaten>();
    records::clADODaten *ado = object.get();
    modHaupt::ADODaten = std::move(object);
    // Init gets the lower table's InfoZoom control and status panel; when it fails, nullptr is
    // returned even though the variable already holds the new object.
    return ado->Init(window.InfoZoomExtra(), window.StatusPanel()) ? ado : nullptr;
}

// The read of the stored table: the frame's load, with the descriptor's five values handed to the
// new object and its columns learnt from the data source (whose failure does not stop the load).
LowerKind readKind(frmHaupt &window)
{
    LowerKind kind;
    kind.tag = QStringLiteral("ADODaten");
    kind.loadingText = QStringLiteral("Die externen Daten werden geladen...");
    kind.loadedText = QStringLiteral("Die externen Daten wurden geladen.");
    kind.loadFailedText = QStringLiteral("Die externen Daten konnten nicht geladen werden!");
    kind.readAnewQuestion = QStringLiteral("Sollen die externen Daten aus der Datenbank neu eingelesen werden?");
    kind.readAnewQuestionMissing = QStringLiteral("Sollen die externen Daten aus der Datenbank eingelesen werden?");
    kind.saveQuestionFirst = true;
    kind.rereadCommand = QStringLiteral("mnuUpdateADOData");
    kind.rereadStartText = kRereadStart;
    kind.rereadDoneText = kRereadDone;
    kind.rereadFailedText = kRereadFailed;
    kind.variable = &modHaupt::ADODaten;
    kind.descriptor = []() -> project::clFOX & { return descriptor(); };
    kind.create = [] { return std::make_unique<records::clADODaten>(); };
    // Captures the window by reference; the commands registered below build a fresh kind each time
    // they run, so the kind never outlives the window.
    kind.init = [&window](records::RecordClassBase &record) {
        return static_cast<records::clADODaten &>(record).Init(window.InfoZoomExtra(), window.StatusPanel());
    };
    // The descriptor's connection, query, link fields and date go into the object before
    // SetADOFields learns the columns; true is returned whatever SetADOFields reports, so a failed
    // column look-up does not stop the load.
    kind.setUpFields = [](records::RecordClassBase &record) {
        auto &ado = static_cast<records::clADODaten &>(record);
        const project::clFOX &fox = descriptor();
        ado.setDateOfData(fox.Datum());
        ado.setSyncFieldName(fox.SyncFeldName());
        ado.setUniqueIDFieldName(fox.UniqueIDFeldName());
        ado.setConnectionString(fox.ConnectionString());
        ado.setSQLString(fox.SQLString());
        ado.SetADOFields();
        return true;
    };
    kind.showData = [](records::RecordClassBase &record) { static_cast<records::clADODaten &>(record).ShowData(); };
    kind.loadData = [](records::RecordClassBase &record, const QString &file) {
        static_cast<records::clADODaten &>(record).LoadData(file);
    };
    return kind;
}

} // namespace

// Each command captures the window by reference, so the window must outlive its commands.
void ADOCommands::Register(frmHaupt &window)
{
    window.AddCommand(QStringLiteral("mnuReadADOData"),
                      [&window] { LowerTableCommands::Read(window, readKind(window)); });
    window.AddCommand(QStringLiteral("mnuUpdateADOData"), [&window] { mnuUpdateADOData_Click(window); });
    window.AddCommand(QStringLiteral("mnuEditADOData"), [&window] { mnuEditADOData_Click(window); });
    window.AddCommand(QStringLiteral("mnuLinkAttributes"), [&window] { mnuLinkAttributes_Click(window); });
}

// Gives nullptr both when no object exists and when the variable holds a record of another class.
records::clADODaten *ADOCommands::ADODaten()
{
    return dynamic_cast<records::clADODaten *>(modHaupt::ADODaten.get());
}

// There are two paths. With no stored connection string, a fresh object is made and the user
// enters the data source, and a failed Init or a refused entry gives nullptr. Otherwise the
// existing object is reused, or made when missing, and gets the descriptor's five values.
records::clADODaten *ADOCommands::PrepareReread(frmHaupt &window)
{
    project::clFOX &fox = descriptor();
    if (fox.ConnectionString().isEmpty()) {
        records::clADODaten *ado = newObject(window);
        return ado && ado->ADODatenquelleEingeben() ? ado : nullptr;
    }
    records::clADODaten *ado = ADODaten();
    if (!ado) {
        ado = newObject(window);
        if (!ado)
            return nullptr;
    }
    ado->setConnectionString(fox.ConnectionString());
    ado->setSQLString(fox.SQLString());
    // An object kept from the project opened before carries that project's link and date.
    ado->setSyncFieldName(fox.SyncFeldName());
    ado->setUniqueIDFieldName(fox.UniqueIDFeldName());
    ado->setDateOfData(fox.Datum());
    return ado;
}

void ADOCommands::mnuUpdateADOData_Click(frmHaupt &window)
{
    StartText status(window, kRereadStart, kRereadFailed);
    records::clADODaten *ado = PrepareReread(window);
    if (!ado) {
        window.SetStatusBarText(kRereadFailed);
        window.UpdateMenus();
        return;
    }
    status.watch(ado);
    // Controls stay disabled while the database is read and are enabled again on both paths that
    // follow.
    window.EnableControls(false, false);
    // A failed column look-up ends the reread before ShowData, so no data is shown.
    if (!ado->SetADOFields()) {
        window.EnableControls(true, false);
        window.SetStatusBarText(kRereadFailed);
        window.UpdateMenus();
        return;
    }
    ado->ShowData();
    // Only a read that actually took place is written back into the project's descriptor.
    if (ReadTookPlace(*ado))
        RecordReread(window, *ado);
    window.EnableControls(true, false);
    window.SetStatusBarText(ReadEndText(*ado, kRereadDone, kRereadFailed));
    window.UpdateMenus();
}

// Copies the object's five values into the descriptor, the reverse of PrepareReread. The link
// question is asked only while the descriptor names no file.
void ADOCommands::RecordReread(frmHaupt &window, records::clADODaten &ado)
{
    project::clFOX &fox = descriptor();
    fox.setDatum(ado.DateOfData());
    fox.setSyncFeldName(ado.SyncFieldName());
    fox.setUniqueIDFeldName(ado.UniqueIDFieldName());
    fox.setConnectionString(ado.ConnectionString());
    fox.setSQLString(ado.SQLString());
    if (fox.Datei().isEmpty() &&
        platform::ui().msgBox(QStringLiteral("Wollen Sie ein Attribute der externen Daten mit einem Attribute der "
                                             "Kontaktdaten verknüpfen?"),
                              platform::MsgIcon::Question, platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes)
        ShowLinkDialog(window);
    window.UpdateDatenuebersicht();
    window.InfoZoomExtra()->SetFocus();
}

// When the user confirms the data-source entry, the new values are stored in the descriptor, the
// lower InfoZoom is reset and a reread runs at once. When the entry is refused, the object's
// connection and query are set back from the descriptor, so the two match again.
void ADOCommands::mnuEditADOData_Click(frmHaupt &window)
{
    records::clADODaten *ado = ADODaten();
    if (!ado) {
        window.UpdateMenus();
        return;
    }
    project::clFOX &fox = descriptor();
    if (ado->ADODatenquelleEingeben()) {
        fox.setSQLString(ado->SQLString());
        fox.setConnectionString(ado->ConnectionString());
        fox.setDatum(ado->DateOfData());
        fox.setSyncFeldName(ado->SyncFieldName());
        fox.setUniqueIDFeldName(ado->UniqueIDFieldName());
        window.ResetInfoZoom(window.InfoZoomExtra());
        ado->Control_Init();
        // Because the descriptor now holds a connection string, PrepareReread reuses this object
        // instead of asking for a data source again.
        mnuUpdateADOData_Click(window);
    } else {
        ado->setConnectionString(fox.ConnectionString());
        ado->setSQLString(fox.SQLString());
    }
    window.UpdateMenus();
}

// Does nothing without a record object; the dialog pairs attributes of the contact table with
// those of the external table.
void ADOCommands::ShowLinkDialog(frmHaupt &window)
{
    records::clADODaten *ado = ADODaten();
    if (!ado)
        return;
    records::frmAttributeZuordnung dialog(*ado, descriptor(), window.InfoZoomKontakt()->Table(),
                                          window.InfoZoomExtra()->Table(), &window);
    platform::ui().showModal(&dialog);
}

void ADOCommands::mnuLinkAttributes_Click(frmHaupt &window)
{
    ShowLinkDialog(window);
    // A confirmed link changed the project, which the save command now offers.
    window.UpdateMenus();
}

} // namespace mainwindow
