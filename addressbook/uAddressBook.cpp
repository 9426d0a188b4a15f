/*
 * The address book window: it builds the toolbar, list, search box and file buttons, and drives a
 * ContactListModel. RefreshContactList turns the four group toggles into query values, reloads the
 * model and puts the cursor back. It runs on show, on every toggle click, and on each change the
 * contacts store reports while the model is open. View, Edit and Add open the viewer or editor
 * through FormOwner. Delete asks first and deletes through the store without reloading the list
 * itself. Closing the form closes the model, which ends that following.
 */
#include "addressbook/uAddressBook.h"

#include "addressbook/ContactListModel.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "core/Codes.h"
#include "data/uDataModule.h"
#include "draw/ToolbarImages.h"
#include "lang/uLanguages.h"
#include "transfer/FileCommands.h"
#include "windowkit/Components.h"
#include "windowkit/Dialogs.h"
#include "windowkit/ErrorReport.h"
#include "windowkit/FormOwner.h"
#include "windowkit/FormToolbar.h"
#include "windowkit/ListGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption used when the language files lack the "AddressBook" message.
const QString AddressBookCaption = QStringLiteral("Address book");
// Room for the vertical scroll bar once the list can scroll.
constexpr int ColumnWidthSingle = 210;
// 210 − 194 leaves 16 pixels for the scroll bar.
constexpr int ColumnWidthSeveral = 194;
constexpr int ButtonWidth = 25;

}  // namespace

TfrmAddressBook::TfrmAddressBook(FormOwner& forms)
    : Form("frmAddressBook"), forms_(forms), model_(new ContactListModel(this))
{
    setWindowTitle(AddressBookCaption);
    setFixedSize(216, 412);
    move(55, 75);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);

    ToolBar1 = CreateFormToolbar(this);
    ToolBar1->setFixedHeight(29);
    // Eight buttons and a divider fill the narrow window edge to edge.
    ToolBar1->layout()->setSpacing(0);
    tbView = AddToolButton(ToolBar1, "tbView", ToolbarImage::View, QStringLiteral("View contact"));
    tbEdit = AddToolButton(ToolBar1, "tbEdit", ToolbarImage::Edit, QStringLiteral("Edit contact"));
    tbAdd = AddToolButton(ToolBar1, "tbAdd", ToolbarImage::Add, QStringLiteral("Add contact"));
    tbDelete = AddToolButton(ToolBar1, "tbDelete", ToolbarImage::Delete, QStringLiteral("Delete contact"));
    for (QToolButton* button : {tbView, tbEdit, tbAdd})
        button->setFixedWidth(ButtonWidth);
    tbDelete->setFixedWidth(22);
    ToolBar1->addSeparator();
    tbFamily = groupToggle("tbFamily", ToolbarImage::GroupFamily, QStringLiteral("Family"));
    tbJob = groupToggle("tbJob", ToolbarImage::GroupJob, QStringLiteral("Job"));
    tbFrends = groupToggle("tbFrends", ToolbarImage::GroupFriends, QStringLiteral("Frends"));
    tbNotAssigned = groupToggle("tbNotAssigned", ToolbarImage::GroupNotAssigned, QStringLiteral("Not assigned"));
    layout->addWidget(ToolBar1);

    dgContactList = Named<QTableView>("dgContactList", this);
    dgContactList->setModel(model_);
    ApplyListGridLook(dgContactList);
    dgContactList->horizontalHeader()->hide();
    dgContactList->setColumnWidth(0, ColumnWidthSingle);
    layout->addWidget(dgContactList);

    auto* searchPanel = Named<QWidget>("plSearch", this);
    searchPanel->setFixedHeight(33);
    lbSearch = CreateComponent<QLabel>(searchPanel, "lbSearch", {4, 9, 42, 16});
    lbSearch->setText(QStringLiteral("Search"));
    edSearch = CreateComponent<QLineEdit>(searchPanel, "edSearch", {48, 5, 163, 23});
    layout->addWidget(searchPanel);

    auto* filesPanel = Named<QWidget>("plFiles", this);
    filesPanel->setFixedHeight(26);
    tbImport = CreateComponent<QToolButton>(filesPanel, "tbImport", {4, 0, 102, 23});
    tbImport->setText(QStringLiteral("Import…"));
    tbExport = CreateComponent<QToolButton>(filesPanel, "tbExport", {109, 0, 102, 23});
    tbExport->setText(QStringLiteral("Export…"));
    layout->addWidget(filesPanel);

    connect(tbView, &QToolButton::clicked, this, &TfrmAddressBook::tbViewClick);
    connect(tbEdit, &QToolButton::clicked, this, &TfrmAddressBook::tbEditClick);
    connect(tbAdd, &QToolButton::clicked, this, &TfrmAddressBook::tbAddClick);
    connect(tbDelete, &QToolButton::clicked, this, &TfrmAddressBook::tbDeleteClick);
    connect(tbImport, &QToolButton::clicked, this, &TfrmAddressBook::tbImportClick);
    connect(tbExport, &QToolButton::clicked, this, &TfrmAddressBook::tbExportClick);
    // A double click below the last row hits no cell and does nothing.
    connect(dgContactList, &QTableView::doubleClicked, this, &TfrmAddressBook::tbViewClick);
    connect(edSearch, &QLineEdit::textChanged, this, &TfrmAddressBook::edSearchChange);
    setHelpContext(hcAddressBook);
    // The subscription lives in contactsChanged_, and the handler captures this, so the form must
    // outlive neither.
    contactsChanged_ = forms_.dataModule().stores.contacts.listen([this](const TableChange&) {
        // After FormClose the model is closed, so changes made while the window is hidden cost no
        // query.
        if (!model_->isOpen())
            return;
        // The contacts are written already; a list that cannot follow says why.
        try {
            RefreshContactList();
        } catch (const std::exception& error) {
            // The error is reported here and not thrown back into the store that sent the notice.
            ErrorReport::show(error);
        }
    });
}

