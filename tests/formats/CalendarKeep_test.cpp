#include "tests/formats/FormatFixtures.h"

#include "core/Codes.h"

#include <QRegularExpression>

#include <libical/ical.h>

#include <cstdlib>

using namespace Formats;
using namespace FormatFixtures;

namespace {

// A meeting as Thunderbird keeps it: attendees, a place, categories, properties of its own, two
// alarms, a week taken out and a week moved.
const QByteArray Meeting = Calendar({
    "BEGIN:VTIMEZONE", "TZID:America/New_York", "BEGIN:STANDARD", "DTSTART:20071104T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU", "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500", "TZNAME:EST", "END:STANDARD",
    "BEGIN:DAYLIGHT", "DTSTART:20070311T020000", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU", "TZOFFSETFROM:-0500",
    "TZOFFSETTO:-0400", "TZNAME:EDT", "END:DAYLIGHT", "END:VTIMEZONE",
    "BEGIN:VEVENT", "UID:meeting-1", "DTSTAMP:20240101T000000Z", "SEQUENCE:2", "SUMMARY:Planning",
    "LOCATION:Room 4\\, second floor", "CATEGORIES:Work,Planning", "ORGANIZER;CN=Ann:mailto:ann@example.org",
    "ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:bob@example.org", "X-MOZ-GENERATION:3",
    "DTSTART;TZID=America/New_York:20240603T090000", "DTEND;TZID=America/New_York:20240603T100000",
    "RRULE:FREQ=WEEKLY;BYDAY=MO", "EXDATE;TZID=America/New_York:20240610T090000",
    "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Planning", "TRIGGER:-PT15M", "END:VALARM",
    "BEGIN:VALARM", "ACTION:AUDIO", "TRIGGER:-PT1H", "END:VALARM", "END:VEVENT",
    "BEGIN:VEVENT", "UID:meeting-1", "RECURRENCE-ID;TZID=America/New_York:20240617T090000", "SUMMARY:Planning (moved)",
    "DTSTART;TZID=America/New_York:20240618T090000", "DTEND;TZID=America/New_York:20240618T100000", "END:VEVENT",
});

// The unfolded content lines of a text, sorted, so that the same properties compare equal
// whatever their order or folding; a list of categories one line each, as libical writes them.
QStringList ContentOf(const QByteArray& text, const QStringList& leaveOut = {})
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(QByteArray(text).replace("\r\n ", "").replace("\r\n", "\n")).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("CATEGORIES:"))) {
            for (const QString& category : line.mid(11).split(u','))
                lines += QStringLiteral("CATEGORIES:") + category;
        } else {
            lines += line;
        }
    }
    lines.removeIf([&](const QString& line) {
        for (const QString& prefix : leaveOut) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    });
    lines.sort();
    return lines;
}

// Bookkeeping that rightly changes when an item is written again.
const QStringList Stamps = {QStringLiteral("DTSTAMP"), QStringLiteral("PRODID"), QStringLiteral("CALSCALE")};

ToDoItem Imported(const QByteArray& text)
{
    const CalendarRead read = ReadCalendar(text, Context());
    EXPECT_EQ(read.items.size(), 1u);
    return read.items.empty() ? ToDoItem{} : read.items.front();
}

QByteArray Exported(const ToDoItem& item)
{
    const CalendarWritten written = WriteCalendarItem(item, Context(At(2024, 6, 2, 12)));
    EXPECT_EQ(written.uids, std::vector<QString>{item.origin.uid});
    return written.text;
}

}  // namespace

// Read and written out unchanged, the item comes back with every property it had.
TEST(CalendarKeep, UnchangedItemKeepsEveryProperty)
{
    const ToDoItem item = Imported(Meeting);
    EXPECT_EQ(item.row.mesType, mtPlan);
    EXPECT_TRUE(item.origin.ringsFromKept);
    EXPECT_EQ(ContentOf(Exported(item), Stamps), ContentOf(Meeting, Stamps));
}

