#include "core/Codes.h"
#include "app/Forms.h"
#include "clock/DayGrid.h"
#include "clock/uDayInfo.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "holidays/uHolidaysList.h"
#include "lang/uLanguages.h"
#include "platform/Screen.h"
#include "schedule/ScheduleGrid.h"
#include "schedule/uSchedule.h"
#include "tasks/uToDoList.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QDateEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const QDate Friday(2025, 3, 14);  // today in these tests, at 09:30

class DayInfoTest : public ::testing::Test {
protected:
    // Runs after every member, the overview included, has been constructed; the copied languages,
    // the English language, the locale and the fixed clock apply to what the overview fills
    // afterwards.
    void SetUp() override
    {
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QStringLiteral("English");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        SystemClock::setNow(QDateTime(Friday, QTime(9, 30)));
    }
    void TearDown() override
    {
        // QLocale::setDefault is process-wide, so the system locale is put back for later tests.
        QLocale::setDefault(QLocale::system());
    }

    void Insert(int mesType, const QDateTime& showDT, const QString& title, int elapseInt = 0)
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title, ElapseInt) "
                             "VALUES (:MesType, :FirstDT, :ShowDT, :Title, :ElapseInt)"));
        q.param(QStringLiteral("MesType")).setType(ParamType::Integer).setValue(mesType);
        q.param(QStringLiteral("FirstDT")).setType(ParamType::DateTime).setValue(DateTime::fromDateTime(showDT));
        q.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime).setValue(DateTime::fromDateTime(showDT));
        q.param(QStringLiteral("Title")).setType(ParamType::Text).setValue(title);
        q.param(QStringLiteral("ElapseInt")).setType(ParamType::Integer).setValue(elapseInt);
        q.execSQL();
    }
    void InsertTasks(const QDate& day, int count)
    {
        // One task an hour from 08:15, so a count of 10 ends at 17:15 on the same day.
        for (int hour = 0; hour < count; ++hour)
            Insert(0, QDateTime(day, QTime(8 + hour, 15)), QStringLiteral("task %1").arg(hour));
    }
    // A click on that day's number in the calendar.
    void Pick(const QDate& day)
    {
        // Sets the selection, then calls the number-click handler directly, since a real click
        // would do both.
        overview.MonthCalendar->setSelectedDate(day);
        overview.MonthCalendarNumberClick(day);
    }
    QString Cell(DayGrid* grid, int row, int column) const { return grid->item(row, column)->text(); }
    int CalendarGapBelow() const
    {
        // QRect::bottom is the top plus the height minus one, hence the extra one: the result is
        // the number of pixels between the calendar's last row and the window's bottom.
        return overview.height() - overview.MonthCalendar->geometry().bottom() - 1;
    }

    // Declared in the order they must be built: forms takes dm, and overview is fetched from forms
    // during member initialization.
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    Forms forms{dm};
    TfrmDayInfo& overview = forms.window<TfrmDayInfo>();
};

TEST_F(DayInfoTest, SectionsGrowWithTheirRowsAndTheCalendarStaysAtTheBottom)
{
    overview.show();
    EXPECT_EQ(overview.width(), TfrmDayInfo::ClientWidth);
    // An empty list still has one row, with an empty time cell and the empty-list message.
    EXPECT_EQ(overview.sgToDo->rowCount(), 1);
    EXPECT_EQ(Cell(overview.sgToDo, 0, 0), QString());
    EXPECT_EQ(Cell(overview.sgToDo, 0, 1), GetLangMessage(QStringLiteral("ListIsEpmty")));
    EXPECT_EQ(Cell(overview.sgHolidays, 0, 0), GetLangMessage(QStringLiteral("ListIsEpmty")));
    // A section's height is 16 per row plus 25, so one row gives 41.
    EXPECT_EQ(overview.plToDo->height(), 41);
    const int emptyHeight = overview.height();
    const int gapBelow = CalendarGapBelow();

    InsertTasks(Friday.addDays(1), 10);
    Pick(Friday.addDays(1));
    EXPECT_EQ(overview.sgToDo->rowCount(), 10);
    EXPECT_EQ(Cell(overview.sgToDo, 9, 1), QStringLiteral("task 9"));
    // Ten rows give 10 × 16 + 25 = 185, which is 144 more than one row; the window grows by
    // exactly those 144, and the calendar keeps its gap below.
    EXPECT_EQ(overview.plToDo->height(), 185);
    EXPECT_EQ(overview.height(), emptyHeight + 144);
    EXPECT_EQ(CalendarGapBelow(), gapBelow);
    EXPECT_EQ(overview.plSchedule->height(), 177);
    EXPECT_EQ(overview.windowTitle(), QStringLiteral("Saturday, 15 March 2025"));
}

