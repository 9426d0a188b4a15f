#include "formats/CalendarItem.h"
#include "formats/CalendarProperties.h"
#include "formats/LarkspurFields.h"
#include "formats/ReadAs.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Formats {
namespace {

constexpr qint64 SlotSeconds = 1800;

void SetText(icalcomponent* component, icalproperty_kind kind, const QString& text, bool keepEmpty)
{
    Ical::RemoveAll(component, kind);
    if (text.isEmpty() && !keepEmpty)
        return;
    icalproperty* property = icalproperty_new(kind);
    icalproperty_set_value(property, icalvalue_new_text(text.toUtf8().constData()));
    icalcomponent_add_property(component, property);
}

// A time moved by seconds where it stands: its zone, its TZID and its form stay.
icaltimetype Moved(icaltimetype time, qint64 seconds)
{
    if (time.is_date)
        icaltime_adjust(&time, static_cast<int>(std::llround(seconds / 86400.0)), 0, 0, 0);
    else
        icaltime_adjust(&time, static_cast<int>(seconds / 86400), 0, 0, static_cast<int>(seconds % 86400));
    return time;
}

void SetTime(icalproperty* property, icaltimetype time)
{
    icalproperty_set_value(property, time.is_date ? icalvalue_new_date(time) : icalvalue_new_datetime(time));
}

// Every time of a component (and of the components that change its occurrences) moved by the
// same amount: the item moves as a whole, its exceptions with it.
void ShiftTimes(icalcomponent* component, qint64 seconds)
{
    static const icalproperty_kind kinds[] = {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_DUE_PROPERTY,
                                              ICAL_EXDATE_PROPERTY, ICAL_RECURRENCEID_PROPERTY};
    for (const icalproperty_kind kind : kinds) {
        for (icalproperty* p = Ical::First(component, kind); p; p = icalcomponent_get_next_property(component, kind)) {
            const icalvalue* value = icalproperty_get_value(p);
            if (value && (icalvalue_isa(value) == ICAL_DATETIME_VALUE || icalvalue_isa(value) == ICAL_DATE_VALUE))
                SetTime(p, Moved(icalvalue_get_datetime(value), seconds));
        }
    }
    for (icalproperty* p = Ical::First(component, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
        icaldatetimeperiodtype date = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(date.time)) {
            date.time = Moved(date.time, seconds);
            icalproperty_set_rdate(p, date);
        }
    }
    for (icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT)) {
        if (icalproperty* trigger = Ical::First(alarm, ICAL_TRIGGER_PROPERTY)) {
            icaltriggertype when = icalproperty_get_trigger(trigger);
            if (!icaltime_is_null_time(when.time)) {
                when.time = Moved(when.time, seconds);
                icalproperty_set_trigger(trigger, when);
            }
        }
    }
}

// A rule that names the days its occurrences fall on names the days they moved to; its end
// moves with them. A day of the month that would leave the month stays as it was.
void ShiftRules(icalcomponent* master, qint64 seconds)
{
    icalproperty* start = Ical::First(master, ICAL_DTSTART_PROPERTY);
    if (!start)
        return;
    const icaltimetype from = icalproperty_get_dtstart(start);
    const icaltimetype to = Moved(from, seconds);
    const int days = static_cast<int>(QDate(from.year, from.month, from.day).daysTo(QDate(to.year, to.month, to.day)));
    for (icalproperty* p = Ical::First(master, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        bool changed = false;
        if (!icaltime_is_null_time(rule.until)) {
            rule.until = Moved(rule.until, seconds);
            changed = true;
        }
        if (days % 7 != 0 && rule.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX) {
            // Written out and read by libical, which alone knows how it holds a day.
            QByteArray byDay;
            for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                const int weekday = static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[i])) - ICAL_SUNDAY_WEEKDAY;
                const int moved = ((weekday + days) % 7 + 7) % 7 + ICAL_SUNDAY_WEEKDAY;
                if (const int position = icalrecurrencetype_day_position(rule.by_day[i]))
                    byDay += QByteArray::number(position);
                byDay += icalrecur_weekday_to_string(static_cast<icalrecurrencetype_weekday>(moved));
                byDay += ',';
            }
            byDay.chop(1);
            const icalrecurrencetype parsed = icalrecurrencetype_from_string(("FREQ=WEEKLY;BYDAY=" + byDay).constData());
            std::copy(std::begin(parsed.by_day), std::end(parsed.by_day), std::begin(rule.by_day));
            changed = true;
        }
        bool monthDaysFit = days != 0;
        for (int i = 0; i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            const int day = rule.by_month_day[i] + days;
            monthDaysFit = monthDaysFit && (rule.by_month_day[i] > 0 ? day >= 1 && day <= 31 : day <= -1 && day >= -31);
        }
        for (int i = 0; monthDaysFit && i < ICAL_BY_MONTHDAY_SIZE && rule.by_month_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            rule.by_month_day[i] = static_cast<short>(rule.by_month_day[i] + days);
            changed = true;
        }
        if (changed)
            icalproperty_set_rrule(p, rule);
    }
}

