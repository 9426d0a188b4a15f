#include "tests/support/ReminderFixture.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

#include <ctime>

namespace {

constexpr qint32 OneHour = 1;  // ElapseInt of an hour with ElapseType ptHours

// A task at an exact time repeating as given.
struct RepeatingRowCase {
    double firstDT;
    double showDT;
    qint32 periodInt;
    qint32 periodType;
    qint32 elapseInt;
    qint32 elapseType;
};

class ReminderScan : public ReminderFixture {
protected:
    // One tick of the clock whose NextShowDT has passed; counts how the timer was switched.
    void TimerScan()
    {
        dataModule.NextShowDT = 0.0;
        Tick();
    }
    void Tick()
    {
        dataModule.RunTimerScan([this](bool enabled) { timerSwitches.push_back(enabled); });
    }
    std::vector<bool> timerSwitches;
};

// Monthly from the 31st: clamped to the month's end, then kept on the clamped day.
TEST_F(ReminderScan, MonthlySeriesFromThe31stClampsAndStaysClamped)
{
    for (const int year : {2025, 2024}) {
        const int february = QDate(year, 2, 1).daysInMonth();
        const double anchor = At(year, 1, 31, 10, 0);
        const qint32 id = Insert({0, anchor, anchor, 1, ptMonths, OneHour, ptHours});
        SetNow(At(year, 1, 31, 10, 30));
        TimerScan();
        EXPECT_EQ(Read(id).showDT, At(year, 2, february, 10, 0)) << year;
        SetNow(At(year, 2, february, 10, 30));
        TimerScan();
        EXPECT_EQ(Read(id).showDT, At(year, 3, february, 10, 0)) << year;
        EXPECT_EQ(Windows().size(), 2u) << year;
        CloseWindows();
    }
}

// The engine decides and hands its announcements over; it opens no window of its own.
TEST_F(ReminderScan, AnnouncesThroughTheAnnounceFunctionOnly)
{
    std::vector<Announcements> announced;
    dataModule.Announce = [&announced](const Announcements& scan) { announced.push_back(scan); };
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 once = Insert({0, due, due, 0, 0, OneHour, ptHours, QStringLiteral("once")});
    const qint32 repeating = Insert({0, due, due, 1, ptDays, OneHour, ptHours, QStringLiteral("daily")});
    TimerScan();

    ASSERT_EQ(announced.size(), 1u) << "one call for the scan";
    ASSERT_EQ(announced[0].size(), 2u);
    EXPECT_EQ(announced[0][0].task.TDID, once);
    EXPECT_EQ(announced[0][0].task.Title, QStringLiteral("once"));
    EXPECT_EQ(announced[0][0].task.TaskTime, due);
    EXPECT_EQ(announced[0][0].caption, QStringLiteral("OnceTask"));
    EXPECT_EQ(announced[0][1].task.TDID, repeating);
    EXPECT_EQ(announced[0][1].caption, QStringLiteral("RegularTask"));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmToDo*>(window), nullptr);

    TimerScan();
    EXPECT_EQ(announced.size(), 1u) << "nothing due, nothing announced";
}

TEST_F(ReminderScan, YearlySeriesFromLeapDayContinuesOnThe28th)
{
    const qint32 id = Insert({0, At(2024, 2, 29, 9, 0), At(2025, 2, 28, 9, 0), 1, ptYears, OneHour, ptHours});
    SetNow(At(2025, 2, 28, 9, 30));
    TimerScan();
    EXPECT_EQ(Read(id).showDT, At(2026, 2, 28, 9, 0));
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 2, 28, 9, 0)});
}

