/*
 * Gives the primary screen's geometry from Qt, or from rectangles set by the test seams, with a
 * 1024×768 rectangle when there is no primary screen. It also moves ranges and points inside an
 * area.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Screen {
namespace {

const QRect FallbackGeometry(0, 0, 1024, 768);

// File-wide state that every caller shares until a test resets it to nullopt.
std::optional<QRect> fixedGeometry;
std::optional<QRect> fixedAvailableGeometry;

}  // namespace

QRect geometry()
{
    if (fixedGeometry)
        return *fixedGeometry;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : FallbackGeometry;
}

QRect availableGeometry()
{
    if (fixedAvailableGeometry)
        return *fixedAvailableGeometry;
    if (fixedGeometry)
        return *fixedGeometry;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : FallbackGeometry;
}

int fitWithin(int start, int length, int low, int room)
{
    // fitWithin(900, 200, 0, 1024) gives min(900, 824) = 824. With length 1200, min gives -176 and
    // max lifts it to 0.
    return std::max(low, std::min(start, low + room - length));
}

QPoint pulledInside(const QPoint& place, const QSize& size, const QRect& area)
{
    return {fitWithin(place.x(), size.width(), area.x(), area.width()),
            fitWithin(place.y(), size.height(), area.y(), area.height())};
}

void setGeometryForTests(const std::optional<QRect>& fixed)
{
    fixedGeometry = fixed;
}

void setAvailableGeometryForTests(const std::optional<QRect>& fixed)
{
    fixedAvailableGeometry = fixed;
}

}  // namespace Screen
