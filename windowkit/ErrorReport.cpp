/*
 * Shows an error in a message box over the active window, captioned with the application name.
 * notify is wrapped so an exception from any event handler ends up there instead of leaving the
 * event loop.
 */
#include "windowkit/ErrorReport.h"

#include "windowkit/Dialogs.h"
#include "windowkit/WindowFont.h"

namespace ErrorReport {

void show(const QString& message)
{
    Dialogs::instance().message(QApplication::activeWindow(), QCoreApplication::applicationName(), message,
                                Dialogs::Icon::Error, Dialogs::Buttons::Ok);
}

void show(const std::exception& error)
{
    show(QString::fromUtf8(error.what()));
}

}  // namespace ErrorReport

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    WindowFont::apply();
}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorReport::show(error);
    } catch (...) {
        ErrorReport::show(QStringLiteral("Unknown error"));
    }
    // After a report, the event counts as not handled.
    return false;
}