TEST_F(DayInfoTest, ACollapsedSectionStaysCollapsedOnAnotherDayAndKeepsItAcrossHides)
{
    InsertTasks(Friday.addDays(2), 3);
    overview.show();
    // Folded, the section keeps only its 16-pixel header.
    overview.sbToDo->click();
    EXPECT_EQ(overview.plToDo->height(), 16);
    const int collapsedHeight = overview.height();

    // Picking the day with three tasks leaves the section folded and the window's height
    // unchanged.
    Pick(Friday.addDays(2));
    EXPECT_EQ(overview.plToDo->height(), 16);
    EXPECT_EQ(overview.height(), collapsedHeight);
    overview.sbToDo->click();
    EXPECT_EQ(overview.plToDo->height(), 3 * 16 + 25);

    overview.sbHolidays->click();
    // Hiding and showing again keeps the holidays folded but returns the overview to today.
    overview.hide();
    overview.show();
    EXPECT_EQ(overview.plHolidays->height(), 16);
    EXPECT_EQ(overview.shownDay(), Friday);
}

TEST_F(DayInfoTest, OnlyAnotherDayRefills)
{
    overview.show();
    // statementCount counts the statements run on the connection, so the difference shows how much
    // a pick refilled.
    const quint64 before = dm.connVO.statementCount();
    // Picking the day already shown runs no statement.
    Pick(Friday);
    EXPECT_EQ(dm.connVO.statementCount(), before);

    // Leafing to another month alone picks no day.
    overview.MonthCalendar->setCurrentPage(2025, 5);
    EXPECT_EQ(dm.connVO.statementCount(), before);
    EXPECT_EQ(overview.shownDay(), Friday);

    // Tasks, holidays, the plan, and the contacts' birthdays beside the holidays.
    Pick(Friday.addDays(-1));
    EXPECT_EQ(dm.connVO.statementCount(), before + 4);
    EXPECT_EQ(overview.shownDay(), Friday.addDays(-1));
}

TEST_F(DayInfoTest, PlansAreMarkedSlotBySlot)
{
    Insert(1, QDateTime(Friday, QTime(10, 0)), QStringLiteral("Review"), 3);
    Insert(1, QDateTime(Friday, QTime(14, 0)), QStringLiteral("Call"), 1);
    Insert(1, QDateTime(Friday.addDays(1), QTime(11, 0)), QStringLiteral("Brunch"), 1);
    overview.show();

    // There is one mark per half-hour row: row 19 is 09:30 and row 20 is 10:00, so the three-slot
    // plan at 10:00 takes rows 20 to 22 and the one-slot plan at 14:00 takes row 28.
    const auto& marks = overview.slotMarks();
    EXPECT_EQ(marks[19], smFree);
    EXPECT_EQ(marks[20], smFirst);
    EXPECT_EQ(marks[21], smInner);
    EXPECT_EQ(marks[22], smLast);
    EXPECT_EQ(marks[28], smSingle);
    // Only a plan's first slot carries its title, while the time column shows each slot's own
    // start, 10:30 on row 21.
    EXPECT_EQ(Cell(overview.sgSchedule, 20, 1), QStringLiteral("Review"));
    EXPECT_EQ(Cell(overview.sgSchedule, 22, 1), QString());
    EXPECT_EQ(Cell(overview.sgSchedule, 28, 1), QStringLiteral("Call"));
    EXPECT_EQ(Cell(overview.sgSchedule, 21, 0), QStringLiteral("10:30"));

    // The one-slot plan of the next day lies where the long plan ended: nothing of it stays.
    Pick(Friday.addDays(1));
    // After the pick the marks belong to the next day: the 11:00 plan is single on row 22, and row
    // 20 is free again.
    EXPECT_EQ(marks[22], smSingle);
    EXPECT_EQ(marks[20], smFree);
    EXPECT_EQ(Cell(overview.sgSchedule, 22, 1), QStringLiteral("Brunch"));
    EXPECT_EQ(Cell(overview.sgSchedule, 21, 1), QString());
    // The current half-hour (09:30) is the current row, whatever day is shown.
    EXPECT_EQ(overview.sgSchedule->currentRow(), 19);
}

