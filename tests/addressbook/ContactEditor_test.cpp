/*
 * Drives the contact editor window through OK, Cancel, Escape, Return and end of session, and
 * checks what reaches the AddressBook table through the ContactRows helpers. Each test gets a
 * fresh fixture made of a program folder, scripted dialogs, a data module and the forms built on
 * it. Before the editor's modal call starts, editNew and edit arm an action with DuringModal. That
 * action runs inside the shown dialog and has to close it. Afterwards a test reads stored columns,
 * the row count or SQLite's total_changes(), and checks the messages the scripted dialogs
 * recorded.
 */
#include "addressbook/PhotoFrame.h"
#include "addressbook/uPerson.h"
#include "app/Forms.h"
#include "clock/uMain.h"
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "tests/addressbook/ContactRows.h"
#include "tests/support/DuringModal.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using ContactRows::Changes;
using ContactRows::Column;
using ContactRows::Count;
using ContactRows::Insert;

// This is the date a new contact's birthday picker is expected to start on. A birthday still set
// to it when OK is pressed must be stored as null.
const QDate Today(2025, 3, 14);

class ContactEditorTest : public ::testing::Test {
protected:
    // Opens the editor for a new contact, runs `action` in it while it is shown and expects the
    // action to have closed it.
    void editNew(const std::function<void()>& action)
    {
        // The run is armed before EditNewContact is called, so the action is already in place when
        // the dialog appears.
        const auto run = DuringModal(editor, action);
        forms.window<TfrmPersonEdit>().EditNewContact();
        expectClosedByTheAction(*run);
    }
    void edit(qint32 abid, const std::function<void()>& action)
    {
        const auto run = DuringModal(editor, action);
        // The title is built from the name passed here, so it reads "AddressBook - Anna  Smith"
        // for every key, whatever that contact's stored names are. EditContact must return true
        // for a row that exists.
        EXPECT_TRUE(forms.window<TfrmPersonEdit>().EditContact(abid, QStringLiteral("Anna  Smith")));
        expectClosedByTheAction(*run);
    }
    // shown proves the dialog appeared at all. A false leftOpen proves the action closed it rather
    // than the test leaving it up.
    static void expectClosedByTheAction(const ModalRun& run)
    {
        EXPECT_TRUE(run.shown);
        EXPECT_FALSE(run.leftOpen);
    }
    // This is Max(ABID), so right after a successful OK on a new contact it is the key of that
    // contact.
    qint32 lastKey() { return ContactRows::LastKey(dm); }
    // Writes a solid 30x40 image into the program folder and returns its full path. QImage::save
    // picks the file format from the extension of name.
    QString picture(const QString& name, const QColor& color)
    {
        QImage image(30, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString path = folder.filePath(name);
        image.save(path);
        return path;
    }

    // Members are built in declaration order: forms is constructed from dm, and editor is taken
    // from forms, so these lines must keep their order.
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmPersonEdit& editor = forms.window<TfrmPersonEdit>();
};

TEST_F(ContactEditorTest, OkWithBothNamesEmptyIsRefusedAndTheDialogStaysOpen)
{
    // A null string and a string of only spaces must both be refused, so the check has to treat
    // whitespace as empty.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        // The recorded messages are cleared on each pass, so the expected count of one applies to
        // that pass alone.
        dialogs.clear();
        editNew([&] {
            editor.edFirstName->setText(blank);
            editor.edLastName->setText(blank);
            editor.edHomePhone->setText(QStringLiteral("555 123"));
            // The refused OK must show one information box and leave the editor up. Cancel then
            // closes it so the run can end, and the entered phone number must not be written.
            editor.bbOk->click();
            EXPECT_TRUE(editor.isVisible());
            editor.bbCancel->click();
        });
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Address book"));
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("InputLastNameOrFirstName"));
        EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Information);
        EXPECT_EQ(Count(dm), 0);
    }
}

