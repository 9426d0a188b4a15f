#pragma once

#include "addressbook/ContactRecord.h"
#include "windowkit/Form.h"

class FormOwner;
class OpenPictureDialog;
class PhotoView;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The contact editor: a modal dialog for a new contact or an existing one. Nothing is written
// until OK, and then only when something was changed.
class TfrmPersonEdit : public Form {
    Q_OBJECT
public:
    explicit TfrmPersonEdit(FormOwner& forms);

    // Both show the dialog modally and return once it has closed.
    void EditNewContact();
    // Shows nothing and returns false when the contact cannot be read as exactly one row.
    bool EditContact(qint32 abid, const QString& name);

    // The key of the contact being edited, 0 for a new one.
    qint32 ContactID = 0;
    // A field was changed since the dialog was shown.
    bool Modified = false;
    // Whether the dialog may close when asked; the clock sets it when the session ends.
    bool MayClose = true;

    // The controls, named as the language files address them.
    QLabel* plPhoto;
    PhotoView* imgPhoto;
    QToolButton* sbLoadPhoto;
    QToolButton* sbDeletePhoto;
    QLabel* lbGeneral;
    QLabel* lbFirstName;
    QLineEdit* edFirstName;
    QLabel* lbLastName;
    QLineEdit* edLastName;
    QLabel* lbBirthday;
    QDateEdit* dtpBithday;
    QLabel* lbGroup;
    QComboBox* cbGroup;
    QLabel* lbAddress;
    QLineEdit* edAddress;
    QLabel* lbPhones;
    QLabel* lbHomePhone;
    QLineEdit* edHomePhone;
    QLabel* lbJobPhone;
    QLineEdit* edJobPhone;
    QLabel* lbMobilePhone;
    QLineEdit* edMobilePhone;
    QLabel* lbElectronic;
    QLabel* lbMail;
    QLineEdit* edMail;
    QLabel* lbICQ;
    QLineEdit* edICQ;
    QLabel* lbWebSite;
    QLineEdit* edWebSite;
    QLabel* lbComment;
    QPlainTextEdit* memComment;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    OpenPictureDialog* OpenPictureDialog1;

    void sbLoadPhotoClick();
    void sbDeletePhotoClick();
    void bbOkClick();
    void bbCancelClick();

    // The path OK stores for the photo: the shown picture's file, empty for none.
    const QString& photoPath() const { return photoPath_; }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void memCommentChange();
    // A label at the left and its edit field beside it.
    QLineEdit* field(QLabel*& label, const char* labelName, const QString& caption, const char* editName, int top);
    void showContact(const ContactRecord& contact);
    ContactRecord shownContact() const;
    void showStoredPhoto(const QString& stored);

    FormOwner& forms_;
    QString photoPath_;
};
