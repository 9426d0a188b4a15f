/*
 * Unit tests for the DAV parsing and reporting code. They cover the XML reader's refusals,
 * multistatus decoding with href resolution, extraction of an item's own UID, file names derived
 * from UIDs, the mapping of HTTP statuses, and the wording of the synchronisation status text.
 */
#include "sync/ComponentUid.h"
#include "sync/DavError.h"
#include "sync/DavMultistatus.h"
#include "sync/DavXml.h"
#include "sync/SyncReport.h"

#include <gtest/gtest.h>

TEST(DavXml, RefusesWhatWouldExpandOrNestWithoutEnd)
{
    const struct {
        const char* name;
        QByteArray xml;
        const char* why;
    } cases[] = {
        {"internal entities", "<!DOCTYPE m [<!ENTITY a \"x\"><!ENTITY b \"&a;&a;\">]><m>&b;</m>", "document type"},
        {"external entity", "<!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><m>&e;</m>", "document type"},
        {"undeclared entity", "<m>&e;</m>", ""},
        {"too deep", QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40), "deeper"},
        {"cut off", "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response>", "line 1"},
        {"not XML", "Internal Server Error", ""},
        {"empty", "", ""},
    };
    for (const auto& test : cases) {
        const XmlDocument document = parseDavXml(test.xml);
        EXPECT_FALSE(document.root.has_value()) << test.name;
        EXPECT_FALSE(document.error.isEmpty()) << test.name;
        EXPECT_TRUE(document.error.contains(QLatin1String(test.why))) << test.name << ": " << document.error.toStdString();
    }
}

TEST(DavXml, ReadsAMultistatusWithItsHrefsDecodedAndOnlyFoundProperties)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:cs="http://calendarserver.org/ns/">
  <d:sync-token>http://example.org/sync/7</d:sync-token>
  <d:response><d:href>/alice/tasks/a%20b.ics</d:href>
    <d:propstat><d:prop><d:getetag>"e1"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
    <d:propstat><d:prop><cs:getctag/></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
  </d:response>
  <d:response><d:href>gone.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
  <d:response><d:href>https://dav.example.org/alice/tasks/c.ics</d:href>
    <d:propstat><d:prop><d:getetag>"e3"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  </d:response>
</d:multistatus>)";
    // Hrefs are resolved against the collection URL and percent-decoded. For example, a%20b
    // becomes "a b", the relative gone.ics gains the /alice/tasks/ path, and the absolute URL on
    // the same host is reduced to its path.
    const DavMultistatus multistatus = parseMultistatus(xml, QUrl(QStringLiteral("https://dav.example.org/alice/tasks/")));
    ASSERT_TRUE(multistatus.error.isEmpty()) << multistatus.error.toStdString();
    EXPECT_EQ(multistatus.syncToken, QStringLiteral("http://example.org/sync/7"));
    ASSERT_EQ(multistatus.responses.size(), 3u);
    EXPECT_EQ(multistatus.responses[0].href, QStringLiteral("/alice/tasks/a b.ics"));
    // The etag from the 200 propstat is kept with its quotes, while the getctag from the 404
    // propstat is dropped, so property() returns nullptr for it.
    EXPECT_EQ(multistatus.responses[0].text(DavNs::Dav, QStringLiteral("getetag")), QStringLiteral("\"e1\""));
    EXPECT_EQ(multistatus.responses[0].property(DavNs::CalendarServer, QStringLiteral("getctag")), nullptr);
    EXPECT_EQ(multistatus.responses[1].href, QStringLiteral("/alice/tasks/gone.ics"));
    // A response without a propstat carries its own status, here 404.
    EXPECT_EQ(multistatus.responses[1].status, 404);
    EXPECT_EQ(multistatus.responses[2].href, QStringLiteral("/alice/tasks/c.ics"));
}

TEST(DavXml, RefusesAnAnswerThatIsNoMultistatus)
{
    // An error root and a response with neither href nor status both count as failures.
    EXPECT_FALSE(parseMultistatus("<error xmlns=\"DAV:\"/>", QUrl(QStringLiteral("http://h/"))).error.isEmpty());
    EXPECT_FALSE(parseMultistatus("<multistatus xmlns=\"DAV:\"><response/></multistatus>", QUrl(QStringLiteral("http://h/"))).error.isEmpty());
}

TEST(ComponentUid, TakesTheItemsOwnUid)
{
    // The UID is taken from the item's own component. UIDs in VTIMEZONE subcomponents and in a
    // VALARM are skipped, folded lines are joined, property names match in any case, and
    // parameters are ignored. An item without a UID gives an empty result.
    const struct {
        const char* name;
        QString text;
        QString uid;
    } cases[] = {
        {"to-do after a time zone",
         QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nBEGIN:STANDARD\r\nUID:no\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                        "BEGIN:VTODO\r\nSUMMARY:s\r\nUID:todo-1\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"),
         QStringLiteral("todo-1")},
        {"alarm's UID first", QStringLiteral("BEGIN:VCALENDAR\nBEGIN:VEVENT\nBEGIN:VALARM\nUID:alarm\nEND:VALARM\nUID:ev\nEND:VEVENT\nEND:VCALENDAR\n"),
         QStringLiteral("ev")},
        {"folded", QStringLiteral("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:long-\r\n uid\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"), QStringLiteral("long-uid")},
        {"parameters, lower case", QStringLiteral("BEGIN:VCARD\nVERSION:4.0\nuid;VALUE=TEXT:urn:uuid:1\nEND:VCARD\n"), QStringLiteral("urn:uuid:1")},
        {"none", QStringLiteral("BEGIN:VCARD\nFN:x\nEND:VCARD\n"), QString()},
    };
    for (const auto& test : cases)
        EXPECT_EQ(componentUid(test.text), test.uid) << test.name;
}