// Tasks and every slot of the plan show their times in the one regional short format.
TEST_F(DayInfoTest, EveryTimeOfTheOverviewHasTheRegionalShortFormat)
{
    // The US locale uses a 12-hour short format, so 14:05:30 is shown without seconds and ends in
    // PM.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Insert(0, QDateTime(Friday, QTime(14, 5, 30)), QStringLiteral("Dentist"));
    Insert(1, QDateTime(Friday, QTime(10, 0)), QStringLiteral("Review"), 3);
    overview.show();
    // The expected texts come from the same locale call, so the check holds whatever the short
    // format is.
    const auto shortTime = [](int hours, int minutes) {
        return QLocale().toString(QTime(hours, minutes), QLocale::ShortFormat);
    };
    EXPECT_EQ(Cell(overview.sgToDo, 0, 0), shortTime(14, 5));
    EXPECT_TRUE(Cell(overview.sgToDo, 0, 0).endsWith(QStringLiteral("PM")));
    EXPECT_EQ(Cell(overview.sgSchedule, 20, 0), shortTime(10, 0));
    EXPECT_EQ(Cell(overview.sgSchedule, 21, 0), shortTime(10, 30));
    EXPECT_EQ(Cell(overview.sgSchedule, 22, 0), shortTime(11, 0));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST_F(DayInfoTest, TaskTimesThatHaveComeAreStruckThrough)
{
    // Three tasks a day, one second before, at and one second after the fixed 09:30, on yesterday,
    // today and tomorrow.
    for (const QDate& day : {Friday.addDays(-1), Friday, Friday.addDays(1)}) {
        Insert(0, QDateTime(day, QTime(9, 29, 59)), QStringLiteral("early"));
        Insert(0, QDateTime(day, QTime(9, 30)), QStringLiteral("now"));
        Insert(0, QDateTime(day, QTime(9, 30, 1)), QStringLiteral("late"));
    }
    overview.show();
    // A time equal to now counts as passed, one second later does not; every time on an earlier
    // day has passed, and none on a later day.
    const struct {
        QDate day;
        std::array<bool, 3> passed;
    } cases[] = {{Friday.addDays(-1), {true, true, true}},
                 {Friday, {true, true, false}},
                 {Friday.addDays(1), {false, false, false}}};
    for (const auto& c : cases) {
        Pick(c.day);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(overview.TaskTimePassed(row), c.passed[row]) << c.day.toString().toStdString() << " row " << row;
    }
}

TEST_F(DayInfoTest, AHolidayIsListedOnItsDayInEveryYear)
{
    // Stored in 1999, the holiday is listed on 1 May of any year; the type-0 row on 1 May 2031 is
    // a task and stays out of the holiday list.
    Insert(2, QDateTime(QDate(1999, 5, 1), QTime()), QStringLiteral("May Day"));
    Insert(0, QDateTime(QDate(2031, 5, 1), QTime(12, 0)), QStringLiteral("not a holiday"));
    overview.show();
    for (const QDate& day : {QDate(1999, 5, 1), QDate(2025, 5, 1), QDate(2031, 5, 1)}) {
        Pick(day);
        EXPECT_EQ(Cell(overview.sgHolidays, 0, 0), QStringLiteral("May Day")) << day.year();
        EXPECT_EQ(overview.sgHolidays->rowCount(), 1);
    }
    // The next day shows only the empty-list message.
    Pick(QDate(2031, 5, 2));
    EXPECT_EQ(Cell(overview.sgHolidays, 0, 0), GetLangMessage(QStringLiteral("ListIsEpmty")));
}

// Its editor and its reminder show 28 February in a common year; so does the overview.
TEST_F(DayInfoTest, ALeapDayHolidayIsListedOnTheLastDayOfFebruaryOfACommonYear)
{
    Insert(2, QDateTime(QDate(2028, 2, 29), QTime()), QStringLiteral("Leap day"));
    overview.show();
    // The common year 2029 lists it on 28 February and not on 1 March; the leap year 2032 lists it
    // on 29 February and not on 28.
    const struct {
        QDate day;
        bool listed;
    } cases[] = {{QDate(2029, 2, 28), true}, {QDate(2029, 3, 1), false}, {QDate(2032, 2, 29), true},
                 {QDate(2032, 2, 28), false}};
    for (const auto& c : cases) {
        Pick(c.day);
        EXPECT_EQ(Cell(overview.sgHolidays, 0, 0) == QStringLiteral("Leap day"), c.listed)
            << c.day.toString(Qt::ISODate).toStdString();
    }
}

// The contacts' birthdays stand beside the day's holidays, with the age where the year is known;
// 29 February on 28 February of a common year.
TEST_F(DayInfoTest, BirthdaysAreListedBesideTheHolidays)
{
    Insert(2, QDateTime(QDate(2020, 3, 14), QTime()), QStringLiteral("Pi Day"));
    const auto contact = [this](const char* first, const char* last, const QDate& birthday) {
        Query q(dm.connVO);
        q.add(QStringLiteral("INSERT INTO AddressBook (FirstName, LastName, Birthday) VALUES (:First, :Last, :Birthday)"));
        q.param(QStringLiteral("First")).setType(ParamType::Text).setValue(QString::fromLatin1(first));
        q.param(QStringLiteral("Last")).setType(ParamType::Text).setValue(QString::fromLatin1(last));
        q.param(QStringLiteral("Birthday")).setType(ParamType::DateTime).setValue(DateTime::fromDate(birthday));
        q.execSQL();
    };
    // BirthdayWithoutYear marks an unknown year, so this contact gets no age.
    contact("Carl", "Ode", QDate(BirthdayWithoutYear, 3, 14));
    contact("Anna", "Berg", QDate(1985, 3, 14));
    contact("Dora", "Fink", QDate(2000, 2, 29));
    overview.show();
    ASSERT_EQ(overview.sgHolidays->rowCount(), 3);
    EXPECT_EQ(Cell(overview.sgHolidays, 0, 0), QStringLiteral("Pi Day"));
    // The age is the shown year minus the birth year, 2025 − 1985 = 40; the holiday comes first,
    // then the birthdays.
    EXPECT_EQ(Cell(overview.sgHolidays, 1, 0), QStringLiteral("Anna Berg turns 40"));
    EXPECT_EQ(Cell(overview.sgHolidays, 2, 0), QStringLiteral("Carl Ode has a birthday"));
    // Born 29 February 2000, this contact is listed on 28 February 2025 as turning 25.
    Pick(QDate(2025, 2, 28));
    ASSERT_EQ(overview.sgHolidays->rowCount(), 1);
    EXPECT_EQ(Cell(overview.sgHolidays, 0, 0), QStringLiteral("Dora Fink turns 25"));
}

TEST_F(DayInfoTest, DoubleClicksOpenTheWholeWindows)
{
    overview.show();
    const struct {
        DayGrid* grid;
        QWidget* window;
    } cases[] = {{overview.sgToDo, &forms.window<TfrmToDoList>()},
                 {overview.sgSchedule, &forms.window<TfrmSchedule>()},
                 {overview.sgHolidays, &forms.window<TfrmHolidayList>()}};
    for (const auto& c : cases) {
        EXPECT_FALSE(c.window->isVisible());
        // A double-click in a section's grid opens the matching full window, one each for tasks,
        // plans and holidays.
        QTest::mouseDClick(c.grid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        EXPECT_TRUE(c.window->isVisible()) << c.window->objectName().toStdString();
    }
}

TEST_F(DayInfoTest, DoubleClickingAPlanOpensTheScheduleOnItsDayWithThePlanInView)
{
    const QDate day = Friday.addDays(4);
    Insert(1, QDateTime(day, QTime(20, 0)), QStringLiteral("Choir"), 3);
    overview.show();
    Pick(day);
    // Row 41 is 20:30, the middle slot of the three-slot plan at 20:00; it is scrolled into view
    // so that the click lands on it.
    const QModelIndex middle = overview.sgSchedule->model()->index(41, 1);
    overview.sgSchedule->scrollTo(middle);
    QTest::mouseDClick(overview.sgSchedule->viewport(), Qt::LeftButton, {},
                       overview.sgSchedule->visualRect(middle).center());
    TfrmSchedule& schedule = forms.window<TfrmSchedule>();
    ASSERT_TRUE(schedule.isVisible());
    EXPECT_EQ(schedule.dtpSchedule->date(), day);
    // The schedule opens on the plan's day with the plan's whole range, rows 40 to 42, and its
    // first row current.
    EXPECT_EQ(schedule.rangeTop(), 40);
    EXPECT_EQ(schedule.rangeBottom(), 42);
    EXPECT_EQ(schedule.sgSchedule->currentRow(), 40);
}

// A leave notice while the mouse is still over it (a tooltip or another window appeared under
// the mouse, or the mouse went onto one of its controls) starts no hide.
TEST_F(DayInfoTest, OnlyAMouseReallyOutsideHidesIt)
{
    overview.show();
    QEvent leave(QEvent::Leave);
    // The points inside lie on the calendar, on the task grid and at the window's own top-left
    // corner.
    for (const QPoint inside : {overview.MonthCalendar->mapToGlobal(QPoint(10, 10)),
                                overview.sgToDo->mapToGlobal(QPoint(150, 5)), overview.geometry().topLeft()}) {
        QCursor::setPos(inside);
        QApplication::sendEvent(&overview, &leave);
        // No hide timer starts while the cursor is inside.
        EXPECT_FALSE(overview.tmrHide->isActive());
    }

    // Five pixels past the bottom-right corner is outside, so the leave starts the 170 ms hide
    // timer and the window goes.
    QCursor::setPos(overview.geometry().bottomRight() + QPoint(5, 5));
    QApplication::sendEvent(&overview, &leave);
    EXPECT_TRUE(overview.tmrHide->isActive());
    EXPECT_EQ(overview.tmrHide->interval(), 170);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !overview.isVisible(); }, 5000));
}