// The item and its changed occurrences moved together.
void ShiftItem(CalendarItem& item, qint64 seconds)
{
    ShiftRules(item.master.get(), seconds);
    ShiftTimes(item.master.get(), seconds);
    for (const Ical::Component& occurrence : item.changed)
        ShiftTimes(occurrence.get(), seconds);
}

void RemoveRingingAlarms(icalcomponent* component)
{
    std::vector<icalcomponent*> ringing;
    for (icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = Ical::First(alarm, ICAL_ACTION_PROPERTY);
        const icalproperty_action kind = action ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
        if (kind == ICAL_ACTION_DISPLAY || kind == ICAL_ACTION_AUDIO)
            ringing.push_back(alarm);
    }
    for (icalcomponent* alarm : ringing) {
        icalcomponent_remove_component(component, alarm);
        icalcomponent_free(alarm);
    }
}

qint64 SecondsBetween(double from, double to)
{
    return std::llround((to - from) * 86400.0);
}

// The time a task row stands at: the anchor of its repeat, else the time it is due next.
double TaskTime(const ToDoRow& row)
{
    return row.periodInt > 0 ? row.firstDT.value_or(row.showDT) : row.showDT;
}

// A task changes its kind or its repeat: its timing is written afresh and the changed
// occurrences of the old series go.
void ReplaceTaskTiming(CalendarItem& item, const ToDoRow& row, Ical::Zones& zones)
{
    icalcomponent* todo = item.master.get();
    for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DUE_PROPERTY, ICAL_DURATION_PROPERTY,
                                         ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY})
        Ical::RemoveAll(todo, kind);
    Ical::RemoveX(todo, Larkspur::AfterStart);
    Ical::RemoveX(todo, Larkspur::Repeat);
    item.changed.clear();
    Write::TaskTimes(todo, row, zones);
}

bool ApplyTask(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row, Ical::Zones& zones)
{
    icalcomponent* todo = item.master.get();
    bool changed = false;
    const qint64 kind = row.mesType % mtCameDue;
    // A to-do read without a date that is given one here gets it written afresh.
    const bool dated = kind == mtTask && !readAs.firstDT && row.firstDT;
    if (dated || kind != readAs.mesType % mtCameDue || row.periodInt != readAs.periodInt || row.periodType != readAs.periodType) {
        ReplaceTaskTiming(item, row, zones);
        changed = true;
    } else if (kind == mtAfterStart && row.firstDT != readAs.firstDT) {
        Ical::SetX(todo, Larkspur::AfterStart, Larkspur::OffsetText(row.firstDT.value_or(0.0)));
        changed = true;
    } else if (kind == mtTask) {
        if (const qint64 seconds = SecondsBetween(TaskTime(readAs), TaskTime(row)); seconds != 0) {
            ShiftItem(item, seconds);
            changed = true;
        }
    }
    if ((row.mesType >= mtCameDue) != (readAs.mesType >= mtCameDue)) {
        Write::TaskState(todo, row, zones);
        changed = true;
    }
    if (row.elapseInt != readAs.elapseInt || row.elapseType != readAs.elapseType) {
        Ical::SetX(todo, Larkspur::Active, Larkspur::PeriodText(row.elapseInt, row.elapseType));
        changed = true;
    }
    return changed;
}

// An item whose rule its row cannot show, given a time of the row's own: the rule, its extra
// and left-out dates and its changed occurrences give way to the row's timing.
void RemoveRule(CalendarItem& item)
{
    for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY, ICAL_DURATION_PROPERTY,
                                         ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY})
        Ical::RemoveAll(item.master.get(), kind);
    item.changed.clear();
}

bool ApplyHoliday(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row)
{
    icalcomponent* event = item.master.get();
    bool changed = false;
    // The holiday editor stores the latest occurrence not after the moment of saving: the same
    // day in another year is the same holiday. Of a holiday that keeps a rule of its own, the
    // editor keeps the stored date unless the user gave another: then it repeats on that date.
    const QDate from = DateTime::toDate(readAs.firstDT.value_or(0.0));
    const QDate to = DateTime::toDate(row.firstDT.value_or(0.0));
    if (from != to && KeepsOwnRepeat(item)) {
        RemoveRule(item);
        Write::HolidayDates(event, row);
        changed = true;
    } else if (from.month() != to.month() || from.day() != to.day()) {
        ShiftItem(item, from.daysTo(to) * 86400);
        changed = true;
    }
    if (row.elapseInt != readAs.elapseInt || row.elapseType != readAs.elapseType) {
        RemoveRingingAlarms(event);
        Write::HolidayNotice(event, row);
        changed = true;
    }
    if (row.periodInt != readAs.periodInt || row.periodType != readAs.periodType) {
        Ical::SetX(event, Larkspur::Repeat, Larkspur::PeriodText(row.periodInt, row.periodType));
        changed = true;
    }
    return changed;
}

