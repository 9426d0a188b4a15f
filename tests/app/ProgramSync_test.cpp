/*
 * Checks that ProgramSync maps the synchronisation module into the process only after the first
 * paint, and only when the ini names an account with a collection. Each fixture test gets a D-Bus
 * session bus without services, its own program folder and a Radicale calendar, with an
 * OtherDevice playing the phone that edits it. A missing module and a file that is no library are
 * both reported as failures that also make a --sync command fail.
 */
#include "app/ProgramSync.h"
#include "app/SyncCommandLine.h"
#include "data/uDataModule.h"
#include "settings/SyncSettings.h"
#include "synclink/SyncModule.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/sync/support/AwaitSecret.h"
#include "tests/sync/support/BusWithoutServices.h"
#include "tests/sync/support/OtherDevice.h"
#include "tests/sync/support/QtPrinting.h"
#include "tests/sync/support/RadicaleServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Each network round runs against a local Radicale, but the limit is kept generous so slow
// machines still pass.
constexpr int NetworkWaitMs = 120'000;

// Whether this process has the synchronisation module's file mapped.
bool moduleMapped()
{
    // Linux lists every file mapped into the process here, so finding the module's name means it
    // has been loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(SyncModuleFile);
}

// The program's side of synchronisation with the module the build puts beside the executable,
// on a program folder of its own, a Radicale with one calendar and Python's caldav as the phone.
// The module is loaded once in a process: the test of a program switched off comes first.
class ProgramSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session-bus guard was already built from this address, so an empty one would leave
        // the tests on no bus at all.
        ASSERT_FALSE(bus_.address().isEmpty());
        ASSERT_TRUE(server_.start()) << server_.log().toStdString();
        // The calendar at /alice/tasks/ that account() targets; it takes to-dos only.
        ASSERT_TRUE(server_.makeCalendar(QStringLiteral("tasks"), QStringLiteral("Tasks"), {QStringLiteral("VTODO")}));
    }

    SyncAccount account() const
    {
        SyncAccount chosen;
        chosen.server.url = server_.url();
        chosen.server.user = RadicaleServer::user();
        chosen.targets = {{server_.url(QStringLiteral("/alice/tasks/")), CollectionKind::Calendar, true}};
        return chosen;
    }

    void choose(const SyncAccount& chosen)
    {
        SyncChoice choice;
        choice.account = chosen;
        WriteSyncChoice(folder_.filePath(QStringLiteral("L_Organizer.ini")), choice);
    }

    BusWithoutServices bus_;
    // Points DBUS_SESSION_BUS_ADDRESS at bus_, which is why bus_ is declared before this member.
    EnvironmentGuard sessionBus_{"DBUS_SESSION_BUS_ADDRESS", bus_.address().toUtf8()};
    ProgramFolderFixture folder_;
    RadicaleServer server_;
    TDataModule1 dm_;
};

TEST_F(ProgramSyncTest, SwitchedOffNothingIsLoadedAfterThePaintNorWhenAServerIsTypedWithoutCollections)
{
    // The build's output folder, where the module lies beside the executable.
    ProgramSync sync(dm_, QStringLiteral(LARKSPUR_DIST_DIR));
    QWidget window;
    window.show();
    sync.beginAfterFirstPaint(&window, 0);
    // Runs the event loop until the shown window has painted and synchronisation has begun.
    QTRY_VERIFY(sync.begun());
    SyncAccount typed = account();
    typed.targets.clear();
    // Written after begin: an account typed without collections must still not cause a load.
    choose(typed);
    EXPECT_EQ(sync.link().loadedModule(), nullptr);
    EXPECT_FALSE(moduleMapped());
}

