#pragma once

#include "store/TableChange.h"
#include "windowkit/Form.h"

class ContactListModel;
class FormOwner;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class QToolButton;

// The address book: the contacts of the chosen groups by name, a search by the beginning of a
// name, View, Edit, Add and Delete for the current contact, and the contacts' files in and out. While shown, it follows every
// change of the contacts.
class TfrmAddressBook : public Form {
    Q_OBJECT
public:
    explicit TfrmAddressBook(FormOwner& forms);

    // Reads the list afresh and stays on the same row number, or on the first row when that
    // number is gone.
    void RefreshContactList();

    QToolBar* ToolBar1;
    QToolButton* tbView;
    QToolButton* tbEdit;
    QToolButton* tbAdd;
    QToolButton* tbDelete;
    // Group toggles: a group is listed while its button is down.
    QToolButton* tbFamily;
    QToolButton* tbJob;
    QToolButton* tbFrends;
    QToolButton* tbNotAssigned;
    QTableView* dgContactList;
    QLabel* lbSearch;
    QLineEdit* edSearch;
    // The calendar and contact files: contacts come in from a file, the shown ones go out to one.
    QToolButton* tbImport;
    QToolButton* tbExport;

    void tbViewClick();
    void tbEditClick();
    void tbAddClick();
    void tbDeleteClick();
    void tbImportClick();
    void tbExportClick();

    ContactListModel& model() const { return *model_; }
    // The current row, -1 on an empty list.
    int currentRow() const;

protected:
    void FormShow() override;
    void FormClose() override;
    // Return views the current contact.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* groupToggle(const char* name, int picture, const QString& hint);
    void tbFamilyClick();
    void edSearchChange(const QString& text);

    FormOwner& forms_;
    ContactListModel* model_;
    TableSubscription contactsChanged_;
};
