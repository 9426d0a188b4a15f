#include "app/Forms.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "exchange/ItemBridge.h"
#include "exchange/ProgramContext.h"
#include "lang/uLanguages.h"
#include "schedule/ScheduleGrid.h"
#include "schedule/uSchedule.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <ostream>

namespace {

const QDate Friday(2025, 3, 14);  // the fixture's today, at 09:30

// One stored plan row as the tests compare it: its title, its start, and its length in half-hour
// slots. The defaulted equality lets whole lists be compared with EXPECT_EQ.
struct StoredPlan {
    QString title;
    QDateTime start;
    int slotCount;
    bool operator==(const StoredPlan&) const = default;
};

// Prints a plan as {title, ISO start, slots}, so a failed list comparison shows readable values.
std::ostream& operator<<(std::ostream& out, const StoredPlan& plan)
{
    return out << '{' << plan.title.toStdString() << ", " << plan.start.toString(Qt::ISODate).toStdString() << ", "
               << plan.slotCount << '}';
}

// Builds the local start time that stored rows are compared with; for example, at(Friday, 10, 0)
// is the start of slot 20.
QDateTime at(const QDate& date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute));
}

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window and its messages take their texts from the language files, so the files are
        // copied first.
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QStringLiteral("English");
    }
    void TearDown() override
    {
        // Tests that set a German or US locale change the process-wide default; restoring it keeps
        // the week starts and header texts of later tests unaffected.
        QLocale::setDefault(QLocale::system());
    }

    // Made on first use, so that a test can choose the locale first.
    TfrmSchedule& schedule() { return forms.window<TfrmSchedule>(); }
    ScheduleGrid& grid() { return *schedule().sgSchedule; }

    void addPlan(const QDate& date, int slot, int slotCount, const QString& title)
    {
        // SlotStart turns a slot number into a start time, so slot 20 on Friday is stored as
        // 10:00. The row goes straight to the store, and a window already showing must be rebuilt
        // (cbScheduleChange) to see it.
        dm.stores.tasks.InsertPlan(title, SlotStart(DateTime::fromDate(date), slot), slotCount, ChangeOrigin::User);
    }
    QList<StoredPlan> plans()
    {
        Query q(dm.connVO);
        // MesType = 1 limits the read to plans. Ordering by ShowDT and then TDID lists plans with
        // equal starts in the order they were inserted, so expected lists can be written in a
        // fixed order.
        q.add(QStringLiteral("SELECT Title, ShowDT, ElapseInt FROM ToDo WHERE MesType = 1 ORDER BY ShowDT, TDID"));
        QList<StoredPlan> result;
        for (q.open(); !q.eof(); q.next()) {
            // ElapseInt holds the length in slots and is narrowed to int for the comparison.
            result.append({q.field(QStringLiteral("Title")).asString(),
                           DateTime::toDateTime(q.field(QStringLiteral("ShowDT")).asDateTime()),
                           static_cast<int>(q.field(QStringLiteral("ElapseInt")).asInteger())});
        }
        return result;
    }

    void open()
    {
        // Showing and activating the window lets the key clicks and focus changes below reach the
        // grid and its editor.
        schedule().show();
        QApplication::setActiveWindow(&schedule());
    }
    void weekView()
    {
        // The view is changed by index, and then the change handler is called directly, which
        // rebuilds the grid for that view.
        schedule().cbSchedule->setCurrentIndex(TfrmSchedule::viWeek);
        schedule().cbScheduleChange();
    }
    QPoint centreOf(int slot, int column)
    {
        const QModelIndex index = grid().model()->index(slot, column);
        // Scrolling to the cell first keeps its rectangle inside the viewport; for a row outside
        // the visible part, the click would otherwise miss the grid.
        grid().scrollTo(index);
        return grid().visualRect(index).center();
    }
    void click(int slot, int column)
    {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, centreOf(slot, column));
    }
    // Both cells lie within one screenful of the grid.
    void drag(int fromSlot, int fromColumn, int toSlot, int toColumn)
    {
        const QPoint from = centreOf(fromSlot, fromColumn);
        // The target is not scrolled to, because scrolling would move the start point already
        // taken; this is why both cells must share one screenful.
        const QPoint to = grid().visualRect(grid().model()->index(toSlot, toColumn)).center();
        QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, from);
        // A move halfway between press and release gives the grid an intermediate drag event
        // before the final position, as a real mouse would.
        QTest::mouseMove(grid().viewport(), (from + to) / 2);
        QTest::mouseMove(grid().viewport(), to);
        QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, to);
    }
    // The title editor is the widget placed on the current cell during an entry. It is null
    // whenever no title is being typed, which tests use to check that an entry ended.
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(grid().indexWidget(grid().currentIndex())); }
    void typeTitle(const QString& title)
    {
        QLineEdit* line = editor();
        // ASSERT_NE returns only from this helper, not from the test, so the calling test goes on
        // with its own checks.
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, title);
    }
    void pressInEditor(Qt::Key key)
    {
        QLineEdit* line = editor();
        ASSERT_NE(line, nullptr);
        QTest::keyClick(line, key);
        // Processing events lets the editor finish handling the key, such as writing the plan,
        // before the test checks the result.
        QCoreApplication::processEvents();
    }
    void expectOneMessage(const QString& caption, const char* key, Dialogs::Icon icon)
    {
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().caption, caption);
        // Besides caption and icon, the text must be the translated message and must differ from
        // its key, so a key missing from the language file fails here.
        EXPECT_EQ(dialogs.shown().first().text, GetLangMessage(QString::fromLatin1(key)));
        EXPECT_NE(dialogs.shown().first().text, QString::fromLatin1(key));
        EXPECT_EQ(dialogs.shown().first().icon, icon);
        // Clearing the messages lets the next check start from none.
        dialogs.clear();
    }
    QString cellText(int slot, int column) { return grid().item(slot, column)->text(); }

    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
};

