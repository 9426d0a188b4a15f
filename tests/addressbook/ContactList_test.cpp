/*
 * Checks the address book list window: which contacts the four group toggles let through, how
 * names are built, sorted and searched, and where the current row goes after edit, add, delete and
 * filtering. It also covers opening the viewer, F1 help and what hiding the window keeps. Rows are
 * inserted directly with ContactRows::Insert and read back from the window's model. Expected names
 * are therefore the model's display strings, with the first and last name joined by two spaces.
 * Scripted dialogs supply the answers and record the messages and help pages that were opened.
 */
#include "addressbook/ContactListModel.h"
#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "tests/addressbook/ContactRows.h"
#include "tests/support/DuringModal.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "windowkit/Skin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using ContactRows::Count;
using ContactRows::Insert;

class ContactListTest : public ::testing::Test {
protected:
    qint32 contact(const char* first, const char* last, int group = cgNotAssigned)
    {
        // group is an int, so Insert binds it as an Integer parameter.
        return Insert(dm, {{"FirstName", first}, {"LastName", last}, {"Group", group}});
    }
    QStringList names() const
    {
        QStringList result;
        for (const ContactListModel::Row& row : book.model().rows())
            result << row.name;
        return result;
    }
    QString currentName() const { return book.model().nameAt(book.currentRow()); }
    // Only the buttons whose state differs are clicked, so each change goes through the same click
    // a user would make. The four values are for family, job, friends and not-assigned, in that
    // order.
    void setToggles(std::initializer_list<bool> down)
    {
        QToolButton* const toggles[] = {book.tbFamily, book.tbJob, book.tbFrends, book.tbNotAssigned};
        auto state = down.begin();
        for (QToolButton* toggle : toggles) {
            if (toggle->isChecked() != *state++)
                toggle->click();
        }
    }
    void moveTo(int row) { book.dgContactList->setCurrentIndex(book.model().index(row, 0)); }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmAddressBook& book = forms.window<TfrmAddressBook>();
};

TEST_F(ContactListTest, TheToggledGroupsAreListedAndGroupZeroWhileAnyToggleIsUp)
{
    contact("Fay", "Family", cgFamily);
    contact("Jo", "Job", cgJob);
    contact("Fred", "Friend", cgFriends);
    contact("Nora", "None", cgNotAssigned);
    contact("Zero", "Group", 0);
    book.show();
    struct Case {
        std::initializer_list<bool> down;
        QStringList listed;
    };
    // Traced: with every toggle down, the group-0 contact "Zero  Group" is left out. With any
    // toggle up it appears, next to the groups still down.
    const Case cases[] = {
        {{true, true, true, true}, {"Fay  Family", "Fred  Friend", "Jo  Job", "Nora  None"}},
        {{true, false, false, false}, {"Fay  Family", "Zero  Group"}},
        {{false, true, true, true}, {"Fred  Friend", "Jo  Job", "Nora  None", "Zero  Group"}},
        {{false, false, false, false}, {"Zero  Group"}},
        {{true, true, true, true}, {"Fay  Family", "Fred  Friend", "Jo  Job", "Nora  None"}},
    };
    for (const Case& c : cases) {
        setToggles(c.down);
        EXPECT_EQ(names(), c.listed);
    }
    // All down when the program starts.
    Forms fresh{dm};
    for (QToolButton* toggle : {fresh.window<TfrmAddressBook>().tbFamily, fresh.window<TfrmAddressBook>().tbJob,
                                fresh.window<TfrmAddressBook>().tbFrends, fresh.window<TfrmAddressBook>().tbNotAssigned})
        EXPECT_TRUE(toggle->isChecked());
}

// Another program may leave a name NULL: the other name still shows.
TEST_F(ContactListTest, ANullNameLeavesTheOtherOneShowing)
{
    Insert(dm, {{"LastName", "Zeta"}, {"Group", cgFamily}});
    Insert(dm, {{"FirstName", "Ada"}, {"Group", cgFamily}});
    book.show();
    // A NULL first name yields just "Zeta" with no leading spaces, and the names sort by their
    // shown text.
    EXPECT_EQ(names(), (QStringList{"Ada", "Zeta"}));
}

