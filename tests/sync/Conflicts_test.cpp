/*
 * Tests how synchronisation resolves changes made to the same to-do on this device and on another
 * one. SetUp has already uploaded the to-do once, so every test starts from a state both sides
 * agree on. A FaultProxy rule runs a callback when a request with a given method passes through,
 * which lets the other device or the local store change things in the middle of a synchronisation.
 * Results are checked through the SyncReport counters and through the item texts on both sides.
 */
#include "tests/sync/support/FaultProxy.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/SyncFixture.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

// Both sides start from one synchronised to-do; the server is reached through a proxy so that
// the other device can change the item between our pull and our upload.
class Conflicts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test if the server fixture did not come up, and shows the server's log.
        ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
        fixture.connect(proxy.url());
        fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Plan trip")));
        ASSERT_TRUE(fixture.sync().ok());
    }

    // The other device's step runs just before our next upload reaches the server.
    void beforeOurUpload(QStringList step)
    {
        // The rule acts on a PUT. Its callback runs the other device's step and fails the test if
        // that step returned null.
        proxy.addRule({FaultProxy::Fault::Action, "PUT", {}, 0, 1, 0, 0, [this, step] { ASSERT_FALSE(device.run(step).isNull()) << device.error().toStdString(); }});
    }

    // Returns the text of the server's copy, read through the other device's get command.
    QString serverText() { return device.run({QStringLiteral("get"), uid}).object().value(QStringLiteral("data")).toString(); }

    const QString uid = QStringLiteral("trip");
    SyncFixture fixture;
    FaultProxy proxy{fixture.server().port()};
    OtherDevice device{fixture.calendarUrl(), RadicaleServer::user(), RadicaleServer::password()};
};

} // namespace

TEST_F(Conflicts, ChangesToDifferentPropertiesAreBothKept)
{
    QString summaryBefore = QStringLiteral("Plan trip");
    // The loop runs twice: first the other change lands before our pull, then it lands during our
    // upload. Each round starts from the summary the previous round left, so the local edit
    // changes only LOCATION.
    for (const bool duringUpload : {false, true}) {
        SCOPED_TRACE(duringUpload ? "changed during our upload" : "changed before our pull");
        const QString location = duringUpload ? QStringLiteral("Station") : QStringLiteral("Airport");
        const QString summary = duringUpload ? QStringLiteral("Plan train trip") : QStringLiteral("Plan flight");
        fixture.local().edit(fixture.key(), uid, todoText(uid, summaryBefore, QStringLiteral("LOCATION:%1\r\n").arg(location)));
        // Either way, the merge must keep our LOCATION and their SUMMARY without a conflict, and
        // must send exactly one change.
        if (duringUpload)
            beforeOurUpload({QStringLiteral("rename"), uid, summary}); // our PUT meets 412
        else
            ASSERT_FALSE(device.run({QStringLiteral("rename"), uid, summary}).isNull()); // our pull sees it first
        const SyncReport report = fixture.sync();
        ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
        EXPECT_EQ(report.conflicts, 0);
        EXPECT_EQ(report.sent, 1);
        EXPECT_EQ(report.waiting, 0);
        for (const QString& text : {serverText(), fixture.local().text(fixture.key(), uid)}) {
            EXPECT_TRUE(text.contains(QStringLiteral("SUMMARY:") + summary)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("LOCATION:") + location)) << text.toStdString();
        }
        EXPECT_EQ(fixture.local().uids(fixture.key()), QStringList{uid});
        // Removes the hook added in the upload round, so it cannot fire during a later
        // synchronisation.
        proxy.clearRules();
        summaryBefore = summary;
    }
}

TEST_F(Conflicts, TheSameChangedPropertyKeepsTheServersAndSavesOursBeside)
{
    // Both sides change SUMMARY. The server's Oslo version wins locally, and our version survives
    // as a new item titled "(conflicting copy)", which is uploaded in the same run.
    fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Plan trip to Rome")));
    beforeOurUpload({QStringLiteral("rename"), uid, QStringLiteral("Plan trip to Oslo")});
    const SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.conflicts, 1);
    EXPECT_EQ(report.waiting, 0) << "the copy went up in the same synchronisation";

    const QStringList uids = fixture.local().uids(fixture.key());
    ASSERT_EQ(uids.size(), 2);
    EXPECT_TRUE(fixture.local().text(fixture.key(), uid).contains(QLatin1String("SUMMARY:Plan trip to Oslo")));
    // The copy's uid is whichever of the two uids is not the original one.
    const QString copyUid = uids.at(0) == uid ? uids.at(1) : uids.at(0);
    EXPECT_TRUE(fixture.local().text(fixture.key(), copyUid).contains(QLatin1String("SUMMARY:Plan trip to Rome (conflicting copy)")));

    QStringList onServer = device.items();
    EXPECT_EQ(onServer.size(), 2);
    EXPECT_EQ(onServer.filter(QStringLiteral("|Plan trip to Oslo|")).size(), 1);
    EXPECT_EQ(onServer.filter(QStringLiteral("|Plan trip to Rome (conflicting copy)|")).size(), 1);
    EXPECT_EQ(fixture.sync().requests, 1u) << "settled: the next synchronisation finds nothing to do";
}

TEST_F(Conflicts, ADeletionNeverTakesAnotherSidesChangeWithIt)
{
    // Deleted here, changed there: the other side's version comes back.
    fixture.local().remove(fixture.key(), uid);
    // The other device renames the item just as our DELETE passes through the proxy, so the
    // server's copy has changed underneath the deletion.
    proxy.addRule({FaultProxy::Fault::Action, "DELETE", {}, 0, 1, 0, 0, [this] {
        ASSERT_FALSE(device.run({QStringLiteral("rename"), uid, QStringLiteral("Plan trip with hotel")}).isNull());
    }});
    SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_TRUE(fixture.local().text(fixture.key(), uid).contains(QLatin1String("with hotel")));
    EXPECT_EQ(device.items().size(), 1);

    // Changed here, deleted there: ours goes up again.
    proxy.clearRules();
    fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Plan trip booked")));
    // The other device deletes the item after our edit. Our version is uploaded again and becomes
    // the only item on the server.
    ASSERT_FALSE(device.run({QStringLiteral("delete"), uid}).isNull());
    report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(device.items(), QStringList{QStringLiteral("trip|VTODO|Plan trip booked||")});
    EXPECT_EQ(fixture.local().uids(fixture.key()), QStringList{uid});
}

TEST_F(Conflicts, AnEditMadeWhileSynchronisingIsNotTakenForTheOneUploaded)
{
    fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Plan trip v2")));
    // The user saves again while the upload of v2 is under way.
    proxy.addRule({FaultProxy::Fault::Action, "PUT", {}, 0, 1, 0, 0, [this] {
        // The PUT hook only sets beforeCommit, so the v3 edit happens just before the result of
        // the v2 upload is committed locally.
        fixture.local().beforeCommit = [this] { fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Plan trip v3"))); };
    }});
    SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_TRUE(fixture.local().text(fixture.key(), uid).contains(QLatin1String("Plan trip v3")));
    // A waiting count of one shows that v3 was not mistaken for the uploaded v2, so it stays
    // queued for the next synchronisation.
    EXPECT_EQ(report.waiting, 1);

    report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.waiting, 0);
    EXPECT_EQ(report.conflicts, 0);
    EXPECT_TRUE(serverText().contains(QLatin1String("Plan trip v3")));
}
