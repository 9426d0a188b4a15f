#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>

// A desktop notification: its title, its text, and what a click on it does.
struct DesktopNotification {
    QString summary;
    QString body;
    // The label of the click on the notification, which some servers list as an action; none
    // makes the notification not clickable.
    QString defaultActionLabel;
};

// Where notifications go: the desktop's notification server, or a test's recorder.
class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // Sends without waiting for an answer; activated runs when the user clicks the notification.
    // A missing bus or server is no error: nothing shows and nothing runs.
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

    // The arguments of the server's Notify method for a notification.
    static QVariantList notifyArguments(const DesktopNotification& notification);

private:
    // QtDBus connects bus signals to slots by signature only.
    Q_SLOT void actionInvoked(uint id, const QString& actionKey);
    Q_SLOT void notificationClosed(uint id, uint reason);

    bool connectOnce();

    std::optional<QDBusConnection> bus_;
    bool connected_ = false;
    // The notifications on screen that the user may still click, by the server's id.
    std::map<uint, std::function<void()>> clickable_;
};
