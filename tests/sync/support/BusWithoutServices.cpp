/*
 * Starts a private dbus-daemon from a config written into a temporary directory and keeps the
 * address it prints; the destructor kills it. Any failed step returns early and leaves the address
 * empty, which is how callers tell there is no bus.
 */
#include "tests/sync/support/BusWithoutServices.h"

#include <QFile>

BusWithoutServices::BusWithoutServices()
{
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // No <servicedir>: nothing is activated.
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                              "<allow own=\"*\"/></policy>"
                              "</busconfig>\n")
                   .arg(dir_.path())
                   .toUtf8());
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon_.waitForStarted())
        return;
    // With --print-address the daemon's first stdout line is its address; the loop waits up to 10
    // seconds per step for a whole line and stops at the first timeout, so readLine may then give
    // an empty address.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

BusWithoutServices::~BusWithoutServices()
{
    daemon_.kill();
    daemon_.waitForFinished();
}
