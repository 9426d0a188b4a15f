#include "app/Forms.h"
#include "clock/uMain.h"
#include "holidays/uHolidaysList.h"
#include "holidays/uNewHoliday.h"
#include "data/uDataModule.h"
#include "platform/Query.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uToDo.h"
#include "schedule/uSchedule.h"
#include "settings/uSettings.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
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
        forms.OpenNewTask();
        forms.createToDo().edTitle->setText(QStringLiteral("Water the plants"));
        forms.createToDo().dtpToDoTime->setTime(QTime(23, 0));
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
    const std::pair<QWidget*, QString> windows[] = {
        {&clock, QStringLiteral("context-1.html")},
        {&forms.createToDo(), QStringLiteral("context-4.html")},
        {&forms.toDoList(), QStringLiteral("context-4.html")},
        {&forms.schedule(), QStringLiteral("context-5.html")},
        {&forms.newHoliday(), QStringLiteral("context-6.html")},
        {&forms.holidayList(), QStringLiteral("context-6.html")},
        {&clock.Settings(), QStringLiteral("context-8.html")},
        {&reminder, QStringLiteral("context-4.html")},
    };
    for (const auto& [window, page] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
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
    TfrmCreateToDo& editor = forms.createToDo();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int before = taskCount();
        fillNewTask();
        activate(editor);
        QTest::keyClick(editor.edTitle, key);
        EXPECT_FALSE(editor.isVisible()) << key;
        EXPECT_EQ(taskCount(), before + 1) << key;
    }
    // OK's refusal comes the same way.
    forms.OpenNewTask();
    editor.edTitle->setText(QStringLiteral("   "));
    QTest::keyClick(editor.edTitle, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Addition of new task"));
}

TEST_F(DialogKeys, ReturnInTheDescriptionStartsANewLine)
{
    TfrmCreateToDo& editor = forms.createToDo();
    fillNewTask();
    activate(editor);
    editor.memComment->setFocus();
    QTest::keyClicks(editor.memComment, QStringLiteral("one"));
    QTest::keyClick(editor.memComment, Qt::Key_Return);
    QTest::keyClicks(editor.memComment, QStringLiteral("two"));
    EXPECT_EQ(editor.memComment->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(DialogKeys, EscapeInTheTaskEditorCancels)
{
    TfrmCreateToDo& editor = forms.createToDo();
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
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    EXPECT_TRUE(reminder.isVisible());

    QTest::keyClick(&reminder, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reminders.windows().empty());
}

}  // namespace