// A one-time task's active time includes its end; past it the task is only marked come due.
TEST_F(ReminderScan, OneTimeTaskWithinAndPastItsActiveTime)
{
    struct Case {
        int minutesLate;
        bool announced;
    };
    for (const Case c : {Case{59, true}, Case{60, true}, Case{61, false}}) {
        const double due = At(2025, 3, 14, 9, 0);
        const qint32 id = Insert({0, due, due, 0, 0, OneHour, ptHours});
        SetNow(IncPeriod(ptMinutes, c.minutesLate, due));
        TimerScan();
        EXPECT_EQ(Windows().size(), c.announced ? 1u : 0u) << c.minutesLate;
        EXPECT_EQ(Read(id).mesType, 10) << c.minutesLate;
        CloseWindows();
    }
}

// At start-up a series opens one window, for the latest time it missed that is still within
// its active time, saying how many of its times passed since the stored one.
TEST_F(ReminderScan, StartUpCatchesASeriesUpWithOneWindow)
{
    struct Case {
        const char* name;
        RepeatingRowCase row;
        double now;
        std::vector<double> windows;
        QString missed;
        double next;
    };
    folder.writeFile(QStringLiteral("Languages/English.lng"), "[Messages]\r\nMissedOccurrences=%1 since %2\r\n");
    CurrentLanguage = QStringLiteral("English");
    const auto since = [](double time) { return LocaleFormats::shortDateLongTime(time); };
    const Case cases[] = {
        // every 10 minutes from 09:00, active 1 hour, stored 10:00, ended 09:55, started 10:35
        {"worked example", {At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0), 10, ptMinutes, 1, ptHours},
         At(2025, 3, 14, 10, 35), {At(2025, 3, 14, 10, 30)}, QStringLiteral("4 since ") + since(At(2025, 3, 14, 10, 0)),
         At(2025, 3, 14, 10, 40)},
        // another program's arithmetic left the stored time a few microseconds off the series
        {"stored a hair off", {At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0) - 1.5e-10, 10, ptMinutes, 1, ptHours},
         At(2025, 3, 14, 10, 35), {At(2025, 3, 14, 10, 30)}, QStringLiteral("4 since ") + since(At(2025, 3, 14, 10, 0) - 1.5e-10),
         At(2025, 3, 14, 10, 40)},
        // two-hourly, its 10:00 window postponed by a minute, restarted at 10:05: the answered
        // 10:00 is not shown again
        {"postponed", {At(2025, 3, 14, 8, 0), At(2025, 3, 14, 10, 1), 2, ptHours, 1, ptHours}, At(2025, 3, 14, 10, 5),
         {At(2025, 3, 14, 10, 1)}, QString(), At(2025, 3, 14, 12, 0)},
        // every minute, active a day, away for 140 minutes: one window, not a flood
        {"per minute", {At(2025, 3, 14, 8, 0), At(2025, 3, 14, 8, 0), 1, ptMinutes, 1, ptDays}, At(2025, 3, 14, 10, 20, 30),
         {At(2025, 3, 14, 10, 20)}, QStringLiteral("141 since ") + since(At(2025, 3, 14, 8, 0)), At(2025, 3, 14, 10, 21)},
        // every time it missed is past its active time
        {"all expired", {At(2025, 3, 14, 8, 0), At(2025, 3, 14, 8, 0), 1, ptHours, 10, ptMinutes}, At(2025, 3, 14, 10, 30),
         {}, QString(), At(2025, 3, 14, 11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = Insert({0, c.row.firstDT, c.row.showDT, c.row.periodInt, c.row.periodType, c.row.elapseInt,
                                  c.row.elapseType});
        SetNow(c.now);
        dataModule.PrepareAfterLoadTasks();
        EXPECT_EQ(WindowTimes(), c.windows);
        if (!Windows().empty()) {
            EXPECT_EQ(Windows()[0]->lbMissed->isVisibleTo(Windows()[0]), !c.missed.isEmpty());
            if (!c.missed.isEmpty()) {
                EXPECT_EQ(Windows()[0]->lbMissed->text(), c.missed);
            }
        }
        EXPECT_EQ(Read(id).showDT, c.next);
        EXPECT_EQ(dataModule.NextShowDT, c.next);
        CloseWindows();
        dataModule.stores.tasks.DeleteTask(id, ChangeOrigin::User);
    }
}

