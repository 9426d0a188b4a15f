/*
 * Runs full two-way synchronisations between the local side and a local test server, using
 * OtherDevice as a second client that creates, renames, completes and deletes items on the server.
 * SetUp connects the fixture straight to the server. The helpers turn both sides into uid|summary
 * lines so their contents can be compared. The tests check that changes flow both ways, how many
 * requests each run costs, that a forgotten sync token or missing token support still converges
 * without doubles, and that an upload answered without an ETag is read back once.
 */
#include "sync/DavTransport.h"
#include "tests/sync/support/FaultProxy.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/SyncFixture.h"

#include <gtest/gtest.h>

namespace {

class TwoWaySync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.ready()) << fixture.server().log().toStdString();
        fixture.connect(fixture.server().url());
    }

    // What the local side holds as "uid|summary" lines, sorted.
    QStringList localSummaries()
    {
        QStringList lines;
        for (const QString& uid : fixture.local().uids(fixture.key())) {
            const QString text = fixture.local().text(fixture.key(), uid);
            const qsizetype at = text.indexOf(QLatin1String("SUMMARY:"));
            // The value starts 8 characters past the start of "SUMMARY:", and its length is the
            // distance to the next newline less those 8. trimmed() drops the trailing carriage
            // return.
            lines.append(uid + QLatin1Char('|') + text.mid(at + 8, text.indexOf(QLatin1Char('\n'), at) - at - 8).trimmed());
        }
        return lines;
    }

    QStringList deviceSummaries()
    {
        QStringList lines;
        for (const QString& item : device.items())
            lines.append(item.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + item.section(QLatin1Char('|'), 2, 2));
        return lines;
    }

    SyncFixture fixture;
    // Declared after fixture, so calendarUrl is asked of a fixture that is already constructed.
    OtherDevice device{fixture.calendarUrl(), RadicaleServer::user(), RadicaleServer::password()};
};

} // namespace

TEST_F(TwoWaySync, ChangesOnEitherSideReachTheOther)
{
    fixture.local().edit(fixture.key(), QStringLiteral("here-1"), todoText(QStringLiteral("here-1"), QStringLiteral("Call the plumber")));
    fixture.local().edit(fixture.key(), QStringLiteral("here-2"), todoText(QStringLiteral("here-2"), QStringLiteral("Pay rent")));
    SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.sent, 2);
    EXPECT_EQ(report.received, 0);
    EXPECT_EQ(report.waiting, 0);
    EXPECT_EQ(deviceSummaries(), (QStringList{QStringLiteral("here-1|Call the plumber"), QStringLiteral("here-2|Pay rent")}));

    // The other device adds a to-do and an event with alarms, renames one of ours, completes the other.
    ASSERT_FALSE(device.run({QStringLiteral("create-todo"), QStringLiteral("there-1"), QStringLiteral("Water plants"), QStringLiteral("15")}).isNull()) << device.error().toStdString();
    ASSERT_FALSE(device.run({QStringLiteral("create-event"), QStringLiteral("there-2"), QStringLiteral("Dentist"), QStringLiteral("30")}).isNull());
    ASSERT_FALSE(device.run({QStringLiteral("rename"), QStringLiteral("here-1"), QStringLiteral("Call the plumber again")}).isNull());
    ASSERT_FALSE(device.run({QStringLiteral("complete"), QStringLiteral("here-2")}).isNull());
    report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.sent, 0);
    // Four items changed on the server, so four are received and nothing is sent.
    EXPECT_EQ(report.received, 4);
    EXPECT_EQ(localSummaries(), (QStringList{QStringLiteral("here-1|Call the plumber again"), QStringLiteral("here-2|Pay rent"),
                                             QStringLiteral("there-1|Water plants"), QStringLiteral("there-2|Dentist")}));
    EXPECT_TRUE(fixture.local().text(fixture.key(), QStringLiteral("here-2")).contains(QLatin1String("STATUS:COMPLETED")));
    // The 15-minute alarm made on the other device arrives as a trigger of minus 15 minutes.
    EXPECT_TRUE(fixture.local().text(fixture.key(), QStringLiteral("there-1")).contains(QLatin1String("TRIGGER:-PT15M")));
    EXPECT_TRUE(fixture.local().text(fixture.key(), QStringLiteral("there-2")).contains(QLatin1String("BEGIN:VALARM")));

    // Deleted there, deleted here.
    ASSERT_FALSE(device.run({QStringLiteral("delete"), QStringLiteral("there-2")}).isNull());
    fixture.local().remove(fixture.key(), QStringLiteral("here-2"));
    // A to-do made here with an alarm reaches the other device with it.
    fixture.local().edit(fixture.key(), QStringLiteral("here-3"),
                         todoText(QStringLiteral("here-3"), QStringLiteral("Renew passport"),
                                  QStringLiteral("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Renew passport\r\nTRIGGER;RELATED=END:PT0S\r\nEND:VALARM\r\n")));
    report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    // The local deletion and the new to-do are the two uploads. The deletion made on the server is
    // the one item received.
    EXPECT_EQ(report.sent, 2);
    EXPECT_EQ(report.received, 1);
    const QStringList expected{QStringLiteral("here-1|Call the plumber again"), QStringLiteral("here-3|Renew passport"),
                               QStringLiteral("there-1|Water plants")};
    EXPECT_EQ(localSummaries(), expected);
    EXPECT_EQ(deviceSummaries(), expected);
    // On the other device, the alarm tied to the end with a zero offset shows as END P0D.
    EXPECT_EQ(device.items().filter(QStringLiteral("here-3|")), QStringList{QStringLiteral("here-3|VTODO|Renew passport||END P0D")});
}

