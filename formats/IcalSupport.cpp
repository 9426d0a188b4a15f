/*
 * Wraps the libical calls the calendar code shares, turning its raw pointers into owned objects
 * and its times into day numbers of the user's wall clock. Parse and Text move components between
 * bytes and libical; Parse and the Zones constructor call Prepare first. A Zones object serves one
 * file: define() collects its VTIMEZONE texts, find() resolves each TZID once, and DayNumber and
 * utc() convert through it between the file's zones and the user's. The remaining helpers read,
 * replace and remove properties.
 */
#include "formats/IcalSupport.h"

#include "core/DateTime.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace Formats::Ical {

// libical's times end with the year 3000.
constexpr int MaxYear = 3000;

void Prepare()
{
    // A function-local static runs the setup once, even with several threads calling.
    static const bool prepared = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)prepared;
}

Component Parse(QByteArrayView text)
{
    // libical reads a C string: a copy ends it.
    return Parse(text.toByteArray());
}

Component Parse(const QByteArray& text)
{
    Prepare();
    return Component(icalparser_parse_string(text.constData()));
}

void AppendText(QByteArray& out, icalcomponent* component)
{
    // The _r variant returns a string the caller owns, hence the free below, which also accepts
    // null.
    char* text = icalcomponent_as_ical_string_r(component);
    if (text)
        out.append(text);
    std::free(text);
}

QByteArray Text(icalcomponent* component)
{
    QByteArray result;
    AppendText(result, component);
    return result;
}

Zones::Zones(const QString& userZone)
{
    Prepare();
    userTzid_ = userZone.toUtf8();
    user_ = userTzid_.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(userTzid_.constData());
    if (!user_) {
        if (!userTzid_.isEmpty())
            notes_.push_back({QStringLiteral("NoteUnknownZone"), 0, {userZone}});
        userTzid_ = "UTC";
        user_ = icaltimezone_get_utc_timezone();
    }
}

Zones::~Zones()
{
    // Only zones built from the file's own definitions are freed here.
    for (icaltimezone* zone : owned_)
        icaltimezone_free(zone, 1);
}

void Zones::define(const QByteArray& tzid, QByteArrayView vtimezone)
{
    // The first definition of a TZID wins; a repeated one is ignored.
    if (!definitions_.contains(tzid))
        definitions_.insert(tzid, vtimezone.toByteArray());
}

icaltimezone* Zones::find(const QByteArray& tzid, qint64 line)
{
    // Null answers are cached as well, so an unresolvable name is noted only once per file.
    if (const auto it = resolved_.constFind(tzid); it != resolved_.constEnd())
        return it.value();
    icaltimezone* zone = nullptr;
    if (const auto definition = definitions_.constFind(tzid); definition != definitions_.constEnd()) {
        // A definition that does not parse as a VTIMEZONE falls through to the name lookups below.
        if (Component vtimezone = Parse(definition.value());
            vtimezone && icalcomponent_isa(vtimezone.get()) == ICAL_VTIMEZONE_COMPONENT) {
            icaltimezone* own = icaltimezone_new();
            if (icaltimezone_set_component(own, vtimezone.get())) {
                vtimezone.release();  // the zone owns it now
                owned_.push_back(own);
                zone = own;
            } else {
                // On failure the zone is freed here, and vtimezone, still owned by the Component,
                // is freed when it leaves scope.
                icaltimezone_free(own, 1);
            }
        }
    }
    // Checked after the file's definition, so a file's own rules for the user's TZID come first.
    if (!zone && tzid == userTzid_)
        zone = user_;
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(tzid.constData());
    // A prefixed name: the longest tail after a slash that names a zone.
    for (qsizetype slash = tzid.indexOf('/'); !zone && slash >= 0; slash = tzid.indexOf('/', slash + 1)) {
        // Example: /mozilla.org/20050126_1/Europe/Berlin tries
        // mozilla.org/20050126_1/Europe/Berlin, then 20050126_1/Europe/Berlin, then Europe/Berlin.
        const QByteArray tail = tzid.mid(slash + 1);
        if (!tail.isEmpty())
            zone = icaltimezone_get_builtin_timezone(tail.constData());
    }
    if (!zone) {
        // Qt maps a Windows zone name to its default IANA name, or gives empty when it knows none.
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid);
        if (!iana.isEmpty())
            zone = icaltimezone_get_builtin_timezone(iana.constData());
    }
    if (!zone && (tzid == "UTC" || tzid == "GMT" || tzid == "Z"))
        zone = icaltimezone_get_utc_timezone();
    if (!zone)
        notes_.push_back({QStringLiteral("NoteUnknownZone"), line, {QString::fromUtf8(tzid)}});
    resolved_.insert(tzid, zone);
    return zone;
}

