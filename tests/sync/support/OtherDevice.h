#pragma once

#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// The other device on the same calendar: Python's caldav library (tools/other_device.py), one
// process that stays for the device's life and takes one step at a time. Every call waits for
// the step to finish.
class OtherDevice {
public:
    OtherDevice(QUrl calendar, QString user, QString password);
    ~OtherDevice();
    OtherDevice(const OtherDevice&) = delete;
    OtherDevice& operator=(const OtherDevice&) = delete;

    // The step's JSON answer; null when it failed (error() says why).
    QJsonDocument run(const QStringList& arguments);
    QString error() const { return error_; }

    // Every to-do and event as "uid|kind|summary|status|alarm triggers", sorted by uid.
    QStringList items();

private:
    bool started();

    QUrl calendar_;
    QString user_;
    QString password_;
    QString error_;
    QProcess python_;
};