TEST_F(TwoWaySync, NothingChangedCostsOneRequestAndOneChangeAFew)
{
    // Twenty uploads make the first run's cost grow with the number of items, unlike the runs that
    // follow it.
    for (int i = 0; i < 20; ++i) {
        const QString uid = QStringLiteral("item-%1").arg(i);
        fixture.local().edit(fixture.key(), uid, todoText(uid, QStringLiteral("Item %1").arg(i)));
    }
    ASSERT_TRUE(fixture.sync().ok());

    SyncReport report = fixture.sync();
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.requests, 1u) << "our own uploads come back with known ETags and are not fetched";
    report = fixture.sync();
    EXPECT_EQ(report.requests, 1u);

    fixture.local().edit(fixture.key(), QStringLiteral("item-3"), todoText(QStringLiteral("item-3"), QStringLiteral("Item three")));
    report = fixture.sync();
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.sent, 1);
    EXPECT_EQ(report.requests, 2u) << "the pull and one conditional upload";

    ASSERT_FALSE(device.run({QStringLiteral("rename"), QStringLiteral("item-4"), QStringLiteral("Item four")}).isNull());
    report = fixture.sync();
    EXPECT_EQ(report.received, 1);
    EXPECT_EQ(report.requests, 2u) << "the pull and one multiget";
}

TEST_F(TwoWaySync, AForgottenSyncTokenMeansAFullListingWithoutDoubles)
{
    fixture.local().edit(fixture.key(), QStringLiteral("a"), todoText(QStringLiteral("a"), QStringLiteral("A")));
    ASSERT_TRUE(fixture.sync().ok());
    ASSERT_FALSE(device.run({QStringLiteral("create-todo"), QStringLiteral("b"), QStringLiteral("B")}).isNull());
    ASSERT_FALSE(device.run({QStringLiteral("create-todo"), QStringLiteral("gone"), QStringLiteral("Gone")}).isNull());
    ASSERT_TRUE(fixture.sync().ok());
    ASSERT_FALSE(device.run({QStringLiteral("delete"), QStringLiteral("gone")}).isNull());

    SyncBatch forget;
    // Commits a collection state whose token the server does not hold, so the next pull has to
    // list the whole collection.
    forget.collectionState = CollectionState{QStringLiteral("http://radicale.org/ns/sync/unknown"), {}};
    ASSERT_TRUE(fixture.local().commit(fixture.key(), forget).committed);
    const SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.received, 1) << "only the deletion is news";
    // a and b, already held locally, are kept once each, and gone is dropped.
    EXPECT_EQ(fixture.local().uids(fixture.key()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(fixture.sync().requests, 1u) << "the new token holds";
}

TEST_F(TwoWaySync, WithoutSyncTokensTheCollectionTagAndETagsServe)
{
    SyncTarget target = fixture.calendar();
    // With token support off, the engine has to rely on the collection tag and item ETags instead.
    target.supportsSyncToken = false;
    fixture.local().edit(fixture.key(), QStringLiteral("a"), todoText(QStringLiteral("a"), QStringLiteral("A")));
    ASSERT_TRUE(fixture.sync({target}).ok());
    ASSERT_FALSE(device.run({QStringLiteral("create-todo"), QStringLiteral("b"), QStringLiteral("B")}).isNull());

    SyncReport report = fixture.sync({target});
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.received, 1);
    EXPECT_EQ(fixture.local().uids(fixture.key()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    report = fixture.sync({target});
    EXPECT_EQ(report.requests, 1u) << "an unchanged collection tag ends the pull";
    // No token is stored for a target that does not support them.
    EXPECT_TRUE(fixture.local().collectionState(fixture.key()).syncToken.isEmpty());
}

TEST_F(TwoWaySync, AnUploadAnsweredWithoutETagIsReadBack)
{
    FaultProxy proxy(fixture.server().port());
    FaultProxy::Rule noETag;
    noETag.fault = FaultProxy::Fault::NoETag;
    noETag.method = "PUT";
    // Every PUT answer loses its ETag, retries included.
    noETag.times = -1;
    proxy.addRule(noETag);
    fixture.connect(proxy.url());
    fixture.local().edit(fixture.key(), QStringLiteral("a"), todoText(QStringLiteral("a"), QStringLiteral("A")));
    SyncReport report = fixture.sync();
    ASSERT_TRUE(report.ok()) << report.error.detail.toStdString();
    EXPECT_EQ(report.requests, 3u) << "the pull, the upload and the read-back";
    EXPECT_TRUE(proxy.requests().last().startsWith(QLatin1String("GET "))) << proxy.requests().join(QLatin1Char(',')).toStdString();

    // The stored ETag comes from the read-back GET, since the upload answer carried none.
    const std::optional<ItemState> state = fixture.local().stateByUid(fixture.key(), QStringLiteral("a"));
    ASSERT_TRUE(state.has_value());
    EXPECT_FALSE(state->etag.isEmpty());
    report = fixture.sync();
    EXPECT_EQ(report.requests, 1u) << "the ETag read back is the server's: nothing to fetch";
    EXPECT_EQ(report.received, 0);
}