TEST_F(ContactEditorTest, OkWithoutAChangeClosesAndWritesNothing)
{
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}, {"Mail", "anna@example.org"}});
    // total_changes() counts every row written since the connection opened, so an unchanged number
    // proves that OK ran neither an INSERT nor an UPDATE.
    const int before = Changes(dm);
    edit(anna, [&] {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("AddressBook - Anna  Smith"));
        EXPECT_EQ(editor.edMail->text(), QStringLiteral("anna@example.org"));
        editor.bbOk->click();
    });
    EXPECT_EQ(Changes(dm), before);
}

TEST_F(ContactEditorTest, AnEmptyNameIsStoredAsOneBlankAndOtherEmptyFieldsAsNull)
{
    struct Case {
        QString first, last, storedFirst, storedLast;
    };
    // Traced: first "Maria" with an empty last name stores LastName as a single blank " ". The
    // mirrored case stores FirstName as " ".
    for (const Case& c : {Case{"Maria", "", "Maria", " "}, Case{"", "Brown", " ", "Brown"}}) {
        editNew([&] {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("NewAddress"));
            editor.edFirstName->setText(c.first);
            editor.edLastName->setText(c.last);
            editor.bbOk->click();
        });
        const qint32 key = lastKey();
        EXPECT_EQ(Column(dm, key, "FirstName").toString(), c.storedFirst);
        EXPECT_EQ(Column(dm, key, "LastName").toString(), c.storedLast);
        // Every other field that was left empty must be stored as SQL NULL, not as an empty
        // string.
        for (const char* column : {"Photo", "Birthday", "HomePhone", "JobPhone", "MobilePhone", "Address", "Mail",
                                   "ICQ", "Web_site", "Comment"})
            EXPECT_TRUE(Column(dm, key, column).isNull()) << column;
        EXPECT_EQ(Column(dm, key, "Group").toInt(), cgNotAssigned);
    }
}

TEST_F(ContactEditorTest, EveryFieldIsStoredAndReadBack)
{
    editNew([&] {
        editor.edFirstName->setText(QStringLiteral("Anna"));
        editor.edLastName->setText(QStringLiteral("Smith"));
        editor.edAddress->setText(QStringLiteral("1 Main Street"));
        editor.edHomePhone->setText(QStringLiteral("111"));
        editor.edJobPhone->setText(QStringLiteral("222"));
        editor.edMobilePhone->setText(QStringLiteral("333"));
        editor.edMail->setText(QStringLiteral("anna@example.org"));
        editor.edICQ->setText(QStringLiteral("12345"));
        editor.edWebSite->setText(QStringLiteral("example.org"));
        editor.memComment->setPlainText(QStringLiteral("first line\nsecond line"));
        // The combo box works in item indexes, while the table holds group codes: item giJob must
        // be stored as cgJob.
        editor.cbGroup->setCurrentIndex(giJob);
        editor.bbOk->click();
    });
    const qint32 anna = lastKey();
    EXPECT_EQ(Column(dm, anna, "Comment").toString(), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(Column(dm, anna, "Group").toInt(), cgJob);
    edit(anna, [&] {
        EXPECT_EQ(editor.ContactID, anna);
        const QStringList shown = {editor.edFirstName->text(), editor.edLastName->text(), editor.edAddress->text(),
                                   editor.edHomePhone->text(),  editor.edJobPhone->text(),  editor.edMobilePhone->text(),
                                   editor.edMail->text(),       editor.edICQ->text(),       editor.edWebSite->text(),
                                   editor.memComment->toPlainText()};
        EXPECT_EQ(shown, QStringList({"Anna", "Smith", "1 Main Street", "111", "222", "333", "anna@example.org",
                                      "12345", "example.org", "first line\nsecond line"}));
        EXPECT_EQ(editor.cbGroup->currentIndex(), giJob);
        // Filling the fields from the stored row must not count as an edit.
        EXPECT_FALSE(editor.Modified);
        editor.bbCancel->click();
    });
}

TEST_F(ContactEditorTest, AClearedFieldOfAnExistingContactBecomesNull)
{
    const qint32 anna =
        Insert(dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}, {"Mail", "anna@example.org"}, {"HomePhone", "111"}});
    edit(anna, [&] {
        editor.edMail->clear();
        editor.bbOk->click();
    });
    // Clearing a field must write NULL into that column only. The count of one shows that OK on an
    // existing contact updates its row and does not insert another.
    EXPECT_TRUE(Column(dm, anna, "Mail").isNull());
    EXPECT_EQ(Column(dm, anna, "HomePhone").toString(), QStringLiteral("111"));
    EXPECT_EQ(Count(dm), 1);
}

