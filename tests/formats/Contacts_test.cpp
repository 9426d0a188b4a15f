/*
 * Checks contact import and export in four ways. Random contacts written as vCard 4.0 and as 3.0
 * must read back equal, row by row, and keep their UIDs. Cards from other programs must map onto
 * the row's fields. Photos must be taken only from embedded JPEG or PNG bytes within
 * MaxPhotoBytes, with a notice for each one left out. A card read and written again must keep the
 * properties the row cannot hold and change only what was edited. Seeded generators feed Picture
 * and RandomContact, so every run sees the same data, and Read fails the test on any read error.
 */
#include "tests/formats/FormatFixtures.h"

#include "core/Codes.h"
#include "formats/Limits.h"

#include <QRandomGenerator>

using namespace Formats;
using namespace FormatFixtures;

namespace {

QByteArray Picture(QRandomGenerator& random, bool png, int size)
{
    // Starts with the well-known PNG signature (8 bytes) or JPEG start marker (4 bytes) so the
    // reader's format check accepts it, then pads with random bytes up to size; a size below the
    // header length yields the header alone.
    QByteArray bytes = png ? QByteArray("\x89PNG\r\n\x1A\n", 8) : QByteArray("\xFF\xD8\xFF\xE0", 4);
    while (bytes.size() < size)
        bytes.append(static_cast<char>(random.bounded(256)));
    return bytes;
}

ContactRow RandomContact(QRandomGenerator& random)
{
    // The names carry the comma and semicolon that vCard escapes, non-Latin scripts, and a single
    // blank, which is how a missing last name is stored.
    static const QStringList names = {QStringLiteral("Müller-Lüdenscheidt"), QStringLiteral("Иванов"), QStringLiteral("山田"),
                                      QStringLiteral("O'Brien, Jr.; the 2nd"), QStringLiteral(" ")};
    ContactRow row;
    row.lastName = names.at(random.bounded(names.size()));
    // When the last name is the blank, the first name is fixed, so a contact never has both names
    // blank.
    row.firstName = row.lastName == u" " ? QStringLiteral("Ann") : names.at(random.bounded(names.size()));
    // Now and then one without a year, on 29 February too.
    if (random.bounded(5) == 0)
        row.birthday = DateTime::fromDate(QDate(BirthdayWithoutYear, 2, 28 + random.bounded(2)));
    else if (random.bounded(2))
        row.birthday = DateTime::fromDate(QDate(1700 + random.bounded(1200), 1 + random.bounded(12), 1 + random.bounded(28)));
    row.homePhone = random.bounded(2) ? QStringLiteral("+49 30 %1").arg(random.bounded(1000000)) : QString();
    row.jobPhone = random.bounded(2) ? QStringLiteral("(030) 555-%1").arg(random.bounded(10000)) : QString();
    row.mobilePhone = random.bounded(2) ? QStringLiteral("0170 %1").arg(random.bounded(10000000)) : QString();
    row.address = random.bounded(2) ? QStringLiteral("Hauptstraße 1, 12345 Berlin; Hinterhaus") : QString();
    row.mail = random.bounded(2) ? QStringLiteral("anna@example.org") : QString();
    row.icq = random.bounded(2) ? QString::number(random.bounded(99999999)) : QString();
    row.webSite = random.bounded(2) ? QStringLiteral("https://example.org/~anna?a=1,b=2") : QString();
    // 3000 two-byte characters make the NOTE line far longer than one content line, so it is
    // folded on write and must be unfolded whole on read; the trailing space must survive too.
    row.comment = random.bounded(2) ? QStringLiteral("Zeile 1\nZeile 2, mit; allem \\ und ") + QString(3000, QChar(u'é')) : QString();
    row.group = 1 + random.bounded(4);
    if (random.bounded(2))
        row.photo = Picture(random, random.bounded(2), 20 + random.bounded(200000));
    return row;
}

ContactsRead Read(const QByteArray& text)
{
    const ContactsRead read = ReadContacts(text);
    EXPECT_FALSE(read.error) << (read.error ? qPrintable(EnglishText(*read.error)) : "");
    return read;
}

}  // namespace

