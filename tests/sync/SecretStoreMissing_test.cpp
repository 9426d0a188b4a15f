/*
 * Checks that, on a session bus that offers no secret service, storing a password reports
 * SessionOnly with a reason, and that the same store object can still read the password back. A
 * new store object reads nothing. The environment guard points the session bus address at the
 * empty bus for the whole test.
 */
#include "sync/SecretStore.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/BusWithoutServices.h"

#include <gtest/gtest.h>

TEST(SecretStore, WithoutASecretServiceSaysSoAndKeepsThePasswordForTheSessionOnly)
{
    BusWithoutServices bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    const QString account = QStringLiteral("alice@dav.example.org");
    SecretStore store(QStringLiteral("Larkspur Organizer test"));
    const SecretStore::Result stored = awaitSecret([&](auto done) { store.store(account, QStringLiteral("s3cret"), done); });
    EXPECT_EQ(stored.outcome, SecretStore::Outcome::SessionOnly);
    EXPECT_FALSE(stored.detail.isEmpty()) << "the secret store's own words say why";

    const SecretStore::Result kept = awaitSecret([&](auto done) { store.read(account, done); });
    EXPECT_EQ(kept.outcome, SecretStore::Outcome::SessionOnly);
    EXPECT_EQ(kept.password, QStringLiteral("s3cret"));

    // A fresh object sees only what was persisted. It still reports SessionOnly, because the bus
    // has no service.
    SecretStore afterRestart(QStringLiteral("Larkspur Organizer test"));
    const SecretStore::Result lost = awaitSecret([&](auto done) { afterRestart.read(account, done); });
    EXPECT_EQ(lost.outcome, SecretStore::Outcome::SessionOnly);
    EXPECT_TRUE(lost.password.isEmpty()) << "nothing was written anywhere";
}
