/*
 * Reads an iCalendar text into organizer items and writes items back as one VCALENDAR. Reading
 * runs ScanCalendar over the raw bytes and groups the scanned components by UID in CalendarItems.
 * It then parses one group at a time with libical, builds a VCALENDAR of the group's header, zones
 * and components as the item's kept original, and maps the item to a row whose as-read state is
 * encoded alongside. Writing makes each row one of three things: its reparsed original with the
 * edits since reading applied, its original text copied unchanged when nothing changed, or a new
 * component. One Ical::Zones per read or write gathers zone definitions and their notes; the
 * user's VTIMEZONE is written once at the head, and each other zone once after it.
 */
#include "formats/CalendarItem.h"
#include "formats/ReadAs.h"

#include "core/Codes.h"

#include <QCryptographicHash>
#include <QHash>

#include <cmath>
#include <limits>

namespace Formats {
namespace {

// The PRODID value placed in the header of every written file.
const char ProductId[] = "-//Larkspur Organizer//Larkspur Organizer//EN";

QByteArrayView Slice(QByteArrayView text, qsizetype begin, qsizetype end)
{
    // Offsets are a begin and an end, so the length is end - begin.
    return text.sliced(begin, end - begin);
}

// A UID for an item that has none, the same for the same text: importing the file again finds it.
QString UidFromText(QByteArrayView text)
{
    // The SHA-1 of the component's bytes, in hex: identical text gives the same UID, and any
    // changed byte gives another.
    return QStringLiteral("larkspur-") + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

const ScannedZone* ZoneFor(const CalendarScan& scan, const QByteArray& tzid, int calendar)
{
    // Prefers the definition inside the same VCALENDAR as the component; failing that, the first
    // with that TZID anywhere in the file; null when none matches.
    const ScannedZone* found = nullptr;
    for (const ScannedZone& zone : scan.zones) {
        if (zone.tzid == tzid) {
            if (zone.calendar == calendar)
                return &zone;
            if (!found)
                found = &zone;
        }
    }
    return found;
}

// The components of a calendar and whether any names the user's zone.
bool NamesZone(icalcomponent* component, const QByteArray& tzid)
{
    // Only the component's own properties are checked, not those of sub-components such as alarms.
    for (icalproperty* p = Ical::First(component, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        if (Ical::Tzid(p) == tzid)
            return true;
    }
    return false;
}

// A text as written, its lines ended by CRLF.
QByteArray WithCrLf(QByteArrayView text)
{
    QByteArray result = text.toByteArray();
    // A text with any carriage return is left as it is; only one with bare newlines has every
    // newline turned into CRLF.
    if (!result.contains('\r'))
        result.replace('\n', "\r\n");
    return result;
}

}  // namespace

CalendarItems::CalendarItems(QByteArrayView text, const CalendarScan& scan, Ical::Zones& zones) : text_(text), scan_(scan)
{
    // Reserved to the zone count, so the vector does not reallocate while it is filled.
    zoneTexts_.reserve(scan.zones.size());
    for (const ScannedZone& zone : scan.zones) {
        zoneTexts_.push_back(Slice(text, zone.begin, zone.end).toByteArray());
        zones.define(zone.tzid, zoneTexts_.back());
    }
    QHash<QString, std::size_t> groupOf;
    groupOf.reserve(static_cast<qsizetype>(scan.components.size()));
    groups_.reserve(scan.components.size());
    for (int i = 0; i < static_cast<int>(scan.components.size()); ++i) {
        const ScannedComponent& component = scan.components[i];
        // A component without a UID is keyed by the hash of its text, so two identical UID-less
        // components share one group and the second counts as a duplicate.
        const QString uid = component.uid.isEmpty() ? UidFromText(Slice(text, component.begin, component.end)) : component.uid;
        auto found = groupOf.constFind(uid);
        // groupOf maps a UID to its place in groups_, which keeps the order in which UIDs first
        // appear.
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(uid, groups_.size());
            groups_.push_back(Group{uid, -1, {}});
        }
        Group& group = groups_[found.value()];
        // Every changed occurrence is kept. A second master for the same UID becomes a
        // SkipDuplicate notice, named by its title or else its UID, and is left out.
        if (component.changesOccurrence) {
            group.changed.push_back(i);
        } else if (group.master >= 0) {
            const QString name = component.summary.isEmpty() ? uid : component.summary;
            duplicates_.push_back({QStringLiteral("SkipDuplicate"), component.line, {name, uid}});
        } else {
            group.master = i;
        }
    }
}

const ScannedComponent& CalendarItems::lead(const Group& group) const
{
    // Each group is created when a component joins it, so it has a master or at least one changed
    // occurrence, and front() always has an element.
    return scan_.components[group.master >= 0 ? group.master : group.changed.front()];
}

qsizetype CalendarItems::end(std::size_t index) const
{
    // The lead component's end offset, which ReadCalendar reports as progress before the item is
    // read.
    return lead(groups_[index]).end;
}

std::optional<CalendarItem> CalendarItems::item(std::size_t index, QByteArray& original, std::vector<Notice>& skipped) const
{
    const Group& group = groups_[index];
    const ScannedComponent& first = lead(group);
    CalendarItem item;
    item.uid = group.uid;
    item.line = first.line;
    item.name = first.summary.isEmpty() ? group.uid : first.summary;
    std::vector<int> members;
    if (group.master >= 0) {
        members.push_back(group.master);
        item.text = Slice(text_, first.begin, first.end).toByteArray();
        item.master = Ical::Parse(item.text);
        // A master that libical cannot parse drops the whole item with an Unreadable notice, its
        // changed occurrences included.
        if (!item.master) {
            skipped.push_back({QStringLiteral("Unreadable"), first.line, {item.name}});
            return std::nullopt;
        }
    }
    for (const int changed : group.changed) {
        const ScannedComponent& component = scan_.components[changed];
        // A changed occurrence that does not parse is left out without a notice, from both the
        // components and the text.
        if (Ical::Component parsed = Ical::Parse(Slice(text_, component.begin, component.end))) {
            item.changed.push_back(std::move(parsed));
            members.push_back(changed);
        }
    }

    // The item's own calendar: the file's header, the zones it names, its components.
    const QByteArray& header = scan_.headers[first.calendar];
    original.clear();
    // The extra 1024 bytes are an estimate for the VCALENDAR lines and zones; larger zones still
    // grow the buffer.
    original.reserve(first.end - first.begin + header.size() + 1024);
    original.append("BEGIN:VCALENDAR\r\n");
    // VERSION:2.0 is added only when the file's header has no VERSION line of its own.
    if (!header.contains("VERSION:"))
        original += QByteArrayLiteral("VERSION:2.0\r\n");
    original += header;
    QList<QByteArray> tzids;
    // Collects the TZIDs of all kept members, each once, in the order first named.
    for (const int member : members) {
        for (const QByteArray& tzid : scan_.components[member].tzids) {
            if (!tzids.contains(tzid))
                tzids.append(tzid);
        }
    }
    for (const QByteArray& tzid : tzids) {
        if (const ScannedZone* zone = ZoneFor(scan_, tzid, first.calendar)) {
            // A zone's position in scan_.zones is also its index in zoneTexts_, since the
            // constructor fills both in the same order.
            item.zones.emplace_back(tzid, zoneTexts_[static_cast<std::size_t>(zone - scan_.zones.data())]);
            original += item.zones.back().second;
        }
    }
    // The master's text is there already.
    for (std::size_t i = group.master >= 0 ? 1 : 0; i < members.size(); ++i)
        item.text += Slice(text_, scan_.components[members[i]].begin, scan_.components[members[i]].end);
    // item.text holds the master followed by each parsed changed occurrence; without a master it
    // starts empty and holds only the changed occurrences.
    original += item.text;
    original += QByteArrayLiteral("END:VCALENDAR\r\n");
    return item;
}

std::optional<CalendarItem> FirstItem(QByteArrayView text, Ical::Zones& zones)
{
    const CalendarScan scan = ScanCalendar(text);
    if (scan.error)
        return std::nullopt;
    const CalendarItems items(text, scan, zones);
    QByteArray original;
    std::vector<Notice> skipped;
    // Only the first group is read; the rebuilt original and any notices are not needed here and
    // are dropped.
    std::optional<CalendarItem> item = items.size() ? items.item(0, original, skipped) : std::nullopt;
    // A failed scan, an unreadable master, or an item with only changed occurrences all give none.
    return item && item->master ? std::move(item) : std::nullopt;
}

CalendarRead ReadCalendar(QByteArrayView text, const CalendarContext& context, const Progress& progress)
{
    CalendarRead read;
    // Larger texts are refused before scanning; the notice states the limit in units of 1024 ×
    // 1024 bytes.
    if (text.size() > MaxFileBytes) {
        read.error = Notice{QStringLiteral("FileTooLarge"), 0, {QString::number(MaxFileBytes / (1024 * 1024))}};
        return read;
    }
    // The scan is the first half of the way, the items the second.
    const qint64 total = text.size();
    // The scan reports half of its bytes, and mapping fills the other half: with a total of 1000,
    // a scan at 400 reports 200, and an item ending at 600 reports 500 + 300 = 800.
    const Progress scanning = progress ? Progress([&](qint64 done, qint64) { return progress(done / 2, total); }) : Progress();
    const Progress mapping =
        progress ? Progress([&](qint64 done, qint64) { return progress(total / 2 + done / 2, total); }) : Progress();

    const CalendarScan scan = ScanCalendar(text, scanning);
    read.notes = scan.notes;
    // A failed or cancelled scan returns its notes, with the error or the cancel flag, and no
    // items.
    if (scan.error || scan.cancelled) {
        read.error = scan.error;
        read.cancelled = scan.cancelled;
        return read;
    }
    Ical::Zones zones(context.zone);
    const CalendarItems items(text, scan, zones);
    read.skipped = items.duplicates();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Cancelling during mapping throws away everything read so far, notes included, and keeps
        // only the cancel flag.
        if (mapping && !mapping(items.end(i), total)) {
            read = CalendarRead{};
            read.cancelled = true;
            return read;
        }
        QByteArray original;
        // read.skipped is passed in so that an unreadable master adds its notice there.
        const std::optional<CalendarItem> item = items.item(i, original, read.skipped);
        if (!item)
            continue;
        MappedItem mapped = MapItem(*item, zones, context);
        if (!mapped.item) {
            read.skipped.push_back(*mapped.skip);
            continue;
        }
        if (mapped.item->origin.ringsFromKept)
            mapped.item->nextRing = FoundRing{context.now, NextRingOf(*item, zones, context.now)};
        mapped.item->origin.original = std::move(original);
        for (const auto& zone : item->zones)
            mapped.item->zones.push_back(zone.second);
        // readAs is encoded from the row as mapped, before any edit; WriteCalendar later compares
        // the saved row against it.
        mapped.item->origin.readAs = EncodeReadAs(mapped.item->row);
        read.items.push_back(std::move(*mapped.item));
        read.lines.push_back(item->line);
    }
    // Zone notes are appended after all items, because mapping can still raise them.
    read.notes.insert(read.notes.end(), zones.notes().begin(), zones.notes().end());
    // Duplicate notices are collected before any item is read, so sorting by line puts the skip
    // notices in file order.
    std::sort(read.skipped.begin(), read.skipped.end(), [](const Notice& a, const Notice& b) { return a.line < b.line; });
    return read;
}

CalendarWritten WriteCalendar(const std::vector<ToDoItem>& items, const CalendarContext& context)
{
    CalendarWritten written;
    Ical::Zones zones(context.zone);
    QByteArray body;
    // About what an item takes, so that a file of many items is not copied as it grows.
    constexpr qsizetype BytesPerItem = 512;
    body.reserve(static_cast<qsizetype>(items.size()) * BytesPerItem);
    QList<QByteArray> foreignTzids;
    QByteArray foreignZones;
    bool userZone = false;
    double earliest = std::numeric_limits<double>::infinity();

    for (const ToDoItem& toDo : items) {
        const ToDoRow& row = toDo.row;
        const QString name = row.title.isEmpty() ? toDo.origin.uid : row.title;
        const qint64 kind = row.mesType % mtCameDue;
        // Plans and non-repeating rows are dated by showDT; a repeating task or holiday is dated
        // by firstDT when it has one.
        const double time = kind == mtPlan || row.periodInt <= 0 ? row.showDT : row.firstDT.value_or(row.showDT);
        // Tasks after the start carry no date and skip this check; any other row whose time
        // libical cannot write is skipped with SkipFarDate.
        if (kind != mtAfterStart && !Ical::Writable(time)) {
            written.skipped.push_back({QStringLiteral("SkipFarDate"), 0, {name}});
            // Its UID is still pushed, so uids keeps one entry per item in the order given.
            written.uids.push_back(toDo.origin.uid);
            continue;
        }
        bool fromOriginal = false;
        if (!toDo.origin.original.isEmpty()) {
            // An original that no longer yields a master falls through to writing the row afresh.
            if (std::optional<CalendarItem> item = FirstItem(toDo.origin.original, zones)) {
                // When readAs cannot be decoded, the row itself is taken as read, so no field
                // counts as changed.
                const ToDoRow readAs = DecodeToDoReadAs(toDo.origin.readAs).value_or(row);
                const bool hasUid = Ical::First(item->master.get(), ICAL_UID_PROPERTY);
                // If nothing changed and a UID is present, the original bytes go out as read;
                // otherwise the master is written through libical, followed by its changed
                // occurrences.
                if (ApplyChanges(*item, readAs, row, toDo.origin, zones, context) || !hasUid) {
                    // A UID made from the text when it had none is written now, so that the
                    // item is found again by it.
                    if (!hasUid)
                        icalcomponent_add_property(item->master.get(), icalproperty_new_uid(item->uid.toUtf8().constData()));
                    Ical::AppendText(body, item->master.get());
                    for (const Ical::Component& changed : item->changed)
                        Ical::AppendText(body, changed.get());
                } else {
                    // Unchanged: the item exactly as it was read.
                    body += WithCrLf(item->text);
                }
                // The zones of the original come along, but for the user's own, written once.
                for (const auto& [tzid, vtimezone] : item->zones) {
                    // The user's zone is skipped here because the head writes it; any other TZID
                    // is written once across the whole file.
                    if (tzid == zones.userTzid() || foreignTzids.contains(tzid))
                        continue;
                    foreignTzids.append(tzid);
                    foreignZones += WithCrLf(vtimezone);
                }
                // Only an original whose master has a property in the user's TZID brings the
                // user's VTIMEZONE and counts toward earliest.
                if (NamesZone(item->master.get(), zones.userTzid())) {
                    userZone = true;
                    earliest = std::min(earliest, time);
                }
                written.uids.push_back(item->uid);
                fromOriginal = true;
            }
        }
        if (!fromOriginal) {
            const QString uid = toDo.origin.uid.isEmpty() ? NewUid() : toDo.origin.uid;
            Ical::AppendText(body, NewComponent(row, uid, toDo.origin, zones, context).get());
            written.uids.push_back(uid);
            // Fresh tasks and plans bring the user's VTIMEZONE; fresh holidays and tasks after the
            // start do not.
            if (kind == mtTask || kind == mtPlan) {
                userZone = true;
                earliest = std::min(earliest, time);
            }
        }
    }

    QByteArray head = QByteArrayLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:") + ProductId
                      + QByteArrayLiteral("\r\nCALSCALE:GREGORIAN\r\n");
    if (userZone) {
        // The user's VTIMEZONE is built for the earliest time among the items that use it, or for
        // now when none was finite; when no component results, nothing is added.
        if (Ical::Component vtimezone = zones.userVtimezone(std::isfinite(earliest) ? earliest : context.now))
            Ical::AppendText(head, vtimezone.get());
    }
    // Foreign zones follow the user's zone and come before every component.
    head += foreignZones;
    written.text.reserve(head.size() + body.size() + 16);
    written.text += head;
    written.text += body;
    written.text += QByteArrayLiteral("END:VCALENDAR\r\n");
    return written;
}

CalendarWritten WriteCalendarItem(const ToDoItem& item, const CalendarContext& context)
{
    // With a single item, uids holds exactly one UID and skipped holds at most one notice.
    return WriteCalendar({item}, context);
}

}  // namespace Formats
