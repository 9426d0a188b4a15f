#pragma once

#include "exchange/ItemBridge.h"
#include "store/TableChange.h"
#include "sync/SecretStore.h"
#include "sync/SyncScheduler.h"
#include "sync/SyncSession.h"
#include "synclink/SyncModule.h"
#include "syncing/StoreLocalSide.h"

// The organizer's synchronisation: its rows through the item bridge, the password in the secret
// store, and when to run (after a change made here, at the interval, on demand, when the network
// returns). Switched off while no collection is chosen. What the synchronisation module gives
// the program, and what the tests make directly.
class OrganizerSync final : public SyncModule {
public:
    OrganizerSync(Database& database, Stores& stores, const QString& secretService = QStringLiteral("Larkspur Organizer"));
    ~OrganizerSync() override;

    SyncScheduler& scheduler() { return scheduler_; }
    StoreLocalSide& local() { return local_; }
    SecretStore& secrets() { return secrets_; }

    void configure(const SyncAccount& account, int intervalMinutes) override;
    void begin() override;
    bool begun() const override;
    void synchroniseNow() override;
    bool running() const override;
    std::optional<SyncReport> lastReport() const override;
    void follow(std::function<void()> started, std::function<void(const SyncReport&)> finished) override;
    void readPassword(const QString& key, std::function<void(const SecretResult&)> done) override;
    void storePassword(const QString& key, const QString& password, std::function<void(const SecretResult&)> done) override;
    std::unique_ptr<Search> findCollections(const DavServer& server, std::function<void(const DavAccount&)> done) override;

private:
    ItemBridge bridge_;
    StoreLocalSide local_;
    SecretStore secrets_;
    SyncSession session_;
    SyncScheduler scheduler_;
    bool followingNetwork_ = false;
};
