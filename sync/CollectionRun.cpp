/*
 * Syncs one collection between the local store and a DAV server in two phases: a pull that brings
 * server changes down, then a push that sends pending local changes up. start loads the pending
 * changes into waiting_ and chooses how to pull. Pulled items are fetched in batches, turned into
 * ItemUpdates in batch_, and committed part by part. Server items whose UID is waiting locally are
 * held in remoteOfWaiting_ so that the push merges them. The push keeps up to the server's
 * parallelRequests uploads running, each ending in itemDone or itemFailed, which call pump again;
 * finish calls the done callback once with the first error and the counts.
 */
#include "sync/CollectionRun.h"

#include "sync/ComponentUid.h"

#include <QUuid>

namespace {

constexpr int FetchBatch = 100;     // items per multiget
constexpr int CommitEvery = 200;    // uploaded items per local transaction
constexpr int MaxMergeAttempts = 3; // a server that changes the item again and again
constexpr int MaxPushRounds = 3;    // conflicting copies made while pushing go out in a further round

// A server that cannot run sync-collection here answers one of these.
bool refusesSyncReport(const DavError& error)
{
    // Consulted only when no token was sent, so a refusal sends the run to the ctag path rather
    // than failing it.
    return error.status == DavStatus::Forbidden
        || (error.status == DavStatus::HttpError && (error.httpStatus == 400 || error.httpStatus == 405 || error.httpStatus == 415 || error.httpStatus == 501));
}

// The item's text becomes the state's base, the common ancestor that merge later passes to merge_.
ItemState stateOf(const QString& uid, const DavItem& item)
{
    return {uid, item.href, item.etag, item.data};
}

} // namespace

// key_ and collectionPath_ read target_, so they rely on target_ being declared before them in the
// class; otherwise they would read the moved-from value.
CollectionRun::CollectionRun(DavClient& client, LocalSide& local, const MergeFunction& merge, SyncTarget target, QObject* parent)
    : QObject(parent), client_(client), local_(local), merge_(merge), target_(std::move(target)), key_(target_.key()),
      collectionPath_(target_.url.path(QUrl::FullyDecoded))
{
}

void CollectionRun::start(std::function<void(const DavError&, const Counts&)> done)
{
    // The pending changes are read before any pull, so a pulled item with the same UID is held for
    // merging instead of overwriting the local edit.
    done_ = std::move(done);
    for (LocalChange& change : local_.pendingChanges(key_))
        waiting_.insert(change.uid, std::move(change));
    const CollectionState state = local_.collectionState(key_);
    // A stored token wins. Without one, a target that supports tokens and has no stored ctag
    // starts a full token listing. Everything else, including a token-capable target that already
    // has a ctag, takes the tag path.
    if (!state.syncToken.isEmpty())
        pullWithToken(state.syncToken, false);
    else if (target_.supportsSyncToken && state.ctag.isEmpty())
        pullWithToken({}, true);
    else
        pullWithTags();
}

// ---- Pull

void CollectionRun::pullWithToken(const QString& token, bool full)
{
    client_.syncCollection(target_.url, token, this, [this, token, full](const DavChanges& changes) {
        // The server no longer knows the token, so the whole collection is listed again from an
        // empty token.
        if (changes.error.status == DavStatus::InvalidSyncToken && !token.isEmpty()) {
            pullWithToken({}, true);
            return;
        }
        if (!changes.error.ok()) {
            // Only an untokened request may fall back; a refused tokened request fails the run.
            if (token.isEmpty() && refusesSyncReport(changes.error))
                pullWithTags();
            else
                fail(changes.error);
            return;
        }
        // For a full listing split over several replies, only the last part is passed as full.
        // listed_ collects hrefs from every part, so dropUnlisted then sees the whole listing.
        // Example: two parts; the first commits its token, the second loads all local states and
        // drops those named in neither part.
        const bool last = !changes.truncated;
        takeListing(changes.changed, changes.removed, full && last, [this, changes, full, last] {
            if (!last) {
                // A part: what it named is committed with its token, then the rest is asked for.
                if (commit(CollectionState{changes.syncToken, {}}))
                    pullWithToken(changes.syncToken, full);
                return;
            }
            if (commit(CollectionState{changes.syncToken, {}}))
                startPush();
        });
    });
}

