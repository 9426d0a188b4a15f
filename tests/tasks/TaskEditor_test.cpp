#include "app/Forms.h"
#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "lang/uLanguages.h"
#include "reminders/ReminderWindows.h"
#include "reminders/uToDo.h"
#include "tasks/AfterStartDue.h"
#include "tasks/uNewToDo.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {

// The columns stored() reads back; the two moments are day counts, as DateTime::encode returns
// them, so one minute is 1/1440.
struct StoredTask {
    int mesType;
    double firstDT, showDT;
    QString title;
    int periodInt, periodType, elapseInt, elapseType;
};

class TaskEditorTest : public ::testing::Test {
protected:
    // Reads the row with the given key. EXPECT_FALSE only records a failure, so a missing key
    // still returns whatever the fields hold.
    StoredTask stored(qint32 tdid)
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("SELECT * FROM ToDo WHERE TDID = :TDID"));
        q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(tdid);
        q.open();
        EXPECT_FALSE(q.eof());
        return {int(q.field("MesType").asInteger()), q.field("FirstDT").asDateTime(), q.field("ShowDT").asDateTime(),
                q.field("Title").asString(), int(q.field("PeriodInt").asInteger()),
                int(q.field("PeriodType").asInteger()), int(q.field("ElapseInt").asInteger()),
                int(q.field("ElapseType").asInteger())};
    }

    // The key of the newest row, which the tests take as the row just saved; they expect 0 while
    // nothing has been saved.
    qint32 lastKey()
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("SELECT Max(TDID) AS K FROM ToDo"));
        q.open();
        return qint32(q.field("K").asInteger());
    }

    // Seeds a row without the editor: the title is always 'row', ElapseInt 1 and ElapseType 2, the
    // values the editor itself stores by default.
    qint32 insertRow(int mesType, double firstDT, double showDT, int periodInt = 0, int periodType = 0)
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, PeriodInt, PeriodType, ElapseInt, "
                             "ElapseType) VALUES (:M, :F, :S, 'row', :PI, :PT, 1, 2)"));
        q.param("M").setType(ParamType::Integer).setValue(mesType);
        q.param("F").setType(ParamType::DateTime).setValue(firstDT);
        q.param("S").setType(ParamType::DateTime).setValue(showDT);
        q.param("PI").setType(ParamType::Integer).setValue(periodInt);
        q.param("PT").setType(ParamType::Integer).setValue(periodType);
        q.execSQL();
        return lastKey();
    }

    // A new task "In N units after start", saved.
    qint32 saveAfterStart(int count, int unit)
    {
        // Unit is a combo index, so TaskRecord::Minutes and TaskRecord::Hours double as the index
        // to select.
        editor.OpenNewTask();
        editor.edTitle->setText(QStringLiteral("after start"));
        editor.rbAfterWinLoad->setChecked(true);
        editor.spAfterWinLoad->setValue(count);
        editor.cbAfterWinLoading->setCurrentIndex(unit);
        editor.bbOK->click();
        return lastKey();
    }

    // Members are built in declaration order: the folder and the scripted dialogs exist before the
    // data module, the forms need the data module, and the two window references need the forms.
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmCreateToDo& editor = forms.window<TfrmCreateToDo>();
    TfrmToDoList& list = forms.window<TfrmToDoList>();
    // Taken once, when the fixture is built; later SystemClock::setNow calls do not change it.
    const double now = SystemClock::nowDays();
};

