/*
 * Computes when a postponed reminder comes due again, and the given time of day tomorrow.
 */
#include "data/Postponement.h"

#include "core/DatePeriods.h"
#include "core/DateTime.h"

double PostponedTime(quint8 count, quint8 code, double shownTime, double now)
{
    const double postponed = IncPeriod(code, count, shownTime);
    // Shown 9:00, postponed ten minutes, answered 9:30: 9:10 has passed, so it gives 9:40.
    return postponed > now ? postponed : IncPeriod(code, count, now);
}

double TomorrowAt(double now, const QTime& time)
{
    return DateTime::encode(DateTime::toDate(now).addDays(1), time);
}