// A change here changes its property only (and the version, when it changes the timing); the
// rest stays as it was.
TEST(CalendarKeep, ChangesLandOnlyWhereTheyWereMade)
{
    const ToDoItem read = Imported(Meeting);
    const QStringList before = ContentOf(Meeting, Stamps);

    ToDoItem renamed = read;
    renamed.row.title = QStringLiteral("Planung; neu");
    QStringList expected = before;
    expected.removeAll(QStringLiteral("SUMMARY:Planning"));
    expected += QStringLiteral("SUMMARY:Planung\\; neu");
    expected.sort();
    EXPECT_EQ(ContentOf(Exported(renamed), Stamps + QStringList{QStringLiteral("LAST-MODIFIED")}), expected);

    // Moved an hour later in the schedule: the series moves where it stands, in its own zone,
    // its taken-out and moved weeks with it.
    ToDoItem moved = read;
    moved.row.showDT += 1.0 / 24.0;
    moved.row.elapseInt = 3;
    const QStringList after = ContentOf(Exported(moved));
    EXPECT_TRUE(after.contains(QStringLiteral("SEQUENCE:3")));
    for (const char* line : {"DTSTART;TZID=America/New_York:20240603T100000", "DTEND;TZID=America/New_York:20240603T113000",
                             "EXDATE;TZID=America/New_York:20240610T100000", "RECURRENCE-ID;TZID=America/New_York:20240617T100000",
                             "DTSTART;TZID=America/New_York:20240618T100000", "ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:bob@example.org",
                             "LOCATION:Room 4\\, second floor", "X-MOZ-GENERATION:3", "TRIGGER:-PT1H"})
        EXPECT_TRUE(after.contains(QString::fromLatin1(line))) << line;
    EXPECT_FALSE(after.contains(QStringLiteral("DTSTART;TZID=America/New_York:20240603T090000")));

    // Read again, the moved item is the row as it was changed.
    EXPECT_EQ(Imported(Exported(moved)).row, moved.row);
}

// A holiday's notice replaces its alarms; a task that came due here is completed there.
TEST(CalendarKeep, NoticeAndCompletionAreWrittenIntoTheItem)
{
    const QByteArray birthday = Calendar({"BEGIN:VEVENT", "UID:bd", "SUMMARY:Anna", "DTSTART;VALUE=DATE:19800315",
                                          "RRULE:FREQ=YEARLY", "X-APPLE-SOMETHING:1", "BEGIN:VALARM", "ACTION:DISPLAY",
                                          "TRIGGER:-P1D", "END:VALARM", "END:VEVENT"});
    ToDoItem holiday = Imported(birthday);
    holiday.row.elapseInt = 3;
    const QStringList written = ContentOf(Exported(holiday));
    EXPECT_TRUE(written.contains(QStringLiteral("TRIGGER:-P3D")));
    EXPECT_FALSE(written.contains(QStringLiteral("TRIGGER:-P1D")));
    EXPECT_TRUE(written.contains(QStringLiteral("X-APPLE-SOMETHING:1")));
    EXPECT_EQ(Imported(Exported(holiday)).row.elapseInt, 3);

    ToDoItem task = Imported(Calendar({"BEGIN:VTODO", "UID:t1", "SUMMARY:Call", "DUE:20240601T080000Z", "PRIORITY:1", "END:VTODO"}));
    task.row.mesType = mtTask + mtCameDue;
    const QStringList done = ContentOf(Exported(task));
    EXPECT_TRUE(done.contains(QStringLiteral("STATUS:COMPLETED")));
    EXPECT_TRUE(done.contains(QStringLiteral("PRIORITY:1")));
    EXPECT_EQ(Imported(Exported(task)).row.mesType, mtTask + mtCameDue);
}

