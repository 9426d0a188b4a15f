/*
 * Times a repeating row: AnchorOf picks where its series starts, and WalkSeries asks
 * FirstOfSeriesAfter for the next element after now while a visitor counts the elements already
 * passed and keeps the latest one still within its active time.
 */
#include "data/SeriesWalk.h"

#include "core/Codes.h"
#include "core/DatePeriods.h"
#include "core/DateTime.h"

namespace {

// Times are compared on the millisecond: the series is walked on whole milliseconds, while a
// stored time written by another program may lie a hair off it.
bool SameMoment(double a, double b)
{
    return DateTime::roundedToMillisecond(a) == DateTime::roundedToMillisecond(b);
}

}  // namespace

double AnchorOf(const RepeatingRow& row)
{
    switch (row.mesType) {
    case mtTask:
        return row.firstDT;
    case mtHoliday:
        // The announcement day lies elapseInt days before firstDT: firstDT on day 100 with
        // elapseInt 3 gives day 97.
        return IncPeriod(ptDays, -row.elapseInt, row.firstDT);
    default:
        return row.showDT;
    }
}

bool WithinActiveTime(const RepeatingRow& row, double dueTime, double now)
{
    // Start included, end excluded: an element due at 10:00 with an active time of two hours is
    // active from 10:00 up to, but not at, 12:00.
    return !(now < dueTime) && now < IncPeriod(row.elapseType, row.elapseInt, dueTime);
}

bool NeverTimed(const RepeatingRow& row)
{
    const double anchor = AnchorOf(row);
    return row.showDT < anchor && !SameMoment(row.showDT, anchor);
}

SeriesWalkResult WalkSeries(const RepeatingRow& row, double now, Candidates candidates)
{
    SeriesWalkResult result;
    const auto consider = [&](double dueTime) {
        if (now < dueTime)
            return;
        ++result.passed;
        if (WithinActiveTime(row, dueTime, now))
            result.latestActive = dueTime;
    };
    std::function<void(double)> visit;
    if (candidates == Candidates::FromStored) {
        consider(row.showDT);
        visit = [&](double dueTime) {
            // The stored time was considered already, so an element equal to it to the millisecond
            // is not counted twice.
            if (dueTime > row.showDT && !SameMoment(dueTime, row.showDT))
                consider(dueTime);
        };
    } else if (candidates == Candidates::FromAnchor) {
        visit = consider;
    }
    result.next = FirstOfSeriesAfter(row.periodType, row.periodInt, AnchorOf(row), now, visit).value_or(NoNextShowDT);
    return result;
}