void CollectionRun::pullWithTags()
{
    // Read before the request; an empty server ctag never counts as a match, so a listing follows.
    const QString known = local_.collectionState(key_).ctag;
    client_.collectionTags(target_.url, this, [this, known](const DavCollectionTags& tags) {
        if (!tags.error.ok()) {
            fail(tags.error);
            return;
        }
        // An unchanged ctag means nothing changed on the server, so the pull is skipped.
        if (!tags.ctag.isEmpty() && tags.ctag == known) {
            startPush();
            return;
        }
        client_.listItems(target_.url, this, [this, ctag = tags.ctag](const DavListing& listing) {
            if (!listing.error.ok()) {
                fail(listing.error);
                return;
            }
            // A plain listing names no removals; because it is passed as full, any local state it
            // does not list is removed.
            takeListing(listing.items, {}, true, [this, ctag] {
                // The ctag is stored with an empty token.
                if (commit(CollectionState{{}, ctag}))
                    startPush();
            });
        });
    });
}

std::optional<ItemState> CollectionRun::stateAt(const QString& href)
{
    // During a full listing the snapshot is the only source. takeRemoval erases from it, so an
    // href already removed is not found a second time.
    if (!statesByHref_.isEmpty()) {
        const auto found = statesByHref_.constFind(href);
        return found == statesByHref_.constEnd() ? std::nullopt : std::optional<ItemState>(*found);
    }
    return local_.stateByHref(key_, href);
}

void CollectionRun::takeListing(const std::vector<DavItemTag>& changed, const QStringList& removed, bool full, Next next)
{
    // The snapshot is taken once per run; later parts of the same listing reuse it.
    if (full && statesByHref_.isEmpty()) {
        for (ItemState& state : local_.states(key_))
            statesByHref_.insert(state.href, std::move(state));
    }
    QStringList toFetch;
    for (const DavItemTag& item : changed) {
        listed_.insert(item.href);
        const std::optional<ItemState> state = stateAt(item.href);
        // Only hrefs that are new or whose ETag differs are fetched.
        if (!state || state->etag != item.etag)
            toFetch.append(item.href);
    }
    for (const QString& href : removed)
        takeRemoval(href);
    // Unlisted states are dropped only after every fetch has committed.
    fetch(std::move(toFetch), [this, full, next = std::move(next)] {
        if (full)
            dropUnlisted();
        next();
    });
}

void CollectionRun::fetch(QStringList hrefs, Next next)
{
    if (hrefs.isEmpty()) {
        next();
        return;
    }
    // Example: 250 hrefs go out as 100, 100 and 50 in three requests, each committed before the
    // next is sent.
    const QStringList part = hrefs.mid(0, FetchBatch);
    hrefs.remove(0, part.size());
    // hrefs is captured after the first part is removed, so it holds only what is still to be
    // fetched.
    client_.multiget(target_.url, target_.kind, part, this, [this, hrefs, next = std::move(next)](const DavFetched& fetched) {
        if (!fetched.error.ok()) {
            fail(fetched.error);
            return;
        }
        for (const DavItem& item : fetched.items)
            takeRemote(item);
        // Named in the listing but gone by the time of the fetch: handled as a removal.
        for (const QString& href : fetched.missing)
            takeRemoval(href);
        // Each part is committed without the token: a pull broken off here lists these again
        // and finds their ETags known.
        if (commit())
            fetch(hrefs, next);
    });
}

void CollectionRun::takeRemote(const DavItem& item)
{
    const std::optional<ItemState> known = stateAt(item.href);
    // A known href keeps its stored UID. Otherwise the UID is read from the data, and data without
    // one is keyed by its href.
    QString uid = known ? known->uid : componentUid(item.data);
    if (uid.isEmpty())
        uid = QStringLiteral("href:") + item.href;
    // Only a new href is checked against the UID, so the href that already holds that UID keeps
    // it.
    if (!known) {
        // The same UID under a second name on the server: the first one stays the item.
        const std::optional<ItemState> byUid = local_.stateByUid(key_, uid);
        if (byUid && byUid->href != item.href)
            return;
    }
    // Changed on both sides: nothing is written now; the push merges this copy with the local
    // change.
    if (waiting_.contains(uid)) {
        remoteOfWaiting_.insert(uid, item);
        return;
    }
    ItemUpdate update;
    update.uid = uid;
    update.text = ItemUpdate::Text::Write;
    update.newText = item.data;
    update.state = ItemUpdate::State::Set;
    update.newState = stateOf(uid, item);
    batch_.items.push_back(std::move(update));
    ++counts_.received;
}

