#pragma once

#include "sync/SecretResult.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// The server password in the desktop's secret store (Secret Service, through QtKeychain). Where
// there is none, the password is kept in memory for this session only, and the result says so.
class SecretStore : public QObject {
    Q_OBJECT
public:
    using Outcome = SecretResult::Outcome;
    using Result = SecretResult;

    // Every call answers later, through done, on this thread.
    explicit SecretStore(QString service = QStringLiteral("Larkspur Organizer"), QObject* parent = nullptr);

    void store(const QString& account, const QString& password, std::function<void(const Result&)> done);
    void read(const QString& account, std::function<void(const Result&)> done);
    void forget(const QString& account, std::function<void(const Result&)> done);

private:
    QString service_;
    QHash<QString, QString> session_;
};
