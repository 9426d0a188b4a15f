#include "tasks/AfterStartDue.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "data/SeriesWalk.h"

AfterStartDue NextAfterStartDue(const TaskRecord& task, double systemStart, double now)
{
    RepeatingRow row;
    row.mesType = mtAfterStart;
    row.firstDT = DurationFromOffset(task.afterStartCount, task.afterStartUnit);
    row.showDT = systemStart + row.firstDT;
    row.periodInt = task.repeat ? task.repeatCount : 0;
    row.periodType = static_cast<quint8>(task.repeatUnitIndex + 1);
    row.elapseInt = task.activeCount;
    row.elapseType = static_cast<quint8>(task.activeUnitIndex + 1);

    if (row.showDT > now)
        return {AfterStartDue::When::At, row.showDT, row.showDT};
    const double activeEnd = IncPeriod(row.elapseType, row.elapseInt, row.showDT);
    if (row.periodInt <= 0) {
        // A one-time task is shown up to the end of its active time, that moment included.
        if (now <= activeEnd)
            return {AfterStartDue::When::AtOnce, row.showDT, activeEnd};
        return {AfterStartDue::When::AfterNextStart, row.showDT, 0.0};
    }
    // A repeating task is shown for its passed time while that is active, else it moves on.
    if (WithinActiveTime(row, row.showDT, now))
        return {AfterStartDue::When::AtOnce, row.showDT, activeEnd};
    const double next = WalkSeries(row, now, Candidates::None).next;
    if (next == NoNextShowDT)
        return {AfterStartDue::When::AfterNextStart, row.showDT, 0.0};
    return {AfterStartDue::When::At, next, next};
}
