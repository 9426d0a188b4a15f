/*
 * Maps one calendar item read by libical to a to-do row. MapItem skips items without a master, of
 * another kind, or cancelled, fills in the title, comment and origin, then passes to-dos to
 * MapTask, all-day events to MapHoliday and timed events to MapPlan. ShapeOf reduces the master's
 * rules, extra dates and changed occurrences to a period code and interval, and says whether the
 * row's own repeat walks exactly the item's occurrences. Where it does not, or where no single
 * alarm fits the row's time, origin.ringsFromKept is set. Stored Larkspur fields override derived
 * values, and KeepsOwnRepeat reuses the same shapes.
 */
#include "formats/Alarms.h"
#include "formats/CalendarItem.h"
#include "formats/LarkspurFields.h"
#include "formats/Recurrence.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QDate>

#include <cmath>

namespace Formats {
namespace {

// libical ends each filled BY-array with this marker, so an array whose first entry equals it
// holds no filter.
constexpr int ArrayEnd = ICAL_RECURRENCE_ARRAY_MAX;
constexpr int MaxInterval = 32767;  // what libical's rule holds

// The defaults mean no repeat and exact; a periodType of 0 means no period at all.
struct Shape {
    qint32 periodInt = 0;
    qint32 periodType = 0;
    bool repeats = false;
    // The row's own repeat walks exactly the item's occurrences.
    bool exact = true;
};

// A SECONDLY rule, or any other frequency, gives 0; ShapeOf then sets the interval to 0 and the
// shape is never exact.
qint32 PeriodCodeOf(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_MINUTELY_RECURRENCE: return ptMinutes;
    case ICAL_HOURLY_RECURRENCE: return ptHours;
    case ICAL_DAILY_RECURRENCE: return ptDays;
    case ICAL_WEEKLY_RECURRENCE: return ptWeeks;
    case ICAL_MONTHLY_RECURRENCE: return ptMonths;
    case ICAL_YEARLY_RECURRENCE: return ptYears;
    default: return 0;
    }
}

// A filter of the rule holds nothing, or only the value the start already has.
template <std::size_t N>
bool NoneOrOnly(const short (&values)[N], int value)
{
    // For example, by_hour {9, end} with a start at hour 9 passes, but {9, 17, end} fails. The N <
    // 2 test keeps a one-entry array from being read past its end.
    return values[0] == ArrayEnd || (values[0] == value && (N < 2 || values[1] == ArrayEnd));
}

// The rule's filters say no more than its start does, as the organizer's repeats walk it.
bool OnlyImplied(const icalrecurrencetype& rule, const icaltimetype& start)
{
    // Seconds, minutes and hours may only restate the start's own time.
    if (!NoneOrOnly(rule.by_second, start.second) || !NoneOrOnly(rule.by_minute, start.minute)
        || !NoneOrOnly(rule.by_hour, start.hour))
        return false;
    // Year days, week numbers and set positions pick days that the start alone cannot imply.
    if (rule.by_year_day[0] != ArrayEnd || rule.by_week_no[0] != ArrayEnd || rule.by_set_pos[0] != ArrayEnd)
        return false;
    // A weekday is implied only by a weekly rule with one unnumbered day equal to the start's.
    // BYDAY=MO from a Monday start passes; MO,WE or 1MO does not.
    if (rule.by_day[0] != ArrayEnd) {
        if (rule.freq != ICAL_WEEKLY_RECURRENCE || rule.by_day[1] != ArrayEnd
            || icalrecurrencetype_day_position(rule.by_day[0]) != 0
            || static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[0])) != icaltime_day_of_week(start))
            return false;
    }
    // A month day is implied only in a monthly or yearly rule, and only when it is the start's own
    // day.
    if (rule.by_month_day[0] != ArrayEnd
        && ((rule.freq != ICAL_MONTHLY_RECURRENCE && rule.freq != ICAL_YEARLY_RECURRENCE)
            || !NoneOrOnly(rule.by_month_day, start.day)))
        return false;
    // A month is implied only in a yearly rule naming just the start's month.
    if (rule.by_month[0] != ArrayEnd
        && (rule.freq != ICAL_YEARLY_RECURRENCE || rule.by_month[1] != ArrayEnd
            || icalrecurrencetype_month_month(rule.by_month[0]) != start.month))
        return false;
    return true;
}

