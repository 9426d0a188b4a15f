#include "clock/DayInfoPlacement.h"
#include "core/Codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Rectangles read as x, y, width and height in failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ", " << rect.y() << ", " << rect.width() << "x" << rect.height();
}
QT_END_NAMESPACE

namespace {

const QRect Screen(0, 0, 1280, 1024);
// A panel of 30 pixels along the bottom.
const QRect Available(0, 0, 1280, 994);
// A laptop screen with a tray panel of 30 pixels along the bottom.
const QRect Laptop(0, 0, 1280, 800);
const QRect LaptopAvailable(0, 0, 1280, 770);

std::string testName(const char* name)
{
    std::string result = name;
    for (char& c : result)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return result;
}

struct PlaceCase {
    const char* name;
    quint8 viewMode;
    QRect clock;
    QRect screen;
    QRect available;
    int wantedHeight;
    QRect expected;
};

class PlaceDayInfoTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceDayInfoTest, PlacesTheOverviewInsideTheScreenBesideTheClock)
{
    const PlaceCase& c = GetParam();
    const QRect window(644, 26, 195, 100);
    const QRect placed = PlaceDayInfo(window, c.wantedHeight, {c.viewMode, c.clock, c.screen, c.available});
    EXPECT_EQ(placed, c.expected);
    EXPECT_TRUE(c.available.contains(placed));
    if (c.viewMode == vmFreeClock || c.viewMode == vmAnalogClock) {
        EXPECT_FALSE(placed.intersects(c.clock.adjusted(-6, -6, 6, 6))) << "7 pixels from the clock at least";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceDayInfoTest,
    ::testing::Values(
        // Right edge on the screen's, bottom 30 pixels above the screen's bottom.
        PlaceCase{"tray icon", vmSysTrayIcon, {}, Screen, Screen, 520, {1085, 474, 195, 520}},
        // Right edges lined up, 7 pixels above the clock.
        PlaceCase{"clock low on the screen", vmFreeClock, {900, 800, 120, 40}, Screen, Available, 520,
                  {825, 273, 195, 520}},
        // The clock at (1223, 492) of a laptop screen: above, its top 30 from the screen's.
        PlaceCase{"clock right of a laptop screen", vmFreeClock, {1223, 492, 57, 16}, Laptop, LaptopAvailable, 455,
                  {1085, 30, 195, 455}},
        // No room above: 7 pixels below the clock.
        PlaceCase{"clock near the top", vmAnalogClock, {900, 10, 100, 100}, Screen, Available, 520,
                  {805, 117, 195, 520}},
        // Narrower than the overview at the left edge: the clock's left edge.
        PlaceCase{"clock at the left edge", vmAnalogClock, {0, 10, 100, 100}, Screen, Available, 520,
                  {0, 117, 195, 520}},
        // Mid-screen, room neither above nor below: left of the clock, level with its middle.
        PlaceCase{"clock mid-screen", vmFreeClock, {1223, 400, 57, 16}, Laptop, LaptopAvailable, 455,
                  {1021, 181, 195, 455}},
        // The same at the left edge: right of the clock.
        PlaceCase{"clock mid-screen at the left edge", vmAnalogClock, {0, 250, 96, 96}, {0, 0, 800, 600},
                  {0, 0, 800, 570}, 520, {103, 38, 195, 520}},
        // Taller than the free part of the screen: as tall as it, the rest scrolls.
        PlaceCase{"taller than the screen", vmSysTrayIcon, {}, Screen, Available, 1200, {1085, 0, 195, 994}},
        // Inside the taskbar: where it is.
        PlaceCase{"taskbar clock", vmSysTrayClock, {}, Screen, Available, 520, {644, 26, 195, 520}},
        // The tray corner lies under a right-hand panel: moved left of it.
        PlaceCase{"tray with a side panel", vmSysTrayIcon, {}, Screen, {0, 0, 1230, 1024}, 520,
                  {1035, 474, 195, 520}}),
    [](const ::testing::TestParamInfo<PlaceCase>& tested) { return testName(tested.param.name); });

struct ResizeCase {
    const char* name;
    QRect window;
    QRect clock;
    int wantedHeight;
    KeptEdge kept;
    QRect expected;
};

class ResizeDayInfoTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeDayInfoTest, KeepsOneEdgeAndStopsAtTheScreenAndTheClock)
{
    const ResizeCase& c = GetParam();
    EXPECT_EQ(ResizeDayInfo(c.window, c.wantedHeight, c.kept, {vmFreeClock, c.clock, Screen, Available}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeDayInfoTest,
    ::testing::Values(
        // Above the clock: a day with more tasks grows it upwards.
        ResizeCase{"above, growing", {825, 273, 195, 520}, {900, 800, 120, 40}, 664, KeptEdge::Bottom,
                   {825, 129, 195, 664}},
        // Below the clock: it cannot grow upwards into the clock; it shrinks from the top.
        ResizeCase{"below, growing", {805, 117, 195, 520}, {900, 10, 100, 100}, 600, KeptEdge::Bottom,
                   {805, 117, 195, 520}},
        ResizeCase{"below, shrinking", {805, 117, 195, 520}, {900, 10, 100, 100}, 470, KeptEdge::Bottom,
                   {805, 167, 195, 470}},
        // Growing upwards stops at the top of the screen.
        ResizeCase{"up to the screen's top", {805, 100, 195, 500}, {0, 900, 50, 20}, 700, KeptEdge::Bottom,
                   {805, 0, 195, 600}},
        // A folded section keeps the top; unfolding stops 7 pixels above the clock.
        ResizeCase{"folding above the clock", {825, 273, 195, 520}, {900, 800, 120, 40}, 463, KeptEdge::Top,
                   {825, 273, 195, 463}},
        // Unfolding with no room below grows upwards by what is missing.
        ResizeCase{"unfolding above the clock", {825, 273, 195, 463}, {900, 800, 120, 40}, 560, KeptEdge::Top,
                   {825, 233, 195, 560}},
        ResizeCase{"unfolding in the top corner", {805, 0, 195, 900}, {0, 900, 50, 20}, 1100, KeptEdge::Top,
                   {805, 0, 195, 994}},
        // Beside the clock nothing stops it but the screen.
        ResizeCase{"unfolding beside the clock", {1021, 181, 195, 455}, {1223, 400, 57, 16}, 900, KeptEdge::Top,
                   {1021, 94, 195, 900}}),
    [](const ::testing::TestParamInfo<ResizeCase>& tested) { return testName(tested.param.name); });

}  // namespace