TEST_F(ReminderScan, TimerScanAnnouncesARepeatingRowOnlyForItsStoredTime)
{
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0), 10, ptMinutes, OneHour, ptHours});
    SetNow(At(2025, 3, 14, 10, 35));
    TimerScan();
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 3, 14, 10, 0)});
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 10, 40));
    EXPECT_EQ(timerSwitches, (std::vector<bool>{false, true}));
}

TEST_F(ReminderScan, HolidayIsAnnouncedItsNoticeAheadWithItsOwnDate)
{
    dataModule.MessageLookup = [](const QString& key) { return QStringLiteral("<%1>").arg(key); };
    const qint32 id = Insert({2, At(2024, 12, 25), At(2025, 12, 22), 1, ptYears, 3, ptDays});

    SetNow(At(2025, 12, 21, 23, 59));
    dataModule.UpdateNextShowDT();
    Tick();
    EXPECT_TRUE(Windows().empty());

    SetNow(At(2025, 12, 22, 0, 0, 1));
    Tick();
    const std::vector<TfrmToDo*> windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("<Holidays>"));
    // The holiday announced, not the year it was saved in.
    EXPECT_EQ(windows[0]->TaskTime, At(2025, 12, 25));
    EXPECT_EQ(Read(id).showDT, At(2026, 12, 22));
    EXPECT_EQ(Read(id).mesType, 2);
}

TEST_F(ReminderScan, AfterStartTasksWaitAgainForSystemStartPlusTheirOffset)
{
    // The fixture's system started at 08:30; now is 09:30.
    const qint32 cameDue = Insert({13, 30 * DateTime::OneMinute, At(2025, 3, 1), 0, 0, OneHour, ptHours});
    const qint32 later = Insert({3, 2 * DateTime::OneHour, At(2025, 3, 1), 0, 0, OneHour, ptHours});
    const qint32 expired = Insert({0, At(2025, 3, 13, 9, 0), At(2025, 3, 13, 9, 0), 0, 0, OneHour, ptHours});
    dataModule.PrepareAfterLoadTasks();

    EXPECT_EQ(WindowTimes().size(), 1u);
    EXPECT_NEAR(Read(cameDue).showDT, At(2025, 3, 14, 9, 0), 1e-9);
    EXPECT_EQ(Read(cameDue).mesType, 13);
    EXPECT_NEAR(Read(later).showDT, At(2025, 3, 14, 10, 30), 1e-9);
    EXPECT_EQ(Read(later).mesType, 3);
    EXPECT_EQ(Read(expired).mesType, 10);
    EXPECT_NEAR(dataModule.NextShowDT, At(2025, 3, 14, 10, 30), 1e-9);
}

struct PostponeCase {
    const char* name;
    quint8 count;
    quint8 code;
    double expectedShowDT;
};

class RepeatingPostponement : public ReminderFixture, public ::testing::WithParamInterface<PostponeCase> {};

// Hourly from 09:00, answered at 09:05 for the 09:00 window: the series stands at 10:00.
TEST_P(RepeatingPostponement, MovesShowDTOnlyWhenEarlier)
{
    const PostponeCase& c = GetParam();
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0), 1, ptHours, OneHour, ptHours});
    SetNow(At(2025, 3, 14, 9, 5));
    dataModule.ApplyTaskAnswer(id, c.count, c.code, At(2025, 3, 14, 9, 0));
    EXPECT_EQ(Read(id).showDT, c.expectedShowDT);
    EXPECT_EQ(Read(id).mesType, 0);
}

