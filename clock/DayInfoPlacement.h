#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// What the day overview is placed by: the clock's view mode and frame, and the primary screen
// with the part of it that panels and docks leave free.
struct DayInfoSurroundings {
    quint8 viewMode = 0;
    QRect clock;
    QRect screen;
    QRect available;
};

// The top left corner of the overview's frame `window` (its size and present place):
// - tray icon only: in the screen's bottom right corner, 30 pixels above the bottom;
// - free or analog clock: right edges lined up with the clock (the clock's left edge where that
//   would leave the screen), 7 pixels above the clock, or 7 below it where above leaves the
//   screen;
// - the clock inside the taskbar: where it is.
// A place from which the window would reach outside the available part is moved just inside
// it; a window larger than that part keeps its top left corner in it.
QPoint PlaceDayInfo(const QRect& window, const DayInfoSurroundings& around);