// A to-do without a date stays without one when only its text changes here, keeping what it
// had; given a date here, it is due then.
TEST(CalendarKeep, AToDoWithoutADateKeepsItsShapeUntilGivenOne)
{
    const QByteArray someday = Calendar({"BEGIN:VTODO", "UID:someday", "SUMMARY:Paint the fence", "PRIORITY:5",
                                         "CATEGORIES:Home", "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Fence",
                                         "TRIGGER:-PT15M", "END:VALARM", "END:VTODO"});
    const ToDoItem read = Imported(someday);
    EXPECT_EQ(ContentOf(Exported(read), Stamps), ContentOf(someday, Stamps));

    ToDoItem renamed = read;
    renamed.row.title = QStringLiteral("Paint the fence green");
    const QStringList written =
        ContentOf(Exported(renamed), Stamps + QStringList{QStringLiteral("LAST-MODIFIED"), QStringLiteral("SEQUENCE")});
    QStringList expected = ContentOf(someday, Stamps);
    expected.removeAll(QStringLiteral("SUMMARY:Paint the fence"));
    expected += QStringLiteral("SUMMARY:Paint the fence green");
    expected.sort();
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Imported(Exported(renamed)).row, renamed.row);

    ToDoItem dated = Imported(Calendar({"BEGIN:VTODO", "UID:later", "SUMMARY:Sort the photos", "PRIORITY:5", "END:VTODO"}));
    dated.row.firstDT = dated.row.showDT = At(2024, 7, 1, 9);
    const ToDoItem readBack = Imported(Exported(dated));
    EXPECT_EQ(readBack.row.firstDT, dated.row.firstDT);
    EXPECT_EQ(readBack.row.showDT, dated.row.showDT);
    EXPECT_TRUE(ContentOf(Exported(dated)).contains(QStringLiteral("PRIORITY:5")));
}

// A series moved to another day in the schedule falls on the days it moved to: the weekdays
// and days of the month its rule names move with it, and so does its end. A move within the
// day leaves the rule as it was written.
TEST(CalendarKeep, ARuleMovesWithTheSeriesToAnotherDay)
{
    const struct {
        const char* rule;
        double moveDays;
        const char* expected;
        double gapAfterFirst;  // days from the moved first occurrence to the next
    } cases[] = {
        {"FREQ=WEEKLY;BYDAY=MO", 1.0, "FREQ=WEEKLY;BYDAY=TU", 7.0},
        {"FREQ=WEEKLY;BYDAY=MO,WE", -1.0, "FREQ=WEEKLY;BYDAY=SU,TU", 2.0},
        {"FREQ=MONTHLY;BYDAY=1MO", 1.0, "FREQ=MONTHLY;BYDAY=1TU", 28.0},
        {"FREQ=MONTHLY;BYMONTHDAY=3", 2.0, "FREQ=MONTHLY;BYMONTHDAY=5", 30.0},
        {"FREQ=WEEKLY;UNTIL=20240701T070000Z;BYDAY=MO", 1.0, "FREQ=WEEKLY;UNTIL=20240702T070000Z;BYDAY=TU", 7.0},
        {"FREQ=WEEKLY;BYDAY=MO", 2.0 / 24.0, "FREQ=WEEKLY;BYDAY=MO", 7.0},
    };
    for (const auto& [rule, moveDays, expected, gap] : cases) {
        const QByteArray text = Calendar({"BEGIN:VEVENT", "UID:series", "SUMMARY:Series",
                                          "DTSTART;TZID=Europe/Berlin:20240603T090000",
                                          "DTEND;TZID=Europe/Berlin:20240603T100000",
                                          ("RRULE:" + QByteArray(rule)).constData(), "END:VEVENT"});
        ToDoItem moved = Imported(text);
        moved.row.showDT += moveDays;
        const QByteArray exported = Exported(moved);
        const QByteArray event = exported.mid(exported.indexOf("BEGIN:VEVENT"));
        const QStringList rules = ContentOf(event).filter(QRegularExpression(QStringLiteral("^RRULE:")));
        icalrecurrencetype written = icalrecurrencetype_from_string(QByteArray(expected).constData());
        char* canonical = icalrecurrencetype_as_string_r(&written);
        EXPECT_EQ(rules, QStringList{QStringLiteral("RRULE:") + QString::fromLatin1(canonical)}) << rule;
        std::free(canonical);
        const double first = At(2024, 6, 3, 9) + moveDays;
        EXPECT_EQ(NextOccurrenceAfter(exported, first - 1e-6, Zone), first) << rule;
        EXPECT_EQ(NextOccurrenceAfter(exported, first, Zone), first + gap) << rule;
    }
}