INSTANTIATE_TEST_SUITE_P(
    HourlyAt0905, RepeatingPostponement,
    ::testing::Values(PostponeCase{"tenMinutes", 10, ptMinutes, ReminderFixture::At(2025, 3, 14, 9, 10)},
                      PostponeCase{"twoHours", 2, ptHours, ReminderFixture::At(2025, 3, 14, 10, 0)},
                      PostponeCase{"unknownUnit", 1, 7, ReminderFixture::At(2025, 3, 14, 10, 0)}),
    [](const ::testing::TestParamInfo<PostponeCase>& tested) { return std::string(tested.param.name); });

// Its window shows 25 December; an hour's postponement on 22 December counts from the answer.
TEST_F(ReminderScan, PostponedHolidayCountsFromTheAnswerNotFromItsDate)
{
    const qint32 id = Insert({2, At(2024, 12, 25), At(2026, 12, 22), 1, ptYears, 3, ptDays});
    SetNow(At(2025, 12, 22, 10, 0));
    dataModule.ApplyTaskAnswer(id, 1, ptHours, At(2025, 12, 25));
    EXPECT_EQ(Read(id).showDT, At(2025, 12, 22, 11, 0));
}

TEST_F(ReminderScan, PostponedOneTimeTaskWaitsAgain)
{
    struct Case {
        qint64 mesType;
        double shown;
        double answered;
        quint8 count;
        quint8 code;
        double expectedShowDT;
        qint64 expectedMesType;
    };
    for (const Case c : {Case{10, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, ptMinutes, At(2025, 3, 14, 9, 0), 0},
                         Case{13, At(2025, 1, 31, 10, 0), At(2025, 1, 31, 10, 5), 1, ptMonths, At(2025, 2, 28, 10, 0), 3},
                         // saved in the editor while its window was open: it waits already
                         Case{0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 5), 10, ptMinutes, At(2025, 3, 14, 9, 10), 0},
                         Case{3, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 30), 1, ptDays, At(2025, 3, 15, 9, 0), 3},
                         // answered after the postponed time: counted from the answer
                         Case{10, At(2025, 3, 14, 18, 33, 25), At(2025, 3, 14, 18, 36, 32), 2, ptMinutes,
                              At(2025, 3, 14, 18, 38, 32), 0},
                         Case{10, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 30), 0, ptMinutes, At(2025, 3, 14, 9, 30), 0}}) {
        SetNow(c.answered);
        const qint32 id = Insert({c.mesType, c.shown, c.shown, 0, 0, OneHour, ptHours});
        dataModule.ApplyTaskAnswer(id, c.count, c.code, c.shown);
        EXPECT_EQ(Read(id).showDT, c.expectedShowDT) << c.mesType;
        EXPECT_EQ(Read(id).mesType, c.expectedMesType) << c.mesType;
        dataModule.stores.tasks.DeleteTask(id, ChangeOrigin::User);
        EXPECT_FALSE(Exists(id));
    }
}

// Hourly from 09:00, its 09:00 window answered "10 minutes" at 09:55: 09:10 has passed and
// 10:05 is not earlier than the series' 10:00, so nothing moves.
TEST_F(ReminderScan, ALatePostponementOfARepeatingTaskCountsFromTheAnswer)
{
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 10, 0), 1, ptHours, OneHour, ptHours});
    SetNow(At(2025, 3, 14, 9, 55));
    dataModule.ApplyTaskAnswer(id, 10, ptMinutes, At(2025, 3, 14, 9, 0));
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 10, 0));
    dataModule.ApplyTaskAnswer(id, 1, ptMinutes, At(2025, 3, 14, 9, 0));
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 9, 56));
}

TEST_F(ReminderScan, TaskPostponedByZeroUnitsIsAnnouncedAgainByTheNextScan)
{
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, OneHour, ptHours});
    TimerScan();
    ASSERT_EQ(Windows().size(), 1u);
    CloseWindows();
    dataModule.ApplyTaskAnswer(id, 0, ptMinutes, At(2025, 3, 14, 9, 0));
    EXPECT_EQ(Read(id).showDT, At(2025, 3, 14, 9, 30)) << "counted from the answer";
    SetNow(At(2025, 3, 14, 9, 30, 1));
    Tick();
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 3, 14, 9, 30)});
    EXPECT_EQ(Read(id).mesType, 10);
}

