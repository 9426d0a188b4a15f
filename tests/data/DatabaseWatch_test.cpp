#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <sqlite3.h>

namespace {

// The file's own change notifications tell the stores' listeners, the engine among them, of
// another program's writes: the next due time is looked at again then, never on the idle tick. Its own writes cost one look at the
// file's version and nothing more.
class DatabaseWatchTest : public ReminderFixture {
protected:
    void WriteFromOtherProgram(const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Handles events until the condition holds; the notifications come from the system.
    template <typename Condition>
    bool WaitFor(Condition condition)
    {
        const QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return condition();
    }
    quint64 Statements() const { return dataModule.connVO.statementCount(); }
    void TickAt(double moment)
    {
        SetNow(moment);
        dataModule.RunTimerScan([](bool) {});
    }
};

TEST_F(DatabaseWatchTest, ATaskAnotherProgramInsertsIsAnnouncedAtItsTime)
{
    std::vector<TableChange> tasksHeard;
    std::vector<TableChange> contactsHeard;
    const TableSubscription tasks =
        dataModule.stores.tasks.listen([&](const TableChange& change) { tasksHeard.push_back(change); });
    const TableSubscription contacts =
        dataModule.stores.contacts.listen([&](const TableChange& change) { contactsHeard.push_back(change); });
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(dataModule.NextShowDT, NoNextShowDT);
    tasksHeard.clear();
    const double due = At(2025, 3, 14, 9, 30, 15);
    WriteFromOtherProgram(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, "
                                         "ElapseInt, ElapseType) VALUES (0, %1, %1, 'inserted', 0, 0, 1, 2)")
                              .arg(due, 0, 'g', 17));
    ASSERT_TRUE(WaitFor([this] { return dataModule.NextShowDT != NoNextShowDT; }));
    EXPECT_EQ(dataModule.NextShowDT, due);
    // Which rows the other program wrote is not known: every table's listeners look again.
    ASSERT_EQ(tasksHeard.size(), 1u);
    EXPECT_TRUE(tasksHeard[0].rowsUnknown());
    ASSERT_EQ(contactsHeard.size(), 1u);
    EXPECT_EQ(contactsHeard[0].origin, ChangeOrigin::OtherProgram);

    const quint64 idle = Statements();
    for (const int second : {1, 5, 10, 14})
        TickAt(At(2025, 3, 14, 9, 30, second));
    EXPECT_EQ(Statements(), idle) << "the idle ticks run no statement";
    EXPECT_TRUE(Windows().empty());
    TickAt(At(2025, 3, 14, 9, 30, 16));
    EXPECT_EQ(WindowTimes(), std::vector<double>{due});
}

TEST_F(DatabaseWatchTest, TheProgramsOwnWritesAreNotLookedAtAgain)
{
    dataModule.PrepareAfterLoadTasks();
    dataModule.NextShowDT = 12345.0;
    const quint64 before = Statements();
    Insert({0, At(2025, 3, 14, 10, 0), At(2025, 3, 14, 10, 0), 0, 0, 1, ptHours});
    const quint64 written = Statements();
    ASSERT_TRUE(WaitFor([&] { return Statements() > written; })) << "the write was noticed";
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(dataModule.NextShowDT, 12345.0);
    EXPECT_LE(Statements() - written, 2u) << "only the file's version was read";
    EXPECT_GT(written, before);
}

}  // namespace
