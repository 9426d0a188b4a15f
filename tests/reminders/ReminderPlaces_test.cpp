#include "reminders/ReminderPlaces.h"

#include <gtest/gtest.h>

namespace {

const QSize Window(241, 318);
constexpr int Head = 62;

ReminderLayout Layout(QRect keepClear = {})
{
    return {QRect(0, 0, 1280, 1024), Window, Head, keepClear};
}

// Columns from the right edge, each filled from the bottom up one head apart, a new column when
// the screen's height is used; every place wholly on the screen.
TEST(ReminderPlaces, ColumnsFromTheRightFilledFromTheBottomUp)
{
    const std::vector<QPoint> places = RestingPlaces(Layout());
    ASSERT_GT(places.size(), 20u);
    EXPECT_EQ(places[0], QPoint(1280 - 3 - 241, 1024 - 25 - 318));
    int columns = 1;
    for (size_t i = 1; i < places.size(); ++i) {
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(QRect(places[i], Window))) << i;
        if (places[i].x() == places[i - 1].x()) {
            EXPECT_GE(places[i - 1].y() - places[i].y(), Head) << i;
        } else {
            ++columns;
            EXPECT_LE(places[i].x() + Window.width(), places[i - 1].x()) << "a column of its own";
            EXPECT_EQ(places[i].y(), places[0].y()) << "starting at the bottom";
        }
    }
    EXPECT_EQ(columns, 5);
}

// The clock at the bottom right, or at the top right: the columns it stands in start beside it.
TEST(ReminderPlaces, KeepClearOfTheClock)
{
    for (const QRect clock : {QRect(1180, 980, 100, 44), QRect(1184, 0, 96, 96), QRect(1100, 500, 131, 97)}) {
        const std::vector<QPoint> places = RestingPlaces(Layout(clock));
        ASSERT_FALSE(places.empty());
        for (const QPoint& place : places)
            EXPECT_FALSE(QRect(place, Window).intersects(clock)) << clock.y() << " " << place.y();
    }
}

// A new window takes the first place whose head no open window covers.
TEST(ReminderPlaces, ANewWindowGoesWhereItsHeadStaysInView)
{
    const ReminderLayout layout = Layout();
    const std::vector<QPoint> places = RestingPlaces(layout);
    const auto at = [&](size_t index) { return QRect(places[index], Window); };
    EXPECT_EQ(PlaceForNewWindow(layout, {}).place, places[0]);
    EXPECT_TRUE(PlaceForNewWindow(layout, {}).inView);
    EXPECT_EQ(PlaceForNewWindow(layout, {at(0), at(1)}).place, places[2]);
    // The lower places lie under the one left open higher up: the next goes above it.
    EXPECT_EQ(PlaceForNewWindow(layout, {at(3)}).place, places[4]);
    // Answered from the bottom, the column starts again only once it is free.
    EXPECT_EQ(PlaceForNewWindow(layout, {at(0)}).place, places[1]);
}

// Every place taken: the new window goes where the fewest open windows cover its head, so that
// it comes to light as soon as they are answered.
TEST(ReminderPlaces, AFullScreenPilesEvenly)
{
    const ReminderLayout layout = Layout();
    const std::vector<QPoint> places = RestingPlaces(layout);
    std::vector<QRect> open;
    for (const QPoint& place : places)
        open.emplace_back(place, Window);
    const NewWindowPlace chosen = PlaceForNewWindow(layout, open);
    EXPECT_FALSE(chosen.inView);
    const QPoint place = chosen.place;
    int covering = 0;
    for (const QRect& window : open)
        covering += window.intersects(HeadAt(layout, place));
    EXPECT_EQ(covering, 1);
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(QRect(place, Window)));
}

// A screen smaller than a window still gets a place, at its bottom right.
TEST(ReminderPlaces, ATinyScreenHasOnePlace)
{
    const ReminderLayout layout{QRect(0, 0, 200, 200), Window, Head, {}};
    EXPECT_EQ(RestingPlaces(layout), std::vector<QPoint>{QPoint(0, 0)});
}

}  // namespace
