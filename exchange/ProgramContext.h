#pragma once

#include "formats/Calendar.h"

// The calendar context of this computer now: the user's zone, the clock's time and the system's
// start.
Formats::CalendarContext ProgramCalendarContext();
