/*
 * GUI tests for the holiday editor (`TfrmNewHoliday`) and its list, run on `HolidayFixture`, whose
 * clock is set by `SetNow`, `TickAt` and the time passed to `SaveNew`. A test opens the editor
 * blank or through the list's Edit button, saves, and reads the row back with `Read` to check the
 * stored first date: the latest yearly occurrence at 00:00 not after the save time. Ticks then
 * drive the reminder: `showDT` and `dm.NextShowDT` say when notice begins, and each entry in
 * `announced` records one reminder. The last test imports an iCalendar event through `ItemBridge`
 * and checks that its rule survives editing until the date is changed.
 */
#include "core/DateTime.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "holidays/HolidayListModel.h"
#include "holidays/uNewHoliday.h"
#include "platform/LocaleFormats.h"
#include "tests/support/HolidayFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Adds two helpers: open a stored holiday the way a user would, and collect the times of announced
// reminders.
class HolidayEditorTest : public HolidayFixture {
protected:
    // Opens the holiday of that key from the holidays list, as its Edit button does.
    void EditFromList(qint32 tdid)
    {
        // The list is shown and refreshed so its model includes rows saved since it was last
        // filled.
        list.show();
        list.RefreshList();
        const auto& rows = list.model().rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].tdid == tdid)
                list.grToDoList->selectRow(row);
        }
        // Checks that the selection landed on the wanted key before Edit is pressed; a key with no
        // row fails here.
        ASSERT_EQ(list.model().tdidAt(list.currentRow()), tdid);
        list.tbEdit->click();
    }
    // Gives the `TaskTime` of each announcement, in the order they were announced.
    std::vector<double> AnnouncedTimes() const
    {
        std::vector<double> times;
        for (const Announcement& announcement : announced)
            times.push_back(announcement.task.TaskTime);
        return times;
    }
};

// The title a new holiday opens with. Saving it unchanged, even with spaces around it, is refused.
const QString Prompt = QStringLiteral("InputHolidayTitle...");

TEST_F(HolidayEditorTest, OpensForANewHolidayWithThePromptTodayAndOneDayOfNotice)
{
    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    EXPECT_TRUE(editor.isVisible());
    // The editor opens at a fixed size, with today's date from the fixture clock and one day of
    // notice.
    EXPECT_EQ(editor.size(), QSize(238, 263));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("NewHoliday..."));
    EXPECT_EQ(editor.tag(), 0);
    EXPECT_EQ(editor.edTitle->text(), Prompt);
    EXPECT_EQ(editor.edTitle->selectedText(), Prompt);
    EXPECT_EQ(editor.focusWidget(), editor.edTitle);
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 3, 14));
    EXPECT_TRUE(editor.cbRemind->isChecked());
    EXPECT_EQ(editor.seActiveTime->value(), 1);
    EXPECT_TRUE(editor.seActiveTime->isEnabled());
    EXPECT_TRUE(editor.memComment->toPlainText().isEmpty());

    // The Remind check box enables and disables the notice spin box.
    editor.cbRemind->click();
    EXPECT_FALSE(editor.seActiveTime->isEnabled());
    editor.cbRemind->click();
    EXPECT_TRUE(editor.seActiveTime->isEnabled());

    // Shown again, it starts afresh.
    editor.memComment->setPlainText(QStringLiteral("left over"));
    editor.cbRemind->setChecked(false);
    editor.bbCancel->click();
    EXPECT_FALSE(editor.isVisible());
    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    EXPECT_TRUE(editor.memComment->toPlainText().isEmpty());
    EXPECT_TRUE(editor.cbRemind->isChecked());
    EXPECT_TRUE(editor.seActiveTime->isEnabled());
}

