#include "addressbook/ContactRecord.h"
#include "addressbook/ContactSheet.h"
#include "addressbook/PhotoFrame.h"
#include "addressbook/uViewPerson.h"
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "platform/DateTime.h"
#include "tests/addressbook/ContactRows.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

void PrintTo(const ContactSheet::Row& row, std::ostream* os)
{
    *os << "{" << row.label.toStdString() << ": " << row.value.toStdString() << "}";
}

namespace {

using Row = ContactSheet::Row;

// The label keys stand for their texts.
QString key(const QString& k)
{
    return k;
}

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
    eightAndComment.comment = QStringLiteral("one\r\n  two\r\nthree\r\n");

    ContactRecord longComment;
    longComment.lastName = QStringLiteral("Smith");
    longComment.comment = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");

    ContactRecord fullLower = eightAndComment;
    fullLower.comment = QStringLiteral("1\n2\n\n4\n5\n6\n7\n8\n9\n10\n11\n12");

    const QList<Row> eightUpper = {{"FirstNname", "Anna"},  {"LastName", "Smith"}, {"Birthday", "Samstag, 17. Mai 1980"},
                                   {"HomePhone", "111"},    {"JobPhone", "222"},   {"MobilePhone", "333"}};
    const Case cases[] = {
        {"first name and mail", firstAndMail, {{"FirstNname", "Anna"}, {"Mail", "anna@example.org"}}, {}},
        {"eight fields and a three-line comment", eightAndComment, eightUpper,
         {{"Address", "1 Main Street"}, {"Mail", "anna@example.org"}, {"Comment", "one"}, {"", "  two"}, {"", "three"}}},
        {"a comment cut at the end of the upper table", longComment,
         {{"LastName", "Smith"}, {"Comment", "1"}, {"", "2"}, {"", "3"}, {"", "4"}, {"", "5"}}, {}},
        {"a comment cut at the end of the lower table", fullLower, eightUpper,
         {{"Address", "1 Main Street"}, {"Mail", "anna@example.org"}, {"Comment", "1"}, {"", "2"}, {"", ""},
          {"", "4"}, {"", "5"}, {"", "6"}, {"", "7"}, {"", "8"}, {"", "9"}}},
        {"nothing filled", ContactRecord{}, {}, {}},
    };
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
    TfrmViewPerson& viewer = forms.viewPerson();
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
    for (const Case& c : {Case{"/anna.png", 68, 81, 202, 107}, Case{"", 0, 8, 276, 181},
                          Case{"broken.png", 0, 8, 276, 181}, Case{"anna.png", 68, 81, 202, 107}}) {
        SCOPED_TRACE(c.photo);
        const qint32 anna = ContactRows::Insert(dm, {{"FirstName", "Anna"}, {"Photo", c.photo}});
        viewer.move(300, 200);
        forms.ViewContact(anna, QStringLiteral("Anna"));
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.pos(), QPoint(0, 0));
        EXPECT_EQ(viewer.plPhoto->width(), c.frameWidth);
        EXPECT_EQ(viewer.imgPhoto->hasPicture(), c.frameWidth > 0);
        EXPECT_EQ(viewer.sgPersonInfo->x(), c.left);
        EXPECT_EQ(viewer.sgPersonInfo->width(), c.width);
        EXPECT_EQ(viewer.sgPersonInfo->columnWidth(0), 92);
        EXPECT_EQ(viewer.sgPersonInfo->columnWidth(1), c.valueColumn);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ContactViewerTest, EachViewFillsTheWindowAnewAndClicksSelectNothing)
{
    const qint32 anna = ContactRows::Insert(
        dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}, {"Birthday", DateTime::fromDate(QDate(1980, 5, 17))},
             {"Comment", "first\nsecond"}});
    const qint32 bert = ContactRows::Insert(dm, {{"FirstName", "Bert"}, {"Mail", "bert@example.org"}});
    forms.ViewContact(anna, QStringLiteral("Anna  Smith"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Anna  Smith"));
    EXPECT_EQ(column(viewer.sgPersonInfo, 0), QStringList({"FirstNname", "LastName", "Birthday", "Comment"}));
    EXPECT_EQ(column(viewer.sgPersonInfo, 1)[3], QStringLiteral("first"));
    EXPECT_EQ(column(viewer.sgPersonInfo, 1)[4], QStringLiteral("second"));

    QWidget* cells = viewer.sgPersonInfo->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, viewer.sgPersonInfo->visualItemRect(viewer.sgPersonInfo->item(1, 1)).center());
    EXPECT_TRUE(viewer.sgPersonInfo->selectedItems().isEmpty());
    EXPECT_TRUE(viewer.sgPersonInfoBottom->selectedItems().isEmpty());

    forms.ViewContact(bert, QStringLiteral("Bert"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Bert"));
    EXPECT_EQ(column(viewer.sgPersonInfo, 0), QStringList({"FirstNname", "Mail"}));
    EXPECT_EQ(column(viewer.sgPersonInfo, 1), QStringList({"Bert", "bert@example.org"}));

    // A contact that went away leaves nothing of the one before.
    forms.ViewContact(4711, QStringLiteral("Nobody"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Nobody"));
    EXPECT_TRUE(column(viewer.sgPersonInfo, 0).isEmpty());

    viewer.BitBtn1->click();
    EXPECT_FALSE(viewer.isVisible());
}

}  // namespace
