/*
 * Turns the VALARM components of a libical component into Alarm values and expands them into the
 * times they ring. RingingAlarms is called once per item, and AppendRingTimes is called once per
 * occurrence with the alarms RingingAlarms returned. Times are day numbers, and offsets and steps
 * are in days. Alarms whose action or trigger cannot be used are dropped without a notice.
 */
#include "formats/Alarms.h"

#include "core/DateTime.h"

#include <algorithm>

namespace Formats {

std::vector<Alarm> RingingAlarms(icalcomponent* component, Ical::Zones& zones, qint64 line)
{
    std::vector<Alarm> alarms;
    for (icalcomponent* valarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT); valarm;
         valarm = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = Ical::First(valarm, ICAL_ACTION_PROPERTY);
        icalproperty* trigger = Ical::First(valarm, ICAL_TRIGGER_PROPERTY);
        // An alarm without ACTION or TRIGGER is skipped, as is any action other than display or
        // audio.
        if (!action || !trigger)
            continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        if (kind != ICAL_ACTION_DISPLAY && kind != ICAL_ACTION_AUDIO)
            continue;
        Alarm alarm;
        const icaltriggertype when = icalproperty_get_trigger(trigger);
        // A TRIGGER holding a date-time is absolute; otherwise it is a duration from the start or
        // the end.
        if (!icaltime_is_null_time(when.time)) {
            const auto at = Ical::DayNumber(when.time, trigger, zones, line);
            // An absolute time that cannot become a day number drops the alarm.
            if (!at)
                continue;
            alarm.absolute = true;
            alarm.at = *at;
        } else {
            if (icaldurationtype_is_bad_duration(when.duration))
                continue;
            // Seconds are converted to days: a trigger of -PT15M is -900 s, so the offset is
            // -900/86400 ≈ -0.0104 days.
            alarm.offset = icaldurationtype_as_int(when.duration) / 86400.0;
            icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
            // Only RELATED=END counts from the end; a missing parameter means the start.
            alarm.fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
        }
        icalproperty* repeat = Ical::First(valarm, ICAL_REPEAT_PROPERTY);
        icalproperty* every = Ical::First(valarm, ICAL_DURATION_PROPERTY);
        // A repeat needs both REPEAT and DURATION and a positive step; otherwise the alarm rings
        // once.
        if (repeat && every) {
            const icaldurationtype step = icalproperty_get_duration(every);
            const int seconds = icaldurationtype_is_bad_duration(step) ? 0 : icaldurationtype_as_int(step);
            if (seconds > 0) {
                // REPEAT is clamped to 0..1000, which bounds how many rings AppendRingTimes adds
                // per alarm.
                alarm.repeat = std::clamp(icalproperty_get_repeat(repeat), 0, 1000);
                alarm.every = seconds / 86400.0;
            }
        }
        alarms.push_back(alarm);
    }
    return alarms;
}

void AppendRingTimes(const std::vector<Alarm>& alarms, const Occurrence& occurrence, bool first,
                     std::vector<double>& times)
{
    for (const Alarm& alarm : alarms) {
        if (alarm.absolute && !first)
            continue;
        const double ring = alarm.absolute ? alarm.at : (alarm.fromEnd ? occurrence.end : occurrence.start) + alarm.offset;
        // k runs from 0 to repeat inclusive. REPEAT 2 with DURATION PT5M rings at ring, ring +
        // 300/86400 and ring + 600/86400, each rounded to the millisecond.
        for (int k = 0; k <= alarm.repeat; ++k)
            times.push_back(DateTime::roundedToMillisecond(ring + k * alarm.every));
    }
}

}  // namespace Formats
