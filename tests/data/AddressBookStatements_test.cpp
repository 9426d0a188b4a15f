/*
 * Checks the address book's queries on a database in a program folder prepared by
 * ProgramFolderFixture. Contacts saved through the contacts store are listed by qrContactList,
 * filtered by four group parameters, and read back one by one by qrPerson. A second test shows the
 * data module opens its connection only at the first query, and finds the folder's database
 * whatever the working directory.
 */
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Sets no abid, so saving adds a row; the edit further down sets abid and so updates the existing
// row.
ContactRecord Contact(const QString& last, const QString& first, qint64 group)
{
    ContactRecord contact;
    contact.lastName = last;
    contact.firstName = first;
    contact.group = group;
    return contact;
}

// Sets Group1 to Group4 from the array, walks the list collecting each ContactName, and closes the
// query so the next call opens it afresh.
QStringList contactNames(TDataModule1& dm, std::array<int, 4> groups)
{
    for (int i = 0; i < 4; ++i)
        dm.qrContactList.param(QStringLiteral("Group%1").arg(i + 1)).setValue(groups[i]);
    QStringList names;
    for (dm.qrContactList.open(); !dm.qrContactList.eof(); dm.qrContactList.next())
        names.append(dm.qrContactList.field(QStringLiteral("ContactName")).asString());
    dm.qrContactList.close();
    return names;
}

TEST(AddressBookStatements, InsertListReadAndUpdate)
{
    ProgramFolderFixture folder;
    TDataModule1 dm;
    for (const ContactRecord& c : {Contact("Smith", "Anna", 1), Contact("Brown", "", 2), Contact("Young", "Carl", 3),
                                   Contact("", "Zoe", 4)})
        dm.stores.contacts.SaveContact(c, ChangeOrigin::User);

    // A group switched off is passed as 0; names are first name, two blanks, last name, trimmed.
    EXPECT_EQ(contactNames(dm, {0, 0, 0, 0}), QStringList());
    // Only groups 2 and 4 are on, giving Brown and Zoe. A missing first or last name leaves no
    // blanks once trimmed.
    EXPECT_EQ(contactNames(dm, {0, 2, 0, 4}), QStringList({"Brown", "Zoe"}));
    EXPECT_EQ(contactNames(dm, {1, 2, 3, 4}), QStringList({"Anna  Smith", "Brown", "Carl  Young", "Zoe"}));

    // The parameters still hold 1 to 4 from the last call, so the first row is Anna Smith, first
    // in the order seen above.
    dm.qrContactList.open();
    const qint64 anna = dm.qrContactList.field(QStringLiteral("ABID")).asInteger();
    dm.qrContactList.close();

    dm.qrPerson.param(QStringLiteral("PersonID")).setValue(anna);
    dm.qrPerson.open();
    ASSERT_FALSE(dm.qrPerson.eof());
    EXPECT_EQ(dm.qrPerson.field(QStringLiteral("LastName")).asString(), QStringLiteral("Smith"));
    // Fields never set come back null, not empty.
    EXPECT_TRUE(dm.qrPerson.field(QStringLiteral("Birthday")).isNull());
    EXPECT_TRUE(dm.qrPerson.field(QStringLiteral("Mail")).isNull());
    dm.qrPerson.close();

    // An abid pointing at Anna's row makes SaveContact update it and return the same id. 31000.0
    // is a DateTime value that Birthday gives back unchanged.
    ContactRecord edited = Contact("Smith-Jones", "Anna", 3);
    edited.abid = static_cast<qint32>(anna);
    edited.birthday = DateTime::toDate(31000.0);
    edited.comment = QStringLiteral("two\nlines");
    EXPECT_EQ(dm.stores.contacts.SaveContact(edited, ChangeOrigin::User), anna);

    // qrPerson keeps its PersonID parameter, so reopening it reads the edited row.
    dm.qrPerson.open();
    EXPECT_EQ(dm.qrPerson.field(QStringLiteral("LastName")).asString(), QStringLiteral("Smith-Jones"));
    EXPECT_EQ(dm.qrPerson.field(QStringLiteral("Group")).asInteger(), 3);
    EXPECT_DOUBLE_EQ(dm.qrPerson.field(QStringLiteral("Birthday")).asDateTime(), 31000.0);
    EXPECT_EQ(dm.qrPerson.field(QStringLiteral("Comment")).asString(), QStringLiteral("two\nlines"));
    dm.qrPerson.close();
}

TEST(DataModule, AimsAtTheProgramFolderWhateverTheWorkingDirectory)
{
    ProgramFolderFixture folder;
    const QString previous = QDir::currentPath();
    // Moving to the root directory shows the database path does not depend on the working
    // directory.
    QDir::setCurrent(QDir::rootPath());
    TDataModule1 dm;
    // A fresh module has no next show time and no open connection until a query opens one.
    EXPECT_EQ(dm.NextShowDT, NoNextShowDT);
    EXPECT_FALSE(dm.connVO.isOpen());
    dm.qrContactList.open();
    EXPECT_TRUE(dm.connVO.isOpen());
    EXPECT_EQ(QFileInfo(dm.connVO.path()).canonicalFilePath(), QFileInfo(folder.databasePath()).canonicalFilePath());
    dm.qrContactList.close();
    QDir::setCurrent(previous);
}

}  // namespace
