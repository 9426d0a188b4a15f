/*
 * Tests how a day's plans become 48 half-hour slots, each with a mark, a title and a time.
 * LayOutDayPlan takes rows shaped like a database join and fills a DayPlan. In these cases a
 * one-slot plan is marked 4, a longer one 1, then 2s, then a final 3, and a free slot 0.
 * PlanFirstSlot and PlanLastSlot give the slot range of the plan covering a slot. A database
 * fixture then drives the same layout through ReadDayPlan, and writes plans through the task store
 * or as raw rows.
 */
#include "core/DateTime.h"
#include "data/uDataModule.h"
#include "database/Query.h"
#include "schedule/PlanSlots.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// The marks of a day as 48 digits, slot 0 first.
QString marksOf(const DayPlan& plan)
{
    // Each mark becomes one digit, so a mark above 9 would show as a non-digit.
    QString marks;
    for (const PlanSlot& slot : plan)
        marks += QChar(u'0' + slot.mark);
    return marks;
}

// 48 free slots with the given digits written from a slot on.
QString marksWith(std::initializer_list<std::pair<int, const char*>> runs)
{
    // Starts from SlotsPerDay zeros, i.e. a free day.
    QString marks(SlotsPerDay, u'0');
    for (const auto& [slot, digits] : runs)
        marks.replace(slot, static_cast<int>(qstrlen(digits)), QString::fromLatin1(digits));
    return marks;
}

PlanStartRow freeRow(int slot)
{
    // No title and no elapse is how a slot with no plan arrives.
    return {DateTime::wholeSecondsOfDay(slot * SecondsPerSlot), {}, std::nullopt};
}

PlanStartRow planRow(int slot, const QString& title, qint64 elapse)
{
    return {DateTime::wholeSecondsOfDay(slot * SecondsPerSlot), title, elapse};
}

// The rows the join gives: one per half-hour, one more for every further plan in a slot.
QList<PlanStartRow> joinRows(const QList<PlanStartRow>& plans)
{
    // For each slot, every plan whose time equals that slot's start is appended in the given
    // order; a plan at any other time is dropped, so two plans at slot 10 give 49 rows.
    QList<PlanStartRow> rows;
    for (int slot = 0; slot < SlotsPerDay; ++slot) {
        bool started = false;
        for (const PlanStartRow& plan : plans) {
            // Exact equality, so a time even slightly off a slot start is not matched.
            if (plan.time == DateTime::wholeSecondsOfDay(slot * SecondsPerSlot)) {
                rows.append(plan);
                started = true;
            }
        }
        if (!started)
            rows.append(freeRow(slot));
    }
    return rows;
}

struct LayoutCase {
    const char* name;
    QList<PlanStartRow> plans;
    QString marks;
    QList<std::pair<int, QString>> titles;  // slots that show a title; every other slot is empty
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlanLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlanLayout, MarksEachPlanAtItsOwnSlotsWithinTheDay)
{
    const LayoutCase& c = GetParam();
    const DayPlan plan = LayOutDayPlan(joinRows(c.plans));
    EXPECT_EQ(marksOf(plan), c.marks);
    for (int slot = 0; slot < SlotsPerDay; ++slot) {
        QString expected;
        for (const auto& [titled, title] : c.titles) {
            if (titled == slot)
                expected = title;
        }
        EXPECT_EQ(plan[slot].title, expected) << "slot " << slot;
        // Slot 21 gives QTime(10, 30): 21/2 = 10 hours and 21%2*30 = 30 minutes.
        EXPECT_EQ(plan[slot].time, QTime(slot / 2, slot % 2 * 30)) << "slot " << slot;
    }
}

