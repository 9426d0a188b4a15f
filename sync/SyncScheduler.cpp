/*
 * Decides when the session runs. A repeating interval timer and a single-shot timer after local
 * changes both call run(false). begin starts the interval and the first run. run lets one session
 * run go at a time and keeps a wish made meanwhile in runAgain_ until the session answers.
 */
#include "sync/SyncScheduler.h"

#include "sync/SyncSession.h"

#include <QNetworkInformation>

SyncScheduler::SyncScheduler(SyncSession& session, QObject* parent) : QObject(parent), session_(session)
{
    // The interval timer starts only in begin; until then only explicit calls run.
    interval_.setInterval(timing_.intervalMs);
    afterChange_.setSingleShot(true);
    afterChange_.setInterval(timing_.changeDelayMs);
    connect(&interval_, &QTimer::timeout, this, [this] { run(false); });
    connect(&afterChange_, &QTimer::timeout, this, [this] { run(false); });
}

void SyncScheduler::setTiming(Timing timing)
{
    timing_ = timing;
    afterChange_.setInterval(timing_.changeDelayMs);
    interval_.setInterval(timing_.intervalMs);
}

void SyncScheduler::begin()
{
    // Later calls do nothing, so begin starts the interval only once.
    if (begun_)
        return;
    begun_ = true;
    interval_.start();
    run(false);
}

void SyncScheduler::localChange()
{
    // Before the first synchronisation, that one takes the change along.
    if (begun_)
        afterChange_.start();
}

void SyncScheduler::synchroniseNow()
{
    run(true);
}

void SyncScheduler::networkReturned()
{
    // Nothing happens before the first run has answered.
    if (!begun_ || !lastReport_)
        return;
    if (!lastReport_->ok() || lastReport_->waiting > 0)
        run(false);
}

bool SyncScheduler::followNetwork()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                // Online and Site count as a return; other reachability values are ignored.
                if (reachability == QNetworkInformation::Reachability::Online
                    || reachability == QNetworkInformation::Reachability::Site)
                    networkReturned();
            });
    return true;
}

void SyncScheduler::run(bool onDemand)
{
    // Switched off: only a request of the user's gets an answer (that nothing is set up).
    if (!onDemand && !session_.account().configured())
        return;
    if (running_) {
        // One flag, so many wishes during a run give a single run after it.
        runAgain_ = true;
        return;
    }
    running_ = true;
    runAgain_ = false;
    // The run about to start takes the waiting change along.
    afterChange_.stop();
    // The interval counts from the latest synchronisation, whatever started it.
    if (begun_)
        interval_.start();
    emit started();
    session_.run([this](const SyncReport& report) {
        // Cleared before finished is emitted, so running() reads false in its slots.
        running_ = false;
        lastReport_ = report;
        emit finished(report);
        if (runAgain_)
            run(false);
    });
}
