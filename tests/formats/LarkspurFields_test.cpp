/*
 * Checks that ParseOffset reads offsets in hours, minutes or seconds as days, and that OffsetText
 * and PeriodText read back unchanged through their parsers.
 */
#include "formats/LarkspurFields.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Formats::Larkspur;

// The offset after system start as another Larkspur wrote it, and what is not one.
TEST(LarkspurFields, OffsetsAreReadInHoursMinutesOrSeconds)
{
    // A single sign and outer spaces are allowed. A fraction needs digits on both sides, and day
    // units, inner signs, non-ASCII digits and counts too large are refused: -PT90M is -90/1440 =
    // -0.0625 days.
    const struct {
        const char16_t* text;
        std::optional<double> days;
    } cases[] = {
        {u"PT2H", 2 / 24.0},
        {u"-PT90M", -90 / 24.0 / 60.0},
        {u"+PT1.5S", 1.5 / 86400.0},
        {u" PT3H ", 3 / 24.0},
        {u"PT123456789M", 123456789 / 24.0 / 60.0},
        {u"PT1234567890H", std::nullopt},
        {u"PT1234567890123S", std::nullopt},
        {u"PT1.S", std::nullopt},
        {u"PT.5S", std::nullopt},
        {u"PT", std::nullopt},
        {u"PTH", std::nullopt},
        {u"P1D", std::nullopt},
        {u"PT1D", std::nullopt},
        {u"PT-1H", std::nullopt},
        {u"PT\u0661H", std::nullopt},
        {u"--PT1H", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& [text, days] : cases)
        EXPECT_EQ(ParseOffset(QStringView(text)), days) << QString::fromUtf16(text).toStdString();
}

TEST(LarkspurFields, AnOffsetWrittenReadsBackTheSame)
{
    // Equality is exact, so 400 days, which ParseOffset refuses as a day unit, must come back
    // through hours or smaller units without rounding.
    for (const double days : {0.0, 1 / 24.0, 30 / 1440.0, -45 / 1440.0, 12.5 / 86400.0, 3.0, 400.0})
        EXPECT_EQ(ParseOffset(OffsetText(days)), days) << days;
}

TEST(LarkspurFields, PeriodsAreWrittenAsCountAndUnit)
{
    for (const auto& [count, unit] : {std::pair(3, 2), std::pair(-1, 6), std::pair(0, 99)})
        EXPECT_EQ(ParsePeriod(PeriodText(count, unit)), std::pair(count, unit)) << PeriodText(count, unit).toStdString();
}
