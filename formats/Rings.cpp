#include "formats/Alarms.h"
#include "formats/Calendar.h"
#include "formats/CalendarItem.h"
#include "formats/ReadAs.h"
#include "formats/Recurrence.h"

#include "core/DateTime.h"

#include <algorithm>

namespace Formats {
namespace {

// The item of a kept original, read again.
struct KeptItem {
    explicit KeptItem(QByteArrayView original, const QString& zone) : zones(zone), item(FirstItem(original, zones)) {}

    Ical::Zones zones;
    std::optional<CalendarItem> item;
};

bool Finished(icalcomponent* component)
{
    if (icalcomponent_isa(component) != ICAL_VTODO_COMPONENT)
        return false;
    icalproperty* status = Ical::First(component, ICAL_STATUS_PROPERTY);
    return Ical::First(component, ICAL_COMPLETED_PROPERTY)
           || (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED);
}

// The alarms an occurrence of the component rings with: a to-do without any rings at its due time.
std::vector<Alarm> AlarmsOf(icalcomponent* component, Ical::Zones& zones, qint64 line)
{
    std::vector<Alarm> alarms = RingingAlarms(component, zones, line);
    if (alarms.empty() && icalcomponent_isa(component) == ICAL_VTODO_COMPONENT)
        alarms.push_back(Alarm{false, 0.0, true, 0.0, 0, 0.0});
    return alarms;
}

// The ring and the occurrence it rings for; none for an absolute trigger, which rings once for
// the whole item.
struct RingOf {
    double at = 0.0;
    std::optional<Occurrence> occurrence;
};

std::optional<RingOf> NextRingWith(const CalendarItem& item, Ical::Zones& zones, double after)
{
    if (!item.master || Finished(item.master.get()))
        return std::nullopt;
    const std::vector<Alarm> alarms = AlarmsOf(item.master.get(), zones, item.line);

    std::optional<RingOf> best;
    auto consider = [&](const std::vector<double>& times, const std::optional<Occurrence>& occurrence) {
        for (const double time : times) {
            if (time > after && (!best || time < best->at))
                best = RingOf{time, occurrence};
        }
    };
    // An absolute trigger rings once, whatever the repeat; a relative one rings at a fixed time
    // from each occurrence's start.
    Occurrences occurrences(item.master.get(), item.changedComponents(), zones, item.line);
    std::vector<double> times;
    std::optional<double> earliestFromStart, latestFromStart;
    for (const Alarm& alarm : alarms) {
        if (alarm.absolute) {
            for (int k = 0; k <= alarm.repeat; ++k)
                times.push_back(DateTime::roundedToMillisecond(alarm.at + k * alarm.every));
            continue;
        }
        const double fromStart = alarm.offset + (alarm.fromEnd ? occurrences.length() : 0.0);
        earliestFromStart = std::min(earliestFromStart.value_or(fromStart), fromStart);
        latestFromStart = std::max(latestFromStart.value_or(fromStart), fromStart + alarm.repeat * alarm.every);
    }
    consider(times, std::nullopt);

    if (!earliestFromStart && item.changed.empty())
        return best;
    occurrences.skipTo(after - latestFromStart.value_or(0.0));
    while (const std::optional<Occurrence> occurrence = occurrences.next()) {
        // Later occurrences ring later still (a changed one is only looked at where it was).
        if (best && occurrence->start + earliestFromStart.value_or(0.0) > best->at)
            break;
        times.clear();
        if (occurrence->component == item.master.get())
            AppendRingTimes(alarms, *occurrence, false, times);
        else
            AppendRingTimes(AlarmsOf(occurrence->component, zones, item.line), *occurrence, true, times);
        consider(times, occurrence);
        // Without changed occurrences each later one starts later: its earliest ring is later
        // than this one's, so the walk need not ask for it.
        if (best && item.changed.empty() && earliestFromStart && best->at <= occurrence->start + *earliestFromStart)
            break;
    }
    return best;
}

// The item as an export writes it now.
struct EditedItem : KeptItem {
    EditedItem(const Origin& origin, const ToDoRow& row, const CalendarContext& context)
        : KeptItem(origin.original, context.zone)
    {
        if (item) {
            const ToDoRow readAs = DecodeToDoReadAs(origin.readAs).value_or(row);
            ApplyChanges(*item, readAs, row, origin, zones, context);
        }
    }
};

std::optional<double> FirstStartAfter(const CalendarItem& item, Ical::Zones& zones, double after)
{
    Occurrences occurrences(item.master.get(), item.changedComponents(), zones, item.line);
    occurrences.skipTo(after);
    while (const std::optional<Occurrence> occurrence = occurrences.next()) {
        if (occurrence->start > after)
            return occurrence->start;
    }
    return std::nullopt;
}

// Rings are kept to the millisecond; a second's leeway finds the ring a stored time stands for.
constexpr double RingLeeway = 1.0 / 86400.0;
// Far enough back to find the ring before any postponement.
constexpr double LongestLookBack = 400 * 366.0;
constexpr int MostRingsWalked = 1000;

}  // namespace

std::optional<double> NextRingOf(const CalendarItem& item, Ical::Zones& zones, double after)
{
    const std::optional<RingOf> ring = NextRingWith(item, zones, after);
    return ring ? std::optional<double>(ring->at) : std::nullopt;
}

std::optional<double> NextRingAfter(QByteArrayView original, double after, const QString& zone)
{
    KeptItem kept(original, zone);
    if (!kept.item)
        return std::nullopt;
    return NextRingOf(*kept.item, kept.zones, after);
}

std::optional<double> NextRingAsEdited(const Origin& origin, const ToDoRow& row, double after,
                                       const CalendarContext& context)
{
    EditedItem edited(origin, row, context);
    if (!edited.item)
        return std::nullopt;
    return NextRingOf(*edited.item, edited.zones, after);
}

std::optional<KeptRule> KeptRuleAsEdited(const Origin& origin, const ToDoRow& row, double after,
                                         const CalendarContext& context)
{
    EditedItem edited(origin, row, context);
    if (!edited.item || !KeepsOwnRepeat(*edited.item))
        return std::nullopt;
    return KeptRule{FirstStartAfter(*edited.item, edited.zones, after)};
}

std::optional<RingFor> RingForAsEdited(const Origin& origin, const ToDoRow& row, double ring,
                                       const CalendarContext& context)
{
    EditedItem edited(origin, row, context);
    if (!edited.item || !edited.item->master)
        return std::nullopt;
    CalendarItem& item = *edited.item;
    // The latest ring at or before `ring`: looked for ever further back, then walked forward.
    std::optional<RingOf> found;
    for (double lookBack = 1.0 / 1440.0; !found && lookBack < LongestLookBack; lookBack *= 8.0) {
        found = NextRingWith(item, edited.zones, ring - lookBack);
        if (found && found->at > ring + RingLeeway)
            found.reset();
    }
    if (!found)
        return std::nullopt;
    for (int walked = 0; walked < MostRingsWalked; ++walked) {
        const std::optional<RingOf> later = NextRingWith(item, edited.zones, found->at);
        if (!later || later->at > ring + RingLeeway)
            break;
        found = later;
    }
    icalcomponent* master = item.master.get();
    RingFor result;
    result.toDo = icalcomponent_isa(master) == ICAL_VTODO_COMPONENT;
    icalproperty* start = Ical::First(master, ICAL_DTSTART_PROPERTY);
    result.allDay = start && icalproperty_get_dtstart(start).is_date;
    std::optional<Occurrence> occurrence = found->occurrence;
    if (!occurrence) {
        // An absolute trigger: the item's first occurrence.
        Occurrences occurrences(master, item.changedComponents(), edited.zones, item.line);
        occurrence = occurrences.next();
    }
    if (!occurrence)
        return std::nullopt;
    result.time = result.toDo ? occurrence->end : occurrence->start;
    return result;
}

std::optional<double> NextOccurrenceAfter(QByteArrayView original, double after, const QString& zone)
{
    KeptItem kept(original, zone);
    if (!kept.item || !kept.item->master)
        return std::nullopt;
    return FirstStartAfter(*kept.item, kept.zones, after);
}

}  // namespace Formats
