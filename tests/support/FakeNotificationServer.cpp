/*
 * Implements the tests' notification server on its bus. The constructor exports the object's slots
 * at the notification path and takes the service name. Notify records each call and hands it to
 * the observer, and clicks and closes go out as the interface's signals.
 */
#include "tests/support/FakeNotificationServer.h"

#include <QDBusMessage>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The close reason sent with every NotificationClosed signal this server emits.
constexpr uint ClosedByCall = 3;

}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus)
    : bus_(std::move(bus))
{
    // The object is exported before the name is taken; if either fails, registered() stays false.
    registered_ = bus_.registerObject(Path, this, QDBusConnection::ExportAllSlots) && bus_.registerService(Service);
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout)
{
    // The id is the call's place in calls_, counted from 1, so the third call gets 3; replacesId
    // is recorded but no id is ever reused.
    const Call call{static_cast<uint>(calls_.size() + 1), appName, replacesId, appIcon, summary, body, actions,
                    hints, expireTimeout};
    calls_.append(call);
    if (observer_)
        observer_(call);
    return call.id;
}

QStringList FakeNotificationServer::GetCapabilities()
{
    return capabilities_;
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& protocolVersion)
{
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    protocolVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}

void FakeNotificationServer::CloseNotification(uint id)
{
    close(id);
}

void FakeNotificationServer::invokeAction(uint id, const QString& actionKey)
{
    QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, QStringLiteral("ActionInvoked"));
    signal << id << actionKey;
    bus_.send(signal);
}

void FakeNotificationServer::close(uint id)
{
    QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, QStringLiteral("NotificationClosed"));
    signal << id << ClosedByCall;
    bus_.send(signal);
}