void CollectionRun::takeRemoval(const QString& href)
{
    // An href with no local state has nothing to forget.
    const std::optional<ItemState> state = stateAt(href);
    if (!state)
        return;
    ItemUpdate update;
    update.uid = state->uid;
    update.state = ItemUpdate::State::Forget;
    if (const auto change = waiting_.constFind(state->uid); change != waiting_.constEnd()) {
        // Changed here, deleted there: the change goes up again as a new item. Deleted on
        // both sides: nothing is left to do.
        update.expectedRevision = change->revision;
        update.acknowledge = change->deleted;
        if (change->deleted)
            waiting_.remove(state->uid);
    } else {
        // With no pending change, the local text is removed as well as the state, and the removal
        // counts as received.
        update.text = ItemUpdate::Text::Remove;
        ++counts_.received;
    }
    // Removing it from the snapshot also keeps dropUnlisted from visiting it again.
    statesByHref_.remove(href);
    batch_.items.push_back(std::move(update));
}

void CollectionRun::dropUnlisted()
{
    // Collected first because takeRemoval erases from statesByHref_, which is the map being
    // walked.
    QStringList unlisted;
    for (auto it = statesByHref_.constBegin(); it != statesByHref_.constEnd(); ++it) {
        if (!listed_.contains(it.key()))
            unlisted.append(it.key());
    }
    for (const QString& href : unlisted)
        takeRemoval(href);
}

// ---- Push

void CollectionRun::startPush()
{
    // An empty snapshot makes stateAt read local_ again.
    statesByHref_.clear();
    listed_.clear();
    ++rounds_;
    queue_.clear();
    // The queue is read again from local_ each round, after the last commit, so copies committed
    // in one round are pushed in the next.
    for (LocalChange& change : local_.pendingChanges(key_))
        queue_.push_back(std::move(change));
    pump();
}

void CollectionRun::pump()
{
    // At least one request runs even if the server reports zero.
    const int parallel = std::max(1, client_.server().parallelRequests);
    // After the first error no new push starts, but pushes already sent are awaited.
    while (error_.ok() && inFlight_ < parallel && !queue_.empty()) {
        const LocalChange change = std::move(queue_.front());
        queue_.pop_front();
        ++inFlight_;
        push(change);
    }
    // While requests are out this returns early; the last callback to arrive calls pump again and
    // reaches the commit.
    if (inFlight_ > 0 || (error_.ok() && !queue_.empty()))
        return;
    // Read before commit, which empties batch_.
    const bool madeCopies = !batch_.newItems.isEmpty();
    if (!commit())
        return;
    // rounds_ counts calls to startPush. With MaxPushRounds 3, copies made in the third round are
    // committed but not pushed during this run.
    if (error_.ok() && madeCopies && rounds_ < MaxPushRounds)
        startPush();
    else
        finish();
}

void CollectionRun::push(const LocalChange& change)
{
    const std::optional<ItemState> state = local_.stateByUid(key_, change.uid);
    const auto remote = remoteOfWaiting_.constFind(change.uid);
    // A server copy held back during the pull: a local deletion gives way to it, and a local edit
    // is merged with it.
    if (remote != remoteOfWaiting_.constEnd()) {
        const DavItem item = *remote;
        remoteOfWaiting_.erase(remote);
        if (change.deleted)
            restore(change, item);
        else
            merge(change, state, item, 1);
        return;
    }
    if (change.deleted) {
        // Deleted here and never stored on the server: acknowledged without any request.
        if (!state) {
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.acknowledge = true;
            itemDone(std::move(update));
        } else {
            removeRemote(change, *state);
        }
        return;
    }
    if (!state) {
        // A new item's href is the collection path plus a file name built from its UID.
        create(change, collectionPath_ + itemFileName(change.uid, target_.kind), 1);
        return;
    }
    // A state without an ETag is what a failed create leaves behind. The item is read back: if it
    // is there, it is merged with the sent text as base; otherwise it is created again at the same
    // href.
    if (state->etag.isEmpty()) {
        fetchThen(state->href, [this, change, state](const std::optional<DavItem>& item) {
            if (item)
                merge(change, state, *item, 1);
            else
                create(change, state->href, 1);
        });
        return;
    }
    update(change, *state);
}

