#include "app/Forms.h"
#include "clock/uAbout.h"
#include "clock/uMain.h"
#include "data/uDataModule.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "transfer/uExport.h"
#include "transfer/uImport.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uMissedReminders.h"
#include "reminders/uToDo.h"
#include "settings/uSettings.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every window, in every language the program ships: its section of the language file exists
// and every key of it names the window's caption or one of its components. A new window of the
// registry and a new language file are checked without a new line here.
class WindowLanguages : public ShippedLanguageTest {
protected:
    void SetUp() override
    {
        ShippedLanguageTest::SetUp();
        // What the clock loads as it is made.
        for (const char* shipped : {"Skins", "Images"})
            folder.copyShipped(QString::fromLatin1(shipped));
    }

    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
};

TEST_P(WindowLanguages, EverySectionNamesRealComponents)
{
    TfrmClock& clock = forms.CreateClock();
    ASSERT_FALSE(clock.TerminationRequested());
    std::vector<QWidget*> windows{&clock};
    for (const Forms::Registered& registered : Forms::Registry()) {
        if (registered.make)
            windows.push_back(&forms.made(registered.type));
    }
    // The windows made per use: the settings dialog, a reminder, the missed reminders' list, the
    // about box.
    windows.push_back(&clock.Settings());
    ReminderWindows reminders(dm);
    windows.push_back(&reminders.ShowReminder({{1, QStringLiteral("Call Anna"), QString(), 45000.5}, QString()}));
    TfrmMissedReminders missed;
    windows.push_back(&missed);
    TfrmAbout about;
    windows.push_back(&about);
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    TfrmImport importWindow(bridge);
    windows.push_back(&importWindow);
    TfrmExport exportWindow;
    windows.push_back(&exportWindow);

    EXPECT_EQ(windows.size(), Forms::Registry().size() + 6);
    for (const QWidget* window : windows)
        ExpectSectionNamesRealComponents(*window);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WindowLanguages, ::testing::ValuesIn(ShippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& language) { return language.param; });

}  // namespace
