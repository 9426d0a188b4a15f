/*
 * Exercises the scheduler over a real session against a local test server, with the password held
 * only for the session because the bus has no secret service. SetUp wires together the secret
 * store, the session and the scheduler. Signal spies count started and finished runs, and each
 * finished run's SyncReport is read back by index. The tests check that nothing runs before begin
 * and that bursts of local changes collapse into one delayed run. They also cover a request made
 * during a run, which queues one more, repeats at the interval, network returns that retry only
 * after a failure, and an unconfigured account that answers only explicit requests.
 */
#include "sync/SecretStore.h"
#include "sync/SyncScheduler.h"
#include "sync/SyncSession.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/BusWithoutServices.h"
#include "tests/sync/support/PropertyMerge.h"
#include "tests/sync/support/SyncFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Upper bound in milliseconds for each wait on real network work.
constexpr int NetworkWaitMs = 60'000;

// The scheduler over a real session: Radicale, the tests' local side, the password kept for
// the session (no secret service on this bus).
class SyncSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus_.address().isEmpty());
        ASSERT_TRUE(fixture_.ready()) << fixture_.server().log().toStdString();
        fixture_.connect(fixture_.server().url());
        account_.server = fixture_.settings(fixture_.server().url());
        // The password is cleared from the settings, so the session can only take it from the
        // secret store.
        account_.server.password.clear();
        account_.targets = {fixture_.calendar()};
        // Stored before the session is built, under the key the account derives.
        awaitSecret([&](auto done) { secrets_.store(account_.secretKey(), RadicaleServer::password(), done); });
        session_ = std::make_unique<SyncSession>(secrets_, fixture_.local(), mergeByProperty);
        session_->setAccount(account_);
        scheduler_ = std::make_unique<SyncScheduler>(*session_);
        started_ = std::make_unique<QSignalSpy>(scheduler_.get(), &SyncScheduler::started);
        finished_ = std::make_unique<QSignalSpy>(scheduler_.get(), &SyncScheduler::finished);
    }

    void edit(const QString& uid) { fixture_.local().edit(fixture_.key(), uid, todoText(uid, uid)); }

    // Waits until that many synchronisations have ended.
    void waitForFinished(int count) { QTRY_COMPARE_WITH_TIMEOUT(finished_->size(), count, NetworkWaitMs); }

    // Argument 0 of the index-th finished signal, which is that run's SyncReport.
    SyncReport report(int index) const { return finished_->at(index).at(0).value<SyncReport>(); }

    // Members are built in declaration order, so the bus and the guard that sets the session bus
    // address exist before the fixture and the secret store are constructed.
    BusWithoutServices bus_;
    EnvironmentGuard sessionBus_{"DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8()};
    SyncFixture fixture_;
    SyncAccount account_;
    SecretStore secrets_{QStringLiteral("Larkspur Organizer test")};
    std::unique_ptr<SyncSession> session_;
    std::unique_ptr<SyncScheduler> scheduler_;
    std::unique_ptr<QSignalSpy> started_;
    std::unique_ptr<QSignalSpy> finished_;
};

TEST_F(SyncSchedulerTest, NothingRunsBeforeTheBeginningThenChangesAreGatheredIntoOneSynchronisation)
{
    // A 200 ms gathering delay. The hour in the second value keeps interval-driven runs out of
    // this test.
    scheduler_->setTiming({200, 3'600'000});
    edit(QStringLiteral("early"));
    scheduler_->localChange();
    EXPECT_FALSE(scheduler_->changePending()) << "the first synchronisation takes it along";
    EXPECT_TRUE(started_->isEmpty());

    // begin starts the first run, and that run carries the early edit.
    scheduler_->begin();
    waitForFinished(1);
    EXPECT_EQ(report(0).sent, 1);

    // Three changes in a row: one synchronisation a moment after the last.
    for (const QString& uid : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        edit(uid);
        scheduler_->localChange();
    }
    // The three changes stay pending until the gathering delay after the last one has passed.
    EXPECT_TRUE(scheduler_->changePending());
    waitForFinished(2);
    EXPECT_EQ(report(1).sent, 3);
    EXPECT_FALSE(scheduler_->changePending());
    EXPECT_EQ(started_->size(), 2);
}

TEST_F(SyncSchedulerTest, ARequestDuringASynchronisationRunsAfterItAndTheIntervalRepeats)
{
    scheduler_->setTiming({5'000, 3'600'000});
    scheduler_->synchroniseNow();
    // The second request comes while the first run is going, so it is held and run afterwards,
    // giving two runs in all.
    scheduler_->synchroniseNow();
    EXPECT_TRUE(scheduler_->running());
    waitForFinished(2);
    EXPECT_EQ(started_->size(), 2);

    // Counted from the beginning, at the interval, again and again.
    scheduler_->setTiming({5'000, 100});
    // With a 100 ms interval, five finished runs arrive well within the wait.
    scheduler_->begin();
    waitForFinished(5);
    for (int index = 0; index < 5; ++index)
        EXPECT_TRUE(report(index).ok()) << report(index).error.detail.toStdString();
}

TEST_F(SyncSchedulerTest, TheNetworkComingBackRetriesOnlyWhatFailedOrWaits)
{
    scheduler_->setTiming({5'000, 3'600'000});
    scheduler_->begin();
    waitForFinished(1);
    // All went through: the network's return has nothing to do.
    scheduler_->networkReturned();
    EXPECT_FALSE(scheduler_->running());

    fixture_.server().stop();
    edit(QStringLiteral("offline"));
    scheduler_->synchroniseNow();
    waitForFinished(2);
    EXPECT_EQ(report(1).error.status, DavStatus::NotReachable);
    EXPECT_EQ(report(1).waiting, 1);

    ASSERT_TRUE(fixture_.server().start());
    // Now a change is waiting after a failure, so the network's return starts a run at once.
    scheduler_->networkReturned();
    EXPECT_TRUE(scheduler_->running());
    waitForFinished(3);
    EXPECT_TRUE(report(2).ok());
    EXPECT_EQ(report(2).sent, 1);
}

TEST_F(SyncSchedulerTest, SwitchedOffOnlyTheUsersRequestIsAnsweredThatNothingIsSetUp)
{
    // An empty account leaves synchronisation unconfigured, so local changes and timers start
    // nothing.
    session_->setAccount({});
    // 10 ms timing would fire almost at once if automatic runs were allowed, so the check below is
    // meaningful.
    scheduler_->setTiming({10, 10});
    scheduler_->begin();
    scheduler_->localChange();
    EXPECT_FALSE(scheduler_->running());
    scheduler_->synchroniseNow();
    waitForFinished(1);
    EXPECT_EQ(report(0).error.status, DavStatus::NotConfigured);
    EXPECT_EQ(syncStatusText(report(0)), QStringLiteral("Synchronisation is not set up"));
    // Only the explicit request produced a run.
    EXPECT_EQ(started_->size(), 1);
}

}  // namespace
