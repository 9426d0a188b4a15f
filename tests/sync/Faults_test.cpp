/*
 * Drives synchronisation through a fault-injecting proxy placed between the engine and a local
 * test server. Each injected failure must yield an expected status and a non-empty status text,
 * and the next clean synchronisation must leave both sides holding the same items. The main test
 * walks a table of FaultCase rows. Every round adds local and remote changes, arms the row's proxy
 * rules, syncs once while broken and once healed, and compares the local items with what another
 * client reads from the server. Further tests cover a server that stays down, a run cancelled
 * mid-upload, and an upload whose answer is lost before a local edit.
 */
#include "tests/sync/support/FaultProxy.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/SyncFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using Fault = FaultProxy::Fault;

// Peak resident size of this process so far. ru_maxrss is in kilobytes on Linux, so dividing by
// 1024 gives megabytes. Being a peak it never falls, so only growth between two readings is
// meaningful.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// "uid|summary" of every item, sorted, from the texts given.
QStringList summaries(const QStringList& uids, const std::function<QString(const QString&)>& textOf)
{
    QStringList lines;
    for (const QString& uid : uids) {
        const QString text = textOf(uid);
        // Adding 8, the length of "SUMMARY:", puts at on the first character of the value. The
        // value runs to the next newline, and trimmed() drops the carriage return, so
        // "SUMMARY:Base 3\r\n" gives "Base 3".
        const qsizetype at = text.indexOf(QLatin1String("SUMMARY:")) + 8;
        lines.append(uid + QLatin1Char('|') + text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at).trimmed());
    }
    return lines;
}

// One row of the fault table: the proxy rules armed before the broken run, the statuses that run
// may end with, and whether the server is stopped instead.
struct FaultCase {
    const char* name;
    std::vector<FaultProxy::Rule> rules;
    std::vector<DavStatus> expected; // any of these; Ok when the fault is ridden out
    // When true the server is stopped before the broken run, and the loop starts it again before
    // healing.
    bool stopServer = false;
};

} // namespace

