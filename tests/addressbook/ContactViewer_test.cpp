/*
 * Tests the contact viewer from the row model to the window. BuildContactSheet turns a
 * ContactRecord into an upper and a lower list of fixed length, checked under a German locale. The
 * fixture tests insert rows with ContactRows::Insert and open TfrmViewPerson through ViewContact,
 * then check the photo frame, table geometry and texts, the comment memo and closing. PlaceViewer
 * is checked as a pure function of viewer size, address book rectangle and screen, and once more
 * with the real windows. Fixture members are built in declaration order, so the folder and
 * scripted dialogs exist before the forms and the viewer reference taken from them.
 */
#include "addressbook/ContactRecord.h"
#include "core/Codes.h"
#include "addressbook/ContactSheet.h"
#include "addressbook/PhotoFrame.h"
#include "addressbook/uAddressBook.h"
#include "addressbook/uViewPerson.h"
#include "addressbook/ViewerPlacement.h"
#include "app/Forms.h"
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "platform/Screen.h"
#include "tests/addressbook/ContactRows.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

// Lets gtest print a Row in a failed comparison: label and value, each shorter alternative after a
// bar, and a mark when the row spans to the end of its table.
void PrintTo(const ContactSheet::Row& row, std::ostream* os)
{
    *os << "{" << row.label.toStdString() << ": " << row.value.toStdString();
    for (const QString& shorter : row.shorter)
        *os << " | " << shorter.toStdString();
    *os << (row.spansRest ? " (to the end)}" : "}");
}

namespace {

using Row = ContactSheet::Row;

// The label keys stand for their texts.
QString key(const QString& k)
{
    // Identity, so the expected labels are the raw keys such as "FirstNname", not translated
    // texts.
    return k;
}

// A plain row: no shorter alternatives and not spanning the rest of the table.
Row field(const char* label, const char* value)
{
    return {QString::fromUtf8(label), QString::fromUtf8(value), {}, false};
}

// Always labelled "Comment" and marked to span the rest of the table it starts in.
Row comment(const char* value)
{
    return {QStringLiteral("Comment"), QString::fromUtf8(value), {}, true};
}

// resize appends default-constructed Rows, so a two-row expectation becomes
// ContactSheet::UpperRows or LowerRows long with empty rows at the end, matching the sheet's fixed
// length.
QList<Row> padded(QList<Row> rows, int size)
{
    rows.resize(size);
    return rows;
}

TEST(ContactSheet, ShowsTheFilledFieldsInOrderSixBesideThePhotoAndTheRestBelow)
{
    struct Case {
        const char* name;
        ContactRecord contact;
        QList<Row> upper, lower;
    };
    // Last name and home phone hold only whitespace, and the expected rows leave them out, so
    // whitespace-only values count as not filled.
    ContactRecord firstAndMail;
    firstAndMail.firstName = QStringLiteral("Anna");
    firstAndMail.lastName = QStringLiteral(" ");  // the editor's form of an empty name
    firstAndMail.homePhone = QStringLiteral("\t\r\n");
    firstAndMail.mail = QStringLiteral("anna@example.org");

    ContactRecord eightAndComment;
    eightAndComment.firstName = QStringLiteral("Anna");
    eightAndComment.lastName = QStringLiteral("Smith");
    eightAndComment.birthday = QDate(1980, 5, 17);
    eightAndComment.homePhone = QStringLiteral("111");
    eightAndComment.jobPhone = QStringLiteral("222");
    eightAndComment.mobilePhone = QStringLiteral("333");
    eightAndComment.address = QStringLiteral("1 Main Street");
    eightAndComment.mail = QStringLiteral("anna@example.org");
    // CRLF line ends and a trailing line break; the expected row is "one\n  two\nthree", so CRLF
    // becomes LF, the last break is dropped and a line's leading spaces stay.
    eightAndComment.comment = QStringLiteral("one\r\n  two\r\nthree\r\n");

    ContactRecord withoutYear;
    withoutYear.firstName = QStringLiteral("Carl");
    // BirthdayWithoutYear stands in the year field; the expected row shows only "29 Feb.".
    withoutYear.birthday = QDate(BirthdayWithoutYear, 2, 29);

    ContactRecord longComment;
    longComment.lastName = QStringLiteral("Smith");
    // Only one field comes before the comment, so the comment starts in the upper table and the
    // lower one stays empty.
    longComment.comment = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");

    // The German long form with two shorter alternatives, longest first, for columns too narrow
    // for it.
    const Row birthday{QStringLiteral("Birthday"), QStringLiteral("Samstag, 17. Mai 1980"),
                       {QStringLiteral("17. Mai 1980"), QStringLiteral("17.05.80")}, false};
    // Eight filled fields: the first six fill the upper table, and address and mail move to the
    // lower one ahead of the comment.
    const QList<Row> eightUpper = {field("FirstNname", "Anna"), field("LastName", "Smith"), birthday,
                                   field("HomePhone", "111"),   field("JobPhone", "222"),  field("MobilePhone", "333")};
    const Case cases[] = {
        {"first name and mail", firstAndMail, {field("FirstNname", "Anna"), field("Mail", "anna@example.org")}, {}},
        // The comment as the memo held it, over the rest of the table it starts in.
        {"eight fields and a three-line comment", eightAndComment, eightUpper,
         {field("Address", "1 Main Street"), field("Mail", "anna@example.org"), comment("one\n  two\nthree")}},
        {"a comment in the upper table", longComment, {field("LastName", "Smith"), comment("1\n2\n3\n4\n5\n6\n7\n8")},
         {}},
        {"nothing filled", ContactRecord{}, {}, {}},
        // A birthday without a year (from a vCard) shows day and month.
        {"a birthday without a year", withoutYear,
         {field("FirstNname", "Carl"), field("Birthday", "29 Feb.")}, {}},
    };
    // Dates are formatted by the default locale, so German is set for the expected texts;
    // EXPECT_EQ does not leave the loop, so the reset below always runs.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ContactSheet sheet = BuildContactSheet(c.contact, key);
        EXPECT_EQ(sheet.upper, padded(c.upper, ContactSheet::UpperRows));
        EXPECT_EQ(sheet.lower, padded(c.lower, ContactSheet::LowerRows));
    }
    QLocale::setDefault(QLocale::c());
}

