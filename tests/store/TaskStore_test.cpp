/*
 * Tests that the task store's writes reach its listeners with the right origin and rows. It also
 * checks that the engine's next due time and an open task list follow each write with no other
 * call. The fixture listens for the whole test and keeps every change in heard. The cases cover
 * user saves, a scan's retiming, an answer's postponement, committed and rolled back transactions,
 * a write refused by a lock, a row written outside the store, and a dropped listener.
 */
#include "app/Forms.h"
#include "core/Codes.h"
#include "store/TaskStore.h"
#include "tasks/TaskListModel.h"
#include "tasks/uToDoList.h"
#include "tests/support/ReminderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ostream>

// Compares a change by key and write kind only, so the expected rows below can be written as key
// and write pairs.
bool operator==(const RowChange& a, const RowChange& b)
{
    return a.key == b.key && a.write == b.write;
}

std::ostream& operator<<(std::ostream& out, const RowChange& change)
{
    // Indexed by the write's integer value in the order inserted, updated, deleted, so a failing
    // expectation prints, for example, "7 updated".
    static const char* const writes[] = {"inserted", "updated", "deleted"};
    return out << change.key << ' ' << writes[static_cast<int>(change.write)];
}

namespace {

// Every write of ToDo goes through the task store, and what listens follows it: the engine's next
// due time, the open lists, and anyone who must tell the user's edits from the engine's.
class TaskStoreTest : public ReminderFixture {
protected:
    TaskStoreTest()
    {
        // The clock starts at 8:00 on the fixture's day, before the 9:00 due times most cases use,
        // so a task saved at 9:00 is not yet due.
        SetNow(At(2025, 3, 14, 8, 0));
        dataModule.PrepareAfterLoadTasks();
    }

    static TaskRow Task(const QString& title, double due)
    {
        TaskRow task;
        task.mesType = mtTask;
        task.firstDT = due;
        task.showDT = due;
        task.title = title;
        task.elapseInt = 1;
        task.elapseType = ptHours;
        return task;
    }

    QStringList ListedTitles() const
    {
        QStringList titles;
        for (const auto& row : forms.existing<TfrmToDoList>()->model().rows())
            titles.append(row.title);
        return titles;
    }

    // What the listener heard, per change: its origin and rows.
    std::vector<TableChange> Heard() const { return heard; }

    // Member order matters: tasks is bound and heard exists before listening subscribes and can
    // push into it.
    TaskStore& tasks = dataModule.stores.tasks;
    ScriptedDialogs dialogs;
    Forms forms{dataModule};
    std::vector<TableChange> heard;
    // Held as a member so the listener lives as long as the test; resetting it, as the last case
    // does, stops it hearing.
    TableSubscription listening = tasks.listen([this](const TableChange& change) { heard.push_back(change); });
};

TEST_F(TaskStoreTest, TheEnginesNextDueTimeAndTheOpenTaskListFollowAWriteWithNoOtherCall)
{
    TfrmToDoList& list = forms.window<TfrmToDoList>();
    list.show();
    ASSERT_EQ(dataModule.NextShowDT, NoNextShowDT);
    ASSERT_TRUE(ListedTitles().isEmpty());

    const double nine = At(2025, 3, 14, 9, 0);
    const qint32 key = tasks.SaveTask(Task(QStringLiteral("Call Anna"), nine), ChangeOrigin::User);
    EXPECT_EQ(dataModule.NextShowDT, nine);
    EXPECT_EQ(ListedTitles(), QStringList{QStringLiteral("Call Anna")});

    const double half = At(2025, 3, 14, 8, 30);
    TaskRow earlier = Task(QStringLiteral("Call Anna early"), half);
    // Reusing the key makes this save an update of the same row, moving its due time from 9:00 to
    // 8:30 and changing its title.
    earlier.tdid = key;
    tasks.SaveTask(earlier, ChangeOrigin::User);
    EXPECT_EQ(dataModule.NextShowDT, half);
    EXPECT_EQ(ListedTitles(), QStringList{QStringLiteral("Call Anna early")});

    tasks.DeleteTask(key, ChangeOrigin::User);
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT) << "a deletion is followed at once too";
    EXPECT_TRUE(ListedTitles().isEmpty());
}

