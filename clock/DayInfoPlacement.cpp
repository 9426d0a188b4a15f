#include "clock/DayInfoPlacement.h"

#include "app/Codes.h"

#include <algorithm>

namespace {

constexpr int TrayGap = 30;
constexpr int ClockGap = 7;

QPoint besideTheClock(const QSize& window, const QRect& clock, const QRect& screen)
{
    int left = clock.x() + clock.width() - window.width();
    if (left < screen.x())
        left = clock.x();
    int top = clock.y() - window.height() - ClockGap;
    if (top < screen.y())
        top = clock.y() + clock.height() + ClockGap;
    return {left, top};
}

// Where the range [start, start + length) fits in [low, low + room), or low where it cannot.
int inside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QPoint PlaceDayInfo(const QRect& window, const DayInfoSurroundings& around)
{
    QPoint place = window.topLeft();
    switch (around.viewMode) {
    case vmSysTrayIcon:
        place = {around.screen.x() + around.screen.width() - window.width(),
                 around.screen.y() + around.screen.height() - window.height() - TrayGap};
        break;
    case vmFreeClock:
    case vmAnalogClock:
        place = besideTheClock(window.size(), around.clock, around.screen);
        break;
    default:
        break;
    }
    const QRect placed(place, window.size());
    if (around.available.isEmpty() || around.available.contains(placed))
        return place;
    return {inside(place.x(), window.width(), around.available.x(), around.available.width()),
            inside(place.y(), window.height(), around.available.y(), around.available.height())};
}
