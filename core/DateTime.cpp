/*
 * Converts between day numbers and Qt dates, times and whole milliseconds. A day number counts
 * whole days from 30 December 1899, with the time of day as its fraction. Every conversion passes
 * through split or join. Both keep the stored form, in which a negative number's fraction still
 * counts forward from its own midnight. So a moment before day 0 has as its milliseconds its days'
 * milliseconds minus its time of day.
 */
#include "core/DateTime.h"

#include <cmath>

namespace DateTime {
namespace {

// 30 December 1899; a constant, so day numbers work during static initialisation too.
constexpr qint64 JulianDayOfDayZero = 2415019;

// Splits into whole days and milliseconds of the day. Before day 0 the fraction still counts
// forward from midnight of its own day, as the stored form has always meant (-1.25 is
// 29 December 1899 06:00).
void split(double dayNumber, qint64& days, qint64& msOfDay)
{
    const double whole = std::trunc(dayNumber);
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * MillisecondsPerDay);
    days = static_cast<qint64>(whole);
    // Rounding can reach a whole day, as with 2.9999999999. The carry then moves the day one step
    // away from zero, giving day 3 at 0 ms, so msOfDay always stays below a day.
    if (ms >= static_cast<qint64>(MillisecondsPerDay)) {
        ms -= static_cast<qint64>(MillisecondsPerDay);
        days += dayNumber < 0 ? -1 : 1;
    }
    msOfDay = ms;
}

double join(qint64 days, qint64 msOfDay)
{
    const double day = static_cast<double>(days);
    const double fraction = msOfDay / MillisecondsPerDay;
    // The sign of days decides the direction, so a moment less than a day before day 0 comes back
    // positive: -21600000 ms joins as 0.25.
    return day >= 0 ? day + fraction : day - fraction;
}

}  // namespace

double fromDate(const QDate& date)
{
    return static_cast<double>(date.toJulianDay() - JulianDayOfDayZero);
}

double encode(const QDate& date, const QTime& time)
{
    return join(date.toJulianDay() - JulianDayOfDayZero, time.msecsSinceStartOfDay());
}

double roundedToMillisecond(double dayNumber)
{
    return fromMilliseconds(toMilliseconds(dayNumber));
}

qint64 toMilliseconds(double dayNumber)
{
    qint64 days = 0, ms = 0;
    split(dayNumber, days, ms);
    const qint64 wholeDays = days * static_cast<qint64>(MillisecondsPerDay);
    // For -1.25 this gives -86400000 - 21600000 = -108000000, which fromMilliseconds joins back to
    // -1.25.
    return dayNumber < 0 ? wholeDays - ms : wholeDays + ms;
}

double fromMilliseconds(qint64 milliseconds)
{
    const qint64 perDay = static_cast<qint64>(MillisecondsPerDay);
    const qint64 ms = milliseconds % perDay;
    return join(milliseconds / perDay, ms < 0 ? -ms : ms);
}

double fromDateTime(const QDateTime& dateTime)
{
    return encode(dateTime.date(), dateTime.time());
}

QDate toDate(double dayNumber)
{
    qint64 days = 0, ms = 0;
    split(dayNumber, days, ms);
    return QDate::fromJulianDay(JulianDayOfDayZero + days);
}

QTime toTime(double dayNumber)
{
    qint64 days = 0, ms = 0;
    split(dayNumber, days, ms);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime toDateTime(double dayNumber)
{
    return QDateTime(toDate(dayNumber), toTime(dayNumber));
}

double wholeSecondsOfDay(int seconds)
{
    return seconds / 86400.0;
}

double timeOfDay(double dayNumber)
{
    const QTime time = toTime(dayNumber);
    // The time is rounded to the nearest second. The modulo turns 23:59:59.6, which rounds to
    // 86400 seconds, into midnight (0).
    const int seconds = static_cast<int>(std::lround(time.msecsSinceStartOfDay() / 1000.0)) % 86400;
    return wholeSecondsOfDay(seconds);
}

}  // namespace DateTime
