/*
 * The modal contact editor. EditNewContact and EditContact fill the fields through showContact and
 * run exec. FormShow then clears Modified, which the change signal of any field sets again. OK
 * checks that a name is given, and saves shownContact through the contacts store only when
 * something changed. The MayClose flag, checked in closeEvent, keeps the window open until OK
 * succeeds or Cancel is pressed. The photo's path is kept in photoPath_, apart from the picture
 * shown.
 */
#include "addressbook/uPerson.h"

#include "addressbook/ContactPhoto.h"
#include "addressbook/OpenPictureDialog.h"
#include "addressbook/PhotoFrame.h"
#include "windowkit/FormOwner.h"
#include "core/Codes.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Database.h"
#include "draw/ToolbarImages.h"
#include "lang/uLanguages.h"
#include "windowkit/Components.h"
#include "windowkit/DateTimeFields.h"
#include "windowkit/Dialogs.h"
#include "windowkit/Heading.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Fallback texts for GetLangMessageOr when a language lacks the message.
const QString AddressBookCaption = QStringLiteral("Address book");
const QString LoadingPhotoCaption = QStringLiteral("Loading photo");
const QString SaveErrorCaption = QStringLiteral("Addition of contact");
const QString AddError = QStringLiteral("Error on add contact. Check all fields");
const QString UpdateError = QStringLiteral("Error on update contact. Check all fields");

const QColor HeadingColor(0, 64, 64);
const QColor LabelColor(0, 64, 0);

constexpr int LabelLeft = 7;
constexpr int EditLeft = 82;
constexpr int EditWidth = 223;
constexpr int EditHeight = 22;

QLabel* heading(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    // The width runs every heading to x 305, the right edge of the edits (EditLeft 82 + EditWidth
    // 223).
    return CreateHeading(parent, name, caption, QRect(left, top, 305 - left, 16), HeadingColor);
}

QLabel* fieldLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    QLabel* label = CreateComponent<QLabel>(parent, name, geometry);
    label->setText(caption);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LabelColor);
    label->setPalette(palette);
    return label;
}

// Two-digit day and month and a four-digit year, in the order and with the separators of the
// user's short date: a birthday's year is never ambiguous.
QToolButton* photoButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                         const QRect& geometry)
{
    auto* button = CreateComponent<QToolButton>(parent, name, geometry);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Like a speed button it never takes the focus, so Tab goes from field to field.
    button->setFocusPolicy(Qt::NoFocus);
    // The 7-point font fits the caption into a button only 15 pixels high.
    QFont small = button->font();
    small.setPointSize(7);
    button->setFont(small);
    return button;
}

}  // namespace