TEST_F(TaskEditorTest, NewTaskAtExactTimeIsSavedAndArmsTheEngine)
{
    editor.OpenNewTask();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("NewToDo..."));
    editor.edTitle->setText(QStringLiteral("Call the dentist"));
    editor.dtpToDoTime->setTime(QTime(10, 15));
    editor.bbOK->click();

    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(editor.isVisible());
    const StoredTask task = stored(lastKey());
    // The date part is the clock's current day, so this expectation holds only while the clock
    // reads 14 March 2025.
    const double due = DateTime::encode(QDate(2025, 3, 14), QTime(10, 15));
    // MesType 0 marks a task still waiting; after its announcement it reads 10.
    EXPECT_EQ(task.mesType, 0);
    EXPECT_DOUBLE_EQ(task.firstDT, due);
    EXPECT_DOUBLE_EQ(task.showDT, due);
    EXPECT_EQ(task.title, QStringLiteral("Call the dentist"));
    EXPECT_EQ(task.periodInt, 0);
    EXPECT_EQ(task.elapseInt, 1);
    EXPECT_EQ(task.elapseType, 2);
    // The engine's next wake-up equals the new task's moment, which is what "arms" means here.
    EXPECT_DOUBLE_EQ(dm.NextShowDT, due);

    // Its time comes: the clock's next tick announces it once.
    ReminderWindows reminderWindows(dm);
    // Routes the data module's announcements into the reminder windows, so the scan below opens a
    // window per announced task.
    dm.Announce = [&reminderWindows](const Announcements& announced) { reminderWindows.Announce(announced); };
    bool timerOn = true;
    // One second past the due moment, so this scan is the first one that finds it due.
    SystemClock::setNow(QDateTime(QDate(2025, 3, 14), QTime(10, 15, 1)));
    // The callback reports whether the timer should keep running; it stays on.
    dm.RunTimerScan([&timerOn](bool on) { timerOn = on; });
    EXPECT_TRUE(timerOn);
    const std::vector<TfrmToDo*> reminders = reminderWindows.windows();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0]->lblTitle->text(), QStringLiteral("Call the dentist"));
    EXPECT_DOUBLE_EQ(reminders[0]->TaskTime, due);
    // Announcing marks the row with 10, which keeps it from being announced again.
    EXPECT_EQ(stored(lastKey()).mesType, 10);
}

TEST_F(TaskEditorTest, AfterStartOffsetsStoreDurationsAndReopenInTheirUnit)
{
    const struct {
        int count, unit;
        double firstDT;
        // 120 minutes reopens as 2 hours: a duration of whole hours is shown in hours even when
        // entered in minutes.
        int reopenedCount, reopenedUnit;
    } cases[] = {
        {90, TaskRecord::Minutes, 90.0 / 1440, 90, TaskRecord::Minutes},
        {2, TaskRecord::Hours, 2.0 / 24, 2, TaskRecord::Hours},
        {120, TaskRecord::Minutes, 120.0 / 1440, 2, TaskRecord::Hours},
        {45, TaskRecord::Minutes, 45.0 / 1440, 45, TaskRecord::Minutes},
    };
    for (const auto& c : cases) {
        const qint32 key = saveAfterStart(c.count, c.unit);
        const StoredTask task = stored(key);
        EXPECT_EQ(task.mesType, 3);
        // FirstDT holds only the offset, in days: 90 minutes is 90/1440 = 0.0625.
        EXPECT_NEAR(task.firstDT, c.firstDT, 1e-12);
        // ShowDT adds the offset to this system start, so the task comes due relative to the
        // current run.
        EXPECT_NEAR(task.showDT, c.firstDT + SystemStartTime(), 1e-9);

        editor.OpenTask(key);
        EXPECT_TRUE(editor.rbAfterWinLoad->isChecked());
        EXPECT_EQ(editor.spAfterWinLoad->value(), c.reopenedCount) << c.count;
        EXPECT_EQ(editor.cbAfterWinLoading->currentIndex(), c.reopenedUnit) << c.count;
        // Choosing the after-start option disables the time box and enables the offset spin box.
        EXPECT_FALSE(editor.dtpToDoTime->isEnabled());
        EXPECT_TRUE(editor.spAfterWinLoad->isEnabled());
        editor.close();
    }
    // Every whole number of hours reopens as hours, whatever the rounding of the stored value.
    for (int hours = 1; hours <= 72; ++hours) {
        // Round-trips every whole hour from 1 to 72 through the stored duration, so floating
        // rounding cannot make a whole hour reopen as minutes.
        const AfterStartOffset offset = OffsetFromDuration(DurationFromOffset(hours, TaskRecord::Hours));
        EXPECT_EQ(offset.count, hours);
        EXPECT_EQ(offset.unit, TaskRecord::Hours);
    }
}

