#pragma once

#include "store/TableChange.h"
#include "sync/LocalSide.h"
#include "sync/SyncEngine.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class ItemBridge;
class Stores;

// The organizer's tasks, plans and contacts as synchronisation's local side: items go in and
// out through the item bridge, so what a row keeps of the server's item survives; the state of
// synchronisation lives beside the rows and changes in the same transaction. Changes made here
// (by the user, the reminder engine, an import, another program through the database's own
// notes) wait for the server; what synchronisation itself writes does not.
class StoreLocalSide : public LocalSide {
public:
    StoreLocalSide(ItemBridge& bridge, Stores& stores);

    // The chosen collections: a row made here goes to the first calendar, a contact to the first
    // address book.
    void setTargets(const std::vector<SyncTarget>& targets);
    // Before a synchronisation: a collection synchronised for the first time takes along every
    // row of its kind that is here already.
    void adoptExisting();
    // Changes waiting for any collection.
    int waitingCount();
    // Told once a change made here (by this program or another one) waits for the server.
    void onChangeWaiting(std::function<void()> changeWaiting) { changeWaiting_ = std::move(changeWaiting); }

    CollectionState collectionState(const QString& collection) override;
    std::optional<ItemState> stateByHref(const QString& collection, const QString& href) override;
    std::optional<ItemState> stateByUid(const QString& collection, const QString& uid) override;
    std::vector<ItemState> states(const QString& collection) override;
    std::vector<LocalChange> pendingChanges(const QString& collection) override;
    CommitResult commit(const QString& collection, const SyncBatch& batch) override;

private:
    void ensureTables();
    void heard(CollectionKind kind, const TableChange& change);
    // Whether a change now waits for the server.
    bool rowChanged(CollectionKind kind, qint64 key, bool deleted);
    struct WrittenRow {
        CollectionKind kind;
        qint64 key;
        bool deleted;
    };
    // The rows told and those the database noted as written since the last look, as changes
    // made here; whether one now waits.
    bool takeWritten(const std::vector<WrittenRow>& told = {});
    // The collection a change of the item goes to; empty when none of its kind is chosen.
    QString collectionFor(CollectionKind kind, const QString& uid);
    void markWaiting(const QString& collection, const QString& uid, bool deleted);
    void remember(CollectionKind kind, qint64 key, const QString& uid);
    void forgetRow(CollectionKind kind, const QString& uid);
    void setState(const QString& collection, const ItemState& state);
    CollectionKind kindOf(const QString& collection) const;
    bool synchronised(CollectionKind kind, qint64 key);

    ItemBridge& bridge_;
    std::vector<SyncTarget> targets_;
    QHash<QString, CollectionKind> kinds_;
    TableSubscription tasks_;
    TableSubscription contacts_;
    bool tablesMade_ = false;
    std::function<void()> changeWaiting_;
};
