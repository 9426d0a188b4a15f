#include "core/HolidayOccurrence.h"

#include "core/DateTime.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QDate InYear(const QDate& holiday, int year)
{
    const int lastDay = QDate(year, holiday.month(), 1).daysInMonth();
    return QDate(year, holiday.month(), std::min(holiday.day(), lastDay));
}

// Day numbers that are no date, or so far off that a year either way leaves the calendar's
// years (or crosses its missing year 0), stay as stored.
bool Usable(double dayNumber)
{
    constexpr double Reach = 300'000'000.0;  // some 820 000 years from 1899
    return std::isfinite(dayNumber) && std::fabs(dayNumber) < Reach && DateTime::toDate(dayNumber).year() > 1;
}

}  // namespace

double ComingOccurrence(double firstDT, double moment)
{
    if (!Usable(firstDT) || !Usable(moment))
        return firstDT;
    const QDate holiday = DateTime::toDate(firstDT);
    const QDate day = DateTime::toDate(moment);
    const QDate thisYear = InYear(holiday, day.year());
    return DateTime::fromDate(thisYear >= day ? thisYear : InYear(holiday, day.year() + 1));
}

double NearestOccurrence(double firstDT, double moment)
{
    if (!Usable(firstDT) || !Usable(moment))
        return firstDT;
    const QDate holiday = DateTime::toDate(firstDT);
    const QDate day = DateTime::toDate(moment);
    QDate nearest = InYear(holiday, day.year() - 1);
    for (const int year : {day.year(), day.year() + 1}) {
        const QDate candidate = InYear(holiday, year);
        if (std::abs(day.daysTo(candidate)) < std::abs(day.daysTo(nearest)))
            nearest = candidate;
    }
    return DateTime::fromDate(nearest);
}
