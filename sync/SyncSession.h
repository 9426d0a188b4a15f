#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncEngine.h"

#include <QObject>

#include <functional>
#include <memory>

class SecretStore;

// One synchronisation of the chosen collections: the password from the secret store, a client
// for the server, the engine between the server and the local side. The account takes effect
// at the next run; a run under way finishes with the account it began with.
class SyncSession : public QObject {
    Q_OBJECT
public:
    SyncSession(SecretStore& secrets, LocalSide& local, MergeFunction merge, QObject* parent = nullptr);
    ~SyncSession() override;

    void setAccount(SyncAccount account);
    const SyncAccount& account() const { return account_; }
    SecretStore& secrets() { return secrets_; }

    // Answers later, through done, with the report of the run; at once (queued) with nothing
    // to do when no account is configured.
    void run(std::function<void(const SyncReport&)> done);
    bool running() const { return running_; }

private:
    void runWith(const QString& password);

    SecretStore& secrets_;
    LocalSide& local_;
    MergeFunction merge_;
    SyncAccount account_;
    std::unique_ptr<DavClient> client_;
    std::unique_ptr<SyncEngine> engine_;
    std::function<void(const SyncReport&)> done_;
    QDateTime failingSince_;
    bool running_ = false;
};
