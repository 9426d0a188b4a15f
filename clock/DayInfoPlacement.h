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

// Where the overview opens, as the frame `window` (its present place and width) with
// `wantedHeight`:
// - tray icon only: in the screen's bottom right corner, 30 pixels above the bottom;
// - free or analog clock: right edges lined up with the clock (the clock's left edge where that
//   would leave the screen), 7 pixels above the clock; where there is no room above, 7 below it;
//   where there is none below either, 7 to its left (or right), level with its middle;
// - the clock inside the taskbar: where it is.
// The frame lies inside the available part of the screen; where that is lower than wanted, the
// frame is that low.
QRect PlaceDayInfo(const QRect& window, int wantedHeight, const DayInfoSurroundings& around);

// While the overview is open its height changes at one edge, so that what the user points at
// does not move. It grows up or down to the edge of the available part or to 7 pixels before the
// clock. A picked day keeps the bottom (the calendar) and grows no further: the frame is then
// lower than wanted. A folded section keeps the top (its toggle button) where it can; where there
// is no room below, the window grows upwards by what is missing.
enum class KeptEdge { Top, Bottom };
QRect ResizeDayInfo(const QRect& window, int wantedHeight, KeptEdge kept, const DayInfoSurroundings& around);
