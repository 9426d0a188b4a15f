/*
 * Tests how ReadCalendar maps VEVENT and VTODO items onto organizer rows, which items it skips
 * with a reason and a line, and how it reads a zone it cannot resolve. Read and OnlyRow wrap
 * ReadCalendar with the shared Context() and flag any read error. OnlyRow also expects exactly one
 * item and can report the ringsFromKept flag of that item's origin. Expected times are written
 * with At() in the user's wall-clock time. The cases show that time as one hour ahead of UTC in
 * winter and two hours ahead in summer.
 */
#include "tests/formats/FormatFixtures.h"

#include "core/Codes.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

// An error fails the test without stopping it and prints the notice in English; the read is
// returned anyway.
CalendarRead Read(const QByteArray& text)
{
    const CalendarRead read = ReadCalendar(text, Context());
    EXPECT_FALSE(read.error) << (read.error ? qPrintable(EnglishText(*read.error)) : "");
    return read;
}

ToDoRow OnlyRow(const QByteArray& text, bool* ringsFromKept = nullptr)
{
    const CalendarRead read = Read(text);
    // On a wrong count, the first skip notice, if there is one, shows why the item was dropped.
    EXPECT_EQ(read.items.size(), 1u) << (read.skipped.empty() ? "" : qPrintable(EnglishText(read.skipped.front())));
    if (read.items.empty())
        return {};
    // The out parameter is optional, and null leaves the flag unread.
    if (ringsFromKept)
        *ringsFromKept = read.items.front().origin.ringsFromKept;
    return read.items.front().row;
}

}  // namespace

// A to-do of another zone with its alarm a quarter of an hour before it is due: a task that
// rings then, in the user's wall-clock time.
TEST(CalendarImport, ToDoRingsAtItsAlarmInTheUsersZone)
{
    // Starts true, so the final check proves that OnlyRow wrote false.
    bool kept = true;
    const ToDoRow row = OnlyRow(Calendar({
        "BEGIN:VTODO", "UID:todo-1", "DTSTAMP:20240601T000000Z", "SUMMARY:Report", "DESCRIPTION:Two pages",
        "DTSTART;TZID=America/New_York:20240610T090000", "DUE;TZID=America/New_York:20240610T100000",
        "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Report", "TRIGGER;RELATED=END:-PT15M", "END:VALARM",
        "END:VTODO",
    }), &kept);
    EXPECT_EQ(row.mesType, mtTask);
    // Due at 10:00 New York time is 14:00 UTC in June; the alarm is related to the end and fires
    // 15 minutes earlier, at 13:45 UTC, which is 15:45 for the user.
    EXPECT_EQ(row.firstDT, At(2024, 6, 10, 15, 45));
    EXPECT_EQ(row.showDT, At(2024, 6, 10, 15, 45));
    EXPECT_EQ(row.title, QStringLiteral("Report"));
    EXPECT_EQ(row.comment, QStringLiteral("Two pages"));
    EXPECT_EQ(row.periodInt, 0);
    EXPECT_EQ(row.elapseInt, 1);
    EXPECT_EQ(row.elapseType, ptHours);
    EXPECT_FALSE(kept);
}

