/*
 * Checks DisplayPlatform::choose on sets of environment variables given as plain strings.
 */
#include "windowkit/DisplayPlatform.h"

#include <gtest/gtest.h>

namespace {

using DisplayPlatform::Choice;

TEST(DisplayPlatform, WaylandSessionsGoThroughXWaylandUnlessTheUserChose)
{
    // In the table, a Wayland socket or session with DISPLAY set picks XWayland, and Wayland
    // without DISPLAY picks WaylandOnly. Any QT_QPA_PLATFORM value leaves it Unchanged, and so do
    // the non-Wayland sessions.
    struct Case {
        const char* waylandDisplay;
        const char* sessionType;
        const char* display;
        const char* qpaPlatform;
        Choice expected;
    } cases[] = {
        {"wayland-0", "wayland", ":0", "", Choice::XWayland},
        {"wayland-0", "", ":1", "", Choice::XWayland},
        {"", "wayland", ":0", "", Choice::XWayland},  // the default socket, named by the session only
        {"wayland-0", "wayland", "", "", Choice::WaylandOnly},
        {"wayland-0", "wayland", ":0", "wayland", Choice::Unchanged},
        {"wayland-0", "wayland", "", "xcb", Choice::Unchanged},
        {"wayland-0", "wayland", ":0", "offscreen", Choice::Unchanged},
        {"", "x11", ":0", "", Choice::Unchanged},
        {"", "", ":0", "", Choice::Unchanged},
        {"", "tty", "", "", Choice::Unchanged},
    };
    for (const Case& c : cases) {
        const DisplayPlatform::Environment environment{c.waylandDisplay, c.sessionType, c.display, c.qpaPlatform};
        // The message names the variables so a failing row can be told apart.
        EXPECT_EQ(DisplayPlatform::choose(environment), c.expected)
            << "WAYLAND_DISPLAY=" << c.waylandDisplay << " XDG_SESSION_TYPE=" << c.sessionType
            << " DISPLAY=" << c.display << " QT_QPA_PLATFORM=" << c.qpaPlatform;
    }
}

}  // namespace