TEST_F(TaskEditorTest, RepeatWithCountZeroIsAOneTimeTask)
{
    editor.OpenNewTask();
    editor.edTitle->setText(QStringLiteral("t"));
    editor.dtpToDoTime->setTime(QTime(11, 0));
    editor.chbRepeatEvery->setChecked(true);
    EXPECT_TRUE(editor.seRepeatEvery->isEnabled());
    editor.seRepeatEvery->setValue(0);
    // The combo index is one below the stored PeriodType: index 4 is stored as type 5.
    editor.cbRepeatEvery->setCurrentIndex(4);
    editor.bbOK->click();
    const StoredTask task = stored(lastKey());
    // A count of 0 stores PeriodInt 0, which the test takes as no repeat, while the unit is still
    // kept.
    EXPECT_EQ(task.periodInt, 0);
    EXPECT_EQ(task.periodType, 5);
}

TEST_F(TaskEditorTest, EditingATaskThatCameDueArmsItAgain)
{
    const double past = DateTime::encode(QDate(2025, 3, 13), QTime(8, 0, 5));
    // MesType 10, as after an announcement, and a moment already a day gone.
    const qint32 key = insertRow(10, past, past);
    editor.OpenTask(key);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("EditTask..."));
    EXPECT_EQ(editor.tag(), key);
    EXPECT_EQ(editor.dtpToDoTime->time(), QTime(8, 0, 5));
    editor.bbOK->click();
    // The passed-time check applies to new tasks only, so an edited task may keep a past moment.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "an edited task's moment is not checked";
    const StoredTask task = stored(key);
    // Saving resets MesType to 0, so the engine will consider the task again.
    EXPECT_EQ(task.mesType, 0);
    EXPECT_DOUBLE_EQ(task.showDT, past);
}

TEST_F(TaskEditorTest, EditShowsTheNextDueTimeAndTheRepeat)
{
    const double anchor = DateTime::encode(QDate(2025, 3, 1), QTime(7, 0));
    const double next = DateTime::encode(QDate(2025, 3, 15), QTime(7, 0));
    // FirstDT is the repeat's anchor and ShowDT the next occurrence; PeriodInt 2 with PeriodType
    // 4.
    const qint32 key = insertRow(0, anchor, next, 2, 4);
    editor.OpenTask(key);
    // The date box shows ShowDT, 15 March, not the anchor of 1 March.
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 3, 15));
    EXPECT_TRUE(editor.chbRepeatEvery->isChecked());
    EXPECT_EQ(editor.seRepeatEvery->value(), 2);
    // PeriodType 4 reopens as index 3, the same off-by-one as when saving.
    EXPECT_EQ(editor.cbRepeatEvery->currentIndex(), 3);
    EXPECT_EQ(editor.seActiveTime->value(), 1);
    // The seeded ElapseInt 1 and ElapseType 2 reopen as count 1 and index 1.
    EXPECT_EQ(editor.cbActiveTime->currentIndex(), 1);
}

TEST_F(TaskEditorTest, RefusedInputKeepsTheDialogOpenWithItsInput)
{
    // OK at once, with a title: the time box holds the moment the dialog was shown, which has
    // passed.
    SystemClock::setNow(SystemClock::now().addMSecs(400));
    editor.OpenNewTask();
    editor.edTitle->setText(QStringLiteral("Call the plumber"));
    // The moment in the time box now lies before the clock, so the save is refused with a warning.
    editor.bbOK->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Addition of new task"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("TimeOfTaskIsLessThanNow"));
    EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);

    // A title of spaces counts as no title; 23:00 passes the time check so only the title is
    // refused.
    editor.edTitle->setText(QStringLiteral("   "));
    editor.dtpToDoTime->setTime(QTime(23, 0));
    editor.bbOK->click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("InputTaskTitle"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.dtpToDoTime->time(), QTime(23, 0));
    // Neither refusal saved a row, and the dialog kept the time that was typed.
    EXPECT_EQ(lastKey(), 0);
}

