/*
 * Tests reading and writing of vCards: `ParseVCards` turns 2.1, 3.0 and 4.0 text into `VCard`
 * values whose properties keep file order, `VCardComponents` and `VCardText` decode their values,
 * and `WriteVCard` output is parsed again to check it round-trips. `OnlyCard` is the shared entry
 * point; it fails the test when parsing reports an error or yields anything but one card. `Jpeg`
 * is a binary payload used to check base64 in both directions, `data:` URIs and media types.
 */
#include "tests/formats/FormatFixtures.h"

#include "formats/ContentLines.h"
#include "formats/VCard.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

// Returns a default `VCard` when nothing was read, so a caller's `ASSERT_EQ` on the property count
// fails cleanly instead of indexing an empty vector.
VCard OnlyCard(const QByteArray& text)
{
    VCardsRead read = ParseVCards(text);
    // The conditional keeps the failure message from dereferencing an empty optional when there is
    // no error.
    EXPECT_FALSE(read.error) << (read.error ? qPrintable(EnglishText(*read.error)) : "");
    EXPECT_EQ(read.cards.size(), 1u);
    return read.cards.empty() ? VCard{} : read.cards.front();
}

// 4 + 300 + 2 = 306 bytes, which is 408 base64 characters. That is far more than one 75-octet
// line, so writing must fold it.
const QByteArray Jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(300, '\x11') + QByteArray("\xFF\xD9", 2);

}  // namespace

// An old phone's 2.1: quoted-printable in Latin-1 over soft line breaks, types without a name,
// a group, and a picture in base64 over folded lines ended by a blank one.
TEST(VCard, ReadsTheTwoOneOfOldPhones)
{
    // The reader is given this split at character 60 over two continuation lines, then a blank
    // line. It must join the pieces back into the same bytes.
    const QByteArray base64 = Jpeg.toBase64();
    const VCard card = OnlyCard("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                                "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=FCr=\r\n"
                                "gen\r\n"
                                "item1.TEL;HOME;VOICE:+49 30 1234\r\n"
                                "item1.X-ABLABEL:Zuhause\r\n"
                                "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Zeile 1=0D=0AZeile =C3=A4\r\n"
                                "PHOTO;ENCODING=BASE64;JPEG:\r\n " + base64.left(60) + "\r\n " + base64.mid(60) + "\r\n\r\n"
                                "END:VCARD\r\n");
    EXPECT_EQ(card.version, VCardVersion::V21);
    // Five entries are expected: N, TEL, X-ABLABEL, NOTE and PHOTO. VERSION goes into
    // `card.version` rather than the list, and index 2 is not checked.
    ASSERT_EQ(card.properties.size(), 5u);
    // `=FC` is decoded as Latin-1 because of the CHARSET parameter. The trailing `=` before CRLF
    // is a soft break, so `gen` continues the same component.
    EXPECT_EQ(VCardComponents(card.properties[0].value), (QStringList{QStringLiteral("Müller"), QStringLiteral("Jürgen")}));
    EXPECT_EQ(card.properties[1].group, QByteArray("item1"));
    // The bare 2.1 words HOME and VOICE become types, and `hasType` matches them regardless of
    // case.
    EXPECT_TRUE(card.properties[1].hasType("home"));
    EXPECT_TRUE(card.properties[1].hasType("VOICE"));
    EXPECT_EQ(card.properties[1].value, QStringLiteral("+49 30 1234"));
    // `=0D=0A` decodes to CRLF, which `VCardText` returns as a single newline.
    EXPECT_EQ(VCardText(card.properties[3].value), QStringLiteral("Zeile 1\nZeile ä"));
    EXPECT_EQ(card.properties[4].data, Jpeg);
    // The media type comes from the bare JPEG type word.
    EXPECT_EQ(card.properties[4].mediaType, QByteArray("image/jpeg"));
}

