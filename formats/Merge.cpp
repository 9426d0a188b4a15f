/*
 * Merges three versions of one item (base, local, remote) and returns the merged text plus, on
 * conflict, a copy of the whole local version under a new UID. The remote version is the starting
 * point and is edited in place: for calendars each component (keyed by kind and RECURRENCE-ID) is
 * first decided on whether it exists, then, when both sides have it, property by property;
 * contacts are decided property by property. Decide makes every choice from sorted lists of
 * property texts, with bookkeeping names left out. When nothing local is taken, the remote text is
 * returned byte for byte.
 */
#include "formats/Merge.h"

#include "formats/Calendar.h"
#include "formats/IcalSupport.h"
#include "formats/VCard.h"

#include <QCryptographicHash>
#include <QMap>
#include <QSet>

#include <cstdlib>
#include <optional>

namespace Formats {
namespace {

// The value of one property name on one side: every property of that name, as written,
// sorted (empty when the side has none); none when the side is unknown (no base).
using Values = std::optional<QList<QByteArray>>;

// Remote also covers the case where both sides already agree.
enum class Take { Remote, Local, Conflict };

// Precondition: local and remote are always set; only base may be unknown. Example with base
// ["A"]: local ["B"], remote ["A"] takes Local; local ["B"], remote ["C"] is a Conflict.
Take Decide(const Values& base, const Values& local, const Values& remote)
{
    if (local == remote)
        return Take::Remote;
    if (!base) {
        // Nothing to tell a change from: what one side alone has is taken from it.
        if (remote->isEmpty())
            return Take::Local;
        // Without a base, only a side that has something while the other has nothing is taken;
        // both holding different values is a conflict.
        return local->isEmpty() ? Take::Remote : Take::Conflict;
    }
    if (local == base)
        return Take::Remote;
    if (remote == base)
        return Take::Local;
    return Take::Conflict;
}

// Every key any of the three maps has.
template <typename Map>
QSet<QByteArray> KeysOf(const Map& base, const Map& local, const Map& remote)
{
    // The union of the keys, for both the component maps and the property maps.
    QSet<QByteArray> keys;
    for (const Map* map : {&base, &local, &remote}) {
        for (auto it = map->keyBegin(); it != map->keyEnd(); ++it)
            keys.insert(*it);
    }
    return keys;
}

bool Bookkeeping(const QByteArray& name)
{
    // Left out of every comparison, so a new stamp or sequence number alone never counts as a
    // change.
    return name == "DTSTAMP" || name == "LAST-MODIFIED" || name == "SEQUENCE" || name == "REV" || name == "PRODID"
           || name == "VERSION";
}

// ---- iCalendar ----

QByteArray Unfolded(QByteArray text)
{
    // Folds are removed and the trailing line end trimmed, so the same property folded at
    // different widths compares equal.
    return text.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").trimmed();
}

QByteArray PropertyText(icalproperty* property)
{
    // The _r variant returns a buffer the caller owns, freed below; a null result reads as empty.
    char* text = icalproperty_as_ical_string_r(property);
    QByteArray result = Unfolded(QByteArray(text ? text : ""));
    std::free(text);
    return result;
}

QByteArray NameOf(icalproperty* property)
{
    const char* name = icalproperty_get_property_name(property);
    // Upper-cased so names compare regardless of their case in the file.
    return QByteArray(name ? name : "").toUpper();
}

// The VEVENTs and VTODOs of a calendar by their occurrence (empty for the item itself).
QMap<QByteArray, icalcomponent*> ItemComponents(icalcomponent* calendar)
{
    // Keys look like "VTODO " for the item itself and "VTODO " followed by the RECURRENCE-ID value
    // for an occurrence; VJOURNALs are taken as well. Two components with the same key leave only
    // the last in the map.
    QMap<QByteArray, icalcomponent*> components;
    if (!calendar)
        return components;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT && kind != ICAL_VJOURNAL_COMPONENT)
            continue;
        icalproperty* id = Ical::First(c, ICAL_RECURRENCEID_PROPERTY);
        const QByteArray key = QByteArray(icalcomponent_kind_to_string(kind)) + ' '
                               + (id ? QByteArray(icalproperty_get_value_as_string(id)) : QByteArray());
        components.insert(key, c);
    }
    return components;
}