TfrmPersonEdit::TfrmPersonEdit(FormOwner& forms) : Form("frmPersonEdit"), forms_(forms)
{
    setFixedSize(312, 483);
    setWindowTitle(QStringLiteral("Person"));

    const PhotoFrame photo = CreatePhotoFrame(this, {7, 6, 67, 88});
    plPhoto = photo.plPhoto;
    imgPhoto = photo.imgPhoto;
    sbLoadPhoto = photoButton(this, "sbLoadPhoto", QStringLiteral("Load"), QStringLiteral("Load photo"), {7, 96, 52, 15});
    sbDeletePhoto = photoButton(this, "sbDeletePhoto", QStringLiteral("X"), QStringLiteral("Delete photo"), {59, 96, 15, 15});

    lbGeneral = heading(this, "lbGeneral", QStringLiteral("Gereral"), EditLeft, 4);
    lbFirstName = fieldLabel(this, "lbFirstName", QStringLiteral("First name"), {EditLeft, 27, 68, 16});
    edFirstName = CreateComponent<QLineEdit>(this, "edFirstName", {152, 24, 153, EditHeight});
    lbLastName = fieldLabel(this, "lbLastName", QStringLiteral("Last name"), {EditLeft, 51, 68, 16});
    edLastName = CreateComponent<QLineEdit>(this, "edLastName", {152, 48, 153, EditHeight});
    lbBirthday = fieldLabel(this, "lbBirthday", QStringLiteral("Birthday"), {EditLeft, 75, 68, 16});
    dtpBithday = CreateComponent<DateField>(this, "dtpBithday", {152, 72, 153, EditHeight});
    lbGroup = fieldLabel(this, "lbGroup", QStringLiteral("Group"), {EditLeft, 99, 68, 16});
    cbGroup = CreateComponent<QComboBox>(this, "cbGroup", {152, 96, 153, EditHeight});
    const QStringList groups = {QStringLiteral("Not assigned"), QStringLiteral("Family"), QStringLiteral("Job"),
                                QStringLiteral("Frends")};
    // Items are added in GroupItem order, so a box index equals its GroupItem value and its
    // picture is ToolbarImages().at of that index.
    for (int item = giNotAssigned; item <= giFriends; ++item)
        cbGroup->addItem(ToolbarImages().at(item), groups[item]);

    // Address, phones and web fields share one column: the label at LabelLeft, the edit at
    // EditLeft.
    edAddress = field(lbAddress, "lbAddress", QStringLiteral("Address"), "edAddress", 124);
    lbPhones = heading(this, "lbPhones", QStringLiteral("Phones"), LabelLeft, 154);
    edHomePhone = field(lbHomePhone, "lbHomePhone", QStringLiteral("Home"), "edHomePhone", 174);
    edJobPhone = field(lbJobPhone, "lbJobPhone", QStringLiteral("Job"), "edJobPhone", 198);
    edMobilePhone = field(lbMobilePhone, "lbMobilePhone", QStringLiteral("Mobile"), "edMobilePhone", 222);
    lbElectronic = heading(this, "lbElectronic", QStringLiteral("Electronic communication"), LabelLeft, 252);
    edMail = field(lbMail, "lbMail", QStringLiteral("Mail"), "edMail", 272);
    edICQ = field(lbICQ, "lbICQ", QStringLiteral("ICQ"), "edICQ", 296);
    edWebSite = field(lbWebSite, "lbWebSite", QStringLiteral("Web-site"), "edWebSite", 320);

    lbComment = heading(this, "lbComment", QStringLiteral("Comment"), LabelLeft, 350);
    memComment = CreateComponent<QPlainTextEdit>(this, "memComment", {LabelLeft, 368, 297, 70});
    // Lines stay unwrapped, with both scroll bars always shown, so the memo's lines are seen as
    // stored.
    memComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of inserting a tab character.
    memComment->setTabChangesFocus(true);

    bbOk = CreateComponent<QPushButton>(this, "bbOk", {127, 450, 86, 26});
    bbOk->setText(QStringLiteral("OK"));
    bbCancel = CreateComponent<QPushButton>(this, "bbCancel", {219, 450, 86, 26});
    bbCancel->setText(QStringLiteral("Cancel"));
    OpenPictureDialog1 = Named<OpenPictureDialog>("OpenPictureDialog1", this);

    // One shared slot marks the contact changed for any edit of any field.
    for (QLineEdit* edit : {edFirstName, edLastName, edAddress, edHomePhone, edJobPhone, edMobilePhone, edMail, edICQ,
                            edWebSite})
        connect(edit, &QLineEdit::textChanged, this, &TfrmPersonEdit::memCommentChange);
    connect(memComment, &QPlainTextEdit::textChanged, this, &TfrmPersonEdit::memCommentChange);
    connect(cbGroup, &QComboBox::currentIndexChanged, this, &TfrmPersonEdit::memCommentChange);
    // A changed birthday is a change the user expects OK to save.
    connect(dtpBithday, &QDateEdit::dateChanged, this, &TfrmPersonEdit::memCommentChange);
    connect(sbLoadPhoto, &QToolButton::clicked, this, &TfrmPersonEdit::sbLoadPhotoClick);
    connect(sbDeletePhoto, &QToolButton::clicked, this, &TfrmPersonEdit::sbDeletePhotoClick);
    connect(bbOk, &QPushButton::clicked, this, &TfrmPersonEdit::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfrmPersonEdit::bbCancelClick);
    setDialogButtons(bbOk, bbCancel);
    // A modal dialog in the middle of the screen, not under the clock in a corner.
    centreOnScreen();
    setHelpContext(hcAddressBook);
}

QLineEdit* TfrmPersonEdit::field(QLabel*& label, const char* labelName, const QString& caption, const char* editName,
                                 int top)
{
    // The label sits 3 pixels lower than its edit and is 73 pixels wide (82 − 7 − 2).
    label = fieldLabel(this, labelName, caption, {LabelLeft, top + 3, EditLeft - LabelLeft - 2, 16});
    return CreateComponent<QLineEdit>(this, editName, {EditLeft, top, EditWidth, EditHeight});
}

void TfrmPersonEdit::EditNewContact()
{
    setWindowTitle(GetLangMessage(QStringLiteral("NewAddress")));
    ContactRecord contact;
    // A new contact shows today's date, which BirthdayToStore saves as no birthday.
    contact.birthday = SystemClock::now().date();
    showContact(contact);
    exec();
}

bool TfrmPersonEdit::EditContact(qint32 abid, const QString& name)
{
    setWindowTitle(GetLangMessage(QStringLiteral("AddressBook")) + QStringLiteral(" - ") + name);
    ContactID = abid;
    std::optional<ContactRecord> contact = LoadContact(forms_.dataModule(), abid);
    if (!contact)
        return false;
    // A contact without a birthday shows today, which OK turns back into none.
    if (!contact->birthday)
        contact->birthday = SystemClock::now().date();
    showContact(*contact);
    exec();
    return true;
}

void TfrmPersonEdit::showContact(const ContactRecord& contact)
{
    // bbOkClick reads a nonzero ContactID as an update when it picks its error message.
    ContactID = contact.abid;
    edFirstName->setText(contact.firstName);
    edLastName->setText(contact.lastName);
    // Both callers set the birthday before this point, so the dereference always finds a date.
    dtpBithday->setDate(*contact.birthday);
    cbGroup->setCurrentIndex(GroupItemOfCode(contact.group));
    edAddress->setText(contact.address);
    edHomePhone->setText(contact.homePhone);
    edJobPhone->setText(contact.jobPhone);
    edMobilePhone->setText(contact.mobilePhone);
    edMail->setText(contact.mail);
    edICQ->setText(contact.icq);
    edWebSite->setText(contact.webSite);
    memComment->setPlainText(contact.comment);
    showStoredPhoto(contact.photo);
}

