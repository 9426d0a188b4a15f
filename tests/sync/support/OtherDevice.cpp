#include "tests/sync/support/OtherDevice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

OtherDevice::OtherDevice(QUrl calendar, QString user, QString password)
    : calendar_(std::move(calendar)), user_(std::move(user)), password_(std::move(password))
{
}

QJsonDocument OtherDevice::run(const QStringList& arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(LARKSPUR_SOURCE_DIR "/tests/sync/tools/other_device.py"), calendar_.toString(), user_, password_} + arguments);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        error_ = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    error_.clear();
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

QStringList OtherDevice::items()
{
    QStringList items;
    for (const QJsonValue& value : run({QStringLiteral("list")}).array()) {
        const QJsonObject item = value.toObject();
        QStringList alarms;
        for (const QJsonValue& alarm : item.value(QStringLiteral("alarms")).toArray())
            alarms.append(alarm.toString());
        items.append(QStringList{item.value(QStringLiteral("uid")).toString(), item.value(QStringLiteral("kind")).toString(),
                                 item.value(QStringLiteral("summary")).toString(), item.value(QStringLiteral("status")).toString(),
                                 alarms.join(QLatin1Char(','))}
                         .join(QLatin1Char('|')));
    }
    return items;
}
