/*
 * Writes contact items as vCard text. An item read from a card is written by parsing its original
 * text again, mapping it with MapCard to find each field's property, and changing only fields that
 * differ from the row recorded when it was read, so properties the organizer does not know
 * survive. REV is renewed only when something changed. An item without a usable original gets a
 * fresh card, and each card is written with a UID, a new random one when the item has none.
 */
#include "formats/ContactFields.h"
#include "formats/ReadAs.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QTimeZone>
#include <QUuid>

namespace Formats {
namespace {

// Without a year: "--MMDD" where vCard 4.0 allows it; 3.0 keeps the year that stands for none.
QString BirthdayText(double birthday, VCardVersion version)
{
    const QDate date = DateTime::toDate(birthday);
    // Every version other than 4.0 writes the extended date, keeping the placeholder year; 4.0
    // uses the basic form, or --MMdd without a year.
    if (version != VCardVersion::V40)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return date.toString(date.year() == BirthdayWithoutYear ? QStringLiteral("--MMdd") : QStringLiteral("yyyyMMdd"));
}

QString Shown(const QString& name)
{
    // Trims the single blank ReadContacts stores for a missing name, so it is written as empty.
    return name.trimmed();
}

VCardProperty Property(const char* name, const QString& value, const QStringList& types = {})
{
    VCardProperty property;
    property.name = name;
    property.value = value;
    if (!types.isEmpty())
        property.parameters.append({QByteArrayLiteral("TYPE"), types});
    return property;
}

VCardProperty PhotoProperty(const QByteArray& photo)
{
    VCardProperty property;
    property.name = "PHOTO";
    property.data = photo;
    return property;
}

QString DisplayName(const ContactRow& row)
{
    // With one name empty, the outer trim drops the joining space.
    return (Shown(row.firstName) + u' ' + Shown(row.lastName)).trimmed();
}

QString UtcNow(const QString& zone, double now)
{
    // now is taken as wall time in the given zone and turned into the UTC basic form that
    // ReadContacts gives REV.
    const QDateTime local(DateTime::toDate(now), DateTime::toTime(now), QTimeZone(zone.toUtf8()));
    return local.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// A field's property: its value replaced where it was read, removed when the field is emptied,
// added when there was none.
void Place(VCard& card, int& source, const QString& value, const VCardProperty& fresh)
{
    if (source >= 0) {
        // Removal only clears the name so the indices in Sources stay valid for later fields;
        // ApplyContactChanges erases cleared properties at its end.
        if (value.isEmpty()) {
            card.properties[source].name.clear();  // removed when written
        } else {
            // A replaced property keeps its own name and parameters, so an existing TEL keeps its
            // types; fresh's types count only when it is added.
            card.properties[source].value = fresh.value;
            card.properties[source].data = fresh.data;
            card.properties[source].mediaType = fresh.mediaType;
        }
    } else if (!value.isEmpty()) {
        card.properties.push_back(fresh);
        // The new index goes back into Sources, so later steps find the added property.
        source = static_cast<int>(card.properties.size()) - 1;
    }
}

VCard FreshCard(const ContactRow& row, const QString& uid, const Origin& origin, VCardVersion version)
{
    VCard card;
    card.version = version;
    // Properties with empty values are left out, while FN and N are pushed even when empty.
    auto add = [&](const char* name, const QString& value, const QStringList& types = {}) {
        if (!value.isEmpty())
            card.properties.push_back(Property(name, value, types));
    };
    add("UID", VCardEscape(uid));
    card.properties.push_back(Property("FN", VCardEscape(DisplayName(row))));
    card.properties.push_back(Property("N", VCardStructured({Shown(row.lastName), Shown(row.firstName), {}, {}, {}})));
    if (row.birthday)
        add("BDAY", BirthdayText(*row.birthday, version));
    add("TEL", VCardEscape(row.homePhone), {QStringLiteral("home"), QStringLiteral("voice")});
    add("TEL", VCardEscape(row.jobPhone), {QStringLiteral("work"), QStringLiteral("voice")});
    add("TEL", VCardEscape(row.mobilePhone), {QStringLiteral("cell")});
    if (!row.address.isEmpty())
        add("ADR", VCardStructured({{}, {}, row.address, {}, {}, {}, {}}), {QStringLiteral("home")});
    add("EMAIL", VCardEscape(row.mail));
    add("URL", row.webSite);
    if (!row.icq.isEmpty())
        add("IMPP", QStringLiteral("icq:") + row.icq);
    add("NOTE", VCardEscape(row.comment));
    add("CATEGORIES", VCardEscape(GroupName(row.group)));
    if (!row.photo.isEmpty())
        card.properties.push_back(PhotoProperty(row.photo));
    // REV repeats the origin's last-modified value when one is recorded.
    add("REV", origin.lastModified);
    return card;
}

// The fields changed since the card was read, written into it.
bool ApplyContactChanges(VCard& card, const ContactRow& readAs, const ContactRow& row, VCardVersion version)
{
    std::vector<Notice> ignored;
    // Mapping the card again gives each field's property index; the notes it makes are not wanted
    // here.
    MappedCard mapped = MapCard(card, {}, ignored);
    Sources& s = mapped.sources;
    bool changed = false;
    if (row.firstName != readAs.firstName || row.lastName != readAs.lastName) {
        QStringList parts = s.names >= 0 ? VCardComponents(card.properties[s.names].value) : QStringList();
        // N needs five components; missing ones are padded so the first two can be set and the
        // rest kept.
        while (parts.size() < 5)
            parts += QString();
        parts[0] = Shown(row.lastName);
        parts[1] = Shown(row.firstName);
        // "n" is only a non-empty marker, so N and FN are always replaced or added, never removed.
        Place(card, s.names, QStringLiteral("n"), Property("N", VCardStructured(parts)));
        Place(card, s.fullName, QStringLiteral("n"), Property("FN", VCardEscape(DisplayName(row))));
        changed = true;
    }
    if (row.birthday != readAs.birthday) {
        const QString text = row.birthday ? BirthdayText(*row.birthday, version) : QString();
        // A cleared birthday gives empty text, which removes BDAY.
        Place(card, s.birthday, text, Property("BDAY", text));
        changed = true;
    }
    // Fields written the same way: member pointers pair a row field with its Sources index, next
    // to the property name and the types a newly added property gets.
    const struct {
        QString ContactRow::*field;
        int Sources::*source;
        const char* name;
        QStringList types;
    } simple[] = {
        {&ContactRow::homePhone, &Sources::homePhone, "TEL", {QStringLiteral("home"), QStringLiteral("voice")}},
        {&ContactRow::jobPhone, &Sources::jobPhone, "TEL", {QStringLiteral("work"), QStringLiteral("voice")}},
        {&ContactRow::mobilePhone, &Sources::mobilePhone, "TEL", {QStringLiteral("cell")}},
        {&ContactRow::mail, &Sources::mail, "EMAIL", {}},
        {&ContactRow::comment, &Sources::comment, "NOTE", {}},
    };
    for (const auto& field : simple) {
        if (row.*field.field != readAs.*field.field) {
            Place(card, s.*field.source, row.*field.field, Property(field.name, VCardEscape(row.*field.field), field.types));
            changed = true;
        }
    }
    if (row.webSite != readAs.webSite) {
        Place(card, s.webSite, row.webSite, Property("URL", row.webSite));
        changed = true;
    }
    if (row.icq != readAs.icq) {
        Place(card, s.icq, row.icq, Property("IMPP", QStringLiteral("icq:") + row.icq));
        changed = true;
    }
    if (row.address != readAs.address) {
        Place(card, s.address, row.address,
              Property("ADR", VCardStructured({{}, {}, row.address, {}, {}, {}, {}}), {QStringLiteral("home")}));
        // A LABEL source has just received the structured ADR value from Place; it is overwritten
        // with the plain escaped text a LABEL holds.
        if (s.address >= 0 && card.properties[s.address].name == "LABEL")
            card.properties[s.address].value = VCardEscape(row.address);
        changed = true;
    }
    if (row.group != readAs.group) {
        // The old group's word gives way to the new one; other categories stay.
        QStringList categories = s.categories >= 0 ? VCardList(card.properties[s.categories].value) : QStringList();
        // Every group word is dropped, not only the old group's, and the new group's word goes
        // first.
        categories.removeIf([](const QString& category) { return GroupOf(category) != 0; });
        if (!GroupName(row.group).isEmpty())
            categories.prepend(GroupName(row.group));
        QStringList escaped;
        for (const QString& category : categories)
            escaped += VCardEscape(category);
        // With no CATEGORIES holding a group word, the first CATEGORIES property is reused: its
        // raw, already escaped value leads the list, and the loop stops once one is found.
        if (s.categories < 0) {
            for (int i = 0; i < static_cast<int>(card.properties.size()) && s.categories < 0; ++i) {
                if (card.properties[i].name == "CATEGORIES") {
                    escaped = QStringList{card.properties[i].value} + escaped;
                    s.categories = i;
                }
            }
        }
        // An empty list removes the property, or adds nothing when there was none.
        Place(card, s.categories, escaped.join(u','), Property("CATEGORIES", escaped.join(u',')));
        changed = true;
    }
    // readAs keeps only a digest of the photo, so the current photo is compared by digest.
    if (PhotoDigest(row.photo) != readAs.photo) {
        // "photo" is only a non-empty marker; the data comes from PhotoProperty.
        Place(card, s.photo, row.photo.isEmpty() ? QString() : QStringLiteral("photo"), PhotoProperty(row.photo));
        changed = true;
    }
    // Properties whose names Place cleared are erased only now, after every index has been used.
    std::erase_if(card.properties, [](const VCardProperty& p) { return p.name.isEmpty(); });
    return changed;
}

}  // namespace

ContactsWritten WriteContacts(const std::vector<ContactItem>& items, VCardVersion version, const QString& zone, double now)
{
    ContactsWritten written;
    for (const ContactItem& item : items) {
        const ContactRow& row = item.row;
        std::optional<VCard> card;
        if (!item.origin.original.isEmpty()) {
            VCardsRead read = ParseVCards(item.origin.original);
            // A card that no longer parses, or holds no card, is written afresh from the row.
            if (!read.error && !read.cards.empty()) {
                card = std::move(read.cards.front());
                const auto readAs = DecodeContactReadAs(item.origin.readAs);
                ContactRow base = readAs.value_or(row);
                // Without a readable readAs the row itself is the base, given its photo's digest,
                // so no field differs and the card is written as it was read.
                if (!readAs)
                    base.photo = PhotoDigest(row.photo);
                if (ApplyContactChanges(*card, base, row, version)) {
                    // Every REV gives way to one stamped with the current time, and only when
                    // something changed.
                    std::erase_if(card->properties, [](const VCardProperty& p) { return p.name == "REV"; });
                    card->properties.push_back(Property("REV", UtcNow(zone, now)));
                }
            }
        }
        // Without a recorded UID a random one is made; a kept card that has no UID gets it
        // inserted at the front.
        const QString uid = item.origin.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : item.origin.uid;
        if (!card)
            card = FreshCard(row, uid, item.origin, version);
        else if (!card->first("UID"))
            card->properties.insert(card->properties.begin(), Property("UID", VCardEscape(uid)));
        written.text += WriteVCard(*card, version);
        // uids runs parallel to items, one per written card.
        written.uids.push_back(uid);
    }
    return written;
}

}  // namespace Formats
