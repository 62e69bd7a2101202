// The field-selection dialog: OK needs a ticked field, cancel clears the marker, header sorting.
#include "GTestScriptedUi.h"
#include "records/frmFelder.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using records::frmFelder;

namespace {

// Adds three fields in an order that is not alphabetical, so the sort test can see each header
// click change the order. Each key is "ACTFieldID|" followed by a field number.
void fillThree(frmFelder &dialog)
{
    dialog.addItem(QStringLiteral("ACTFieldID|15"), QStringLiteral("Ort"), QStringLiteral("0"));
    dialog.addItem(QStringLiteral("ACTFieldID|2"), QStringLiteral("Firma"), QStringLiteral("0"));
    dialog.addItem(QStringLiteral("ACTFieldID|27"), QStringLiteral("Mitarbeiter"), QStringLiteral("1"));
}

// Collects the labels in their current display order.
QStringList texts(const frmFelder &dialog)
{
    QStringList out;
    for (int i = 0; i < dialog.itemCount(); ++i)
        out << dialog.itemText(i);
    return out;
}

TEST(FieldDialog, HasItsCaptionsAndOneColumn)
{
    frmFelder dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Auswahl der ACT!-Felder"));
    EXPECT_EQ(dialog.lvFelder()->headerItem()->text(0), QStringLiteral("Feldname"));
    EXPECT_EQ(dialog.lvFelder()->columnCount(), 1);
    dialog.show();
    // The column is 24 pixels narrower than the tree, checked only after show so the widget has
    // its real width.
    EXPECT_EQ(dialog.lvFelder()->columnWidth(0), dialog.lvFelder()->width() - 24); // room for the scroll bar
}

TEST(FieldDialog, OkWithNothingTickedShowsTheNoticeAndStaysOpen)
{
    GTestScriptedUi ui;
    ui.expectMsgBox(platform::MsgIcon::Information, QString::fromUtf8("Bitte wählen Sie mindestens ein Feld aus."));
    frmFelder dialog;
    fillThree(dialog);
    dialog.show();
    // With nothing ticked, OK shows the scripted notice, leaves the dialog visible and leaves the
    // tag empty. After item 1 is ticked, OK sets the tag to "*", hides the dialog and accepts it.
    dialog.cmdOk_Click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.cmdOkTag(), QString());

    dialog.setChecked(1, true);
    dialog.cmdOk_Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.cmdOkTag(), QStringLiteral("*"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FieldDialog, CancelClearsTheMarkerAndKeepsTheTicks)
{
    frmFelder dialog;
    fillThree(dialog);
    dialog.setChecked(0, true);
    dialog.show();
    // Cancel hides the dialog and clears the OK tag, but item 0 stays ticked.
    dialog.cmdAbbruch_Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.cmdOkTag(), QString());
    EXPECT_TRUE(dialog.isChecked(0));
}

TEST(FieldDialog, HeaderClicksSortByLabelAndThenAlternate)
{
    frmFelder dialog;
    fillThree(dialog);
    EXPECT_EQ(texts(dialog), (QStringList{"Ort", "Firma", "Mitarbeiter"}));
    // The first click sorts ascending by label, and each later click reverses the order.
    // itemKey(2) after the third click shows that keys move with their labels: Ort keeps
    // ACTFieldID|15.
    dialog.lvFelder_ColumnClick();
    EXPECT_EQ(texts(dialog), (QStringList{"Firma", "Mitarbeiter", "Ort"}));
    dialog.lvFelder_ColumnClick();
    EXPECT_EQ(texts(dialog), (QStringList{"Ort", "Mitarbeiter", "Firma"}));
    dialog.lvFelder_ColumnClick();
    EXPECT_EQ(texts(dialog), (QStringList{"Firma", "Mitarbeiter", "Ort"}));
    EXPECT_EQ(dialog.itemKey(2), QStringLiteral("ACTFieldID|15"));
}

TEST(FieldDialog, LabelsSortInGermanOrderWithoutRegardToCase)
{
    frmFelder dialog;
    // Each label is also used as its own key.
    for (const QString &label : {"Ort", "e-Mail", "Änderungsdatum", "Anrede", "anrede"})
        dialog.addItem(label, label, QStringLiteral("0"));
    dialog.lvFelder_ColumnClick();
    // Ä sorts as A, so "Änd" comes before "Anr". Case is ignored, so e-Mail falls between the two
    // Anrede entries and Ort.
    EXPECT_EQ(texts(dialog), (QStringList{"Änderungsdatum", "Anrede", "anrede", "e-Mail", "Ort"}));
}

TEST(FieldDialog, UnloadGivesAFreshInstance)
{
    // instance hands out one shared dialog, and Unload discards it, so the next instance call
    // starts empty. The second Unload leaves no instance behind for later tests.
    frmFelder &first = frmFelder::instance();
    fillThree(first);
    frmFelder::Unload();
    EXPECT_EQ(frmFelder::instance().itemCount(), 0);
    frmFelder::Unload();
}

} // namespace
