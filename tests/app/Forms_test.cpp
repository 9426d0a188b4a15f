/*
 * Checks how Forms makes windows against a program folder whose ini chooses Deutsch, so the first
 * titles are expected in German. Windows are counted as the Form objects among the application's
 * top-level widgets, so the count shows exactly which windows have been made so far.
 */
#include "app/Forms.h"
#include "clock/uMain.h"
#include "data/uDataModule.h"
#include "holidays/uHolidaysList.h"
#include "lang/uLanguages.h"
#include "schedule/uSchedule.h"
#include "settings/uSettings.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "windowkit/Form.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* shipped : {"Languages", "Skins", "Images"})
            folder.copyShipped(QString::fromLatin1(shipped));
        folder.writeFile("L_Organizer.ini", "[General]\nLanguage=Deutsch\n");
    }
    void TearDown() override
    {
        // Clears the application-wide style sheet so it does not carry over into the next test of
        // the same process.
        qApp->setStyleSheet(QString());
    }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    // Declared after dm, so dm is built first and can be handed to Forms.
    Forms forms{dm};
};

int MadeWindows()
{
    int made = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        made += qobject_cast<Form*>(window) ? 1 : 0;
    return made;
}

// Start-up makes the clock alone; every other window is made when first asked for, in the
// language in force at that moment, and a change of language reaches it from then on.
TEST_F(FormsTest, WindowsAreMadeOnFirstUseInTheLanguageInForce)
{
    TfrmClock& clock = forms.CreateClock();
    ASSERT_FALSE(clock.TerminationRequested());
    LoadLanguage(true);
    // No Form top-level widget yet, the clock included.
    EXPECT_EQ(MadeWindows(), 0);

    EXPECT_EQ(forms.window<TfrmToDoList>().windowTitle(), QStringLiteral("Aufgabenliste"));
    EXPECT_EQ(clock.Settings().windowTitle(), QStringLiteral("Einstellungen"));
    // The same reference twice: a window is made once and then reused.
    EXPECT_EQ(&forms.window<TfrmToDoList>(), &forms.window<TfrmToDoList>());
    // The to-do list and the settings window, the only two asked for so far.
    EXPECT_EQ(MadeWindows(), 2);

    // Only the variable changes here, so the to-do list keeps its German title until
    // TranslateAllForms runs.
    CurrentLanguage = QStringLiteral("English");
    TranslateAllForms();
    EXPECT_EQ(forms.window<TfrmToDoList>().windowTitle(), QStringLiteral("To do list"));
    EXPECT_EQ(forms.window<TfrmHolidayList>().windowTitle(), QStringLiteral("Holidays list"));
    EXPECT_EQ(forms.window<TfrmSchedule>().windowTitle(), QStringLiteral("Schedule"));
}

}  // namespace
