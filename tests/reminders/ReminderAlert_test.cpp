/*
 * Tests the reminder alert, which turns each batch of due reminders into at most one sound and at
 * most one desktop notification, following the choice read when the batch arrives. The fake sound
 * and notification sink write into counters and vectors that the fixture owns, so each test reads
 * the fixture's fields after calling announce. The notification text is checked for one reminder,
 * for several, for markup in titles and for the current language. The desktop tests run the real
 * notifier against a fake server on a private session bus, and check that the sound library is
 * loaded only at the first alarm.
 */
#include "lang/uLanguages.h"
#include "platform/AlarmSound.h"
#include "platform/DesktopNotifier.h"
#include "platform/LocaleFormats.h"
#include "reminders/ReminderAlert.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeNotificationServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ReminderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

// Upper bound in milliseconds for each qWaitFor on a D-Bus round trip.
constexpr int PatienceMs = 10000;

// Only the caption, title and time are set; the task's other fields keep their default values.
Announcement Reminder(const QString& caption, const QString& title, double time)
{
    Announcement announcement;
    announcement.task.Title = title;
    announcement.task.TaskTime = time;
    announcement.caption = caption;
    return announcement;
}

class CountingSound : public AlarmSound {
public:
    // The counter is held by reference, so it must outlive the sound; the fixture's plays_ does,
    // because the fixture owns the alert.
    explicit CountingSound(int& plays) : plays_(plays) {}
    void play() override { ++plays_; }

private:
    int& plays_;
};

// Keeps each notification with its activation callback, so a test can imitate a click later by
// calling the callback.
class RecordingNotifications : public NotificationSink {
public:
    struct Sent {
        DesktopNotification notification;
        std::function<void()> activated;
    };
    explicit RecordingNotifications(std::vector<Sent>& sent) : sent_(sent) {}
    void notify(const DesktopNotification& notification, std::function<void()> activated) override
    {
        sent_.push_back({notification, std::move(activated)});
    }

private:
    std::vector<Sent>& sent_;
};

class ReminderAlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.copyShipped("Languages");
        CurrentLanguage = "English";
    }

    // Each call builds a new alert. The choice lambda reads choice_ at every announce, not at
    // construction, so a test may change choice_ between batches.
    std::unique_ptr<ReminderAlert> alert()
    {
        return std::make_unique<ReminderAlert>(
            std::make_unique<CountingSound>(plays_), std::make_unique<RecordingNotifications>(sent_),
            [this] { return choice_; }, [this] { ++raised_; });
    }

    // Titles run from "Task 1" to "Task n", and task i is due at 10:i. A count of zero gives an
    // empty batch.
    static Announcements Batch(int count)
    {
        Announcements batch;
        for (int i = 1; i <= count; ++i)
            batch.push_back(Reminder("Task", QStringLiteral("Task %1").arg(i), ReminderFixture::At(2025, 3, 14, 10, i)));
        return batch;
    }

    ProgramFolderFixture folder_;
    ReminderAlertChoice choice_;
    int plays_ = 0;
    std::vector<RecordingNotifications::Sent> sent_;
    int raised_ = 0;
};