// The holiday's latest occurrence at 00:00 not after the moment of saving, moved back a year at
// a time; a day clamped on the way stays clamped.
TEST_F(HolidayEditorTest, StoresTheLatestOccurrenceNotAfterNow)
{
    // Worked examples, with the time of saving as now. 25 December 2007 is after 10 October 2007,
    // so it goes back to 2006. 10 October chosen at 12:00 or exactly at 00:00 is not after now, so
    // it stays. 2031 steps back year by year to 2006. 1999 is already in the past and is kept. 29
    // February becomes 28 in a common year and does not return to 29.
    const struct {
        double now;
        QDate chosen;
        double firstDT;
    } cases[] = {
        {At(2007, 10, 10, 12, 0), QDate(2007, 12, 25), At(2006, 12, 25)},
        {At(2007, 10, 10, 12, 0), QDate(2007, 10, 10), At(2007, 10, 10)},
        {At(2007, 10, 10, 0, 0), QDate(2007, 10, 10), At(2007, 10, 10)},
        {At(2007, 10, 10, 12, 0), QDate(2007, 10, 11), At(2006, 10, 11)},
        {At(2007, 10, 10, 12, 0), QDate(2012, 3, 3), At(2007, 3, 3)},
        {At(2007, 10, 10, 12, 0), QDate(2031, 12, 24), At(2006, 12, 24)},
        {At(2007, 10, 10, 12, 0), QDate(1999, 5, 1), At(1999, 5, 1)},
        {At(2007, 10, 10, 12, 0), QDate(2008, 2, 29), At(2007, 2, 28)},
        {At(2008, 3, 1, 8, 0), QDate(2008, 2, 29), At(2008, 2, 29)},
        {At(2009, 10, 10, 12, 0), QDate(2012, 2, 29), At(2009, 2, 28)},
    };
    for (const auto& c : cases) {
        const QString title = c.chosen.toString(Qt::ISODate);
        const Stored holiday = Read(SaveNew(c.now, title, c.chosen, 3));
        EXPECT_EQ(holiday.firstDT, c.firstDT) << title.toStdString();
        // These codes are the same in every case; only `elapseInt` follows the notice days passed
        // to `SaveNew`.
        EXPECT_EQ(holiday.mesType, 2);
        EXPECT_EQ(holiday.title, title);
        EXPECT_EQ(holiday.periodInt, 1);
        EXPECT_EQ(holiday.periodType, 6);
        EXPECT_EQ(holiday.elapseInt, 3);
        EXPECT_EQ(holiday.elapseType, 3);
    }
}

// Entered on 13 December 2026 for the next day: stored in 2025, shown as 14 December 2026 by
// the editor, the list and the reminder; reopened and saved again it stays as stored.
TEST_F(HolidayEditorTest, EditorListAndReminderShowTheComingOccurrence)
{
    // A German locale makes the list show dates as `dd.MM`. It is restored at the end of the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 14 December 2026 is after the save time, so it is stored a year back. The editor and list
    // still show the coming occurrence.
    const qint32 key = SaveNew(At(2026, 12, 13, 10, 0), QStringLiteral("Anniversary"), QDate(2026, 12, 14), 1);
    EXPECT_EQ(Read(key).firstDT, At(2025, 12, 14));

    EditFromList(key);
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2026, 12, 14));
    EXPECT_EQ(list.model().index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("14.12"));
    editor.edTitle->setText(QStringLiteral("Our anniversary"));
    editor.bbOk->click();
    // Saving with the date untouched leaves the stored first date as it was.
    EXPECT_EQ(Read(key).firstDT, At(2025, 12, 14));

    // With one day of notice, notice began at 00:00 on the 13th, so the first tick after saving
    // announces.
    TickAt(At(2026, 12, 13, 10, 0, 1));
    EXPECT_EQ(AnnouncedTimes(), std::vector<double>{At(2026, 12, 14)});
    // The next year's announcement is for the next year's holiday.
    TickAt(At(2027, 12, 13, 0, 0, 1));
    EXPECT_EQ(AnnouncedTimes(), (std::vector<double>{At(2026, 12, 14), At(2027, 12, 14)}));
    QLocale::setDefault(QLocale::system());
}

