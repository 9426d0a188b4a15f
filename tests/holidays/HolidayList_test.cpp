/*
 * Exercises the holiday list window through HolidayFixture, which provides the list, the editor,
 * the forms, the scripted dialogs and the data module dm. Holidays go in with SaveNew and are read
 * back through the list's model, whose rows come ordered by month and day whatever their year. The
 * tests check the locale's short date in the date column, the column widths and enabled buttons,
 * deleting without a question, each way of opening the editor, and that a hidden list keeps no
 * rows and runs no query until it is shown again.
 */
#include "database/Query.h"
#include "holidays/HolidayListModel.h"
#include "holidays/uHolidaysList.h"
#include "tests/support/HolidayFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

class HolidayListTest : public HolidayFixture {
protected:
    // Titles of the model's rows in display order, so a whole ordering can be compared in one
    // expectation.
    QStringList Titles() const
    {
        QStringList titles;
        for (const HolidayRow& row : list.model().rows())
            titles.append(row.title);
        return titles;
    }
    // Holidays saved on the fixture's day, 14 March 2025.
    void SaveToday(const QStringList& titles)
    {
        // Each title gets the next day from 1 January 2025, so h0, h1 and h2 fall on 1, 2 and 3
        // January and list in the order given.
        int day = 0;
        for (const QString& title : titles)
            SaveNew(At(2025, 3, 14, 9, 30), title, QDate(2025, 1, 1).addDays(day++), 1);
    }
    void InsertTaskAndPlan()
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("INSERT INTO ToDo (MesType, FirstDT, ShowDT, Title) VALUES (0, 1.0, 1.0, 'task'), "
                             "(1, 1.0, 1.0, 'plan'), (10, 1.0, 1.0, 'came due')"));
        q.execSQL();
    }
};