void CollectionRun::create(const LocalChange& change, const QString& href, int attempt)
{
    // The absent precondition makes the put fail with PreconditionFailed if anything already
    // exists at href.
    client_.put(href, target_.kind, change.text, DavPrecondition::absent(), this, [this, change, href, attempt](const DavWritten& written) {
        if (written.error.ok()) {
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.state = ItemUpdate::State::Set;
            // The server's stored form becomes the base when it sends one; otherwise the sent text
            // does.
            update.newState = {change.uid, href, written.etag, written.storedData.isEmpty() ? change.text : written.storedData};
            update.acknowledge = true;
            update.stateIfStale = ItemState{change.uid, href, {}, change.text};
            ++counts_.sent;
            itemDone(std::move(update));
            return;
        }
        if (written.error.status != DavStatus::PreconditionFailed) {
            // The server may have stored it before its answer was lost: where it would be and
            // what was sent are kept without a version, so that the next run reads it back and
            // merges from what was sent rather than meeting it as a stranger.
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.state = ItemUpdate::State::Set;
            update.newState = {change.uid, href, {}, change.text};
            update.stateIfStale = update.newState;
            batch_.items.push_back(std::move(update));
            itemFailed(written.error);
            return;
        }
        // Each retry through this path raises attempt, so a name that keeps colliding stops after
        // MaxMergeAttempts.
        if (attempt >= MaxMergeAttempts) {
            itemFailed(written.error);
            return;
        }
        // Something is there already: an upload whose answer was lost, or another item.
        fetchThen(href, [this, change, href, attempt](const std::optional<DavItem>& item) {
            if (!item) {
                create(change, href, attempt + 1);
            } else if (componentUid(item->data) == change.uid) {
                merge(change, std::nullopt, *item, attempt);
            } else {
                // Another item holds this name, so a new random file name is tried.
                const QString other = collectionPath_ + itemFileName(QUuid::createUuid().toString(QUuid::WithoutBraces), target_.kind);
                create(change, other, attempt + 1);
            }
        });
    });
}

void CollectionRun::update(const LocalChange& change, const ItemState& state)
{
    // The put succeeds only if the server's ETag is still the one last synced.
    client_.put(state.href, target_.kind, change.text, DavPrecondition::matching(state.etag), this, [this, change, state](const DavWritten& written) {
        if (written.error.ok()) {
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.state = ItemUpdate::State::Set;
            update.newState = {change.uid, state.href, written.etag, written.storedData.isEmpty() ? change.text : written.storedData};
            update.acknowledge = true;
            update.stateIfStale = ItemState{change.uid, state.href, {}, change.text};
            ++counts_.sent;
            itemDone(std::move(update));
            return;
        }
        // Changed there (PreconditionFailed) or gone there: the current server copy is read before
        // deciding.
        if (written.error.status != DavStatus::PreconditionFailed && written.error.status != DavStatus::Gone) {
            itemFailed(written.error);
            return;
        }
        fetchThen(state.href, [this, change, state](const std::optional<DavItem>& item) {
            if (item)
                merge(change, state, *item, 1);
            else
                create(change, state.href, 1); // deleted there, changed here: it goes up again
        });
    });
}

void CollectionRun::removeRemote(const LocalChange& change, const ItemState& state)
{
    client_.remove(state.href, state.etag, this, [this, change, state](const DavError& error) {
        // Already gone there counts as done, but not as sent.
        if (error.ok() || error.status == DavStatus::Gone) {
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.state = ItemUpdate::State::Forget;
            update.acknowledge = true;
            if (error.ok())
                ++counts_.sent;
            itemDone(std::move(update));
            return;
        }
        if (error.status != DavStatus::PreconditionFailed) {
            itemFailed(error);
            return;
        }
        // Changed on the server: its version is restored locally. Vanished in the meantime: the
        // deletion is complete.
        fetchThen(state.href, [this, change](const std::optional<DavItem>& item) {
            if (item) {
                restore(change, *item);
                return;
            }
            ItemUpdate update;
            update.uid = change.uid;
            update.expectedRevision = change.revision;
            update.state = ItemUpdate::State::Forget;
            update.acknowledge = true;
            itemDone(std::move(update));
        });
    });
}

void CollectionRun::fetchThen(const QString& href, std::function<void(const std::optional<DavItem>&)> then)
{
    // Failures go through itemFailed, so this is called only for a push that pump counted as in
    // flight.
    client_.get(href, this, [this, then = std::move(then)](const DavFetched& fetched) {
        if (!fetched.error.ok()) {
            itemFailed(fetched.error);
            return;
        }
        // No item in the reply means nothing is on the server at href.
        if (fetched.items.empty()) {
            then(std::nullopt);
            return;
        }
        const DavItem& item = fetched.items.front();
        if (item.etag.isEmpty()) {
            // Without a version nothing can be written back safely.
            itemFailed({DavStatus::MalformedResponse, 0, QStringLiteral("the server sent no ETag for %1").arg(item.href), {}});
            return;
        }
        then(item);
    });
}