// Saved on a leap day it is stored so; in a common year everything shows 28 February.
TEST_F(HolidayEditorTest, ALeapDayHolidayShowsOnTheLastDayOfFebruaryInACommonYear)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const qint32 key = SaveNew(At(2028, 2, 29, 8, 0), QStringLiteral("Leap day"), QDate(2028, 2, 29), 3);
    EXPECT_EQ(Read(key).firstDT, At(2028, 2, 29));
    // 2029 is a common year, so the editor, list and reminder all use 28 February.
    SetNow(At(2029, 1, 10, 12, 0));
    EditFromList(key);
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2029, 2, 28));
    EXPECT_EQ(list.model().index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("28.02"));
    editor.bbCancel->click();

    TickAt(At(2029, 1, 10, 12, 0, 1));
    TickAt(At(2029, 2, 26, 0, 0, 1));
    // The tick before the notice announces nothing, and the tick inside the notice announces
    // exactly once.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].task.TaskTime, At(2029, 2, 28));
    QLocale::setDefault(QLocale::system());
}

// Saved on 10 October 2007: 25 December 2007 with 3 days of notice.
TEST_F(HolidayEditorTest, ANewHolidayIsTimedByTheNextTickAndAnnouncedWhenItsNoticeBegins)
{
    const qint32 key = SaveNew(At(2007, 10, 10, 12, 0), QStringLiteral("Christmas"), QDate(2007, 12, 25), 3);
    // Saving leaves `NextShowDT` not after the save time, so the next tick schedules the new row.
    EXPECT_EQ(Read(key).firstDT, At(2006, 12, 25));
    EXPECT_LE(dm.NextShowDT, At(2007, 10, 10, 12, 0)) << "the next tick scans";

    TickAt(At(2007, 10, 10, 12, 0, 1));
    EXPECT_TRUE(announced.empty());
    // That first tick sets notice start to three days before 25 December and makes it the next
    // scheduled time.
    EXPECT_EQ(Read(key).showDT, At(2007, 12, 22));
    EXPECT_EQ(dm.NextShowDT, At(2007, 12, 22));

    TickAt(At(2007, 12, 21, 23, 59, 59));
    EXPECT_TRUE(announced.empty());
    TickAt(At(2007, 12, 22, 0, 0, 1));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].caption, QStringLiteral("Holidays"));
    EXPECT_EQ(announced[0].task.TDID, key);
    EXPECT_EQ(announced[0].task.Title, QStringLiteral("Christmas"));
    EXPECT_EQ(announced[0].task.TaskTime, At(2007, 12, 25));
    // After announcing, notice start moves to the next year, so the later tick inside the same
    // notice does not repeat the reminder.
    EXPECT_EQ(Read(key).showDT, At(2008, 12, 22));
    TickAt(At(2007, 12, 23, 9, 0));
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(HolidayEditorTest, AHolidaySavedDuringItsNoticeIsAnnouncedByTheNextTick)
{
    // Saved after its notice began on the 22nd, so the very next tick announces it.
    const qint32 key = SaveNew(At(2025, 12, 23, 10, 0), QStringLiteral("Christmas"), QDate(2025, 12, 25), 3);
    TickAt(At(2025, 12, 23, 10, 0, 1));
    EXPECT_EQ(AnnouncedTimes(), std::vector<double>{At(2025, 12, 25)});
    EXPECT_EQ(Read(key).showDT, At(2026, 12, 22));
}

