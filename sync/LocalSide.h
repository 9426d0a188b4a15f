#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What synchronisation remembers of a collection.
struct CollectionState {
    QString syncToken; // the server's token after the last pull (sync-collection)
    QString ctag;      // or its collection tag, where it has no tokens
};

// What synchronisation remembers of one item: where it lives on the server, the version seen
// there and the text both sides last agreed on (the base of a three-way merge).
struct ItemState {
    QString uid;
    QString href; // decoded path on the server
    QString etag;
    QString base;
};

// A change made here that the server has not seen yet.
struct LocalChange {
    QString uid;
    QString text;         // the whole component text (empty for a deletion)
    bool deleted = false;
    qint64 revision = 0;  // grows with every local change of the item; never 0 for a change
};

// Everything synchronisation does to one item, applied together or not at all.
struct ItemUpdate {
    enum class Text { Keep, Write, Remove };
    enum class State { Keep, Set, Forget };

    QString uid;
    // The revision of the item's waiting change that this update was made from; 0 when it had
    // none. If the item has another waiting change by now (the user edited it meanwhile), the
    // local side leaves the whole update out and reports the UID as stale.
    qint64 expectedRevision = 0;
    Text text = Text::Keep;
    QString newText;     // for Write: create the item, or replace its text
    State state = State::Keep;
    ItemState newState;  // for Set
    bool acknowledge = false; // the waiting change expectedRevision is now on the server
    // Set instead of everything else when the update is stale: the newer change grew from the
    // text this update uploaded, so that text becomes its merge base; without an ETag the next
    // upload reads the server first and merges rather than overwrites.
    std::optional<ItemState> stateIfStale;
};

struct SyncBatch {
    std::vector<ItemUpdate> items;
    // Items created here as conflicting copies (a new UID each); they wait for upload.
    QStringList newItems;
    // Set with the last batch of a pull: the collection is known up to here.
    std::optional<CollectionState> collectionState;
};

struct CommitResult {
    bool committed = false;
    QString error;          // why nothing was written, when not committed
    QStringList staleUids;  // updates left out, see ItemUpdate::expectedRevision
};

// The organizer's side of one or more collections, keyed by the collection's URL as text.
// The synchronisation engine reads through it and writes only through commit(), which is one
// transaction: rows and the state that describes them change together, so a synchronisation
// broken off at any point resumes from what was committed.
class LocalSide {
public:
    virtual ~LocalSide() = default;

    virtual CollectionState collectionState(const QString& collection) = 0;
    virtual std::optional<ItemState> stateByHref(const QString& collection, const QString& href) = 0;
    virtual std::optional<ItemState> stateByUid(const QString& collection, const QString& uid) = 0;
    virtual std::vector<ItemState> states(const QString& collection) = 0;
    // Every item created, changed or deleted here since the server last had it.
    virtual std::vector<LocalChange> pendingChanges(const QString& collection) = 0;
    virtual CommitResult commit(const QString& collection, const SyncBatch& batch) = 0;
};
