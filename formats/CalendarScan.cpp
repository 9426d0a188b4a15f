/*
 * Walks the content lines once with a stack of open BEGIN names. It keeps each VCALENDAR's own
 * property lines as its header and each top-level VTIMEZONE's TZID and byte range. For every other
 * top-level component it records the type, UID, SUMMARY, RECURRENCE-ID flag, line, byte range,
 * calendar and named TZIDs. The first structural, encoding or limit error ends the scan with that
 * Notice, as does a cancel from the progress callback; lines without a colon only add notes.
 */
#include "formats/CalendarScan.h"

#include "formats/ContentLines.h"

namespace Formats {
namespace {

// A BEGIN met with 16 components already open is an error.
constexpr int MaxDepth = 16;
// The progress callback is asked on every 4096th line; a false answer cancels the scan.
constexpr qint64 LinesPerProgress = 4096;

bool Is(QByteArrayView name, QByteArrayView expected)
{
    return name.size() == expected.size() && name.compare(expected, Qt::CaseInsensitive) == 0;
}

// The TZID parameters a property line names.
void CollectTzids(QByteArrayView parameters, QList<QByteArray>& tzids)
{
    // Each parameter runs from a semicolon to the next unquoted one. In
    // ;TZID="A;B";VALUE=DATE-TIME the quoted semicolon stays inside, and the TZID read is A;B
    // without its quotes.
    qsizetype i = 0;
    while (i < parameters.size()) {
        if (parameters[i] != ';') {
            ++i;
            continue;
        }
        const qsizetype start = ++i;
        bool quoted = false;
        while (i < parameters.size() && (quoted || parameters[i] != ';')) {
            if (parameters[i] == '"')
                quoted = !quoted;
            ++i;
        }
        const QByteArrayView parameter = parameters.sliced(start, i - start);
        // A bare "TZID=" with nothing after it is skipped.
        if (parameter.size() <= 5 || !Is(parameter.first(5), "TZID="))
            continue;
        QByteArrayView tzid = parameter.sliced(5);
        if (tzid.size() >= 2 && tzid.front() == '"' && tzid.back() == '"')
            tzid = tzid.sliced(1, tzid.size() - 2);
        // Empty and repeated TZIDs are not added.
        if (!tzid.isEmpty() && !tzids.contains(tzid))
            tzids.append(tzid.toByteArray());
    }
}

}  // namespace

CalendarScan ScanCalendar(QByteArrayView data, const Progress& progress)
{
    CalendarScan scan;
    LineReader reader(data);
    ContentLine line;
    QList<QByteArray> stack;
    QList<qint64> stackLines;
    ScannedComponent component;
    ScannedZone zone;
    qsizetype items = 0;
    int calendars = 0;

    while (reader.next(line)) {
        if (progress && line.line % LinesPerProgress == 0 && !progress(reader.position(), data.size())) {
            scan.cancelled = true;
            return scan;
        }
        // Blank lines are skipped before the UTF-8 test, so they never raise NotUtf8.
        if (line.text.trimmed().isEmpty())
            continue;
        if (!IsUtf8(line.text)) {
            scan.error = Notice{QStringLiteral("NotUtf8"), line.line, {}};
            return scan;
        }
        const LineParts parts = SplitLine(line.text);
        // A BEGIN or END carrying parameters is not taken as one and is read as a property.
        const bool begins = Is(parts.name, "BEGIN") && parts.parameters.isEmpty();
        const bool ends = Is(parts.name, "END") && parts.parameters.isEmpty();
        const QByteArray what = begins || ends ? parts.value.trimmed().toByteArray().toUpper() : QByteArray();

        // Outside any calendar only BEGIN:VCALENDAR is allowed. Anything else fails with
        // NotCalendarOrContacts before the first calendar and OutsideCalendar after one.
        if (stack.isEmpty()) {
            if (begins && what == "VCALENDAR") {
                stack.append(what);
                stackLines.append(line.line);
                scan.headers.emplace_back();
                // calendars - 1 is the index of the current calendar in headers.
                calendars = static_cast<int>(scan.headers.size());
                continue;
            }
            scan.error = calendars == 0 ? Notice{QStringLiteral("NotCalendarOrContacts"), line.line, {}}
                                        : Notice{QStringLiteral("OutsideCalendar"), line.line, {QStringLiteral("VCALENDAR")}};
            return scan;
        }
        if (begins) {
            if (stack.size() >= MaxDepth) {
                scan.error = Notice{QStringLiteral("Unreadable"), line.line, {QString::fromUtf8(what)}};
                return scan;
            }
            if (stack.size() == 1) {
                if (what == "VTIMEZONE") {
                    zone = ScannedZone{{}, calendars - 1, line.begin, 0};
                } else {
                    // MaxItems counts every top-level component other than VTIMEZONE across all
                    // calendars in the file.
                    if (++items > MaxItems) {
                        scan.error = Notice{QStringLiteral("TooManyItems"), line.line, {QString::number(MaxItems)}};
                        return scan;
                    }
                    component = ScannedComponent{};
                    component.type = what;
                    component.line = line.line;
                    component.begin = line.begin;
                    component.calendar = calendars - 1;
                }
            }
            stack.append(what);
            stackLines.append(line.line);
            continue;
        }
        if (ends) {
            // An END must close the innermost open component.
            if (what != stack.last()) {
                scan.error = Notice{QStringLiteral("UnexpectedEnd"), line.line,
                                    {QString::fromUtf8(what), QString::fromUtf8(stack.last())}};
                return scan;
            }
            stack.removeLast();
            stackLines.removeLast();
            // A stack of one after the pop means a top-level component just closed. A zone without
            // a TZID is dropped.
            if (stack.size() == 1) {
                if (what == "VTIMEZONE") {
                    zone.end = line.end;
                    if (!zone.tzid.isEmpty())
                        scan.zones.push_back(zone);
                } else {
                    component.end = line.end;
                    scan.components.push_back(std::move(component));
                }
            }
            continue;
        }
        if (!parts.hasColon) {
            scan.notes.push_back({QStringLiteral("NotContentLine"), line.line, {}});
            continue;
        }
        if (stack.size() == 1) {
            // Header lines are copied byte for byte from the data.
            scan.headers.back().append(data.sliced(line.begin, line.end - line.begin));
            continue;
        }
        const bool inVtimezone = stack.at(1) == "VTIMEZONE";
        // Only the component's direct properties name it. TZIDs are collected from lines at any
        // depth inside components that are not timezones, including nested alarms.
        if (stack.size() == 2) {
            if (inVtimezone && Is(parts.name, "TZID"))
                zone.tzid = parts.value.toByteArray();
            else if (Is(parts.name, "UID"))
                component.uid = UnescapeText(parts.value);
            else if (Is(parts.name, "RECURRENCE-ID"))
                component.changesOccurrence = true;
            else if (Is(parts.name, "SUMMARY"))
                component.summary = UnescapeText(parts.value);
        }
        if (!inVtimezone && !parts.parameters.isEmpty())
            CollectTzids(parts.parameters, component.tzids);
    }
    if (reader.error()) {
        scan.error = reader.error();
        return scan;
    }
    // A file that ends inside a component reports the innermost open name and the line where it
    // began.
    if (!stack.isEmpty()) {
        scan.error = Notice{QStringLiteral("EndsInside"), reader.lineNumber(),
                            {QString::fromUtf8(stack.last()), QString::number(stackLines.last())}};
        return scan;
    }
    if (calendars == 0)
        scan.error = Notice{QStringLiteral("NotCalendarOrContacts"), 1, {}};
    return scan;
}

}  // namespace Formats