// How the item repeats, in the organizer's terms. A month's end is where the two differ: the
// organizer keeps a clamped day (31 January, 28 February, 28 March), RFC 5545 skips the months
// without the day. Items written by the organizer mean its own walk; a holiday on 29 February is
// announced on the 28th in other years, as the holiday editor's own rows are.
Shape ShapeOf(icalcomponent* master, bool hasChanged, icalproperty* startProperty, bool ours, bool holiday)
{
    Shape shape;
    const bool extraDates = Ical::First(master, ICAL_RDATE_PROPERTY) || Ical::First(master, ICAL_EXDATE_PROPERTY);
    icalproperty* rruleProperty = Ical::First(master, ICAL_RRULE_PROPERTY);
    // Without an RRULE, extra or left-out dates still make the item repeat, but with period 0 and
    // never exactly. Changed occurrences alone also make it inexact.
    if (!rruleProperty) {
        shape.exact = !extraDates && !hasChanged;
        shape.repeats = extraDates;
        return shape;
    }
    const icalrecurrencetype rule = icalproperty_get_rrule(rruleProperty);
    shape.periodType = PeriodCodeOf(rule.freq);
    // An interval below 1 counts as 1; an unknown frequency leaves the interval at 0.
    shape.periodInt = shape.periodType ? std::max<qint32>(1, rule.interval) : 0;
    shape.repeats = true;
    // The start is read from DUE when the property passed is a DUE, otherwise from DTSTART. With
    // no property it is the null time.
    const icaltimetype start = startProperty ? (icalproperty_isa(startProperty) == ICAL_DUE_PROPERTY
                                                    ? icalproperty_get_due(startProperty)
                                                    : icalproperty_get_dtstart(startProperty))
                                             : icaltime_null_time();
    // These are the starts where the two walks part. Monthly from the 31st, the organizer gives 28
    // February while RFC 5545 skips February. Holidays keep 29 February as the organizer's walk
    // does.
    const bool clampDiffers = (rule.freq == ICAL_MONTHLY_RECURRENCE && start.day >= 29)
                              || (rule.freq == ICAL_YEARLY_RECURRENCE && start.month == 2 && start.day == 29 && !holiday);
    // Exact needs a known frequency, an interval libical can hold, no COUNT or UNTIL (a Shape has
    // no end), no extra dates, no changed occurrences and a single RRULE. Every filter must be
    // implied by the start, and an item not written by the organizer must not start on a clamped
    // day.
    shape.exact = shape.periodType != 0 && rule.interval <= MaxInterval && rule.count == 0
                  && icaltime_is_null_time(rule.until) && !extraDates && !hasChanged
                  && !icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY) && OnlyImplied(rule, start)
                  && (ours || !clampDiffers);
    return shape;
}

// Any one of these marks a task as done: STATUS:COMPLETED, a COMPLETED time, or PERCENT-COMPLETE
// of 100 or more.
bool Done(icalcomponent* component)
{
    if (icalproperty* status = Ical::First(component, ICAL_STATUS_PROPERTY);
        status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED)
        return true;
    if (Ical::First(component, ICAL_COMPLETED_PROPERTY))
        return true;
    icalproperty* percent = Ical::First(component, ICAL_PERCENTCOMPLETE_PROPERTY);
    return percent && icalproperty_get_percentcomplete(percent) >= 100;
}

bool Cancelled(icalcomponent* component)
{
    icalproperty* status = Ical::First(component, ICAL_STATUS_PROPERTY);
    return status && icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
}