// The hide the clock starts when the mouse leaves it, with the mouse resting in the overview
// when it comes: the overview stays; leaving it afterwards hides it.
TEST_F(DayInfoTest, AHideThatFindsTheMouseInsideLeavesItOpen)
{
    overview.show();
    // The mouse rests over the task grid when the clock's hide timer fires, so the timer stops and
    // the window stays.
    QCursor::setPos(overview.sgToDo->mapToGlobal(QPoint(20, 5)));
    overview.startHideTimer(DayOverviewHideAfterClockMs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !overview.tmrHide->isActive(); }, 5000));
    EXPECT_TRUE(overview.isVisible());

    // Only a later leave with the mouse outside hides it.
    QCursor::setPos(overview.geometry().topLeft() - QPoint(30, 30));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&overview, &leave);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !overview.isVisible(); }, 5000));
}

// What the user points at stays under the mouse: the calendar when a day is picked, the toggle
// button when a section folds.
TEST_F(DayInfoTest, PickingADayOrFoldingASectionMovesNothingUnderTheMouse)
{
    InsertTasks(Friday.addDays(1), 10);
    overview.show();
    // The global position of the calendar's top-left corner before any resize.
    const QPoint calendar = overview.MonthCalendar->mapToGlobal(QPoint(0, 0));
    const int height = overview.height();
    Pick(Friday.addDays(1));
    // The window grows by 144 for the ten tasks, yet the calendar stays at the same place on
    // screen, so the growth goes upwards.
    EXPECT_EQ(overview.height(), height + 144);
    EXPECT_EQ(overview.MonthCalendar->mapToGlobal(QPoint(0, 0)), calendar);
    Pick(Friday);
    EXPECT_EQ(overview.height(), height);
    EXPECT_EQ(overview.MonthCalendar->mapToGlobal(QPoint(0, 0)), calendar);

    // The same holds for the holidays' toggle button through a fold and an unfold.
    const QPoint toggle = overview.sbHolidays->mapToGlobal(QPoint(0, 0));
    overview.sbHolidays->click();
    EXPECT_EQ(overview.sbHolidays->mapToGlobal(QPoint(0, 0)), toggle);
    overview.sbHolidays->click();
    EXPECT_EQ(overview.sbHolidays->mapToGlobal(QPoint(0, 0)), toggle);
}