TEST(ComponentUid, NamesFilesAfterTheUidSafelyAndAlwaysTheSame)
{
    // Calendar items get .ics and contacts get .vcf; a plain uid is used as it stands.
    EXPECT_EQ(itemFileName(QStringLiteral("abc-1@host"), CollectionKind::Calendar), QStringLiteral("abc-1@host.ics"));
    EXPECT_EQ(itemFileName(QStringLiteral("x"), CollectionKind::AddressBook), QStringLiteral("x.vcf"));
    // An unsafe uid becomes a name without a slash. The name is the same on every call and differs
    // for different uids.
    const QString odd = itemFileName(QStringLiteral("../a b/?"), CollectionKind::Calendar);
    EXPECT_FALSE(odd.contains(QLatin1Char('/')));
    EXPECT_EQ(odd, itemFileName(QStringLiteral("../a b/?"), CollectionKind::Calendar));
    EXPECT_NE(odd, itemFileName(QStringLiteral("../a b/!"), CollectionKind::Calendar));
}

TEST(DavError, MapsHttpStatusesToWhatTheUserIsTold)
{
    // Both 404 and 410 mean Gone. The 5xx codes other than 507 are ServerError, and an unlisted
    // code such as 418 falls back to HttpError. Every status must have user text.
    const std::pair<int, DavStatus> cases[] = {
        {200, DavStatus::Ok}, {207, DavStatus::Ok}, {401, DavStatus::Unauthorized}, {403, DavStatus::Forbidden},
        {404, DavStatus::Gone}, {410, DavStatus::Gone}, {412, DavStatus::PreconditionFailed}, {500, DavStatus::ServerError},
        {503, DavStatus::ServerError}, {507, DavStatus::InsufficientStorage}, {418, DavStatus::HttpError},
    };
    for (const auto& [code, status] : cases) {
        EXPECT_EQ(DavError::fromHttpStatus(code).status, status) << code;
        EXPECT_FALSE(davStatusText(status).isEmpty());
    }
    // A 500 counts as transient, while 507 and 401 do not.
    EXPECT_TRUE(DavError::fromHttpStatus(500).transient());
    EXPECT_FALSE(DavError::fromHttpStatus(507).transient());
    EXPECT_FALSE(DavError::fromHttpStatus(401).transient());
}

TEST(SyncReport, SaysWhatHappenedInPlainWords)
{
    const QDateTime at(QDate::currentDate(), QTime(14, 2));
    // The expected time is formatted with the current locale's short time format.
    const QString time = QLocale().toString(QTime(14, 2), QLocale::ShortFormat);
    SyncReport done;
    done.finishedAt = at;
    done.sent = 3;
    done.received = 5;
    EXPECT_EQ(syncStatusText(done), QStringLiteral("Synchronised at %1: 3 changes sent, 5 received").arg(time));

    SyncReport down;
    // With an error and a failingSince time, the text gives the time the failure started, 13:45,
    // instead of finishedAt, and adds the count of waiting changes.
    down.error = {DavStatus::NotReachable, 0, {}, {}};
    down.finishedAt = at.addSecs(600);
    down.failingSince = QDateTime(QDate::currentDate(), QTime(13, 45));
    down.waiting = 2;
    EXPECT_EQ(syncStatusText(down),
              QStringLiteral("Server not reachable since %1; 2 changes wait").arg(QLocale().toString(QTime(13, 45), QLocale::ShortFormat)));

    SyncReport untrusted;
    untrusted.error = {DavStatus::UntrustedCertificate, 0, {}, QStringLiteral("AB:CD")};
    untrusted.finishedAt = at;
    // The text for an untrusted certificate includes the error's last field, here AB:CD.
    EXPECT_TRUE(syncStatusText(untrusted).contains(QLatin1String("AB:CD")));

    // The lookup receives a key and its English text, and only SyncDone is translated here. "3
    // changes" stays in English, so that phrase comes from another key that falls back to its
    // English text.
    const QString german = syncStatusText(done, [](const QString& key, const QString& english) {
        return key == QLatin1String("SyncDone") ? QStringLiteral("Abgeglichen um %1: %2 gesendet, %3 empfangen") : english;
    });
    EXPECT_EQ(german, QStringLiteral("Abgeglichen um %1: 3 changes gesendet, 5 empfangen").arg(time));
}
