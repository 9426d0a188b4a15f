/*
 * Sends notifications to the freedesktop notification server over D-Bus and routes clicks back to
 * their handlers. notify connects the server's ActionInvoked and NotificationClosed signals once,
 * then asks for GetCapabilities. Only when that answer arrives is Notify sent, and it carries
 * actions only when the server lists "actions". The id in Notify's reply keys a map of handlers:
 * actionInvoked looks handlers up there and notificationClosed erases them, so a click reaches
 * only notifications that are still on screen.
 */
#include "platform/DesktopNotifier.h"

#include "core/Codes.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DefaultAction = QStringLiteral("default");
// The server's own choice of how long a notification stays.
constexpr int ServerTimeout = -1;

}  // namespace

DesktopNotifier::DesktopNotifier(std::optional<QDBusConnection> bus)
    : bus_(std::move(bus))
{
}

QVariantList DesktopNotifier::notifyArguments(const DesktopNotification& notification, bool offerActions)
{
    // The default action comes first as the key "default" followed by its label, and the actions
    // follow as flat key and label pairs. For example, the label "Open" and one action
    // snooze/"Later" give default, Open, snooze, Later.
    QStringList actions = notification.defaultActionLabel.isEmpty()
                              ? QStringList()
                              : QStringList{DefaultAction, notification.defaultActionLabel};
    if (offerActions) {
        for (const NotificationAction& action : notification.actions)
            actions << action.key << action.label;
    }
    const QString desktopName = QString::fromLatin1(DesktopEntryName);
    // The sound, when wanted, is the alarm the program plays itself; the server adds none.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopName}, {QStringLiteral("suppress-sound"), true}};
    // Notify takes its arguments in this order: application name, the id to replace (0 for a new
    // notification), icon, summary, body, actions, hints and timeout.
    return {QCoreApplication::applicationName(), uint(0), desktopName, notification.summary, notification.body,
            actions, hints, ServerTimeout};
}

bool DesktopNotifier::connectOnce()
{
    // Unless the constructor was given a connection, the session bus is taken here, at the first
    // notification.
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    // The signals are connected only once, and only on a connected bus; when the bus is not
    // connected, the next call tries again.
    if (!connected_ && bus_->isConnected()) {
        bus_->connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(actionInvoked(uint, QString)));
        bus_->connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                      SLOT(notificationClosed(uint, uint)));
        connected_ = true;
    }
    return bus_->isConnected();
}

// The server is asked each time what it offers: another one may have taken its place meanwhile.
// Every notification waits for that answer, so that they reach the server in the order sent.
void DesktopNotifier::notify(const DesktopNotification& notification, std::function<void()> activated)
{
    if (!connectOnce())
        return;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notification, activated = std::move(activated)](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<QStringList> reply = *finished;
                // A failed or invalid capabilities reply still sends the notification, only
                // without its actions.
                send(notification, activated, reply.isValid() && reply.value().contains(QStringLiteral("actions")));
                // deleteLater is used rather than delete because the watcher is still emitting
                // finished.
                finished->deleteLater();
            });
}

void DesktopNotifier::send(const DesktopNotification& notification, std::function<void()> activated,
                           bool offerActions)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    call.setArguments(notifyArguments(notification, offerActions));
    std::map<QString, std::function<void()>> handlers;
    // The click handler is stored only when it is set, so an empty function adds no default entry.
    if (activated)
        handlers[DefaultAction] = std::move(activated);
    if (offerActions) {
        for (const NotificationAction& action : notification.actions)
            handlers[action.key] = action.invoked;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, handlers = std::move(handlers)](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                // A notification without handlers is not tracked, and a failed Notify leaves
                // nothing in the map.
                if (reply.isValid() && !handlers.empty())
                    clickable_[reply.value()] = handlers;
                finished->deleteLater();
            });
}

void DesktopNotifier::actionInvoked(uint id, const QString& actionKey)
{
    const auto found = clickable_.find(id);
    if (found == clickable_.end())
        return;
    const auto handler = found->second.find(actionKey);
    // An unknown action key, or an action whose function is empty, is ignored.
    if (handler == found->second.end() || !handler->second)
        return;
    // The callback may notify again, which may change the map.
    const std::function<void()> invoked = handler->second;
    invoked();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    // The entry is erased whatever the reason for closing, so a later click on that id does
    // nothing.
    clickable_.erase(id);
}