// Contacts of every kind, names in any script, far birthdays, photos: written as 4.0 and as 3.0
// and read back, each comes back as it was.
TEST(Contacts, EveryContactComesBackEqual)
{
    QRandomGenerator random(6350);
    std::vector<ContactItem> items;
    for (int i = 0; i < 60; ++i)
        items.push_back({RandomContact(random), {}});
    for (const VCardVersion version : {VCardVersion::V40, VCardVersion::V30}) {
        // The same items are written in both versions; Zone and the given time are passed to the
        // writer.
        const ContactsWritten written = WriteContacts(items, version, Zone, At(2024, 6, 1, 12));
        ASSERT_EQ(written.uids.size(), items.size());
        const ContactsRead read = Read(written.text);
        ASSERT_EQ(read.items.size(), items.size());
        EXPECT_TRUE(read.notes.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(read.items[i].row, items[i].row) << i << ": " << Described(items[i].row) << "\n  read " << Described(read.items[i].row);
            // Each card read back carries the UID the writer reported for the item at the same
            // index.
            EXPECT_EQ(read.items[i].origin.uid, written.uids[i]);
        }
    }
}

// A card of a phone maps field by field: phones by their kind (one without a kind where a place
// is free), the address from its parts, ICQ from IMPP or X-ICQ, the group from a category.
TEST(Contacts, CardsOfOtherProgramsMapToTheirFields)
{
    // Anna's FAX number has no field, and her untyped TEL fills the home phone because that place
    // is free; of her two addresses the HOME one is taken.
    const ContactsRead read = Read(Lines({
        "BEGIN:VCARD", "VERSION:3.0", "UID:urn:uuid:1", "FN:Dr. Anna Berg", "N:Berg;Anna;Maria;Dr.;", "BDAY:1980-03-15",
        "TEL;TYPE=CELL:+49 170 1", "TEL;TYPE=WORK,VOICE:+49 30 2", "TEL;TYPE=FAX:+49 30 9", "TEL:+49 30 3",
        "ADR;TYPE=WORK:;;Office 1;Berlin;;10115;Germany", "ADR;TYPE=HOME:;Apt 4;Home St 2;Potsdam;BB;14467;",
        "EMAIL;TYPE=INTERNET:anna@example.org", "EMAIL:second@example.org", "URL:https://anna.example.org",
        "X-ICQ:123456", "NOTE:Met at the fair\\, 2019", "CATEGORIES:VIP,Friends", "REV:2024-05-01T10:20:30Z", "END:VCARD",
        "BEGIN:VCARD", "VERSION:4.0", "FN:Cafe", "ORG:Cafe Blau", "BDAY:--0315", "IMPP:icq:987", "END:VCARD",
    }));
    ASSERT_EQ(read.items.size(), 2u);
    const ContactRow& anna = read.items[0].row;
    EXPECT_EQ(anna.lastName, QStringLiteral("Berg"));
    EXPECT_EQ(anna.firstName, QStringLiteral("Anna"));
    EXPECT_EQ(anna.birthday, At(1980, 3, 15));
    EXPECT_EQ(anna.mobilePhone, QStringLiteral("+49 170 1"));
    EXPECT_EQ(anna.jobPhone, QStringLiteral("+49 30 2"));
    EXPECT_EQ(anna.homePhone, QStringLiteral("+49 30 3"));
    // Street comes before the extended part, and the empty country is left out of the joined
    // address.
    EXPECT_EQ(anna.address, QStringLiteral("Home St 2, Apt 4, Potsdam, BB, 14467"));
    EXPECT_EQ(anna.mail, QStringLiteral("anna@example.org"));
    EXPECT_EQ(anna.webSite, QStringLiteral("https://anna.example.org"));
    EXPECT_EQ(anna.icq, QStringLiteral("123456"));
    EXPECT_EQ(anna.comment, QStringLiteral("Met at the fair, 2019"));
    EXPECT_EQ(anna.group, 3);
    EXPECT_EQ(read.items[0].origin.uid, QStringLiteral("urn:uuid:1"));
    // The REV timestamp is kept in its basic form, without dashes or colons.
    EXPECT_EQ(read.items[0].origin.lastModified, QStringLiteral("20240501T102030Z"));

    // No N: the formatted name; a birthday without a year in the year that stands for none; a
    // blank last name as stored.
    const ContactRow& cafe = read.items[1].row;
    EXPECT_EQ(cafe.firstName, QStringLiteral("Cafe"));
    EXPECT_EQ(cafe.lastName, QStringLiteral(" "));
    EXPECT_EQ(cafe.birthday, At(BirthdayWithoutYear, 3, 15));
    EXPECT_EQ(cafe.icq, QStringLiteral("987"));
    EXPECT_EQ(cafe.group, 4);
    // The café card has no UID, yet one is given to it on read.
    EXPECT_FALSE(read.items[1].origin.uid.isEmpty());
}