QMap<QByteArray, QList<QByteArray>> PropertyValues(icalcomponent* component)
{
    // All VALARMs go under the one name "VALARM", each as its whole text; each list is sorted, so
    // the order in the file does not matter.
    QMap<QByteArray, QList<QByteArray>> values;
    if (!component)
        return values;
    for (icalproperty* p = Ical::First(component, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        const QByteArray name = NameOf(p);
        if (!Bookkeeping(name))
            values[name].append(PropertyText(p));
    }
    for (icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT))
        values["VALARM"].append(Unfolded(Ical::Text(alarm)));
    for (QList<QByteArray>& list : values)
        std::sort(list.begin(), list.end());
    return values;
}

Values ValueOf(const QMap<QByteArray, QList<QByteArray>>& values, const QByteArray& name, bool known)
{
    // An unknown side gives nullopt; a known side that lacks the name gives an empty list, which
    // means the property is absent there.
    if (!known)
        return std::nullopt;
    return values.value(name);
}

void ReplaceWithLocal(icalcomponent* target, icalcomponent* local, const QByteArray& name)
{
    // Alarms are replaced as one group: all of the target's go, then clones of all of local's are
    // added.
    if (name == "VALARM") {
        while (icalcomponent* alarm = icalcomponent_get_first_component(target, ICAL_VALARM_COMPONENT)) {
            icalcomponent_remove_component(target, alarm);
            icalcomponent_free(alarm);
        }
        for (icalcomponent* alarm = icalcomponent_get_first_component(local, ICAL_VALARM_COMPONENT); alarm;
             alarm = icalcomponent_get_next_component(local, ICAL_VALARM_COMPONENT))
            icalcomponent_add_component(target, icalcomponent_new_clone(alarm));
        return;
    }
    // Matches are collected before removal so the component's property iteration is not disturbed
    // while it runs; the clones are added at the end, so the property order of the result can
    // change.
    std::vector<icalproperty*> old;
    for (icalproperty* p = Ical::First(target, ICAL_ANY_PROPERTY); p; p = icalcomponent_get_next_property(target, ICAL_ANY_PROPERTY)) {
        if (NameOf(p) == name)
            old.push_back(p);
    }
    for (icalproperty* p : old) {
        icalcomponent_remove_property(target, p);
        icalproperty_free(p);
    }
    std::vector<icalproperty*> fresh;
    for (icalproperty* p = Ical::First(local, ICAL_ANY_PROPERTY); p; p = icalcomponent_get_next_property(local, ICAL_ANY_PROPERTY)) {
        if (NameOf(p) == name)
            fresh.push_back(icalproperty_new_clone(p));
    }
    for (icalproperty* p : fresh)
        icalcomponent_add_property(target, p);
}

int SequenceOf(icalcomponent* component)
{
    // 0 when the component is null or carries no SEQUENCE.
    return component && Ical::First(component, ICAL_SEQUENCE_PROPERTY) ? icalcomponent_get_sequence(component) : 0;
}

// The UID of a conflicting copy: made from the item's UID and what the copy holds (bookkeeping
// aside), so that the same version kept beside the server's on two devices is one item there,
// not two.
QByteArray CopyUid(const QByteArray& uid, const QList<QByteArray>& content)
{
    // SHA-256 over the UID and each part, each followed by a newline; the first 32 hex digits are
    // kept, so the same content always gives the same UID.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : QList<QByteArray>{uid} + content) {
        hash.addData(part);
        hash.addData(QByteArrayView("\n"));
    }
    return "conflict-" + hash.result().toHex().left(32);
}

