/*
 * Runs account discovery against a local test server and checks what it reports: the principal,
 * the calendar home, and each offered collection with its kind and component flags. Each test
 * builds settings with settingsFor and runs DavDiscovery through discover, which blocks on a local
 * event loop until the callback hands over an account. It then looks collections up by display
 * name with named. The tests start from the bare host and from the user's own path, and they check
 * that a refused password and an untrusted certificate each come back as a distinct error with no
 * collections. A final check shows that trusting the certificate's fingerprint lets discovery
 * succeed.
 */
#include "sync/DavDiscovery.h"
#include "sync/DavTransport.h"
#include "tests/sync/support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSslCertificate>

namespace {

// Turns callback-based discovery into a blocking call. The lambda copies the result and quits the
// loop, and loop.exec() returns only after that, so account is filled before it is returned. If
// the callback never fires, the test stays inside exec().
DavAccount discover(const DavServer& settings)
{
    DavClient client(settings);
    DavDiscovery discovery(client);
    DavAccount account;
    QEventLoop loop;
    discovery.discover([&](const DavAccount& found) {
        account = found;
        loop.quit();
    });
    loop.exec();
    return account;
}

DavServer settingsFor(const QUrl& url, const QString& password = RadicaleServer::password())
{
    DavServer settings;
    settings.url = url;
    settings.user = RadicaleServer::user();
    settings.password = password;
    // A single attempt, so a refused password or certificate ends discovery without further tries.
    settings.attempts = 1;
    return settings;
}

// Returns a pointer into account.collections, valid only while that account lives. Gives the first
// match when several collections share a display name, and nullptr when none does.
const DavCollection* named(const DavAccount& account, const QString& displayName)
{
    for (const DavCollection& collection : account.collections) {
        if (collection.displayName == displayName)
            return &collection;
    }
    return nullptr;
}

} // namespace

TEST(Discovery, FindsTheUsersCalendarsAndAddressBooksFromTheBareHost)
{
    RadicaleServer server;
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO")}));
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("work"), QStringLiteral("Work & Life"), {QStringLiteral("VEVENT"), QStringLiteral("VTODO")}));
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("diary"), QStringLiteral("Diary"), {QStringLiteral("VJOURNAL")}));
    ASSERT_TRUE(server.makeAddressBook(QStringLiteral("contacts"), QStringLiteral("Contacts")));

    // Both starting points must lead to the same principal and collections, so discovery is run
    // once from the root and once from the user's path.
    for (const QString& start : {QStringLiteral("/"), QStringLiteral("/alice/")}) {
        const DavAccount account = discover(settingsFor(server.url(start)));
        ASSERT_TRUE(account.error.ok()) << start.toStdString() << ": " << account.error.detail.toStdString();
        EXPECT_EQ(account.principal, server.url(QStringLiteral("/alice/")));
        ASSERT_EQ(account.calendarHomes.size(), 1u);
        // Four collections are made above, but the one holding only VJOURNAL is left out, which
        // leaves three.
        EXPECT_EQ(account.collections.size(), 3u) << "the journal-only calendar is not offered";

        const DavCollection* tasks = named(account, QStringLiteral("Tasks"));
        ASSERT_NE(tasks, nullptr);
        EXPECT_EQ(tasks->url, server.url(QStringLiteral("/alice/tasks/")));
        EXPECT_EQ(tasks->kind, CollectionKind::Calendar);
        EXPECT_TRUE(tasks->holdsTodos);
        EXPECT_FALSE(tasks->holdsEvents);
        EXPECT_TRUE(tasks->supportsSyncToken);

        const DavCollection* work = named(account, QStringLiteral("Work & Life"));
        ASSERT_NE(work, nullptr);
        EXPECT_TRUE(work->holdsTodos && work->holdsEvents);

        const DavCollection* contacts = named(account, QStringLiteral("Contacts"));
        ASSERT_NE(contacts, nullptr);
        EXPECT_EQ(contacts->kind, CollectionKind::AddressBook);
    }
}

TEST(Discovery, SaysWhenThePasswordIsRefused)
{
    RadicaleServer server;
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    const DavAccount account = discover(settingsFor(server.url(), QStringLiteral("wrong")));
    EXPECT_EQ(account.error.status, DavStatus::Unauthorized);
    EXPECT_EQ(account.error.httpStatus, 401);
    EXPECT_TRUE(account.collections.empty());
}

TEST(Discovery, RefusesAnUntrustedCertificateAndAcceptsItOnceTrusted)
{
    RadicaleServer server(true);
    ASSERT_TRUE(server.start()) << server.log().toStdString();
    ASSERT_TRUE(server.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO")}));
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(server.certificatePath());
    ASSERT_EQ(certificates.size(), 1);
    // The transport's fingerprint must equal the colon-separated, upper-case hex of the
    // certificate's SHA-256 digest, the form later compared with trustedCertificates.
    const QString fingerprint = DavTransport::fingerprint(certificates.first().toDer());
    EXPECT_EQ(fingerprint, QString::fromLatin1(certificates.first().digest(QCryptographicHash::Sha256).toHex(':')).toUpper());

    DavServer settings = settingsFor(server.url());
    const DavAccount refused = discover(settings);
    EXPECT_EQ(refused.error.status, DavStatus::UntrustedCertificate);
    EXPECT_EQ(refused.error.certificateFingerprint, fingerprint);
    EXPECT_TRUE(refused.collections.empty());

    // A fingerprint that is not this server's certificate must leave the connection refused.
    settings.trustedCertificates = {QStringLiteral("00:11:22")};
    EXPECT_EQ(discover(settings).error.status, DavStatus::UntrustedCertificate) << "trust is for one certificate only";

    // Lower-casing the fingerprint checks that trust matching ignores letter case.
    settings.trustedCertificates = {fingerprint.toLower()};
    const DavAccount trusted = discover(settings);
    ASSERT_TRUE(trusted.error.ok()) << trusted.error.detail.toStdString();
    ASSERT_EQ(trusted.collections.size(), 1u);
    EXPECT_EQ(trusted.collections.front().url.scheme(), QStringLiteral("https"));
}
