/*
 * Tests DayOverviewHover with a real QTimer as its show delay and a fake overview window that
 * records what the hover asked of it. Each fixture test attaches the fake in SetUp and then calls
 * the hover's event methods in the order the clock would: mouse enter, show timer firing, leave,
 * menu opening and tray clicks. The last test attaches no window and runs every event to check
 * that the timer still ends up stopped.
 */
#include "clock/DayOverviewHover.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

// Plain fields stand in for the window, so a test can read what the hover did and can also preset
// visibility, as the leave and menu tests do.
class FakeOverview : public DayOverviewWindow {
public:
    bool visible = false;
    bool popup = false;
    int hideTimerInterval = 0;
    bool isOverviewVisible() const override { return visible; }
    void showOverview() override { visible = true; }
    void showAsPopup() override { visible = popup = true; }
    void hideOverview() override { visible = false; }
    // Only the interval is kept; its starting value of 0 means the hide timer was never started,
    // which the leave test checks.
    void startHideTimer(int intervalMs) override { hideTimerInterval = intervalMs; }
};

class DayOverviewHoverTest : public ::testing::Test {
protected:
    QTimer tmrDayInfoShow;
    // Declared after the timer, so the timer is already constructed when the hover receives it.
    DayOverviewHover hover{tmrDayInfoShow};
    FakeOverview overview;
    void SetUp() override { hover.setOverview(&overview); }
};

TEST_F(DayOverviewHoverTest, RestingOnTheClockShowsTheOverviewAfterASecond)
{
    EXPECT_FALSE(tmrDayInfoShow.isActive());
    hover.mouseEntered();
    EXPECT_TRUE(tmrDayInfoShow.isActive());
    EXPECT_EQ(tmrDayInfoShow.interval(), 1000);
    // The argument says whether the left button is held; false lets the overview show.
    hover.showTimerFired(false);
    EXPECT_FALSE(tmrDayInfoShow.isActive());
    EXPECT_TRUE(overview.visible);
}

TEST_F(DayOverviewHoverTest, AHeldLeftButtonSuppressesTheOverview)
{
    hover.mouseEntered();
    hover.showTimerFired(true);
    EXPECT_FALSE(tmrDayInfoShow.isActive());
    EXPECT_FALSE(overview.visible);
}

TEST_F(DayOverviewHoverTest, LeavingTheClockStopsTheShowAndStartsTheHideDelayOfAShownOverview)
{
    hover.mouseEntered();
    hover.mouseLeft();
    EXPECT_FALSE(tmrDayInfoShow.isActive());
    EXPECT_EQ(overview.hideTimerInterval, 0) << "no hide timer for a hidden overview";

    // Presetting visibility simulates an overview shown earlier, the case where leaving must start
    // the hide delay.
    overview.visible = true;
    hover.mouseLeft();
    EXPECT_EQ(overview.hideTimerInterval, 1500);
}

TEST_F(DayOverviewHoverTest, OpeningTheMenuHidesTheOverviewAndCancelsItsShow)
{
    overview.visible = true;
    hover.mouseEntered();
    hover.menuOpening();
    EXPECT_FALSE(tmrDayInfoShow.isActive());
    EXPECT_FALSE(overview.visible);
}

TEST_F(DayOverviewHoverTest, ATrayClickOpensTheOverviewAsAPopupAndTheNextClosesIt)
{
    hover.trayIconClicked();
    EXPECT_TRUE(overview.visible);
    EXPECT_TRUE(overview.popup);
    // The fake still reports visible after the first click, so this second click hides the
    // overview.
    hover.trayIconClicked();
    EXPECT_FALSE(overview.visible);
}

TEST(DayOverviewHover, WithoutAnOverviewWindowNothingBreaks)
{
    QTimer timer;
    DayOverviewHover hover(timer);
    hover.mouseEntered();
    hover.showTimerFired(false);
    hover.mouseLeft();
    hover.menuOpening();
    hover.trayIconClicked();
    EXPECT_FALSE(timer.isActive());
}

}  // namespace
