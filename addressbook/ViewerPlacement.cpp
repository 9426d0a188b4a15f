#include "addressbook/ViewerPlacement.h"

#include <algorithm>

namespace {

constexpr int Gap = 8;

// Where the range [start, start + length) fits in [low, low + room), or low where it cannot.
int inside(int start, int length, int low, int room)
{
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QPoint PlaceViewer(const QSize& size, const QRect& addressBook, const QRect& available)
{
    if (addressBook.isEmpty())
        return {available.x() + (available.width() - size.width()) / 2,
                available.y() + (available.height() - size.height()) / 2};
    int left = addressBook.x() + addressBook.width() + Gap;
    if (left + size.width() > available.x() + available.width()) {
        const int leftOfIt = addressBook.x() - Gap - size.width();
        left = leftOfIt >= available.x() ? leftOfIt : left;
    }
    return {inside(left, size.width(), available.x(), available.width()),
            inside(addressBook.y(), size.height(), available.y(), available.height())};
}