TEST_F(TaskStoreTest, AUsersEditIsToldFromTheScansRetiming)
{
    const double nine = At(2025, 3, 14, 9, 0);
    const qint32 once = tasks.SaveTask(Task(QStringLiteral("once"), nine), ChangeOrigin::User);
    TaskRow hourly = Task(QStringLiteral("hourly"), nine);
    hourly.periodInt = 1;
    hourly.periodType = ptHours;
    const qint32 repeating = tasks.SaveTask(hourly, ChangeOrigin::User);
    // Setting the key makes the next save an update, the third change expected below.
    hourly.tdid = repeating;
    hourly.title = QStringLiteral("every hour");
    tasks.SaveTask(hourly, ChangeOrigin::User);

    // Five seconds past 9:00, so both tasks are due when the scan runs, and it retimes both in one
    // change.
    SetNow(At(2025, 3, 14, 9, 0, 5));
    dataModule.RunTimerScan([](bool) {});
    ASSERT_EQ(WindowTimes().size(), 2u);
    tasks.DeleteTask(once, ChangeOrigin::User);

    const std::vector<TableChange> changes = Heard();
    ASSERT_EQ(changes.size(), 5u);
    const struct {
        ChangeOrigin origin;
        std::vector<RowChange> rows;
    } expected[] = {
        {ChangeOrigin::User, {{once, RowWrite::Inserted}}},
        {ChangeOrigin::User, {{repeating, RowWrite::Inserted}}},
        {ChangeOrigin::User, {{repeating, RowWrite::Updated}}},
        // One change for the whole scan: the one-time task came due, the hourly one moved on.
        {ChangeOrigin::Retiming, {{once, RowWrite::Updated}, {repeating, RowWrite::Updated}}},
        {ChangeOrigin::User, {{once, RowWrite::Deleted}}},
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].origin, expected[i].origin) << "change " << i;
        EXPECT_EQ(changes[i].rows, expected[i].rows) << "change " << i;
        EXPECT_FALSE(changes[i].rowsUnknown());
    }
    // The hourly task was due at 9:00 with a period of one hour, so the scan moved its show time
    // on to 10:00.
    EXPECT_EQ(Read(repeating).showDT, At(2025, 3, 14, 10, 0));
}

TEST_F(TaskStoreTest, AnAnswersPostponementIsTheEnginesRetiming)
{
    const qint32 key = tasks.SaveTask(Task(QStringLiteral("once"), At(2025, 3, 14, 9, 0)), ChangeOrigin::User);
    SetNow(At(2025, 3, 14, 9, 1));
    dataModule.RunTimerScan([](bool) {});
    heard.clear();

    // Postponing by 10 minutes from 9:00 shows the task again at 9:10, which the engine's next due
    // time takes up.
    dataModule.ApplyTaskAnswer(key, 10, ptMinutes, At(2025, 3, 14, 9, 0));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].origin, ChangeOrigin::Retiming);
    EXPECT_EQ(heard[0].rows, (std::vector<RowChange>{{key, RowWrite::Updated}}));
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 3, 14, 9, 10));
}

TEST_F(TaskStoreTest, WritesInsideATransactionAreToldOnceItCommitsAndNotAtAllWhenItRollsBack)
{
    const double ten = At(2025, 3, 14, 10, 0);
    const double eleven = At(2025, 3, 14, 11, 0);
    {
        Transaction transaction(dataModule.connVO);
        tasks.InsertPlan(QStringLiteral("walk"), ten, 2, ChangeOrigin::User);
        tasks.InsertPlan(QStringLiteral("lunch"), eleven, 1, ChangeOrigin::User);
        tasks.RewritePlan(ten, QStringLiteral("long walk"), ten, 3, ChangeOrigin::User);
        EXPECT_TRUE(heard.empty()) << "nothing is told before the commit";
        transaction.commit();
    }
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].rows.size(), 2u);
    EXPECT_EQ(heard[0].rows[0].write, RowWrite::Inserted) << "inserted, then rewritten: still a new row";
    EXPECT_EQ(heard[0].rows[1].write, RowWrite::Inserted);
    EXPECT_EQ(dataModule.NextShowDT, ten) << "a plan's start counts as every row's does";

    heard.clear();
    {
        Transaction transaction(dataModule.connVO);
        // Leaving the scope without commit rolls the transaction back, so the walk is not deleted
        // and nothing is told.
        tasks.DeletePlansAt(ten, ChangeOrigin::User);
    }
    EXPECT_TRUE(heard.empty()) << "a rolled back write is not told";

    // A statement of many rows names each of them.
    tasks.InsertPlan(QStringLiteral("second walk"), ten, 1, ChangeOrigin::User);
    heard.clear();
    // Two plans now stand at ten, the long walk and the second walk, so one statement deletes two
    // rows and lunch at eleven becomes next due.
    tasks.DeletePlansAt(ten, ChangeOrigin::User);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rows.size(), 2u);
    EXPECT_EQ(heard[0].rows[0].write, RowWrite::Deleted);
    EXPECT_EQ(dataModule.NextShowDT, eleven);
}

TEST_F(TaskStoreTest, AFailedWriteTellsNothingAndAWriteOutsideTheStoreIsNotTold)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // With no busy wait the save fails at once on the lock the other connection holds.
    dataModule.connVO.setBusyTimeoutForTests(0);
    EXPECT_THROW(tasks.SaveTask(Task(QStringLiteral("locked out"), At(2025, 3, 14, 9, 0)), ChangeOrigin::User),
                 DatabaseError);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(heard.empty());

    // A row written straight into the table, not through the store: no listener hears it and the
    // engine's due time stays unset.
    Insert({mtTask, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, 1, ptHours});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT);
}

TEST_F(TaskStoreTest, AListenerDroppedHearsNoMore)
{
    // Only the test's subscription is dropped; the engine's own listener keeps the next due time
    // current.
    listening.reset();
    tasks.SaveTask(Task(QStringLiteral("unheard"), At(2025, 3, 14, 9, 0)), ChangeOrigin::User);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 3, 14, 9, 0)) << "the engine still listens";
}

}  // namespace