// On a low screen the tasks that do not fit scroll; the window and its calendar stay whole.
TEST_F(DayInfoTest, WhatALowScreenCannotHoldScrollsInItsSection)
{
    // A screen 480 pixels high; the test sets it back to none at its end, and that line is always
    // reached because only EXPECT checks stand before it.
    Screen::setGeometryForTests(QRect(0, 0, 1024, 480));
    InsertTasks(Friday, 10);
    overview.show();
    // The right edge lies on the screen's right edge, so x is 1024 − 195 = 829, and the window
    // reaches from the top as high as the screen.
    EXPECT_EQ(overview.geometry(), QRect(1024 - 195, 0, 195, 480));
    // The 87 pixels by which 423 + 144 exceeds 480 come off the tasks' section, 185 − 87 = 98, and
    // the calendar keeps a gap of 4 below it.
    EXPECT_EQ(overview.plToDo->height(), 185 - (423 + 144 - 480));
    EXPECT_EQ(CalendarGapBelow(), 4);
    EXPECT_LE(overview.plHolidays->geometry().bottom(), overview.MonthCalendar->geometry().top());
    overview.sgToDo->scrollToBottom();
    // Scrolled to the end, the last visible row is the tenth task, row 9.
    EXPECT_EQ(overview.sgToDo->rowAt(overview.sgToDo->viewport()->height() - 1), 9);
    Screen::setGeometryForTests(std::nullopt);
}

// Opened by a click on the tray icon it is a popup that Escape closes; opened by the mouse on
// the clock it informs without taking the keys.
TEST_F(DayInfoTest, ATrayClickOpensItAsAPopupThatEscapeCloses)
{
    // Shown as a popup window that Escape closes.
    overview.showAsPopup();
    EXPECT_TRUE(overview.isVisible());
    EXPECT_TRUE(overview.isPopup());
    EXPECT_EQ(overview.windowType(), Qt::Popup);
    EXPECT_TRUE(overview.testAttribute(Qt::WA_NoMouseReplay)) << "the click that closes it goes no further";
    QTest::keyClick(&overview, Qt::Key_Escape);
    EXPECT_FALSE(overview.isVisible());

    // showOverview makes a tool window that does not take focus and shows today again.
    overview.showOverview();
    EXPECT_FALSE(overview.isPopup());
    EXPECT_EQ(overview.windowType(), Qt::Tool);
    EXPECT_TRUE(overview.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(overview.shownDay(), Friday);
}

}  // namespace