// Any X- property whose name begins with the Larkspur prefix, compared without case, marks the
// item as written by the organizer.
bool Ours(icalcomponent* component)
{
    for (icalproperty* p = Ical::First(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        if (name && qstrnicmp(name, Larkspur::Prefix, qstrlen(Larkspur::Prefix)) == 0)
            return true;
    }
    return false;
}

// Journal entries and free/busy times have texts of their own, so that a language names them;
// any other kind is named as the file names it.
Notice SkippedKind(icalcomponent_kind kind, qint64 line, const QString& name)
{
    switch (kind) {
    case ICAL_VJOURNAL_COMPONENT: return {QStringLiteral("SkipJournal"), line, {name}};
    case ICAL_VFREEBUSY_COMPONENT: return {QStringLiteral("SkipFreeBusy"), line, {name}};
    default: return {QStringLiteral("SkipKind"), line, {name, QString::fromLatin1(icalcomponent_kind_to_string(kind))}};
    }
}

// Gives nullopt both when the field is absent and when ParsePeriod rejects its text.
std::optional<std::pair<qint32, qint32>> PeriodField(icalcomponent* component, const char* name)
{
    const auto text = Ical::XValue(component, name);
    return text ? Larkspur::ParsePeriod(*text) : std::nullopt;
}

std::optional<Larkspur::ExactTimes> TimesField(icalcomponent* component)
{
    const auto text = Ical::XValue(component, Larkspur::Times);
    return text ? Larkspur::ParseTimes(*text) : std::nullopt;
}

// A single ringing alarm that the row's own time can carry: its ring, for the first occurrence.
std::optional<double> RowRing(const std::vector<Alarm>& alarms, const Occurrence& first, bool repeats)
{
    // With no alarm, the row rings at the first occurrence's end. Several alarms, a repeating
    // alarm, or an absolute alarm on a repeating item give nullopt, since one row time cannot
    // carry them. Otherwise the result is the single alarm's ring for the first occurrence.
    if (alarms.empty())
        return first.end;
    if (alarms.size() != 1 || alarms[0].repeat > 0 || (alarms[0].absolute && repeats))
        return std::nullopt;
    std::vector<double> times;
    AppendRingTimes(alarms, first, true, times);
    return times.front();
}

// Chooses one of three timings: an offset after the system start, no date at all, or a dated task
// walked through its occurrences.
MappedItem MapTask(CalendarItem const& item, ToDoItem& result, Ical::Zones& zones, const CalendarContext& context)
{
    icalcomponent* task = item.master.get();
    ToDoRow& row = result.row;
    const auto active = PeriodField(task, Larkspur::Active);
    // With no Active field, a task stays active for 1 hour.
    row.elapseInt = active ? active->first : 1;
    row.elapseType = active ? active->second : qint32{ptHours};
    const bool done = Done(task);
    const auto repeatField = PeriodField(task, Larkspur::Repeat);
    const auto times = TimesField(task);

    double anchor = 0.0;
    qint64 kind = mtTask;
    // A parseable AfterStart offset makes this an after-start task. The offset is the anchor, and
    // the task is shown at that offset from context.systemStart. Its repeat comes from the Repeat
    // field, else from the rule's shape, which has no dated start here.
    if (const auto afterStart = Ical::XValue(task, Larkspur::AfterStart); afterStart && Larkspur::ParseOffset(*afterStart)) {
        kind = mtAfterStart;
        anchor = *Larkspur::ParseOffset(*afterStart);
        const Shape shape = ShapeOf(task, !item.changed.empty(), nullptr, true, false);
        row.periodInt = repeatField ? repeatField->first : shape.periodInt;
        row.periodType = repeatField ? repeatField->second : shape.periodType;
        row.firstDT = anchor;
        row.showDT = context.systemStart + anchor;
    } else if (!Ical::First(task, ICAL_DTSTART_PROPERTY) && !Ical::First(task, ICAL_DUE_PROPERTY)) {
        // A to-do without a date is still a to-do: listed, never due, so it never rings; the
        // item keeps whatever else it has.
        row.firstDT = std::nullopt;
        row.showDT = NoNextShowDT;
        row.periodInt = 0;
        row.periodType = 0;
        // An undated task that is done still counts as having come due.
        row.mesType = kind + (done ? qint64{mtCameDue} : 0);
        return {result, std::nullopt};
    } else {
        Occurrences occurrences(task, item.changedComponents(), zones, item.line);
        const std::optional<Occurrence> first = occurrences.next();
        // An invalid set of occurrences gives SkipNoDate; a valid set with no first occurrence
        // gives SkipBadTime.
        if (!occurrences.valid() || !first)
            return {std::nullopt, Notice{QString::fromLatin1(occurrences.valid() ? "SkipBadTime" : "SkipNoDate"), item.line, {item.name}}};
        icalproperty* startProperty = Ical::First(task, ICAL_DTSTART_PROPERTY);
        if (!startProperty)
            startProperty = Ical::First(task, ICAL_DUE_PROPERTY);
        Shape shape = ShapeOf(task, !item.changed.empty(), startProperty, Ours(task), false);
        // A Repeat field applies only when the item does not repeat by itself. It is then exact,
        // and repeats when its interval is above 0.
        if (repeatField && !shape.repeats)
            shape = Shape{repeatField->first, repeatField->second, repeatField->first > 0, true};
        // Clearing the shape sets the period to 0, so the kind below gains mtCameDue.
        if (done && shape.repeats) {
            // A series that is finished: a task that has come due, its rule left in the item.
            shape = Shape{};
        }
        const std::optional<double> ring = RowRing(RingingAlarms(task, zones, item.line), *first, shape.repeats);
        // A done task never rings from the kept item. Otherwise the kept rings are used when the
        // repeat is inexact or no single alarm fits, and the row then stands at the first
        // occurrence's end instead of at the alarm's ring.
        result.origin.ringsFromKept = !done && (!shape.exact || !ring);
        anchor = first->end;
        row.firstDT = result.origin.ringsFromKept ? first->end : *ring;
        row.showDT = *row.firstDT;
        row.periodInt = shape.periodInt;
        row.periodType = shape.periodType;
    }
    // mtCameDue is added only to done tasks without a period, so a done task that repeats keeps
    // its plain kind.
    row.mesType = kind + (done && row.periodInt <= 0 ? qint64{mtCameDue} : 0);
    // Stored times replace the derived ones only when their stored check equals Larkspur::Check of
    // the current anchor, period and kind.
    if (times && times->check == Larkspur::Check(anchor, row.periodInt, row.periodType, kind)) {
        row.firstDT = times->first;
        row.showDT = times->show;
    }
    return {result, std::nullopt};
}

// Only all-day events with a yearly first RRULE are holidays; any other all-day event is skipped.
MappedItem MapHoliday(const CalendarItem& item, ToDoItem& result, Ical::Zones& zones, const CalendarContext& context)
{
    icalcomponent* event = item.master.get();
    icalproperty* rrule = Ical::First(event, ICAL_RRULE_PROPERTY);
    if (!rrule || icalproperty_get_rrule(rrule).freq != ICAL_YEARLY_RECURRENCE)
        return {std::nullopt, Notice{QStringLiteral("SkipAllDay"), item.line, {item.name}}};
    Occurrences occurrences(event, item.changedComponents(), zones, item.line);
    const std::optional<Occurrence> first = occurrences.next();
    if (!first)
        return {std::nullopt, Notice{QStringLiteral("SkipBadTime"), item.line, {item.name}}};
    ToDoRow& row = result.row;
    const Shape shape = ShapeOf(event, !item.changed.empty(), Ical::First(event, ICAL_DTSTART_PROPERTY), Ours(event), true);

    // The latest occurrence not after now, stepped back a year at a time as the holiday editor
    // does, so that 29 February stays clamped once it is.
    const QDate start = DateTime::toDate(first->start);
    QDate date = start;
    const QDate today = DateTime::toDate(context.now);
    // QDate::addYears clamps to a month's last day. A first occurrence on 29 February in a future
    // year therefore steps back to 28 February and stays there.
    while (date > today && date.year() > 1)
        date = date.addYears(-1);

    const std::vector<Alarm> alarms = RingingAlarms(event, zones, item.line);
    std::optional<qint32> notice;
    double longestLead = 0.0;
    // The lead is how long before the start a relative alarm rings; an alarm from the end adds the
    // event's length. An offset of -1 day from the start gives 1; -0.5 day from the end of a 1-day
    // event gives -0.5, leaving the lead at 0.
    for (const Alarm& alarm : alarms) {
        if (!alarm.absolute)
            longestLead = std::max(longestLead, -(alarm.offset + (alarm.fromEnd ? first->end - first->start : 0.0)));
    }
    // No alarm means 0 days' notice. A single relative, non-repeating alarm gives notice only when
    // its lead is a whole number of days: a lead of 1.5 days is 129600 seconds, not a multiple of
    // 86400, so there is no notice.
    if (alarms.empty()) {
        notice = 0;
    } else if (alarms.size() == 1 && !alarms[0].absolute && alarms[0].repeat == 0) {
        // Rounding to whole seconds absorbs floating error before the whole-day test.
        const qint64 seconds = std::llround(longestLead * 86400.0);
        if (seconds >= 0 && seconds % 86400 == 0)
            notice = static_cast<qint32>(seconds / 86400);
    }
    result.origin.ringsFromKept = !shape.exact || !notice;

    const auto repeatField = PeriodField(event, Larkspur::Repeat);
    const auto active = PeriodField(event, Larkspur::Active);
    row.mesType = mtHoliday;
    row.firstDT = DateTime::fromDate(date);
    row.showDT = 0.0;  // never timed: the engine's next scan times it, as for a new holiday
    row.periodInt = repeatField ? repeatField->first : 1;
    row.periodType = repeatField ? repeatField->second : qint32{ptYears};
    // Without an Active field, the elapse is the notice, else the longest lead rounded up to whole
    // days: 1.5 gives 2.
    row.elapseInt = active ? active->first : notice.value_or(static_cast<qint32>(std::ceil(std::max(0.0, longestLead))));
    row.elapseType = active ? active->second : qint32{ptDays};
    if (row.comment.trimmed().isEmpty())
        row.comment = QStringLiteral("");
    const auto times = TimesField(event);
    // The check uses the first occurrence's date, not the stepped-back date.
    if (times && times->check == Larkspur::Check(DateTime::fromDate(start), row.periodInt, row.periodType, mtHoliday)) {
        row.firstDT = times->first;
        row.showDT = times->show;
    }
    return {result, std::nullopt};
}

constexpr int SlotsPerDay = 48;
constexpr int SecondsPerSlot = 1800;

MappedItem MapPlan(const CalendarItem& item, ToDoItem& result, Ical::Zones& zones, const CalendarContext& context)
{
    icalcomponent* event = item.master.get();
    Occurrences occurrences(event, item.changedComponents(), zones, item.line);
    std::optional<Occurrence> chosen = occurrences.next();
    if (!chosen)
        return {std::nullopt, Notice{QString::fromLatin1(occurrences.valid() ? "SkipBadTime" : "SkipNoDate"), item.line, {item.name}}};
    // A repeating event stands in the schedule at its current or next occurrence.
    if (occurrences.repeats() && chosen->end <= context.now) {
        // Walks from now until an occurrence ends after now. If none does, the last occurrence
        // read stands.
        occurrences.skipTo(context.now);
        while (const std::optional<Occurrence> next = occurrences.next()) {
            chosen = next;
            if (next->end > context.now)
                break;
        }
    }
    // The start is floored to its half-hour slot and the length is counted in slots up to the end.
    // A start at 10:45 gives second 38700, slot 21, and a slot start of 10:30. An end at 12:00
    // gives 0.0625 day × 48 = 3 slots. The 1e-6 keeps an end on a slot boundary from counting one
    // more slot.
    const QDate day = DateTime::toDate(chosen->start);
    const int second = DateTime::toTime(chosen->start).msecsSinceStartOfDay() / 1000;
    const int slot = second / SecondsPerSlot;
    const double slotStart = DateTime::fromDate(day) + DateTime::wholeSecondsOfDay(slot * SecondsPerSlot);
    const double span = std::max(0.0, chosen->end - slotStart) * SlotsPerDay;
    // The clamp keeps at least one slot and never runs past midnight: slot 47 allows only 1.
    const int slotCount = std::clamp(static_cast<int>(std::ceil(span - 1e-6)), 1, SlotsPerDay - slot);

    ToDoRow& row = result.row;
    const auto active = PeriodField(event, Larkspur::Active);
    row.mesType = mtPlan;
    row.showDT = slotStart;
    row.elapseInt = active ? active->first : slotCount;
    row.elapseType = active ? active->second : 0;
    // A plan rings from the kept item whenever it has any ringing alarm.
    result.origin.ringsFromKept = !RingingAlarms(event, zones, item.line).empty();
    return {result, std::nullopt};
}

}  // namespace

