#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <sqlite3.h>

namespace {

// Another program holding the database: the program waits a little for each statement, tries a
// scan again quietly, and says so once the lock has lasted a minute.
class DatabaseLock : public ReminderFixture {
protected:
    DatabaseLock()
    {
        dataModule.connVO.setBusyTimeoutForTests(20);
        dataModule.MessageLookup = [](const QString& key) { return key + QStringLiteral(" %1"); };
        sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &other_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~DatabaseLock() override { sqlite3_close(other_); }
    void Lock() { ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); }
    void Release() { sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr); }
    void TickAt(double moment)
    {
        SetNow(moment);
        dataModule.RunTimerScan([](bool) {});
    }

    sqlite3* other_ = nullptr;
};

// Held when the program starts: the start goes on without a word, and the start-up scan (with
// its re-timing of after-start tasks) runs from the tick once the file is free.
TEST_F(DatabaseLock, HeldAtTheStartDelaysTheFirstScanQuietly)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 once = Insert({0, due, due, 0, 0, 1, ptHours});
    const qint32 afterStart = Insert({13, 2 * DateTime::OneHour, due, 0, 0, 1, ptHours});
    dataModule.connVO.close();
    Lock();
    EXPECT_NO_THROW(dataModule.PrepareAfterLoadTasks());
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(reported.empty());

    TickAt(At(2025, 3, 14, 9, 30, 10));
    EXPECT_TRUE(Windows().empty()) << "no new try within the quiet pause";
    TickAt(At(2025, 3, 14, 9, 30, 20));
    EXPECT_TRUE(reported.empty());
    Release();
    TickAt(At(2025, 3, 14, 9, 30, 40));
    EXPECT_EQ(WindowTimes(), std::vector<double>{due});
    EXPECT_EQ(Read(once).mesType, 10);
    // The test's system started an hour before the scan.
    EXPECT_NEAR(Read(afterStart).showDT, At(2025, 3, 14, 10, 30, 40), 1e-9);
    EXPECT_EQ(Read(afterStart).mesType, 3);
    EXPECT_TRUE(reported.empty());
}

// Held across a due time: tried again every quarter of a minute without a word; after a minute
// the user is told once; the reminder comes once the file is free.
TEST_F(DatabaseLock, HeldForMoreThanAMinuteIsToldOnce)
{
    dataModule.PrepareAfterLoadTasks();
    const double due = At(2025, 3, 14, 9, 31);
    Insert({0, due, due, 0, 0, 1, ptHours});
    dataModule.UpdateNextShowDT();
    Lock();
    for (const int seconds : {1, 16, 31, 46}) {
        TickAt(due + seconds / 86400.0);
        EXPECT_TRUE(reported.empty()) << seconds;
    }
    TickAt(due + 76 / 86400.0);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("DatabaseLocked"))) << reported[0].toStdString();
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Ls.lsb")));
    TickAt(due + 91 / 86400.0);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_TRUE(Windows().empty());
    Release();
    TickAt(due + 106 / 86400.0);
    EXPECT_EQ(WindowTimes(), std::vector<double>{due});
}

}  // namespace
