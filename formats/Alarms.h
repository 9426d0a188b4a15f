#pragma once

#include "formats/IcalSupport.h"
#include "formats/Recurrence.h"

#include <vector>

// The alarms that ring on a desktop: display and audio (mail and procedure alarms do not).
namespace Formats {

struct Alarm {
    bool absolute = false;
    double at = 0.0;       // an absolute trigger, as a day number of the user's zone
    bool fromEnd = false;  // relative to the end (the due time of a to-do)
    double offset = 0.0;   // days, negative before
    int repeat = 0;        // further rings, each `every` days after the one before
    double every = 0.0;
};

std::vector<Alarm> RingingAlarms(icalcomponent* component, Ical::Zones& zones, qint64 line);

// The times at which one occurrence rings for the alarms; an absolute trigger rings once, with
// the first occurrence only.
void AppendRingTimes(const std::vector<Alarm>& alarms, const Occurrence& occurrence, bool first,
                     std::vector<double>& times);

}  // namespace Formats
