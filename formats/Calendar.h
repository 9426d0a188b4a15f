#pragma once

#include "formats/Limits.h"
#include "formats/Notice.h"
#include "formats/Rows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// Tasks, plans and holidays as iCalendar (RFC 5545), read and written through libical.
//
// Written: a task at an exact time is a VTODO with DUE (and DTSTART when it repeats), its repeat
// as RRULE and a display alarm at its due time; a one-time task that has come due is completed.
// A plan is a VEVENT over its half-hour slots. A holiday is an all-day VEVENT repeating yearly
// with a display alarm its days of notice before. What no standard property carries (a task
// after system start, the active time, the exact stored times) travels in X-LARKSPUR-
// properties. Times are written in the user's zone, whose VTIMEZONE comes with them.
//
// Read: a VTODO is a task, an all-day yearly VEVENT a holiday, a timed VEVENT a plan. A row
// keeps its item as read (Origin::original); what the row cannot express (attendees, several
// alarms, a rule with BYDAY, COUNT, UNTIL, EXDATE, changed occurrences, ...) stays there, and
// writing the row out again changes only what was changed here.
namespace Formats {

struct CalendarContext {
    // The IANA name of the user's zone (QTimeZone::systemTimeZoneId()): day numbers are its
    // wall-clock times.
    QString zone;
    // The current time and the system's start, as day numbers.
    double now = 0.0;
    double systemStart = 0.0;
};

struct CalendarRead {
    // The file cannot be read at all; nothing of it comes in.
    std::optional<Notice> error;
    bool cancelled = false;
    // Each with its Origin; row ids are 0.
    std::vector<ToDoItem> items;
    std::vector<qint64> lines;  // the line each item begins on
    std::vector<Notice> skipped;
    std::vector<Notice> notes;
};

// A whole file, or one item as a calendar server holds it (one VCALENDAR, one UID). progress
// hears the bytes read so far and may cancel.
CalendarRead ReadCalendar(QByteArrayView text, const CalendarContext& context, const Progress& progress = {});

struct CalendarWritten {
    QByteArray text;
    // The UID each item was written with, in the order given: its own, or a new one for a row
    // that had none (the caller keeps those, so that importing the file again finds the rows).
    std::vector<QString> uids;
    // Items that could not be written (a date outside the years 1 to 3000, libical's range).
    std::vector<Notice> skipped;
};

// One VCALENDAR with every item. Items without an Origin are written afresh; the others as
// their original with the changes made here since it was read.
CalendarWritten WriteCalendar(const std::vector<ToDoItem>& items, const CalendarContext& context);
// One item as a VCALENDAR of its own, with the zones it names.
CalendarWritten WriteCalendarItem(const ToDoItem& item, const CalendarContext& context);

// A new UID.
QString NewUid();

// What a row kept from outside keeps once the user edited it here (row: as saved now): modified
// now, and a version higher when the edit changed when it happens (any edit of a row that was
// only written out), so that an export read elsewhere counts as changed.
Origin StampedEdit(const Origin& origin, const ToDoRow& row, const CalendarContext& context);

// For an item whose Origin::ringsFromKept is set: the first time after `after` at which it
// rings (every display or audio alarm of every occurrence; a to-do without alarms at its due
// time), as a day number of the user's zone; none when it rings no more, or when its rules are
// too fine to follow.
std::optional<double> NextRingAfter(QByteArrayView original, double after, const QString& zone);
// The same for the item as an export writes it now: the original with the changes from the row
// as read to the row as saved (row) carried in, so that a row the user moved rings where it is.
std::optional<double> NextRingAsEdited(const Origin& origin, const ToDoRow& row, double after,
                                       const CalendarContext& context);
// A rule an editor cannot show, of the item as an export writes it now (the original with the
// changes from the row as read to row carried in): a repeat with BYDAY, COUNT, UNTIL, EXDATE,
// changed occurrences, a plan that repeats. The editor says so and leaves the rule as it is
// until the user changes the timing. nextStart: the start of its first occurrence after `after`
// (the due time of a to-do without a start), none when no more come.
struct KeptRule {
    std::optional<double> nextStart;
};
std::optional<KeptRule> KeptRuleAsEdited(const Origin& origin, const ToDoRow& row, double after,
                                         const CalendarContext& context);
// What the ring at `ring` of a row that rings from what it keeps is for, in the item as an
// export writes it now: the occurrence of its latest ring at or before that time (a postponed
// ring: the one postponed). time: the start of an event, the due time of a to-do.
struct RingFor {
    double time = 0.0;
    bool allDay = false;
    bool toDo = false;
};
std::optional<RingFor> RingForAsEdited(const Origin& origin, const ToDoRow& row, double ring,
                                       const CalendarContext& context);
// The start of the first occurrence after `after` (the due time of a to-do without a start).
std::optional<double> NextOccurrenceAfter(QByteArrayView original, double after, const QString& zone);

}  // namespace Formats
