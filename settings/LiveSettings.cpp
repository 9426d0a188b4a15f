#include "settings/LiveSettings.h"

#include "settings/ClockWindow.h"
#include "core/Codes.h"
#include "lang/uLanguages.h"
#include "platform/Profile.h"
#include "settings/ClockSettings.h"
#include "core/ConfigFile.h"
#include "windowkit/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace {

// The "ErrorOnLoad" warning, naming the file that is in the way.
QString InaccessibleText()
{
    QString text = GetLangMessage(QStringLiteral("ErrorOnLoad"));
    const qsizetype placeholder = text.indexOf(QLatin1String("%s"));
    if (placeholder >= 0)
        text.replace(placeholder, 2, QStringLiteral("config"));
    return text + QStringLiteral(" (%1)").arg(ConfigFilePath());
}

// Shows the "ErrorOnLoad" warning and ends the program, with a failure status, when the file is
// in the way.
bool ConfigurationAccessible()
{
    if (Profile::canOpen(ConfigFilePath()))
        return true;
    Dialogs::instance().message(nullptr, QString::fromLatin1(ApplicationTitle), InaccessibleText(),
                                Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
    // Queued, so that it also ends a program whose message loop has not started yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    return false;
}

// The font as the configuration describes it, on top of the present one: a stored bold sets
// the style to bold only, a stored false leaves the style as it was; italic is added on top.
QFont StoredFont(QFont font, const ClockSettings::Appearance& stored)
{
    font.setFamily(stored.fontName);
    if (stored.fontSize > 0)
        font.setPointSize(stored.fontSize);
    else if (stored.fontSize < 0)
        font.setPixelSize(-stored.fontSize);
    if (stored.fontBold) {
        font.setBold(true);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
    }
    if (stored.fontItalic)
        font.setItalic(true);
    return font;
}

}  // namespace

LiveSettings::LiveSettings(ClockWindow& clock)
    : clock_(clock),
      // The font dialog's design font.
      font_(QFont(QStringLiteral("MS Sans Serif"), 8).resolve(QApplication::font())),
      vertSpace_(ClockSettings::Appearance().vertSpace),
      horisSpace_(ClockSettings::Appearance().horisSpace)
{
}

bool LiveSettings::Load(bool readPosition)
{
    if (!ConfigurationAccessible())
        return false;
    const QString file = ConfigFilePath();
    const quint8 mode = ClockSettings::ReadViewMode(file);
    clock_.setViewMode(mode);
    if (readPosition)
        clock_.moveTo(ClockSettings::ReadPosition(file));
    if (mode == vmFreeClock)
        clock_.clearAnalogPicture();
    else if (mode != vmSysTrayIcon)
        clock_.shapeAsAnalogClock();
    clock_.showTrayIcon(mode == vmSysTrayIcon);
    // Without a system tray the tray view has turned into the analog clock, which must show.
    const quint8 shownMode = clock_.viewMode();
    clock_.setClockVisible(shownMode == vmFreeClock || shownMode == vmAnalogClock);

    const ClockSettings::Appearance stored = ClockSettings::ReadAppearance(file);
    // A spacing read back acts as a change in the dialog's spin edit does, when it changes.
    const int vertSpace = std::clamp(stored.vertSpace, 0, ClockSettings::MaxVertSpace);
    if (vertSpace != vertSpace_)
        setVertSpace(vertSpace);
    clock_.setVertSpace(vertSpace);
    const int horisSpace = std::clamp(stored.horisSpace, 0, ClockSettings::MaxHorisSpace);
    if (horisSpace != horisSpace_)
        setHorisSpace(horisSpace);
    clock_.setHorisSpace(horisSpace);
    setFont(StoredFont(font_, stored), stored.fontColor);
    setColor(stored.color);
    return true;
}

bool LiveSettings::SaveView(bool sessionEnding)
{
    if (sessionEnding && !Profile::canOpen(ConfigFilePath()))
        throw std::runtime_error(InaccessibleText().toStdString());
    if (!ConfigurationAccessible())
        return false;
    ClockSettings::WriteViewAndPosition(ConfigFilePath(), clock_.viewMode(), clock_.position());
    return true;
}

void LiveSettings::SaveLanguageAndAppearance() const
{
    ClockSettings::Appearance live;
    live.color = color_;
    live.vertSpace = vertSpace_;
    live.horisSpace = horisSpace_;
    live.fontName = font_.family();
    live.fontSize = font_.pointSize() > 0 ? font_.pointSize() : -font_.pixelSize();
    live.fontColor = fontColor_;
    live.fontBold = font_.bold();
    live.fontItalic = font_.italic();
    ClockSettings::WriteLanguageAndAppearance(ConfigFilePath(), CurrentLanguage, live);
}

void LiveSettings::setFont(const QFont& font, TColor color)
{
    font_ = font;
    fontColor_ = color;
    clock_.setTimeFont(font, color);
}

void LiveSettings::setColor(TColor color)
{
    color_ = color;
    clock_.setBackgroundColor(color);
}

void LiveSettings::setVertSpace(int space)
{
    vertSpace_ = space;
    clock_.setVertSpace(space);
    if (clock_.viewMode() == vmFreeClock)
        clock_.setHeight(clock_.timeTextSize().height() + space + 1);
}

void LiveSettings::setHorisSpace(int space)
{
    horisSpace_ = space;
    clock_.setHorisSpace(space);
    if (clock_.viewMode() == vmFreeClock)
        clock_.setWidth(clock_.timeTextSize().width() + space + 1);
}
