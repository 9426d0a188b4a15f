#include "tests/support/ReminderFixture.h"

#include "exchange/EditedRings.h"
#include "exchange/ItemBridge.h"
#include "exchange/KeptItems.h"
#include "exchange/KeptRing.h"
#include "exchange/ProgramContext.h"

#include "core/DateTime.h"
#include "lang/uLanguages.h"
#include "platform/LocaleFormats.h"
#include "store/TaskStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

// Imported items that ring at times their rows cannot hold ring at each of them, with the clock
// set; the engine takes the next time from the item's expansion.
class KeptRings : public ReminderFixture {
protected:
    KeptRings()
    {
        dataModule.NextKeptRing = [this](qint32 tdid, double after) { return NextKeptRing(dataModule.connVO, tdid, after); };
        dataModule.KeptRingItem = [this](qint32 tdid, double ring) { return KeptRingItem(dataModule.connVO, tdid, ring); };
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

// Postponed, the ring holds through an edit that leaves its occurrence where it was (a new
// title); an edit that moves the item rings where the item is now, never at the postponement.
class PostponedThenEdited : public KeptRings, public ::testing::WithParamInterface<bool> {};

TEST_P(PostponedThenEdited, HoldsUnlessTheEditMovesTheItem)
{
    const bool moved = GetParam();
    SetNow(At(2025, 3, 17, 7, 0));  // a Monday
    dataModule.PrepareAfterLoadTasks();
    const qint64 tdid = Import(Calendar("BEGIN:VTODO\r\nUID:gym@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                                        "DUE;TZID=Europe/Berlin:20250318T180000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\n"
                                        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Gym\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                                        "END:VTODO\r\n"));
    ASSERT_NE(tdid, 0);
    TickAt(At(2025, 3, 18, 17, 45, 5));
    ASSERT_EQ(Windows().size(), 1u);
    Windows().front()->btnPostpone10->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    KeptItems kept(dataModule.connVO);
    ASSERT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(At(2025, 3, 18, 17, 55)));

    SetNow(At(2025, 3, 18, 17, 50));
    const Formats::ToDoRow row = ItemBridge(dataModule.connVO, dataModule.stores, ProgramCalendarContext).toDoItem(tdid)->row;
    const double shift = moved ? 2 * DateTime::OneHour : 0.0;
    dataModule.stores.tasks.SaveTask({static_cast<qint32>(tdid), row.firstDT.value_or(0.0) + shift, row.showDT + shift,
                                      row.mesType, QStringLiteral("Gym with Anna"), row.comment, row.periodInt,
                                      row.periodType, row.elapseInt, row.elapseType},
                                     ChangeOrigin::User);
    const double next = moved ? At(2025, 3, 18, 19, 45) : At(2025, 3, 18, 17, 55);
    EXPECT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(next));
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, next);
    TickAt(At(2025, 3, 18, 17, 55, 5));
    TickAt(At(2025, 3, 18, 19, 45, 5));
    EXPECT_EQ(WindowTimes(), (std::vector<double>{moved ? At(2025, 3, 18, 19, 45) : At(2025, 3, 18, 17, 55)}));
    EXPECT_EQ(kept.nextRing(tdid), std::optional<std::optional<double>>(moved ? At(2025, 3, 20, 19, 45)
                                                                              : At(2025, 3, 20, 17, 45)));
}

INSTANTIATE_TEST_SUITE_P(Edits, PostponedThenEdited, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& moved) {
                             return std::string(moved.param ? "Moved" : "TitleOnly");
                         });

// The reminder of an imported item that rings by its alarms: what it is, at its own time, the
// alarm ringing before it.
struct ItemRing {
    const char* name;
    const char* component;
    double ring;
    const char* captionKey;
    KeptItemTime::Kind kind;
    double itemTime;
    const char* timeCaptionKey;
    double nextRing;
};

class KeptItemReminders : public KeptRings, public ::testing::WithParamInterface<ItemRing> {
protected:
    KeptItemReminders()
    {
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QStringLiteral("English");
    }

