#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "database/Query.h"

namespace {

// A waiting row whose time has passed already is announced by the next tick of the running
// program; rows no scan takes never make the ticks scan.
class OverdueRows : public ReminderFixture {
protected:
    // One tick of the clock at that moment.
    void TickAt(double moment)
    {
        SetNow(moment);
        dataModule.RunTimerScan([](bool) {});
    }
    quint64 Statements() const { return dataModule.connVO.statementCount(); }

    // A holiday as its editor saves it: without ShowDT, so the column's default applies.
    qint32 InsertHoliday(double firstDT, int noticeDays)
    {
        Query insert(dataModule.connVO);
        insert.add(QStringLiteral("INSERT INTO ToDo (FirstDT, MesType, Title, Comment, PeriodInt, PeriodType, "
                                  "ElapseInt, ElapseType)"));
        insert.add(QStringLiteral("VALUES (:FirstDT, 2, 'Christmas', '', 1, 6, :ElapseInt, 3)"));
        insert.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setValue(firstDT);
        insert.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(noticeDays);
        insert.execSQL();
        Query last(dataModule.connVO);
        last.add(QStringLiteral("SELECT Max(TDID) AS LastID FROM ToDo"));
        last.open();
        return static_cast<qint32>(last.field(QStringLiteral("LastID")).asInteger());
    }
};

// The editor saves a task that had come due, re-armed at a moment already past.
TEST_F(OverdueRows, AnEditedTaskReArmedInThePastIsAnnouncedByTheNextTick)
{
    const double shown = At(2025, 3, 14, 9, 0);
    Insert({0, shown, shown, 0, 0, 1, ptHours, QStringLiteral("re-armed")});
    dataModule.UpdateNextShowDT();
    EXPECT_EQ(dataModule.NextShowDT, shown);
    TickAt(At(2025, 3, 14, 9, 30, 1));
    EXPECT_EQ(WindowTimes(), std::vector<double>{shown});
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT);
}

TEST_F(OverdueRows, ANewHolidayIsTakenUpByTheNextTickWithoutARestart)
{
    // Saved on 23 December 2025 10:00: 25 December, 3 days of notice, stored in 2024.
    SetNow(At(2025, 12, 23, 10, 0));
    const qint32 id = InsertHoliday(At(2024, 12, 25), 3);
    dataModule.UpdateNextShowDT();
    TickAt(At(2025, 12, 23, 10, 0, 1));
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Windows()[0]->TaskTime, At(2025, 12, 25));
    EXPECT_EQ(Read(id).showDT, At(2026, 12, 22));
    EXPECT_EQ(dataModule.NextShowDT, At(2026, 12, 22));
}

TEST_F(OverdueRows, ANewHolidayBeforeItsNoticeWaitsQuietlyForIt)
{
    SetNow(At(2025, 10, 10, 12, 0));
    const qint32 id = InsertHoliday(At(2024, 12, 25), 3);
    dataModule.UpdateNextShowDT();
    TickAt(At(2025, 10, 10, 12, 0, 1));
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Read(id).showDT, At(2025, 12, 22));
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 12, 22));

    const quint64 before = Statements();
    TickAt(At(2025, 12, 21, 23, 59, 59));
    EXPECT_EQ(Statements(), before) << "waiting ticks run no statement";
    TickAt(At(2025, 12, 22, 0, 0, 1));
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 12, 25)});
}

// Rows no scan would take: a negative repeat count, codes the scans do not select.
TEST_F(OverdueRows, OddRowsNeverMakeEveryTickScan)
{
    const double past = At(2025, 3, 14, 8, 0);
    Insert({0, past, past, -1, ptHours, 1, ptHours});
    Insert({7, past, past, 0, 0, 1, ptHours});
    Insert({10, past, past, 0, 0, 1, ptHours});
    Insert({1, past, past, 0, 0, 2, 0});
    dataModule.UpdateNextShowDT();
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT);
    const quint64 before = Statements();
    for (int second = 1; second <= 5; ++second)
        TickAt(At(2025, 3, 14, 9, 30, second));
    EXPECT_EQ(Statements(), before);
    EXPECT_TRUE(Windows().empty());
}

}  // namespace
