/*
 * Tests IncPeriod, which moves a date stored as a double day count by a signed number of units
 * chosen by a period code, and FirstOfSeriesAfter, which walks such a series from an anchor to the
 * first element after a moment. Expected values come from Qt's QDate calendar arithmetic or from a
 * reference walk built here with IncPeriod itself, so the two functions must agree exactly. A code
 * outside the known units makes IncPeriod return 0. SystemStartTime is checked with SystemClock's
 * time and uptime faked and then restored.
 */
#include "core/Codes.h"
#include "core/DatePeriods.h"

#include "core/DateTime.h"
#include "core/SystemClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Expected and actual values go through the same DateTime::encode, which is why the tests can
// compare doubles exactly.
double At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return DateTime::encode(QDate(year, month, day), QTime(hour, minute));
}

// name becomes the test-name suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P.
struct PeriodCase {
    const char* name;
    quint8 code;
    qint32 count;
    double date;
    double expected;
};

class IncPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(IncPeriodTest, MovesByTheUnit)
{
    const PeriodCase& c = GetParam();
    // On failure the actual result is printed as an ISO date with milliseconds.
    EXPECT_EQ(IncPeriod(c.code, c.count, c.date), c.expected)
        << DateTime::toDateTime(IncPeriod(c.code, c.count, c.date)).toString(Qt::ISODateWithMs).toStdString();
}

// The month and year cases clamp to the month's last day: 31 January + 1 month gives 28 February,
// or 29 in 2024. A leap day + 1 year gives 28 February, and + 4 years keeps the 29th.
INSTANTIATE_TEST_SUITE_P(
    Units, IncPeriodTest,
    ::testing::Values(PeriodCase{"minutes", ptMinutes, 90, At(2025, 3, 14, 9, 30), At(2025, 3, 14, 11, 0)},
                      PeriodCase{"minutesBack", ptMinutes, -45, At(2025, 3, 14, 0, 15), At(2025, 3, 13, 23, 30)},
                      PeriodCase{"hours", ptHours, 25, At(2025, 3, 14, 9, 30), At(2025, 3, 15, 10, 30)},
                      PeriodCase{"days", ptDays, 3, At(2025, 12, 30, 8, 0), At(2026, 1, 2, 8, 0)},
                      PeriodCase{"weeks", ptWeeks, 2, At(2025, 3, 14, 9, 30), At(2025, 3, 28, 9, 30)},
                      PeriodCase{"monthClamped", ptMonths, 1, At(2025, 1, 31, 10, 0), At(2025, 2, 28, 10, 0)},
                      PeriodCase{"monthClampedLeap", ptMonths, 1, At(2024, 1, 31, 10, 0), At(2024, 2, 29, 10, 0)},
                      PeriodCase{"monthsIntoNextYear", ptMonths, 14, At(2025, 11, 30, 7, 0), At(2027, 1, 30, 7, 0)},
                      PeriodCase{"monthsBack", ptMonths, -3, At(2025, 5, 31, 7, 0), At(2025, 2, 28, 7, 0)},
                      PeriodCase{"yearFromLeapDay", ptYears, 1, At(2024, 2, 29, 12, 0), At(2025, 2, 28, 12, 0)},
                      PeriodCase{"fourYearsFromLeapDay", ptYears, 4, At(2024, 2, 29), At(2028, 2, 29)},
                      PeriodCase{"codeZero", 0, 5, At(2025, 3, 14, 9, 30), 0.0},
                      PeriodCase{"codeSeven", 7, 5, At(2025, 3, 14, 9, 30), 0.0}),
    [](const ::testing::TestParamInfo<PeriodCase>& tested) { return std::string(tested.param.name); });

// Each step starts from the previous result, so a clamped day stays clamped.
TEST(IncPeriodSeries, MonthlyFromThe31stStaysOnThe28th)
{
    double t = At(2025, 1, 31, 10, 0);
    t = IncPeriod(ptMonths, 1, t);
    EXPECT_EQ(t, At(2025, 2, 28, 10, 0));
    t = IncPeriod(ptMonths, 1, t);
    EXPECT_EQ(t, At(2025, 3, 28, 10, 0));
}

TEST(IncPeriodSeries, MinuteStepsForAYearLandExactlyOnTheMinute)
{
    const double start = At(2024, 3, 14, 9, 30);
    double t = start;
    // 365 × 1440 = 525 600 one-minute steps span 14 March 2024 to 14 March 2025, which is 365 days
    // because the leap day lies before the start. Exact equality shows that no rounding drift
    // builds up.
    for (int minute = 0; minute < 365 * 1440; ++minute)
        t = IncPeriod(ptMinutes, 1, t);
    EXPECT_EQ(t, At(2025, 3, 14, 9, 30));
}