TEST_F(ReminderAlertTest, ABatchMakesAtMostOneSoundAndOneNotificationAsChosen)
{
    struct Case {
        bool sound;
        bool notify;
        int reminders;
        int plays;
        std::size_t notifications;
    } cases[] = {
        {true, false, 1, 1, 0},  {true, false, 6, 1, 0}, {false, true, 1, 0, 1}, {false, true, 6, 0, 1},
        {true, true, 3, 1, 1},   {false, false, 3, 0, 0}, {true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fakes accumulate into the fixture's fields, so every case starts again from zero.
        plays_ = 0;
        sent_.clear();
        choice_ = {c.sound, c.notify};
        // The case table checks the batching: six reminders with sound on still play once, and an
        // empty batch produces nothing even with both choices on.
        alert()->announce(Batch(c.reminders));
        EXPECT_EQ(plays_, c.plays) << c.sound << c.notify << " " << c.reminders;
        EXPECT_EQ(sent_.size(), c.notifications) << c.sound << c.notify << " " << c.reminders;
    }
}

TEST_F(ReminderAlertTest, TheChoiceInForceWhenABatchComesCounts)
{
    const std::unique_ptr<ReminderAlert> reminderAlert = alert();
    choice_ = {false, false};
    // With both choices off this batch leaves no trace. Only the second batch, announced after
    // choice_ changes, counts.
    reminderAlert->announce(Batch(1));
    choice_ = {true, true};
    reminderAlert->announce(Batch(1));
    EXPECT_EQ(plays_, 1);
    EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(ReminderAlertTest, OneReminderIsNotifiedByItsCaptionTitleAndTime)
{
    const double time = ReminderFixture::At(2025, 3, 14, 10, 35);
    // notificationFor is static, so the text is checked without sending anything.
    const DesktopNotification notification = ReminderAlert::notificationFor({Reminder("Regular task", "Call Anna", time)});
    EXPECT_EQ(notification.summary, "Regular task");
    EXPECT_EQ(notification.body, "Call Anna\n" + LocaleFormats::longDateLongTime(time));
    EXPECT_EQ(notification.defaultActionLabel, "Regular task");
}

TEST_F(ReminderAlertTest, SeveralRemindersAreCountedAndTheFirstFewListed)
{
    const DesktopNotification three = ReminderAlert::notificationFor(Batch(3));
    EXPECT_EQ(three.summary, "3 reminders are due");
    QStringList lines;
    for (const Announcement& announcement : Batch(3))
        lines.append(announcement.task.Title + ", " + LocaleFormats::shortDateLongTime(announcement.task.TaskTime));
    EXPECT_EQ(three.body, lines.join('\n'));

    const DesktopNotification many = ReminderAlert::notificationFor(Batch(8));
    EXPECT_EQ(many.summary, "8 reminders are due");
    const QStringList manyLines = many.body.split('\n');
    // Eight reminders give six lines: the first five reminders, then an ellipsis.
    ASSERT_EQ(manyLines.size(), 6);
    EXPECT_TRUE(manyLines[4].startsWith("Task 5, "));
    EXPECT_EQ(manyLines[5], "…");

    CurrentLanguage = "Deutsch";
    EXPECT_EQ(ReminderAlert::notificationFor(Batch(2)).summary, "2 Erinnerungen sind fällig");
}

TEST_F(ReminderAlertTest, TitlesReachTheNotificationAsTextNotMarkup)
{
    const DesktopNotification one = ReminderAlert::notificationFor({Reminder("Task", "<b>Tom & Jerry</b>", 45000.5)});
    // Titles are escaped as entities because notification servers may read markup in the body.
    EXPECT_TRUE(one.body.startsWith("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;\n")) << one.body.toStdString();
    Announcements two = Batch(2);
    two[1].task.Title = "<i>";
    EXPECT_TRUE(ReminderAlert::notificationFor(two).body.contains("&lt;i&gt;, "));
}

TEST_F(ReminderAlertTest, AClickOnTheNotificationRaisesTheReminderWindows)
{
    choice_ = {false, true};
    alert()->announce(Batch(2));
    ASSERT_EQ(sent_.size(), 1u);
    ASSERT_TRUE(sent_[0].activated);
    EXPECT_EQ(raised_, 0);
    // Calling the stored callback stands in for a click and runs the raise hook exactly once.
    sent_[0].activated();
    EXPECT_EQ(raised_, 1);
}

// The program's own alert on a session bus of the test's own with a notification server: one
// notification per batch, and a click on it raises the windows.
TEST(ReminderAlertOnDesktop, NotifiesTheSessionBusAndAClickRaisesTheWindows)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    // Points the session bus address at the private bus, so the notifier that onDesktop builds
    // reaches the fake server.
    const EnvironmentGuard sessionBus("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    FakeNotificationServer server(bus.connect(QStringLiteral("server")));
    ASSERT_TRUE(server.registered());
    ProgramFolderFixture folder;
    // The settings written here turn the sound off and notifications on, so no sound plays during
    // the test.
    folder.writeFile("L_Organizer.ini", "[General]\nReminderSound=0\nReminderNotification=1\n");
    int raised = 0;
    const std::unique_ptr<ReminderAlert> alert = ReminderAlert::onDesktop([&raised] { ++raised; });
    alert->announce({Reminder("Task", "Call Anna", 45000.5)});
    alert->announce({Reminder("Task", "Call Bob", 45000.5), Reminder("Task", "Call Carl", 45000.5)});
    // Two announces give two calls, one per batch, even though the second batch holds two
    // reminders.
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.calls().size() == 2; }, PatienceMs));
    EXPECT_TRUE(server.calls()[0].body.startsWith("Call Anna"));
    EXPECT_EQ(raised, 0) << "nothing is raised before a click";
    // The default action on the second notification comes back over the bus asynchronously, so the
    // raise is waited for.
    server.invokeAction(server.calls()[1].id, "default");
    ASSERT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, PatienceMs));
}

bool CanberraLoaded()
{
    // Looks in the process's memory map to see whether the sound library's shared object has been
    // loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcanberra.so");
}

TEST(DesktopAlarmSound, LoadsTheSoundLibraryAtTheFirstAlarmAndFailsSilentlyWithoutASoundSystem)
{
    // A sound driver that does not exist, so that no test ever makes a noise.
    const EnvironmentGuard driver("CANBERRA_DRIVER", "none-such");
    DesktopAlarmSound sound;
    // Not loaded before the first play and loaded after it, so the library is loaded lazily. The
    // second play must return quietly although no sound driver exists.
    EXPECT_FALSE(CanberraLoaded());
    sound.play();
    EXPECT_TRUE(CanberraLoaded());
    sound.play();
}

}  // namespace
