#pragma once

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A D-Bus session bus of the test's own (dbus-daemon), so no test talks to the user's desktop.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return address_; }
    // A new connection of this process to the bus, under a name of its own.
    QDBusConnection connect(const QString& name);

private:
    // Named plainly: a bus address takes few characters unescaped (no blanks, for one).
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/larkspur-bus-XXXXXX")};
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};
