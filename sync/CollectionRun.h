/*
 * Declares the QObject that runs one synchronisation of one collection and reports the outcome
 * once, as a DavError and a Counts tally, through the callback given to start. The pull steps read
 * listings, fetch remote items and record them. The push steps send queued local changes one by
 * one, or merge them against the server copy. Both sides feed the shared batch_ and error_, and
 * commit and finish close the run. Client, local side and merge function are held by reference, so
 * each must outlive the run.
 */
#pragma once

#include "sync/DavClient.h"
#include "sync/LocalSide.h"
#include "sync/SyncEngine.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <deque>
#include <functional>
#include <optional>

// One synchronisation of one collection: pull, then push. Internal to SyncEngine.
class CollectionRun : public QObject {
    Q_OBJECT
public:
    // The tallies handed to the done callback: items sent to the server, items received from it,
    // and conflicts met.
    struct Counts {
        int sent = 0;
        int received = 0;
        int conflicts = 0;
    };

    // Stores client, local and merge as references rather than copies, so the caller keeps
    // ownership and must keep all three alive until done has run.
    CollectionRun(DavClient& client, LocalSide& local, const MergeFunction& merge, SyncTarget target, QObject* parent);

    // The callback receives the error (ok when the run succeeded) together with the counts
    // gathered so far.
    void start(std::function<void(const DavError&, const Counts&)> done);

private:
    using Next = std::function<void()>;

    // Pull.
    void pullWithToken(const QString& token, bool full);
    void pullWithTags();
    // The full flag tells a complete listing, whose missing hrefs can be treated as gone, from an
    // incremental one.
    void takeListing(const std::vector<DavItemTag>& changed, const QStringList& removed, bool full, Next next);
    void fetch(QStringList hrefs, Next next);
    void takeRemote(const DavItem& item);
    void takeRemoval(const QString& href);
    void dropUnlisted();
    std::optional<ItemState> stateAt(const QString& href);

    // Push.
    void startPush();
    void pump();
    void push(const LocalChange& change);
    void create(const LocalChange& change, const QString& href, int attempt);
    void update(const LocalChange& change, const ItemState& state);
    void removeRemote(const LocalChange& change, const ItemState& state);
    void fetchThen(const QString& href, std::function<void(const std::optional<DavItem>&)> then);
    void merge(const LocalChange& change, const std::optional<ItemState>& state, const DavItem& remote, int attempt);
    void restore(const LocalChange& change, const DavItem& remote);
    // The conflicting copy defaults to empty, for items settled without one.
    void itemDone(ItemUpdate update, const QString& conflictingCopy = {});
    void itemFailed(const DavError& error);

    // Returns whether committing succeeded; the collection state is optional and absent by
    // default.
    bool commit(std::optional<CollectionState> collectionState = std::nullopt);
    void fail(const DavError& error);
    void finish();

    DavClient& client_;
    LocalSide& local_;
    // A const reference, so the MergeFunction object passed to the constructor has to outlive the
    // run.
    const MergeFunction& merge_;
    SyncTarget target_;
    QString key_;
    QString collectionPath_;
    std::function<void(const DavError&, const Counts&)> done_;
    Counts counts_;
    DavError error_;

    QHash<QString, LocalChange> waiting_;  // uid -> local change, read before the pull
    QHash<QString, DavItem> remoteOfWaiting_; // server versions of items that also changed here
    QHash<QString, ItemState> statesByHref_; // loaded for a full listing only
    QSet<QString> listed_;                  // hrefs a full listing named
    SyncBatch batch_;

    // Local changes still to push; inFlight_ counts those whose requests have not yet answered.
    std::deque<LocalChange> queue_;
    int inFlight_ = 0;
    int rounds_ = 0;
};
