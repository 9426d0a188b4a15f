#pragma once

#include "formats/IcalSupport.h"
#include "formats/Rows.h"

// The properties a row's fields become, shared by writing a row afresh and writing its changes
// into the item it was read from.
namespace Formats::Write {

// A wall-clock time of the user's zone, with its TZID, added to the component.
void Time(icalcomponent* component, icalproperty* property, double dayNumber, const Ical::Zones& zones);
// A display alarm `before` the start (or the end, for a to-do's due time).
void DisplayAlarm(icalcomponent* component, const QString& title, icaldurationtype before, bool fromEnd);
// X-LARKSPUR-TIMES of a task or holiday.
void Times(icalcomponent* component, const ToDoRow& row);
// DUE (and DTSTART), RRULE, or the offset after system start, and a repeat RRULE cannot carry.
void TaskTimes(icalcomponent* todo, const ToDoRow& row, Ical::Zones& zones);
// STATUS, and COMPLETED for a task that has come due.
void TaskState(icalcomponent* todo, const ToDoRow& row, Ical::Zones& zones);
// DTSTART and DTEND of a holiday's date, repeating yearly.
void HolidayDates(icalcomponent* event, const ToDoRow& row);
// The days of notice as a display alarm, or an active time of its own.
void HolidayNotice(icalcomponent* event, const ToDoRow& row);

}  // namespace Formats::Write