TEST_F(ReminderScan, AnswerForADeletedRowWritesNothing)
{
    const qint32 id = Insert({10, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, OneHour, ptHours});
    dataModule.stores.tasks.DeleteTask(id, ChangeOrigin::User);
    dataModule.NextShowDT = 12345.0;
    dataModule.ApplyTaskAnswer(id, 10, ptMinutes, At(2025, 3, 14, 9, 0));
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(dataModule.NextShowDT, 12345.0);
}

// One scan's windows stand one head apart, the first lowest; a later scan's window goes on up
// the cascade while they are open, and starts at the bottom again once they are answered.
TEST_F(ReminderScan, TasksDueTogetherCascadeAndALaterScanNeverCoversThem)
{
    const double due = At(2025, 3, 14, 9, 29);
    Insert({0, due, due, 0, 0, OneHour, ptHours, QStringLiteral("first")});
    Insert({0, due, due, 0, 0, OneHour, ptHours, QStringLiteral("second")});
    Insert({0, due, due, 1, ptDays, OneHour, ptHours, QStringLiteral("repeating")});
    TimerScan();
    std::vector<TfrmToDo*> windows = Windows();
    ASSERT_EQ(windows.size(), 3u);
    const int bottom = 1024 - windows[0]->height() - 25;
    const int step = windows[0]->TargetTop - windows[1]->TargetTop;
    EXPECT_GE(step, TfrmToDo::HeadHeight());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(windows[i]->TargetTop, bottom - step * i);
    EXPECT_EQ(windows[2]->windowTitle(), QStringLiteral("RegularTask"));
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("OnceTask"));

    Insert({0, due, IncPeriod(ptMinutes, 5, due), 0, 0, OneHour, ptHours});
    EXPECT_EQ(dataModule.NextShowDT, At(2025, 3, 15, 9, 29));
    SetNow(At(2025, 3, 14, 9, 35));
    TimerScan();
    windows = Windows();
    ASSERT_EQ(windows.size(), 4u);
    EXPECT_EQ(windows[3]->TargetTop, bottom - step * 3);
    EXPECT_EQ(reminders.stacking().front(), windows[3]) << "beneath the open ones";
    CloseWindows();

    Insert({0, due, IncPeriod(ptMinutes, 10, due), 0, 0, OneHour, ptHours});
    SetNow(At(2025, 3, 14, 9, 40));
    TimerScan();
    windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->TargetTop, bottom);
}

TEST_F(ReminderScan, CaptionsComeFromTheLanguagesMessages)
{
    folder.writeFile(QStringLiteral("Languages/English.lng"), "[Messages]\r\nOnceTask=Task\r\n");
    CurrentLanguage = QStringLiteral("English");
    Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, OneHour, ptHours});
    TimerScan();
    const std::vector<TfrmToDo*> windows = Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Task"));
}

TEST_F(ReminderScan, NothingInTheFutureMeansNoScanAndNoSql)
{
    Insert({10, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, OneHour, ptHours});
    dataModule.UpdateNextShowDT();
    EXPECT_EQ(dataModule.NextShowDT, NoNextShowDT);

    const quint64 statements = dataModule.connVO.statementCount();
    Tick();
    SetNow(At(2079, 6, 3, 23, 59));
    Tick();
    EXPECT_EQ(dataModule.connVO.statementCount(), statements);
    EXPECT_TRUE(timerSwitches.empty());
}