TEST_F(ContactListTest, EveryToolbarButtonFitsTheWindowWithTheShippedSkin)
{
    folder.copyShipped(QStringLiteral("Skins"));
    ASSERT_TRUE(Skin::load(folder.filePath(QStringLiteral("Skins/Larkspur.skn"))));
    Forms skinned{dm};
    TfrmAddressBook& window = skinned.window<TfrmAddressBook>();
    window.show();
    for (QToolButton* button : {window.tbView, window.tbEdit, window.tbAdd, window.tbDelete, window.tbFamily,
                                window.tbJob, window.tbFrends, window.tbNotAssigned}) {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        // The right edge of each button, mapped into the window, must not pass the window's width.
        EXPECT_LE(button->mapTo(&window, QPoint(button->width(), 0)).x(), window.width())
            << button->objectName().toStdString();
    }
    EXPECT_EQ(window.size(), QSize(216, 412));
    qApp->setStyleSheet(QString());
}

TEST_F(ContactListTest, NamesReadAsPeopleReadThemAndTheColumnLeavesRoomForTheScrollBar)
{
    book.show();
    EXPECT_EQ(book.dgContactList->columnWidth(0), 210);
    EXPECT_FALSE(book.tbView->isEnabled());
    EXPECT_FALSE(book.tbDelete->isEnabled());
    // A first name of one blank, as the editor stores an empty name, shows as just the last name.
    contact(" ", "Brown");
    book.RefreshContactList();
    EXPECT_EQ(names(), QStringList({"Brown"}));
    EXPECT_EQ(book.dgContactList->columnWidth(0), 210);
    EXPECT_TRUE(book.tbEdit->isEnabled());
    contact("zoe", "Adams");
    contact("Anna", "Smith");
    book.RefreshContactList();
    // Sorting ignores case: "zoe  Adams" follows "Brown".
    EXPECT_EQ(names(), QStringList({"Anna  Smith", "Brown", "zoe  Adams"}));
    // With three rows the column is 16 pixels narrower than with one, leaving room for the
    // vertical scroll bar.
    EXPECT_EQ(book.dgContactList->columnWidth(0), 194);
    EXPECT_TRUE(book.dgContactList->horizontalHeader()->isHidden());
}

TEST_F(ContactListTest, EditingTheLastOfFiveKeepsTheLastRowCurrent)
{
    for (const char* last : {"Ames", "Baker", "Clark", "Dunn", "Evans"})
        contact("Kim", last);
    book.show();
    moveTo(4);
    const auto run = DuringModal(forms.window<TfrmPersonEdit>(), [&] {
        EXPECT_EQ(forms.window<TfrmPersonEdit>().windowTitle(), QStringLiteral("AddressBook - Kim  Evans"));
        forms.window<TfrmPersonEdit>().edFirstName->setText(QStringLiteral("Abe"));
        forms.window<TfrmPersonEdit>().bbOk->click();
    });
    // The editor opens on the current row, Kim Evans. Renamed to Abe, that contact sorts first.
    book.tbEdit->click();
    EXPECT_TRUE(run->shown);
    // The same row number, now another contact: the one that sorted last before moved up.
    EXPECT_EQ(book.currentRow(), 4);
    EXPECT_EQ(currentName(), QStringLiteral("Kim  Dunn"));
    EXPECT_EQ(names().first(), QStringLiteral("Abe  Evans"));
}

TEST_F(ContactListTest, AddingRefreshesTheListAndARowNumberThatIsGoneFallsBackToTheFirst)
{
    contact("Anna", "Smith");
    contact("Bert", "Jones");
    book.show();
    moveTo(1);
    DuringModal(forms.window<TfrmPersonEdit>(), [&] {
        forms.window<TfrmPersonEdit>().edFirstName->setText(QStringLiteral("Carl"));
        forms.window<TfrmPersonEdit>().bbOk->click();
    });
    book.tbAdd->click();
    // The current row stays at index 1 after adding.
    EXPECT_EQ(names(), QStringList({"Anna  Smith", "Bert  Jones", "Carl"}));
    EXPECT_EQ(book.currentRow(), 1);

    moveTo(2);
    book.tbJob->click();
    EXPECT_EQ(names(), QStringList({"Anna  Smith", "Bert  Jones", "Carl"}));
    // No contact here has the job group, so the first click changes nothing. With not-assigned
    // also up the list is empty, so row 2 no longer exists and the next refresh puts the current
    // row at 0.
    book.tbNotAssigned->click();
    EXPECT_EQ(names(), QStringList());
    book.tbNotAssigned->click();
    EXPECT_EQ(book.currentRow(), 0);
}

