#pragma once

#include "formats/Calendar.h"
#include "formats/CalendarScan.h"
#include "formats/IcalSupport.h"

#include <optional>
#include <vector>

// One item of a calendar: the components of one UID (the item and its changed occurrences)
// as libical reads them, and what the organizer makes of it.
namespace Formats {

struct CalendarItem {
    Ical::Component master;  // null when the file holds only changed occurrences
    std::vector<Ical::Component> changed;
    qint64 line = 0;
    QString uid;   // its own, or one made from its text when it has none
    QString name;  // its title, else its UID: how messages name it
    QByteArray text;  // its components as the file writes them

    std::vector<icalcomponent*> changedComponents() const;
};

// The items of a scanned calendar, each with its original text (a VCALENDAR of its own with the
// zones it names). zones learns the file's VTIMEZONE definitions. Items the file names twice are
// skipped.
struct ScannedItems {
    std::vector<CalendarItem> items;
    std::vector<QByteArray> originals;
    std::vector<Notice> skipped;
};
ScannedItems ItemsOf(QByteArrayView text, const CalendarScan& scan, Ical::Zones& zones, const Progress& progress,
                     bool& cancelled);

struct MappedItem {
    std::optional<ToDoItem> item;  // origin without original and readAs
    std::optional<Notice> skip;
};
MappedItem MapItem(const CalendarItem& item, Ical::Zones& zones, const CalendarContext& context);

// The components of a row written afresh.
Ical::Component NewComponent(const ToDoRow& row, const QString& uid, const Origin& origin, Ical::Zones& zones,
                             const CalendarContext& context);

// The changes from readAs to row carried into the item's components; false when nothing changed.
bool ApplyChanges(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row, Ical::Zones& zones,
                  const CalendarContext& context);

// The X-LARKSPUR-TIMES check of a row: what its standard properties say of its timing.
QString TimesCheck(const ToDoRow& row);

}  // namespace Formats
