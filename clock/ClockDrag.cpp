/*
 * Tracks a window drag. press stores the cursor's offset from the window's top-left, move turns
 * each cursor position back into a top-left, and release snaps the last one to the screen edges
 * and ends the drag. Until press, move and release return nothing. For example, grabbing at
 * (500,300) with the window at (450,280) stores (50,20), so the cursor at (600,400) places the
 * window at (550,380).
 */
#include "clock/ClockDrag.h"

#include "windowkit/Skin.h"

void ClockDrag::press(const QPoint& globalPos, const QPoint& windowPos)
{
    grabOffset_ = globalPos - windowPos;
    active_ = true;
}

std::optional<QPoint> ClockDrag::move(const QPoint& globalPos) const
{
    if (!active_)
        return std::nullopt;
    return globalPos - grabOffset_;
}

std::optional<QPoint> ClockDrag::release(const QPoint& globalPos, const QSize& windowSize, const QRect& screen)
{
    const std::optional<QPoint> dropped = move(globalPos);
    active_ = false;
    if (!dropped)
        return std::nullopt;
    return Skin::snapToScreenEdges(QRect(*dropped, windowSize), screen);
}
