#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// A notification server of the tests' own on a given bus: records every Notify call, answers
// with increasing ids, and clicks or closes a notification when told to.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        uint id;
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout;
    };

    // Registers the service on the bus; false when the name is taken or the bus is gone.
    explicit FakeNotificationServer(QDBusConnection bus);

    bool registered() const { return registered_; }
    const QList<Call>& calls() const { return calls_; }
    // Runs for each call as it arrives.
    void onCall(std::function<void(const Call&)> observer) { observer_ = std::move(observer); }
    // What GetCapabilities answers from now on; "actions", "body" and "body-markup" at first.
    void setCapabilities(const QStringList& capabilities) { capabilities_ = capabilities; }

    // The user clicked the notification (actionKey "default") or one of its actions.
    void invokeAction(uint id, const QString& actionKey);
    void close(uint id);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion);
    void CloseNotification(uint id);

private:
    QDBusConnection bus_;
    bool registered_ = false;
    QList<Call> calls_;
    QStringList capabilities_{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    std::function<void(const Call&)> observer_;
};
