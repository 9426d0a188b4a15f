/*
 * Switches the clock between tray icon, free text clock and analog clock through ClockWindow's
 * setters. Each switch returns at once when its mode is already current. Where the desktop has no
 * tray, showTrayIcon turns a tray switch into the analog clock.
 */
#include "clock/ClockViewSwitch.h"

#include "core/Codes.h"

void ClockViewSwitch::toTrayIcon()
{
    if (clock_.viewMode() == vmSysTrayIcon)
        return;
    // The mode is set before showTrayIcon. If the tray is missing, its fallback toAnalogClock then
    // sees a mode other than analog and runs. Switching from the analog clock would otherwise
    // return early and leave the clock hidden.
    clock_.setViewMode(vmSysTrayIcon);
    clock_.setClockVisible(false);
    showTrayIcon(true);
}

void ClockViewSwitch::toFreeClock()
{
    if (clock_.viewMode() == vmFreeClock)
        return;
    showTrayIcon(false);
    clock_.setClockVisible(true);
    // The free clock shows text only, so the face and, below, the round region are dropped.
    clock_.clearAnalogPicture();
    // The next tick finds the width off and sizes the window to its text.
    clock_.resizeClock(QSize(0, 0));
    clock_.setRoundShape(false);
    clock_.setViewMode(vmFreeClock);
}

void ClockViewSwitch::toAnalogClock()
{
    if (clock_.viewMode() == vmAnalogClock)
        return;
    clock_.setViewMode(vmAnalogClock);
    showTrayIcon(false);
    clock_.setClockVisible(true);
    shapeAsAnalogClock();
}

void ClockViewSwitch::to(quint8 mode)
{
    switch (mode) {
    case vmSysTrayIcon: toTrayIcon(); break;
    case vmFreeClock: toFreeClock(); break;
    case vmAnalogClock: toAnalogClock(); break;
    // Any other mode, such as the taskbar clock, changes nothing.
    default: break;
    }
}

void ClockViewSwitch::shapeAsAnalogClock()
{
    clock_.loadAnalogPicture();
    clock_.setRoundShape(true);
    clock_.resizeClock(QSize(AnalogClockSize, AnalogClockSize));
}

void ClockViewSwitch::showTrayIcon(bool shown)
{
    if (shown && !clock_.trayIconAvailable()) {
        // The notice is given once per ClockViewSwitch. Later fallbacks switch silently.
        if (!noTrayIconTold_) {
            noTrayIconTold_ = true;
            clock_.tellNoTrayIcon();
        }
        toAnalogClock();
        return;
    }
    clock_.setTrayIconVisible(shown);
}