// The pointers are borrowed from changed and stay valid only while the item holds those
// components.
std::vector<icalcomponent*> CalendarItem::changedComponents() const
{
    std::vector<icalcomponent*> components;
    components.reserve(changed.size());
    for (const Ical::Component& component : changed)
        components.push_back(component.get());
    return components;
}

MappedItem MapItem(const CalendarItem& item, Ical::Zones& zones, const CalendarContext& context)
{
    if (!item.master)
        return {std::nullopt, Notice{QStringLiteral("SkipLoneOverride"), item.line, {item.name}}};
    icalcomponent* component = item.master.get();
    const icalcomponent_kind kind = icalcomponent_isa(component);
    if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)
        return {std::nullopt, SkippedKind(kind, item.line, item.name)};
    if (Cancelled(component))
        return {std::nullopt, Notice{QStringLiteral("SkipCancelled"), item.line, {item.name}}};

    ToDoItem result;
    result.origin.uid = item.uid;
    // The sequence is copied only when the item has one, so an absent sequence is not read as 0.
    if (Ical::First(component, ICAL_SEQUENCE_PROPERTY))
        result.origin.sequence = icalcomponent_get_sequence(component);
    if (icalproperty* modified = Ical::First(component, ICAL_LASTMODIFIED_PROPERTY))
        result.origin.lastModified = Ical::UtcText(icalproperty_get_lastmodified(modified));
    result.row.title = Ical::TextOf(Ical::First(component, ICAL_SUMMARY_PROPERTY));
    result.row.comment = Ical::TextOf(Ical::First(component, ICAL_DESCRIPTION_PROPERTY));

    if (kind == ICAL_VTODO_COMPONENT)
        return MapTask(item, result, zones, context);
    icalproperty* start = Ical::First(component, ICAL_DTSTART_PROPERTY);
    if (!start)
        return {std::nullopt, Notice{QStringLiteral("SkipNoDate"), item.line, {item.name}}};
    // A DATE start makes a holiday; a DATE-TIME start makes a plan.
    if (icalproperty_get_dtstart(start).is_date)
        return MapHoliday(item, result, zones, context);
    return MapPlan(item, result, zones, context);
}