QToolButton* TfrmAddressBook::groupToggle(const char* name, int picture, const QString& hint)
{
    QToolButton* button = AddToolButton(ToolBar1, name, picture, hint);
    button->setFixedWidth(ButtonWidth);
    button->setCheckable(true);
    // Every toggle starts down, so the first load lists all four groups.
    button->setChecked(true);
    // All four toggles share this slot, which only refreshes the list.
    connect(button, &QToolButton::clicked, this, &TfrmAddressBook::tbFamilyClick);
    return button;
}

void TfrmAddressBook::FormShow()
{
    RefreshContactList();
    edSearch->setFocus();
}

void TfrmAddressBook::FormClose()
{
    model_->close();
}

int TfrmAddressBook::currentRow() const
{
    return CurrentGridRow(dgContactList);
}

void TfrmAddressBook::RefreshContactList()
{
    // A closed model, as on the first show, remembers nothing, and the cursor goes to row 0.
    const int remembered = model_->isOpen() ? currentRow() : -1;
    // A group switched off is passed as 0, which the editor never stores.
    const auto value = [](const QToolButton* toggle, ContactGroupCode code) -> qint64 {
        return toggle->isChecked() ? qint64{code} : 0;
    };
    model_->load(forms_.dataModule(), {value(tbFamily, cgFamily), value(tbJob, cgJob), value(tbFrends, cgFriends),
                                       value(tbNotAssigned, cgNotAssigned)});
    const int rows = model_->rowCount();
    // Fewer than two rows get the full width; two or more leave room for the scroll bar.
    dgContactList->setColumnWidth(0, rows < 2 ? ColumnWidthSingle : ColumnWidthSeveral);
    // For example, with row 5 remembered and three rows loaded, the cursor goes to row 0.
    MoveToGridRow(dgContactList, remembered >= 0 && remembered < rows ? remembered : 0);
    // Add and Import stay enabled, since they need no current contact.
    for (QToolButton* button : {tbView, tbEdit, tbDelete, tbExport})
        button->setEnabled(rows > 0);
}

void TfrmAddressBook::tbFamilyClick()
{
    RefreshContactList();
}

void TfrmAddressBook::edSearchChange(const QString& text)
{
    // Empty text or no match gives -1, and the cursor stays where it was.
    const int row = model_->rowStartingWith(text);
    if (row >= 0)
        MoveToGridRow(dgContactList, row);
}

void TfrmAddressBook::tbViewClick()
{
    const int row = currentRow();
    // The row is checked first, so an empty list opens nothing. The viewer gets this window as its
    // reference.
    if (row >= 0)
        forms_.window<TfrmViewPerson>().ViewContact(model_->abidAt(row), model_->nameAt(row), this);
}

void TfrmAddressBook::tbEditClick()
{
    const int row = currentRow();
    if (row >= 0)
        forms_.window<TfrmPersonEdit>().EditContact(model_->abidAt(row), model_->nameAt(row));
}

void TfrmAddressBook::tbAddClick()
{
    forms_.window<TfrmPersonEdit>().EditNewContact();
}

void TfrmAddressBook::tbDeleteClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Nothing is deleted unless the user answers OK.
    const Dialogs::Answer answer =
        Dialogs::instance().message(this, GetLangMessageOr(QStringLiteral("AddressBook"), AddressBookCaption),
                                    GetLangMessage(QStringLiteral("WantDelete")), Dialogs::Icon::Question,
                                    Dialogs::Buttons::OkCancel);
    if (answer != Dialogs::Answer::Ok)
        return;
    // The row's ABID is passed as the key, with ChangeOrigin::User.
    forms_.dataModule().stores.contacts.DeleteContact(model_->abidAt(row), ChangeOrigin::User);
}

void TfrmAddressBook::tbImportClick()
{
    FileCommands::Import(this, forms_.dataModule(), true);
}

void TfrmAddressBook::tbExportClick()
{
    // The ABIDs of the listed rows only, in list order, so switched-off groups are left out.
    std::vector<qint64> shown;
    for (const ContactListModel::Row& row : model_->rows())
        shown.push_back(row.abid);
    FileCommands::ExportContacts(this, forms_.dataModule(), shown);
}

void TfrmAddressBook::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is ignored, so Enter on the number pad counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        // On an empty list View is disabled and nothing opens, but the key is still consumed.
        if (tbView->isEnabled())
            tbViewClick();
        return;
    }
    // Every other key, and Return with a modifier, goes to the form.
    Form::keyPressEvent(event);
}