    // The ring at `ring` is announced once, as what the item is, showing its own time.
    void ExpectWindow(double ring)
    {
        const ItemRing& c = GetParam();
        ASSERT_EQ(Windows().size(), 1u);
        TfrmToDo& window = *Windows().front();
        EXPECT_EQ(window.windowTitle(), GetLangMessage(QString::fromLatin1(c.captionKey)));
        EXPECT_EQ(window.lblTaskTime->text(), GetLangMessage(QString::fromLatin1(c.timeCaptionKey)));
        EXPECT_EQ(window.lbTaskTime->text(),
                  c.kind == KeptItemTime::AllDay
                      ? QLocale().toString(DateTime::toDate(c.itemTime), LocaleFormats::longDateFormat())
                      : LocaleFormats::longDateLongTime(c.itemTime));
        // A postponement counts from the ring.
        EXPECT_DOUBLE_EQ(window.TaskTime, ring);
    }
};

// Announced at the alarm, with its caption and its time; postponed by five minutes, it comes
// again five minutes after the ring showing the same; shown again after a restart, the same;
// done, it rings next at the following occurrence's alarm, and nothing rings twice.
TEST_P(KeptItemReminders, NameWhatTheyAreAndShowTheirOwnTime)
{
    const ItemRing& c = GetParam();
    SetNow(c.ring - DateTime::OneHour);
    dataModule.PrepareAfterLoadTasks();
    const qint64 tdid = Import(Calendar(c.component));
    ASSERT_NE(tdid, 0);
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, c.ring);

    TickAt(c.ring + DateTime::OneMinute / 12);
    ExpectWindow(c.ring);
    Windows().front()->btnPostpone5->click();
    QCoreApplication::sendPostedEvents(&reminders, WM_TASKANSWER);
    ASSERT_TRUE(Windows().empty());
    const double postponed = c.ring + 5 * DateTime::OneMinute;
    EXPECT_DOUBLE_EQ(dataModule.NextShowDT, postponed);
    TickAt(postponed + DateTime::OneMinute / 12);
    ExpectWindow(postponed);

    CloseWindows();
    std::vector<Announcement> shown;
    TDataModule1 next;
    next.Announce = [&shown](const Announcements& announced) { shown.insert(shown.end(), announced.begin(), announced.end()); };
    next.MessageLookup = GetLangMessage;
    next.PrepareAfterLoadTasks();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0].task.Item);
    EXPECT_EQ(shown[0].task.Item->kind, c.kind);
    EXPECT_DOUBLE_EQ(shown[0].task.Item->time, c.itemTime);
    EXPECT_DOUBLE_EQ(shown[0].task.TaskTime, postponed);
    EXPECT_EQ(shown[0].caption, GetLangMessage(QString::fromLatin1(c.captionKey)));
    EXPECT_EQ(KeptItems(next.connVO).nextRing(tdid), std::optional<std::optional<double>>(c.nextRing));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeptItemReminders,
    ::testing::Values(
        ItemRing{"Appointment",
                 "BEGIN:VEVENT\r\nUID:team@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Team\r\n"
                 "DTSTART;TZID=Europe/Berlin:20250318T140000\r\nDTEND;TZID=Europe/Berlin:20250318T150000\r\n"
                 "RRULE:FREQ=WEEKLY;BYDAY=TU\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Team\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
                 "END:VEVENT\r\n",
                 KeptRings::At(2025, 3, 18, 13, 50), "Appointment", KeptItemTime::Appointment,
                 KeptRings::At(2025, 3, 18, 14, 0), "ReminderStarts", KeptRings::At(2025, 3, 25, 13, 50)},
        ItemRing{"AllDay",
                 "BEGIN:VEVENT\r\nUID:anna@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Anna's birthday\r\n"
                 "DTSTART;VALUE=DATE:20250320\r\nRRULE:FREQ=YEARLY\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Anna\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Anna\r\nTRIGGER:PT9H\r\nEND:VALARM\r\n"
                 "END:VEVENT\r\n",
                 KeptRings::At(2025, 3, 19), "Holidays", KeptItemTime::AllDay, KeptRings::At(2025, 3, 20),
                 "ReminderDay", KeptRings::At(2025, 3, 20, 9, 0)},
        ItemRing{"ToDo",
                 "BEGIN:VTODO\r\nUID:gym@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                 "DUE;TZID=Europe/Berlin:20250318T180000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Gym\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                 "END:VTODO\r\n",
                 KeptRings::At(2025, 3, 18, 17, 45), "RegularTask", KeptItemTime::ToDo,
                 KeptRings::At(2025, 3, 18, 18, 0), "ReminderDue", KeptRings::At(2025, 3, 20, 17, 45)}),
    [](const ::testing::TestParamInfo<ItemRing>& c) { return std::string(c.param.name); });

}  // namespace
