#include "addressbook/uPerson.h"
#include "app/Forms.h"
#include "clock/uMain.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uToDo.h"
#include "schedule/uSchedule.h"
#include "settings/LanguageBox.h"
#include "settings/uSettings.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "transfer/uExport.h"
#include "transfer/uImport.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// Every window of the program answers the desktop's dialog keys the same way.
class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* shipped : {"Skins", "Images", "Help"})
            folder.copyShipped(QString::fromLatin1(shipped));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // Key presses go to the active window, so it is shown and activated before any key is sent.
    static void activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
    }
    int taskCount()
    {
        Query count(dm.connVO);
        count.add(QStringLiteral("SELECT Count(*) AS N FROM ToDo"));
        count.open();
        return static_cast<int>(count.field(QStringLiteral("N")).asInteger());
    }
    // A new task that OK would save: its time lies ahead.
    void fillNewTask()
    {
        forms.window<TfrmCreateToDo>().OpenNewTask();
        forms.window<TfrmCreateToDo>().edTitle->setText(QStringLiteral("Water the plants"));
        forms.window<TfrmCreateToDo>().dtpToDoTime->setTime(QTime(23, 0));
    }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
};

TEST_F(DialogKeys, F1OpensTheHelpPageOfEachWindow)
{
    TfrmClock& clock = forms.CreateClock();
    ReminderWindows reminders(dm);
    TfrmToDo& reminder = reminders.ShowReminder({{1, QStringLiteral("Title"), {}, 0.0}, QStringLiteral("Task")});
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    TfrmImport importWindow(bridge);
    TfrmExport exportWindow;
    const std::pair<QWidget*, QString> windows[] = {
        {&clock, QStringLiteral("context-1.html")},
        {&forms.window<TfrmCreateToDo>(), QStringLiteral("context-4.html")},
        {&forms.window<TfrmToDoList>(), QStringLiteral("context-4.html")},
        {&forms.window<TfrmSchedule>(), QStringLiteral("context-5.html")},
        {&forms.window<TfrmNewHoliday>(), QStringLiteral("context-6.html")},
        {&forms.window<TfrmHolidayList>(), QStringLiteral("context-6.html")},
        {&clock.Settings(), QStringLiteral("context-8.html")},
        {&reminder, QStringLiteral("context-4.html")},
        {&importWindow, QStringLiteral("context-9.html")},
        {&exportWindow, QStringLiteral("context-9.html")},
    };
    for (const auto& [window, page] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // opened() grows over the loop, so each window must add exactly one entry.
        const qsizetype before = dialogs.opened().size();
        activate(*window);
        QTest::keyClick(window, Qt::Key_F1);
        ASSERT_EQ(dialogs.opened().size(), before + 1);
        EXPECT_EQ(dialogs.opened().last().fileName(), page);
    }
}

TEST_F(DialogKeys, TheSettingsHelpButtonOpensTheSettingsPage)
{
    TfrmClock& clock = forms.CreateClock();
    clock.Settings().btnHelp->click();
    ASSERT_EQ(dialogs.opened().size(), 1);
    EXPECT_EQ(dialogs.opened().first().fileName(), QStringLiteral("context-8.html"));
}

TEST_F(DialogKeys, ReturnOrEnterInTheTaskEditorAnswersAsOKDoes)
{
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    // Each key saves one more task and closes the editor, so fillNewTask reopens it every round.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int before = taskCount();
        fillNewTask();
        activate(editor);
        QTest::keyClick(editor.edTitle, key);
        EXPECT_FALSE(editor.isVisible()) << key;
        EXPECT_EQ(taskCount(), before + 1) << key;
    }
    // OK's refusal comes the same way.
    forms.window<TfrmCreateToDo>().OpenNewTask();
    // A title of spaces only is refused: the editor stays open and exactly one message with OK's
    // caption is shown.
    editor.edTitle->setText(QStringLiteral("   "));
    QTest::keyClick(editor.edTitle, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Addition of new task"));
}

