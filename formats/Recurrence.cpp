#include "formats/Recurrence.h"

#include "formats/Limits.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace Formats {
namespace {

constexpr int ArrayEnd = ICAL_RECURRENCE_ARRAY_MAX;

bool Has(const short* values)
{
    return values[0] != ArrayEnd;
}

template <std::size_t N>
bool Contains(const short (&values)[N], int value)
{
    for (std::size_t i = 0; i < N && values[i] != ArrayEnd; ++i) {
        if (values[i] == value)
            return true;
    }
    return false;
}

// Some day in the 400 years of the Gregorian cycle satisfies the rule's filters by day, the
// weekdays taken without their ordinals.
bool SomeDayMatches(const icalrecurrencetype& rule, int fromYear)
{
    const QDate first(std::clamp(fromYear, 1, 9000), 1, 1);
    for (QDate day = first; day < first.addYears(400); day = day.addDays(1)) {
        if (Has(rule.by_month)) {
            bool ok = false;
            for (int i = 0; i < ICAL_BY_MONTH_SIZE && rule.by_month[i] != ArrayEnd; ++i)
                ok = ok || icalrecurrencetype_month_month(rule.by_month[i]) == day.month();
            if (!ok)
                continue;
        }
        if (Has(rule.by_month_day) && !Contains(rule.by_month_day, day.day())
            && !Contains(rule.by_month_day, day.day() - day.daysInMonth() - 1))
            continue;
        if (Has(rule.by_year_day) && !Contains(rule.by_year_day, day.dayOfYear())
            && !Contains(rule.by_year_day, day.dayOfYear() - day.daysInYear() - 1))
            continue;
        if (Has(rule.by_day)) {
            // libical counts Sunday as 1, Qt Monday as 1.
            const int weekday = day.dayOfWeek() % 7 + 1;
            bool ok = false;
            for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ArrayEnd; ++i)
                ok = ok || static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[i])) == weekday;
            if (!ok)
                continue;
        }
        return true;
    }
    return false;
}

int SecondsPerUnit(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE: return 1;
    case ICAL_MINUTELY_RECURRENCE: return 60;
    case ICAL_HOURLY_RECURRENCE: return 3600;
    default: return 0;
    }
}

// libical steps through every second or minute until its filters by day match; a rule whose
// filters never match, or match rarely, keeps it searching for a very long time.
bool TooFine(const icalrecurrencetype& rule, const icaltimetype& start)
{
    const int fromYear = start.year;
    // A rule below a day on a date never moves past that date: libical may search without end.
    if (start.is_date && SecondsPerUnit(rule.freq) > 0)
        return true;
    const int dayFilters = Has(rule.by_month) + Has(rule.by_month_day) + Has(rule.by_year_day)
                           + Has(rule.by_week_no) + Has(rule.by_day) + Has(rule.by_set_pos);
    if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE)
        return dayFilters > 0;
    return dayFilters > 1 && !SomeDayMatches(rule, fromYear);
}

// The length of an event (to its end) or of a to-do (to its due time), in days.
double LengthOf(icalcomponent* component, icaltimetype start, Ical::Zones& zones, qint64 line, double startDay)
{
    const bool todo = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
    if (icalproperty* end = Ical::First(component, todo ? ICAL_DUE_PROPERTY : ICAL_DTEND_PROPERTY)) {
        const icaltimetype endTime = todo ? icalproperty_get_due(end) : icalproperty_get_dtend(end);
        if (const auto endDay = Ical::DayNumber(endTime, end, zones, line))
            return std::max(0.0, *endDay - startDay);
    }
    if (icalproperty* duration = Ical::First(component, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype length = icalproperty_get_duration(duration);
        if (!icaldurationtype_is_bad_duration(length))
            return std::max(0, icaldurationtype_as_int(length)) / 86400.0;
    }
    return start.is_date && !todo ? 1.0 : 0.0;
}

// Where an occurrence of a component starts: DTSTART, or the due time of a to-do without one.
icalproperty* StartProperty(icalcomponent* component)
{
    if (icalproperty* start = Ical::First(component, ICAL_DTSTART_PROPERTY))
        return start;
    return icalcomponent_isa(component) == ICAL_VTODO_COMPONENT ? Ical::First(component, ICAL_DUE_PROPERTY) : nullptr;
}

icaltimetype TimeOf(icalproperty* property)
{
    return icalproperty_isa(property) == ICAL_DUE_PROPERTY ? icalproperty_get_due(property)
                                                           : icalproperty_get_dtstart(property);
}

bool Cancelled(icalcomponent* component)
{
    icalproperty* status = Ical::First(component, ICAL_STATUS_PROPERTY);
    return status && icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
}

}  // namespace

