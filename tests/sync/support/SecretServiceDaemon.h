#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real Secret Service for the tests: gnome-keyring-daemon with its secrets component on the
// given (private) session bus, its keyring in a temporary folder, unlocked with a password the
// test chooses. Stopped with the object.
class SecretServiceDaemon {
public:
    explicit SecretServiceDaemon(const QString& busAddress);
    ~SecretServiceDaemon();
    SecretServiceDaemon(const SecretServiceDaemon&) = delete;
    SecretServiceDaemon& operator=(const SecretServiceDaemon&) = delete;

    // True once the service answers on the bus.
    bool ready() const { return ready_; }
    QString log() const { return log_; }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    bool ready_ = false;
    QString log_;
};