TEST_F(DialogKeys, ReturnInTheDescriptionStartsANewLine)
{
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    fillNewTask();
    activate(editor);
    editor.memComment->setFocus();
    // Return inside the memo inserts a line break; the editor stays open and nothing is saved.
    QTest::keyClicks(editor.memComment, QStringLiteral("one"));
    QTest::keyClick(editor.memComment, Qt::Key_Return);
    QTest::keyClicks(editor.memComment, QStringLiteral("two"));
    EXPECT_EQ(editor.memComment->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(DialogKeys, EscapeInTheTaskEditorCancels)
{
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    fillNewTask();
    activate(editor);
    QTest::keyClick(editor.edTitle, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(taskCount(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DialogKeys, ReturnAnswersAReminderAndEscapeDoesNot)
{
    ReminderWindows reminders(dm);
    TfrmToDo& reminder = reminders.ShowReminder({{1, QStringLiteral("Title"), {}, 0.0}, QStringLiteral("Task")});
    activate(reminder);
    QTest::keyClick(&reminder, Qt::Key_Escape);
    // Flushes the reminder answers posted to the ReminderWindows object so their effect can be
    // checked at once; Escape leaves the reminder open.
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    EXPECT_TRUE(reminder.isVisible());

    QTest::keyClick(&reminder, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    // Flushes deferred deletions too, so a window closed by Return is gone from windows().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reminders.windows().empty());
}

TEST_F(DialogKeys, ReturnInTheSettingsPressesOKEvenAfterTheFontDialog)
{
    TfrmClock& clock = forms.CreateClock();
    TfrmSettings& settings = clock.Settings();
    const QString ini = folder.filePath(QStringLiteral("L_Organizer.ini"));
    // From the page list, from the language box, and after the font dialog.
    for (const int start : {0, 1, 2}) {
        const bool fontDialogFirst = start == 2;
        SCOPED_TRACE(start);
        // The ini file is removed each round, so its existence afterwards shows that OK wrote it.
        QFile::remove(ini);
        settings.PrepareToOpen();
        activate(settings);
        QWidget* focused = settings.lbxSettings;
        if (start == 1) {
            settings.lbxSettings->setCurrentRow(2);
            focused = settings.cbLang;
        }
        if (fontDialogFirst) {
            settings.lbxSettings->setCurrentRow(1);
            // The scripted answer for the one font dialog that Space on the button opens.
            dialogs.chooseFont({QFont(QStringLiteral("DejaVu Sans"), 14), Qt::darkGreen});
            settings.btnSelectFont->setFocus();
            QTest::keyClick(settings.btnSelectFont, Qt::Key_Space);
            ASSERT_EQ(dialogs.fontsOffered().size(), 1);
            focused = settings.btnSelectFont;
        }
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_FALSE(settings.isVisible());
        EXPECT_EQ(settings.result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(ini)) << "OK writes the settings";
        // After the font dialog, Return must press OK and not open the dialog a second time, so
        // the count stays at 1.
        EXPECT_EQ(dialogs.fontsOffered().size(), fontDialogFirst ? 1 : 0) << "the font dialog opened again";
    }
}

TEST_F(DialogKeys, EscapeInTheSettingsCancels)
{
    TfrmClock& clock = forms.CreateClock();
    TfrmSettings& settings = clock.Settings();
    const QString ini = folder.filePath(QStringLiteral("L_Organizer.ini"));
    QFile::remove(ini);
    settings.PrepareToOpen();
    activate(settings);
    settings.rbFreeClock->setChecked(true);
    QTest::keyClick(settings.lbxSettings, Qt::Key_Escape);
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(settings.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(ini));
    // Cancel reads the stored view back, so the free clock chosen above does not stay.
    EXPECT_EQ(clock.ViewMode, vmAnalogClock) << "Cancel reads the stored view back";
}

// Tab moves on from every memo of the editors; Ctrl+Tab types a tab where the memo is written.
TEST_F(DialogKeys, TabInAMemoMovesOnAndCtrlTabTypesATab)
{
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    fillNewTask();
    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    TfrmPersonEdit& person = forms.window<TfrmPersonEdit>();
    // Every QPlainTextEdit in the task editor, the holiday editor and the contact editor is tried.
    for (QWidget* window : std::initializer_list<QWidget*>{&editor, &forms.window<TfrmNewHoliday>(), &person}) {
        SCOPED_TRACE(window->objectName().toStdString());
        activate(*window);
        const QList<QPlainTextEdit*> memos = window->findChildren<QPlainTextEdit*>();
        ASSERT_FALSE(memos.isEmpty());
        for (QPlainTextEdit* memo : memos) {
            memo->setPlainText(QString());
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("Bring the X-ray"));
            QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClicks(memo, QStringLiteral("!"));
            QTest::keyClick(memo, Qt::Key_Tab);
            // Ctrl+Tab typed the tab between the texts; the plain Tab added nothing and took the
            // focus away.
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Bring the X-ray\t!"));
            EXPECT_FALSE(memo->hasFocus());
        }
        // Hidden so the next window can become the active one.
        window->hide();
    }
    // In the task editor the next stop is OK, and Return there saves what was typed.
    fillNewTask();
    activate(editor);
    editor.memComment->setPlainText(QString());
    editor.memComment->setFocus();
    QTest::keyClicks(editor.memComment, QStringLiteral("Bring the X-ray"));
    QTest::keyClick(editor.memComment, Qt::Key_Tab);
    // The stop after the memo is OK, so Return there saves the task.
    ASSERT_TRUE(editor.bbOK->hasFocus());
    QTest::keyClick(editor.bbOK, Qt::Key_Return);
    EXPECT_EQ(taskCount(), 1);
    Query comment(dm.connVO);
    comment.add(QStringLiteral("SELECT Comment FROM ToDo"));
    comment.open();
    // The stored comment holds just the typed text; the Tab that moved focus added no tab
    // character.
    EXPECT_EQ(comment.field(QStringLiteral("Comment")).asString(), QStringLiteral("Bring the X-ray"));
}

}  // namespace