// A new plan is confirmed by the next click on the grid or by Enter.
class NewPlan : public ScheduleTest, public ::testing::WithParamInterface<bool> {
protected:
    void confirm()
    {
        // The parameter picks how the entry is confirmed: true presses Enter in the editor, and
        // false clicks slot 30 (15:00), away from the entry.
        if (GetParam())
            pressInEditor(Qt::Key_Return);
        else
            click(30, 1);
    }
};

TEST_P(NewPlan, OneCellMakesAPlanOfOneSlotThere)
{
    open();
    // Slot 20 is 10:00. The placeholder comes selected, so the typed title replaces it.
    click(20, 1);
    schedule().tbNew->click();
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esTypingNewTitle);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("Input title"));
    typeTitle(QStringLiteral("Dentist"));
    confirm();
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Dentist", at(Friday, 10, 0), 1}}));
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    // A one-slot plan is marked smSingle, and the editor is gone once the entry ends.
    EXPECT_EQ(schedule().mark(20, 1), smSingle);
    EXPECT_EQ(cellText(20, 1), QStringLiteral("Dentist"));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_P(NewPlan, DraggedSlotsMakeOnePlanOverAllOfThem)
{
    open();
    // Dragging from slot 16 to slot 19 selects four half hours from 8:00; the title is stored
    // without its surrounding blanks.
    drag(16, 1, 19, 1);
    schedule().tbNew->click();
    typeTitle(QStringLiteral("  Gym  "));
    confirm();
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Gym", at(Friday, 8, 0), 4}}));
    // The marks run from the slot above the plan to the slot below it: free, smFirst, smInner
    // twice, smLast, free.
    const SlotMark expected[] = {smFree, smFirst, smInner, smInner, smLast, smFree};
    for (int slot = 15; slot <= 20; ++slot)
        EXPECT_EQ(schedule().mark(slot, 1), expected[slot - 15]) << slot;
}

// Each NewPlan test runs twice, once confirmed by Enter and once by a click.
INSTANTIATE_TEST_SUITE_P(ByClickOrEnter, NewPlan, ::testing::Bool());

// The start the window writes meets the day's statement and the rewrite far from day 0 too.
TEST_F(ScheduleTest, PlansFarFromDayZeroShowInTheirSlotAndCanBeEdited)
{
    open();
    // One date long before and one long after the usual range. Each plan is made at slot 47
    // (23:30) and then moved to slot 19 (9:30).
    for (const QDate& date : {QDate(1901, 6, 30), QDate(2078, 1, 2)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        schedule().dtpSchedule->setDate(date);
        click(47, 1);
        schedule().tbNew->click();
        typeTitle(QStringLiteral("Far"));
        pressInEditor(Qt::Key_Return);
        EXPECT_EQ(schedule().mark(47, 1), smSingle);
        // The edit picks the plan at slot 47 and waits for new slots. It takes the single click on
        // slot 19 as those slots and keeps the title, so Enter writes the move.
        click(47, 1);
        schedule().tbEdit->click();
        click(19, 1);
        pressInEditor(Qt::Key_Return);
        EXPECT_EQ(schedule().mark(47, 1), smFree);
        EXPECT_EQ(schedule().mark(19, 1), smSingle);
    }
    // Each moved plan sits at 9:30 on its own date, with one row per date.
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Far", at(QDate(1901, 6, 30), 9, 30), 1},
                                          {"Far", at(QDate(2078, 1, 2), 9, 30), 1}}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ScheduleTest, NewOnSlotsTouchingAPlanIsRefused)
{
    // Lunch covers slots 22 and 23 (11:00 to 12:00). The drag from 18 to 22 shares only slot 22
    // with it and is still refused.
    addPlan(Friday, 22, 2, QStringLiteral("Lunch"));
    open();
    drag(18, 1, 22, 1);
    schedule().tbNew->click();
    expectOneMessage(QStringLiteral("Addition of plan"), "SelectedIntervalConsistsExistingPlan",
                     Dialogs::Icon::Information);
    // A refused New starts no entry, opens no editor and writes nothing.
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(plans().size(), 1);
}

