#include "tests/support/ReminderFixture.h"

#include "exchange/ItemBridge.h"
#include "exchange/KeptRing.h"
#include "exchange/ProgramContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

namespace {

// Imported items that ring at times their rows cannot hold ring at each of them, with the clock
// set; the engine takes the next time from the item's expansion.
class KeptRings : public ReminderFixture {
protected:
    KeptRings() { dataModule.NextKeptRing = NextKeptRing; }

    void Import(const QByteArray& item)
    {
        ItemBridge bridge(dataModule.connVO, dataModule.stores, ProgramCalendarContext);
        const ItemBridge::Saved saved = bridge.saveCalendarText(item, ChangeOrigin::Import);
        ASSERT_TRUE(saved.rowId) << (saved.error ? saved.error->key.toStdString() : "");
    }

    // The clock moves on to the time and ticks.
    void TickAt(double now)
    {
        SetNow(now);
        dataModule.RunTimerScan([](bool) {});
    }

    static QByteArray Calendar(const QByteArray& component)
    {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n" + component + "END:VCALENDAR\r\n";
    }
};

// A plan with two alarms rings at each, as a task does, and at no other time.
TEST_F(KeptRings, APlanWithTwoAlarmsRingsAtEach)
{
    SetNow(At(2025, 3, 20, 7, 0));
    dataModule.PrepareAfterLoadTasks();
    Import(Calendar("BEGIN:VEVENT\r\nUID:meeting@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Meeting\r\n"
                    "DTSTART;TZID=Europe/Berlin:20250320T100000\r\nDTEND;TZID=Europe/Berlin:20250320T110000\r\n"
                    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Meeting\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
                    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
                    "END:VEVENT\r\n"));
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, At(2025, 3, 20, 9, 0));

    TickAt(At(2025, 3, 20, 8, 59, 30));
    EXPECT_TRUE(WindowTimes().empty());
    TickAt(At(2025, 3, 20, 9, 0, 10));
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 3, 20, 9, 0)});
    TickAt(At(2025, 3, 20, 9, 50, 10));
    EXPECT_EQ(WindowTimes(), (std::vector<double>{At(2025, 3, 20, 9, 0), At(2025, 3, 20, 9, 50)}));
    TickAt(At(2025, 3, 21, 12, 0));
    EXPECT_EQ(WindowTimes().size(), 2u);
}

// A to-do repeating on two weekdays, which its row cannot express, rings at each occurrence
// and only once each: the task scan leaves it to its kept rule.
TEST_F(KeptRings, ARuleTheRowCannotHoldRingsAtEachOccurrenceOnce)
{
    SetNow(At(2025, 3, 17, 7, 0));  // a Monday
    dataModule.PrepareAfterLoadTasks();
    Import(Calendar("BEGIN:VTODO\r\nUID:gym@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                    "DTSTART;TZID=Europe/Berlin:20250318T180000\r\nDUE;TZID=Europe/Berlin:20250318T180000\r\n"
                    "RRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\nEND:VTODO\r\n"));
    TickAt(At(2025, 3, 18, 18, 0, 5));
    TickAt(At(2025, 3, 18, 18, 0, 20));
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 3, 18, 18, 0)});
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, At(2025, 3, 20, 18, 0));
    TickAt(At(2025, 3, 20, 18, 0, 5));
    EXPECT_EQ(WindowTimes(), (std::vector<double>{At(2025, 3, 18, 18, 0), At(2025, 3, 20, 18, 0)}));
}

// Postponed, such a reminder comes again at the postponed time, before its next ring.
TEST_F(KeptRings, APostponementRingsItAgain)
{
    SetNow(At(2025, 3, 17, 7, 0));
    dataModule.PrepareAfterLoadTasks();
    Import(Calendar("BEGIN:VTODO\r\nUID:gym@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                    "DTSTART;TZID=Europe/Berlin:20250318T180000\r\nDUE;TZID=Europe/Berlin:20250318T180000\r\n"
                    "RRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\nEND:VTODO\r\n"));
    TickAt(At(2025, 3, 18, 18, 0, 5));
    ASSERT_EQ(Windows().size(), 1u);
    Windows().front()->btnPostpone10->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    ASSERT_TRUE(Windows().empty());
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, At(2025, 3, 18, 18, 10));
    TickAt(At(2025, 3, 18, 18, 10, 5));
    EXPECT_EQ(WindowTimes(), std::vector<double>{At(2025, 3, 18, 18, 10)});
}

}  // namespace
