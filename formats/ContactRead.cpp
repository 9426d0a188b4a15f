/*
 * Turns parsed vCards into contact rows. MapCard picks one property per field, records its index
 * in Sources so that writing later changes that same property, and converts each value to the
 * row's form. ReadContacts runs it on each card, drops duplicate UIDs and cards without any name,
 * and keeps each card's original text, its REV and a readAs encoding of the row as read. GroupOf
 * and GroupName translate between category words and the organizer's groups.
 */
#include "formats/ContactFields.h"
#include "formats/ReadAs.h"

#include "core/Codes.h"
#include "core/DateTime.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>

namespace Formats {
namespace {

// A birthday without a year ("--0315", as vCard 4.0 allows) keeps its day and month in the year
// that stands for none.
std::optional<double> BirthdayOf(const QString& value)
{
    // Accepts a four-digit year or "--", optional dashes, then a two-digit month and day, ignoring
    // any time part after T.
    static const QRegularExpression form(QStringLiteral("^(\\d{4}|--)-?(\\d{2})-?(\\d{2})(?:T.*)?$"));
    const QRegularExpressionMatch match = form.match(value.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1) == QLatin1String("--") ? BirthdayWithoutYear : match.captured(1).toInt();
    const QDate date(year, match.captured(2).toInt(), match.captured(3).toInt());
    // An impossible day, such as month 13 or day 31 of a 30-day month, gives no birthday at all
    // rather than a rolled-over date.
    return date.isValid() ? std::optional<double>(DateTime::fromDate(date)) : std::nullopt;
}

// REV and LAST-MODIFIED compare as text: the basic UTC form.
QString UtcBasic(const QString& value)
{
    // Keeps only digits, so dashes, colons and the T are dropped.
    QString digits;
    for (const QChar c : value) {
        if (c.isDigit())
            digits += c;
    }
    // Fewer than eight digits means no full date, which gives an empty string.
    if (digits.size() < 8)
        return {};
    // Cuts to 14 digits or pads with zeros, so a value of only eight digits gets the time
    // T000000Z.
    digits = digits.left(14).leftJustified(14, u'0');
    return digits.left(8) + u'T' + digits.mid(8) + u'Z';
}

QString Phone(const QString& value)
{
    const QString text = VCardText(value).trimmed();
    // vCard 4.0 may write a phone as a tel: URI; the scheme is dropped, in any case.
    return text.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive) ? text.mid(4) : text;
}

// The ICQ number of an IMPP (icq:123, or one whose service is ICQ) or of X-ICQ.
std::optional<QString> IcqOf(const VCardProperty& property)
{
    // X-ICQ is taken whole; an IMPP counts only with an icq scheme or an X-SERVICE-TYPE of ICQ,
    // and any other IMPP or property gives nothing.
    const QString text = VCardText(property.value).trimmed();
    if (property.name == "X-ICQ")
        return text;
    if (property.name != "IMPP")
        return std::nullopt;
    const qsizetype colon = text.indexOf(u':');
    // A colon at position 0 is not taken as a scheme, so such a text counts only by its service
    // type and is returned whole.
    const QString scheme = colon > 0 ? text.left(colon) : QString();
    const bool icq = scheme.compare(QStringLiteral("icq"), Qt::CaseInsensitive) == 0
                     || property.parameter("X-SERVICE-TYPE").value(0).compare(QStringLiteral("ICQ"), Qt::CaseInsensitive) == 0;
    return icq ? std::optional<QString>(colon > 0 ? text.mid(colon + 1) : text) : std::nullopt;
}

// The address book stores a single blank for a missing name (the contact editor's rule).
QString Stored(const QString& name)
{
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

}  // namespace

qint32 GroupOf(const QString& category)
{
    // English and German words for each group, matched after trimming and in any case; any other
    // word, the empty one included, gives 0.
    static const QList<QPair<QString, qint32>> words = {
        {QStringLiteral("family"), cgFamily},   {QStringLiteral("familie"), cgFamily},  {QStringLiteral("job"), cgJob},
        {QStringLiteral("work"), cgJob},        {QStringLiteral("business"), cgJob},    {QStringLiteral("arbeit"), cgJob},
        {QStringLiteral("friends"), cgFriends}, {QStringLiteral("friend"), cgFriends}, {QStringLiteral("freunde"), cgFriends},
    };
    for (const auto& [word, group] : words) {
        if (category.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return group;
    }
    return 0;
}

QString GroupName(qint32 group)
{
    switch (group) {
    case cgFamily: return QStringLiteral("Family");
    case cgJob: return QStringLiteral("Job");
    case cgFriends: return QStringLiteral("Friends");
    // Any other group, 0 included, has no category word.
    default: return {};
    }
}

MappedCard MapCard(const VCard& card, const QString& name, std::vector<Notice>& notes)
{
    MappedCard mapped;
    ContactRow& row = mapped.row;
    Sources& sources = mapped.sources;
    // Phones with no kind, or only kinds such as voice, wait here until the typed ones have taken
    // their places.
    std::vector<int> untypedPhones;
    for (int i = 0; i < static_cast<int>(card.properties.size()); ++i) {
        const VCardProperty& p = card.properties[i];
        const QByteArray& n = p.name;
        // For most fields the first property of its name wins; its index is recorded in sources.
        if (n == "N" && sources.names < 0) {
            const QStringList parts = VCardComponents(p.value);
            row.lastName = parts.value(0).trimmed();
            row.firstName = parts.value(1).trimmed();
            sources.names = i;
        } else if (n == "FN" && sources.fullName < 0) {
            sources.fullName = i;
        } else if (n == "BDAY" && sources.birthday < 0) {
            row.birthday = BirthdayOf(VCardText(p.value));
            sources.birthday = i;
        } else if (n == "TEL") {
            // A mobile type wins over work or home; fax, pager and textphone numbers are dropped
            // outright.
            const bool mobile = p.hasType("cell") || p.hasType("mobile") || p.hasType("iphone");
            const bool other = p.hasType("fax") || p.hasType("pager") || p.hasType("textphone");
            int* source = mobile ? &sources.mobilePhone
                          : other ? nullptr
                          : p.hasType("work") ? &sources.jobPhone
                          : p.hasType("home") ? &sources.homePhone
                                              : nullptr;
            // A second phone of a kind already filled is dropped, not queued; only phones without
            // a usable kind go to untypedPhones.
            if (source && *source < 0)
                *source = i;
            else if (!source && !other)
                untypedPhones.push_back(i);
        } else if ((n == "ADR" && (sources.address < 0 || (p.hasType("home") && !card.properties[sources.address].hasType("home"))))
                   || (n == "LABEL" && sources.address < 0)) {
            // The first ADR is taken, and a later home ADR replaces a non-home one or a LABEL; a
            // LABEL is used only when no address came before it.
            sources.address = i;
        } else if (n == "EMAIL" && sources.mail < 0) {
            sources.mail = i;
        } else if (n == "URL" && sources.webSite < 0) {
            sources.webSite = i;
        } else if ((n == "IMPP" || n == "X-ICQ") && sources.icq < 0 && IcqOf(p)) {
            sources.icq = i;
        } else if (n == "NOTE" && sources.comment < 0) {
            sources.comment = i;
        } else if (n == "CATEGORIES" && sources.categories < 0) {
            // A CATEGORIES without any group word is not recorded, so a later one can still supply
            // the group; within one, the first group word wins.
            for (const QString& category : VCardList(p.value)) {
                if (const qint32 group = GroupOf(category)) {
                    row.group = group;
                    sources.categories = i;
                    break;
                }
            }
        } else if (n == "PHOTO" && sources.photo < 0) {
            sources.photo = i;
        }
    }
    // Phones without a kind fill the places still free.
    for (const int i : untypedPhones) {
        // Free places fill in the order home, mobile, job; e.g. a card with one cell phone and two
        // untyped ones gets home and job from the untyped ones.
        for (int* source : {&sources.homePhone, &sources.mobilePhone, &sources.jobPhone}) {
            if (*source < 0) {
                *source = i;
                break;
            }
        }
    }
    auto text = [&](int index) { return index < 0 ? QString() : VCardText(card.properties[index].value).trimmed(); };
    row.homePhone = sources.homePhone < 0 ? QString() : Phone(card.properties[sources.homePhone].value);
    row.jobPhone = sources.jobPhone < 0 ? QString() : Phone(card.properties[sources.jobPhone].value);
    row.mobilePhone = sources.mobilePhone < 0 ? QString() : Phone(card.properties[sources.mobilePhone].value);
    if (sources.address >= 0) {
        const VCardProperty& address = card.properties[sources.address];
        if (address.name == "LABEL") {
            row.address = VCardText(address.value).simplified();
        } else {
            const QStringList parts = VCardComponents(address.value);
            QStringList used;
            // Street, extended address, post office box, locality, region, code, country.
            for (const int k : {2, 1, 0, 3, 4, 5, 6}) {
                // Empty components are skipped, so an address with only locality and country gives
                // those two joined by a comma.
                if (!parts.value(k).trimmed().isEmpty())
                    used += parts.value(k).simplified();
            }
            row.address = used.join(QStringLiteral(", "));
        }
    }
    row.mail = text(sources.mail);
    row.webSite = text(sources.webSite);
    row.icq = sources.icq < 0 ? QString() : IcqOf(card.properties[sources.icq]).value_or(QString());
    row.comment = sources.comment < 0 ? QString() : VCardText(card.properties[sources.comment].value);
    if (row.firstName.isEmpty() && row.lastName.isEmpty()) {
        // A card without N: its formatted name, else its organisation.
        const VCardProperty* fallback = sources.fullName >= 0 ? &card.properties[sources.fullName] : card.first("ORG");
        // Only firstName takes the fallback: the first component of FN or of ORG.
        if (fallback)
            row.firstName = VCardComponents(fallback->value).value(0).trimmed();
    }
    if (sources.photo >= 0) {
        const VCardProperty& photo = card.properties[sources.photo];
        // A photo with no embedded data but a value, such as a link, is reported; a blank one is
        // ignored without a note.
        if (photo.data.isEmpty()) {
            if (!photo.value.trimmed().isEmpty())
                notes.push_back({QStringLiteral("NotePhotoNotEmbedded"), photo.line, {name}});
        } else if (photo.data.size() > MaxPhotoBytes) {
            // The limit in the note is given in KiB.
            notes.push_back({QStringLiteral("NotePhotoTooLarge"), photo.line, {name, QString::number(MaxPhotoBytes / 1024)}});
        } else if (photo.mediaType != "image/jpeg" && photo.mediaType != "image/png") {
            notes.push_back({QStringLiteral("NotePhotoFormat"), photo.line, {name}});
        } else {
            row.photo = photo.data;
        }
    }
    return mapped;
}

ContactsRead ReadContacts(QByteArrayView text, const Progress& progress)
{
    ContactsRead read;
    VCardsRead cards = ParseVCards(text, progress);
    read.error = cards.error;
    read.cancelled = cards.cancelled;
    read.notes = std::move(cards.notes);
    // On error or cancel no items are made, but notes gathered so far are kept.
    if (read.error || read.cancelled)
        return read;
    QSet<QString> seen;
    for (const VCard& card : cards.cards) {
        const VCardProperty* uidProperty = card.first("UID");
        QString uid = uidProperty ? VCardText(uidProperty->value).trimmed() : QString();
        // A card with no UID gets one from the SHA-1 of its original text, so reading the same
        // card text again gives the same UID.
        if (uid.isEmpty())
            uid = QStringLiteral("larkspur-") + QString::fromLatin1(QCryptographicHash::hash(card.original, QCryptographicHash::Sha1).toHex());
        const VCardProperty* fullName = card.first("FN");
        const QString name = fullName ? VCardText(fullName->value).trimmed() : uid;
        // Only the first card with a given UID is kept; later ones are reported with the name and
        // UID.
        if (seen.contains(uid)) {
            read.skipped.push_back({QStringLiteral("SkipDuplicate"), card.line, {name, uid}});
            continue;
        }
        // The UID is marked seen before the name check, so a nameless card still makes a later
        // card with its UID a duplicate.
        seen.insert(uid);
        MappedCard mapped = MapCard(card, name, read.notes);
        if (mapped.row.firstName.isEmpty() && mapped.row.lastName.isEmpty()) {
            read.skipped.push_back({QStringLiteral("SkipNoName"), card.line, {}});
            continue;
        }
        // Blanks are stored only after the emptiness test, so a card with just a last name keeps a
        // single blank as its first name.
        mapped.row.firstName = Stored(mapped.row.firstName);
        mapped.row.lastName = Stored(mapped.row.lastName);
        ContactItem item;
        item.row = mapped.row;
        item.origin.uid = uid;
        if (const VCardProperty* revision = card.first("REV"))
            item.origin.lastModified = UtcBasic(VCardText(revision->value));
        item.origin.original = card.original;
        // readAs records the row as read; WriteContacts decodes it to change only the fields
        // edited since.
        item.origin.readAs = EncodeReadAs(item.row);
        read.items.push_back(std::move(item));
        // lines runs parallel to items, one entry per kept card.
        read.lines.push_back(card.line);
    }
    return read;
}

}  // namespace Formats