TEST_F(TaskEditorTest, ToDoWhileEditingTurnsTheDialogIntoANewTaskKeepingTheShownFields)
{
    const double later = DateTime::encode(QDate(2025, 4, 2), QTime(12, 0));
    const qint32 key = insertRow(0, later, later);
    editor.OpenTask(key);
    // Reopening as a new task clears the key (tag 0) but leaves the shown title and date in place.
    editor.OpenNewTask();
    EXPECT_EQ(editor.tag(), 0);
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("row"));
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 4, 2));
    editor.bbOK->click();
    // OK inserts a new row rather than updating the edited one, so the key is one past the seeded
    // row.
    EXPECT_EQ(lastKey(), key + 1);
}

TEST_F(TaskEditorTest, TheTitlePromptIsAPlaceholderThatAnUntouchedTitleDoesNotSave)
{
    // Copies the shipped language files so the English and German texts below come from them.
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("English");
    editor.OpenNewTask();
    // The prompt is only a placeholder, so the title itself is empty and OK refuses it.
    EXPECT_TRUE(editor.edTitle->text().isEmpty());
    EXPECT_EQ(editor.edTitle->placeholderText(), QStringLiteral("Enter the title of the task..."));
    editor.dtpToDoTime->setTime(QTime(23, 0));
    editor.bbOK->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Enter the title of the task."));
    EXPECT_EQ(lastKey(), 0);

    // keyClicks types as a user would, so the title holds real text rather than the placeholder.
    QTest::keyClicks(editor.edTitle, QStringLiteral("Feed the cat"));
    editor.bbOK->click();
    EXPECT_EQ(stored(lastKey()).title, QStringLiteral("Feed the cat"));

    // The prompt follows a change of language; a typed title stays.
    editor.OpenNewTask();
    QTest::keyClicks(editor.edTitle, QStringLiteral("Katze"));
    CurrentLanguage = QStringLiteral("Deutsch");
    // Retranslates the open dialog: placeholder and caption change, typed text does not.
    TranslateForm(&editor);
    EXPECT_EQ(editor.edTitle->placeholderText(), QStringLiteral("Titel der Aufgabe eingeben..."));
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("Katze"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neue Aufgabe..."));
}

// The clock stands at 10:00 on 14 March 2025; the system started at `started`.
TEST(AfterStartDue, CountsFromThisSystemStartWithTheActiveTimeAndTheRepeat)
{
    const QDate day(2025, 3, 14);
    const auto at = [&day](int h, int m) { return DateTime::encode(day, QTime(h, m)); };
    // The system start is this moment minus `started` minutes; the due moment is that start plus
    // the offset.
    const double now = at(10, 0);
    struct Case {
        const char* what;
        int started;  // minutes before now
        int offsetMinutes;
        int repeatHours;  // 0: one-time
        int activeMinutes;
        AfterStartDue::When when;
        double moment;
    };
    // Traced: 13 minutes before 10:00 is 09:47, plus 30 is 10:17, still ahead. A start of 08:00
    // plus 30 is 08:30; an active time of 120 minutes lasts to 10:30, of 90 to exactly 10:00
    // (still counts), of 60 only to 09:30. Repeating: 08:00 plus 90 is 09:30, active for 60 to
    // 10:30, so at once; 08:30 active for 10 ends 08:40, and the hourly repeat moves on past
    // 09:30, then 09:40, to 10:30.
    const Case cases[] = {
        {"ahead", 13, 30, 0, 60, AfterStartDue::When::At, at(10, 17)},
        {"passed, still active", 120, 30, 0, 120, AfterStartDue::When::AtOnce, at(8, 30)},
        {"passed, active to this minute", 120, 30, 0, 90, AfterStartDue::When::AtOnce, at(8, 30)},
        {"passed and no longer active", 120, 30, 0, 60, AfterStartDue::When::AfterNextStart, at(8, 30)},
        {"repeating, passed, still active", 120, 90, 2, 60, AfterStartDue::When::AtOnce, at(9, 30)},
        {"repeating, passed, moves on", 120, 30, 1, 10, AfterStartDue::When::At, at(10, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRecord task;
        task.start = TaskRecord::Start::AfterSystemStart;
        task.afterStartCount = c.offsetMinutes;
        task.afterStartUnit = TaskRecord::Minutes;
        task.repeat = c.repeatHours > 0;
        task.repeatCount = c.repeatHours;
        // Unit indexes are one below the pt constants, as in the editor's combos.
        task.repeatUnitIndex = ptHours - 1;
        task.activeCount = c.activeMinutes;
        task.activeUnitIndex = ptMinutes - 1;
        const AfterStartDue due = NextAfterStartDue(task, now - c.started * DateTime::OneMinute, now);
        EXPECT_EQ(due.when, c.when);
        EXPECT_NEAR(due.moment, c.moment, 1e-9);
    }
}

TEST_F(TaskEditorTest, TheAfterStartChoiceTellsWhenTheTaskComesDue)
{
    folder.copyShipped(QStringLiteral("Languages"));
    CurrentLanguage = QStringLiteral("English");
    SystemClock::setNow(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    // 13 minutes of uptime puts the system start at 09:47.
    SystemClock::setUptimeMs(13 * 60 * 1000);
    editor.OpenNewTask();
    // The label stays empty until the after-start option is chosen.
    EXPECT_TRUE(editor.lbAfterStartDue->text().isEmpty());
    editor.rbAfterWinLoad->setChecked(true);
    // The default offset lands 30 minutes after 09:47, at 10:17, still ahead.
    EXPECT_EQ(editor.lbAfterStartDue->text(), QStringLiteral("Comes due at 10:17:00 (system start 09:47:00)."));
    editor.spAfterWinLoad->setValue(10);
    // An offset of 10 lands before 10:00, but the default active time still covers now.
    EXPECT_EQ(editor.lbAfterStartDue->text(), QStringLiteral("Comes due at once (system start 09:47:00)."));
    editor.seActiveTime->setValue(2);
    editor.cbActiveTime->setCurrentIndex(ptMinutes - 1);
    // Two minutes of activity end before 10:00, so the task waits for the next start.
    EXPECT_EQ(editor.lbAfterStartDue->text(),
              QStringLiteral("Missed since the system start at 09:47:00: comes due after the next system start."));
    editor.rbAtTime->setChecked(true);
    // Going back to a fixed time clears the label again.
    EXPECT_TRUE(editor.lbAfterStartDue->text().isEmpty());
}

// A task that repeats by an imported rule the repeat controls cannot show says so; saved with
// the repeat untouched, the rule stays as it was; with the repeat changed, the rule is replaced.
TEST_F(TaskEditorTest, AnImportedRuleTheRepeatCannotShowIsSaidAndKeptUntilTheRepeatChanges)
{
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    const QByteArray item = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
                            "BEGIN:VTODO\r\nUID:gym@other.example\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Gym\r\n"
                            "DTSTART:20250317T170000Z\r\nDUE:20250317T180000Z\r\n"
                            "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    // Imports a weekly rule on Mondays and Wednesdays, limited to 6 occurrences, which the
    // count-and-unit repeat controls cannot express.
    const std::optional<qint64> gym = bridge.saveCalendarText(item, ChangeOrigin::Import).rowId;
    ASSERT_TRUE(gym);
    // A plain weekly repeat seeded directly, to show the note stays empty when the controls can
    // express the rule.
    const qint32 plain = insertRow(0, now + 1, now + 1, 1, 4);

    editor.OpenTask(plain);
    EXPECT_TRUE(editor.lbKeptRepeat->text().isEmpty());
    editor.OpenTask(static_cast<qint32>(*gym));
    const QString note = editor.lbKeptRepeat->text();
    EXPECT_FALSE(note.isEmpty());
    editor.edTitle->setText(QStringLiteral("Gym, bring a towel"));
    editor.bbOK->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QByteArray text = bridge.calendarText(QStringLiteral("gym@other.example")).value_or(QByteArray());
    // iCalendar escapes the comma in text values, hence the backslash before it.
    EXPECT_TRUE(text.contains("SUMMARY:Gym\\, bring a towel")) << text.constData();
    // The rule's parts may come out in either order, so both forms are accepted.
    EXPECT_TRUE(text.contains("RRULE:FREQ=WEEKLY;COUNT=6;BYDAY=MO,WE") || text.contains("RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=6"))
        << text.constData();
    EXPECT_TRUE(text.contains("DTSTART:20250317T170000Z")) << text.constData();

    editor.OpenTask(static_cast<qint32>(*gym));
    EXPECT_EQ(editor.lbKeptRepeat->text(), note);
    editor.seRepeatEvery->setValue(2);
    // Touching the repeat changes the note, which now tells that the rule will be replaced.
    EXPECT_NE(editor.lbKeptRepeat->text(), note);
    EXPECT_FALSE(editor.lbKeptRepeat->text().isEmpty());
    editor.bbOK->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    text = bridge.calendarText(QStringLiteral("gym@other.example")).value_or(QByteArray());
    // Saving a changed repeat writes a rule from the controls: an interval of 2 and no weekday
    // list.
    EXPECT_FALSE(text.contains("BYDAY")) << text.constData();
    EXPECT_TRUE(text.contains("INTERVAL=2")) << text.constData();
}

// A to-do from another program without a date: listed without a time, never due; renamed here
// it stays without a date there too, and given a date here it is due then.
TEST_F(TaskEditorTest, AToDoWithoutADateStaysWithoutOneUntilTheUserGivesItOne)
{
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    const QByteArray item = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
                            "BEGIN:VTODO\r\nUID:fence@other.example\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Paint the fence\r\n"
                            "PRIORITY:5\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const std::optional<qint64> fence = bridge.saveCalendarText(item, ChangeOrigin::Import).rowId;
    ASSERT_TRUE(fence);
    const qint32 key = static_cast<qint32>(*fence);
    // An imported to-do without dates is stored as mtTask with NoNextShowDT, so it never comes
    // due.
    EXPECT_EQ(stored(key).mesType, mtTask);
    EXPECT_EQ(stored(key).showDT, NoNextShowDT);

    editor.OpenTask(key);
    editor.edTitle->setText(QStringLiteral("Paint the fence green"));
    editor.bbOK->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Renaming keeps it dateless: ShowDT stays NoNextShowDT and FirstDT stays null.
    EXPECT_EQ(stored(key).showDT, NoNextShowDT);
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("SELECT FirstDT FROM ToDo WHERE TDID = :TDID"));
        q.param(QStringLiteral("TDID")).setType(ParamType::Integer).setValue(key);
        q.open();
        EXPECT_TRUE(q.field("FirstDT").isNull());
    }
    QByteArray text = bridge.calendarText(QStringLiteral("fence@other.example")).value_or(QByteArray());
    EXPECT_TRUE(text.contains("SUMMARY:Paint the fence green")) << text.constData();
    // Fields the editor does not show, such as the priority, survive the save.
    EXPECT_TRUE(text.contains("PRIORITY:5")) << text.constData();
    EXPECT_FALSE(text.contains("DUE")) << text.constData();
    EXPECT_FALSE(text.contains("DTSTART")) << text.constData();

    editor.OpenTask(key);
    // Three days after the real current date, so the moment stays ahead of the clock.
    const QDate date = QDate::currentDate().addDays(3);
    editor.dtpToDoDate->setDate(date);
    editor.dtpToDoTime->setTime(QTime(9, 30));
    editor.bbOK->click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The first date given here becomes FirstDT, and the calendar text gains a due moment.
    EXPECT_EQ(stored(key).firstDT, DateTime::encode(date, QTime(9, 30)));
    text = bridge.calendarText(QStringLiteral("fence@other.example")).value_or(QByteArray());
    EXPECT_TRUE(text.contains("DUE")) << text.constData();
    EXPECT_TRUE(text.contains("PRIORITY:5")) << text.constData();
}

}  // namespace
