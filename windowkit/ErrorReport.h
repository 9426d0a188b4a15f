#pragma once

#include <QApplication>

#include <exception>

// The top-level error report: an exception that escapes an event handler is shown in a
// message box and the operation stops there; the program goes on.
namespace ErrorReport {

void show(const QString& message);
void show(const std::exception& error);

}  // namespace ErrorReport

// The application of the program and of its tests, with the windows' font.
class ErrorReportingApplication : public QApplication {
public:
    ErrorReportingApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
