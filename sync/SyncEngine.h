#pragma once

#include "sync/DavClient.h"
#include "sync/LocalSide.h"
#include "sync/SyncReport.h"
#include "sync/SyncTarget.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

// The result of a three-way merge of component texts.
struct MergeOutcome {
    QString merged;          // what both sides hold afterwards
    QString conflictingCopy; // the local version as an item of its own (new UID), or empty
};
using MergeFunction = std::function<MergeOutcome(const QString& base, const QString& local, const QString& remote)>;

class CollectionRun;

// Two-way synchronisation of collections with the local side: pulls what changed on the server
// (sync token, else collection tag and ETags), then pushes the waiting local changes with
// conditional requests, merging where both sides changed an item. Runs asynchronously.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    SyncEngine(DavClient& client, LocalSide& local, MergeFunction merge, QObject* parent = nullptr);
    ~SyncEngine() override;

    // Does nothing while a synchronisation runs.
    void synchronise(std::vector<SyncTarget> targets);
    bool running() const { return running_; }
    // Stops at once; what was committed stays, the rest waits for the next synchronisation.
    void cancel();

    const SyncReport& lastReport() const { return report_; }
    // Carried over from an earlier session, so "not reachable since" names the first failure.
    void setFailingSince(const QDateTime& since) { failingSince_ = since; }

signals:
    void finished(const SyncReport& report);

private:
    void runNext();
    void finish();
    int waitingChanges();

    DavClient& client_;
    LocalSide& local_;
    MergeFunction merge_;
    std::vector<SyncTarget> targets_;
    std::deque<SyncTarget> queue_;
    QPointer<CollectionRun> current_;
    SyncReport report_;
    QDateTime failingSince_;
    quint64 requestsAtStart_ = 0;
    bool running_ = false;
};
