#pragma once

#include "draw/uLarkspurUtils.h"

#include <QFont>

class ClockWindow;

// The clock's settings in force: read from the configuration and applied to the clock when the
// clock is made and on the settings dialog's Cancel, changed by the dialog while it is open,
// written back at exit (the view) and by the dialog's OK (everything). The dialog itself is made
// only when the user opens it.
class LiveSettings {
public:
    explicit LiveSettings(ClockWindow& clock);

    // Reads every setting (the clock's position only when asked) and applies it to the clock.
    // An inaccessible configuration file is reported and ends the program; false then.
    bool Load(bool readPosition);
    // The view mode and, for a clock on the desktop, its position; false as Load. While the
    // session ends no one may answer a message box: an inaccessible file then throws, as a
    // failed write does.
    bool SaveView(bool sessionEnding = false);
    // The language and the appearance.
    void SaveLanguageAndAppearance() const;

    const QFont& font() const { return font_; }
    TColor fontColor() const { return fontColor_; }
    TColor color() const { return color_; }
    int vertSpace() const { return vertSpace_; }
    int horisSpace() const { return horisSpace_; }

    // Each acts on the clock at once.
    void setFont(const QFont& font, TColor color);
    void setColor(TColor color);
    // As the dialog's spin edits act on every change: a free clock also takes the new height
    // (width) at once.
    void setVertSpace(int space);
    void setHorisSpace(int space);

private:
    ClockWindow& clock_;
    QFont font_;
    TColor fontColor_ = 0;
    TColor color_ = 0;
    // Until the first Load, the dialog's design values.
    int vertSpace_;
    int horisSpace_;
};
