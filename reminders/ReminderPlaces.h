#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Where reminder windows rest. Columns stand at the right of the screen, the first at its right
// edge and each further one to the left of the last; a column fills from the bottom up, each
// window resting one head (its caption and title) above the one before, so that every head
// stays readable. A column leaves out the window to keep clear (the clock) and starts where it
// has the more room, below or above it. Every place lies wholly within the area.
struct ReminderLayout {
    // The part of the screen windows may use.
    QRect area;
    QSize window;
    // The height of a window's caption and title.
    int headHeight = 0;
    // Empty when there is nothing to keep clear.
    QRect keepClear;
};

// The places in the order they are filled: the first column from the bottom up, then the next.
// Never empty: a screen too small for any column gets one place at its bottom right.
std::vector<QPoint> RestingPlaces(const ReminderLayout& layout);

struct NewWindowPlace {
    QPoint place;
    // Its head lies in view; otherwise it is under open windows.
    bool inView = true;
};

// A new window goes beneath every open one (their rectangles, in any order): to the first place
// whose head none of them covers; when every head is covered, to the place the fewest of them
// cover, so that a pile of windows grows evenly and each comes to light as those over it are
// answered.
NewWindowPlace PlaceForNewWindow(const ReminderLayout& layout, const std::vector<QRect>& open);

// The head of a window resting at place.
QRect HeadAt(const ReminderLayout& layout, const QPoint& place);