// The local calendar as an item of its own: a UID of its own, its summaries marked.
QByteArray ConflictCopy(icalcomponent* local, const QString& mark)
{
    // Content is every item key followed by its property lists, UID aside because it is replaced;
    // the item UID is the first one found in key order. Every direct child except VTIMEZONE gets
    // the new UID and its summary marked, an empty summary becoming the mark alone.
    Ical::Component copy(icalcomponent_new_clone(local));
    QList<QByteArray> content;
    QByteArray itemUid;
    const auto components = ItemComponents(local);
    for (auto item = components.constBegin(); item != components.constEnd(); ++item) {
        if (itemUid.isEmpty() && icalcomponent_get_uid(item.value()))
            itemUid = icalcomponent_get_uid(item.value());
        content.append(item.key());
        const auto values = PropertyValues(item.value());
        for (auto property = values.constBegin(); property != values.constEnd(); ++property) {
            if (property.key() != "UID")
                content += QList<QByteArray>{property.key()} + property.value();
        }
    }
    const QByteArray uid = CopyUid(itemUid, content);
    for (icalcomponent* c = icalcomponent_get_first_component(copy.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(copy.get(), ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT)
            continue;
        icalcomponent_set_uid(c, uid.constData());
        const QString summary = Ical::TextOf(Ical::First(c, ICAL_SUMMARY_PROPERTY));
        icalcomponent_set_summary(c, (summary.isEmpty() ? mark : summary + u' ' + mark).toUtf8().constData());
    }
    return Ical::Text(copy.get());
}

Ical::Component ParseCalendar(QByteArrayView text)
{
    // A blank text or a root that is not a VCALENDAR gives null, which the merge treats as an
    // unreadable side or an unknown base.
    if (text.trimmed().isEmpty())
        return nullptr;
    Ical::Component component = Ical::Parse(text);
    if (component && icalcomponent_isa(component.get()) != ICAL_VCALENDAR_COMPONENT)
        return nullptr;
    return component;
}

// ---- vCard ----

QByteArray CardPropertyText(const VCardProperty& property)
{
    QStringList parameters;
    for (const VCardParameter& parameter : property.parameters) {
        // CHARSET and ENCODING are skipped and parameter values lower-cased and sorted, so
        // TYPE=HOME,work and TYPE=work,home compare equal; binary data is appended as base64.
        if (parameter.name == "CHARSET" || parameter.name == "ENCODING")
            continue;
        QStringList values = parameter.values;
        for (QString& value : values)
            value = value.toLower();
        values.sort();
        parameters += QString::fromLatin1(parameter.name) + u'=' + values.join(u',');
    }
    parameters.sort();
    return parameters.join(u';').toUtf8() + ':' + property.value.toUtf8() + property.data.toBase64();
}

QMap<QByteArray, QList<QByteArray>> CardValues(const VCard& card)
{
    QMap<QByteArray, QList<QByteArray>> values;
    // Properties whose name is a bookkeeping one are left out; each name's list is sorted.
    for (const VCardProperty& property : card.properties) {
        if (!Bookkeeping(property.name))
            values[property.name].append(CardPropertyText(property));
    }
    for (QList<QByteArray>& list : values)
        std::sort(list.begin(), list.end());
    return values;
}

std::optional<VCard> ParseCard(QByteArrayView text)
{
    // A blank text, a read error or a read with no cards gives nullopt; only the first card is
    // used.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    VCardsRead read = ParseVCards(text);
    if (read.error || read.cards.empty())
        return std::nullopt;
    return std::move(read.cards.front());
}

VCardVersion Written(VCardVersion version)
{
    // A 4.0 card is written as 4.0, any other version as 3.0.
    return version == VCardVersion::V40 ? VCardVersion::V40 : VCardVersion::V30;
}

QString Marked(const QString& text, const QString& mark)
{
    // An empty text becomes the mark alone.
    return text.isEmpty() ? mark : text + u' ' + mark;
}

}  // namespace