// 3.0 and 4.0: escaped separators, UTF-8 folded inside a character, RFC 6868 parameter
// escapes, pictures as base64 and as data: URIs; a link stays a link.
TEST(VCard, ReadsThreeAndFour)
{
    // The NOTE line is folded between the bytes of one character. Unfolding must therefore rejoin
    // raw bytes before UTF-8 decoding.
    const VCard three = OnlyCard("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                                 "N:Doe\\, Jr.;John\\;Jack;;;\r\n"
                                 "ADR;TYPE=HOME,PREF:;;Main St 1\\nBack door;Town;;12345;Land\r\n"
                                 "NOTE:Gr\xC3\r\n \xBC\xC3\x9F" "e\r\n"
                                 "PHOTO;ENCODING=b;TYPE=JPEG:" + Jpeg.toBase64() + "\r\n"
                                 "END:VCARD\r\n");
    ASSERT_EQ(three.properties.size(), 4u);
    // Escaped `\,` and `\;` stay inside a component; only an unescaped semicolon splits
    // components.
    EXPECT_EQ(VCardComponents(three.properties[0].value).mid(0, 2), (QStringList{QStringLiteral("Doe, Jr."), QStringLiteral("John;Jack")}));
    // Component 2 of ADR is the street, and the `\n` escape becomes a real newline.
    EXPECT_EQ(VCardComponents(three.properties[1].value).value(2), QStringLiteral("Main St 1\nBack door"));
    // `TYPE=HOME,PREF` is split at the comma into two separate types.
    EXPECT_TRUE(three.properties[1].hasType("pref"));
    EXPECT_EQ(VCardText(three.properties[2].value), QStringLiteral("Grüße"));
    EXPECT_EQ(three.properties[3].data, Jpeg);

    const VCard four = OnlyCard("BEGIN:VCARD\r\nVERSION:4.0\r\n"
                                "ADR;LABEL=\"Main St 1^nTown ^'Old^'\":;;Main St 1;Town;;;\r\n"
                                "PHOTO:data:image/jpeg;base64," + Jpeg.toBase64() + "\r\n"
                                "LOGO:https://example.org/logo.png\r\n"
                                "END:VCARD\r\n");
    ASSERT_EQ(four.properties.size(), 3u);
    // In the parameter, `^n` becomes a newline and `^'` becomes a double quote.
    EXPECT_EQ(four.properties[0].parameter("LABEL"), QStringList{QStringLiteral("Main St 1\nTown \"Old\"")});
    EXPECT_EQ(four.properties[1].data, Jpeg);
    // A URI value is not fetched: `data` stays empty and `value` keeps the text.
    EXPECT_TRUE(four.properties[2].data.isEmpty());
    EXPECT_EQ(four.properties[2].value, QStringLiteral("https://example.org/logo.png"));
}

// Written as 4.0 and as 3.0: lines of at most 75 octets, folded between characters, ended by
// CRLF; read again, the same properties.
TEST(VCard, WritesFoldedAndReadsBackEqual)
{
    VCard card;
    VCardProperty name;
    name.name = "FN";
    // Sixty two-byte characters give 120 UTF-8 bytes, which forces at least one fold. The wide and
    // surrogate-pair characters test that folds fall only between characters.
    name.value = VCardEscape(QString(60, QChar(u'ä')) + QStringLiteral("; 会議, 🎉\nnext"));
    VCardProperty phone;
    phone.name = "TEL";
    phone.group = "item2";
    phone.parameters.append({QByteArrayLiteral("TYPE"), {QStringLiteral("cell"), QStringLiteral("voice")}});
    phone.value = QStringLiteral("+49 170 1234567");
    VCardProperty photo;
    photo.name = "PHOTO";
    photo.data = Jpeg;
    photo.mediaType = "image/jpeg";
    card.properties = {name, phone, photo};

    for (const VCardVersion version : {VCardVersion::V40, VCardVersion::V30}) {
        const QByteArray text = WriteVCard(card, version);
        EXPECT_TRUE(text.endsWith("END:VCARD\r\n"));
        // Splitting at `\n` leaves an empty last element after the final CRLF, which is skipped.
        for (const QByteArray& line : text.split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_TRUE(line.endsWith('\r'));
            // The minus 1 discounts the `\r` kept at the end of each piece.
            EXPECT_LE(line.size() - 1, 75) << line.constData();
            // Every physical line being valid UTF-8 shows that no fold cut a multibyte sequence.
            EXPECT_TRUE(IsUtf8(line)) << line.constData();
        }
        const VCard read = OnlyCard(text);
        EXPECT_EQ(read.version, version);
        ASSERT_EQ(read.properties.size(), 3u);
        // Values are compared through `VCardText` because the escaped form may differ between
        // versions.
        EXPECT_EQ(VCardText(read.properties[0].value), VCardText(name.value));
        EXPECT_EQ(read.properties[1].group, QByteArray("item2"));
        EXPECT_TRUE(read.properties[1].hasType("cell"));
        EXPECT_EQ(read.properties[1].value, phone.value);
        EXPECT_EQ(read.properties[2].data, Jpeg);
    }
}

// What cannot be written so that it reads back the same (a name with other characters than
// letters, digits and hyphens, the card's own BEGIN) is left out; line breaks in a value are
// written escaped.
TEST(VCard, WritesOnlyWhatReadsBack)
{
    // The 2.1 input has a parameter name containing a space and a quoted-printable note that mixes
    // CRLF and a bare LF.
    VCard card = OnlyCard("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "N;ODD NAME=X;CHARSET=UTF-8:Berg;Anna\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0Atwo=0Athree\r\n"
                          "END:VCARD\r\n");
    VCardProperty bad;
    bad.name = "X-BAD NAME";
    bad.value = QStringLiteral("dropped");
    card.properties.push_back(bad);
    VCardProperty structure;
    structure.name = "BEGIN";
    structure.value = QStringLiteral("VCARD");
    card.properties.push_back(structure);
    for (const VCardVersion version : {VCardVersion::V40, VCardVersion::V30}) {
        const VCard read = OnlyCard(WriteVCard(card, version));
        // Only N and NOTE survive: the property with a space in its name and the BEGIN property
        // are left out of the written text.
        ASSERT_EQ(read.properties.size(), 2u);
        EXPECT_EQ(read.properties[0].name, QByteArray("N"));
        EXPECT_EQ(read.properties[1].name, QByteArray("NOTE"));
        EXPECT_EQ(VCardText(read.properties[1].value), QStringLiteral("one\ntwo\nthree"));
    }
}
