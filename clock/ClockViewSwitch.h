#pragma once

#include "settings/ClockWindow.h"

inline constexpr int AnalogClockSize = 96;

// The switches between the view modes. Each does nothing when its mode is already in force.
class ClockViewSwitch {
public:
    explicit ClockViewSwitch(ClockWindow& clock) : clock_(clock) {}

    void toTrayIcon();
    void toFreeClock();
    void toAnalogClock();
    // The one of the mode; the dormant taskbar clock switches nothing.
    void to(quint8 mode);

    // The face, the round region and the analog size.
    void shapeAsAnalogClock();

    // Shows or hides the tray icon. Where the desktop has no tray, showing it tells the user
    // (the first time only) and shows the analog clock instead, so the program stays reachable.
    void showTrayIcon(bool shown);

private:
    ClockWindow& clock_;
    bool noTrayIconTold_ = false;
};
