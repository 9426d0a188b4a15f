#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// A button of a notification: its key on the bus, its label, and what it does.
struct NotificationAction {
    QString key;
    QString label;
    std::function<void()> invoked;
};

// A desktop notification: its title, its text, and what a click on it does.
struct DesktopNotification {
    QString summary;
    QString body;
    // The label of the click on the notification, which some servers list as an action; none
    // makes the notification not clickable.
    QString defaultActionLabel;
    // Offered only by a server that lists "actions" among its capabilities.
    std::vector<NotificationAction> actions{};
};

// Where notifications go: the desktop's notification server, or a test's recorder.
class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // Sends without waiting for an answer; activated runs when the user clicks the notification,
    // an action's own function when the user chooses it. A missing bus or server is no error:
    // nothing shows and nothing runs.
    virtual void notify(const DesktopNotification& notification, std::function<void()> activated) = 0;
};

// The freedesktop notification server on the session bus. The bus is reached at the first
// notification, not at start-up.
class DesktopNotifier : public QObject, public NotificationSink {
    Q_OBJECT
public:
    // Without a connection, the session bus.
    explicit DesktopNotifier(std::optional<QDBusConnection> bus = std::nullopt);

    void notify(const DesktopNotification& notification, std::function<void()> activated) override;

    // The arguments of the server's Notify method for a notification; its actions only for a
    // server that offers them.
    static QVariantList notifyArguments(const DesktopNotification& notification, bool offerActions = false);

private:
    // QtDBus connects bus signals to slots by signature only.
    Q_SLOT void actionInvoked(uint id, const QString& actionKey);
    Q_SLOT void notificationClosed(uint id, uint reason);

    bool connectOnce();
    void send(const DesktopNotification& notification, std::function<void()> activated, bool offerActions);

    std::optional<QDBusConnection> bus_;
    bool connected_ = false;
    // The notifications on screen that the user may still click, by the server's id: a click's
    // function under the default key, each action's under its own.
    std::map<uint, std::map<QString, std::function<void()>>> clickable_;
};