TEST_F(ContactEditorTest, ASecondNewContactInheritsNothingFromTheFirst)
{
    editNew([&] {
        editor.edFirstName->setText(QStringLiteral("Anna"));
        editor.edHomePhone->setText(QStringLiteral("111"));
        editor.cbGroup->setCurrentIndex(giFamily);
        editor.bbOk->click();
    });
    // The editor is one window used for every call, so EditNewContact has to reset every field and
    // the group left by the previous contact.
    editNew([&] {
        EXPECT_EQ(editor.edHomePhone->text(), QString());
        EXPECT_EQ(editor.cbGroup->currentIndex(), giNotAssigned);
        editor.edFirstName->setText(QStringLiteral("Bert"));
        editor.bbOk->click();
    });
    const qint32 bert = lastKey();
    EXPECT_EQ(Column(dm, bert, "FirstName").toString(), QStringLiteral("Bert"));
    EXPECT_TRUE(Column(dm, bert, "HomePhone").isNull());
    EXPECT_EQ(Column(dm, bert, "Group").toInt(), cgNotAssigned);
}

TEST_F(ContactEditorTest, ABirthdayLeftAtTodayIsNullAndAnyOtherDayIsStoredAsADate)
{
    // The three cases are today itself, the same day and month in another year, and the day after
    // today. Only the first must come back as null.
    for (const QDate& chosen : {Today, QDate(1980, 3, 14), QDate(2025, 3, 15)}) {
        editNew([&] {
            EXPECT_EQ(editor.dtpBithday->date(), Today);
            editor.edFirstName->setText(QStringLiteral("Anna"));
            editor.dtpBithday->setDate(chosen);
            editor.bbOk->click();
        });
        const qint32 anna = lastKey();
        const QVariant stored = Column(dm, anna, "Birthday");
        if (chosen == Today)
            EXPECT_TRUE(stored.isNull());
        else
            EXPECT_EQ(stored.toDouble(), DateTime::fromDate(chosen)) << chosen.toString().toStdString();
        // Reopening must show the stored day. For a null birthday that is Today again.
        edit(anna, [&] {
            EXPECT_EQ(editor.dtpBithday->date(), chosen);
            editor.bbCancel->click();
        });
    }
}

TEST_F(ContactEditorTest, OnlyAChangedBirthdayIsSaved)
{
    // The contact starts with no birthday, so setting one on an existing row must reach the
    // UPDATE.
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}});
    edit(anna, [&] {
        editor.dtpBithday->setDate(QDate(1990, 7, 1));
        editor.bbOk->click();
    });
    EXPECT_EQ(Column(dm, anna, "Birthday").toDouble(), DateTime::fromDate(QDate(1990, 7, 1)));
}

TEST_F(ContactEditorTest, GroupItemsStoreTheirCodesAndUnknownCodesOpenAsNotAssigned)
{
    const std::pair<int, qint64> items[] = {
        {giNotAssigned, cgNotAssigned}, {giFamily, cgFamily}, {giJob, cgJob}, {giFriends, cgFriends}};
    for (const auto& [item, code] : items) {
        // The structured binding is copied into an init-capture because it is captured by the
        // lambda, which structured bindings cannot be before C++20.
        editNew([&, item = item] {
            editor.edFirstName->setText(QStringLiteral("Anna"));
            editor.cbGroup->setCurrentIndex(item);
            editor.bbOk->click();
        });
        EXPECT_EQ(Column(dm, lastKey(), "Group").toLongLong(), code) << item;
    }
    // Each known code must open on its own item. Code 0 and the unknown code 7 must both fall back
    // to the not-assigned item.
    const std::pair<int, int> stored[] = {{cgFamily, giFamily}, {cgJob, giJob},           {cgFriends, giFriends},
                                          {cgNotAssigned, giNotAssigned}, {0, giNotAssigned}, {7, giNotAssigned}};
    for (const auto& [code, item] : stored) {
        const qint32 key = Insert(dm, {{"FirstName", "Anna"}, {"Group", code}});
        edit(key, [&, item = item] {
            EXPECT_EQ(editor.cbGroup->currentIndex(), item) << code;
            editor.bbCancel->click();
        });
    }
    // A null Group column read through a QueryField must map to the not-assigned item as well.
    EXPECT_EQ(GroupItemOfCode(QueryField(QVariant()).asInteger()), giNotAssigned);
}