TEST_F(ContactListTest, SearchMovesToTheFirstNameBeginningWithTheTextWhateverItsCase)
{
    for (const char* first : {"Anna", "Bert", "Maria", "Martin", "Zoe"})
        contact(first, "Smith");
    book.show();
    struct Case {
        const char* text;
        int row;
    };
    // Each step starts where the one before left the list.
    for (const Case& c : {Case{"m", 2}, Case{"mart", 3}, Case{"MARI", 2}, Case{"marx", 2}, Case{"", 2},
                          Case{"z", 4}, Case{"q", 4}, Case{"b", 1}}) {
        book.edSearch->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(book.currentRow(), c.row) << c.text;
    }
}

TEST_F(ContactListTest, DeleteAsksFirstAndCancelChangesNothing)
{
    contact("Anna", "Smith");
    contact("Bert", "Jones");
    book.show();
    moveTo(1);
    // The scripted answer is taken by the confirmation that the next click raises.
    dialogs.answerNext(Dialogs::Answer::Cancel);
    book.tbDelete->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("WantDelete"));
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown()[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(Count(dm), 2);
    EXPECT_EQ(names().size(), 2);

    dialogs.answerNext(Dialogs::Answer::Ok);
    book.tbDelete->click();
    EXPECT_EQ(Count(dm), 1);
    EXPECT_EQ(names(), QStringList({"Anna  Smith"}));
}

TEST_F(ContactListTest, ViewDoubleClickAndReturnShowTheCurrentContact)
{
    contact("Anna", "Smith");
    contact("Bert", "Jones");
    book.show();
    TfrmViewPerson& viewer = forms.window<TfrmViewPerson>();
    moveTo(1);
    book.tbView->click();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Bert  Jones"));

    viewer.hide();
    QWidget* rows = book.dgContactList->viewport();
    // As a user double-clicks: a click, then the double click.
    const auto doubleClick = [rows](const QPoint& at) {
        QTest::mouseClick(rows, Qt::LeftButton, {}, at);
        QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
    };
    // A double-click below the last row is on no contact and must not open the viewer.
    doubleClick(QPoint(20, rows->height() - 5));
    EXPECT_FALSE(viewer.isVisible());
    doubleClick(book.dgContactList->visualRect(book.model().index(0, 0)).center());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Anna  Smith"));

    viewer.hide();
    book.edSearch->setText(QStringLiteral("b"));
    // Return in the search field opens the contact that the search made current.
    QTest::keyClick(book.edSearch, Qt::Key_Return);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("View contact - Bert  Jones"));
}

TEST_F(ContactListTest, F1OpensTheAddressBookHelpInEachOfItsWindows)
{
    folder.copyShipped(QStringLiteral("Help"));
    contact("Anna", "Smith");
    TfrmPersonEdit& editor = forms.window<TfrmPersonEdit>();
    TfrmViewPerson& viewer = forms.window<TfrmViewPerson>();
    // The key reaches the shortcut of the active window.
    book.show();
    QApplication::setActiveWindow(&book);
    QTest::keyClick(book.edSearch, Qt::Key_F1);
    forms.window<TfrmViewPerson>().ViewContact(book.model().abidAt(0), QStringLiteral("Anna  Smith"), forms.existing<TfrmAddressBook>());
    QApplication::setActiveWindow(&viewer);
    QTest::keyClick(viewer.BitBtn1, Qt::Key_F1);
    // The action runs when the editor is next shown modally, which is the EditNewContact call
    // below, making the third of the three expected help pages.
    DuringModal(editor, [&] {
        QApplication::setActiveWindow(&editor);
        QTest::keyClick(editor.edFirstName, Qt::Key_F1);
        editor.bbCancel->click();
    });
    forms.window<TfrmPersonEdit>().EditNewContact();
    ASSERT_EQ(dialogs.opened().size(), 3);
    for (const QUrl& page : dialogs.opened())
        EXPECT_EQ(page.fileName(), QStringLiteral("context-7.html"));
}

TEST_F(ContactListTest, HidingClosesTheListButKeepsTheTogglesAndTheSearchText)
{
    contact("Anna", "Smith", cgFamily);
    contact("Bert", "Jones", cgJob);
    book.show();
    book.tbJob->click();
    book.edSearch->setText(QStringLiteral("a"));
    book.hide();
    // Hiding closes the model and empties it.
    EXPECT_FALSE(book.model().isOpen());
    EXPECT_EQ(book.model().rowCount(), 0);
    book.show();
    EXPECT_FALSE(book.tbJob->isChecked());
    EXPECT_EQ(book.edSearch->text(), QStringLiteral("a"));
    // After showing again, the job toggle is still up and the search text is still "a". Only Anna
    // is listed, and she is current at row 0.
    EXPECT_EQ(names(), QStringList({"Anna  Smith"}));
    EXPECT_EQ(book.currentRow(), 0);
}

}  // namespace
