/*
 * Tests that malformed calendar and contact files are refused with a notice that carries a key and
 * the line where reading failed. A refused or cancelled read must hold no items and plan no
 * writes. ReadCalendar also reports its progress through a callback, which can stop it. Each bad
 * file is a BadFile row checked in a loop, with its description streamed into every failure
 * message.
 */
#include "tests/formats/FormatFixtures.h"

#include "formats/ImportPlan.h"
#include "formats/Limits.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

// The two NUL bytes sit inside the literal, so the array's size rather than a C-string length
// gives the text; minus one drops only the terminating NUL.
const char Binary[] = "BEGIN:VCALENDAR\r\nX-DATA:\0\0\r\nEND:VCALENDAR\r\n";

struct BadFile {
    const char* what;
    QByteArray text;
    QString key;
    // The line is 1-based, and for a folded or continued line it is the line where the logical
    // line begins.
    qint64 line;
};

QByteArray Events(int count)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < count; ++i)
        text += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) + "\r\nDTSTART:20240601T100000Z\r\nEND:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

}  // namespace

// A calendar that cannot be read says which line and why, and nothing of it comes in.
TEST(BadInput, CalendarNamesTheLine)
{
    const BadFile files[] = {
        {"not a calendar", "Dear Anna,\r\nsee you soon.\r\n", QStringLiteral("NotCalendarOrContacts"), 1},
        {"cut short", Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:1", "SUMMARY:Half"}), QStringLiteral("EndsInside"), 4},
        {"Latin-1 text", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Gr\xFC\xDF" "e\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", QStringLiteral("NotUtf8"), 3},
        {"a line of megabytes", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDESCRIPTION:" + QByteArray(3 * 1024 * 1024, 'a') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         QStringLiteral("LineTooLong"), 3},
        {"a folded line of megabytes", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDESCRIPTION:a" + QByteArray(40000, 'x').replace("x", "\r\n aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa") + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         QStringLiteral("LineTooLong"), 3},
        {"binary", QByteArray(Binary, sizeof(Binary) - 1), QStringLiteral("NotText"), 2},
        {"a crossed end", Lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "BEGIN:VALARM", "END:VEVENT", "END:VCALENDAR"}), QStringLiteral("UnexpectedEnd"), 4},
        {"more than the items allowed", Events(static_cast<int>(MaxItems) + 1), QStringLiteral("TooManyItems"), 3 + 4 * MaxItems},
        {"text after the calendar", Lines({"BEGIN:VCALENDAR", "END:VCALENDAR", "rm -rf /"}), QStringLiteral("OutsideCalendar"), 3},
    };
    for (const BadFile& file : files) {
        const CalendarRead read = ReadCalendar(file.text, Context());
        // ASSERT stops at the first file that reads without an error, since the checks below need
        // one.
        ASSERT_TRUE(read.error) << file.what;
        EXPECT_EQ(read.error->key, file.key) << file.what;
        EXPECT_EQ(read.error->line, file.line) << file.what;
        EXPECT_TRUE(read.items.empty()) << file.what;
        // Planning from the refused read writes nothing.
        EXPECT_TRUE(PlanImport(read, {}).writesNothing()) << file.what;
    }
}

// The same for contacts, with the charsets old phones name.
TEST(BadInput, ContactsNameTheLine)
{
    const BadFile files[] = {
        {"not contacts", "name;phone\r\nAnna;123\r\n", QStringLiteral("NotCalendarOrContacts"), 1},
        {"cut short", Lines({"BEGIN:VCARD", "VERSION:3.0", "FN:Anna"}), QStringLiteral("EndsInside"), 3},
        {"3.0 in Latin-1", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\xFCrgen\r\nEND:VCARD\r\n", QStringLiteral("NotUtf8"), 3},
        {"a charset nobody knows", Lines({"BEGIN:VCARD", "VERSION:2.1", "N;CHARSET=X-KLINGON:Worf", "END:VCARD"}), QStringLiteral("UnknownCharset"), 3},
        {"a picture of megabytes", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + QByteArray(3 * 1024 * 1024, 'A') + "\r\nEND:VCARD\r\n",
         QStringLiteral("LineTooLong"), 4},
        {"quoted-printable going on without end", "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;ENCODING=QUOTED-PRINTABLE:" + QByteArray(30000, 'x').replace("x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa=\r\n") + "END:VCARD\r\n",
         QStringLiteral("LineTooLong"), 3},
    };
    for (const BadFile& file : files) {
        const ContactsRead read = ReadContacts(file.text);
        ASSERT_TRUE(read.error) << file.what;
        EXPECT_EQ(read.error->key, file.key) << file.what;
        EXPECT_EQ(read.error->line, file.line) << file.what;
        EXPECT_TRUE(read.items.empty()) << file.what;
    }
    // The notice's argument fills in the charset name, and its line becomes the prefix.
    EXPECT_EQ(EnglishText(Notice{QStringLiteral("UnknownCharset"), 3, {QStringLiteral("X-KLINGON")}}),
              QStringLiteral("Line 3: The character set X-KLINGON is not known."));
}

// A long read tells how far it has come, and stops when told, leaving nothing to write.
TEST(BadInput, LongReadsReportProgressAndCancel)
{
    // 20000 events give a text long enough for many progress calls.
    const QByteArray text = Events(20000);
    std::vector<qint64> done;
    // The callback gets the bytes read so far and the whole size; returning true lets the read go
    // on.
    const CalendarRead read = ReadCalendar(text, Context(), [&](qint64 bytes, qint64 total) {
        EXPECT_EQ(total, text.size());
        done.push_back(bytes);
        return true;
    });
    EXPECT_EQ(read.items.size(), 20000u);
    ASSERT_GT(done.size(), 10u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_LE(done.back(), text.size());
    // The last report reaches at least nine tenths of the text, in integer arithmetic, so progress
    // runs nearly to the end.
    EXPECT_GE(done.back(), text.size() * 9 / 10);

    int calls = 0;
    // Returning false on the fifth call stops the read, and the cancelled read keeps none of the
    // items parsed before that.
    const CalendarRead cancelled = ReadCalendar(text, Context(), [&](qint64, qint64) { return ++calls < 5; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.items.empty());
    EXPECT_TRUE(PlanImport(cancelled, {}).writesNothing());
}
