#include "tests/support/ReminderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <map>

namespace {

// An announcement stays recorded until its window is answered: a program that ends with
// windows open (a crash, a kill, a log-out) shows them again at its next start, once each.
class DurableReminders : public ReminderFixture {
protected:
    qint64 OpenRecords()
    {
        Query query(dataModule.connVO);
        query.add(QStringLiteral("SELECT Count(*) AS N FROM OpenReminders"));
        query.open();
        return query.field(QStringLiteral("N")).asInteger();
    }
    // The next start of the program: a data module of its own on the same file.
    struct NextRun {
        explicit NextRun(std::vector<Announcement>& shown)
        {
            dataModule.Announce = [&shown](const Announcements& announced) {
                shown.insert(shown.end(), announced.begin(), announced.end());
            };
            dataModule.MessageLookup = [](const QString& key) { return QStringLiteral("<%1>").arg(key); };
        }
        TDataModule1 dataModule;
    };
    // A window lower in the pile comes forward at the first click and answers at the second.
    void Answer(TfrmToDo& form)
    {
        if (!reminders.Answerable(form))
            form.btnOK->click();
        form.btnOK->click();
        QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    }
};

TEST_F(DurableReminders, UnansweredRemindersComeBackAtTheNextStartOnceEach)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 once = Insert({0, due, due, 0, 0, 1, ptHours, QStringLiteral("once")});
    const qint32 daily = Insert({0, At(2025, 3, 10, 9, 0), due, 1, ptDays, 1, ptHours, QStringLiteral("daily")});
    const qint32 answered = Insert({0, due, due, 0, 0, 1, ptHours, QStringLiteral("answered")});
    const qint32 holiday = Insert({2, At(2024, 3, 16), At(2025, 3, 13), 1, ptYears, 3, ptDays, QStringLiteral("holiday")});
    dataModule.PrepareAfterLoadTasks();
    // More than a few at start-up: every one a row of the missed reminders' list.
    ASSERT_EQ(Windows().size(), 0u);
    ASSERT_EQ(Listed().size(), 4u);
    EXPECT_EQ(OpenRecords(), 4);
    for (const Announcement& row : Listed()) {
        if (row.task.TDID == answered)
            reminders.AnswerFromNotification(row.reminderId, false);
    }
    EXPECT_EQ(OpenRecords(), 3);

    // The program ends with three rows open; a minute later it starts again.
    CloseWindows();
    SetNow(At(2025, 3, 14, 9, 31));
    std::vector<Announcement> shown;
    NextRun next(shown);
    next.dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(shown.size(), 3u);
    std::map<qint32, Announcement> byRow;
    for (const Announcement& announcement : shown) {
        EXPECT_NE(announcement.reminderId, 0);
        byRow[announcement.task.TDID] = announcement;
    }
    ASSERT_EQ(byRow.size(), 3u) << "none twice";
    EXPECT_EQ(byRow[once].task.Title, QStringLiteral("once"));
    EXPECT_EQ(byRow[once].task.TaskTime, due);
    EXPECT_EQ(byRow[once].caption, QStringLiteral("<OnceTask>"));
    EXPECT_EQ(byRow[daily].task.TaskTime, due);
    EXPECT_EQ(byRow[daily].caption, QStringLiteral("<RegularTask>"));
    EXPECT_EQ(byRow[holiday].task.TaskTime, At(2025, 3, 16)) << "the coming date";
    EXPECT_EQ(byRow[holiday].caption, QStringLiteral("<Holidays>"));
    EXPECT_EQ(Read(once).mesType, 10) << "not marked twice";
    EXPECT_EQ(Read(daily).showDT, At(2025, 3, 15, 9, 0));
}

// A repeating row's next time, come due while the program was away, is a new reminder beside
// the one still open; a catch-up keeps its note of missed times across the restart.
TEST_F(DurableReminders, ARestartKeepsTheMissedNoteAndAddsOnlyNewTimes)
{
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0), 10, ptMinutes, 1, ptHours});
    SetNow(At(2025, 3, 14, 10, 35));
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(Windows().size(), 1u);
    CloseWindows();

    SetNow(At(2025, 3, 14, 10, 45));
    std::vector<Announcement> shown;
    NextRun next(shown);
    next.dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].task.TaskTime, At(2025, 3, 14, 10, 30));
    EXPECT_EQ(shown[0].missed, 4);
    EXPECT_EQ(shown[0].missedSince, At(2025, 3, 14, 10, 0));
    EXPECT_EQ(shown[1].task.TaskTime, At(2025, 3, 14, 10, 40));
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 10, 50));
}

// Restarted within the same system start, an after-start task comes due again at the same
// moment: the reminder still open for it is shown, not a second one.
TEST_F(DurableReminders, AnAfterStartTaskOpenAtARestartIsShownOnce)
{
    Insert({3, 30 * DateTime::OneMinute, 0.0, 0, 0, 1, ptHours, QStringLiteral("after start")});
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(Windows().size(), 1u);
    CloseWindows();

    std::vector<Announcement> shown;
    NextRun next(shown);
    next.dataModule.PrepareAfterLoadTasks();
    EXPECT_EQ(shown.size(), 1u);
}

// A row deleted while its window was open is not announced again, and its record goes.
TEST_F(DurableReminders, ARowDeletedMeanwhileIsNotShownAgain)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 id = Insert({0, due, due, 0, 0, 1, ptHours});
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(Windows().size(), 1u);
    dataModule.stores.tasks.DeleteTask(id, ChangeOrigin::User);
    CloseWindows();

    std::vector<Announcement> shown;
    NextRun next(shown);
    next.dataModule.PrepareAfterLoadTasks();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(OpenRecords(), 0);
}

// The answer and the end of the record go together: a postponement that cannot be written
// leaves the record, and the window, for another try.
TEST_F(DurableReminders, APostponementEndsTheRecordWithTheRowsNewTime)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 id = Insert({0, due, due, 0, 0, 1, ptHours});
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(Windows().size(), 1u);
    TfrmToDo& form = *Windows()[0];
    form.rbPostpone->click();
    form.sePostpone->setValue(1);
    form.cbPostpone->setCurrentIndex(ptHours - 1);

    dataModule.connVO.setPath(folder.filePath(QStringLiteral("missing/Ls.lsb")));
    {
        ScriptedDialogs dialogs;
        form.btnOK->click();
        QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
        EXPECT_EQ(dialogs.shown().size(), 1) << "the failure is shown";
    }
    EXPECT_EQ(Windows().size(), 1u);
    dataModule.connVO.setPath(folder.databasePath());
    EXPECT_EQ(OpenRecords(), 1);

    Answer(form);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 10, 0));
    EXPECT_EQ(Read(id).mesType, 0);
}

}  // namespace
