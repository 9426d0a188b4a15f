#pragma once

#include <QRect>

#include <functional>
#include <vector>

class QWidget;

// Window-manager states that Qt's window flags do not cover.
namespace WindowState {

// Keeps the window out of the taskbar and the pager (the task switcher): the states are set on
// the native window before every show, as the window manager drops them when it is hidden.
// Does nothing where the windowing system has no such states.
void keepOffTaskbarAndPager(QWidget* window);

// Reads the window's place back from the windowing system each time the window is shown, once
// the window manager has put it in place. Taking a window into its frame, a window manager may
// move it through another place (openbox starts its frame in the corner); Qt can read that
// passing place and keep it as the window's own, and the program would then place other windows
// by, and save, a place the window is not at. Does nothing where the windowing system tells no
// places.
void keepPositionTrue(QWidget* window);

// Whether the mouse pointer lies over the window, its edges included, where the windowing system
// has put it: Qt's idea of a window's place can lag behind the window manager's. Where the
// windowing system tells no places, by the cursor and the window's geometry as Qt knows them.
bool pointerOver(const QWidget* window);

// Keeps the window above the others that below names, of the program's own, as the window
// manager stacks them: whenever the stacking changes (a click brings one of them forward) and
// one of them lies above the window, it is raised again. Told by the windowing system, nothing
// polled. Does nothing where the windowing system tells no stacking.
void keepAbove(QWidget* window, std::function<std::vector<QWidget*>()> below);

// Where the window shows on the screen. A window without decorations is just its geometry: the
// frame that Qt adds to it is measured from the window manager's frame, and measured while that
// frame is still being made (on a busy machine) it shrinks the window to a single pixel.
QRect shownGeometry(const QWidget* window);

// Whether the program may place its own windows (X11 lets it, Wayland does not).
bool programPlacesWindows();

}  // namespace WindowState