TEST_F(ProgramSyncTest, SwitchedOnTheModuleComesAfterThePaintAndSynchronises)
{
    choose(account());
    OtherDevice phone(server_.url(QStringLiteral("/alice/tasks/")), RadicaleServer::user(), RadicaleServer::password());
    // Made on the server before the program starts, so the first successful synchronisation should
    // receive exactly this one item.
    ASSERT_FALSE(phone.run({QStringLiteral("create-todo"), QStringLiteral("phone-1"), QStringLiteral("Buy milk"), QStringLiteral("15")}).isNull())
        << phone.error().toStdString();
    ProgramSync sync(dm_, QStringLiteral(LARKSPUR_DIST_DIR));
    // Spying before begin, so the first, self-started synchronisation is not missed.
    QSignalSpy finished(&sync.link(), &SyncLink::finished);
    QWidget window;
    window.show();
    sync.beginAfterFirstPaint(&window, 0);
    // Checked straight after begin, before any event has run.
    EXPECT_EQ(sync.link().loadedModule(), nullptr) << "loaded before the first paint";

    // The first synchronisation runs by itself; this password was never given, so the server
    // refuses it.
    ASSERT_TRUE(finished.wait(NetworkWaitMs));
    ASSERT_NE(sync.link().loadedModule(), nullptr);
    EXPECT_TRUE(moduleMapped());
    EXPECT_EQ(finished.takeFirst().at(0).value<SyncReport>().error.status, DavStatus::Unauthorized);

    // Given (as the settings page gives it): --sync through this instance gets the task here.
    SyncModule& module = *sync.link().loadedModule();
    // Blocks until the module reports that the password is stored.
    awaitSecret([&](auto done) { module.storePassword(account().secretKey(), RadicaleServer::password(), done); });
    std::optional<CommandOutcome> outcome;
    AnswerSyncCommand(sync, [&outcome](const QByteArray& answer) { outcome = DecodeAnswer(answer); });
    // The answer comes through the callback once the network round is over, hence the waiting
    // loop.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), NetworkWaitMs);
    EXPECT_EQ(outcome->status, 0) << outcome->text.toStdString();
    // The one received change is the phone's "Buy milk".
    EXPECT_TRUE(outcome->text.endsWith(QStringLiteral("0 changes sent, 1 received"))) << outcome->text.toStdString();
}

TEST(ProgramSyncMissing, AMissingModuleIsSaidInPlainWordsAndFailsSync)
{
    ProgramFolderFixture folder;
    TDataModule1 dm;
    SyncChoice choice;
    choice.account.server.url = QUrl(QStringLiteral("http://127.0.0.1:9/"));
    choice.account.server.user = QStringLiteral("alice");
    choice.account.targets = {{QUrl(QStringLiteral("http://127.0.0.1:9/alice/tasks/")), CollectionKind::Calendar, true}};
    // No server is started: the account only needs to count as switched on.
    WriteSyncChoice(folder.filePath(QStringLiteral("L_Organizer.ini")), choice);
    QTemporaryDir empty;
    // An empty folder in place of the build folder, so the module file is absent.
    ProgramSync sync(dm, empty.path());
    // No window is given, so nothing has to be painted before synchronisation begins.
    sync.beginAfterFirstPaint(nullptr, 0);
    QTRY_VERIFY(sync.begun());
    EXPECT_EQ(sync.link().loadedModule(), nullptr);
    EXPECT_EQ(sync.link().failure().kind, SyncModuleFailure::Kind::Missing);
    EXPECT_EQ(sync.link().failure().path, empty.filePath(QString::fromLatin1(SyncModuleFile)));

    std::optional<CommandOutcome> outcome;
    AnswerSyncCommand(sync, [&outcome](const QByteArray& answer) { outcome = DecodeAnswer(answer); });
    // With no module the answer is given at once, so no waiting is needed.
    ASSERT_TRUE(outcome.has_value());
    // 1 marks a failure, where a successful command gave 0.
    EXPECT_EQ(outcome->status, 1);
    EXPECT_EQ(outcome->text, QStringLiteral("Synchronisation cannot be used: %1 is missing beside the program.")
                                 .arg(empty.filePath(QString::fromLatin1(SyncModuleFile))));

    // A file that is no library: the same, with the loader's reason.
    QFile broken(empty.filePath(QString::fromLatin1(SyncModuleFile)));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    // Checked without beginAfterFirstPaint: the broken file is already reported right after
    // construction.
    ProgramSync again(dm, empty.path());
    EXPECT_EQ(again.link().module(), nullptr);
    EXPECT_EQ(again.link().failure().kind, SyncModuleFailure::Kind::NotLoadable);
    EXPECT_FALSE(again.link().failure().detail.isEmpty());
}

}  // namespace