bool ApplyPlan(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row)
{
    icalcomponent* event = item.master.get();
    bool changed = false;
    if (const qint64 seconds = SecondsBetween(readAs.showDT, row.showDT); seconds != 0) {
        ShiftItem(item, seconds);
        changed = true;
    }
    if (row.elapseInt != readAs.elapseInt && row.elapseInt >= 1) {
        if (icalproperty* start = Ical::First(event, ICAL_DTSTART_PROPERTY)) {
            Ical::RemoveAll(event, ICAL_DURATION_PROPERTY);
            Ical::RemoveAll(event, ICAL_DTEND_PROPERTY);
            icalproperty* dtend = icalproperty_new(ICAL_DTEND_PROPERTY);
            SetTime(dtend, Moved(icalproperty_get_dtstart(start), row.elapseInt * SlotSeconds));
            for (icalparameter* p = icalproperty_get_first_parameter(start, ICAL_ANY_PARAMETER); p;
                 p = icalproperty_get_next_parameter(start, ICAL_ANY_PARAMETER))
                icalproperty_add_parameter(dtend, icalparameter_new_clone(p));
            icalcomponent_add_property(event, dtend);
        }
        changed = true;
    }
    return changed;
}

}  // namespace

bool ApplyChanges(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row, const Origin& origin,
                  Ical::Zones& zones, const CalendarContext& context)
{
    icalcomponent* component = item.master.get();
    if (!component)
        return false;
    bool changed = false;
    if (row.title != readAs.title) {
        SetText(component, ICAL_SUMMARY_PROPERTY, row.title, true);
        changed = true;
    }
    if (row.comment != readAs.comment) {
        SetText(component, ICAL_DESCRIPTION_PROPERTY, row.comment, false);
        changed = true;
    }
    const qint64 kind = row.mesType % mtCameDue;
    bool timing = false;
    if (kind == mtTask || kind == mtAfterStart)
        timing = ApplyTask(item, readAs, row, zones);
    else if (kind == mtHoliday)
        timing = ApplyHoliday(item, readAs, row);
    else
        timing = ApplyPlan(item, readAs, row);
    if (!changed && !timing)
        return false;
    // A to-do without a date has no times to keep.
    if (kind != mtPlan && row.firstDT)
        Write::Times(component, row);
    // A change of when it happens is a new version; the row's own count is higher when the
    // edit here was counted already.
    const int sequence = Ical::First(component, ICAL_SEQUENCE_PROPERTY) ? icalcomponent_get_sequence(component) : 0;
    icalcomponent_set_sequence(component, std::max(sequence + (timing ? 1 : 0), origin.sequence));
    Ical::RemoveAll(component, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_dtstamp(Ical::Utc(context.now, zones)));
    // Modified when the user edited the row here, stamped then; now for an edit made before
    // edits were stamped.
    icalproperty* modified = Ical::First(component, ICAL_LASTMODIFIED_PROPERTY);
    const QString read = modified ? Ical::UtcText(icalproperty_get_lastmodified(modified)) : QString();
    const icaltimetype stamp = origin.lastModified > read ? icaltime_from_string(origin.lastModified.toLatin1().constData())
                                                          : Ical::Utc(context.now, zones);
    Ical::RemoveAll(component, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(component, icalproperty_new_lastmodified(stamp));
    return true;
}

Origin StampedEdit(const Origin& origin, const ToDoRow& row, const CalendarContext& context)
{
    Ical::Zones zones(context.zone);
    Origin stamped = origin;
    stamped.lastModified = Ical::UtcText(Ical::Utc(context.now, zones));
    std::optional<CalendarItem> item = origin.original.isEmpty() ? std::nullopt : FirstItem(origin.original, zones);
    if (!item) {
        ++stamped.sequence;
        return stamped;
    }
    // The version an export writes: the item's own, raised for a change of its timing.
    const ToDoRow readAs = DecodeToDoReadAs(origin.readAs).value_or(row);
    if (ApplyChanges(*item, readAs, row, origin, zones, context))
        stamped.sequence = icalcomponent_get_sequence(item->master.get());
    return stamped;
}

}  // namespace Formats
