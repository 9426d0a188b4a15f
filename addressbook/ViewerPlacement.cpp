/*
 * Computes the contact viewer's top-left corner from its size, the address book's frame and the
 * available screen area, trying the right side of the book first and then the left.
 */
#include "addressbook/ViewerPlacement.h"

#include "platform/Screen.h"

namespace {

constexpr int Gap = 8;

}  // namespace

QPoint PlaceViewer(const QSize& size, const QRect& addressBook, const QRect& available)
{
    // An empty address-book rectangle centres the viewer. For example, 300×200 in a 1920×1040 area
    // at 0,0 opens at 810,420.
    if (addressBook.isEmpty())
        return {available.x() + (available.width() - size.width()) / 2,
                available.y() + (available.height() - size.height()) / 2};
    // Right of the book with Gap between them. For example, a book at x 100 and 216 wide puts the
    // viewer at x 324.
    int left = addressBook.x() + addressBook.width() + Gap;
    if (left + size.width() > available.x() + available.width()) {
        // For example, a book at x 1600 and 216 wide and a 400-wide viewer in a 1920 area: the
        // right side would end at 2224, so the left side, at 1192, is used. When the left side
        // would pass the area's left edge, the right-side position is kept for pulledInside to
        // adjust.
        const int leftOfIt = addressBook.x() - Gap - size.width();
        left = leftOfIt >= available.x() ? leftOfIt : left;
    }
    // The top edge starts level with the address book's, and the area limits are applied once, at
    // the end.
    return Screen::pulledInside({left, addressBook.y()}, size, available);
}
