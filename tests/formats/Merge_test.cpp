#include "tests/formats/FormatFixtures.h"

#include "formats/Merge.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

QByteArray Event(std::initializer_list<const char*> properties)
{
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\nBEGIN:VEVENT\r\nUID:e1\r\n";
    for (const char* property : properties)
        text += QByteArray(property) + "\r\n";
    return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

QByteArray Card(std::initializer_list<const char*> properties)
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c1\r\n";
    for (const char* property : properties)
        text += QByteArray(property) + "\r\n";
    return text + "END:VCARD\r\n";
}

// The content lines of the one item of a merge, CRLF and folding taken away.
QStringList LinesOf(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray(text).replace("\r\n ", "").replace("\r\n", "\n")).split(u'\n', Qt::SkipEmptyParts);
}

bool Has(const QByteArray& text, const char* line)
{
    return LinesOf(text).contains(QString::fromUtf8(line));
}

}  // namespace

// A property changed on one side only takes that side, on both sides the same way stays, and a
// property added or removed on one side is added or removed.
TEST(Merge, ChangesOfOneSideAreTaken)
{
    const QByteArray base = Event({"SEQUENCE:1", "SUMMARY:Lunch", "LOCATION:Cafe", "DTSTART:20240605T100000Z", "DESCRIPTION:old"});
    const QByteArray local = Event({"SEQUENCE:2", "SUMMARY:Lunch with Bob", "LOCATION:Cafe", "DTSTART:20240605T100000Z", "DESCRIPTION:old",
                                    "CATEGORIES:Food"});
    const QByteArray remote = Event({"SEQUENCE:2", "SUMMARY:Lunch", "LOCATION:Bistro", "DTSTART:20240605T100000Z"});
    const Merged merged = MergeCalendarItem(base, local, remote);
    EXPECT_TRUE(merged.conflictCopy.isEmpty());
    for (const char* line : {"SUMMARY:Lunch with Bob", "LOCATION:Bistro", "CATEGORIES:Food", "UID:e1", "DTSTART:20240605T100000Z"})
        EXPECT_TRUE(Has(merged.text, line)) << line << "\n" << merged.text.constData();
    EXPECT_FALSE(merged.text.contains("DESCRIPTION"));

    // Nothing changed here: the server's own text, untouched.
    EXPECT_EQ(MergeCalendarItem(base, base, remote).text, remote);
}