// Moved from 25 December to 1 March: announced from 26 February, never on 22 December.
TEST_F(HolidayEditorTest, AnEditedHolidayIsAnnouncedForItsNewDateOnly)
{
    const qint32 key = SaveNew(At(2007, 10, 10, 12, 0), QStringLiteral("Moving day"), QDate(2007, 12, 25), 3);
    TickAt(At(2007, 10, 10, 12, 0, 1));
    ASSERT_EQ(Read(key).showDT, At(2007, 12, 22));

    SetNow(At(2007, 10, 15, 12, 0));
    EditFromList(key);
    EXPECT_EQ(editor.tag(), key);
    editor.dtpToDoDate->setDate(QDate(2008, 3, 1));
    editor.bbOk->click();
    // 1 March 2008 is after the save time, so it is stored a year back.
    EXPECT_EQ(Read(key).firstDT, At(2007, 3, 1));
    // `LastKey` is unchanged, so the edit updated the row instead of inserting one.
    EXPECT_EQ(LastKey(), key) << "no new row";

    TickAt(At(2007, 10, 15, 12, 0, 1));
    EXPECT_EQ(Read(key).showDT, At(2008, 2, 26));
    // Ticks inside the old December notice announce nothing.
    TickAt(At(2007, 12, 22, 0, 0, 1));
    TickAt(At(2007, 12, 24, 12, 0));
    EXPECT_TRUE(announced.empty());
    TickAt(At(2008, 2, 26, 0, 0, 1));
    EXPECT_EQ(AnnouncedTimes(), std::vector<double>{At(2008, 3, 1)});
}

// Within the notice, already announced: a new title keeps the announcement done; a longer
// notice re-times the holiday, which is announced for it once.
TEST_F(HolidayEditorTest, AnEditDuringTheNoticeAnnouncesAgainOnlyWhenTheNoticeChanged)
{
    const qint32 key = SaveNew(At(2007, 10, 10, 12, 0), QStringLiteral("Christmas"), QDate(2007, 12, 25), 3);
    TickAt(At(2007, 10, 10, 12, 0, 1));
    TickAt(At(2007, 12, 22, 0, 0, 1));
    ASSERT_EQ(announced.size(), 1u);

    SetNow(At(2007, 12, 23, 9, 0));
    EditFromList(key);
    editor.edTitle->setText(QStringLiteral("Christmas Eve dinner"));
    // Changing only the title keeps this year's announcement counted as done, and notice start
    // stays a year ahead.
    editor.bbOk->click();
    TickAt(At(2007, 12, 23, 9, 0, 1));
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Read(key).showDT, At(2008, 12, 22));

    EditFromList(key);
    // Five days of notice re-times the holiday: it is announced again with the new title, and
    // notice start becomes 25 − 5 = 20 December of the next year.
    editor.seActiveTime->setValue(5);
    editor.bbOk->click();
    TickAt(At(2007, 12, 23, 9, 0, 2));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].task.Title, QStringLiteral("Christmas Eve dinner"));
    EXPECT_EQ(Read(key).showDT, At(2008, 12, 20));
}

TEST_F(HolidayEditorTest, RemindClearedStoresNoNoticeAndReopensClearedWithOneDay)
{
    // A notice of 0 is stored as `elapseInt` 0. Reopened, Remind is cleared and the disabled spin
    // box shows 1.
    const qint32 silent = SaveNew(At(2025, 3, 14, 9, 30), QStringLiteral("Silent"), QDate(2025, 6, 1), 0);
    const qint32 noticed = SaveNew(At(2025, 3, 14, 9, 30), QStringLiteral("Noticed"), QDate(2025, 7, 1), 4,
                                   QStringLiteral("Bring flowers"));
    EXPECT_EQ(Read(silent).elapseInt, 0);

    EditFromList(silent);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("EditHoliday"));
    EXPECT_EQ(editor.tag(), silent);
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("Silent"));
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 6, 1));
    EXPECT_FALSE(editor.cbRemind->isChecked());
    EXPECT_EQ(editor.seActiveTime->value(), 1);
    EXPECT_FALSE(editor.seActiveTime->isEnabled());

    // Opened on another row while it is shown.
    EditFromList(noticed);
    EXPECT_EQ(editor.tag(), noticed);
    EXPECT_TRUE(editor.cbRemind->isChecked());
    EXPECT_EQ(editor.seActiveTime->value(), 4);
    EXPECT_TRUE(editor.seActiveTime->isEnabled());
    EXPECT_EQ(editor.memComment->toPlainText(), QStringLiteral("Bring flowers"));
}

