/*
 * Implements WindowState on X11 through xcb, with the connection taken from Qt's native interface.
 * Each function falls back to doing nothing, or to Qt's own geometry, when there is no X11
 * connection. Three helper objects are parented to the window they serve, so they live and die
 * with it. One filter adds the skip states on each show. Another reads the true place after the
 * first exposure that follows a show. A native event filter watches the root window's stacking
 * list and raises the window when needed.
 */
#include "windowkit/WindowState.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace WindowState {
namespace {

// Null when there is no application or it does not run on X11. Every public function uses this as
// its test for X11.
xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists at 0 the server creates a missing atom. The reply is awaited at once,
    // and a failed request yields XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds the skip states to the window's _NET_WM_STATE, keeping whatever else is there (Qt keeps
// the states it does not manage itself when it maps the window).
void addSkipStates(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t netWmState = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Skip atoms that failed to intern are dropped below instead.
    if (netWmState == XCB_ATOM_NONE)
        return;

    std::vector<xcb_atom_t> states;
    // Reads up to 1024 four-byte units without deleting the property.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // An absent property, or one of another type, leaves the list empty, so only the skip states
    // are written.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The value length is in bytes: two existing states give 8 bytes, which is 2 atoms.
        states.assign(values, values + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    for (const xcb_atom_t state : wanted) {
        // On a later show both skip states are already present, so the list is written back
        // unchanged rather than doubled.
        if (state != XCB_ATOM_NONE && std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    // Flushed so the property reaches the server before Qt maps the window.
    xcb_flush(connection);
}

// Qt sends the show event before it maps the native window, so the states are in place when
// the window manager first sees it.
class SkipStatesKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (xcb_connection_t* connection = x11Connection())
                addSkipStates(connection, static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId()));
        }
        // Returning false lets the widget still handle the event.
        return false;
    }
};

// Filters the native window of `widget`. The first exposure after a show comes once the window
// manager has put the window in its place.
class PositionReader : public QObject {
public:
    explicit PositionReader(QWidget* widget) : QObject(widget), widget_(widget) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_ = true;
        // Only the first exposure after a show triggers a read. Later exposures, such as repaints
        // after being uncovered, wait for the next show.
        if (event->type() == QEvent::Expose && shown_ && static_cast<QWindow*>(watched)->isExposed()) {
            shown_ = false;
            readPosition();
        }
        return false;
    }

private:
    // Moved to where it is, the window lets Qt learn that place.
    void readPosition()
    {
        // Non-null here, since keepPositionTrue installs this filter only when a connection
        // exists.
        xcb_connection_t* connection = x11Connection();
        const xcb_window_t window = static_cast<xcb_window_t>(widget_->winId());
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
        if (!geometry)
            return;
        // Translates the window's own origin to root coordinates, giving the true place of its
        // client area whatever the frame does.
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onRoot(
            xcb_translate_coordinates_reply(connection,
                                            xcb_translate_coordinates(connection, window, geometry->root, 0, 0),
                                            nullptr),
            &std::free);
        if (!onRoot)
            return;
        // If X reports (110, 130) while Qt's geometry starts at (100, 100), the offset is (10,
        // 30). pos() is then moved by that same offset.
        const QPoint offPlace = QPoint(onRoot->dst_x, onRoot->dst_y) - widget_->geometry().topLeft();
        // No move when the places agree, so no needless configure request is sent.
        if (!offPlace.isNull())
            widget_->move(widget_->pos() + offPlace);
    }

    QWidget* widget_;
    bool shown_ = false;
};