class ContactViewerTest : public ::testing::Test {
protected:
    // Reads one column top to bottom, a missing item as an empty string, then drops trailing empty
    // strings so the list compares against just the filled rows; empty strings between filled ones
    // stay.
    QStringList column(QTableWidget* table, int col) const
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << (table->item(row, col) ? table->item(row, col)->text() : QString());
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        return texts;
    }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmViewPerson& viewer = forms.window<TfrmViewPerson>();
};

TEST_F(ContactViewerTest, ThePhotoFrameAndTheUpperTableFollowWhetherAPhotoIsShown)
{
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(folder.filePath(QStringLiteral("anna.png"))));
    folder.writeFile(QStringLiteral("broken.png"), "not a picture");
    struct Case {
        const char* photo;
        int frameWidth, left, width, valueColumn;
    };
    // With and without the leading slash the picture shows; empty and unreadable paths give a
    // zero-width frame. The value column is the table width less the 92-pixel label column and 3
    // more: 202 − 92 − 3 = 107, 276 − 92 − 3 = 181.
    for (const Case& c : {Case{"/anna.png", 68, 81, 202, 107}, Case{"", 0, 8, 276, 181},
                          Case{"broken.png", 0, 8, 276, 181}, Case{"anna.png", 68, 81, 202, 107}}) {
        SCOPED_TRACE(c.photo);
        // Each case inserts a fresh row, so each view reads a new contact.
        const qint32 anna = ContactRows::Insert(dm, {{"FirstName", "Anna"}, {"Photo", c.photo}});
        forms.window<TfrmViewPerson>().ViewContact(anna, QStringLiteral("Anna"), forms.existing<TfrmAddressBook>());
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.plPhoto->width(), c.frameWidth);
        EXPECT_EQ(viewer.imgPhoto->hasPicture(), c.frameWidth > 0);
        EXPECT_EQ(viewer.sgPersonInfo->x(), c.left);
        EXPECT_EQ(viewer.sgPersonInfo->width(), c.width);
        EXPECT_EQ(viewer.sgPersonInfo->columnWidth(0), 92);
        EXPECT_EQ(viewer.sgPersonInfo->columnWidth(1), c.valueColumn);
    }
    // An unreadable photo leaves the frame empty without any message box.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ContactViewerTest, EachViewFillsTheWindowAnewAndClicksSelectNothing)
{
    const qint32 anna = ContactRows::Insert(
        dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}, {"Birthday", DateTime::fromDate(QDate(1980, 5, 17))},
             {"Comment", "first\nsecond"}});
    const qint32 bert = ContactRows::Insert(dm, {{"FirstName", "Bert"}, {"Mail", "bert@example.org"}});
    forms.window<TfrmViewPerson>().ViewContact(anna, QStringLiteral("Anna  Smith"), forms.existing<TfrmAddressBook>());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Anna  Smith"));
    // Labels in the order filled; the birthday appears although only a date was stored.
    EXPECT_EQ(column(viewer.sgPersonInfo, 0), QStringList({"FirstNname", "LastName", "Birthday", "Comment"}));
    EXPECT_TRUE(viewer.memComment->isVisible());
    EXPECT_EQ(viewer.memComment->toPlainText(), QStringLiteral("first\nsecond"));

    QWidget* cells = viewer.sgPersonInfo->viewport();
    // A click on the value cell of the second row; neither table is expected to keep a selection.
    QTest::mouseClick(cells, Qt::LeftButton, {}, viewer.sgPersonInfo->visualItemRect(viewer.sgPersonInfo->item(1, 1)).center());
    EXPECT_TRUE(viewer.sgPersonInfo->selectedItems().isEmpty());
    EXPECT_TRUE(viewer.sgPersonInfoBottom->selectedItems().isEmpty());

    forms.window<TfrmViewPerson>().ViewContact(bert, QStringLiteral("Bert"), forms.existing<TfrmAddressBook>());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Bert"));
    EXPECT_FALSE(viewer.memComment->isVisible());
    EXPECT_EQ(column(viewer.sgPersonInfo, 0), QStringList({"FirstNname", "Mail"}));
    EXPECT_EQ(column(viewer.sgPersonInfo, 1), QStringList({"Bert", "bert@example.org"}));

    // A contact that went away leaves nothing of the one before.
    forms.window<TfrmViewPerson>().ViewContact(4711, QStringLiteral("Nobody"), forms.existing<TfrmAddressBook>());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Nobody"));
    EXPECT_TRUE(column(viewer.sgPersonInfo, 0).isEmpty());

    // BitBtn1 hides the viewer.
    viewer.BitBtn1->click();
    EXPECT_FALSE(viewer.isVisible());
}

