#include "app/ProgramSync.h"
#include "data/uDataModule.h"
#include "settings/LiveSettings.h"
#include "settings/SyncPage.h"
#include "settings/uSettings.h"
#include "sync/SecretStore.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/NullClockWindow.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/SecretServiceDaemon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

// With the desktop's Secret Service (gnome-keyring on a private bus): the password typed on the
// page is in the keyring, not in the settings file, and a later program finds it there.
TEST(SyncPageKeyring, ThePasswordLivesInTheSecretServiceAndComesBackFromIt)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    SecretServiceDaemon daemon(bus.address());
    ASSERT_TRUE(daemon.ready()) << daemon.log().toStdString();
    ProgramFolderFixture folder;
    ScriptedDialogs dialogs;
    TDataModule1 dm;
    NullClockWindow clock;
    LiveSettings settings(clock);
    settings.Load(false);
    // The program's synchronisation, with its module as the build puts it beside the executable.
    ProgramSync firstSync(dm, QStringLiteral(LARKSPUR_DIST_DIR));
    TfrmSettings first(clock, settings, &firstSync.link());
    first.PrepareToOpen();
    first.Notebook1->setCurrentWidget(first.gbSync);
    first.show();
    first.gbSync->edServer->setText(QStringLiteral("https://dav.example.org/"));
    first.gbSync->edUser->setText(QStringLiteral("alice"));
    QTest::keyClicks(first.gbSync->edPassword, QStringLiteral("kr-s3cret"));
    first.SaveSettings();
    QFile ini(folder.filePath(QStringLiteral("L_Organizer.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("kr-s3cret"));

    // In the keyring once the write is through.
    SecretStore keyring;
    QTRY_COMPARE_WITH_TIMEOUT(awaitSecret([&](auto done) { keyring.read(QStringLiteral("alice@dav.example.org"), done); }).password,
                              QStringLiteral("kr-s3cret"), 30'000);

    // A later program: its own synchronisation, which can only have it from the keyring; asked for
    // once the page is shown.
    ProgramSync laterSync(dm, QStringLiteral(LARKSPUR_DIST_DIR));
    TfrmSettings later(clock, settings, &laterSync.link());
    later.PrepareToOpen();
    EXPECT_EQ(laterSync.link().loadedModule(), nullptr);
    later.Notebook1->setCurrentWidget(later.gbSync);
    later.show();
    QTRY_COMPARE_WITH_TIMEOUT(later.gbSync->edPassword->text(), QStringLiteral("kr-s3cret"), 30'000);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "a secret store was there: nothing to say";
}
