#include "core/DatePeriods.h"

#include "core/Codes.h"
#include "core/DateTime.h"
#include "core/SystemClock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MsPerMinute = 60'000;
constexpr qint64 MsPerHour = 60 * MsPerMinute;
constexpr qint64 MsPerDay = 24 * MsPerHour;
constexpr qint64 MsPerWeek = 7 * MsPerDay;

// Dates further from day 0 (some 2.7 million years) are not moved: moved by any count, their
// milliseconds must stay within 64 bits.
constexpr double MaxDayNumber = 1e9;

bool WithinReach(double date)
{
    return std::fabs(date) <= MaxDayNumber;  // false for NaN
}

// Between -1 and 0 a day number means that time on day 0 itself (its whole part is 0), so the
// milliseconds it reads back as count forward. Moved moments are kept in the form they are
// stored in, so that walking on stays what stepping from the stored day number gives.
qint64 AsStored(qint64 ms)
{
    return ms < 0 && ms > -MsPerDay ? -ms : ms;
}

// The proleptic Gregorian calendar on day numbers, in 64 bits throughout: eras of 400 years,
// each year counted from 1 March so that the leap day ends it.
constexpr qint64 DaysPerEra = 146097;
// Day 0, 30 December 1899, counted from 1 March of year 0.
constexpr qint64 DayZeroFromYearZero = 693899;

struct CivilDate {
    qint64 year;
    int month;
    int day;
};

qint64 DayNumberOf(qint64 year, int month, int day)
{
    const qint64 marchYear = month <= 2 ? year - 1 : year;
    const qint64 era = (marchYear >= 0 ? marchYear : marchYear - 399) / 400;
    const qint64 yearOfEra = marchYear - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPerEra + dayOfEra - DayZeroFromYearZero;
}

CivilDate CivilDateOf(qint64 dayNumber)
{
    const qint64 days = dayNumber + DayZeroFromYearZero;
    const qint64 era = (days >= 0 ? days : days - (DaysPerEra - 1)) / DaysPerEra;
    const qint64 dayOfEra = days - era * DaysPerEra;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100);
    const qint64 marchMonth = (5 * dayOfYear + 2) / 153;
    const int month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    const int day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Calendar months with the day clamped to the new month's length, the time of day kept. A
// result beyond reach leaves the moment where it is.
qint64 AddMonths(qint64 ms, qint64 months)
{
    const qint64 timeOfDay = std::abs(ms % MsPerDay);
    const CivilDate date = CivilDateOf(ms / MsPerDay);
    const qint64 monthIndex = date.year * 12 + (date.month - 1) + months;
    const qint64 year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    const qint64 first = DayNumberOf(year, month, 1);
    const qint64 length = DayNumberOf(month == 12 ? year + 1 : year, month % 12 + 1, 1) - first;
    const qint64 day = first + std::min<qint64>(date.day, length) - 1;
    if (!WithinReach(static_cast<double>(day)))
        return ms;
    return day >= 0 ? day * MsPerDay + timeOfDay : day * MsPerDay - timeOfDay;
}

// A step of a series on whole milliseconds, worked out once per walk: from a moment on that
// grid it gives exactly what IncPeriod gives, without floating point. An unknown code does not
// move the moment.
class SeriesStep {
public:
    SeriesStep(quint8 code, qint32 count)
    {
        switch (code) {
        case ptMinutes:
            fixed_ = count * MsPerMinute;
            break;
        case ptHours:
            fixed_ = count * MsPerHour;
            break;
        case ptDays:
            fixed_ = count * MsPerDay;
            break;
        case ptWeeks:
            fixed_ = count * MsPerWeek;
            break;
        case ptMonths:
            months_ = count;
            break;
        case ptYears:
            months_ = 12LL * count;
            break;
        }
    }
    qint64 from(qint64 ms) const { return fixed_ != 0 ? AsStored(ms + fixed_) : AddMonths(ms, months_); }

private:
    qint64 fixed_ = 0;
    qint64 months_ = 0;
};

// The date plus a number of days in extended precision, taken to the whole millisecond.
double AddedOnWholeMillisecond(double date, long double days)
{
    return WithinReach(date) ? DateTime::roundedToMillisecond(static_cast<double>(date + days)) : date;
}

double AddedMonths(double date, qint64 months)
{
    return WithinReach(date) ? DateTime::fromMilliseconds(AddMonths(DateTime::toMilliseconds(date), months)) : date;
}

// The last whole millisecond at or before moment: an element of a series lies after moment
// exactly when its milliseconds lie after these.
qint64 LastMillisecondAtOrBefore(double moment)
{
    const qint64 nearest = DateTime::toMilliseconds(moment);
    return DateTime::fromMilliseconds(nearest) <= moment ? nearest : nearest - 1;
}

}  // namespace

double IncPeriod(quint8 code, qint32 count, double date)
{
    switch (code) {
    case ptMinutes:
        return AddedOnWholeMillisecond(date, static_cast<long double>(count) / (60 * 24));
    case ptHours:
        return AddedOnWholeMillisecond(date, static_cast<long double>(count) / 24);
    case ptDays:
        return AddedOnWholeMillisecond(date, count);
    case ptWeeks:
        return AddedOnWholeMillisecond(date, 7.0L * count);
    case ptMonths:
        return AddedMonths(date, count);
    case ptYears:
        return AddedMonths(date, 12LL * count);
    default:
        return 0.0;
    }
}

std::optional<double> FirstOfSeriesAfter(quint8 code, qint32 count, double anchor, double moment,
                                         const std::function<void(double)>& visit)
{
    if (visit)
        visit(anchor);
    if (moment < anchor)
        return anchor;
    if (!WithinReach(moment))
        return std::nullopt;
    // The anchor may lie off the millisecond grid; from the first step on, the series lies on it
    // and is walked in integers.
    const double first = IncPeriod(code, count, anchor);
    if (!(first > anchor))
        return std::nullopt;
    const qint64 last = LastMillisecondAtOrBefore(moment);
    const SeriesStep step(code, count);
    qint64 due = DateTime::toMilliseconds(first);
    for (;;) {
        if (visit)
            visit(DateTime::fromMilliseconds(due));
        if (due > last)
            return DateTime::fromMilliseconds(due);
        const qint64 next = step.from(due);
        if (next <= due)
            return std::nullopt;
        due = next;
    }
}

double SystemStartTime()
{
    return SystemClock::nowDays() - static_cast<double>(SystemClock::uptimeMs()) / DateTime::MillisecondsPerDay;
}