TEST_F(ContactEditorTest, AFailedSaveKeepsTheDialogOpenAndASecondOkTriesAgain)
{
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}});
    struct Case {
        qint32 key;
        const char* trigger;
        QString text;
    };
    // Key 0 marks the new-contact case. A BEFORE INSERT trigger makes the add fail, and a BEFORE
    // UPDATE trigger makes the edit of anna fail.
    for (const Case& c : {Case{0, "INSERT", "Error on add contact. Check all fields"},
                          Case{anna, "UPDATE", "Error on update contact. Check all fields"}}) {
        dialogs.clear();
        Query refuse(dm.connVO);
        // RAISE(ABORT) in an SQLite trigger aborts the statement that fired it, so the save fails
        // without any change to the data.
        refuse.add(QStringLiteral("CREATE TRIGGER Refuse BEFORE %1 ON AddressBook BEGIN SELECT RAISE(ABORT, 'no'); END")
                       .arg(QString::fromLatin1(c.trigger)));
        refuse.execSQL();
        const auto action = [&] {
            editor.edFirstName->setText(QStringLiteral("Maria"));
            // After the failed OK the dialog must stay open and keep the typed text. Dropping the
            // trigger lets the second OK succeed and close the dialog.
            editor.bbOk->click();
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.edFirstName->text(), QStringLiteral("Maria"));
            Query allow(dm.connVO);
            allow.add(QStringLiteral("DROP TRIGGER Refuse"));
            allow.execSQL();
            editor.bbOk->click();
        };
        if (c.key == 0)
            editNew(action);
        else
            edit(c.key, action);
        ASSERT_EQ(dialogs.shown().size(), 1);
        // Both the add and the update failure share this caption. Only the text tells them apart.
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Addition of contact"));
        EXPECT_EQ(dialogs.shown()[0].text, c.text);
        EXPECT_EQ(Column(dm, c.key == 0 ? lastKey() : c.key, "FirstName").toString(), QStringLiteral("Maria"));
    }
    // The count is anna plus one inserted Maria. The update pass adds no row, and the failed first
    // OK left nothing behind.
    EXPECT_EQ(Count(dm), 2);
}

TEST_F(ContactEditorTest, CancelAndEscapeWriteNothingAndReturnSaves)
{
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"LastName", "Smith"}});
    const int before = Changes(dm);
    edit(anna, [&] {
        editor.edFirstName->setText(QStringLiteral("Changed"));
        editor.bbCancel->click();
    });
    edit(anna, [&] {
        editor.edFirstName->setText(QStringLiteral("Changed"));
        QTest::keyClick(editor.edFirstName, Qt::Key_Escape);
    });
    EXPECT_EQ(Changes(dm), before);
    // Neither Cancel nor Escape may write anything, and both must close the editor.
    EXPECT_FALSE(editor.isVisible());

    edit(anna, [&] {
        editor.memComment->setFocus();
        QTest::keyClicks(editor.memComment, QStringLiteral("one"));
        // Return inside the comment box inserts a line break instead of pressing OK. Return in a
        // single-line field such as the last name saves the contact.
        QTest::keyClick(editor.memComment, Qt::Key_Return);
        QTest::keyClicks(editor.memComment, QStringLiteral("two"));
        EXPECT_TRUE(editor.isVisible());
        QTest::keyClick(editor.edLastName, Qt::Key_Return);
    });
    EXPECT_EQ(Column(dm, anna, "Comment").toString(), QStringLiteral("one\ntwo"));
}