// A picture comes only from the card's own bytes, JPEG or PNG within the limit; a link is never
// followed, and the user is told what was left out.
TEST(Contacts, PhotosOnlyFromEmbeddedDataWithinTheLimit)
{
    QRandomGenerator random(1);
    // One byte over the limit, so the size check alone rejects it.
    const QByteArray large = Picture(random, false, static_cast<int>(MaxPhotoBytes) + 1);
    const QByteArray gif = QByteArray("GIF89a") + QByteArray(100, 'x');
    // Four cards in order: an oversized JPEG, an https link, a file URI and an embedded GIF; the
    // notices must come in the same order.
    const ContactsRead read = Read("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Big\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + large.toBase64()
                                   + "\r\nEND:VCARD\r\n" + Lines({"BEGIN:VCARD", "VERSION:4.0", "FN:Linked", "PHOTO:https://example.org/p.jpg", "END:VCARD",
                                                                  "BEGIN:VCARD", "VERSION:3.0", "FN:File", "PHOTO;VALUE=uri:file:///etc/passwd", "END:VCARD"})
                                   + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Gif\r\nPHOTO:data:image/gif;base64," + gif.toBase64() + "\r\nEND:VCARD\r\n");
    ASSERT_EQ(read.items.size(), 4u);
    for (const ContactItem& item : read.items)
        EXPECT_TRUE(item.row.photo.isEmpty()) << item.row.firstName.toStdString();
    std::vector<QString> keys;
    for (const Notice& note : read.notes)
        keys.push_back(note.key);
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("NotePhotoTooLarge"), QStringLiteral("NotePhotoNotEmbedded"),
                                          QStringLiteral("NotePhotoNotEmbedded"), QStringLiteral("NotePhotoFormat")}));
}

// Written out again, a card keeps what the address book cannot show and changes only what was
// changed here; a 2.1 card comes out as 3.0.
TEST(Contacts, ChangesLandOnlyWhereTheyWereMade)
{
    const QByteArray phone = Lines({"BEGIN:VCARD", "VERSION:2.1", "N:Berg;Anna", "FN:Anna Berg", "ORG:ACME", "TITLE:Boss",
                                    "TEL;CELL:0170 1", "TEL;WORK:030 2", "EMAIL;INTERNET:a@example.org", "EMAIL;INTERNET:b@example.org",
                                    "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Anni", "END:VCARD"});
    ContactItem item = Read(phone).items.at(0);
    // Nothing was edited, so no REV is written, and the 2.1 bare type parameters come out in TYPE=
    // form.
    const QByteArray unchanged = WriteContacts({item}, VCardVersion::V30, Zone, At(2024, 6, 1)).text;
    EXPECT_TRUE(unchanged.contains("VERSION:3.0\r\n"));
    // The second e-mail, ORG, TITLE and the Android extension have no field in the row, yet they
    // are carried over from the card.
    for (const char* kept : {"ORG:ACME", "TITLE:Boss", "TEL;TYPE=CELL:0170 1", "TEL;TYPE=WORK:030 2", "EMAIL;TYPE=INTERNET:b@example.org",
                             "X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Anni"})
        EXPECT_TRUE(unchanged.contains(kept)) << kept;
    EXPECT_FALSE(unchanged.contains("REV:"));

    item.row.mobilePhone = QStringLiteral("0170 9");
    item.row.group = 2;
    item.row.jobPhone.clear();
    // The REV below shows that Zone stands two hours ahead of UTC at this time.
    const QByteArray changed = WriteContacts({item}, VCardVersion::V40, Zone, At(2024, 6, 1, 12)).text;
    // Version 4.0 writes the type in lower case; the cleared job phone drops its TEL line, and
    // group 2 becomes CATEGORIES:Job.
    EXPECT_TRUE(changed.contains("TEL;TYPE=cell:0170 9"));
    EXPECT_FALSE(changed.contains("030 2"));
    EXPECT_TRUE(changed.contains("CATEGORIES:Job"));
    EXPECT_TRUE(changed.contains("REV:20240601T100000Z"));
    for (const char* kept : {"ORG:ACME", "EMAIL;TYPE=internet:b@example.org", "X-ANDROID-CUSTOM"})
        EXPECT_TRUE(changed.contains(kept)) << kept;
    // Read once more, the card yields exactly the edited row.
    EXPECT_EQ(Read(changed).items.at(0).row, item.row);
}