// Beside the address book, inside the screen: right of it, or left where the right has no room.
TEST(PlaceViewer, OpensBesideTheAddressBookInsideTheScreen)
{
    // Screen 1280 by 770, viewer 300 by 420; the gap between the windows is 8 pixels.
    const QRect screen(0, 0, 1280, 770);
    const QSize viewer(300, 420);
    // Right of the book: 100 + 500 + 8 = 608, at the book's top, 80.
    EXPECT_EQ(PlaceViewer(viewer, {100, 80, 500, 450}, screen), QPoint(608, 80));
    // Right has no room (1270 + 8 + 300 > 1280), so left: 900 − 8 − 300 = 592.
    EXPECT_EQ(PlaceViewer(viewer, {900, 80, 370, 450}, screen), QPoint(592, 80));
    // No room either side: inside the screen all the same, and never above or below it.
    EXPECT_EQ(PlaceViewer(viewer, {0, 600, 1280, 100}, screen), QPoint(980, 350));
    // With an empty book rectangle the viewer is centred: (1280 − 300) / 2 = 490, (770 − 420) / 2
    // = 175. In the case before, the book spans the width, so x is clamped to 1280 − 300 = 980 and
    // y to 770 − 420 = 350.
    EXPECT_EQ(PlaceViewer(viewer, {}, screen), QPoint(490, 175));
}

