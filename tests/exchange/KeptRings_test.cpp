#include "tests/support/ReminderFixture.h"

#include "exchange/EditedRings.h"
#include "exchange/ItemBridge.h"
#include "exchange/KeptItems.h"
#include "exchange/KeptRing.h"
#include "exchange/ProgramContext.h"

#include "core/DateTime.h"
#include "store/TaskStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

namespace {

// Imported items that ring at times their rows cannot hold ring at each of them, with the clock
// set; the engine takes the next time from the item's expansion.
class KeptRings : public ReminderFixture {
protected:
    KeptRings()
    {
        dataModule.NextKeptRing = [this](qint32 tdid, double after) { return NextKeptRing(dataModule.connVO, tdid, after); };
    }

    // The row's key; 0 when it was not saved.
    qint64 Import(const QByteArray& item)
    {
        ItemBridge bridge(dataModule.connVO, dataModule.stores, ProgramCalendarContext);
        const ItemBridge::Saved saved = bridge.saveCalendarText(item, ChangeOrigin::Import);
        EXPECT_TRUE(saved.rowId) << (saved.error ? saved.error->key.toStdString() : "");
        return saved.rowId.value_or(0);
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

    // As the program listens to the user's edits.
    EditedRings editedRings{dataModule.connVO, dataModule.stores.tasks, ProgramCalendarContext,
                            [this] { dataModule.UpdateNextShowDT(); }};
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

// The user edits such an item here: its due time moved by some hours, its title changed.
struct RingEdit {
    const char* name;
    double shift;
    const char* title;
    double nextRing;       // at once after the edit
    double followingRing;  // after that ring
};

class KeptRingEdits : public KeptRings, public ::testing::WithParamInterface<RingEdit> {};

// It rings where the edit put it, at once and after each ring, never at the time it was moved
// away from; an edit that leaves its timing alone leaves its rings alone.
TEST_P(KeptRingEdits, ItRingsWhereTheEditPutIt)
{
    const RingEdit& edit = GetParam();
    SetNow(At(2025, 3, 17, 7, 0));  // a Monday
    dataModule.PrepareAfterLoadTasks();
    const qint64 tdid = Import(Calendar("BEGIN:VTODO\r\nUID:gym@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                                        "DUE;TZID=Europe/Berlin:20250318T180000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\n"
                                        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Gym\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                                        "END:VTODO\r\n"));
    ASSERT_NE(tdid, 0);
    KeptItems kept(dataModule.connVO);
    ASSERT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(At(2025, 3, 18, 17, 45)));

    const Formats::ToDoRow row = ItemBridge(dataModule.connVO, dataModule.stores, ProgramCalendarContext).toDoItem(tdid)->row;
    TaskRow task{static_cast<qint32>(tdid), row.firstDT.value_or(0.0) + edit.shift, row.showDT + edit.shift,
                 row.mesType, QString::fromUtf8(edit.title), row.comment, row.periodInt, row.periodType,
                 row.elapseInt, row.elapseType};
    dataModule.stores.tasks.SaveTask(task, ChangeOrigin::User);
    EXPECT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(edit.nextRing));
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, edit.nextRing);

    TickAt(edit.nextRing + DateTime::OneMinute / 12);
    EXPECT_EQ(WindowTimes(), std::vector<double>{edit.nextRing});
    EXPECT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(edit.followingRing));
    TickAt(edit.followingRing + DateTime::OneMinute / 12);
    EXPECT_EQ(WindowTimes(), (std::vector<double>{edit.nextRing, edit.followingRing}));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, KeptRingEdits,
    ::testing::Values(RingEdit{"TwoHoursLater", 2 * DateTime::OneHour, "Gym", KeptRings::At(2025, 3, 18, 19, 45),
                               KeptRings::At(2025, 3, 20, 19, 45)},
                      RingEdit{"AnHourEarlier", -DateTime::OneHour, "Gym", KeptRings::At(2025, 3, 18, 16, 45),
                               KeptRings::At(2025, 3, 20, 16, 45)},
                      RingEdit{"TitleOnly", 0.0, "Gym with Anna", KeptRings::At(2025, 3, 18, 17, 45),
                               KeptRings::At(2025, 3, 20, 17, 45)}),
    [](const ::testing::TestParamInfo<RingEdit>& edit) { return std::string(edit.param.name); });

}  // namespace
