#pragma once

#include "core/SettingKeys.h"
#include "draw/uLarkspurUtils.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

// How the clock's stored settings become the program's values (and back).
namespace ClockSettings {

// The appearance settings, as stored; a missing key gives the table's default.
struct Appearance {
    int vertSpace = Setting::VertSpace.defaultValue;
    int horisSpace = Setting::HorisSpace.defaultValue;
    QString fontName = QString::fromLatin1(Setting::FontName.defaultValue);
    int fontSize = Setting::FontSize.defaultValue;
    TColor fontColor = static_cast<TColor>(Setting::FontColor.defaultValue);
    bool fontBold = Setting::FontBold.defaultValue != 0;
    bool fontItalic = Setting::FontItalic.defaultValue != 0;
    TColor color = static_cast<TColor>(Setting::Color.defaultValue);
};

// The spacing's limits, the ranges of the settings dialog's spin edits; stored values outside
// them are clamped.
inline constexpr int MaxVertSpace = 15;
inline constexpr int MaxHorisSpace = 25;
// The largest font size (points, or pixels when stored negative) and the longest font name
// the clock takes from the file; a size of thousands of points costs hundreds of megabytes.
inline constexpr int MaxFontSize = 200;
inline constexpr int MaxFontNameLength = 256;

// ViewMode from "ProgramView": 1 the tray icon, 3 the free clock, anything else the analog clock.
quint8 ReadViewMode(const QString& file);
// "Top" and "Left", kept on the primary screen's right and bottom as far as the clock's
// placement rules go.
QPoint ReadPosition(const QString& file);
// Values beyond the limits above are brought within them, and each is said on standard error.
Appearance ReadAppearance(const QString& file);

// "ProgramView" and, for a clock on the desktop (modes 2 and 3), "Top" and "Left".
void WriteViewAndPosition(const QString& file, quint8 viewMode, const QPoint& position);
// Everything else, in the file's order: "Language", then the appearance.
void WriteLanguageAndAppearance(const QString& file, const QString& language, const Appearance& appearance);

}  // namespace ClockSettings