// The kinds of item and how they map, table by table.
TEST(CalendarImport, ItemsMapToTheirRows)
{
    struct Case {
        const char* what;
        QByteArray text;
        ToDoRow row;
        bool ringsFromKept;
    };
    // Worked times: 08:00Z on 1 May is 10:00 for the user, 08:00 London time in January is 09:00,
    // 15:30 at +05:30 is 10:00 UTC and so 12:00, and the 06:00Z flight shows at 08:00. INTERVAL=2
    // on a daily rule gives period 2 in days, and a one-day trigger gives 1 in days.
    const Case cases[] = {
        {"completed to-do in UTC", Calendar({"BEGIN:VTODO", "UID:a", "SUMMARY:Done", "DUE:20240501T080000Z", "STATUS:COMPLETED", "END:VTODO"}),
         ToDoRow{0, mtTask + mtCameDue, At(2024, 5, 1, 10), At(2024, 5, 1, 10), QStringLiteral("Done"), {}, 0, 0, 1, ptHours}, false},
        {"daily to-do, prefixed TZID", Calendar({"BEGIN:VTODO", "UID:b", "SUMMARY:Pills",
                                                 "DTSTART;TZID=/mozilla.org/20050126_1/Europe/London:20240101T080000",
                                                 "DUE;TZID=/mozilla.org/20050126_1/Europe/London:20240101T080000",
                                                 "RRULE:FREQ=DAILY;INTERVAL=2", "END:VTODO"}),
         ToDoRow{0, mtTask, At(2024, 1, 1, 9), At(2024, 1, 1, 9), QStringLiteral("Pills"), {}, 2, ptDays, 1, ptHours}, false},
        {"birthday with a day's notice", Calendar({"BEGIN:VEVENT", "UID:c", "SUMMARY:Anna", "DTSTART;VALUE=DATE:19800315",
                                                   "RRULE:FREQ=YEARLY", "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:x",
                                                   "TRIGGER:-P1D", "END:VALARM", "END:VEVENT"}),
         ToDoRow{0, mtHoliday, At(1980, 3, 15), 0.0, QStringLiteral("Anna"), QStringLiteral(""), 1, ptYears, 1, ptDays}, false},
        {"Google's yearly rule with its implied parts, in the future",
         Calendar({"BEGIN:VEVENT", "UID:d", "SUMMARY:Fest", "DTSTART;VALUE=DATE:20261224", "DTEND;VALUE=DATE:20261225",
                   "RRULE:FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=24", "END:VEVENT"}),
         ToDoRow{0, mtHoliday, At(2023, 12, 24), 0.0, QStringLiteral("Fest"), QStringLiteral(""), 1, ptYears, 0, ptDays}, false},
        {"second Sunday of May: a holiday whose rule is kept",
         Calendar({"BEGIN:VEVENT", "UID:e", "SUMMARY:Mother", "DTSTART;VALUE=DATE:20200510", "RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=2SU", "END:VEVENT"}),
         ToDoRow{0, mtHoliday, At(2020, 5, 10), 0.0, QStringLiteral("Mother"), QStringLiteral(""), 1, ptYears, 0, ptDays}, true},
        {"timed event, Windows zone name", Calendar({"BEGIN:VEVENT", "UID:f", "SUMMARY:Dentist",
                                                     "DTSTART;TZID=W. Europe Standard Time:20240605T101500",
                                                     "DTEND;TZID=W. Europe Standard Time:20240605T112000", "END:VEVENT"}),
         ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 5, 10), QStringLiteral("Dentist"), {}, 0, 0, 3, 0}, false},
        {"timed event in a zone of the file's own", Calendar({"BEGIN:VTIMEZONE", "TZID:Custom India", "BEGIN:STANDARD",
                                                              "DTSTART:19700101T000000", "TZOFFSETFROM:+0530", "TZOFFSETTO:+0530",
                                                              "END:STANDARD", "END:VTIMEZONE", "BEGIN:VEVENT", "UID:g",
                                                              "SUMMARY:Call", "DTSTART;TZID=Custom India:20240605T153000",
                                                              "DURATION:PT30M", "END:VEVENT"}),
         ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 5, 12), QStringLiteral("Call"), {}, 0, 0, 1, 0}, false},
        {"event with two alarms: a plan that rings", Calendar({"BEGIN:VEVENT", "UID:h", "SUMMARY:Flight", "DTSTART:20240605T060000Z",
                                                               "DTEND:20240605T080000Z", "BEGIN:VALARM", "ACTION:DISPLAY",
                                                               "TRIGGER:-PT1H", "END:VALARM", "BEGIN:VALARM", "ACTION:AUDIO",
                                                               "TRIGGER:-PT10M", "END:VALARM", "END:VEVENT"}),
         ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 5, 8), QStringLiteral("Flight"), {}, 0, 0, 4, 0}, true},
        {"weekly meeting since 2020 stands at its next occurrence",
         Calendar({"BEGIN:VEVENT", "UID:i", "SUMMARY:Team", "DTSTART;TZID=Europe/Berlin:20200106T093000",
                   "DTEND;TZID=Europe/Berlin:20200106T100000", "RRULE:FREQ=WEEKLY;BYDAY=MO", "END:VEVENT"}),
         ToDoRow{0, mtPlan, std::nullopt, At(2024, 6, 3, 9, 30), QStringLiteral("Team"), {}, 0, 0, 1, 0}, false},
        {"weekdays rule of a to-do is kept", Calendar({"BEGIN:VTODO", "UID:j", "SUMMARY:Stand-up", "DTSTART:20240603T070000Z",
                                                       "DUE:20240603T070000Z", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR", "END:VTODO"}),
         ToDoRow{0, mtTask, At(2024, 6, 3, 9), At(2024, 6, 3, 9), QStringLiteral("Stand-up"), {}, 1, ptWeeks, 1, ptHours}, true},
        {"floating time is the user's own", Calendar({"BEGIN:VTODO", "UID:k", "SUMMARY:Local", "DUE:20240701T183000", "END:VTODO"}),
         ToDoRow{0, mtTask, At(2024, 7, 1, 18, 30), At(2024, 7, 1, 18, 30), QStringLiteral("Local"), {}, 0, 0, 1, ptHours}, false},
        {"monthly from the 31st counts as RFC 5545 says: kept",
         Calendar({"BEGIN:VTODO", "UID:l", "SUMMARY:Rent", "DTSTART:20240131T080000", "DUE:20240131T080000", "RRULE:FREQ=MONTHLY", "END:VTODO"}),
         ToDoRow{0, mtTask, At(2024, 1, 31, 8), At(2024, 1, 31, 8), QStringLiteral("Rent"), {}, 1, ptMonths, 1, ptHours}, true},
        {"a to-do without a date is listed and never comes due, its alarm kept in the item",
         Calendar({"BEGIN:VTODO", "UID:m", "SUMMARY:Someday", "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:x",
                   "TRIGGER:-PT15M", "END:VALARM", "END:VTODO"}),
         ToDoRow{0, mtTask, std::nullopt, NoNextShowDT, QStringLiteral("Someday"), {}, 0, 0, 1, ptHours}, false},
        {"done without a date: come due",
         Calendar({"BEGIN:VTODO", "UID:n", "SUMMARY:Sometime", "STATUS:COMPLETED", "END:VTODO"}),
         ToDoRow{0, mtTask + mtCameDue, std::nullopt, NoNextShowDT, QStringLiteral("Sometime"), {}, 0, 0, 1, ptHours}, false},
    };
    // kept is reset for each case, so a value left from an earlier case cannot pass.
    for (const Case& c : cases) {
        bool kept = false;
        EXPECT_EQ(OnlyRow(c.text, &kept), c.row) << c.what;
        EXPECT_EQ(kept, c.ringsFromKept) << c.what;
    }
}

