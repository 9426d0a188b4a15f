/*
 * Computes resting positions for reminder windows in columns that run right to left, each filled
 * from the bottom up in steps of one head height plus HeadGap. BandOf limits each column's
 * vertical room around the rectangle to keep clear. RestingPlaces lists the places in filling
 * order. PlaceForNewWindow walks that list, counting how many open windows cover each place's
 * head.
 */
#include "reminders/ReminderPlaces.h"

#include <algorithm>
#include <limits>

namespace {

// The Part's margins: a window rests 25 pixels above the bottom and 3 from the right edge.
constexpr int BottomMargin = 25;
constexpr int RightMargin = 3;
constexpr int ColumnGap = 4;
constexpr int HeadGap = 2;
constexpr int KeepClearGap = 4;

struct Band {
    int top;
    // The bottom edge a window may reach, exclusive.
    int bottom;
    int places(int windowHeight, int step) const
    {
        // Counts window tops that fit, one step apart. Example: a band from 0 to 700, a 300-high
        // window and a step of 32 give (700 - 300) / 32 + 1 = 13 places, the highest at 700 - 300
        // - 12 * 32 = 16.
        return bottom - top < windowHeight ? 0 : (bottom - top - windowHeight) / step + 1;
    }
};

// The vertical room of a column, without the part the window to keep clear takes.
Band BandOf(const ReminderLayout& layout, int left, int step)
{
    // QRect::bottom() is top + height - 1, so the + 1 makes the bottom exclusive before the margin
    // is taken off.
    const Band whole{layout.area.top(), layout.area.bottom() + 1 - BottomMargin};
    const QRect column(left, whole.top, layout.window.width(), whole.bottom - whole.top);
    if (layout.keepClear.isEmpty() || !column.intersects(layout.keepClear))
        return whole;
    const Band below{std::max(whole.top, layout.keepClear.bottom() + 1 + KeepClearGap), whole.bottom};
    const Band above{whole.top, std::min(whole.bottom, layout.keepClear.top() - KeepClearGap)};
    // On equal room the band above the rectangle to keep clear wins.
    return below.places(layout.window.height(), step) > above.places(layout.window.height(), step) ? below : above;
}

}  // namespace

std::vector<QPoint> RestingPlaces(const ReminderLayout& layout)
{
    const int step = layout.headHeight + HeadGap;
    std::vector<QPoint> places;
    // An exclusive right edge, RightMargin short of the area's edge.
    const int right = layout.area.left() + layout.area.width() - RightMargin;
    // Columns move left by one window width plus ColumnGap until a column would start left of the
    // area.
    for (int left = right - layout.window.width(); left >= layout.area.left();
         left -= layout.window.width() + ColumnGap) {
        const Band band = BandOf(layout, left, step);
        const int count = band.places(layout.window.height(), step);
        for (int place = 0; place < count; ++place)
            places.emplace_back(left, band.bottom - layout.window.height() - place * step);
    }
    if (places.empty())
        places.emplace_back(std::max(layout.area.left(), right - layout.window.width()),
                            std::max(layout.area.top(), layout.area.bottom() + 1 - BottomMargin - layout.window.height()));
    return places;
}

QRect HeadAt(const ReminderLayout& layout, const QPoint& place)
{
    return QRect(place, QSize(layout.window.width(), layout.headHeight));
}

NewWindowPlace PlaceForNewWindow(const ReminderLayout& layout, const std::vector<QRect>& open)
{
    const std::vector<QPoint> places = RestingPlaces(layout);
    // RestingPlaces never returns empty, so front() is valid.
    QPoint best = places.front();
    size_t fewest = std::numeric_limits<size_t>::max();
    for (const QPoint& place : places) {
        const QRect head = HeadAt(layout, place);
        size_t covering = 0;
        for (const QRect& window : open) {
            // Counting stops once it reaches the best count so far, since such a place cannot win;
            // ties keep the earlier place.
            if (window.intersects(head) && ++covering >= fewest)
                break;
        }
        // The first place in fill order with an uncovered head is taken at once.
        if (covering == 0)
            return {place, true};
        if (covering < fewest) {
            fewest = covering;
            best = place;
        }
    }
    return {best, false};
}
