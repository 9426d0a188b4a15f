#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// Rows written by another program that the engine cannot time: each is left at "no next time"
// and named once, in one message; the start goes on and every other row is announced.
class UntimeableRows : public ReminderFixture {
protected:
    UntimeableRows() { dataModule.MessageLookup = Lookup; }
    static QString Lookup(const QString& key) { return key + QStringLiteral(": %1"); }
    void Write(const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(folder.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(UntimeableRows, AreParkedAndNamedOnceWhileTheOthersAreAnnounced)
{
    // Due at 09:00 on 14 March 2025 (day 45730.375); now is 09:30.
    Write("INSERT INTO ToDo (TDID, MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, ElapseInt, ElapseType) VALUES"
          " (1, 3, NULL, 45730.375, 'after start without offset', 0, 0, 1, 2),"
          " (2, 13, NULL, 45730.375, 'come due without offset', 0, 0, 1, 2),"
          " (3, 0, 45730.375, 45730.375, 'every 2^31 minutes', 2147483648, 1, 1, 2),"
          " (4, 0, 45730.375, 45730.375, 'every 2^63-1 hours', 9223372036854775807, 2, 1, 2),"
          " (5, 0, 45730.375, 45730.375, 'unit 0', 1, 0, 1, 2),"
          " (6, 0, 45730.375, 45730.375, 'unit 99', 1, 99, 1, 2),"
          " (7, 2, NULL, 45730.375, 'holiday without a date', 1, 6, 3, 3),"
          " (8, 0, 45730.375, 45730.375, 'good once', 0, 0, 1, 2),"
          " (9, 0, 45730.375, 45730.375, 'good daily', 1, 3, 1, 2)");
    dataModule.PrepareAfterLoadTasks();

    std::vector<qint32> announced;
    for (const TfrmToDo* form : Windows())
        announced.push_back(form->Tag);
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<qint32>{8, 9}));
    for (const qint32 id : {1, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(Read(id).showDT, NoNextShowDT) << id;
    EXPECT_EQ(Read(9).showDT, At(2025, 3, 15, 9, 0));
    ASSERT_EQ(reported.size(), 1u);
    for (const char* title : {"after start without offset", "come due without offset", "every 2^31 minutes",
                              "every 2^63-1 hours", "unit 0", "unit 99", "holiday without a date"})
        EXPECT_TRUE(reported[0].contains(QString::fromLatin1(title))) << title << ": " << reported[0].toStdString();
    EXPECT_NE(dataModule.NextShowDT, 0.0);

    // Parked, they are not met again: not by the ticks, not at the next start.
    CloseWindows();
    SetNow(At(2025, 3, 14, 9, 31));
    dataModule.RunTimerScan([](bool) {});
    TDataModule1 nextRun;
    nextRun.Report = [this](const QString& message) { reported.push_back(message); };
    nextRun.MessageLookup = Lookup;
    nextRun.PrepareAfterLoadTasks();
    EXPECT_EQ(reported.size(), 1u);
}

// Many such rows make one message of a bounded length.
TEST_F(UntimeableRows, ManyAreNamedInOneShortMessage)
{
    Write("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
          " INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, ElapseInt, ElapseType)"
          " SELECT 3, NULL, 0, printf('%.1000c', 'x'), 0, 0, 1, 2 FROM n");
    dataModule.PrepareAfterLoadTasks();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_LT(reported[0].size(), 2000);
}

}  // namespace
