#include "app/Codes.h"
#include "clock/DayInfoPlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect Screen(0, 0, 1280, 1024);
// A panel of 30 pixels along the bottom.
const QRect Available(0, 0, 1280, 994);
const QSize Overview(195, 520);

struct Case {
    const char* name;
    quint8 viewMode;
    QRect clock;
    QRect screen;
    QRect available;
    QPoint expected;
};

class PlaceDayInfoTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlaceDayInfoTest, PlacesTheOverview)
{
    const Case& c = GetParam();
    const QRect window(QPoint(644, 26), Overview);
    EXPECT_EQ(PlaceDayInfo(window, {c.viewMode, c.clock, c.screen, c.available}), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceDayInfoTest,
    ::testing::Values(
        // Right edge on the screen's, bottom 30 pixels above the screen's bottom.
        Case{"tray icon", vmSysTrayIcon, {}, Screen, Screen, {1280 - 195, 1024 - 520 - 30}},
        // Right edges lined up, 7 pixels above the clock.
        Case{"clock low on the screen", vmFreeClock, {900, 800, 120, 40}, Screen, Available, {1020 - 195, 800 - 520 - 7}},
        // No room above: 7 pixels below the clock.
        Case{"clock near the top", vmAnalogClock, {900, 10, 100, 100}, Screen, Available, {1000 - 195, 117}},
        // Narrower than the overview at the left edge: the clock's left edge.
        Case{"clock at the left edge", vmAnalogClock, {0, 10, 100, 100}, Screen, Available, {0, 117}},
        // Below a clock low on a small screen it would leave the screen: pulled up inside.
        Case{"small screen", vmFreeClock, {0, 300, 120, 40}, {0, 0, 800, 600}, {0, 0, 800, 570}, {0, 570 - 520}},
        // Inside the taskbar: where it is.
        Case{"taskbar clock", vmSysTrayClock, {}, Screen, Available, {644, 26}},
        // The tray corner lies under a right-hand panel: moved left of it.
        Case{"tray with a side panel", vmSysTrayIcon, {}, Screen, {0, 0, 1230, 1024}, {1230 - 195, 1024 - 520 - 30}}),
    [](const ::testing::TestParamInfo<Case>& tested) {
        std::string name = tested.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}  // namespace
