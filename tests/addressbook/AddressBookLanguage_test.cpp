/*
 * Checks the address book windows against the shipped language files. The parameterised suite runs
 * once for each shipped language. It requires that the translated person editor still lists four
 * groups with a picture on the friends item, and that the Messages section holds every listed key.
 * The German test copies the shipped Languages folder into a program folder, picks Deutsch,
 * compares translated captions, then checks the title of the picture dialog.
 */
#include "addressbook/uAddressBook.h"
#include "addressbook/uPerson.h"
#include "addressbook/uViewPerson.h"
#include "app/Forms.h"
#include "data/uDataModule.h"
#include "lang/uLanguages.h"
#include "platform/Profile.h"
#include "tests/support/DuringModal.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// dm is declared before forms because forms is built from it.
class AddressBookLanguage : public ShippedLanguageTest {
protected:
    TDataModule1 dm;
    Forms forms{dm};
};

// The translated group items keep their pictures, and every message key the windows look up has
// a text.
TEST_P(AddressBookLanguage, GroupItemsKeepTheirPicturesAndEveryMessageHasAText)
{
    // The group items keep their pictures, so the translated list has exactly the four items.
    TranslateForm(&forms.window<TfrmPersonEdit>());
    ASSERT_EQ(forms.window<TfrmPersonEdit>().cbGroup->count(), 4);
    EXPECT_FALSE(forms.window<TfrmPersonEdit>().cbGroup->itemIcon(giFriends).isNull());

    QStringList messages;
    // Only the keys of the Messages entries are collected.
    for (const auto& entry : Profile::readSection(LanguageFilePath(), QStringLiteral("Messages")))
        messages << entry.first;
    for (const char* key : {"NewAddress", "AddressBook", "WantDelete", "InputLastNameOrFirstName", "DontLoadImage",
                            "FirstNname", "LastName", "Birthday", "HomePhone", "JobPhone", "MobilePhone", "Address",
                            "Mail", "ICQ", "WebSite", "Comment"})
        EXPECT_TRUE(messages.contains(QString::fromLatin1(key))) << GetParam() << " " << key;
}

TEST(AddressBookGerman, TranslatesTheAddressBookWindows)
{
    ProgramFolderFixture folder;
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("Deutsch");
    // Collects the titles of the picture dialogs the editor opens, checked at the end of the test.
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmAddressBook& book = forms.window<TfrmAddressBook>();
    TfrmPersonEdit& editor = forms.window<TfrmPersonEdit>();
    TranslateForm(&book);
    TranslateForm(&editor);
    TranslateForm(&forms.window<TfrmViewPerson>());
    EXPECT_EQ(book.windowTitle(), QStringLiteral("Adressbuch"));
    EXPECT_EQ(book.tbFrends->toolTip(), QStringLiteral("Freunde"));
    EXPECT_EQ(book.lbSearch->text(), QStringLiteral("Suche"));
    EXPECT_EQ(editor.cbGroup->itemText(giNotAssigned), QStringLiteral("Nicht zugeordnet"));
    EXPECT_EQ(editor.sbLoadPhoto->text(), QStringLiteral("Laden"));
    EXPECT_EQ(forms.window<TfrmViewPerson>().BitBtn1->text(), QStringLiteral("OK"));

    // The lambda runs while the editor is modal, so it is set up before EditNewContact opens the
    // editor. It clicks load-photo, then Cancel to close the editor.
    DuringModal(editor, [&] {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neuer Kontakt"));
        editor.sbLoadPhoto->click();
        editor.bbCancel->click();
    });
    forms.window<TfrmPersonEdit>().EditNewContact();
    EXPECT_EQ(dialogs.pictureTitles(), QStringList({"Foto zuordnen..."}));
}

INSTANTIATE_TEST_SUITE_P(Shipped, AddressBookLanguage, ::testing::ValuesIn(ShippedLanguages()));

}  // namespace
