/*
 * Tests message lookup and language choice inside a program folder owned by ProgramFolderFixture.
 * GetLangMessage reads the Messages section of Languages/<CurrentLanguage>.lng on every call,
 * matches section and key without regard to case, and returns the key itself when the file or key
 * is missing or the text is too long; GetLangMessageOr returns a given design text instead.
 * LoadLanguage takes the language from L_Organizer.ini with English as default, LanguageForDesktop
 * picks a shipped file from the desktop's languages, and SetCurrentLanguage also switches Qt's own
 * texts.
 */
#include "lang/DesktopLanguage.h"
#include "lang/uLanguages.h"
#include "platform/Profile.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontDialog>

namespace {

class MessagesTest : public ::testing::Test {
protected:
    // A fresh fixture per test; writeFile and copyShipped place files under its folder.
    ProgramFolderFixture folder_;
};

TEST_F(MessagesTest, WithoutAFileEveryLookupShowsItsKey)
{
    CurrentLanguage.clear();  // the state before the first LoadLanguage: "Languages/.lng"
    EXPECT_EQ(GetLangMessage("ListIsEpmty"), "ListIsEpmty");
    // No file exists for this language, so the key comes back.
    CurrentLanguage = "Klingon";
    EXPECT_EQ(GetLangMessage("OnceTask"), "OnceTask");
}

TEST_F(MessagesTest, LooksUpTheMessagesSectionAndReadsTheFileAfresh)
{
    // OnceTask under frmClock is ignored, while the lower-case messages section and oncetask key
    // still match.
    folder_.writeFile("Languages/Test.lng", "[frmClock]\nOnceTask=wrong section\n[messages]\noncetask=Once\n");
    CurrentLanguage = "Test";
    EXPECT_EQ(GetLangMessage("OnceTask"), "Once");
    EXPECT_EQ(GetLangMessage("RegularTask"), "RegularTask");
    // Rewritten with no reload step, the next lookup already sees the new text.
    folder_.writeFile("Languages/Test.lng", "[Messages]\nOnceTask=Edited\n");
    EXPECT_EQ(GetLangMessage("OnceTask"), "Edited");
}

// A message text of megabytes would break a message box and the X connection: the key shows.
TEST_F(MessagesTest, AMessageBeyondTheLengthLimitShowsItsKey)
{
    // 20 * 1024 * 1024 = 20971520 characters in one value; the key after it still reads normally.
    folder_.writeFile("Languages/Test.lng", "[Messages]\nOnceTask=" + QByteArray(20 * 1024 * 1024, 'x')
                                                + "\nRegularTask=Regular\n");
    CurrentLanguage = "Test";
    EXPECT_EQ(GetLangMessage("OnceTask"), "OnceTask");
    EXPECT_EQ(GetLangMessage("RegularTask"), "Regular");
}

TEST_F(MessagesTest, LoadLanguageReadsTheConfigurationWithEnglishAsDefault)
{
    CurrentLanguage = "Deutsch";
    // With no L_Organizer.ini the language falls back to English, replacing Deutsch.
    LoadLanguage(false);
    EXPECT_EQ(CurrentLanguage, "English");
    folder_.writeFile("L_Organizer.ini", "[General]\nLanguage=Deutsch\n");
    LoadLanguage(false);
    EXPECT_EQ(CurrentLanguage, "Deutsch");
}

TEST_F(MessagesTest, TheShippedFilesHoldEveryMessageKey)
{
    folder_.copyShipped("Languages");
    // Every message key the program looks up; each shipped file must hold all of them with
    // non-empty text.
    const char* keys[] = {"Time", "InputTitle", "YouHaventInputedTitleOfPlan",
                          "SelectedIntervalConsistsExistingPlan", "SelectAnyPlan", "FirstSelectAnyPlan", "Plan",
                          "NewToDo", "EditTask", "InputTitleOfAction", "InputTaskTitle",
                          "TimeOfTaskIsLessThanNow", "OnceTask", "RegularTask", "Holidays", "NewHoliday",
                          "EditHoliday", "InputHolidayTitle", "ListIsEpmty", "NewAddress", "AddressBook",
                          "WantDelete", "InputLastNameOrFirstName", "DontLoadImage", "FirstNname",
                          "LastName", "Birthday", "HomePhone", "JobPhone", "MobilePhone", "Address", "Mail",
                          "ICQ", "WebSite", "Comment", "ErrorOnLoad", "RemindersDue",
                          "WaylandWithoutXWayland", "Locale", "AdditionOfNewTask", "AfterStartDueAt",
                          "AfterStartDueAtOnce", "AfterStartDueNextStart", "TaskListDateTime", "TaskListTitle",
                          "TaskListActiveTime", "TaskListCycle", "CountMinute", "CountMinutes", "CountHour",
                          "CountHours", "CountDay", "CountDays", "CountWeek", "CountWeeks", "CountMonth",
                          "CountMonths", "CountYear", "CountYears", "EditionOfHolidayList", "HolidayListDate",
                          "HolidayListTitle", "AdditionOfPlan", "EditionPlan", "PlanDeletion", "LoadingPhoto",
                          "AdditionOfContact", "ErrorOnAddContact", "ErrorOnUpdateContact", "ViewContact"};
    for (const char* language : {"English", "Deutsch"}) {
        CurrentLanguage = language;
        QStringList present;
        // Entries are key and text pairs from the file LanguageFilePath names for the current
        // language.
        for (const Profile::Entry& entry : Profile::readSection(LanguageFilePath(), "Messages")) {
            EXPECT_FALSE(entry.second.isEmpty()) << language << " " << entry.first.toStdString();
            present.append(entry.first);
        }
        for (const char* key : keys)
            EXPECT_TRUE(present.contains(key)) << language << " lacks " << key;
    }
    CurrentLanguage = "English";
    // The text keeps its %s for the value put in at run time.
    EXPECT_TRUE(GetLangMessage("ErrorOnLoad").contains("%s"));
}

TEST_F(MessagesTest, AMissingKeyWithADesignTextShowsThatText)
{
    folder_.writeFile("Languages/Test.lng", "[Messages]\nPlanDeletion=Löschen\n");
    CurrentLanguage = "Test";
    EXPECT_EQ(GetLangMessageOr("PlanDeletion", "Plan deletion"), "Löschen");
    // EditionPlan is absent from the file, so the design text is returned.
    EXPECT_EQ(GetLangMessageOr("EditionPlan", "Edition plan"), "Edition plan");
}

// A first start takes the shipped language that speaks the desktop's language.
TEST_F(MessagesTest, TheDesktopsLanguageChoosesTheLanguageFile)
{
    folder_.copyShipped("Languages");
    folder_.writeFile("Languages/Klingon.lng", "[Messages]\nOnceTask=Qagh\n");
    const QString languages = folder_.filePath("Languages");
    struct Case {
        QStringList desktop;
        const char* chosen;
    };
    // Each desktop list is in preference order and the first entry with a shipped file wins, so
    // fr-FR, fr, de-DE gives Deutsch. Klingon.lng exists but no tag here reaches it, and C or an
    // empty list gives English.
    const Case cases[] = {
        {{"de-DE", "de-Latn-DE", "de"}, "Deutsch"},
        {{"de-AT", "de"}, "Deutsch"},
        {{"en-US", "en"}, "English"},
        {{"fr-FR", "fr", "de-DE"}, "Deutsch"},
        {{"fr-FR", "fr"}, "English"},
        {{"C"}, "English"},
        {{}, "English"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageForDesktop(languages, c.desktop), c.chosen) << c.desktop.join(',').toStdString();
    // A languages folder that does not exist also gives English.
    EXPECT_EQ(LanguageForDesktop(folder_.filePath("none"), {"de-DE"}), "English");

    // The configuration's choice stands over the desktop's.
    folder_.writeFile("L_Organizer.ini", "[General]\nLanguage=Klingon\n");
    LoadLanguage(false);
    EXPECT_EQ(CurrentLanguage, "Klingon");
}

// Qt's own dialogs speak the chosen language where Qt has a translation for it.
TEST_F(MessagesTest, QtsOwnTextsFollowTheLanguage)
{
    folder_.copyShipped("Languages");
    // Besides the language files this loads Qt's German translations; switching to English brings
    // back Qt's source texts.
    SetCurrentLanguage("Deutsch");
    EXPECT_EQ(QFontDialog::tr("Select Font"), QStringLiteral("Schriftart auswählen"));
    EXPECT_EQ(QColorDialog::tr("Select Color"), QStringLiteral("Farbauswahl"));
    SetCurrentLanguage("English");
    EXPECT_EQ(QFontDialog::tr("Select Font"), QStringLiteral("Select Font"));
}

}  // namespace