// Follows the root window's list of windows in stacking order, bottom first, and raises the
// window when one of the others lies above it. The changes of one burst are looked at once.
class AboveKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    AboveKeeper(QWidget* window, std::function<std::vector<QWidget*>()> below, xcb_connection_t* connection)
        : QObject(window), window_(window), below_(std::move(below)), connection_(connection)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        stacking_ = internAtom(connection_, "_NET_CLIENT_LIST_STACKING");
        // Qt's own events of the root window stay selected.
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr),
            &std::free);
        // The existing mask is OR'd in because replacing it would drop Qt's own root selection. If
        // the attributes cannot be read, only property changes are selected.
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        // start() on a running timer restarts it, so several notifications handled in one pass
        // give a single check.
        settle_.setSingleShot(true);
        settle_.setInterval(0);
        connect(&settle_, &QTimer::timeout, this, &AboveKeeper::check);
        qGuiApp->installNativeEventFilter(this);
    }
    // The filter is removed before the object goes, which happens together with its parent window.
    ~AboveKeeper() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Masking with 0x7f clears the bit that marks events sent by SendEvent, so those count as
        // well.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->window == root_ && property->atom == stacking_)
                settle_.start();
        }
        // Returning false leaves the event to Qt.
        return false;
    }

private:
    void check()
    {
        // internalWinId does not create a native window. It is 0 when there is none yet, and then
        // nothing is checked.
        const WId own = window_->internalWinId();
        if (!own || !window_->isVisible())
            return;
        QSet<xcb_window_t> others;
        for (const QWidget* other : below_()) {
            // Windows without a native window cannot appear in the list, so they are skipped.
            if (other->internalWinId())
                others.insert(static_cast<xcb_window_t>(other->internalWinId()));
        }
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, root_, stacking_, XCB_ATOM_WINDOW, 0, 1u << 20), nullptr),
            &std::free);
        if (!reply)
            return;
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        // The list runs bottom first, so this walks from the top down, and whichever of the window
        // or the others comes first decides. For [A, W, B] with B among the others, B is met first
        // and W is raised. For [A, B, W], W is met first and nothing happens.
        for (int index = xcb_get_property_value_length(reply.get()) / 4 - 1; index >= 0; --index) {
            if (windows[index] == static_cast<xcb_window_t>(own))
                return;
            if (others.contains(windows[index])) {
                // Raising changes the stacking list again, so one more check follows. Once the
                // window manager has restacked, that check finds the window above the others.
                window_->raise();
                return;
            }
        }
    }

    QWidget* window_;
    const std::function<std::vector<QWidget*>()> below_;
    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t stacking_ = XCB_ATOM_NONE;
    QTimer settle_;
};

}  // namespace

void keepAbove(QWidget* window, std::function<std::vector<QWidget*>()> below)
{
    if (xcb_connection_t* connection = x11Connection())
        new AboveKeeper(window, std::move(below), connection);
}

void keepOffTaskbarAndPager(QWidget* window)
{
    if (!x11Connection())
        return;
    // The keeper is parented to the window, which owns and deletes it.
    window->installEventFilter(new SkipStatesKeeper(window));
}

void keepPositionTrue(QWidget* window)
{
    if (!x11Connection())
        return;
    // winId() creates the native window, so windowHandle() below is not null.
    window->winId();  // the native window, whose showing and exposures are followed
    // The filter goes on the QWindow, whose Show and Expose events PositionReader follows.
    window->windowHandle()->installEventFilter(new PositionReader(window));
}

bool pointerOver(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    const WId native = window->internalWinId();
    // The fallback uses the client-area geometry and includes the far edges. At x 10 with width
    // 100, every x from 10 to 110 counts.
    if (!connection || !native) {
        const QPoint cursor = QCursor::pos();
        const QRect frame = window->geometry();
        return cursor.x() >= frame.x() && cursor.x() <= frame.x() + frame.width() && cursor.y() >= frame.y() &&
               cursor.y() <= frame.y() + frame.height();
    }
    // Querying the pointer against the native window gives coordinates relative to where X has the
    // window, so a stale Qt position does not matter.
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, static_cast<xcb_window_t>(native)), nullptr),
        &std::free);
    // same_screen false means the pointer is on another screen and win_x has no meaning there. The
    // bounds otherwise match the fallback, 0 to width inclusive.
    return pointer && pointer->same_screen && pointer->win_x >= 0 && pointer->win_x <= window->width() &&
           pointer->win_y >= 0 && pointer->win_y <= window->height();
}

QRect shownGeometry(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) ? window->geometry() : window->frameGeometry();
}

bool programPlacesWindows()
{
    // Any platform name starting with "wayland" counts as Wayland. Every other platform is taken
    // to let the program place windows.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace WindowState
