/*
 * Checks two functions that put a holiday's stored date into a given year. ComingOccurrence gives
 * the first occurrence on or after the day of a moment. NearestOccurrence gives the occurrence
 * closest to a notice's end. Each test is a table of named cases run through EXPECT_EQ, so a
 * failure prints the case's name, and values that are no dates hand back the stored date
 * unchanged.
 */
#include "core/HolidayOccurrence.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Encodes a day at a whole hour; the default hour 0 gives midnight, the form every expected
// occurrence takes.
double On(int year, int month, int day, int hour = 0)
{
    return DateTime::encode(QDate(year, month, day), QTime(hour, 0));
}

TEST(ComingOccurrence, IsTheFirstOnOrAfterTheDay)
{
    // A moment at 23:00 on the holiday still gives that day, so the day counts and not the time.
    // 29 February falls on 28 February in a common year such as 2029 and stays 29 February in
    // 2032. A stored date later than the moment still gives this year's date.
    const struct {
        const char* name;
        double firstDT, moment, expected;
    } cases[] = {
        {"saved the day before", On(2025, 12, 14), On(2026, 12, 13, 10), On(2026, 12, 14)},
        {"on the day itself", On(2025, 12, 14), On(2026, 12, 14, 23), On(2026, 12, 14)},
        {"the day after", On(2025, 12, 14), On(2026, 12, 15), On(2027, 12, 14)},
        {"stored many years back", On(1999, 5, 1), On(2026, 3, 14), On(2026, 5, 1)},
        {"new year's eve to new year", On(2025, 1, 1), On(2026, 12, 31), On(2027, 1, 1)},
        {"leap day in a common year", On(2028, 2, 29), On(2029, 1, 10), On(2029, 2, 28)},
        {"leap day in a leap year", On(2028, 2, 29), On(2032, 2, 1), On(2032, 2, 29)},
        {"stored in the future", On(2031, 7, 4), On(2026, 3, 14), On(2026, 7, 4)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComingOccurrence(c.firstDT, c.moment), c.expected) << c.name;
}

// An announcement's notice ends on the holiday at 00:00, give or take a leap day.
TEST(NearestOccurrence, IsTheHolidayANoticeEndsOn)
{
    // A notice ending a day off, such as 29 February 2028 for a 1 March holiday, still gives that
    // year's holiday. 31 December 2026 goes forward to 1 January 2027.
    const struct {
        const char* name;
        double firstDT, noticeEnd, expected;
    } cases[] = {
        {"exactly", On(2025, 12, 14), On(2026, 12, 14), On(2026, 12, 14)},
        {"a day early", On(2027, 3, 1), On(2028, 2, 29), On(2028, 3, 1)},
        {"a day late", On(2027, 3, 1), On(2028, 3, 2), On(2028, 3, 1)},
        {"around new year", On(2025, 1, 1), On(2026, 12, 31), On(2027, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestOccurrence(c.firstDT, c.noticeEnd), c.expected) << c.name;
}

TEST(HolidayOccurrence, DatesThatAreNoDatesStayAsStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Far beyond the calendar, and before its first years.
    for (const double odd : {1e300, -1e300, -700000.0}) {
        EXPECT_EQ(ComingOccurrence(odd, On(2026, 3, 14)), odd) << odd;
        EXPECT_EQ(NearestOccurrence(odd, On(2026, 3, 14)), odd) << odd;
    }
    // An odd moment gives the stored date itself, with no year moved.
    for (const double odd : {nan, 1e300, -700000.0}) {
        EXPECT_EQ(ComingOccurrence(On(2025, 12, 14), odd), On(2025, 12, 14)) << odd;
        EXPECT_EQ(NearestOccurrence(On(2025, 12, 14), odd), On(2025, 12, 14)) << odd;
    }
    // NaN never equals itself, so its pass-through is checked with isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(ComingOccurrence(nan, On(2026, 3, 14))));
}

}  // namespace