qint64 SecondsOf(double dayNumber)
{
    return std::llround(dayNumber * 86400.0);
}

Occurrences::Occurrences(icalcomponent* master, const std::vector<icalcomponent*>& changed, Ical::Zones& zones,
                         qint64 line)
    : zones_(zones), line_(line), master_(master)
{
    baseProperty_ = StartProperty(master);
    if (!baseProperty_)
        return;
    baseTime_ = TimeOf(baseProperty_);
    base_ = Ical::DayNumber(baseTime_, baseProperty_, zones, line);
    if (!base_)
        return;
    length_ = LengthOf(master, baseTime_, zones, line, *base_);
    // The iterator works on the wall clock of the start's own zone; only UTC stays marked.
    if (!icaltime_is_utc(baseTime_))
        baseTime_.zone = nullptr;

    for (icalproperty* p = Ical::First(master, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE)
            continue;
        if (TooFine(rule, baseTime_)) {
            gaveUp_ = true;
            continue;
        }
        rules_.push_back(Rule{rule, nullptr, std::nullopt, false});
    }
    for (icalproperty* p = Ical::First(master, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(p);
        const icaltimetype time = icaltime_is_null_time(date.time) ? date.period.start : date.time;
        if (const auto day = Ical::DayNumber(time, p, zones, line))
            extraDates_.push_back(*day);
    }
    std::sort(extraDates_.begin(), extraDates_.end());
    for (icalproperty* p = Ical::First(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
        if (const auto day = Ical::DayNumber(icalproperty_get_exdate(p), p, zones, line))
            excluded_.insert(SecondsOf(*day));
    }
    for (icalcomponent* component : changed) {
        icalproperty* id = Ical::First(component, ICAL_RECURRENCEID_PROPERTY);
        if (!id)
            continue;
        if (const auto day = Ical::DayNumber(icalproperty_get_recurrenceid(id), id, zones, line))
            changed_.insert(SecondsOf(*day), component);
    }
}

Occurrences::~Occurrences()
{
    for (Rule& rule : rules_) {
        if (rule.iterator)
            icalrecur_iterator_free(rule.iterator);
    }
}

// A rule's iterator is made only once an occurrence after the start is asked for: many items
// are only asked for their first.
void Occurrences::start(Rule& rule)
{
    if (rule.started)
        return;
    rule.started = true;
    rule.iterator = icalrecur_iterator_new(rule.rule, baseTime_);
    advance(rule);
    while (rule.pending && SecondsOf(*rule.pending) <= passed_)
        advance(rule);
}

std::optional<double> Occurrences::ruleTime(icaltimetype time) const
{
    return Ical::DayNumber(time, baseProperty_, zones_, line_);
}

void Occurrences::advance(Rule& rule)
{
    rule.pending.reset();
    while (rule.iterator) {
        if (++steps_ > MaxRecurrenceSteps) {
            gaveUp_ = true;
            icalrecur_iterator_free(rule.iterator);
            rule.iterator = nullptr;
            return;
        }
        const icaltimetype time = icalrecur_iterator_next(rule.iterator);
        if (icaltime_is_null_time(time)) {
            icalrecur_iterator_free(rule.iterator);
            rule.iterator = nullptr;
            return;
        }
        if ((rule.pending = ruleTime(time)))
            return;
    }
}

void Occurrences::skipTo(double from)
{
    if (!base_ || from <= *base_)
        return;
    baseDone_ = true;
    while (nextExtra_ < extraDates_.size() && extraDates_[nextExtra_] < from)
        ++nextExtra_;
    // The target on the wall clock the rules run on, a day early: the iterator's own jump is
    // safe from days on, and its zone may differ from the user's.
    icaltimetype target = Ical::WallClock(from - 1.0);
    if (icaltime_is_utc(baseTime_)) {
        icaltimezone_convert_time(&target, zones_.user(), icaltimezone_get_utc_timezone());
        target.zone = icaltimezone_get_utc_timezone();
    } else if (const QByteArrayView tzid = Ical::Tzid(baseProperty_); !tzid.isEmpty() && tzid != zones_.userTzid()) {
        if (icaltimezone* zone = zones_.find(tzid.toByteArray(), line_))
            icaltimezone_convert_time(&target, zones_.user(), zone);
        target.zone = nullptr;
    }
    for (Rule& rule : rules_) {
        // A rule not started yet starts at the target, unless it counts from its start.
        if (!rule.started && rule.rule.count == 0 && SecondsPerUnit(rule.rule.freq) == 0 && *base_ < from - 1.0) {
            rule.started = true;
            rule.iterator = icalrecur_iterator_new(rule.rule, baseTime_);
            if (rule.iterator && icalrecur_iterator_set_start(rule.iterator, target)) {
                advance(rule);
                continue;
            }
            if (rule.iterator)
                icalrecur_iterator_free(rule.iterator);
            rule.iterator = nullptr;
            rule.started = false;
        }
        start(rule);
        if (!rule.iterator || (rule.pending && *rule.pending >= from - 1.0) || rule.rule.count > 0)
            continue;
        if (const int unit = SecondsPerUnit(rule.rule.freq); unit > 0) {
            // libical's jump misses occurrences below a day: start the rule again a whole
            // number of its steps later instead, which keeps it on the same grid.
            const qint64 step = static_cast<qint64>(std::max<short>(1, rule.rule.interval)) * unit;
            const qint64 gap = icaltime_as_timet(target) - icaltime_as_timet(baseTime_);
            if (gap / step < 2)
                continue;
            const qint64 shift = (gap / step - 1) * step;
            icaltimetype start = baseTime_;
            icaltime_adjust(&start, static_cast<int>(shift / 86400), 0, 0, static_cast<int>(shift % 86400));
            icalrecur_iterator_free(rule.iterator);
            rule.iterator = icalrecur_iterator_new(rule.rule, start);
        } else if (!icalrecur_iterator_set_start(rule.iterator, target)) {
            continue;
        }
        advance(rule);
    }
}

std::optional<Occurrence> Occurrences::next()
{
    if (!base_)
        return std::nullopt;
    while (true) {
        std::optional<double> earliest;
        if (!baseDone_)
            earliest = *base_;
        // A rule's occurrences are never before the start.
        for (Rule& rule : rules_) {
            if (baseDone_)
                start(rule);
            if (rule.pending && (!earliest || *rule.pending < *earliest))
                earliest = rule.pending;
        }
        if (nextExtra_ < extraDates_.size() && (!earliest || extraDates_[nextExtra_] < *earliest))
            earliest = extraDates_[nextExtra_];
        if (!earliest)
            return std::nullopt;
        // Everything at that time is one occurrence.
        const qint64 key = SecondsOf(*earliest);
        if (!baseDone_ && SecondsOf(*base_) == key)
            baseDone_ = true;
        passed_ = key;
        for (Rule& rule : rules_) {
            while (rule.pending && SecondsOf(*rule.pending) <= key)
                advance(rule);
        }
        while (nextExtra_ < extraDates_.size() && SecondsOf(extraDates_[nextExtra_]) <= key)
            ++nextExtra_;
        if (++steps_ > MaxRecurrenceSteps) {
            gaveUp_ = true;
            return std::nullopt;
        }
        if (excluded_.contains(key))
            continue;
        Occurrence occurrence{*earliest, *earliest + length_, master_};
        if (icalcomponent* changed = changed_.value(key)) {
            if (Cancelled(changed))
                continue;
            occurrence.component = changed;
            if (icalproperty* start = StartProperty(changed)) {
                const icaltimetype time = TimeOf(start);
                if (const auto day = Ical::DayNumber(time, start, zones_, line_)) {
                    occurrence.start = *day;
                    occurrence.end = *day + LengthOf(changed, time, zones_, line_, *day);
                }
            }
        }
        return occurrence;
    }
}

}  // namespace Formats