TEST_F(ScheduleTest, AnEmptyTitleOrTheUntouchedPlaceholderWritesNothing)
{
    open();
    // Three ways to end up with no real title: leaving the selected placeholder as it is, typing
    // only blanks, or deleting the placeholder.
    enum class Typing { Nothing, Blanks, Erased };
    for (const Typing typing : {Typing::Nothing, Typing::Blanks, Typing::Erased}) {
        SCOPED_TRACE(static_cast<int>(typing));
        click(20, 1);
        schedule().tbNew->click();
        if (typing == Typing::Blanks)
            typeTitle(QStringLiteral("   "));
        else if (typing == Typing::Erased)
            pressInEditor(Qt::Key_Delete);
        // Each way is confirmed by a click away from the entry. Each gives the one information
        // message, leaves no selected range (rangeTop -1) and leaves the cell empty.
        click(30, 1);
        expectOneMessage(QStringLiteral("Addition of plan"), "YouHaventInputedTitleOfPlan",
                         Dialogs::Icon::Information);
        EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
        EXPECT_EQ(schedule().rangeTop(), -1);
        EXPECT_EQ(cellText(20, 1), QString());
    }
    EXPECT_TRUE(plans().isEmpty());
}

TEST_F(ScheduleTest, EscapeAbandonsTheEntryAndOnlyThenClosesTheWindow)
{
    open();
    click(20, 1);
    schedule().tbNew->click();
    typeTitle(QStringLiteral("Never"));
    // Escape in the editor drops the typed title and ends the entry, but the window stays open.
    pressInEditor(Qt::Key_Escape);
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    EXPECT_EQ(cellText(20, 1), QString());
    EXPECT_TRUE(schedule().isVisible());

    addPlan(Friday, 24, 1, QStringLiteral("Kept"));
    // The plan was stored while the window was open, so the grid is rebuilt to show it at slot 24
    // (12:00).
    schedule().cbScheduleChange();
    click(24, 1);
    schedule().tbEdit->click();
    // While an edit waits for slots, no editor exists, so Escape goes to the grid. It ends the
    // edit and again keeps the window open.
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    EXPECT_TRUE(schedule().isVisible());

    // Only an Escape with no entry in progress hides the window, and none of the Escapes changed
    // the stored plan.
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_FALSE(schedule().isVisible());
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Kept", at(Friday, 12, 0), 1}}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// One locale, with the first day the week of Sunday 16 March 2025 must start on, and the header
// text expected over the first day column.
struct WeekCase {
    QLocale locale;
    QDate start;
    const char* firstTitle;
};

// Names each parameter in test output by its locale name, such as de_DE.
void PrintTo(const WeekCase& c, std::ostream* out)
{
    *out << c.locale.name().toStdString();
}

class WeekStart : public ScheduleTest, public ::testing::WithParamInterface<WeekCase> {};

// On a Sunday: a Monday-first locale shows the week from the Monday before, a Sunday-first
// locale the week from that Sunday.
TEST_P(WeekStart, FollowsTheLocalesFirstDayOfTheWeek)
{
    // The default locale is set before schedule() first makes the window, so the window uses it
    // from the start.
    QLocale::setDefault(GetParam().locale);
    const QDate sunday(2025, 3, 16);
    addPlan(sunday, 10, 1, QStringLiteral("Brunch"));
    open();
    schedule().dtpSchedule->setDate(sunday);
    weekView();
    EXPECT_EQ(schedule().weekStart(), GetParam().start);
    // Eight columns: the time column and seven days.
    ASSERT_EQ(grid().columnCount(), 8);
    EXPECT_EQ(grid().horizontalHeaderItem(1)->text(), QString::fromUtf8(GetParam().firstTitle));
    // Column 0 holds the times, so the Sunday's column is its distance from the week start plus
    // one: 6 + 1 = 7 for the Monday-first case and 0 + 1 = 1 for the Sunday-first case.
    const int sundayColumn = static_cast<int>(GetParam().start.daysTo(sunday)) + 1;
    EXPECT_EQ(schedule().mark(10, sundayColumn), smSingle);
    EXPECT_EQ(cellText(10, sundayColumn), QStringLiteral("Brunch"));
}

// The German case expects the week from Monday 10 March and the US case the week from Sunday 16
// March. The leading blank in each title is part of the expected header text.
INSTANTIATE_TEST_SUITE_P(Locales, WeekStart,
                         ::testing::Values(WeekCase{QLocale(QLocale::German, QLocale::Germany), QDate(2025, 3, 10),
                                                    " 10 März"},
                                           WeekCase{QLocale(QLocale::English, QLocale::UnitedStates),
                                                    QDate(2025, 3, 16), " Mar 16"}));

TEST_F(ScheduleTest, AClickInTheWeekViewPicksItsDayAndSelectsThePlanUnderIt)
{
    // A Monday-first locale puts Monday 10 March in column 1, so Wednesday 12 March is column 3.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate wednesday(2025, 3, 12);
    addPlan(wednesday, 18, 3, QStringLiteral("Course"));
    open();
    weekView();
    EXPECT_EQ(schedule().weekStart(), QDate(2025, 3, 10));
    // A click inside the plan (slots 18 to 20) sets the date to that column's day without moving
    // the shown week, and it selects the whole plan.
    click(19, 3);
    EXPECT_EQ(schedule().dtpSchedule->date(), wednesday);
    EXPECT_EQ(schedule().weekStart(), QDate(2025, 3, 10));
    EXPECT_EQ(schedule().rangeTop(), 18);
    EXPECT_EQ(schedule().rangeBottom(), 20);
    // A click on a free slot clears the selected range.
    click(25, 3);
    EXPECT_EQ(schedule().rangeTop(), -1);
}

TEST_F(ScheduleTest, TheDayViewAfterTheWeekViewShowsAnyDateOfThatWeek)
{
    const QDate wednesday(2025, 3, 12);
    addPlan(wednesday, 4, 1, QStringLiteral("Early"));
    open();
    weekView();
    // Back in the day view, the grid has only the time and plan columns and shows the date kept
    // from before, Friday. Wednesday's early plan appears only once the date is set to Wednesday.
    schedule().cbSchedule->setCurrentIndex(TfrmSchedule::viDay);
    schedule().cbScheduleChange();
    EXPECT_EQ(grid().columnCount(), 2);
    EXPECT_EQ(schedule().mark(4, 1), smFree);
    schedule().dtpSchedule->setDate(wednesday);
    EXPECT_EQ(schedule().mark(4, 1), smSingle);
    EXPECT_EQ(cellText(4, 1), QStringLiteral("Early"));
    EXPECT_EQ(grid().horizontalHeaderItem(1)->text(), QStringLiteral("Plan"));
    EXPECT_EQ(grid().horizontalHeaderItem(0)->text(), QStringLiteral("Time"));
}

TEST_F(ScheduleTest, DeleteRemovesEveryPlanStartingWhereTheCurrentPlanStarts)
{
    // Two plans start at slot 20 (10:00), one three slots long and one a single slot long; a third
    // plan starts at 12:00.
    addPlan(Friday, 20, 3, QStringLiteral("Twice"));
    addPlan(Friday, 20, 1, QStringLiteral("Twice again"));
    addPlan(Friday, 24, 1, QStringLiteral("Other"));
    open();
    // Slot 22 lies only in the three-slot plan, yet both plans starting at slot 20 are removed,
    // and no message is shown.
    click(22, 1);
    schedule().tbDelete->click();
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Other", at(Friday, 12, 0), 1}}));
    EXPECT_EQ(schedule().mark(20, 1), smFree);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Slot 21 is free now, so Delete finds no plan and only reports that.
    click(21, 1);
    schedule().tbDelete->click();
    expectOneMessage(QStringLiteral("Plan deletion"), "SelectAnyPlan", Dialogs::Icon::Information);
    EXPECT_EQ(plans().size(), 1);
}

// The day of the current cell's column counts, even when the keyboard moved there.
TEST_F(ScheduleTest, DeleteInTheWeekViewTakesTheDayOfTheCurrentColumn)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addPlan(QDate(2025, 3, 10), 20, 1, QStringLiteral("Monday"));
    addPlan(QDate(2025, 3, 11), 20, 1, QStringLiteral("Tuesday"));
    open();
    weekView();
    click(20, 1);
    // The mouse picks Monday's column and the arrow key then moves to Tuesday's, so the test shows
    // that Delete uses the current cell's column rather than the last clicked one.
    QTest::keyClick(&grid(), Qt::Key_Right);
    ASSERT_EQ(grid().currentColumn(), 2);
    schedule().tbDelete->click();
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Monday", at(QDate(2025, 3, 10), 10, 0), 1}}));
}