// What the organizer cannot hold is skipped, each for its reason and at its line.
TEST(CalendarImport, SkippedItemsSayWhy)
{
    const CalendarRead read = Read(Calendar({
        "BEGIN:VJOURNAL", "UID:1", "SUMMARY:Diary", "END:VJOURNAL",                                        // line 4
        "BEGIN:VEVENT", "UID:2", "SUMMARY:Off", "STATUS:CANCELLED", "DTSTART:20240605T060000Z", "END:VEVENT",  // line 8
        "BEGIN:VEVENT", "UID:3", "SUMMARY:Holiday trip", "DTSTART;VALUE=DATE:20240701", "DTEND;VALUE=DATE:20240715", "END:VEVENT",
        "BEGIN:VEVENT", "UID:4", "SUMMARY:Moved", "RECURRENCE-ID:20240101T100000Z", "DTSTART:20240102T100000Z", "END:VEVENT",
        "BEGIN:VEVENT", "UID:5", "SUMMARY:Someday", "END:VEVENT",
        "BEGIN:VTODO", "UID:6", "SUMMARY:Once", "DUE:20240701T100000Z", "END:VTODO",
        "BEGIN:VTODO", "UID:6", "SUMMARY:Twice", "DUE:20240701T100000Z", "END:VTODO",
    }));
    // Only the first to-do with UID 6 is read, and the later one with the same UID is skipped as a
    // duplicate.
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items.front().row.title, QStringLiteral("Once"));
    std::vector<std::pair<QString, qint64>> skipped;
    for (const Notice& notice : read.skipped)
        skipped.emplace_back(notice.key, notice.line);
    const std::vector<std::pair<QString, qint64>> expected = {
        {QStringLiteral("SkipJournal"), 4},    {QStringLiteral("SkipCancelled"), 8}, {QStringLiteral("SkipAllDay"), 14},
        {QStringLiteral("SkipLoneOverride"), 20}, {QStringLiteral("SkipNoDate"), 26}, {QStringLiteral("SkipDuplicate"), 35},
    };
    EXPECT_EQ(skipped, expected);
    // The journal's summary is quoted into its message.
    EXPECT_EQ(EnglishText(read.skipped.front()), QStringLiteral("Line 4: \"Diary\" is a journal entry, which the organizer does not hold."));
}

// A zone nothing resolves: its times are read as the user's own, and the user is told.
TEST(CalendarImport, UnknownZoneIsReadAsLocalAndNoted)
{
    const CalendarRead read = Read(Calendar({"BEGIN:VTODO", "UID:m", "SUMMARY:Base", "DUE;TZID=Mars/Olympus:20240701T100000", "END:VTODO"}));
    ASSERT_EQ(read.items.size(), 1u);
    // The 10:00 stays 10:00, read as the user's own time with no offset applied.
    EXPECT_EQ(read.items.front().row.showDT, At(2024, 7, 1, 10));
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes.front().key, QStringLiteral("NoteUnknownZone"));
    EXPECT_EQ(read.notes.front().line, 4);
}