TEST_F(HolidayEditorTest, StoresTheTitleAsTypedAndABlankDescriptionEmpty)
{
    // A description of only whitespace is stored as an empty string; any other description is
    // stored untrimmed, and so is the title.
    const struct {
        QString description;
        QString stored;
    } cases[] = {
        {QStringLiteral("   "), QString()},
        {QStringLiteral(" \n \t\n"), QString()},
        {QStringLiteral("  Gifts \n"), QStringLiteral("  Gifts \n")},
    };
    for (const auto& c : cases) {
        const Stored holiday = Read(SaveNew(At(2025, 3, 14, 9, 30), QStringLiteral("  Mother's day "),
                                            QDate(2025, 5, 11), 1, c.description));
        EXPECT_EQ(holiday.comment, c.stored) << c.description.toStdString();
        EXPECT_FALSE(holiday.commentIsNull) << "an empty text, not null";
        EXPECT_EQ(holiday.title, QStringLiteral("  Mother's day "));
    }
}

TEST_F(HolidayEditorTest, AMissingTitleOrTheUnchangedPromptIsRefused)
{
    // Empty, blank, the prompt and the prompt padded with spaces are all refused. Each shows one
    // warning, leaves the editor open and keeps the typed text.
    for (const QString& title :
         {QString(), QStringLiteral("   "), Prompt, QStringLiteral("  ") + Prompt + QStringLiteral(" ")}) {
        dialogs.clear();
        forms.window<TfrmNewHoliday>().OpenNewHoliday();
        editor.edTitle->setText(title);
        editor.bbOk->click();
        ASSERT_EQ(dialogs.shown().size(), 1) << title.toStdString();
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Edition of holiday list"));
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("InputHolidayTitle"));
        EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.edTitle->text(), title) << "the input stays";
    }
    // `LastKey` staying 0 shows no row was written by any attempt.
    EXPECT_EQ(LastKey(), 0);
}

TEST_F(HolidayEditorTest, TypedTitleAndReturnSaveEscapeCancels)
{
    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    QApplication::setActiveWindow(&editor);
    QTest::keyClicks(editor.edTitle, QStringLiteral("Birthday"));
    // Return saves, like OK; Escape later closes without saving, and the last row is still the
    // first title.
    QTest::keyClick(editor.edTitle, Qt::Key_Return);
    EXPECT_FALSE(editor.isVisible());
    ASSERT_NE(LastKey(), 0);
    EXPECT_EQ(Read(LastKey()).title, QStringLiteral("Birthday"));

    forms.window<TfrmNewHoliday>().OpenNewHoliday();
    QTest::keyClicks(editor.edTitle, QStringLiteral("Never saved"));
    QTest::keyClick(editor.edTitle, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Read(LastKey()).title, QStringLiteral("Birthday"));
}



