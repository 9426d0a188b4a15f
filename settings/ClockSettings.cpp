/*
 * Turns the clock's stored settings into program values and back, key by key through the Settings
 * table. The readers check the view mode, position, font name and font size, replacing values out
 * of range and reporting each replacement on standard error. The writers store the view mode one
 * above its value, colours as signed integers and booleans as 1 or 0.
 */
#include "settings/ClockSettings.h"

#include "core/Codes.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cstdio>

namespace ClockSettings {
namespace {

void tellOutOfRange(const QString& file, const char* key, const QString& found, const QString& used)
{
    // Reports the file, the key and both values, without stopping the read.
    std::fprintf(stderr, "%s: %s is out of range (%s); %s is used\n", qPrintable(file), key, qPrintable(found),
                 qPrintable(used));
}

// Colours go to the file as signed 32-bit numbers, so system colours read back too.
int stored(TColor color)
{
    return static_cast<int>(color);
}

}  // namespace

quint8 ReadViewMode(const QString& file)
{
    switch (Settings::read(file, Setting::ProgramView)) {
    // Stored numbers are one above the ViewMode values, as WriteViewAndPosition writes them; any
    // other number gives the analog clock.
    case vmSysTrayIcon + 1: return vmSysTrayIcon;
    case vmFreeClock + 1: return vmFreeClock;
    default: return vmAnalogClock;
    }
}

QPoint ReadPosition(const QString& file)
{
    int top = Settings::read(file, Setting::Top);
    // Only the far side is checked: a top below the screen moves to 50 pixels above its bottom,
    // while a negative top stays.
    if (top > Screen::height())
        top = Screen::height() - 50;
    int left = Settings::read(file, Setting::Left);
    // Example: a left of 3000 on a screen 1920 pixels wide becomes 100, and a left of -20 becomes
    // 0, while values down to -5 stay.
    if (left > Screen::width())
        left = 100;
    if (left < -5)
        left = 0;
    return {left, top};
}

Appearance ReadAppearance(const QString& file)
{
    const Appearance defaults;
    Appearance appearance;
    // Spacing is not limited here; LiveSettings::Load clamps it to MaxVertSpace and MaxHorisSpace.
    appearance.vertSpace = Settings::read(file, Setting::VertSpace);
    appearance.horisSpace = Settings::read(file, Setting::HorisSpace);
    appearance.fontColor = static_cast<TColor>(Settings::read(file, Setting::FontColor));
    appearance.fontName = Settings::read(file, Setting::FontName);
    // A name longer than MaxFontNameLength is replaced whole by the default name.
    if (appearance.fontName.size() > MaxFontNameLength) {
        tellOutOfRange(file, "FontName", QStringLiteral("a name of %1 characters").arg(appearance.fontName.size()),
                       defaults.fontName);
        appearance.fontName = defaults.fontName;
    }
    appearance.fontSize = Settings::read(file, Setting::FontSize);
    // Negative sizes are pixels, so the bound holds on both sides: 500 becomes 200, -300 becomes
    // -200, and 0 is kept.
    if (appearance.fontSize > MaxFontSize || appearance.fontSize < -MaxFontSize) {
        const int clamped = std::clamp(appearance.fontSize, -MaxFontSize, MaxFontSize);
        tellOutOfRange(file, "FontSize", QString::number(appearance.fontSize), QString::number(clamped));
        appearance.fontSize = clamped;
    }
    appearance.fontBold = Settings::read(file, Setting::FontBold) != 0;
    appearance.fontItalic = Settings::read(file, Setting::FontItalic) != 0;
    appearance.color = static_cast<TColor>(Settings::read(file, Setting::Color));
    return appearance;
}

void WriteViewAndPosition(const QString& file, quint8 viewMode, const QPoint& position)
{
    Settings::write(file, Setting::ProgramView, viewMode + 1);
    // The tray view writes no position, so the last desktop position stays in the file.
    if (viewMode == vmFreeClock || viewMode == vmAnalogClock) {
        Settings::write(file, Setting::Top, position.y());
        Settings::write(file, Setting::Left, position.x());
    }
}

void WriteLanguageAndAppearance(const QString& file, const QString& language, const Appearance& appearance)
{
    Settings::write(file, Setting::Language, language);
    Settings::write(file, Setting::Color, stored(appearance.color));
    Settings::write(file, Setting::VertSpace, appearance.vertSpace);
    Settings::write(file, Setting::HorisSpace, appearance.horisSpace);
    Settings::write(file, Setting::FontName, appearance.fontName);
    Settings::write(file, Setting::FontSize, appearance.fontSize);
    Settings::write(file, Setting::FontColor, stored(appearance.fontColor));
    // Booleans go out as 1 or 0; ReadAppearance takes any non-zero value as true.
    Settings::write(file, Setting::FontBold, appearance.fontBold ? 1 : 0);
    Settings::write(file, Setting::FontItalic, appearance.fontItalic ? 1 : 0);
}

}  // namespace ClockSettings