TEST_F(ScheduleTest, EditMovesThePlanToTheSlotsMarkedNext)
{
    addPlan(Friday, 20, 2, QStringLiteral("Call"));
    open();
    // A click anywhere inside the plan selects it for editing.
    click(21, 1);
    schedule().tbEdit->click();
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esWaitingForSlots);
    drag(21, 1, 23, 1);  // overlapping its own slots is fine
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esTypingEditedTitle);
    // The current cell moves to the top of the newly marked slots, and the editor offers the old
    // title.
    EXPECT_EQ(grid().currentRow(), 21);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("Call"));
    // The expected result shows that the typed text replaces the offered title rather than adding
    // to it.
    typeTitle(QStringLiteral("Call back"));
    click(30, 1);
    // The plan now starts at slot 21 (10:30) and spans the three marked slots; its old first slot
    // is free.
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Call back", at(Friday, 10, 30), 3}}));
    EXPECT_EQ(schedule().mark(20, 1), smFree);
    EXPECT_EQ(schedule().mark(21, 1), smFirst);
}

TEST_F(ScheduleTest, EditOntoAnotherPlansSlotsIsRefusedAndWaitsForOtherSlots)
{
    addPlan(Friday, 20, 2, QStringLiteral("Call"));
    addPlan(Friday, 24, 2, QStringLiteral("Meeting"));
    open();
    click(20, 1);
    schedule().tbEdit->click();
    // Slots 22 to 24 reach into Meeting at slot 24, so the marking is refused. The edit keeps
    // waiting for other slots, with no editor.
    drag(22, 1, 24, 1);
    expectOneMessage(QStringLiteral("Edition plan"), "SelectedIntervalConsistsExistingPlan",
                     Dialogs::Icon::Information);
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esWaitingForSlots);
    EXPECT_EQ(editor(), nullptr);

    // The single free slot 27 (13:30) is accepted, and the plan keeps its title but becomes one
    // slot long. Rows are listed by start, so Meeting comes first.
    click(27, 1);
    pressInEditor(Qt::Key_Return);
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Meeting", at(Friday, 12, 0), 2}, {"Call", at(Friday, 13, 30), 1}}));
}

