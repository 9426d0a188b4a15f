#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// The server password in the desktop's secret store (Secret Service, through QtKeychain). Where
// there is none, the password is kept in memory for this session only, and the result says so.
class SecretStore : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Stored,      // written to the secret store
        Found,       // read from it
        Forgotten,   // removed from it
        NotFound,    // the store has no password for the account
        SessionOnly, // no usable secret store: kept (or found) in memory until the program ends
    };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        QString password;
        QString detail; // the secret store's own message when it could not be used
    };

    // Every call answers later, through done, on this thread.
    explicit SecretStore(QString service = QStringLiteral("Larkspur Organizer"), QObject* parent = nullptr);

    void store(const QString& account, const QString& password, std::function<void(const Result&)> done);
    void read(const QString& account, std::function<void(const Result&)> done);
    void forget(const QString& account, std::function<void(const Result&)> done);

private:
    QString service_;
    QHash<QString, QString> session_;
};
