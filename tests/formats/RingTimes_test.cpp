#include "tests/formats/FormatFixtures.h"

using namespace Formats;
using namespace FormatFixtures;

namespace {

// The ring times after `from`, in order, up to `count` of them.
std::vector<double> Rings(const QByteArray& original, double from, int count)
{
    std::vector<double> times;
    double after = from;
    while (static_cast<int>(times.size()) < count) {
        const std::optional<double> next = NextRingAfter(original, after, Zone);
        if (!next)
            break;
        times.push_back(*next);
        after = *next;
    }
    return times;
}

}  // namespace

// Every alarm of every occurrence rings: two alarms on a weekly event, one week taken out,
// another week moved and carrying an alarm of its own.
TEST(RingTimes, EveryAlarmOfEveryOccurrence)
{
    const QByteArray original = Calendar({
        "BEGIN:VEVENT", "UID:w", "SUMMARY:Choir", "DTSTART;TZID=Europe/Berlin:20240603T190000",
        "DTEND;TZID=Europe/Berlin:20240603T210000", "RRULE:FREQ=WEEKLY;BYDAY=MO", "EXDATE;TZID=Europe/Berlin:20240610T190000",
        "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT1H", "END:VALARM",
        "BEGIN:VALARM", "ACTION:AUDIO", "TRIGGER:-PT10M", "END:VALARM",
        "BEGIN:VALARM", "ACTION:EMAIL", "TRIGGER:-PT30M", "END:VALARM", "END:VEVENT",
        "BEGIN:VEVENT", "UID:w", "RECURRENCE-ID;TZID=Europe/Berlin:20240617T190000", "SUMMARY:Choir, later",
        "DTSTART;TZID=Europe/Berlin:20240617T200000", "DTEND;TZID=Europe/Berlin:20240617T220000",
        "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT5M", "END:VALARM", "END:VEVENT",
    });
    const std::vector<double> expected = {
        At(2024, 6, 3, 18), At(2024, 6, 3, 18, 50),   // the first Monday
        At(2024, 6, 17, 19, 55),                      // the moved one, its own alarm
        At(2024, 6, 24, 18), At(2024, 6, 24, 18, 50),
    };
    EXPECT_EQ(Rings(original, At(2024, 6, 1), 5), expected);
    EXPECT_EQ(NextOccurrenceAfter(original, At(2024, 6, 4), Zone), At(2024, 6, 17, 20));
}

// A to-do rings at its due time when it has no alarm of its own; a rule with COUNT ends; an
// absolute trigger rings once.
TEST(RingTimes, DueTimesCountAndAbsoluteTriggers)
{
    const QByteArray counted = Calendar({"BEGIN:VTODO", "UID:t", "SUMMARY:Water", "DTSTART:20240601T060000Z", "DUE:20240601T060000Z",
                                         "RRULE:FREQ=DAILY;COUNT=3", "END:VTODO"});
    EXPECT_EQ(Rings(counted, At(2024, 5, 1), 10), (std::vector<double>{At(2024, 6, 1, 8), At(2024, 6, 2, 8), At(2024, 6, 3, 8)}));

    const QByteArray absolute = Calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Show", "DTSTART:20240601T180000Z", "DTEND:20240601T200000Z",
                                          "RRULE:FREQ=DAILY", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER;VALUE=DATE-TIME:20240601T120000Z",
                                          "END:VALARM", "END:VEVENT"});
    EXPECT_EQ(Rings(absolute, At(2024, 5, 1), 10), std::vector<double>{At(2024, 6, 1, 14)});

    const QByteArray finished = Calendar({"BEGIN:VTODO", "UID:f", "DUE:20240601T060000Z", "STATUS:COMPLETED", "END:VTODO"});
    EXPECT_FALSE(NextRingAfter(finished, At(2024, 5, 1), Zone));
}

// A rule from long ago that rings every few minutes finds the next time near now, not by
// walking from its start; rules that would search without end give no time instead of hanging.
TEST(RingTimes, DenseAndEndlessRulesStayBounded)
{
    const QByteArray dense = Calendar({"BEGIN:VTODO", "UID:d", "DTSTART:19900101T000000Z", "DUE:19900101T000000Z",
                                       "RRULE:FREQ=MINUTELY;INTERVAL=7", "END:VTODO"});
    const std::optional<double> next = NextRingAfter(dense, At(2024, 6, 1, 12, 0, 30), Zone);
    ASSERT_TRUE(next);
    EXPECT_GT(*next, At(2024, 6, 1, 12, 0, 30));
    EXPECT_LE(*next, At(2024, 6, 1, 12, 7, 30));
    // On the rule's grid: a whole number of seven-minute steps from its start (in UTC).
    const qint64 seconds = std::llround((*next - At(1990, 1, 1, 1)) * 86400.0) - 3600;  // summer time
    EXPECT_EQ(seconds % 420, 0);

    // Due a day after each start: the ring a day after the first start that gives one after now.
    const QByteArray late = Calendar({"BEGIN:VTODO", "UID:l", "DTSTART:20240101T090000Z", "DUE:20240102T090000Z",
                                      "RRULE:FREQ=MINUTELY;INTERVAL=5;BYHOUR=9", "END:VTODO"});
    EXPECT_EQ(NextRingAfter(late, At(2024, 6, 1, 12), Zone), At(2024, 6, 2, 11));

    for (const char* rule : {"RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30",
                             "RRULE:FREQ=MINUTELY;BYDAY=MO;BYMONTHDAY=13"}) {
        const QByteArray endless = Calendar({"BEGIN:VTODO", "UID:e", "DTSTART:20240101T000000Z", "DUE:20240101T000000Z", rule, "END:VTODO"});
        const std::optional<double> ring = NextRingAfter(endless, At(2024, 6, 1), Zone);
        EXPECT_FALSE(ring) << rule;
    }
    // A rule below a day on a date never leaves that date.
    const QByteArray dated = Calendar({"BEGIN:VTODO", "UID:g", "DTSTART;VALUE=DATE:19800202", "RRULE:FREQ=MINUTELY;BYHOUR=9", "END:VTODO"});
    EXPECT_FALSE(NextRingAfter(dated, At(2024, 6, 1), Zone));
}