void CollectionRun::merge(const LocalChange& change, const std::optional<ItemState>& state, const DavItem& remote, int attempt)
{
    // Example: a put that keeps failing its precondition runs merge with attempts 1, 2 and 3; the
    // fourth call fails the item with 412.
    if (attempt > MaxMergeAttempts) {
        itemFailed({DavStatus::PreconditionFailed, 412, QStringLiteral("%1 kept changing on the server").arg(remote.href), {}});
        return;
    }
    // Without a stored state the base is empty, so merge_ works from the two texts alone.
    const MergeOutcome outcome = merge_(state ? state->base : QString(), change.text, remote.data);
    auto finishWith = [this, change, outcome](const QString& href, const QString& etag, const QString& base) {
        ItemUpdate update;
        update.uid = change.uid;
        update.expectedRevision = change.revision;
        // The local text is rewritten only when the merge changed it, and only then does it count
        // as received.
        if (outcome.merged != change.text) {
            update.text = ItemUpdate::Text::Write;
            update.newText = outcome.merged;
            ++counts_.received;
        }
        update.state = ItemUpdate::State::Set;
        update.newState = {change.uid, href, etag, base};
        update.acknowledge = true;
        update.stateIfStale = ItemState{change.uid, href, {}, change.text};
        if (!outcome.conflictingCopy.isEmpty())
            ++counts_.conflicts;
        itemDone(std::move(update), outcome.conflictingCopy);
    };
    // The merge equals the server copy: nothing is uploaded, and the server copy becomes the new
    // base.
    if (outcome.merged == remote.data) {
        finishWith(remote.href, remote.etag, remote.data);
        return;
    }
    // The upload is guarded by the ETag just read. A conflict reads and merges again, and a
    // vanished item is created at the same href, both with a higher attempt.
    client_.put(remote.href, target_.kind, outcome.merged, DavPrecondition::matching(remote.etag), this,
                [this, change, state, remote, attempt, outcome, finishWith](const DavWritten& written) {
                    if (written.error.ok()) {
                        ++counts_.sent;
                        finishWith(remote.href, written.etag, written.storedData.isEmpty() ? outcome.merged : written.storedData);
                        return;
                    }
                    if (written.error.status != DavStatus::PreconditionFailed && written.error.status != DavStatus::Gone) {
                        itemFailed(written.error);
                        return;
                    }
                    fetchThen(remote.href, [this, change, state, remote, attempt](const std::optional<DavItem>& item) {
                        if (item)
                            merge(change, state, *item, attempt + 1);
                        else
                            create(change, remote.href, attempt + 1);
                    });
                });
}

void CollectionRun::restore(const LocalChange& change, const DavItem& remote)
{
    // Deleted here, changed there: the other side's work comes back rather than vanishing.
    ItemUpdate update;
    update.uid = change.uid;
    update.expectedRevision = change.revision;
    update.text = ItemUpdate::Text::Write;
    update.newText = remote.data;
    update.state = ItemUpdate::State::Set;
    update.newState = stateOf(change.uid, remote);
    // acknowledge clears the pending deletion, which the restored text replaces.
    update.acknowledge = true;
    ++counts_.received;
    itemDone(std::move(update));
}

void CollectionRun::itemDone(ItemUpdate update, const QString& conflictingCopy)
{
    batch_.items.push_back(std::move(update));
    if (!conflictingCopy.isEmpty())
        batch_.newItems.append(conflictingCopy);
    // Balances the increment made in pump.
    --inFlight_;
    // Every CommitEvery finished items are committed. If a commit fails, fail has already recorded
    // the error, and pump is not called.
    if (batch_.items.size() >= CommitEvery && !commit())
        return;
    pump();
}

void CollectionRun::itemFailed(const DavError& error)
{
    // The first error is kept; later failures only release their slot.
    if (error_.ok())
        error_ = error;
    --inFlight_;
    pump();
}

// ---- Ending

bool CollectionRun::commit(std::optional<CollectionState> collectionState)
{
    // Nothing to write and no collection state: local_ is not called.
    if (batch_.items.empty() && batch_.newItems.isEmpty() && !collectionState)
        return true;
    batch_.collectionState = std::move(collectionState);
    const CommitResult result = local_.commit(key_, batch_);
    // batch_ is emptied whether or not the commit succeeded.
    batch_ = {};
    if (!result.committed) {
        fail({DavStatus::LocalStoreFailed, 0, result.error, {}});
        return false;
    }
    return true;
}

void CollectionRun::fail(const DavError& error)
{
    // Unlike itemFailed, this overwrites any earlier error. With requests still out, the last
    // callback's pump does the finishing.
    error_ = error;
    if (inFlight_ == 0)
        finish();
}

void CollectionRun::finish()
{
    // done_ is moved out and cleared, so a second call to finish does nothing.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(error_, counts_);
}