// Every fault in turn against one server and one local side: each gives a clear status, and the
// synchronisation after it ends with both sides holding the same items, none lost or doubled.
TEST(Faults, EachFaultGivesAClearStatusAndTheNextSynchronisationHeals)
{
    SyncFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
    FaultProxy proxy(fixture.server().port());
    DavServer settings = fixture.settings(proxy.url());
    // A short timeout keeps the stall case quick. 16 << 20 is 16 MiB, the response cap behind the
    // ResponseTooLarge cases.
    settings.timeoutMs = 3000;
    settings.maxResponseBytes = 16 << 20;
    fixture.connect(settings);
    OtherDevice device(fixture.calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    const QString key = fixture.key();
    // The base item is edited in every round, so each round changes an item already on the server
    // as well as adding new ones.
    fixture.local().edit(key, QStringLiteral("base"), todoText(QStringLiteral("base"), QStringLiteral("Base 0")));
    ASSERT_TRUE(fixture.sync().ok());

    RadicaleServer& server = fixture.server();
    // Builds a proxy rule for one HTTP method, with skip and times passed through unchanged. The
    // rows below use times 1 for one-off faults and the default -1 otherwise.
    auto rule = [](Fault fault, QByteArray method, int skip = 0, int times = -1) {
        FaultProxy::Rule made;
        made.fault = fault;
        made.method = std::move(method);
        made.skip = skip;
        made.times = times;
        return made;
    };
    auto status = [&rule](int code, QByteArray method, int times = -1) {
        FaultProxy::Rule broken = rule(Fault::Status, std::move(method), 0, times);
        broken.status = code;
        return broken;
    };
    // Lets the first PUT pass and kills the server on the next one, so the run is cut part way
    // through its uploads.
    FaultProxy::Rule kill = rule(Fault::Action, "PUT", 1, 1);
    kill.action = [&server] { server.kill(); };
    FaultProxy::Rule slow = rule(Fault::Delay, "REPORT");
    // 300 ms stays well inside the 3000 ms timeout, so this row must end Ok.
    slow.delayMs = 300;

    const FaultCase cases[] = {
        {"server down", {}, {DavStatus::NotReachable, DavStatus::ConnectionLost}, true},
        {"server killed mid-sync", {kill}, {DavStatus::NotReachable, DavStatus::ConnectionLost}},
        {"slow beyond the timeout", {rule(Fault::Stall, "REPORT")}, {DavStatus::TimedOut}},
        {"slow within the timeout", {slow}, {DavStatus::Ok}},
        {"401", {status(401, "REPORT")}, {DavStatus::Unauthorized}},
        {"403 on upload", {status(403, "PUT")}, {DavStatus::Forbidden}},
        {"404 collection", {status(404, "REPORT")}, {DavStatus::Gone}},
        {"410 collection", {status(410, "REPORT")}, {DavStatus::Gone}},
        {"500", {status(500, "REPORT")}, {DavStatus::ServerError}},
        {"500 once, retried", {status(500, "REPORT", 1)}, {DavStatus::Ok}},
        {"507 on upload", {status(507, "PUT")}, {DavStatus::InsufficientStorage}},
        {"malformed XML", {rule(Fault::MalformedXml, "REPORT")}, {DavStatus::MalformedResponse}},
        {"hostile XML", {rule(Fault::HostileXml, "REPORT")}, {DavStatus::MalformedResponse}},
        {"huge response", {rule(Fault::HugeBody, "REPORT")}, {DavStatus::ResponseTooLarge}},
        {"huge announced length", {rule(Fault::HugeLength, "REPORT")}, {DavStatus::ResponseTooLarge}},
        {"redirect to another host", {rule(Fault::ForeignRedirect, "REPORT")}, {DavStatus::ForeignRedirect}},
        {"dropped uploads", {rule(Fault::Drop, "PUT")}, {DavStatus::ConnectionLost}},
        {"reset", {rule(Fault::Reset, "REPORT")}, {DavStatus::ConnectionLost}},
        {"truncated fetch", {rule(Fault::Truncate, "REPORT", 1)}, {DavStatus::ConnectionLost, DavStatus::MalformedResponse}},
    };
    // Read after setup, so only the fault rounds count toward the 150 MB bound checked at the end.
    const long peakBefore = peakMegabytes();
    int round = 0;
    for (const FaultCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The round number makes every round's uids new: round 2 adds here-2-a, here-2-b and
        // there-2.
        ++round;
        // Two new items and a change here, a new item there.
        for (const char* suffix : {"a", "b"}) {
            const QString uid = QStringLiteral("here-%1-%2").arg(round).arg(QLatin1String(suffix));
            fixture.local().edit(key, uid, todoText(uid, QStringLiteral("Here %1").arg(round)));
        }
        fixture.local().edit(key, QStringLiteral("base"), todoText(QStringLiteral("base"), QStringLiteral("Base %1").arg(round)));
        const QString remoteUid = QStringLiteral("there-%1").arg(round);
        // Created directly on the server, not through the proxy, so the remote change exists
        // before any fault is armed. 201 means a new resource.
        ASSERT_EQ(server.request("PUT", QStringLiteral("/alice/tasks/%1.ics").arg(remoteUid), todoText(remoteUid, QStringLiteral("There")).toUtf8()), 201);

        for (const FaultProxy::Rule& broken : test.rules)
            proxy.addRule(broken);
        if (test.stopServer)
            server.stop();
        const SyncReport broken = fixture.sync();
        // Passes when the status is any of the row's accepted ones, since some faults can surface
        // as either of two statuses.
        EXPECT_NE(std::find(test.expected.begin(), test.expected.end(), broken.error.status), test.expected.end())
            << "got " << davStatusName(broken.error.status).toStdString() << ": " << broken.error.detail.toStdString();
        const QString said = syncStatusText(broken);
        EXPECT_FALSE(said.isEmpty());
        // A failed run must count changes still waiting and mention waiting in its text.
        if (!broken.ok()) {
            EXPECT_GT(broken.waiting, 0);
            EXPECT_TRUE(said.contains(QLatin1String("wait"))) << said.toStdString();
        }

        // Rules are cleared and a stopped or killed server is restarted, so the healing run meets
        // no fault.
        proxy.clearRules();
        if (!server.running()) {
            ASSERT_TRUE(server.start()) << server.log().toStdString();
        }
        const SyncReport healed = fixture.sync();
        ASSERT_TRUE(healed.ok()) << davStatusName(healed.error.status).toStdString() << ": " << healed.error.detail.toStdString();
        EXPECT_EQ(healed.waiting, 0);
        EXPECT_EQ(healed.conflicts, 0) << "a retried upload meets its own first copy, not a conflict";

        // OtherDevice lines are uid|type|summary|…; keeping fields 0 and 2 gives the same
        // uid|summary form that summaries builds.
        QStringList onServer;
        for (const QString& item : device.items())
            onServer.append(item.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + item.section(QLatin1Char('|'), 2, 2));
        const QStringList here = summaries(fixture.local().uids(key), [&](const QString& uid) { return fixture.local().text(key, uid); });
        EXPECT_EQ(here, onServer);
        // The base item plus three new items per round: after round 4 that is 1 + 12 = 13.
        EXPECT_EQ(here.size(), 1 + 3 * round);
        // Exactly one base item with this round's summary shows the latest edit won and was not
        // doubled.
        EXPECT_EQ(here.filter(QStringLiteral("base|Base %1").arg(round)).size(), 1);
    }
    EXPECT_LT(peakMegabytes() - peakBefore, 150) << "huge answers are refused, never held";
}

TEST(Faults, AServerThatIsDownIsNotReachableAndSaysSince)
{
    SyncFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
    fixture.connect(fixture.server().url());
    fixture.local().edit(fixture.key(), QStringLiteral("a"), todoText(QStringLiteral("a"), QStringLiteral("A")));
    fixture.server().stop();
    const SyncReport first = fixture.sync();
    EXPECT_EQ(first.error.status, DavStatus::NotReachable);
    const SyncReport second = fixture.sync();
    // failingSince keeps the time of the first failure across later failing runs.
    EXPECT_EQ(second.failingSince, first.failingSince) << "since the first failure";
    EXPECT_TRUE(syncStatusText(second).startsWith(QLatin1String("Server not reachable since"))) << syncStatusText(second).toStdString();
    // With one item edited while the server is down, the text ends by counting that one waiting
    // change.
    EXPECT_TRUE(syncStatusText(second).endsWith(QLatin1String("; 1 change waits"))) << syncStatusText(second).toStdString();

    ASSERT_TRUE(fixture.server().start());
    const SyncReport back = fixture.sync();
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(back.sent, 1);
    // A successful run clears failingSince.
    EXPECT_FALSE(back.failingSince.isValid());
}

// A synchronisation broken off by the program itself (closed, crashed) while uploads are under
// way resumes from what was committed: uploads whose answers were lost are met, not doubled.
TEST(Faults, ASynchronisationBrokenOffResumesWithoutDoubles)
{
    SyncFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
    FaultProxy proxy(fixture.server().port());
    fixture.connect(proxy.url());
    const QString key = fixture.key();
    // Twelve items give enough uploads for the stop rule, which lets five PUTs pass, to cut the
    // run in the middle.
    for (int i = 0; i < 12; ++i) {
        const QString uid = QStringLiteral("item-%1").arg(i);
        fixture.local().edit(key, uid, todoText(uid, QStringLiteral("Item %1").arg(i)));
    }
    FaultProxy::Rule stop;
    stop.fault = FaultProxy::Fault::Action;
    stop.method = "PUT";
    stop.skip = 5;
    // Queued, so cancel runs from the event loop after the proxy's action returns, not inside it.
    stop.action = [&fixture] { QMetaObject::invokeMethod(&fixture.engine(), &SyncEngine::cancel, Qt::QueuedConnection); };
    proxy.addRule(stop);
    const SyncReport broken = fixture.sync();
    EXPECT_EQ(broken.error.status, DavStatus::Cancelled);
    EXPECT_GT(broken.waiting, 0);

    fixture.connect(proxy.url()); // a new engine on the same file, as after a restart
    const SyncReport resumed = fixture.sync();
    ASSERT_TRUE(resumed.ok()) << resumed.error.detail.toStdString();
    EXPECT_EQ(resumed.waiting, 0);
    EXPECT_EQ(resumed.conflicts, 0);
    OtherDevice device(fixture.calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    // Exactly twelve on the server shows that uploads cut by the cancel were neither lost nor sent
    // twice.
    EXPECT_EQ(device.items().size(), 12);
    EXPECT_EQ(fixture.local().uids(key).size(), 12);
}

// A new item reaches the server but the answer is lost, and the user edits it before the next
// synchronisation: the item there is met as the one uploaded, and the edit simply follows it, with
// no conflicting copy and nothing doubled.
TEST(Faults, AnUploadWhoseAnswerWasLostIsMetAsOursAfterAnEditHere)
{
    SyncFixture fixture;
    ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
    FaultProxy proxy(fixture.server().port());
    fixture.connect(proxy.url());
    const QString key = fixture.key();
    fixture.local().edit(key, QStringLiteral("lost"), todoText(QStringLiteral("lost"), QStringLiteral("Book the hall")));
    FaultProxy::Rule cut;
    cut.fault = Fault::Truncate;
    cut.method = "PUT";
    cut.times = -1; // the retry's answer too
    proxy.addRule(cut);
    const SyncReport broken = fixture.sync();
    EXPECT_FALSE(broken.ok());
    EXPECT_EQ(broken.waiting, 1);
    OtherDevice device(fixture.calendarUrl(), RadicaleServer::user(), RadicaleServer::password());
    // The PUT reached the server even though its answer was cut, so the server already holds the
    // first version.
    ASSERT_EQ(device.items(), QStringList{QStringLiteral("lost|VTODO|Book the hall||")}) << "the server took it";

    proxy.clearRules();
    fixture.local().edit(key, QStringLiteral("lost"), todoText(QStringLiteral("lost"), QStringLiteral("Book the hall for May")));
    const SyncReport healed = fixture.sync();
    ASSERT_TRUE(healed.ok()) << healed.error.detail.toStdString();
    EXPECT_EQ(healed.conflicts, 0);
    EXPECT_EQ(healed.waiting, 0);
    // The edit replaced the server's copy instead of adding a second or conflicting one.
    EXPECT_EQ(device.items(), QStringList{QStringLiteral("lost|VTODO|Book the hall for May||")});
    EXPECT_EQ(fixture.local().uids(key), QStringList{QStringLiteral("lost")});
}
