#pragma once

#include "platform/Form.h"

class Forms;
class PhotoView;
class QLabel;
class QPushButton;
class QTableWidget;
struct ContactSheet;

// The contact viewer: one contact, read-only, with its photo and a label and value for every
// field that holds something. Not modal; each View fills it anew.
class TfrmViewPerson : public Form {
    Q_OBJECT
public:
    explicit TfrmViewPerson(Forms& forms);

    // Moves to the top-left corner of the screen, shows and fills the window.
    void ViewContact(qint32 abid, const QString& name);

    QLabel* plPhoto;
    PhotoView* imgPhoto;
    QTableWidget* sgPersonInfo;
    QTableWidget* sgPersonInfoBottom;
    QPushButton* BitBtn1;

    void BitBtn1Click();

private:
    void fill(qint32 abid);
    // The upper table beside the photo, or over the whole width when there is none.
    void placeUpperTable(bool photoShown);
    void showSheet(const ContactSheet& sheet);

    Forms& forms_;
};
