/*
 * Turns a day's stored plans into a 48-slot grid and answers questions about that grid.
 * ReadDayPlan runs a statement that pairs every half-hour of Halfhours with the plan starting then
 * on the given day. LayOutDayPlan marks the slots each plan covers, and PlanFirstSlot and
 * PlanLastSlot walk those marks to a plan's ends. PlanAt and SlotStart give the stored key and
 * start value that the store's writes match on.
 */
#include "schedule/PlanSlots.h"

#include "core/DateTime.h"
#include "database/Query.h"

#include <algorithm>
#include <cmath>

namespace {

// The LEFT JOIN keeps a row for each half-hour even where no plan starts, with null Title and
// ElapseInt. Only MesType 1 rows whose Int(ShowDT) equals Int of the day parameter are joined.
const char* const DayPlanStatement[] = {
    "SELECT Halfhours.Time, Title, ElapseInt",
    "FROM Halfhours LEFT JOIN (",
    "  SELECT TimeValue(ShowDT) AS ScheduleTime, Title, ElapseInt",
    "  FROM ToDo",
    "  WHERE (MesType = 1) AND (Int(ShowDT) = Int(:ScheduleDate))",
    ") AS qrSchedule",
    "ON Halfhours.Time = qrSchedule.ScheduleTime",
};

// The slot a time of day begins, -1 for a time that is no half-hour of the day.
int slotOfTime(double time)
{
    // Rounding to whole seconds keeps small floating-point errors from missing a slot. The check
    // rejects negative times, times off the half-hour grid, and 24:00 or later. Example: 0.3125 ×
    // 86400 = 27000 seconds, which is slot 15 (07:30).
    const long long seconds = std::llround(time * 86400.0);
    if (seconds < 0 || seconds % SecondsPerSlot != 0 || seconds / SecondsPerSlot >= SlotsPerDay)
        return -1;
    return static_cast<int>(seconds / SecondsPerSlot);
}

bool startsPlan(SlotMark mark)
{
    return mark == smFirst || mark == smSingle;
}

bool endsPlan(SlotMark mark)
{
    return mark == smLast || mark == smSingle;
}

}  // namespace

DayPlan LayOutDayPlan(const QList<PlanStartRow>& rows)
{
    DayPlan plan;
    for (int slot = 0; slot < SlotsPerDay; ++slot)
        plan[slot].time = QTime(0, 0).addSecs(slot * SecondsPerSlot);

    // The first row for a slot wins, and rows without ElapseInt are skipped. The pointers point
    // into rows, which outlives this function's use of them.
    std::array<const PlanStartRow*, SlotsPerDay> starts{};
    for (const PlanStartRow& row : rows) {
        const int slot = slotOfTime(row.time);
        if (slot >= 0 && row.elapse && !starts[slot])
            starts[slot] = &row;
    }

    int slot = 0;
    while (slot < SlotsPerDay) {
        const PlanStartRow* start = starts[slot];
        if (!start) {
            ++slot;
            continue;
        }
        // ElapseInt of 0 or less becomes one slot, and a plan longer than the rest of the day is
        // cut at slot 47. Example: slot 46 with ElapseInt 5 gives covered = 2, so slot 46 is
        // smFirst and slot 47 is smLast. Jumping to last + 1 means starts inside a plan are never
        // read.
        const qint64 covered = std::clamp<qint64>(*start->elapse, 1, SlotsPerDay - slot);
        const int last = slot + static_cast<int>(covered) - 1;
        plan[slot].title = start->title;
        if (last == slot) {
            plan[slot].mark = smSingle;
        } else {
            plan[slot].mark = smFirst;
            for (int inner = slot + 1; inner < last; ++inner)
                plan[inner].mark = smInner;
            plan[last].mark = smLast;
        }
        slot = last + 1;
    }
    return plan;
}

DayPlan ReadDayPlan(Database& connection, double day)
{
    Query query(connection);
    for (const char* line : DayPlanStatement)
        query.add(QString::fromLatin1(line));
    query.param(QStringLiteral("ScheduleDate")).setType(ParamType::DateTime).setValue(day);
    QList<PlanStartRow> rows;
    // The statement yields at least one row per half-hour.
    rows.reserve(SlotsPerDay);
    for (query.open(); !query.eof(); query.next()) {
        PlanStartRow row;
        row.time = query.field(QStringLiteral("Time")).asDateTime();
        row.title = query.field(QStringLiteral("Title")).asString();
        const QueryField elapse = query.field(QStringLiteral("ElapseInt"));
        if (!elapse.isNull())
            row.elapse = elapse.asInteger();
        rows.append(row);
    }
    return LayOutDayPlan(rows);
}

std::optional<qint32> PlanAt(Database& connection, double showDT)
{
    Query query(connection);
    query.add(QStringLiteral("SELECT Min(TDID) AS TDID FROM ToDo WHERE (ShowDT = :ShowDT) AND (MesType = 1)"));
    query.param(QStringLiteral("ShowDT")).setType(ParamType::DateTime).setValue(showDT);
    query.open();
    const QueryField key = query.field(QStringLiteral("TDID"));
    // Min over no matching rows is null, which maps to nullopt; with several matches the smallest
    // key is returned.
    return key.isNull() ? std::nullopt : std::optional<qint32>(static_cast<qint32>(key.asInteger()));
}

double SlotStart(double day, int slot)
{
    // floor drops the time part of day, so any moment of a day gives the same slot start.
    return std::floor(day) + DateTime::wholeSecondsOfDay(slot * SecondsPerSlot);
}

int PlanFirstSlot(const DayPlan& plan, int slot)
{
    if (slot < 0 || slot >= SlotsPerDay || plan[slot].mark == smFree)
        return -1;
    // Walks upward to the start mark; slot 0 ends the walk even without one.
    while (slot > 0 && !startsPlan(plan[slot].mark))
        --slot;
    return slot;
}

int PlanLastSlot(const DayPlan& plan, int slot)
{
    if (slot < 0 || slot >= SlotsPerDay || plan[slot].mark == smFree)
        return -1;
    // Walks downward to the end mark; slot 47 ends the walk even without one.
    while (slot < SlotsPerDay - 1 && !endsPlan(plan[slot].mark))
        ++slot;
    return slot;
}
