/*
 * Computes frames for the day overview. PlaceDayInfo picks where it opens by the clock's view
 * mode, and ResizeDayInfo changes its height at one edge while it is open. Both work in the
 * screen's available area, or in the whole screen when that area is empty.
 */
#include "clock/DayInfoPlacement.h"

#include "core/Codes.h"
#include "platform/Screen.h"

#include <algorithm>
#include <limits>

namespace {

// TrayGap lifts the overview off the screen bottom in tray mode. ClockGap separates it from the
// clock.
constexpr int TrayGap = 30;
constexpr int ClockGap = 7;

QRect usableArea(const DayInfoSurroundings& around)
{
    return around.available.isEmpty() ? around.screen : around.available;
}

QPoint besideTheClock(const QSize& window, const QRect& clock, const QRect& area)
{
    // Lines up the right edges. A clock at x 1700 with width 120 and a 300-wide window gives 1520.
    // When that would cross the area's left edge, the clock's left edge is used instead.
    int left = clock.x() + clock.width() - window.width();
    if (left < area.x())
        left = clock.x();
    left = Screen::fitWithin(left, window.width(), area.x(), area.width());

    // For example, a clock at y 900 and a 400-high window give 493. This is used when it is not
    // above the area's top.
    const int above = clock.y() - window.height() - ClockGap;
    if (above >= area.y())
        return {left, above};
    const int below = clock.y() + clock.height() + ClockGap;
    if (below + window.height() <= area.y() + area.height())
        return {left, below};

    // Neither above nor below: at its side, level with its middle.
    const int middle = clock.y() + clock.height() / 2;
    const int top = Screen::fitWithin(middle - window.height() / 2, window.height(), area.y(), area.height());
    const int leftOfIt = clock.x() - ClockGap - window.width();
    if (leftOfIt >= area.x())
        return {leftOfIt, top};
    const int rightOfIt = clock.x() + clock.width() + ClockGap;
    if (rightOfIt + window.width() <= area.x() + area.width())
        return {rightOfIt, top};
    // With no room on any side it keeps the column chosen above. PlaceDayInfo then pulls the frame
    // into the area.
    return {left, top};
}

bool overlapsHorizontally(const QRect& a, const QRect& b)
{
    // The comparisons are strict, so frames that only touch do not overlap.
    return a.x() < b.x() + b.width() && b.x() < a.x() + a.width();
}

}  // namespace

QRect PlaceDayInfo(const QRect& window, int wantedHeight, const DayInfoSurroundings& around)
{
    const QRect area = usableArea(around);
    // Without an area the window keeps its place and takes the wanted height unclamped.
    if (area.isEmpty())
        return {window.topLeft(), QSize(window.width(), wantedHeight)};
    // The height is capped at the area's. A wanted 900 in an 800-high area gives 800.
    const QSize size(window.width(), std::min(wantedHeight, area.height()));
    QPoint place = window.topLeft();
    switch (around.viewMode) {
    case vmSysTrayIcon:
        // The corner is taken from the whole screen. A 1920x1080 screen and a 300x500 frame give
        // (1620, 550) before it is pulled into the available area.
        place = {around.screen.x() + around.screen.width() - size.width(),
                 around.screen.y() + around.screen.height() - size.height() - TrayGap};
        break;
    case vmFreeClock:
    case vmAnalogClock:
        place = besideTheClock(size, around.clock, area);
        break;
    // Other modes, such as the taskbar clock, keep the window's present top-left.
    default:
        break;
    }
    return {Screen::pulledInside(place, size, area), size};
}

QRect ResizeDayInfo(const QRect& window, int wantedHeight, KeptEdge kept, const DayInfoSurroundings& around)
{
    const QRect area = usableArea(around);
    // The clock limits growth only outside tray mode, when it has a frame and shares some columns
    // with the window.
    const bool clockAlongside = around.viewMode != vmSysTrayIcon && !around.clock.isEmpty() &&
                                overlapsHorizontally(window, around.clock);
    // How far up and down it may reach; never less than it does: a window the user moved over a
    // limit keeps its height.
    int floor = area.isEmpty() ? std::numeric_limits<int>::min() / 2 : area.y();
    if (clockAlongside && around.clock.y() < window.y())
        floor = std::max(floor, around.clock.y() + around.clock.height() + ClockGap);
    // A top already above the limit stays where it is.
    floor = std::min(floor, window.y());
    int ceiling = area.isEmpty() ? std::numeric_limits<int>::max() / 2 : area.y() + area.height();
    if (clockAlongside && around.clock.y() > window.y())
        ceiling = std::min(ceiling, around.clock.y() - ClockGap);
    const int bottom = window.y() + window.height();
    // A bottom already below the limit stays where it is.
    ceiling = std::max(ceiling, bottom);

    if (kept == KeptEdge::Bottom) {
        // For example, bottom 800, wanted 500 and floor 400 give top 400 and height 400, lower
        // than wanted.
        const int top = std::max(bottom - wantedHeight, floor);
        return {window.x(), top, window.width(), bottom - top};
    }
    const int lower = std::min(window.y() + wantedHeight, ceiling);
    const int top = std::max(lower - wantedHeight, floor);
    // For example, y 300, wanted 600 and ceiling 800 give lower 800 and top 200, so the window
    // grows 100 upward. With floor 250 the top is 250 and the height 550. The final min keeps the
    // top from moving down.
    return {window.x(), std::min(top, window.y()), window.width(), lower - std::min(top, window.y())};
}