TEST_F(ContactEditorTest, AContactThatCannotBeReadShowsNoDialog)
{
    const auto run = DuringModal(editor, [] {});
    EXPECT_FALSE(forms.window<TfrmPersonEdit>().EditContact(4711, QStringLiteral("Nobody")));
    // Pending events are processed so that a show queued by the call would have run before shown
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(run->shown);
}

TEST_F(ContactEditorTest, APickedPhotoIsStoredWithItsFullPathAndAFailedOneChangesNothing)
{
    const QString red = picture(QStringLiteral("red.png"), Qt::red);
    folder.writeFile(QStringLiteral("broken.jpg"), "not a picture");
    // The picture choices are queued in order: the first click on the load button gets the red
    // file, the second gets the broken one.
    dialogs.choosePicture(red);
    dialogs.choosePicture(folder.filePath(QStringLiteral("broken.jpg")));
    editNew([&] {
        editor.edFirstName->setText(QStringLiteral("Anna"));
        editor.sbLoadPhoto->click();
        EXPECT_TRUE(editor.imgPhoto->hasPicture());
        EXPECT_EQ(editor.plPhoto->text(), QString());
        // The unreadable file must bring up one message and leave the red picture in place.
        editor.sbLoadPhoto->click();
        EXPECT_EQ(editor.imgPhoto->picture().pixelColor(0, 0), QColor(Qt::red));
        editor.bbOk->click();
    });
    EXPECT_EQ(dialogs.pictureTitles(), QStringList({"Associated photo...", "Associated photo..."}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Loading photo"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("DontLoadImage"));
    // The Photo column keeps the full path that was picked, not one relative to the program
    // folder.
    EXPECT_EQ(Column(dm, lastKey(), "Photo").toString(), red);
}

TEST_F(ContactEditorTest, DeletingThePhotoAloneStoresNull)
{
    picture(QStringLiteral("anna.png"), Qt::blue);
    // The stored path "/anna.png" is resolved below the program folder, so the blue file written
    // above is found and shown.
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"Photo", "/anna.png"}});
    edit(anna, [&] {
        EXPECT_TRUE(editor.imgPhoto->hasPicture());
        editor.sbDeletePhoto->click();
        EXPECT_FALSE(editor.imgPhoto->hasPicture());
        editor.bbOk->click();
    });
    EXPECT_TRUE(Column(dm, anna, "Photo").isNull());
}

TEST_F(ContactEditorTest, AStoredPhotoThatCannotBeLoadedShowsNothingAndKeepsItsPath)
{
    const qint32 anna = Insert(dm, {{"FirstName", "Anna"}, {"Photo", "/Photos/away.jpg"}});
    edit(anna, [&] {
        // A stored file that is missing shows no picture and no message. OK after another change
        // must keep the stored path untouched.
        EXPECT_FALSE(editor.imgPhoto->hasPicture());
        editor.edMail->setText(QStringLiteral("anna@example.org"));
        editor.bbOk->click();
    });
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(Column(dm, anna, "Photo").toString(), QStringLiteral("/Photos/away.jpg"));
}

TEST_F(ContactEditorTest, TheEndOfTheSessionLetsAnOpenEditorClose)
{
    // The skin file and the shipped images are put in place for the clock window that is created
    // next.
    folder.writeFile(QStringLiteral("Skins/Larkspur.skn"), "QDialog { background: white; }");
    folder.copyShipped(QStringLiteral("Images"));
    TfrmClock& clock = forms.CreateClock();
    editNew([&] {
        // Before the end of the session, closing the editor is refused. After QueryEndSession it
        // closes, and closing this way saves nothing.
        editor.close();
        EXPECT_TRUE(editor.isVisible());
        clock.QueryEndSession();
        editor.close();
    });
    EXPECT_EQ(Count(dm), 0);
    // The application-wide style sheet outlives the fixture, so anything set during the test is
    // cleared for the tests that follow.
    qApp->setStyleSheet(QString());
}

}  // namespace
