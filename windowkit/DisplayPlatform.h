#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Which windowing platform Qt runs on. The program places its own windows, keeps the clock on
// top and slides reminders in at the bottom right: X11 allows all of that, a Wayland client
// none of it. On a Wayland session the program therefore goes through XWayland (Qt's xcb
// platform) unless the user has chosen a platform; without XWayland it stays on Wayland and
// says once what does not work there.
namespace DisplayPlatform {

// The variables the choice depends on; empty means unset.
struct Environment {
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray sessionType;     // XDG_SESSION_TYPE
    QByteArray display;         // DISPLAY, set when XWayland (or an X server) is there
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM, the user's own choice
};

enum class Choice {
    Unchanged,    // no Wayland session, or the user chose: Qt decides as it would
    XWayland,     // run on xcb
    WaylandOnly,  // Wayland without XWayland: run there and tell the user
};

Choice choose(const Environment& environment);

// Called once before the application object is created. Applies the choice for the process's
// own environment; once the application exists, a chosen xcb is taken out of the environment
// again so that programs started from here see the session as it is. On Wayland without
// XWayland, the message loop's first idle moment shows the notice whose text noticeText gives
// (looked up then, after the language is loaded).
void chooseBeforeApplication(std::function<QString()> noticeText);

}  // namespace DisplayPlatform