Component Zones::userVtimezone(double from) const
{
    icalcomponent* builtin = icaltimezone_get_component(user_);
    if (!builtin)
        return nullptr;
    // A clone, so renaming and truncating leave libical's builtin zone untouched.
    Component vtimezone(icalcomponent_new_clone(builtin));
    if (icalproperty* tzidProperty = First(vtimezone.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzidProperty, userTzid_.constData());
    // Only the rules from the year of the earliest time written on: a short definition that
    // still holds for every time of the file.
    icaltimetype start = Date(from - 1.0);
    // Date() gives the day before from; cleared is_date and day 1 of month 1 make it midnight UTC
    // on 1 January of that year, so from on 2024-01-01 starts the rules at 2023-01-01 and an early
    // time on that day stays inside them.
    start.is_date = 0;
    start.month = start.day = 1;
    start.zone = icaltimezone_get_utc_timezone();
    icaltimezone_truncate_vtimezone(vtimezone.get(), start, icaltime_null_time(), 0);
    return vtimezone;
}

namespace {

std::optional<double> FromFields(const icaltimetype& time)
{
    const QDate date(time.year, time.month, time.day);
    // QDate accepts years before 1 and rejects dates such as 31 February; both give none.
    if (!date.isValid() || time.year < 1)
        return std::nullopt;
    if (time.is_date)
        return DateTime::fromDate(date);
    // A leap second 60 is read as 59, since QTime has no second 60.
    const QTime clock(time.hour, time.minute, std::min(time.second, 59));
    if (!clock.isValid())
        return std::nullopt;
    return DateTime::encode(date, clock);
}

}  // namespace

std::optional<double> DayNumberInPlace(icaltimetype time)
{
    if (icaltime_is_null_time(time))
        return std::nullopt;
    return FromFields(time);
}

std::optional<double> DayNumber(icaltimetype time, icalproperty* property, Zones& zones, qint64 line)
{
    if (icaltime_is_null_time(time))
        return std::nullopt;
    // Dates are never shifted between zones; they stay at 00:00 of their own day.
    if (!time.is_date) {
        icaltimezone* from = nullptr;
        if (icaltime_is_utc(time)) {
            from = icaltimezone_get_utc_timezone();
        } else if (const QByteArrayView tzid = property ? Tzid(property) : QByteArrayView();
                   !tzid.isEmpty() && tzid != zones.userTzid()) {
            // A TZID equal to the user's is skipped, so such a time is read as it stands without a
            // lookup.
            from = zones.find(tzid.toByteArray(), line);
        }
        // A floating time, or a TZID find() cannot resolve, leaves from null and the fields
        // unconverted.
        if (from && from != zones.user()) {
            time.zone = nullptr;
            icaltimezone_convert_time(&time, from, zones.user());
        }
    }
    return FromFields(time);
}

bool Writable(double dayNumber)
{
    // NaN and infinities give no date to check.
    if (!std::isfinite(dayNumber))
        return false;
    const QDate date = DateTime::toDate(dayNumber);
    return date.isValid() && date.year() >= 1 && date.year() <= MaxYear;
}

icaltimetype WallClock(double dayNumber)
{
    const QDate date = DateTime::toDate(dayNumber);
    const QTime clock = DateTime::toTime(dayNumber);
    icaltimetype time = icaltime_null_time();
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    time.hour = clock.hour();
    time.minute = clock.minute();
    time.second = clock.second();
    time.is_date = 0;
    return time;
}

icaltimetype Date(double dayNumber)
{
    icaltimetype time = WallClock(dayNumber);
    time.hour = time.minute = time.second = 0;
    time.is_date = 1;
    return time;
}

icaltimetype Zones::utc(double dayNumber)
{
    // Exact equality of the double decides a cache hit; any other day number recomputes.
    if (!lastUtc_ || lastUtc_->first != dayNumber) {
        icaltimetype time = WallClock(dayNumber);
        icaltimezone_convert_time(&time, user_, icaltimezone_get_utc_timezone());
        // Setting the zone marks the result as a UTC time for libical.
        time.zone = icaltimezone_get_utc_timezone();
        lastUtc_.emplace(dayNumber, time);
    }
    return lastUtc_->second;
}

icaltimetype Utc(double dayNumber, Zones& zones)
{
    return zones.utc(dayNumber);
}

QString UtcText(icaltimetype time)
{
    if (icaltime_is_null_time(time))
        return {};
    // Each field is zero-padded, the year to four digits.
    return QStringLiteral("%1%2%3T%4%5%6Z")
        .arg(time.year, 4, 10, QLatin1Char('0'))
        .arg(time.month, 2, 10, QLatin1Char('0'))
        .arg(time.day, 2, 10, QLatin1Char('0'))
        .arg(time.hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute, 2, 10, QLatin1Char('0'))
        .arg(time.second, 2, 10, QLatin1Char('0'));
}

QByteArrayView Tzid(icalproperty* property)
{
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    const char* tzid = parameter ? icalparameter_get_tzid(parameter) : nullptr;
    return tzid ? QByteArrayView(tzid) : QByteArrayView();
}

void RemoveAll(icalcomponent* component, icalproperty_kind kind)
{
    // First is asked again after each removal instead of walking on while properties are removed.
    while (icalproperty* property = First(component, kind)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

namespace {

icalproperty* FindX(icalcomponent* component, const char* name)
{
    for (icalproperty* p = First(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* xName = icalproperty_get_x_name(p);
        // The first X- property whose name matches without regard to case is returned.
        if (xName && qstricmp(xName, name) == 0)
            return p;
    }
    return nullptr;
}

}  // namespace

std::optional<QString> XValue(icalcomponent* component, const char* name)
{
    icalproperty* property = FindX(component, name);
    if (!property)
        return std::nullopt;
    const char* value = icalproperty_get_x(property);
    // An X- property with no value gives an empty string, not none, so its presence can still be
    // told.
    return QString::fromUtf8(value ? value : "");
}

void RemoveX(icalcomponent* component, const char* name)
{
    while (icalproperty* property = FindX(component, name)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

void SetX(icalcomponent* component, const char* name, const QString& value)
{
    // Every earlier property of that name goes first, so exactly one remains, added at the end.
    RemoveX(component, name);
    icalproperty* property = icalproperty_new_x(value.toUtf8().constData());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

QString TextOf(icalproperty* property)
{
    // A missing property reads as empty text, like an empty value.
    if (!property)
        return {};
    const char* text = icalvalue_get_text(icalproperty_get_value(property));
    return QString::fromUtf8(text ? text : "");
}

}  // namespace Formats::Ical