TEST_F(ScheduleTest, EditWithoutASelectedPlanOrDuringAnEntryIsRefused)
{
    addPlan(Friday, 20, 1, QStringLiteral("Call"));
    open();
    // Slot 22 is free, so Edit finds no plan and shows a warning.
    click(22, 1);
    schedule().tbEdit->click();
    expectOneMessage(QStringLiteral("Edition plan"), "FirstSelectAnyPlan", Dialogs::Icon::Warning);
    // New on the free slot starts an entry. Edit during that entry gives the same warning, and the
    // new entry goes on.
    schedule().tbNew->click();
    schedule().tbEdit->click();
    expectOneMessage(QStringLiteral("Edition plan"), "FirstSelectAnyPlan", Dialogs::Icon::Warning);
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esTypingNewTitle);
}

// Slots marked in another day's column move the plan to that day.
TEST_F(ScheduleTest, EditInTheWeekViewMovesThePlanToTheDayItsSlotsWereMarkedOn)
{
    // In a Monday-first week, Friday 14 March is column 5 and Thursday 13 March is column 4.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    addPlan(Friday, 20, 2, QStringLiteral("Call"));
    open();
    weekView();
    click(20, 5);
    schedule().tbEdit->click();
    // One click in Thursday's column marks the new slot, so the plan moves a day back and shrinks
    // to one slot.
    click(20, 4);
    pressInEditor(Qt::Key_Return);
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Call", at(QDate(2025, 3, 13), 10, 0), 1}}));
    EXPECT_EQ(schedule().mark(20, 4), smSingle);
    EXPECT_EQ(schedule().mark(20, 5), smFree);
}