TEST_F(ReminderScan, IdleTickBeforeNextShowDTRunsNoSql)
{
    Insert({0, At(2025, 3, 14, 9, 45), At(2025, 3, 14, 9, 45), 0, 0, OneHour, ptHours});
    dataModule.UpdateNextShowDT();
    const quint64 statements = dataModule.connVO.statementCount();
    SetNow(At(2025, 3, 14, 9, 45));  // strictly later is needed
    Tick();
    EXPECT_EQ(dataModule.connVO.statementCount(), statements);
    SetNow(At(2025, 3, 14, 9, 45, 1));
    Tick();
    EXPECT_GT(dataModule.connVO.statementCount(), statements);
    EXPECT_EQ(Windows().size(), 1u);
}

TEST_F(ReminderScan, FailingScanKeepsTheClockRunningReportsOnceAndRetriesAMinuteLater)
{
    dataModule.connVO.setPath(folder.filePath(QStringLiteral("missing/Ls.lsb")));
    TimerScan();
    EXPECT_EQ(timerSwitches, (std::vector<bool>{false, true}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("unable to open"))) << reported[0].toStdString();

    Tick();  // the same moment: no new try
    EXPECT_EQ(timerSwitches.size(), 2u);

    SetNow(At(2025, 3, 14, 9, 31, 1));
    Tick();  // tried again, fails again, not reported again
    EXPECT_EQ(timerSwitches, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(reported.size(), 1u);

    dataModule.connVO.setPath(folder.databasePath());
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 0, 0, OneHour, ptHours});
    SetNow(At(2025, 3, 14, 9, 32, 2));
    Tick();
    EXPECT_EQ(Read(id).mesType, 10);
    EXPECT_EQ(reported.size(), 1u);
}

// The regular scan lets the message loop run; a tick arriving then starts no second scan.
TEST_F(ReminderScan, TickDuringAScanDoesNothing)
{
    Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 1, ptDays, OneHour, ptHours});
    std::vector<bool> nestedSwitches;
    QTimer::singleShot(0, &dataModule, [&] {
        dataModule.NextShowDT = 0.0;
        dataModule.RunTimerScan([&](bool enabled) { nestedSwitches.push_back(enabled); });
    });
    TimerScan();
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_TRUE(nestedSwitches.empty());
    EXPECT_EQ(timerSwitches, (std::vector<bool>{false, true}));
}

// The change to summer time skips the wall-clock hour from 02:00 to 03:00, so the stored 02:00
// passes without its active time: an hourly task still gets a reminder for every real hour,
// 03:00 among them. The zone is set here, so the test does not depend on the machine's.
TEST_F(ReminderScan, EveryRealHourOfTheChangeToSummerTimeGetsItsReminder)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const qint32 id = Insert({0, At(2025, 3, 30, 0, 0), At(2025, 3, 30, 1, 0), 1, ptHours, 30, ptMinutes});
    dataModule.UpdateNextShowDT();
    // 00:30 CET to 04:30 CEST, a tick every real second.
    const qint64 start = QDateTime(QDate(2025, 3, 29), QTime(23, 30), Qt::UTC).toSecsSinceEpoch();
    for (qint64 second = start; second <= start + 3 * 3600; ++second) {
        SystemClock::setNow(QDateTime::fromSecsSinceEpoch(second));
        Tick();
    }
    const std::vector<double> shown = WindowTimes();
    const double stored = Read(id).showDT;
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(shown, (std::vector<double>{At(2025, 3, 30, 1, 0), At(2025, 3, 30, 3, 0), At(2025, 3, 30, 4, 0)}));
    EXPECT_EQ(stored, At(2025, 3, 30, 5, 0));
}

TEST_F(ReminderScan, RepeatingRowWithUnknownUnitEndsItsWalk)
{
    const qint32 id = Insert({0, At(2025, 3, 14, 9, 0), At(2025, 3, 14, 9, 0), 1, 9, OneHour, ptHours});
    dataModule.PrepareAfterLoadTasks();
    EXPECT_EQ(Read(id).showDT, NoNextShowDT);
}

}  // namespace
