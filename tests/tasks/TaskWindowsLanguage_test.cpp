#include "app/Forms.h"
#include "data/uDataModule.h"
#include "lang/uLanguages.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "tests/support/LanguageSections.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

namespace {

class TaskWindowsLanguage : public ShippedLanguageTest {
protected:
    TDataModule1 dm;
};

// Every key of the shipped sections names a component that exists (or the window itself).
TEST_P(TaskWindowsLanguage, SectionsNameRealComponents)
{
    Forms forms{dm};
    ExpectSectionNamesRealComponents(forms.createToDo());
    ExpectSectionNamesRealComponents(forms.toDoList());
}

TEST(TaskWindowsGerman, TranslatesTheTaskWindows)
{
    ProgramFolderFixture folder;
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("Deutsch");
    TDataModule1 dm;
    Forms forms{dm};
    TfrmCreateToDo& editor = forms.createToDo();
    TfrmToDoList& list = forms.toDoList();
    TranslateForm(&editor);
    TranslateForm(&list);
    EXPECT_EQ(editor.rbAtTime->text(), QStringLiteral("Zur genauen Zeit"));
    EXPECT_EQ(editor.cbRepeatEvery->itemText(5), QStringLiteral("Jahre"));
    EXPECT_EQ(editor.cbActiveTime->count(), 3);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Aufgabenliste"));
    EXPECT_EQ(list.tbDelete->toolTip(), QStringLiteral("Aufgabe löschen"));
    CurrentLanguage.clear();
}

INSTANTIATE_TEST_SUITE_P(Shipped, TaskWindowsLanguage, ::testing::Values("English", "Deutsch"));

}  // namespace