// A stored photo that cannot be loaded shows no picture, without a message; its path stays
// what OK stores, so that a photo that is away for a while is not forgotten by an edit.
void TfrmPersonEdit::showStoredPhoto(const QString& stored)
{
    photoPath_ = stored;
    // A file that cannot be read gives a null image, so the frame shows its caption.
    imgPhoto->setPicture(ReadPicture(ResolvePhotoPath(stored)));
}

ContactRecord TfrmPersonEdit::shownContact() const
{
    ContactRecord contact;
    contact.abid = ContactID;
    contact.firstName = edFirstName->text();
    contact.lastName = edLastName->text();
    contact.photo = photoPath_;
    // A date left on today stores no birthday.
    contact.birthday = BirthdayToStore(dtpBithday->date(), SystemClock::now().date());
    contact.homePhone = edHomePhone->text();
    contact.jobPhone = edJobPhone->text();
    contact.mobilePhone = edMobilePhone->text();
    contact.address = edAddress->text();
    contact.mail = edMail->text();
    contact.icq = edICQ->text();
    contact.webSite = edWebSite->text();
    contact.comment = memComment->toPlainText();
    // No selection (-1) stores not assigned.
    contact.group = GroupCodeOfItem(cbGroup->currentIndex());
    return contact;
}

void TfrmPersonEdit::FormShow()
{
    // Filling the fields raised their change notices.
    Modified = false;
    // Until OK or Cancel sets MayClose, any other close request is refused.
    MayClose = false;
    edFirstName->setFocus();
}

void TfrmPersonEdit::closeEvent(QCloseEvent* event)
{
    if (!MayClose) {
        // The ignored event keeps the modal dialog open.
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

void TfrmPersonEdit::memCommentChange()
{
    // Despite its name, every field's change signal ends here.
    Modified = true;
}

void TfrmPersonEdit::sbLoadPhotoClick()
{
    const QString chosen = OpenPictureDialog1->Execute(this);
    if (chosen.isEmpty())
        return;
    // The file is read before its path is taken, so an unreadable choice changes nothing.
    const QImage picture = ReadPicture(chosen);
    if (picture.isNull()) {
        // The picture shown before stays, and so does the path that belongs to it.
        Dialogs::instance().message(this, GetLangMessageOr(QStringLiteral("LoadingPhoto"), LoadingPhotoCaption),
                                    GetLangMessage(QStringLiteral("DontLoadImage")),
                                    Dialogs::Icon::Information, Dialogs::Buttons::Ok);
        return;
    }
    photoPath_ = chosen;
    imgPhoto->setPicture(picture);
    // The caption is removed once a loaded picture fills the frame.
    plPhoto->clear();
    Modified = true;
}

void TfrmPersonEdit::sbDeletePhotoClick()
{
    // With neither a picture nor a path, there is nothing to remove and Modified stays as it was.
    if (!imgPhoto->hasPicture() && photoPath_.isEmpty())
        return;
    imgPhoto->clear();
    photoPath_.clear();
    // Removing the photo is a change the user expects OK to save.
    Modified = true;
}

void TfrmPersonEdit::bbOkClick()
{
    // Both names blank after trimming: the message is shown and the window stays open.
    if (edFirstName->text().trimmed().isEmpty() && edLastName->text().trimmed().isEmpty()) {
        Dialogs::instance().message(this, GetLangMessageOr(QStringLiteral("AddressBook"), AddressBookCaption),
                                    GetLangMessage(QStringLiteral("InputLastNameOrFirstName")),
                                    Dialogs::Icon::Information, Dialogs::Buttons::Ok);
        MayClose = false;
    } else if (!Modified) {
        MayClose = true;
    } else {
        try {
            forms_.dataModule().stores.contacts.SaveContact(shownContact(), ChangeOrigin::User);
            MayClose = true;
        } catch (const DatabaseError&) {
            // The error text depends on ContactID, which is nonzero when an existing contact was
            // being edited.
            const QString error = ContactID != 0
                                      ? GetLangMessageOr(QStringLiteral("ErrorOnUpdateContact"), UpdateError)
                                      : GetLangMessageOr(QStringLiteral("ErrorOnAddContact"), AddError);
            Dialogs::instance().message(this, GetLangMessageOr(QStringLiteral("AdditionOfContact"), SaveErrorCaption),
                                        error, Dialogs::Icon::Information, Dialogs::Buttons::Ok);
            MayClose = false;
        }
    }
    // close runs on every path; closeEvent lets it through only when MayClose was set above.
    close();
}

void TfrmPersonEdit::bbCancelClick()
{
    // Cancel always closes and writes nothing.
    MayClose = true;
    close();
}
