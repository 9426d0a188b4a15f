/*
 * Computes the free clock's new window rectangle from the size of its time text plus fixed and
 * configured margins. It returns nothing when the width would change by 5 pixels or less.
 * Otherwise it snaps the right and bottom edges to the screen's edges when they lie within the
 * skin's snap distance.
 */
#include "clock/FreeClockGeometry.h"

#include "windowkit/Skin.h"

#include <cstdlib>

std::optional<QRect> FreeClockGeometry(const QRect& current, const QSize& textSize, int horisSpace, int vertSpace,
                                       const QRect& screen)
{
    const int width = textSize.width() + 6 + horisSpace;
    // For example, a current width of 80 and a new width of 83 differ by 3, so the window keeps
    // both its width and its height.
    if (std::abs(width - current.width()) <= 5)
        return std::nullopt;
    QRect geometry(current.topLeft(), QSize(width, textSize.height() + 1 + vertSpace));
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    // The right edge's overshoot past the screen's right side; a small overshoot either way pulls
    // the window flush to that side.
    if (Skin::withinSnapDistance(geometry.left() + geometry.width() - screenRight))
        geometry.moveLeft(screenRight - geometry.width());
    if (Skin::withinSnapDistance(geometry.top() + geometry.height() - screenBottom))
        geometry.moveTop(screenBottom - geometry.height());
    return geometry;
}
