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

// Test seams. A set screen is all available unless its available part is set too.
void setGeometryForTests(const std::optional<QRect>& fixed);
void setAvailableGeometryForTests(const std::optional<QRect>& fixed);

}  // namespace Screen
