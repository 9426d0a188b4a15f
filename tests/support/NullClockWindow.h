/*
 * Gives every ClockWindow call a body that does nothing, so a test double derives from this and
 * overrides only what it records.
 */
#pragma once

#include "settings/ClockWindow.h"

// A clock window that does nothing; test doubles override what they record.
class NullClockWindow : public ClockWindow {
public:
    quint8 viewMode() const override { return 0; }
    void setViewMode(quint8) override {}
    void switchView(quint8) override {}
    void showTrayIcon(bool) override {}
    void shapeAsAnalogClock() override {}
    void setClockVisible(bool) override {}
    // Reports the tray as available; a double for the no-tray case overrides this.
    bool trayIconAvailable() const override { return true; }
    void setTrayIconVisible(bool) override {}
    void tellNoTrayIcon() override {}
    void loadAnalogPicture() override {}
    void clearAnalogPicture() override {}
    void setRoundShape(bool) override {}
    void resizeClock(const QSize&) override {}
    // Position and text size are empty values: the origin and a null size.
    QPoint position() const override { return {}; }
    void moveTo(const QPoint&) override {}
    void setWidth(int) override {}
    void setHeight(int) override {}
    void setVertSpace(int) override {}
    void setHorisSpace(int) override {}
    void setTimeFont(const QFont&, TColor) override {}
    QSize timeTextSize() const override { return {}; }
    void setBackgroundColor(TColor) override {}
    void tick() override {}
};
