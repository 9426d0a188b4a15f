#include "platform/DesktopNotifier.h"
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

TEST(DesktopNotifier, WithoutABusNothingIsSentAndNothingFails)
{
    const QTemporaryDir nowhere;
    DesktopNotifier notifier(QDBusConnection::connectToBus("unix:path=" + nowhere.filePath("bus"), "nowhere"));
    int clicks = 0;
    notifier.notify({"Task", "Call Anna", "Task"}, [&clicks] { ++clicks; });
    notifier.notify({"Task", "Call Bob", "Task"}, [&clicks] { ++clicks; });
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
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
