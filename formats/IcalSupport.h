#pragma once

#include "formats/Notice.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <vector>

// The small layer over libical's C interface that the calendar code shares: ownership, parsing
// of one component, the time zones of a file and of the user, and day numbers.
namespace Formats::Ical {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// libical set up for untrusted input: errors are reported in the components, never fatal.
void Prepare();

// The component of one BEGIN ... END text; null when libical finds none.
Component Parse(QByteArrayView text);
Component Parse(const QByteArray& text);
// A component as libical writes it (CRLF, folded).
QByteArray Text(icalcomponent* component);
// The same added to the end of out, without a copy between (a file of many items).
void AppendText(QByteArray& out, icalcomponent* component);

// The time zones a calendar names, resolved once each: its own VTIMEZONE definitions, then
// libical's zones by Olson name, by an Olson name at the end of a prefixed TZID
// (/mozilla.org/20050126_1/Europe/Berlin), or by a Windows name (W. Europe Standard Time).
class Zones {
public:
    // zone: the IANA name of the user's zone, in which day numbers are wall-clock times.
    explicit Zones(const QString& userZone);
    ~Zones();
    Zones(const Zones&) = delete;
    Zones& operator=(const Zones&) = delete;

    // A VTIMEZONE of the file, parsed when first used.
    void define(const QByteArray& tzid, QByteArrayView vtimezone);
    // Null for a name nothing resolves; the first time, notes() says so.
    icaltimezone* find(const QByteArray& tzid, qint64 line);
    icaltimezone* user() const { return user_; }
    // The TZID the organizer writes for the user's zone: its IANA name.
    const QByteArray& userTzid() const { return userTzid_; }
    // The user's zone as a VTIMEZONE named userTzid(), its rules from the day number on.
    Component userVtimezone(double from) const;
    std::vector<Notice>& notes() { return notes_; }
    // A day number of the user's wall clock as UTC; the last one asked is kept (a file writes
    // the same stamp on every item).
    icaltimetype utc(double dayNumber);

private:
    std::optional<std::pair<double, icaltimetype>> lastUtc_;
    icaltimezone* user_ = nullptr;
    QByteArray userTzid_;
    QHash<QByteArray, QByteArray> definitions_;
    QHash<QByteArray, icaltimezone*> resolved_;
    std::vector<icaltimezone*> owned_;
    std::vector<Notice> notes_;
};

// A time of a property as a day number of the user's wall clock: UTC and zoned times converted,
// the user's own zone and floating times taken as they stand, dates at 00:00. None when the time
// or its date cannot be read.
std::optional<double> DayNumber(icaltimetype time, icalproperty* property, Zones& zones, qint64 line);
// The same time in the zone of the property (for shifting a time where it stands).
std::optional<double> DayNumberInPlace(icaltimetype time);
// A day number as a floating wall-clock time (whole seconds), or as a date.
icaltimetype WallClock(double dayNumber);
icaltimetype Date(double dayNumber);
// A day number of the user's wall clock as UTC.
icaltimetype Utc(double dayNumber, Zones& zones);
// A UTC time in the basic form 20240131T093000Z; empty for a null time.
QString UtcText(icaltimetype time);
// A day number libical can write (years 1 to 3000).
bool Writable(double dayNumber);

// The first property of a kind, or null.
inline icalproperty* First(icalcomponent* component, icalproperty_kind kind)
{
    return icalcomponent_get_first_property(component, kind);
}
// The TZID parameter of a property, empty when none; it lasts as long as the property.
QByteArrayView Tzid(icalproperty* property);
// Every property of a kind removed.
void RemoveAll(icalcomponent* component, icalproperty_kind kind);
// The text of an X- property of that name, or none.
std::optional<QString> XValue(icalcomponent* component, const char* name);
void SetX(icalcomponent* component, const char* name, const QString& value);
void RemoveX(icalcomponent* component, const char* name);
// TEXT property values (SUMMARY, DESCRIPTION, UID) as Qt strings.
QString TextOf(icalproperty* property);

}  // namespace Formats::Ical