Merged MergeCalendarItem(QByteArrayView base, QByteArrayView local, QByteArrayView remote, const QString& conflictMark)
{
    Ical::Prepare();
    const Ical::Component baseCalendar = ParseCalendar(base);
    const Ical::Component localCalendar = ParseCalendar(local);
    Ical::Component remoteCalendar = ParseCalendar(remote);
    // With one side unreadable, the other is returned as it is and no conflict is reported.
    if (!remoteCalendar)
        return {local.toByteArray(), {}};
    if (!localCalendar)
        return {remote.toByteArray(), {}};

    const auto baseItems = ItemComponents(baseCalendar.get());
    const auto localItems = ItemComponents(localCalendar.get());
    const auto remoteItems = ItemComponents(remoteCalendar.get());
    const QSet<QByteArray> keys = KeysOf(baseItems, localItems, remoteItems);

    bool conflict = false;
    bool localTaken = false;
    for (const QByteArray& key : keys) {
        icalcomponent* b = baseItems.value(key);
        icalcomponent* l = localItems.value(key);
        icalcomponent* r = remoteItems.value(key);
        // Whether the component exists is decided first, as a value of its own.
        auto presence = [](icalcomponent* component) {
            return component ? QList<QByteArray>{QByteArrayLiteral("present")} : QList<QByteArray>{};
        };
        // When only the base has the component, local and remote are both empty and equal, so
        // nothing is done.
        if (!l || !r) {
            // A base calendar that parsed but lacks this component counts as known and empty, so a
            // component one side added is taken from it.
            const Take take = Decide(baseCalendar ? Values(presence(b)) : std::nullopt, presence(l), presence(r));
            if (take == Take::Local && l) {
                icalcomponent_add_component(remoteCalendar.get(), icalcomponent_new_clone(l));
                localTaken = true;
            } else if (take == Take::Local && r) {
                icalcomponent_remove_component(remoteCalendar.get(), r);
                icalcomponent_free(r);
                localTaken = true;
            } else if (take == Take::Conflict) {
                conflict = true;
            }
            continue;
        }
        // Both sides have the component: each property name is decided on its own.
        const auto baseValues = PropertyValues(b);
        const auto localValues = PropertyValues(l);
        const auto remoteValues = PropertyValues(r);
        bool changedHere = false;
        for (const QByteArray& name : KeysOf(baseValues, localValues, remoteValues)) {
            // When the base calendar exists but lacks the component, its values are an empty map,
            // so a property both sides added differently is a conflict.
            const Take take = Decide(ValueOf(baseValues, name, baseCalendar != nullptr), ValueOf(localValues, name, true),
                                     ValueOf(remoteValues, name, true));
            if (take == Take::Local) {
                ReplaceWithLocal(r, l, name);
                changedHere = true;
            } else if (take == Take::Conflict) {
                conflict = true;
            }
        }
        if (changedHere) {
            localTaken = true;
            // The result keeps the higher SEQUENCE of the two sides, and local's DTSTAMP and
            // LAST-MODIFIED replace remote's when local has them.
            icalcomponent_set_sequence(r, std::max(SequenceOf(l), SequenceOf(r)));
            for (const icalproperty_kind kind : {ICAL_DTSTAMP_PROPERTY, ICAL_LASTMODIFIED_PROPERTY}) {
                if (icalproperty* stamp = Ical::First(l, kind)) {
                    Ical::RemoveAll(r, kind);
                    icalcomponent_add_property(r, icalproperty_new_clone(stamp));
                }
            }
        }
    }
    // The zones the local side brought along.
    for (icalcomponent* zone = icalcomponent_get_first_component(localCalendar.get(), ICAL_VTIMEZONE_COMPONENT); zone && localTaken;
         zone = icalcomponent_get_next_component(localCalendar.get(), ICAL_VTIMEZONE_COMPONENT)) {
        // Runs only when something local was taken; a local zone is cloned in only when the remote
        // calendar has no zone of that TZID.
        icalproperty* tzid = Ical::First(zone, ICAL_TZID_PROPERTY);
        if (tzid && !icalcomponent_get_timezone(remoteCalendar.get(), icalproperty_get_tzid(tzid)))
            icalcomponent_add_component(remoteCalendar.get(), icalcomponent_new_clone(zone));
    }
    Merged merged;
    // Nothing taken from local: the remote bytes go back untouched instead of being written out
    // again.
    merged.text = localTaken ? Ical::Text(remoteCalendar.get()) : remote.toByteArray();
    if (conflict)
        merged.conflictCopy = ConflictCopy(localCalendar.get(), conflictMark);
    return merged;
}

