#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QUrl>

// The other device on the same calendar: Python's caldav library, run as a process for each
// step (tools/other_device.py). Every call waits for the step to finish.
class OtherDevice {
public:
    OtherDevice(QUrl calendar, QString user, QString password);

    // The step's JSON answer; null when it failed (error() says why).
    QJsonDocument run(const QStringList& arguments);
    QString error() const { return error_; }

    // Every to-do and event as "uid|kind|summary|status|alarm triggers", sorted by uid.
    QStringList items();

private:
    QUrl calendar_;
    QString user_;
    QString password_;
    QString error_;
};