// Changed on both sides to different values: the server's wins, and the local version comes
// back as an item of its own with a new UID, marked in its summary.
TEST(Merge, ConflictKeepsTheServersAndCopiesOurs)
{
    const QByteArray base = Event({"SUMMARY:Lunch", "DTSTART:20240605T100000Z", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT10M", "END:VALARM"});
    const QByteArray local = Event({"SUMMARY:Lunch", "DTSTART:20240605T110000Z", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT30M", "END:VALARM"});
    const QByteArray remote = Event({"SUMMARY:Lunch!", "DTSTART:20240605T120000Z", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT10M", "END:VALARM"});
    const Merged merged = MergeCalendarItem(base, local, remote, QStringLiteral("(Konfliktkopie)"));
    EXPECT_TRUE(Has(merged.text, "DTSTART:20240605T120000Z"));
    EXPECT_TRUE(Has(merged.text, "SUMMARY:Lunch!"));
    EXPECT_TRUE(Has(merged.text, "TRIGGER:-PT30M")) << "the alarm was changed here only";
    ASSERT_FALSE(merged.conflictCopy.isEmpty());
    EXPECT_TRUE(Has(merged.conflictCopy, "SUMMARY:Lunch (Konfliktkopie)"));
    EXPECT_TRUE(Has(merged.conflictCopy, "DTSTART:20240605T110000Z"));
    EXPECT_FALSE(Has(merged.conflictCopy, "UID:e1"));
    const CalendarRead copy = ReadCalendar(merged.conflictCopy, Context());
    ASSERT_EQ(copy.items.size(), 1u);
    EXPECT_NE(copy.items.front().origin.uid, QStringLiteral("e1"));

    // Without a base, what both have differently is a conflict; what one side alone has is taken.
    const Merged unknown = MergeCalendarItem({}, Event({"SUMMARY:A", "LOCATION:Here"}), Event({"SUMMARY:B"}));
    EXPECT_TRUE(Has(unknown.text, "SUMMARY:B"));
    EXPECT_TRUE(Has(unknown.text, "LOCATION:Here"));
    EXPECT_FALSE(unknown.conflictCopy.isEmpty());
}

// Contacts merge the same way, the conflicting copy marked in its name.
TEST(Merge, Contacts)
{
    const QByteArray base = Card({"FN:Anna Berg", "N:Berg;Anna;;;", "TEL;TYPE=CELL:1", "EMAIL:a@x.org"});
    const QByteArray local = Card({"FN:Anna Berg", "N:Berg;Anna;;;", "TEL;TYPE=CELL:2", "EMAIL:a@x.org", "NOTE:here"});
    const QByteArray remote = Card({"FN:Anna Berg", "N:Berg;Anna;;;", "TEL;TYPE=CELL:1", "EMAIL:anna@x.org"});
    const Merged merged = MergeContact(base, local, remote);
    EXPECT_TRUE(merged.conflictCopy.isEmpty());
    for (const char* line : {"TEL;TYPE=CELL:2", "EMAIL:anna@x.org", "NOTE:here", "UID:c1"})
        EXPECT_TRUE(Has(merged.text, line)) << line << "\n" << merged.text.constData();

    const Merged conflict = MergeContact(base, Card({"FN:Anna Berg", "N:Berg;Anna;;;", "TEL;TYPE=CELL:2", "EMAIL:a@x.org"}),
                                         Card({"FN:Anna Berg", "N:Berg;Anna;;;", "TEL;TYPE=CELL:3", "EMAIL:a@x.org"}));
    EXPECT_TRUE(Has(conflict.text, "TEL;TYPE=CELL:3"));
    const ContactsRead copy = ReadContacts(conflict.conflictCopy);
    ASSERT_EQ(copy.items.size(), 1u);
    EXPECT_EQ(copy.items.front().row.lastName, QStringLiteral("Berg (conflicting copy)"));
    EXPECT_EQ(copy.items.front().row.mobilePhone, QStringLiteral("2"));
    EXPECT_NE(copy.items.front().origin.uid, QStringLiteral("c1"));
}

// The same version kept beside the server's on two devices is one copy, whatever its bookkeeping
// says: its UID comes from what it holds; another version is another copy.
TEST(Merge, TheSameVersionKeptOnTwoDevicesIsOneCopy)
{
    const QByteArray base = Event({"SUMMARY:Lunch", "DTSTART:20240605T100000Z"});
    const QByteArray remote = Event({"SUMMARY:Lunch at noon", "DTSTART:20240605T100000Z"});
    const auto copyUid = [&](const QByteArray& local) {
        const Merged merged = MergeCalendarItem(base, local, remote);
        const CalendarRead copy = ReadCalendar(merged.conflictCopy, Context());
        EXPECT_EQ(copy.items.size(), 1u) << merged.conflictCopy.constData();
        return copy.items.empty() ? QString() : copy.items.front().origin.uid;
    };
    const QString here = copyUid(Event({"SUMMARY:Lunch at one", "DTSTART:20240605T100000Z", "DTSTAMP:20240601T080000Z", "SEQUENCE:1"}));
    const QString there = copyUid(Event({"SUMMARY:Lunch at one", "DTSTART:20240605T100000Z", "DTSTAMP:20240602T093000Z", "SEQUENCE:2"}));
    const QString other = copyUid(Event({"SUMMARY:Lunch at two", "DTSTART:20240605T100000Z", "DTSTAMP:20240601T080000Z"}));
    EXPECT_FALSE(here.isEmpty());
    EXPECT_EQ(here, there);
    EXPECT_NE(here, other);
    EXPECT_NE(here, QStringLiteral("e1"));

    const QByteArray cardBase = Card({"FN:Anna", "N:;Anna;;;"});
    const QByteArray cardRemote = Card({"FN:Anna Berg", "N:Berg;Anna;;;"});
    const Merged cardHere = MergeContact(cardBase, Card({"FN:Anna Bauer", "N:Bauer;Anna;;;", "REV:20240601T080000Z"}), cardRemote);
    const Merged cardThere = MergeContact(cardBase, Card({"FN:Anna Bauer", "N:Bauer;Anna;;;", "REV:20240602T080000Z"}), cardRemote);
    ASSERT_FALSE(cardHere.conflictCopy.isEmpty());
    const auto uidLine = [](const QByteArray& text) { return LinesOf(text).filter(QStringLiteral("UID:")); };
    EXPECT_EQ(uidLine(cardHere.conflictCopy), uidLine(cardThere.conflictCopy));
    EXPECT_NE(uidLine(cardHere.conflictCopy), QStringList{QStringLiteral("UID:c1")});
}
