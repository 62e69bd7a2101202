// The field-selection dialog: layout, list items, header sorting, OK and cancel.
#include "frmFelder.h"

#include "platform/UiServices.h"

#include <QCollator>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace records {

namespace {

// Each item keeps its key and tag as data of column 0 under these two roles, apart from the shown
// text; itemKey and itemTag read them back from the same roles.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// An item of the list: the labels sort as a German reader looks them up, without regard to case.
class FieldItem final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // sortItems in lvFelder_ColumnClick calls this for every pair it compares, and only the text
    // of column 0 decides the order.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // The collator is built once, on the first comparison, and every item shares it, so a sort
        // does not build a new locale for each pair.
        static const QCollator collator = [] {
            QCollator german(QLocale(QLocale::German, QLocale::Germany));
            german.setCaseSensitivity(Qt::CaseInsensitive);
            return german;
        }();
        return collator.compare(text(0), other.text(0)) < 0;
    }
};

// The one dialog lives in this function-local pointer: instance() fills it on first use and
// Unload() empties it.
std::unique_ptr<frmFelder> &theInstance()
{
    static std::unique_ptr<frmFelder> instance;
    return instance;
}

} // namespace

frmFelder::frmFelder(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFelder"));
    setWindowTitle(QStringLiteral("Auswahl der ACT!-Felder"));
    setModal(true);
    m_frFelder = new QGroupBox(QStringLiteral("ACT!-Felder"), this);
    m_lvFelder = new QTreeWidget(m_frFelder);
    m_lvFelder->setObjectName(QStringLiteral("lvFelder"));
    m_lvFelder->setColumnCount(1);
    m_lvFelder->setHeaderLabels({QStringLiteral("Feldname")});
    m_lvFelder->setRootIsDecorated(false);
    // With sorting off, items stay in the order addItem appended them until the header is clicked,
    // and sorting then happens only through sortItems.
    m_lvFelder->setSortingEnabled(false);
    m_lvFelder->header()->setSectionsClickable(true);
    m_lvFelder->header()->setStretchLastSection(false); // the column keeps the width given at show
    auto *frameLayout = new QVBoxLayout(m_frFelder);
    frameLayout->addWidget(m_lvFelder);

    m_cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    m_cmdAbbruch->setObjectName(QStringLiteral("cmdAbbruch"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdAbbruch);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_frFelder);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(m_lvFelder->header(), &QHeaderView::sectionClicked, this, [this] { lvFelder_ColumnClick(); });
    connect(m_cmdOk, &QPushButton::clicked, this, &frmFelder::cmdOk_Click);
    connect(m_cmdAbbruch, &QPushButton::clicked, this, &frmFelder::cmdAbbruch_Click);
}

// The dialog is built on the first call, without a parent; after Unload() the next call builds a
// new dialog with an empty list.
frmFelder &frmFelder::instance()
{
    std::unique_ptr<frmFelder> &instance = theInstance();
    if (!instance)
        instance = std::make_unique<frmFelder>();
    return *instance;
}

// Destroys the dialog; any reference taken earlier from instance() no longer refers to a live
// dialog.
void frmFelder::Unload() { theInstance().reset(); }

void frmFelder::showEvent(QShowEvent *event)
{
    // Room for the vertical scroll bar.
    m_lvFelder->setColumnWidth(0, std::max(0, m_lvFelder->width() - 24));
    QDialog::showEvent(event);
}

void frmFelder::clearItems() { m_lvFelder->clear(); }

void frmFelder::addItem(const QString &key, const QString &text, const QString &tag)
{
    // New items go to the end of the list and start unchecked but checkable; the list is not
    // re-sorted, even after a header click.
    auto *item = new FieldItem(m_lvFelder, QStringList{text});
    item->setData(0, kKeyRole, key);
    item->setData(0, kTagRole, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

int frmFelder::itemCount() const { return m_lvFelder->topLevelItemCount(); }

// A linear search that returns the first item with the key, so with duplicate keys the later ones
// are never found; -1 when no item matches.
int frmFelder::indexOfKey(const QString &key) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (itemKey(i) == key)
            return i;
    return -1;
}

// The item is taken out of the list and freed, and every later item's index drops by one.
void frmFelder::removeItem(int index) { delete m_lvFelder->takeTopLevelItem(index); }

// The index must lie in 0 to itemCount() - 1, as for the other per-index accessors below.
QString frmFelder::itemKey(int index) const { return m_lvFelder->topLevelItem(index)->data(0, kKeyRole).toString(); }

QString frmFelder::itemText(int index) const { return m_lvFelder->topLevelItem(index)->text(0); }

void frmFelder::setItemText(int index, const QString &text) { m_lvFelder->topLevelItem(index)->setText(0, text); }

QString frmFelder::itemTag(int index) const { return m_lvFelder->topLevelItem(index)->data(0, kTagRole).toString(); }

bool frmFelder::isChecked(int index) const { return m_lvFelder->topLevelItem(index)->checkState(0) == Qt::Checked; }

void frmFelder::setChecked(int index, bool checked)
{
    m_lvFelder->topLevelItem(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int frmFelder::checkedCount() const
{
    int count = 0;
    for (int i = 0; i < itemCount(); ++i)
        count += isChecked(i) ? 1 : 0;
    return count;
}

// The first click sorts ascending, and each later click reverses the order: click 1 ascending,
// click 2 descending, click 3 ascending again. The header's indicator shows the same order.
void frmFelder::lvFelder_ColumnClick()
{
    if (!m_sorted) {
        m_sorted = true;
        m_order = Qt::AscendingOrder;
    } else {
        m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    m_lvFelder->sortItems(0, m_order);
    m_lvFelder->header()->setSortIndicatorShown(true);
    m_lvFelder->header()->setSortIndicator(0, m_order);
}

void frmFelder::cmdOk_Click()
{
    // With nothing checked, the dialog stays open and m_okTag keeps its value, so the caller can't
    // read an OK without a field.
    if (checkedCount() == 0) {
        platform::ui().msgBox(QStringLiteral("Bitte wählen Sie mindestens ein Feld aus."),
                              platform::MsgIcon::Information, platform::MsgButtons::OK);
        return;
    }
    // "*" tells the caller that OK was chosen; it is set before hide() and accept() close the
    // dialog.
    m_okTag = QStringLiteral("*");
    hide();
    accept();
}

void frmFelder::cmdAbbruch_Click()
{
    // An empty tag marks cancel, even when an earlier OK had set "*".
    m_okTag.clear();
    hide();
    reject();
}

} // namespace records