// The same rules as for calendars, over one card's properties; there is no component level.
Merged MergeContact(QByteArrayView base, QByteArrayView local, QByteArrayView remote, const QString& conflictMark)
{
    const std::optional<VCard> baseCard = ParseCard(base);
    const std::optional<VCard> localCard = ParseCard(local);
    std::optional<VCard> remoteCard = ParseCard(remote);
    if (!remoteCard)
        return {local.toByteArray(), {}};
    if (!localCard)
        return {remote.toByteArray(), {}};

    // Without a base card the map is empty, but ValueOf is told the base is unknown and gives
    // nullopt anyway.
    const auto baseValues = baseCard ? CardValues(*baseCard) : QMap<QByteArray, QList<QByteArray>>();
    const auto localValues = CardValues(*localCard);
    const auto remoteValues = CardValues(*remoteCard);
    bool conflict = false;
    bool localTaken = false;
    // The result is the remote card edited in place.
    VCard& result = *remoteCard;
    for (const QByteArray& name : KeysOf(baseValues, localValues, remoteValues)) {
        const Take take = Decide(ValueOf(baseValues, name, baseCard.has_value()), ValueOf(localValues, name, true),
                                 ValueOf(remoteValues, name, true));
        if (take == Take::Conflict) {
            conflict = true;
        } else if (take == Take::Local) {
            // Every remote property of the name is dropped and every local one appended at the end
            // of the card.
            std::erase_if(result.properties, [&](const VCardProperty& p) { return p.name == name; });
            for (const VCardProperty& p : localCard->properties) {
                if (p.name == name)
                    result.properties.push_back(p);
            }
            localTaken = true;
        }
    }
    if (localTaken) {
        // Local's REV replaces remote's only when something was taken and local has a REV.
        if (const VCardProperty* revision = localCard->first("REV")) {
            std::erase_if(result.properties, [](const VCardProperty& p) { return p.name == "REV"; });
            result.properties.push_back(*revision);
        }
    }
    Merged merged;
    merged.text = localTaken ? WriteVCard(result, Written(result.version)) : remote.toByteArray();
    if (conflict) {
        // The copy is the whole local card: its UID is replaced by one made from the local UID
        // text and the local values, put first, and FN and the first component of N are marked.
        VCard copy = *localCard;
        QList<QByteArray> content;
        for (auto property = localValues.constBegin(); property != localValues.constEnd(); ++property) {
            if (property.key() != "UID")
                content += QList<QByteArray>{property.key()} + property.value();
        }
        const VCardProperty* localUid = localCard->first("UID");
        std::erase_if(copy.properties, [](const VCardProperty& p) { return p.name == "UID"; });
        VCardProperty uid;
        uid.name = "UID";
        uid.value = VCardEscape(QString::fromUtf8(CopyUid(localUid ? VCardText(localUid->value).toUtf8() : QByteArray(), content)));
        copy.properties.insert(copy.properties.begin(), uid);
        for (VCardProperty& p : copy.properties) {
            if (p.name == "FN") {
                p.value = VCardEscape(Marked(VCardText(p.value), conflictMark));
            } else if (p.name == "N") {
                QStringList parts = VCardComponents(p.value);
                // An empty N still gets a first part, so the mark has a place.
                if (parts.isEmpty())
                    parts += QString();
                parts[0] = Marked(parts[0], conflictMark);
                p.value = VCardStructured(parts);
            }
        }
        merged.conflictCopy = WriteVCard(copy, Written(copy.version));
    }
    return merged;
}

}  // namespace Formats