// Months and years by the calendar, with the day clamped to the month's length, as Qt's own
// calendar counts them.
TEST(IncPeriodArithmetic, MonthsAndYearsFollowTheCalendar)
{
    const QTime time(17, 45, 30, 250);
    for (const int year : {1600, 1700, 1899, 1900, 2000, 2023, 2024, 2100, 2400}) {
        for (const int month : {1, 2, 3, 12}) {
            for (const int day : {1, 28, 29, 30, 31}) {
                // Clamping keeps the date valid: the 31st becomes the 28th in February 2023, 1900
                // and 2100, and the 29th in 2000 and 2024.
                const QDate date(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
                const double start = DateTime::encode(date, time);
                // The months run -30, -23, ... 26, crossing year boundaries both ways.
                for (int months = -30; months <= 30; months += 7)
                    EXPECT_EQ(IncPeriod(ptMonths, months, start), DateTime::encode(date.addMonths(months), time))
                        << date.toString(Qt::ISODate).toStdString() << " + " << months << " months";
                // Steps of 100 and 400 years cross the century leap rules, such as 1900 and 2100
                // against 1600, 2000 and 2400.
                for (const int years : {-401, -100, -4, -1, 1, 3, 4, 100, 400})
                    EXPECT_EQ(IncPeriod(ptYears, years, start), DateTime::encode(date.addYears(years), time))
                        << date.toString(Qt::ISODate).toStdString() << " + " << years << " years";
            }
        }
    }
}

// What no calendar reaches is not moved, and nothing overflows on the way.
TEST(IncPeriodArithmetic, DatesAndResultsOutOfReachStayWhereTheyAre)
{
    const double date = At(2025, 3, 14, 9, 30);
    // Results beyond the calendar and an input of 2e9 days return the date unchanged, NaN passes
    // through, and an unknown code gives 0 even for NaN.
    EXPECT_EQ(IncPeriod(ptYears, std::numeric_limits<qint32>::max(), date), date);
    EXPECT_EQ(IncPeriod(ptMonths, std::numeric_limits<qint32>::min(), date), date);
    EXPECT_EQ(IncPeriod(ptDays, 1, 2e9), 2e9);
    EXPECT_TRUE(std::isnan(IncPeriod(ptMinutes, 1, std::nan(""))));
    EXPECT_EQ(IncPeriod(0, 1, std::nan("")), 0.0);
}

// The walked series against its definition: each element IncPeriod of the one before, the
// first after the moment returned, every element up to it seen in order.
TEST(FirstOfSeriesAfter, IsTheSeriesSteppedWithIncPeriod)
{
    // 0.3 ms past a whole minute, so the anchor sits off the millisecond grid.
    const double offGrid = At(2025, 3, 14, 9, 30) + 0.3 / DateTime::MillisecondsPerDay;
    const struct {
        const char* name;
        quint8 code;
        qint32 count;
        double anchor;
        double moment;
    } cases[] = {
        {"minutely for a year", ptMinutes, 1, At(2024, 3, 14, 9, 30), At(2025, 3, 14, 9, 30)},
        {"monthly from the 31st", ptMonths, 1, At(2023, 1, 31, 10, 0), At(2025, 6, 1)},
        {"yearly from a leap day", ptYears, 1, At(2016, 2, 29, 8, 0), At(2025, 3, 1)},
        {"hourly from off the millisecond", ptHours, 3, offGrid, offGrid + 2.0},
        {"moment on an element", ptDays, 1, At(2025, 3, 1, 12, 0), At(2025, 3, 9, 12, 0)},
        {"moment a sliver past an element", ptDays, 1, At(2025, 3, 1, 12, 0), At(2025, 3, 9, 12, 0) + 1e-10},
        {"moment a sliver before an element", ptDays, 1, At(2025, 3, 1, 12, 0), At(2025, 3, 9, 12, 0) - 1e-10},
        {"anchor after the moment", ptWeeks, 2, At(2025, 4, 1), At(2025, 3, 1)},
        {"hours across day 0", ptHours, 5, -2.5, 1.5},
        {"minutes through 29 December 1899", ptMinutes, 7, At(1899, 12, 28, 23, 0), At(1899, 12, 31, 1, 0)},
        {"monthly before day 0", ptMonths, 1, At(1899, 1, 31, 10, 0), At(1900, 6, 1)},
        {"weekly in year 1", ptWeeks, 3, At(1, 1, 1, 12, 0), At(2, 1, 1)},
        {"every 100 000 minutes to year 9999", ptMinutes, 100000, At(9000, 1, 1), At(9999, 12, 31)},
        {"backwards", ptDays, -1, At(2025, 3, 1), At(2025, 3, 9)},
        {"no period", 0, 1, At(2025, 3, 1), At(2025, 3, 9)},
    };
    for (const auto& c : cases) {
        std::vector<double> stepped;
        std::optional<double> expected;
        // The reference walk records each element, stops at the first one strictly after the
        // moment, and gives up with no result when a step does not advance. That happens with a
        // negative count, with code 0 returning 0, or past the calendar's end.
        for (double due = c.anchor;;) {
            stepped.push_back(due);
            if (c.moment < due) {
                expected = due;
                break;
            }
            const double next = IncPeriod(c.code, c.count, due);
            if (!(next > due))
                break;
            due = next;
        }
        std::vector<double> seen;
        // The callback must see every element walked, including the returned one, and the overload
        // without a callback must return the same value.
        EXPECT_EQ(FirstOfSeriesAfter(c.code, c.count, c.anchor, c.moment, [&seen](double due) { seen.push_back(due); }),
                  expected)
            << c.name;
        EXPECT_EQ(seen, stepped) << c.name;
        EXPECT_EQ(FirstOfSeriesAfter(c.code, c.count, c.anchor, c.moment), expected) << c.name;
    }
}

TEST(SystemStartTime, IsNowMinusTheUptimeBeyondThe32BitWrap)
{
    SystemClock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
    // 60 days is 5 184 000 000 ms, past the 4 294 967 296 that 32 bits can hold.
    const quint64 sixtyDays = 60ULL * 86400000ULL;  // past 2^32 milliseconds
    SystemClock::setUptimeMs(sixtyDays + 3600000);
    const double start = SystemStartTime();
    // The fakes are restored before the check, so later tests read the real clock even when this
    // one fails.
    SystemClock::setNow(std::nullopt);
    SystemClock::setUptimeMs(std::nullopt);
    // 14 March 09:30 minus 60 days and 1 hour is 13 January 08:30; 1e-9 of a day is about 86
    // microseconds of tolerance.
    EXPECT_NEAR(start, At(2025, 1, 13, 8, 30), 1e-9);
}

}  // namespace
