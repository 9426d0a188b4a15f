/*
 * Decides before the application exists whether Qt runs on xcb or stays on Wayland, judging by
 * four environment variables. The decision is applied through the environment and through
 * pre-routines that Qt runs while the application is constructed. One pre-routine removes the
 * forced xcb again; the other arranges the one-time notice, whose text function waits in a static
 * until then.
 */
#include "windowkit/DisplayPlatform.h"

#include "windowkit/Dialogs.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace DisplayPlatform {
namespace {

const char* const PlatformVariable = "QT_QPA_PLATFORM";

std::function<QString()>& NoticeText()
{
    static std::function<QString()> text;
    return text;
}

void ShowWaylandNotice()
{
    Dialogs::instance().message(nullptr, QStringLiteral("Larkspur Organizer"), NoticeText()(),
                                Dialogs::Icon::Information, Dialogs::Buttons::Ok);
}

// Runs inside the application's construction, after Qt has chosen its platform.
void ForgetChosenXcb()
{
    qunsetenv(PlatformVariable);
}

void QueueWaylandNotice()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // Not a zero timer right away: the start-up scan processes events, and a modal box there
    // would stop it half-way.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     QCoreApplication::instance(), [] { QTimer::singleShot(0, ShowWaylandNotice); },
                     Qt::SingleShotConnection);
}

}  // namespace

Choice choose(const Environment& environment)
{
    // Either WAYLAND_DISPLAY or XDG_SESSION_TYPE marks a Wayland session, and any QT_QPA_PLATFORM
    // the user set wins. For example, WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives XWayland;
    // with DISPLAY empty it gives WaylandOnly.
    const bool waylandSession = !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
    if (!waylandSession || !environment.qpaPlatform.isEmpty())
        return Choice::Unchanged;
    return environment.display.isEmpty() ? Choice::WaylandOnly : Choice::XWayland;
}

void chooseBeforeApplication(std::function<QString()> noticeText)
{
    const Environment environment{qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"),
                                  qgetenv(PlatformVariable)};
    switch (choose(environment)) {
    case Choice::Unchanged:
        break;
    case Choice::XWayland:
        // This must be set before the application reads the variable; the pre-routine unsets it
        // once the platform is chosen.
        qputenv(PlatformVariable, "xcb");
        qAddPreRoutine(ForgetChosenXcb);
        break;
    case Choice::WaylandOnly:
        NoticeText() = std::move(noticeText);
        qAddPreRoutine(QueueWaylandNotice);
        break;
    }
}

}  // namespace DisplayPlatform
