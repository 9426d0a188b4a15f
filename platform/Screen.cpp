#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace Screen {
namespace {

const QRect FallbackGeometry(0, 0, 1024, 768);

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

void setGeometryForTests(const std::optional<QRect>& fixed)
{
    fixedGeometry = fixed;
}

void setAvailableGeometryForTests(const std::optional<QRect>& fixed)
{
    fixedAvailableGeometry = fixed;
}

}  // namespace Screen