// Elapse counts slots: 6 from slot 18 marks 18 to 23. Lengths are cut at slot 47, so 6 from 45
// marks only 45 to 47, and 1000000 from 40 stops at 47. An elapse of zero or below takes one slot.
// A plan starting inside another is hidden and does not stretch it: Inner at 12 for 3 would reach
// 14, yet slot 14 stays free.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanLayout,
    ::testing::Values(
        LayoutCase{"OneSlot", {planRow(20, "Call", 1)}, marksWith({{20, "4"}}), {{20, "Call"}}},
        LayoutCase{"TwoSlots", {planRow(20, "Meet", 2)}, marksWith({{20, "13"}}), {{20, "Meet"}}},
        LayoutCase{"LongPlan", {planRow(18, "Work", 6)}, marksWith({{18, "122223"}}), {{18, "Work"}}},
        LayoutCase{"WholeDay", {planRow(0, "Trip", 48)}, QString("1") + QString(46, u'2') + "3", {{0, "Trip"}}},
        // Two plans in one slot: the first stays, the second hides behind it, nothing shifts.
        LayoutCase{"TwoStartsInOneSlot",
                   {planRow(10, "First", 2), planRow(10, "Second", 4), planRow(30, "Later", 1)},
                   marksWith({{10, "13"}, {30, "4"}}),
                   {{10, "First"}, {30, "Later"}}},
        LayoutCase{"StartInsideAnEarlierPlan",
                   {planRow(10, "Outer", 4), planRow(12, "Inner", 3), planRow(20, "Next", 1)},
                   marksWith({{10, "1223"}, {14, "0"}, {20, "4"}}),
                   {{10, "Outer"}, {20, "Next"}}},
        LayoutCase{"PastMidnightEndsAtTheLastSlot", {planRow(45, "Night", 6)}, marksWith({{45, "123"}}),
                   {{45, "Night"}}},
        LayoutCase{"TwoSlotsFromTheLastSlot", {planRow(47, "Late", 2)}, marksWith({{47, "4"}}), {{47, "Late"}}},
        LayoutCase{"OverTheWholeDay", {planRow(40, "Huge", 1000000)}, marksWith({{40, "12222223"}}), {{40, "Huge"}}},
        LayoutCase{"ElapseZeroIsOneSlot", {planRow(5, "Zero", 0), planRow(6, "After", 2)},
                   marksWith({{5, "413"}}), {{5, "Zero"}, {6, "After"}}},
        LayoutCase{"NegativeElapseIsOneSlot", {planRow(5, "Negative", -7)}, marksWith({{5, "4"}}), {{5, "Negative"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& test) { return std::string(test.param.name); });

// Rows at no slot start, at 1.0, or at negative times are ignored. Half-hours with no row at all
// are free but still get their time.
TEST(PlanLayoutRows, RowsAtNoHalfHourOrMissingHalfHoursMoveNothing)
{
    QList<PlanStartRow> rows;
    rows.append(planRow(3, "Early", 2));
    // One minute after slot 3 starts, so the row matches no slot.
    rows.append({DateTime::wholeSecondsOfDay(3 * SecondsPerSlot + 60), "Odd time", 1});
    rows.append({1.0, "Next midnight", 1});
    rows.append({-DateTime::wholeSecondsOfDay(SecondsPerSlot), "Before midnight", 1});
    rows.append(planRow(9, "Kept", 1));
    const DayPlan plan = LayOutDayPlan(rows);
    EXPECT_EQ(marksOf(plan), marksWith({{3, "13"}, {9, "4"}}));
    EXPECT_EQ(plan[9].title, "Kept");
    EXPECT_EQ(plan[47].time, QTime(23, 30));
}

TEST(PlanLayoutRows, PlanBoundsOfAnySlot)
{
    const DayPlan plan = LayOutDayPlan({planRow(4, "A", 1), planRow(6, "B", 4), planRow(10, "C", 2)});
    // A slot inside a plan reports that plan's range, e.g. slot 7 inside B (slots 6 to 9) gives 6
    // and 9; a free slot gives -1 for both.
    const struct {
        int slot, first, last;
    } cases[] = {{3, -1, -1}, {4, 4, 4}, {6, 6, 9}, {7, 6, 9}, {9, 6, 9}, {10, 10, 11}, {11, 10, 11}, {47, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlanFirstSlot(plan, c.slot), c.first) << c.slot;
        EXPECT_EQ(PlanLastSlot(plan, c.slot), c.last) << c.slot;
    }
}

class PlanDatabase : public ::testing::Test {
protected:
    // Declared before dm, so it is built first and destroyed last.
    ProgramFolderFixture folder;
    TDataModule1 dm;

    int planCount()
    {
        Query q(dm.connVO);
        // Counts only rows of MesType 1, the type insertRaw writes.
        q.add(QStringLiteral("SELECT Count(*) AS N FROM ToDo WHERE MesType = 1"));
        q.open();
        return static_cast<int>(q.field(QStringLiteral("N")).asInteger());
    }
    void insertRaw(double showDT, const QString& title, int elapse)
    {
        Query q(dm.connVO);
        q.add(QStringLiteral("INSERT INTO ToDo (MesType, Title, ShowDT, ElapseInt) VALUES (1, :T, :S, :E)"));
        q.param(QStringLiteral("T")).setType(ParamType::Text).setValue(title);
        q.param(QStringLiteral("S")).setType(ParamType::DateTime).setValue(showDT);
        q.param(QStringLiteral("E")).setType(ParamType::Integer).setValue(elapse);
        q.execSQL();
    }
};

// Far from day 0 the start must still meet the join and the rewrite by start time exactly.
TEST_F(PlanDatabase, PlansFarFromDayZeroReadBackRewriteAndDeleteByTheirStart)
{
    for (const QDate& date : {QDate(1901, 2, 3), QDate(2078, 11, 30), QDate(9999, 12, 31)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const double day = DateTime::fromDate(date);
        for (const int slot : {0, 1, 19, 33, 47}) {
            dm.stores.tasks.InsertPlan(QStringLiteral("Plan"), SlotStart(day, slot), 1, ChangeOrigin::User);
            // A moment later in the same day must read the same plan as the bare day does below.
            DayPlan plan = ReadDayPlan(dm.connVO, day + 0.75);
            EXPECT_EQ(marksOf(plan), marksWith({{slot, "4"}})) << slot;
            EXPECT_EQ(plan[slot].title, "Plan");
            // The slot's date and time must convert back to exactly the stored start.
            EXPECT_EQ(DateTime::toDateTime(SlotStart(day, slot)), QDateTime(date, plan[slot].time));

            // Slot 47 moves back to 46, so the two-slot plan fits as 46 and 47 and starts with
            // smFirst; at 47 it would be cut to one slot.
            const int moved = slot == 47 ? 46 : slot + 1;
            dm.stores.tasks.RewritePlan(SlotStart(day, slot), QStringLiteral("Moved"), SlotStart(day, moved), 2, ChangeOrigin::User);
            plan = ReadDayPlan(dm.connVO, day);
            EXPECT_EQ(plan[moved].title, "Moved") << slot;
            EXPECT_EQ(plan[moved].mark, smFirst) << slot;

            // Deleting leaves the table empty, so each loop round starts from nothing.
            dm.stores.tasks.DeletePlansAt(SlotStart(day, moved), ChangeOrigin::User);
            EXPECT_EQ(planCount(), 0) << slot;
        }
    }
}

TEST_F(PlanDatabase, OddStoredRowsNeitherShiftTheDayNorReachPastItsLastSlot)
{
    const double day = DateTime::fromDate(QDate(2025, 3, 14));
    insertRaw(SlotStart(day, 8), "Breakfast", 2);
    insertRaw(SlotStart(day, 8), "Second breakfast", 3);
    insertRaw(SlotStart(day, 20), "Meeting", 0);
    insertRaw(SlotStart(day, 30), "Evening", 60);
    insertRaw(SlotStart(day, 36), "Inside evening", 1);
    insertRaw(SlotStart(day + 1, 2), "Next day", 1);
    const DayPlan plan = ReadDayPlan(dm.connVO, day);
    // Evening asks for 60 slots from 30 but is cut at 47, giving 18 marks: 1, sixteen 2s, 3.
    // Second breakfast is hidden behind Breakfast. The next day's row is not part of this day.
    EXPECT_EQ(marksOf(plan), marksWith({{8, "13"}, {20, "4"}, {30, "122222222222222223"}}));
    EXPECT_EQ(plan[8].title, "Breakfast");
    EXPECT_EQ(plan[20].title, "Meeting");
    EXPECT_EQ(plan[30].title, "Evening");
    // Inside evening starts within Evening, so its title is hidden.
    EXPECT_EQ(plan[36].title, "");
    EXPECT_EQ(plan[47].mark, smLast);
}

}  // namespace
