/*
 * Builds one iCalendar component from an organizer row: a VTODO for tasks and after-start tasks,
 * and a VEVENT for holidays and for every other kind, which PlanTiming times. NewComponent writes
 * the common properties, then hands timing to the Write helpers for the row's kind. Where the
 * standard properties (DTSTART, DUE, RRULE, VALARM) cannot hold a value, such as an interval over
 * 32767, a notice not in days or an offset from start, the value goes into a Larkspur X- property
 * instead. NeedsTimes decides whether the stored times must also travel in X-LARKSPUR-TIMES, and
 * TimesCheck builds its check from the same per-kind anchor.
 */
#include "formats/CalendarItem.h"
#include "formats/CalendarProperties.h"
#include "formats/LarkspurFields.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>

namespace Formats {
namespace {

// The largest interval an RRULE gets: Rule casts the interval to short, so a longer period is kept
// as Repeat text instead.
constexpr int MaxInterval = 32767;
// A plan's length counts half-hour slots of 1,800,000 ms each; 48 of them fill a day.
constexpr qint64 SlotMilliseconds = 1800 * 1000;
constexpr int SlotsPerDay = 48;
// Days of notice an alarm carries (its trigger counts seconds in an int).
constexpr qint32 MaxNoticeDays = 20000;

// Any period type not listed gives ICAL_NO_RECURRENCE, which RuleCarries treats as not expressible
// by an RRULE.
icalrecurrencetype_frequency FrequencyOf(qint32 periodType)
{
    switch (periodType) {
    case ptMinutes: return ICAL_MINUTELY_RECURRENCE;
    case ptHours: return ICAL_HOURLY_RECURRENCE;
    case ptDays: return ICAL_DAILY_RECURRENCE;
    case ptWeeks: return ICAL_WEEKLY_RECURRENCE;
    case ptMonths: return ICAL_MONTHLY_RECURRENCE;
    case ptYears: return ICAL_YEARLY_RECURRENCE;
    default: return ICAL_NO_RECURRENCE;
    }
}

bool RuleCarries(qint32 periodInt, qint32 periodType)
{
    // An RRULE can carry the period only with an interval of 1 to 32767 and a known frequency;
    // e.g. an interval of 40000 fails, and TaskTimes keeps it as text.
    return periodInt >= 1 && periodInt <= MaxInterval && FrequencyOf(periodType) != ICAL_NO_RECURRENCE;
}

// The time as the standard property writes it: whole seconds.
double WholeSeconds(double dayNumber)
{
    return *Ical::DayNumberInPlace(Ical::WallClock(dayNumber));
}

// The task's own time in its DUE: the anchor of a repeat, else the time it is due next.
double TaskTime(const ToDoRow& row)
{
    // Only a repeating row (periodInt > 0) uses firstDT, falling back to showDT when it is absent;
    // a one-off task is written at showDT.
    return row.periodInt > 0 ? row.firstDT.value_or(row.showDT) : row.showDT;
}

// The standard properties of a row written afresh do not give its stored times back exactly
// (a postponement, a time between seconds, an engine's re-timing): X-LARKSPUR-TIMES must.
bool NeedsTimes(const ToDoRow& row, double systemStart)
{
    // Per kind, compares the stored times with what the properties written for this row would give
    // back; any difference means they must be carried exactly.
    const double first = row.firstDT.value_or(0.0);
    // The modulo folds types at or above mtCameDue, which TaskState writes as completed, back onto
    // a base kind.
    switch (row.mesType % mtCameDue) {
    case mtAfterStart: {
        // An after-start task's firstDT is an offset; it survives only if OffsetText and
        // ParseOffset round-trip it exactly, and its showDT must lie exactly that offset past
        // systemStart.
        const double offset = Larkspur::ParseOffset(Larkspur::OffsetText(first)).value_or(0.0);
        return offset != first || row.showDT != systemStart + first;
    }
    case mtHoliday:
        // A holiday writes a bare date, so a firstDT with a time of day, or any showDT other than
        // 0, would be lost without the X- property.
        return first != DateTime::fromDate(DateTime::toDate(first)) || row.showDT != 0.0;
    default: {
        // Other kinds write their time in whole seconds, so a firstDT or showDT that differs from
        // it, e.g. a postponed showDT, needs the X- property.
        const double due = WholeSeconds(TaskTime(row));
        return first != due || row.showDT != due;
    }
    }
}

}  // namespace

QString NewUid()
{
    // A random (version 4) UUID from the program's generator, seeded by the system once:
    // QUuid::createUuid asks the system for each one, which an export of many rows feels.
    quint32 bits[4];
    // Four random 32-bit words supply the 128 bits; a few of them are overwritten below.
    QRandomGenerator::global()->fillRange(bits);
    // Masking data3 to 12 bits and OR-ing 0x4000 sets the version nibble to 4; the first byte of
    // data4 keeps six random bits, and 0x80 sets the RFC 4122 variant. The remaining bytes come
    // from bits[2] and bits[3] unchanged.
    const QUuid uuid(bits[0], static_cast<quint16>(bits[1]), static_cast<quint16>(((bits[1] >> 16) & 0x0FFF) | 0x4000),
                     static_cast<uchar>((bits[2] & 0x3F) | 0x80), static_cast<uchar>(bits[2] >> 8),
                     static_cast<uchar>(bits[2] >> 16), static_cast<uchar>(bits[2] >> 24), static_cast<uchar>(bits[3]),
                     static_cast<uchar>(bits[3] >> 8), static_cast<uchar>(bits[3] >> 16), static_cast<uchar>(bits[3] >> 24));
    // The UID is the braceless UUID with @larkspur appended.
    return uuid.toString(QUuid::WithoutBraces) + QStringLiteral("@larkspur");
}

QString TimesCheck(const ToDoRow& row)
{
    // The anchor is found per kind exactly as NeedsTimes finds the value it compares against: the
    // round-tripped offset, the whole date, or the whole-second due time.
    const qint64 kind = row.mesType % mtCameDue;
    double anchor = 0.0;
    if (kind == mtAfterStart)
        anchor = Larkspur::ParseOffset(Larkspur::OffsetText(row.firstDT.value_or(0.0))).value_or(0.0);
    else if (kind == mtHoliday)
        anchor = DateTime::fromDate(DateTime::toDate(row.firstDT.value_or(0.0)));
    else
        anchor = WholeSeconds(TaskTime(row));
    return Larkspur::Check(anchor, row.periodInt, row.periodType, kind);
}

namespace Write {

using Ical::RemoveX;

void Time(icalcomponent* component, icalproperty* property, double dayNumber, const Ical::Zones& zones)
{
    // Writes the wall-clock time with the user's TZID rather than in UTC; the component takes the
    // property, so callers pass one newly made with icalproperty_new.
    icalproperty_set_value(property, icalvalue_new_datetime(Ical::WallClock(dayNumber)));
    icalproperty_add_parameter(property, icalparameter_new_tzid(zones.userTzid().constData()));
    icalcomponent_add_property(component, property);
}

void DisplayAlarm(icalcomponent* component, const QString& title, icaldurationtype before, bool fromEnd)
{
    // A DISPLAY alarm whose description is the title and whose trigger is a relative duration; a
    // negative duration fires before its anchor.
    icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(title.toUtf8().constData()));
    icaltriggertype trigger;
    // A null time makes the trigger a duration rather than an absolute time.
    trigger.time = icaltime_null_time();
    trigger.duration = before;
    icalproperty* triggerProperty = icalproperty_new_trigger(trigger);
    // RELATED=END ties the trigger to the end, a VTODO's DUE, instead of its start.
    if (fromEnd)
        icalproperty_add_parameter(triggerProperty, icalparameter_new_related(ICAL_RELATED_END));
    icalcomponent_add_property(alarm, triggerProperty);
    icalcomponent_add_component(component, alarm);
}

void Rule(icalcomponent* component, qint32 periodInt, qint32 periodType)
{
    icalrecurrencetype rule;
    // Clearing first leaves every other rule part unset, so the RRULE holds only FREQ and
    // INTERVAL.
    icalrecurrencetype_clear(&rule);
    rule.freq = FrequencyOf(periodType);
    // The cast is lossless only up to 32767, which RuleCarries checks before TaskTimes calls here;
    // holidays always pass 1.
    rule.interval = static_cast<short>(periodInt);
    icalcomponent_add_property(component, icalproperty_new_rrule(rule));
}

void Times(icalcomponent* component, const ToDoRow& row)
{
    const double first = row.firstDT.value_or(0.0);
    // Nothing is written unless both times pass Ical::Writable.
    if (Ical::Writable(first) && Ical::Writable(row.showDT))
        Ical::SetX(component, Larkspur::Times, Larkspur::TimesText(first, row.showDT, TimesCheck(row)));
}

void TaskTimes(icalcomponent* todo, const ToDoRow& row, Ical::Zones& zones)
{
    // An after-start task has no absolute time: it gets only its offset in the AfterStart X-
    // property, with no DTSTART, DUE or RRULE.
    const bool afterStart = row.mesType % mtCameDue == mtAfterStart;
    if (afterStart) {
        Ical::SetX(todo, Larkspur::AfterStart, Larkspur::OffsetText(row.firstDT.value_or(0.0)));
    } else {
        const double due = TaskTime(row);
        // A repeating task also gets a DTSTART at the same time, since an RRULE recurs from
        // DTSTART.
        if (row.periodInt > 0)
            Time(todo, icalproperty_new(ICAL_DTSTART_PROPERTY), due, zones);
        Time(todo, icalproperty_new(ICAL_DUE_PROPERTY), due, zones);
    }
    // A period no RRULE can carry, and any period of an after-start task, is kept as text; a row
    // whose period fields are both 0 writes neither.
    if (!afterStart && RuleCarries(row.periodInt, row.periodType))
        Rule(todo, row.periodInt, row.periodType);
    else if (row.periodInt != 0 || row.periodType != 0)
        Ical::SetX(todo, Larkspur::Repeat, Larkspur::PeriodText(row.periodInt, row.periodType));
}

void TaskState(icalcomponent* todo, const ToDoRow& row, Ical::Zones& zones)
{
    // Earlier status properties are removed first so the component ends with exactly one set.
    Ical::RemoveAll(todo, ICAL_STATUS_PROPERTY);
    Ical::RemoveAll(todo, ICAL_COMPLETED_PROPERTY);
    Ical::RemoveAll(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
    // A type at or above mtCameDue is done: COMPLETED takes showDT converted to UTC, and percent
    // complete is 100.
    if (row.mesType >= mtCameDue) {
        icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        icalcomponent_add_property(todo, icalproperty_new_completed(Ical::Utc(row.showDT, zones)));
        icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
    } else {
        icalcomponent_add_property(todo, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
    }
}

void HolidayNotice(icalcomponent* event, const ToDoRow& row)
{
    // Any earlier Active value is removed so the notice is written only one way.
    RemoveX(event, Larkspur::Active);
    // Only whole days from 0 to 20000 fit an alarm: 20000 × 86400 = 1,728,000,000 seconds, under
    // the int limit of 2,147,483,647. Any other type or range is kept as text.
    if (row.elapseType != ptDays || row.elapseInt < 0 || row.elapseInt > MaxNoticeDays)
        Ical::SetX(event, Larkspur::Active, Larkspur::PeriodText(row.elapseInt, row.elapseType));
    else if (row.elapseInt > 0)
        DisplayAlarm(event, row.title, icaldurationtype_from_int(-row.elapseInt * 86400), false);
}

void HolidayDates(icalcomponent* event, const ToDoRow& row)
{
    const double date = row.firstDT.value_or(0.0);
    // An all-day event: DTSTART is the date, DTEND the next date, which the event's span excludes,
    // repeating every year.
    icalcomponent_add_property(event, icalproperty_new_dtstart(Ical::Date(date)));
    icalcomponent_add_property(event, icalproperty_new_dtend(Ical::Date(date + 1.0)));
    Rule(event, 1, ptYears);
}

void HolidayTiming(icalcomponent* event, const ToDoRow& row)
{
    HolidayDates(event, row);
    // HolidayDates always writes a yearly RRULE; a holiday period other than 1 year is kept beside
    // it as Repeat text.
    if (row.periodInt != 1 || row.periodType != ptYears)
        Ical::SetX(event, Larkspur::Repeat, Larkspur::PeriodText(row.periodInt, row.periodType));
    // TRANSPARENT keeps the holiday from showing the user as busy.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    HolidayNotice(event, row);
}

void PlanTiming(icalcomponent* event, const ToDoRow& row, Ical::Zones& zones)
{
    // The half-hour slot showDT starts in: e.g. 14:45 is 53,100,000 ms, which integer division by
    // 1,800,000 turns into slot 29.
    const int slot = DateTime::toTime(row.showDT).msecsSinceStartOfDay() / static_cast<int>(SlotMilliseconds);
    // The length fits only when elapseType is 0 and the slots end by midnight: from slot 29, at
    // most 48 − 29 = 19 slots.
    const bool fits = row.elapseInt >= 1 && row.elapseInt <= SlotsPerDay - slot && row.elapseType == 0;
    // A length that does not fit still gets an end one slot after the start, and its real value is
    // kept in the Active X- property below.
    const qint64 slotCount = fits ? row.elapseInt : 1;
    const double end = DateTime::fromMilliseconds(DateTime::toMilliseconds(row.showDT) + slotCount * SlotMilliseconds);
    Time(event, icalproperty_new(ICAL_DTSTART_PROPERTY), row.showDT, zones);
    Time(event, icalproperty_new(ICAL_DTEND_PROPERTY), end, zones);
    if (!fits)
        Ical::SetX(event, Larkspur::Active, Larkspur::PeriodText(row.elapseInt, row.elapseType));
}

}  // namespace Write

Ical::Component NewComponent(const ToDoRow& row, const QString& uid, const Origin& origin, Ical::Zones& zones,
                             const CalendarContext& context)
{
    // The kind ignores the came-due offset, so a completed task is still a VTODO.
    const qint64 kind = row.mesType % mtCameDue;
    const bool task = kind == mtTask || kind == mtAfterStart;
    Ical::Component component(icalcomponent_new(task ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT));
    icalcomponent* c = component.get();
    icalcomponent_add_property(c, icalproperty_new_uid(uid.toUtf8().constData()));
    // DTSTAMP is the context's current time in UTC; SEQUENCE and LAST-MODIFIED come from the
    // item's origin, the latter only when one was recorded.
    icalcomponent_add_property(c, icalproperty_new_dtstamp(Ical::Utc(context.now, zones)));
    icalcomponent_add_property(c, icalproperty_new_sequence(origin.sequence));
    if (!origin.lastModified.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_lastmodified(icaltime_from_string(origin.lastModified.toLatin1().constData())));
    icalcomponent_add_property(c, icalproperty_new_summary(row.title.toUtf8().constData()));
    if (!row.comment.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_description(row.comment.toUtf8().constData()));
    if (task) {
        Write::TaskTimes(c, row, zones);
        // X-LARKSPUR-TIMES is added only when the standard properties would not give the stored
        // times back.
        if (NeedsTimes(row, context.systemStart))
            Write::Times(c, row);
        Write::TaskState(c, row, zones);
        // Only an open plain task gets an alarm, at its DUE: a zero duration related to the end.
        // Completed and after-start tasks get none.
        if (row.mesType == mtTask)
            Write::DisplayAlarm(c, row.title, icaldurationtype_null_duration(), true);
        // Every task carries its Active period as text, even when both its fields are 0.
        Ical::SetX(c, Larkspur::Active, Larkspur::PeriodText(row.elapseInt, row.elapseType));
    } else if (kind == mtHoliday) {
        Write::HolidayTiming(c, row);
        if (NeedsTimes(row, context.systemStart))
            Write::Times(c, row);
    } else {
        // Every remaining kind becomes a timed event measured in half-hour slots.
        Write::PlanTiming(c, row, zones);
    }
    return component;
}

}  // namespace Formats
