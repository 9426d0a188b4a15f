/*
 * Builds the calendar context from the system time-zone ID, the clock's current time and the
 * system start time.
 */
#include "exchange/ProgramContext.h"

#include "core/DatePeriods.h"
#include "core/SystemClock.h"

#include <QTimeZone>

Formats::CalendarContext ProgramCalendarContext()
{
    return {QString::fromUtf8(QTimeZone::systemTimeZoneId()), SystemClock::nowDays(), SystemStartTime()};
}
