#include "sync/SecretStore.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/SecretServiceDaemon.h"

#include <gtest/gtest.h>

// This process talks to one session bus only (the secret store's clients keep the first one),
// so the bus with a Secret Service and the one without live in separate test programs.
TEST(SecretStore, KeepsThePasswordInTheSecretServiceAndNowhereElse)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    SecretServiceDaemon daemon(bus.address());
    ASSERT_TRUE(daemon.ready()) << daemon.log().toStdString();

    const QString account = QStringLiteral("alice@dav.example.org");
    {
        SecretStore store(QStringLiteral("Larkspur Organizer test"));
        const SecretStore::Result stored = awaitSecret([&](auto done) { store.store(account, QStringLiteral("s3cret"), done); });
        ASSERT_EQ(stored.outcome, SecretStore::Outcome::Stored) << stored.detail.toStdString();
    }
    // Another object, as after a restart: the password can only come from the service.
    SecretStore store(QStringLiteral("Larkspur Organizer test"));
    const SecretStore::Result found = awaitSecret([&](auto done) { store.read(account, done); });
    EXPECT_EQ(found.outcome, SecretStore::Outcome::Found) << found.detail.toStdString();
    EXPECT_EQ(found.password, QStringLiteral("s3cret"));
    EXPECT_EQ(awaitSecret([&](auto done) { store.read(QStringLiteral("bob@dav.example.org"), done); }).outcome, SecretStore::Outcome::NotFound);

    EXPECT_EQ(awaitSecret([&](auto done) { store.forget(account, done); }).outcome, SecretStore::Outcome::Forgotten);
    EXPECT_EQ(awaitSecret([&](auto done) { store.read(account, done); }).outcome, SecretStore::Outcome::NotFound);
}