// Tells whether the item repeats in a way its row cannot reproduce, for the same kinds that
// MapItem separates.
bool KeepsOwnRepeat(const CalendarItem& item)
{
    icalcomponent* master = item.master.get();
    if (!master)
        return false;
    const bool hasChanged = !item.changed.empty();
    if (icalcomponent_isa(master) == ICAL_VTODO_COMPONENT) {
        // Done tasks and after-start tasks never keep a repeat of their own.
        if (Done(master) || Ical::XValue(master, Larkspur::AfterStart))
            return false;
        icalproperty* start = Ical::First(master, ICAL_DTSTART_PROPERTY);
        const Shape shape = ShapeOf(master, hasChanged, start ? start : Ical::First(master, ICAL_DUE_PROPERTY), Ours(master), false);
        return shape.repeats && !shape.exact;
    }
    icalproperty* start = Ical::First(master, ICAL_DTSTART_PROPERTY);
    if (start && icalproperty_get_dtstart(start).is_date) {
        const Shape shape = ShapeOf(master, hasChanged, start, Ours(master), true);
        return !shape.exact;
    }
    // A plan has no repeat of its own.
    return hasChanged || Ical::First(master, ICAL_RRULE_PROPERTY) || Ical::First(master, ICAL_RDATE_PROPERTY);
}

}  // namespace Formats
