#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <sqlite3.h>

namespace {

// Another program with the database open: it holds a write lock (a transaction that has
// written), or a read lock (a transaction that is reading), until released.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { sqlite3_close(db_); }
    void holdWriteLock() { run("BEGIN IMMEDIATE"); }
    void holdReadLock()
    {
        run("BEGIN");
        sqlite3_prepare_v2(db_, "SELECT TDID FROM ToDo", -1, &reading_, nullptr);
        sqlite3_step(reading_);
    }
    void release()
    {
        sqlite3_finalize(reading_);
        reading_ = nullptr;
        run("ROLLBACK");
    }

private:
    void run(const char* statement) { ASSERT_EQ(sqlite3_exec(db_, statement, nullptr, nullptr, nullptr), SQLITE_OK); }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* reading_ = nullptr;
};

class ScanTransaction : public ReminderFixture, public ::testing::WithParamInterface<bool> {
protected:
    ScanTransaction() { dataModule.connVO.setBusyTimeoutForTests(50); }
    void Tick() { dataModule.RunTimerScan([](bool) {}); }
};

// The scan's writes go in one transaction and its windows open only after the commit: a scan
// that cannot write (the lock is taken, or the commit cannot finish) opens no window and
// changes no row, and the scan tried again announces each row once.
TEST_P(ScanTransaction, AScanThatCannotWriteAnnouncesNothingAndTheRetryAnnouncesOnce)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 first = Insert({0, due, due, 0, 0, 1, ptHours, QStringLiteral("first")});
    const qint32 second = Insert({0, due, due, 0, 0, 1, ptHours, QStringLiteral("second")});
    const qint32 daily = Insert({0, due, due, 1, ptDays, 1, ptHours, QStringLiteral("daily")});
    dataModule.UpdateNextShowDT();

    OtherProgram other(folder.databasePath());
    if (GetParam())
        other.holdWriteLock();
    else
        other.holdReadLock();
    Tick();
    EXPECT_TRUE(Windows().empty());
    EXPECT_TRUE(reported.empty()) << "a lock is waited out quietly";
    other.release();
    for (const qint32 id : {first, second, daily}) {
        EXPECT_EQ(Read(id).showDT, due);
        EXPECT_EQ(Read(id).mesType, 0);
    }

    SetNow(At(2025, 3, 14, 9, 31, 1));
    Tick();
    EXPECT_EQ(Windows().size(), 3u);
    EXPECT_EQ(Read(first).mesType, 10);
    EXPECT_EQ(Read(second).mesType, 10);
    EXPECT_EQ(Read(daily).showDT, At(2025, 3, 15, 9, 0));
    SetNow(At(2025, 3, 14, 9, 33));
    Tick();
    EXPECT_EQ(Windows().size(), 3u) << "announced once";
}

INSTANTIATE_TEST_SUITE_P(OtherProgramHolds, ScanTransaction, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& tested) {
                             return std::string(tested.param ? "writeLock" : "readLock");
                         });

}  // namespace
