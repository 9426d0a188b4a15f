#include "platform/DesktopNotifier.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace {

constexpr int PatienceMs = 10000;

TEST(DesktopNotifier, TheNotifyCallCarriesTheTextsTheDefaultActionAndTheProgramsIdentity)
{
    QCoreApplication::setApplicationName(QStringLiteral("Larkspur Organizer"));
    const QVariantList clickable = DesktopNotifier::notifyArguments({"Task", "Call Anna\n10:00", "Task"});
    ASSERT_EQ(clickable.size(), 8);
    EXPECT_EQ(clickable[0].toString(), "Larkspur Organizer");
    EXPECT_EQ(clickable[1].value<uint>(), 0u);  // a new notification, replacing none
    EXPECT_EQ(clickable[2].toString(), "larkspur-organizer");
    EXPECT_EQ(clickable[3].toString(), "Task");
    EXPECT_EQ(clickable[4].toString(), "Call Anna\n10:00");
    EXPECT_EQ(clickable[5].toStringList(), QStringList({"default", "Task"}));
    const QVariantMap hints = clickable[6].toMap();
    EXPECT_EQ(hints.value("desktop-entry").toString(), "larkspur-organizer");
    EXPECT_TRUE(hints.value("suppress-sound").toBool());
    EXPECT_EQ(clickable[7].toInt(), -1);

    const QVariantList plain = DesktopNotifier::notifyArguments({"Task", "Call Anna", ""});
    EXPECT_TRUE(plain[5].toStringList().isEmpty());
}

// Beside a notifier on a working bus, whose click does reach it: one whose bus is gone sends
// nothing, to that bus or any other, and none of its callbacks ever runs.
TEST(DesktopNotifier, WithoutABusNothingIsSentAndNothingFails)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    // Were the notifier to fall back to the session bus, the server would see it.
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    FakeNotificationServer server(bus.connect("server"));
    ASSERT_TRUE(server.registered());
    const QTemporaryDir nowhere;
    DesktopNotifier lost(QDBusConnection::connectToBus("unix:path=" + nowhere.filePath("bus"), "nowhere"));
    DesktopNotifier working(bus.connect("client"));

    int lostClicks = 0;
    int workingClicks = 0;
    lost.notify({"Task", "Call Anna", "Task"}, [&lostClicks] { ++lostClicks; });
    working.notify({"Task", "Call Bob", "Task"}, [&workingClicks] { ++workingClicks; });
    lost.notify({"Task", "Call Carl", "Task"}, [&lostClicks] { ++lostClicks; });
    ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.calls().isEmpty(); }, PatienceMs));
    for (uint id = 1; id <= 3; ++id)
        server.invokeAction(id, "default");
    ASSERT_TRUE(QTest::qWaitFor([&workingClicks] { return workingClicks == 1; }, PatienceMs));
    ASSERT_EQ(server.calls().size(), 1);
    EXPECT_EQ(server.calls()[0].body, "Call Bob");
    EXPECT_EQ(lostClicks, 0);
    QDBusConnection::disconnectFromBus("nowhere");
}

TEST(DesktopNotifier, AClickOnTheNotificationRunsItsCallbackAndNothingElseDoes)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    FakeNotificationServer server(bus.connect("server"));
    ASSERT_TRUE(server.registered());
    DesktopNotifier notifier(bus.connect("client"));

    int firstClicks = 0;
    int secondClicks = 0;
    notifier.notify({"Task", "Call Anna", "Task"}, [&firstClicks] { ++firstClicks; });
    notifier.notify({"Task", "Call Bob", "Task"}, [&secondClicks] { ++secondClicks; });
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.calls().size() == 2; }, PatienceMs));
    EXPECT_EQ(server.calls()[0].body, "Call Anna");
    EXPECT_EQ(server.calls()[1].body, "Call Bob");

    // The answers with the ids reach the notifier before any signal the server sends later, and
    // the signals arrive in order: once the last one has run, the others have been handled.
    server.invokeAction(1, "other");
    server.invokeAction(7, "default");
    server.close(1);
    server.invokeAction(1, "default");
    server.invokeAction(2, "default");
    ASSERT_TRUE(QTest::qWaitFor([&secondClicks] { return secondClicks == 1; }, PatienceMs));
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 1);
}

// Buttons of its own only where the server lists "actions"; each runs its own function, and a
// button the server was not offered runs nothing.
TEST(DesktopNotifier, ActionsAreOfferedOnlyByAServerThatListsThem)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    FakeNotificationServer server(bus.connect("server"));
    ASSERT_TRUE(server.registered());
    DesktopNotifier notifier(bus.connect("client"));

    int clicks = 0;
    QStringList invoked;
    DesktopNotification notification{"Task", "Call Anna", "Task"};
    notification.actions = {{"done", "Done", [&invoked] { invoked << "done"; }},
                            {"later", "Later", [&invoked] { invoked << "later"; }}};
    notifier.notify(notification, [&clicks] { ++clicks; });
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.calls().size() == 1; }, PatienceMs));
    server.setCapabilities({"body"});
    notifier.notify(notification, [&clicks] { ++clicks; });
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.calls().size() == 2; }, PatienceMs));
    EXPECT_EQ(server.calls()[0].actions, QStringList({"default", "Task", "done", "Done", "later", "Later"}));
    EXPECT_EQ(server.calls()[1].actions, QStringList({"default", "Task"}));

    server.invokeAction(2, "done");
    server.invokeAction(1, "later");
    server.invokeAction(1, "default");
    ASSERT_TRUE(QTest::qWaitFor([&clicks] { return clicks == 1; }, PatienceMs));
    EXPECT_EQ(invoked, QStringList({"later"}));
}

}  // namespace