TEST_F(ScheduleTest, ChangingTheDateOrViewEndsAnEntryUnwritten)
{
    addPlan(Friday, 24, 1, QStringLiteral("Kept"));
    open();
    click(20, 1);
    schedule().tbNew->click();
    typeTitle(QStringLiteral("Lost"));
    // Changing the date ends the new entry without writing the typed title, and it removes the
    // editor.
    schedule().dtpSchedule->setDate(Friday.addDays(1));
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    EXPECT_EQ(editor(), nullptr);

    schedule().dtpSchedule->setDate(Friday);
    click(24, 1);
    schedule().tbEdit->click();
    // Switching the view ends an edit that is waiting for slots. The click after it is an ordinary
    // click, not the slots of that edit.
    weekView();
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    click(20, 2);
    EXPECT_EQ(schedule().entryState(), TfrmSchedule::esIdle);
    EXPECT_EQ(plans(), QList<StoredPlan>({{"Kept", at(Friday, 12, 0), 1}}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ScheduleTest, ASelectionOverSeveralDaysKeepsOnlyItsLeftmostDay)
{
    open();
    weekView();
    // Dragging across columns 3 to 5 in either direction gives the same selection: rows 20 to 23
    // of column 3 only. QRect takes columns as x and rows as y.
    for (const auto& [from, to] : {std::pair(3, 5), std::pair(5, 3)}) {
        drag(20, from, 23, to);
        EXPECT_EQ(grid().selectedBlock(), QRect(QPoint(3, 20), QPoint(3, 23))) << from << " to " << to;
        EXPECT_EQ(grid().currentColumn(), 3);
    }
}

TEST_F(ScheduleTest, HoveringAnySlotOfAPlanShowsItsTitle)
{
    addPlan(Friday, 18, 3, QStringLiteral("Course"));
    open();
    const struct {
        int slot;
        const char* tip;
    } cases[] = {{19, "Course"}, {22, ""}, {20, "Course"}, {18, "Course"}, {17, ""}};
    for (const auto& c : cases) {
        QTest::mouseMove(grid().viewport(), centreOf(c.slot, 1));
        EXPECT_EQ(grid().toolTip(), QString::fromLatin1(c.tip)) << c.slot;
    }
}

TEST_F(ScheduleTest, ShowingMakesTheCurrentHalfHourCurrentAndKeepsDateAndView)
{
    open();
    // At the fixture's 09:30 the current row is slot 19. The grid is scrolled so that slot 24
    // shows whole and slot 0 is out of view.
    EXPECT_EQ(grid().currentRow(), 19);
    const QRect visible = grid().viewport()->rect();
    EXPECT_TRUE(visible.contains(grid().visualRect(grid().model()->index(24, 1))));
    EXPECT_FALSE(visible.contains(grid().visualRect(grid().model()->index(0, 1)).center()));

    schedule().dtpSchedule->setDate(Friday.addDays(3));
    weekView();
    schedule().hide();
    // The window is hidden and then shown again at 22:10, so the current row becomes slot 44
    // (22:00); the chosen Monday and the week view stay.
    SystemClock::setNow(at(Friday, 22, 10));
    // This plan is stored while the window is hidden. The free marks below show that showing the
    // window again does not read the rows again.
    addPlan(Friday.addDays(3), 2, 1, QStringLiteral("Unseen until read"));
    open();
    EXPECT_EQ(grid().currentRow(), 44);
    EXPECT_EQ(schedule().dtpSchedule->date(), Friday.addDays(3));
    ASSERT_EQ(grid().columnCount(), 8);
    for (int column = 1; column < 8; ++column)
        EXPECT_EQ(schedule().mark(2, column), smFree) << column;
}

// Opened on a plan's day (the day overview's double click), in either view: the plan selected
// and wholly in view; on a free slot, that slot.
TEST_F(ScheduleTest, ShowingADayBringsThePlanIntoViewAndSelectsIt)
{
    addPlan(Friday.addDays(10), 40, 4, QStringLiteral("Evening class"));
    // The first pass runs in the day view, where ShowDay also shows the window; the second pass
    // runs hidden and in the week view.
    for (const bool week : {false, true}) {
        if (week) {
            weekView();
            schedule().hide();
        }
        // Slot 42 lies inside the plan that runs from slot 40 (20:00) to slot 43, so the whole
        // plan is selected.
        schedule().ShowDay(Friday.addDays(10), 42);
        EXPECT_TRUE(schedule().isVisible());
        EXPECT_EQ(schedule().dtpSchedule->date(), Friday.addDays(10));
        // In the week view, the column is the day's distance from the week start plus one.
        const int column = week ? static_cast<int>(schedule().weekStart().daysTo(Friday.addDays(10))) + 1 : 1;
        EXPECT_EQ(grid().currentColumn(), column);
        EXPECT_EQ(schedule().rangeTop(), 40);
        EXPECT_EQ(schedule().rangeBottom(), 43);
        const QRect visible = grid().viewport()->rect();
        for (int slot = 40; slot <= 43; ++slot)
            EXPECT_TRUE(visible.contains(grid().visualRect(grid().model()->index(slot, column)))) << slot;
    }
    // On a day without a plan, nothing is selected, and the requested slot becomes current and is
    // scrolled into view.
    schedule().ShowDay(Friday.addDays(11), 2);
    EXPECT_EQ(schedule().rangeTop(), -1);
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_TRUE(grid().viewport()->rect().contains(grid().visualRect(grid().currentIndex())));
}

// The pixels of a cell, as the grid paints it: its frame and the selected plan's highlight.
class ScheduleDrawing : public ScheduleTest {
protected:
    QRect cell(int slot, int column)
    {
        // Using one pixel less than the column width and row height keeps the right and bottom
        // edges on the cell's own pixels.
        return QRect(grid().columnViewportPosition(column), grid().rowViewportPosition(slot),
                     grid().columnWidth(column) - 1, grid().rowHeight(slot) - 1);
    }
    // Grabs the viewport as it is painted now and reads one pixel, so each call reflects any state
    // changed since the last call.
    QRgb pixel(const QPoint& point) { return grid().viewport()->grab().toImage().pixel(point); }
};

TEST_F(ScheduleDrawing, FramesEveryPlanAsOneBoxAndHighlightsTheSelectedOne)
{
    // The expected colours of a plan's frame, the selected plan's fill, and the fill during an
    // entry.
    const QRgb frame = qRgb(74, 87, 2), idle = qRgb(213, 245, 150), entry = qRgb(128, 128, 128);
    addPlan(Friday, 18, 1, QStringLiteral("One"));
    addPlan(Friday, 20, 3, QStringLiteral("Three"));
    open();
    const QRect single = cell(18, 1), inner = cell(21, 1), last = cell(22, 1);
    const int right = single.x() + single.width(), bottom = single.y() + single.height();
    // The one-slot plan is framed on all four sides, checked one pixel inside each edge.
    EXPECT_EQ(pixel({single.x() + 1, single.y() + 6}), frame);
    EXPECT_EQ(pixel({right - 1, single.y() + 6}), frame);
    EXPECT_EQ(pixel({single.x() + 20, single.y() + 1}), frame);
    EXPECT_EQ(pixel({single.x() + 20, bottom - 1}), frame);
    // Inside a longer plan only the sides are framed: slot 21 has no top line, and only the last
    // slot 22 has a bottom line.
    EXPECT_EQ(pixel({inner.x() + 1, inner.y() + 6}), frame);
    EXPECT_NE(pixel({inner.x() + 20, inner.y() + 1}), frame);
    EXPECT_EQ(pixel({last.x() + 20, last.y() + last.height() - 1}), frame);
    // Before any selection, the plan is not filled.
    EXPECT_NE(pixel({inner.x() + 20, inner.y() + 6}), idle);

    click(21, 1);
    // The fill covers the grid line between two slots of the plan.
    EXPECT_EQ(pixel({inner.x() + 20, inner.y() + 6}), idle);
    // inner.y() - 1 is the grid line above slot 21, which lies between two slots of the same plan.
    EXPECT_EQ(pixel({inner.x() + 20, inner.y() - 1}), idle);
    // The unselected one-slot plan stays unfilled.
    EXPECT_NE(pixel({single.x() + 20, single.y() + 6}), idle);
    schedule().tbEdit->click();
    // Starting an edit switches the selected plan's fill to the entry colour.
    EXPECT_EQ(pixel({inner.x() + 20, inner.y() + 6}), entry);
}

class ScheduleLanguage : public ScheduleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScheduleLanguage, TranslatesTheWindowWithoutReadingRows)
{
    // The language is set before schedule() first makes the window, so making and translating it
    // happen under that language.
    CurrentLanguage = QString::fromLatin1(GetParam());
    const quint64 statementsBefore = dm.connVO.statementCount();
    TranslateForm(&schedule());
    // Made and translated at start-up, the window reads nothing before it is shown.
    EXPECT_EQ(dm.connVO.statementCount(), statementsBefore);
    open();
    const bool german = CurrentLanguage == QStringLiteral("Deutsch");
    // The window title, the view list, a tool tip and the time header all follow the chosen
    // language.
    EXPECT_EQ(schedule().windowTitle(), german ? QStringLiteral("Zeitplan") : QStringLiteral("Schedule"));
    EXPECT_EQ(schedule().cbSchedule->itemText(1), german ? QStringLiteral("Woche") : QStringLiteral("Week"));
    EXPECT_EQ(schedule().tbDelete->toolTip(), german ? QStringLiteral("Löschen") : QStringLiteral("Delete"));
    EXPECT_EQ(grid().horizontalHeaderItem(0)->text(), german ? QStringLiteral("Zeit") : QStringLiteral("Time"));
}

// A plan that stands for an occurrence of an imported repeating event says so while selected;
// a new title keeps the rule, moving the plan moves every occurrence, as the note says first.
TEST_F(ScheduleTest, APlanOfAnImportedRuleSaysSoAndKeepsItMovedAsAWhole)
{
    // The bridge writes imported calendar items into the same data module that the window reads.
    ItemBridge bridge(dm.connVO, dm.stores, ProgramCalendarContext);
    // A weekly event on Tuesdays, first on 4 March 2025 from 10:00 to 11:00, ten times.
    const QByteArray item = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:team@other.example\r\nDTSTAMP:20250301T080000Z\r\n"
                            "SUMMARY:Team\r\nDTSTART:20250304T100000\r\nDTEND:20250304T110000\r\n"
                            "RRULE:FREQ=WEEKLY;BYDAY=TU;COUNT=10\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // A non-zero row id shows that the import was stored.
    ASSERT_TRUE(bridge.saveCalendarText(item, ChangeOrigin::Import).rowId);
    // An ordinary plan at 15:00 on the coming Tuesday, used to select something else.
    addPlan(Friday.addDays(4), 30, 1, QStringLiteral("Own"));
    // The item's calendar text as exported now, or empty when there is none, so the contains()
    // checks below simply fail.
    const auto exported = [&] { return bridge.calendarText(QStringLiteral("team@other.example")).value_or(QByteArray()); };
    const QDate tuesday = Friday.addDays(4);

    // At its next occurrence, the coming Tuesday at 10:00.
    schedule().ShowDay(tuesday, 20);
    // The occurrence from 10:00 to 11:00 fills slots 20 and 21.
    EXPECT_EQ(schedule().rangeTop(), 20);
    EXPECT_EQ(schedule().rangeBottom(), 21);
    const QString note = schedule().lbKeptPlan->text();
    EXPECT_FALSE(note.isEmpty());
    // Selecting the ordinary plan empties the note, and selecting the occurrence again brings back
    // the same note.
    click(30, 1);
    EXPECT_TRUE(schedule().lbKeptPlan->text().isEmpty());
    click(21, 1);
    EXPECT_EQ(schedule().lbKeptPlan->text(), note);

    // The same slots and a new title: the rule stays.
    schedule().tbEdit->click();
    // Marking the same slots keeps the note unchanged, since nothing moves.
    drag(20, 1, 21, 1);
    EXPECT_EQ(schedule().lbKeptPlan->text(), note);
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("Team meeting"));
    pressInEditor(Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QByteArray text = exported();
    // The rule is accepted with its parts in either order, and the series still starts on 4 March
    // at 10:00.
    EXPECT_TRUE(text.contains("SUMMARY:Team meeting")) << text.constData();
    EXPECT_TRUE(text.contains("RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=TU") || text.contains("RRULE:FREQ=WEEKLY;BYDAY=TU;COUNT=10"))
        << text.constData();
    EXPECT_TRUE(text.contains("DTSTART:20250304T100000")) << text.constData();

    // Moved two hours later: the note says every occurrence moves before it does.
    click(20, 1);
    schedule().tbEdit->click();
    // Slots 24 and 25 are 12:00 to 13:00, two hours later. The note changes as soon as they are
    // marked, before Enter is pressed.
    drag(24, 1, 25, 1);
    const QString moved = schedule().lbKeptPlan->text();
    EXPECT_NE(moved, note);
    EXPECT_FALSE(moved.isEmpty());
    pressInEditor(Qt::Key_Return);
    text = exported();
    EXPECT_TRUE(text.contains("RRULE:FREQ=WEEKLY;COUNT=10;BYDAY=TU") || text.contains("RRULE:FREQ=WEEKLY;BYDAY=TU;COUNT=10"))
        << text.constData();
    // The series start moves by the same two hours on its first date, 4 March, rather than on the
    // shown Tuesday.
    EXPECT_TRUE(text.contains("DTSTART:20250304T120000")) << text.constData();
    EXPECT_TRUE(text.contains("DTEND:20250304T130000")) << text.constData();
    EXPECT_EQ(schedule().mark(24, 1), smFirst);
    click(24, 1);
    // Selected again at its new slots, the occurrence shows the first note.
    EXPECT_EQ(schedule().lbKeptPlan->text(), note);
}

// Runs the language test once for each shipped language.
INSTANTIATE_TEST_SUITE_P(Shipped, ScheduleLanguage, ::testing::Values("English", "Deutsch"));

}  // namespace
