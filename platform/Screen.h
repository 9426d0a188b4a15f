#pragma once

#include <QRect>

#include <optional>

// The primary screen's geometry: the one place windows ask for the screen size.
namespace Screen {

QRect geometry();
inline int width() { return geometry().width(); }
inline int height() { return geometry().height(); }

// The part of the primary screen that panels and docks leave to windows.
QRect availableGeometry();

// Where a range [start, start + length) lies wholly in [low, low + room), as near to start as
// it can; at low where it is longer than the room. Windows are moved inside an area by it.
int fitWithin(int start, int length, int low, int room);
// The top left corner nearest to `place` from which a window of `size` lies wholly in `area`.
QPoint pulledInside(const QPoint& place, const QSize& size, const QRect& area);

// Test seams. A set screen is all available unless its available part is set too.
void setGeometryForTests(const std::optional<QRect>& fixed);
void setAvailableGeometryForTests(const std::optional<QRect>& fixed);

}  // namespace Screen
