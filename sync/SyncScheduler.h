#pragma once

#include "sync/SyncReport.h"

#include <QObject>
#include <QTimer>

#include <optional>

class SyncSession;

// When synchronisation runs: once the program has begun (never before its first paint), a
// little after a change made here, at the interval, on demand, and again when the network
// comes back. One run at a time; a wish to run during a run is kept for after it. Nothing here
// waits: the session answers later.
class SyncScheduler : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int changeDelayMs = 5'000;      // a change made here waits this long for more to join it
        int intervalMs = 15 * 60'000;   // between synchronisations, also after a failed one
    };

    explicit SyncScheduler(SyncSession& session, QObject* parent = nullptr);

    void setTiming(Timing timing);
    const Timing& timing() const { return timing_; }

    // The program has painted: the first synchronisation now, then at the interval.
    void begin();
    // Something changed here that the server should have: a synchronisation after the delay.
    void localChange();
    // On demand, at once (after the run under way, if any).
    void synchroniseNow();
    // The network came back: at once, if the last run failed or changes wait.
    void networkReturned();

    bool running() const { return running_; }
    bool begun() const { return begun_; }
    // A change made here waits for its synchronisation.
    bool changePending() const { return afterChange_.isActive(); }
    SyncSession& session() { return session_; }
    const std::optional<SyncReport>& lastReport() const { return lastReport_; }

    // Hears the desktop's network reachability where Qt has a backend for it; false when it
    // has none, and failed runs then wait for the interval.
    bool followNetwork();

signals:
    void started();
    void finished(const SyncReport& report);

private:
    void run(bool onDemand);

    SyncSession& session_;
    Timing timing_;
    QTimer interval_;
    QTimer afterChange_;
    std::optional<SyncReport> lastReport_;
    bool begun_ = false;
    bool running_ = false;
    bool runAgain_ = false;
};
