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
    std::vector<std::pair<QByteArray, QByteArray>> zones;  // the VTIMEZONEs it names: TZID, text

    std::vector<icalcomponent*> changedComponents() const;
};

// The items of a scanned calendar: the components of each UID, read by libical one item at a
// time, so that a large file never stands in memory as libical's tree all at once. Items the
// file names twice are skipped.
class CalendarItems {
public:
    // zones learns the file's VTIMEZONE definitions.
    CalendarItems(QByteArrayView text, const CalendarScan& scan, Ical::Zones& zones);

    std::size_t size() const { return groups_.size(); }
    // Where the item ends in the text (for progress).
    qsizetype end(std::size_t index) const;
    // The item, its original text (a VCALENDAR of its own with the zones it names); none, with a
    // notice, when libical finds nothing in it.
    std::optional<CalendarItem> item(std::size_t index, QByteArray& original, std::vector<Notice>& skipped) const;
    const std::vector<Notice>& duplicates() const { return duplicates_; }

private:
    struct Group {
        QString uid;
        int master = -1;
        std::vector<int> changed;
    };
    const ScannedComponent& lead(const Group& group) const;

    QByteArrayView text_;
    const CalendarScan& scan_;
    std::vector<Group> groups_;
    // Each VTIMEZONE of the scan as written, shared by the items that name it.
    std::vector<QByteArray> zoneTexts_;
    std::vector<Notice> duplicates_;
};

// The first item of a text that holds one (a kept original), read again.
std::optional<CalendarItem> FirstItem(QByteArrayView text, Ical::Zones& zones);

struct MappedItem {
    std::optional<ToDoItem> item;  // origin without original and readAs
    std::optional<Notice> skip;
};
MappedItem MapItem(const CalendarItem& item, Ical::Zones& zones, const CalendarContext& context);

// NextRingAfter for an item already read, in the zones it was read with.
std::optional<double> NextRingOf(const CalendarItem& item, Ical::Zones& zones, double after);

// The components of a row written afresh.
Ical::Component NewComponent(const ToDoRow& row, const QString& uid, const Origin& origin, Ical::Zones& zones,
                             const CalendarContext& context);

// The changes from readAs to row carried into the item's components, with the version and the
// time of the change (origin's when the edit was stamped here); false when nothing changed.
bool ApplyChanges(CalendarItem& item, const ToDoRow& readAs, const ToDoRow& row, const Origin& origin,
                  Ical::Zones& zones, const CalendarContext& context);

// The item repeats by a rule its row cannot show (BYDAY, COUNT, UNTIL, EXDATE, changed
// occurrences, a plan that repeats).
bool KeepsOwnRepeat(const CalendarItem& item);

// The X-LARKSPUR-TIMES check of a row: what its standard properties say of its timing.
QString TimesCheck(const ToDoRow& row);

}  // namespace Formats
