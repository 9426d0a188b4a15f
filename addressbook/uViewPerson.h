#pragma once

#include "addressbook/ContactSheet.h"
#include "windowkit/Form.h"

class FormOwner;
class PhotoView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The contact viewer: one contact, read-only, with its photo and a label and value for every
// field that holds something. Not modal; each View fills it anew.
class TfrmViewPerson : public Form {
    Q_OBJECT
public:
    explicit TfrmViewPerson(FormOwner& forms);

    // Shows the window beside the address book's window `beside` (none: mid-screen), inside
    // the screen, and fills it.
    void ViewContact(qint32 abid, const QString& name, const QWidget* beside);

    QLabel* plPhoto;
    PhotoView* imgPhoto;
    QTableWidget* sgPersonInfo;
    QTableWidget* sgPersonInfoBottom;
    // The comment over the rest of the table it starts in, wrapped and scrolling.
    QPlainTextEdit* memComment;
    QPushButton* BitBtn1;

    void BitBtn1Click();

private:
    void fill(qint32 abid);
    // The upper table beside the photo, or over the whole width when there is none.
    void placeUpperTable(bool photoShown);
    void showSheet(const ContactSheet& sheet);
    void showRows(QTableWidget* table, const QList<ContactSheet::Row>& rows);

    FormOwner& forms_;
};
