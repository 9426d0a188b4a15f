/*
 * Synchronises the targets one CollectionRun at a time. synchronise queues a copy of them; runNext
 * starts the next run, and that run's callback adds its counts to the report and queues runNext
 * again. When the queue is empty, finish stamps the report and emits finished. The first fault is
 * the one reported, every failed collection is listed, and a fault that endsEverything accepts
 * drops the rest of the queue.
 */
#include "sync/SyncEngine.h"

#include "sync/CollectionRun.h"
#include "sync/DavTransport.h"

namespace {

// Faults that no other collection of the same server would escape.
bool endsEverything(const DavError& error)
{
    switch (error.status) {
    case DavStatus::NotReachable:
    case DavStatus::TimedOut:
    case DavStatus::ConnectionLost:
    case DavStatus::Unauthorized:
    case DavStatus::UntrustedCertificate:
    case DavStatus::TlsFailed:
    case DavStatus::ForeignRedirect:
    case DavStatus::LocalStoreFailed:
    case DavStatus::Cancelled:
        return true;
    default:
        return false;
    }
}

} // namespace

// client and local are held by reference and must outlive the engine.
SyncEngine::SyncEngine(DavClient& client, LocalSide& local, MergeFunction merge, QObject* parent)
    : QObject(parent), client_(client), local_(local), merge_(std::move(merge))
{
}

SyncEngine::~SyncEngine()
{
    delete current_;
}

void SyncEngine::synchronise(std::vector<SyncTarget> targets)
{
    if (running_)
        return;
    running_ = true;
    report_ = {};
    // Baseline for report_.requests: 40 requests at the start and 52 at finish report 12.
    requestsAtStart_ = client_.transport().requestCount();
    targets_ = std::move(targets);
    // targets_ stays whole after the queue drains, so finish can count the waiting changes.
    queue_.assign(targets_.begin(), targets_.end());
    runNext();
}

void SyncEngine::cancel()
{
    if (!running_)
        return;
    delete current_;
    queue_.clear();
    client_.transport().cancelAll();
    // An earlier fault stays the one reported.
    if (report_.error.ok())
        report_.error = {DavStatus::Cancelled, 0, {}, {}};
    finish();
}

void SyncEngine::runNext()
{
    if (queue_.empty()) {
        finish();
        return;
    }
    // Copied before pop_front, which would leave a reference to the front dangling.
    const SyncTarget target = queue_.front();
    queue_.pop_front();
    auto* run = new CollectionRun(client_, local_, merge_, target, this);
    current_ = run;
    run->start([this, run, key = target.key()](const DavError& error, const CollectionRun::Counts& counts) {
        report_.sent += counts.sent;
        report_.received += counts.received;
        report_.conflicts += counts.conflicts;
        if (!error.ok()) {
            if (report_.error.ok())
                report_.error = error;
            report_.failedCollections.append(key);
            if (endsEverything(error))
                queue_.clear();
        }
        // deleteLater, because this code runs inside the run's own callback.
        run->deleteLater();
        // Never deeper into the stack than one collection.
        QMetaObject::invokeMethod(this, &SyncEngine::runNext, Qt::QueuedConnection);
    });
}

int SyncEngine::waitingChanges()
{
    int waiting = 0;
    for (const SyncTarget& target : targets_)
        waiting += static_cast<int>(local_.pendingChanges(target.key()).size());
    return waiting;
}

void SyncEngine::finish()
{
    current_ = nullptr;
    report_.finishedAt = QDateTime::currentDateTime();
    report_.requests = client_.transport().requestCount() - requestsAtStart_;
    report_.waiting = waitingChanges();
    // Set at the first failure, kept through later ones and cleared on success: failures at 13:45
    // and 14:00 report 13:45.
    if (report_.ok())
        failingSince_ = {};
    else if (!failingSince_.isValid())
        failingSince_ = report_.finishedAt;
    report_.failingSince = failingSince_;
    // Cleared before the signal, so a slot may start the next synchronisation.
    running_ = false;
    emit finished(report_);
}
