#include "formats/Alarms.h"
#include "formats/Calendar.h"
#include "formats/CalendarItem.h"
#include "formats/ReadAs.h"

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

}  // namespace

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
    KeptItem kept(origin.original, context.zone);
    if (!kept.item)
        return std::nullopt;
    const ToDoRow readAs = DecodeToDoReadAs(origin.readAs).value_or(row);
    ApplyChanges(*kept.item, readAs, row, origin, kept.zones, context);
    return NextRingOf(*kept.item, kept.zones, after);
}

std::optional<double> NextRingOf(const CalendarItem& item, Ical::Zones& zones, double after)
{
    if (!item.master || Finished(item.master.get()))
        return std::nullopt;
    const std::vector<Alarm> alarms = AlarmsOf(item.master.get(), zones, item.line);

    std::optional<double> best;
    auto consider = [&](const std::vector<double>& times) {
        for (const double time : times) {
            if (time > after && (!best || time < *best))
                best = time;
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
    consider(times);

    if (!earliestFromStart && item.changed.empty())
        return best;
    occurrences.skipTo(after - latestFromStart.value_or(0.0));
    while (const std::optional<Occurrence> occurrence = occurrences.next()) {
        // Later occurrences ring later still (a changed one is only looked at where it was).
        if (best && occurrence->start + earliestFromStart.value_or(0.0) > *best)
            break;
        times.clear();
        if (occurrence->component == item.master.get())
            AppendRingTimes(alarms, *occurrence, false, times);
        else
            AppendRingTimes(AlarmsOf(occurrence->component, zones, item.line), *occurrence, true, times);
        consider(times);
    }
    return best;
}

std::optional<double> NextOccurrenceAfter(QByteArrayView original, double after, const QString& zone)
{
    KeptItem kept(original, zone);
    if (!kept.item)
        return std::nullopt;
    Occurrences occurrences(kept.item->master.get(), kept.item->changedComponents(), kept.zones, kept.item->line);
    occurrences.skipTo(after);
    while (const std::optional<Occurrence> occurrence = occurrences.next()) {
        if (occurrence->start > after)
            return occurrence->start;
    }
    return std::nullopt;
}

}  // namespace Formats