// A holiday whose imported rule the date cannot show (the fourth Thursday of November) opens on
// its coming date by that rule and says so; saved with the date untouched, the rule stays; with
// another date, the holiday repeats every year on that date instead.
TEST_F(HolidayEditorTest, AnImportedRuleTheDateCannotShowIsSaidAndKeptUntilTheDateChanges)
{
    SetNow(At(2025, 3, 14, 10));
    // The bridge works on the fixture's connection and stores, so imported rows appear in the same
    // list.
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    // The rule is a yearly rule on the fourth Thursday of November, starting 26 November 2020,
    // which the date picker cannot show.
    const QByteArray item = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:thanks@other.example\r\nDTSTAMP:20200101T000000Z\r\n"
                            "SUMMARY:Thanksgiving\r\nDTSTART;VALUE=DATE:20201126\r\nDTEND;VALUE=DATE:20201127\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The returned row id is used as the holiday key for the list and editor.
    const std::optional<qint64> imported = bridge.saveCalendarText(item, ChangeOrigin::Import).rowId;
    ASSERT_TRUE(imported);
    const qint32 thanksgiving = static_cast<qint32>(*imported);
    const qint32 plain = SaveNew(At(2025, 3, 14, 10), QStringLiteral("Plain"), QDate(2025, 5, 1), 1);
    // The lambda re-reads the event as iCalendar text on each call, giving empty text if it is
    // missing.
    const auto exported = [&] {
        return bridge.calendarText(QStringLiteral("thanks@other.example")).value_or(QByteArray());
    };

    // The list shows the date the editor opens on.
    list.show();
    const QAbstractItemModel& model = list.model();
    QStringList dates;
    for (int row = 0; row < model.rowCount(); ++row)
        dates += model.index(row, HolidayListModel::FirstDT).data().toString();
    // The list shows the rule's 2025 date, 27 November, not the start date's 26th.
    EXPECT_TRUE(dates.contains(LocaleFormats::dayAndMonth(DateTime::fromDate(QDate(2025, 11, 27))))) << dates.join(u' ').toStdString();
    EXPECT_FALSE(dates.contains(LocaleFormats::dayAndMonth(DateTime::fromDate(QDate(2025, 11, 26))))) << dates.join(u' ').toStdString();

    EditFromList(plain);
    // A holiday without such a rule shows an empty note.
    EXPECT_TRUE(editor.lbKeptDate->text().isEmpty());
    editor.bbCancel->click();
    EditFromList(thanksgiving);
    // The fourth Thursday of November 2025, not the 26th the rule began on.
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 11, 27));
    const QString note = editor.lbKeptDate->text();
    EXPECT_FALSE(note.isEmpty());
    // The comment field keeps more than 30 pixels of height while the note is shown.
    EXPECT_GT(editor.memComment->height(), 30);
    editor.edTitle->setText(QStringLiteral("Thanksgiving dinner"));
    editor.bbOk->click();
    // Saving with the date untouched raises no dialog. The exported event keeps its rule and
    // original start, with only the summary changed.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QByteArray text = exported();
    EXPECT_TRUE(text.contains("SUMMARY:Thanksgiving dinner")) << text.constData();
    EXPECT_TRUE(text.contains("BYDAY=4TH")) << text.constData();
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20201126")) << text.constData();

    EditFromList(thanksgiving);
    EXPECT_EQ(editor.lbKeptDate->text(), note);
    // The note follows the picked date live: it changes for another date and returns when the
    // rule's date is picked again.
    editor.dtpToDoDate->setDate(QDate(2025, 11, 28));
    const QString replaced = editor.lbKeptDate->text();
    EXPECT_NE(replaced, note);
    EXPECT_FALSE(replaced.isEmpty());
    editor.dtpToDoDate->setDate(QDate(2025, 11, 27));
    EXPECT_EQ(editor.lbKeptDate->text(), note);
    editor.dtpToDoDate->setDate(QDate(2025, 11, 28));
    // Saving another date replaces the rule with a plain yearly one. 28 November 2025 is after the
    // current time, so the start goes back to 2024.
    editor.bbOk->click();
    text = exported();
    EXPECT_FALSE(text.contains("BYDAY")) << text.constData();
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20241128")) << text.constData();
    EXPECT_TRUE(text.contains("RRULE:FREQ=YEARLY\r\n")) << text.constData();

    // Replaced, the rule is the holiday's own: nothing kept to say.
    EditFromList(thanksgiving);
    // Now the rule is the holiday's own, the editor opens on its date with no note.
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2025, 11, 28));
    EXPECT_TRUE(editor.lbKeptDate->text().isEmpty());
}

}  // namespace