TEST_F(ContactViewerTest, OpensBesideTheAddressBookNotInTheScreensCorner)
{
    // A faked 1280 by 800 screen, cleared at the end; no ASSERT comes between, so the reset always
    // runs.
    Screen::setGeometryForTests(QRect(0, 0, 1280, 800));
    QWidget& book = forms.window<TfrmAddressBook>();
    book.move(60, 90);
    book.show();
    const qint32 anna = ContactRows::Insert(dm, {{"FirstName", "Anna"}});
    forms.window<TfrmViewPerson>().ViewContact(anna, QStringLiteral("Anna"), forms.existing<TfrmAddressBook>());
    // frameGeometry().right() is the last pixel column, so + 1 reaches the book's edge and + 8 is
    // the same gap as in PlaceViewer; the top matches the book's 90.
    EXPECT_EQ(viewer.frameGeometry().topLeft(), QPoint(book.frameGeometry().right() + 1 + 8, 90));
    EXPECT_TRUE(Screen::availableGeometry().contains(viewer.frameGeometry()));
    Screen::setGeometryForTests(std::nullopt);
}

// The birthday shows whole: shorter where the long date does not fit; a long comment wraps in
// a box over the rest of its table, which scrolls.
TEST_F(ContactViewerTest, TheBirthdayFitsAndALongCommentWrapsAndScrolls)
{
    // US English, so the long birthday is an English date; the last line sets the system locale
    // back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(folder.filePath(QStringLiteral("anna.png"))));
    QString longComment;
    // Forty lines, each ending in a line break, far wider than the column.
    for (int line = 0; line < 40; ++line)
        longComment += QStringLiteral("Line %1 of a comment far too long for the width of its column\n").arg(line);
    const qint32 anna = ContactRows::Insert(
        dm, {{"FirstName", "Annabel"}, {"LastName", "Fairweather-Smith"}, {"Photo", "/anna.png"},
             {"Birthday", DateTime::fromDate(QDate(1980, 10, 22))}, {"Comment", longComment}});
    forms.window<TfrmViewPerson>().ViewContact(anna, QStringLiteral("Annabel  Fairweather-Smith"), forms.existing<TfrmAddressBook>());

    // Index 2 is the birthday row, after first and last name.
    const QString birthday = column(viewer.sgPersonInfo, 1)[2];
    EXPECT_TRUE(birthday.contains(QStringLiteral("1980")) && birthday.contains(QStringLiteral("22")))
        << birthday.toStdString();
    // Measured in the table's font without bold, against the value column less 4 pixels of cell
    // margin.
    QFont valueFont = viewer.sgPersonInfo->font();
    valueFont.setBold(false);
    EXPECT_LE(QFontMetrics(valueFont).horizontalAdvance(birthday), viewer.sgPersonInfo->columnWidth(1) - 4);

    EXPECT_EQ(viewer.memComment->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(viewer.memComment->isReadOnly());
    // The memo holds the comment without its final line break.
    EXPECT_EQ(viewer.memComment->toPlainText(), longComment.chopped(1));
    EXPECT_GT(viewer.memComment->verticalScrollBar()->maximum(), 0) << "it scrolls";
    // Over the value column from the comment's row down, inside the upper table.
    const QRect box = viewer.memComment->geometry();
    const QRect table = viewer.sgPersonInfo->geometry();
    // The comment row is the fourth (first name, last name, birthday, comment), so at 17 pixels a
    // row the box starts at least 51 pixels down and right of the 92-pixel label column.
    EXPECT_GE(box.top(), table.top() + 3 * 17);
    EXPECT_LE(box.bottom(), table.bottom());
    EXPECT_GE(box.left(), table.left() + 92);
    QLocale::setDefault(QLocale::system());
}

}  // namespace