TEST_F(HolidayListTest, ListsHolidaysByMonthAndDayWhateverYearTheyWereSavedIn)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Saved in four different years, yet the expected order below is January, February, May,
    // December, so the year plays no part in sorting.
    SaveNew(At(2006, 12, 30, 12, 0), QStringLiteral("Christmas"), QDate(2006, 12, 25), 3);
    SaveNew(At(2025, 3, 14, 9, 30), QStringLiteral("New Year"), QDate(2025, 1, 3), 1);
    // 29 February 2008 is expected to show as 28.02 below.
    SaveNew(At(2007, 10, 10, 12, 0), QStringLiteral("Leap day"), QDate(2008, 2, 29), 1);
    SaveNew(At(1999, 5, 2, 12, 0), QStringLiteral("May Day"), QDate(1999, 5, 1), 0);
    InsertTaskAndPlan();
    list.show();

    EXPECT_EQ(Titles(), QStringList({"New Year", "Leap day", "May Day", "Christmas"}));
    const QAbstractItemModel& model = list.model();
    // The German short date gives day then month, so 3 January reads 03.01.
    EXPECT_EQ(model.index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("03.01"));
    EXPECT_EQ(model.index(1, HolidayListModel::FirstDT).data().toString(), QStringLiteral("28.02"));
    EXPECT_EQ(model.index(3, HolidayListModel::FirstDT).data().toString(), QStringLiteral("25.12"));
    EXPECT_EQ(model.index(3, HolidayListModel::Title).data().toString(), QStringLiteral("Christmas"));
    EXPECT_EQ(model.headerData(HolidayListModel::FirstDT, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Date"));
    // With four holidays the title column is 197 wide; the empty-list test sees 213 with none or
    // one holiday, a difference of 16.
    EXPECT_EQ(list.grToDoList->columnWidth(HolidayListModel::FirstDT), 42);
    EXPECT_EQ(list.grToDoList->columnWidth(HolidayListModel::Title), 197);
    // Showing the list makes the first row current, which is what enables Edit and Delete.
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_TRUE(list.tbEdit->isEnabled());
    EXPECT_TRUE(list.tbDelete->isEnabled());
    // The order and separator of the regional short date; a slash where blanks alone part its
    // fields.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(model.index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("01/03"));
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(model.index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("01-03"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(model.index(0, HolidayListModel::FirstDT).data().toString(), QStringLiteral("03/01"));
    // Back to the system locale so later tests format dates as before.
    QLocale::setDefault(QLocale::system());
}

TEST_F(HolidayListTest, AnEmptyListDisablesEditAndDelete)
{
    // Only task and plan rows are in the table, so the list opens empty.
    InsertTaskAndPlan();
    forms.show<TfrmHolidayList>();
    EXPECT_TRUE(list.isVisible());
    // Opened through forms.show, the window takes this size and position.
    EXPECT_EQ(list.size(), QSize(263, 438));
    EXPECT_EQ(list.pos(), QPoint(80, 80));
    EXPECT_TRUE(list.model().rows().isEmpty());
    EXPECT_FALSE(list.tbEdit->isEnabled());
    EXPECT_FALSE(list.tbDelete->isEnabled());
    EXPECT_EQ(list.grToDoList->columnWidth(HolidayListModel::Title), 213);
    // With no row there is nothing to edit, so the click must not open the editor.
    list.tbEdit->click();
    EXPECT_FALSE(editor.isVisible());

    // Saving while the list is shown refreshes it at once, enabling Edit without another show.
    SaveToday({QStringLiteral("only")});
    EXPECT_TRUE(list.tbEdit->isEnabled());
    EXPECT_EQ(list.grToDoList->columnWidth(HolidayListModel::Title), 213);
    SaveToday({QStringLiteral("second")});
    // The title column narrows from 213 to 197 once a second holiday is listed.
    EXPECT_EQ(list.grToDoList->columnWidth(HolidayListModel::Title), 197);
}

TEST_F(HolidayListTest, DeleteRemovesAtOnceAndKeepsTheRowNumberOrTheLastRow)
{
    SaveToday({"h0", "h1", "h2", "h3"});
    list.show();
    // Deleting row 1 of four leaves h2 at row 1; deleting row 2, then the last row, moves the
    // current row to the new last row, 1.
    list.grToDoList->selectRow(1);
    list.tbDelete->click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no question";
    EXPECT_EQ(Titles(), QStringList({"h0", "h2", "h3"}));
    EXPECT_EQ(list.currentRow(), 1);
    list.grToDoList->selectRow(2);
    list.tbDelete->click();
    EXPECT_EQ(Titles(), QStringList({"h0", "h2"}));
    EXPECT_EQ(list.currentRow(), 1);

    Query count(dm.connVO);
    count.add(QStringLiteral("SELECT Count(*) AS N FROM ToDo"));
    count.open();
    // Only the two remaining holidays are left in the table, so Delete removes the record and not
    // just the row.
    EXPECT_EQ(count.field(QStringLiteral("N")).asInteger(), 2);
}

TEST_F(HolidayListTest, EditNewAndDoubleClicksOpenTheEditor)
{
    SaveToday({"first", "second"});
    list.show();
    list.grToDoList->selectRow(1);
    list.tbEdit->click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("EditHoliday"));
    // The editor's tag carries the key the model holds for the selected row.
    EXPECT_EQ(editor.tag(), list.model().tdidAt(1));
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("second"));
    // Stored in 2025, it comes next in 2026.
    EXPECT_EQ(editor.dtpToDoDate->date(), QDate(2026, 1, 2));
    editor.close();

    // The title row counts as a row.
    list.grToDoList->selectRow(0);
    // Emitting the header's double click for section 1 opens the current row 0, not a row picked
    // by the section number.
    emit list.grToDoList->horizontalHeader()->sectionDoubleClicked(1);
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("first"));
    editor.close();
    const QRect second = list.grToDoList->visualRect(list.model().index(1, HolidayListModel::Title));
    // A real double click: its first press makes the row current.
    QTest::mouseClick(list.grToDoList->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list.grToDoList->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("second"));
    editor.close();

    list.tbNew->click();
    // A new holiday has tag 0; with no language file loaded the captions are the message keys
    // themselves.
    EXPECT_EQ(editor.tag(), 0);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("NewHoliday..."));
    EXPECT_EQ(editor.edTitle->text(), QStringLiteral("InputHolidayTitle..."));
}

TEST_F(HolidayListTest, SavingRefreshesAShownListAndLeavesAHiddenOneUntilShown)
{
    SaveToday({"a", "b", "c"});
    list.show();
    list.grToDoList->selectRow(2);
    // Dated 1 January, it lands at row 1 after a, yet the current row stays number 2, which now
    // holds b.
    SaveNew(At(2025, 3, 14, 9, 30), QStringLiteral("first of all"), QDate(2025, 1, 1), 1);
    EXPECT_EQ(Titles(), QStringList({"a", "first of all", "b", "c"}));
    EXPECT_EQ(list.currentRow(), 2);

    list.hide();
    // Hiding the list empties its model.
    EXPECT_TRUE(list.model().rows().isEmpty());
    const quint64 before = dm.connVO.statementCount();
    SaveToday({"d"});
    // The save in its transaction, the engine's next-time query and the editor's key lookup in
    // the fixture; nothing for the list.
    EXPECT_EQ(dm.connVO.statementCount(), before + 5);
    EXPECT_TRUE(list.model().rows().isEmpty());
    list.show();
    // Showing it again reloads all five rows, d included.
    EXPECT_EQ(Titles().size(), 5);
}

}  // namespace
