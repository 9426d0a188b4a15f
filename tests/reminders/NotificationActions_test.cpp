#include "tests/support/FakeNotificationServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ReminderFixture.h"

#include "lang/uLanguages.h"
#include "platform/AlarmSound.h"
#include "platform/DesktopNotifier.h"
#include "reminders/ReminderAlert.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int PatienceMs = 10000;

class Silent : public AlarmSound {
public:
    void play() override {}
};

// The real notifier on a session bus of the test's own, a notification server of the test's
// own on it, and the reminder windows with the alert as the start-up wires them.
class NotificationActions : public ReminderFixture {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(server.registered());
        folder.copyShipped(QStringLiteral("Languages"));
        CurrentLanguage = QStringLiteral("English");
        dataModule.Announce = [this](const Announcements& announcements) {
            reminders.Announce(announcements);
            alert.announce(announcements);
        };
    }
    void TearDown() override { CurrentLanguage.clear(); }

    // One task comes due in a scan at now: its window, and its notification on the server.
    uint ComeDue(qint32 id, double now)
    {
        SetNow(now);
        const qsizetype before = server.calls().size();
        const size_t windows = Windows().size();
        dataModule.UpdateNextShowDT();
        dataModule.RunTimerScan({});
        EXPECT_EQ(Windows().size(), windows + 1) << id;
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.calls().size() == before + 1; }, PatienceMs));
        return server.calls().isEmpty() ? 0 : server.calls().last().id;
    }
    // The window of a task, while it is open.
    TfrmToDo* WindowOf(qint32 id) const
    {
        for (TfrmToDo* form : Windows()) {
            if (form->Tag == id)
                return form;
        }
        return nullptr;
    }
    bool Answered(qint32 id)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return WindowOf(id) == nullptr;
            },
            PatienceMs);
    }
    qint64 OpenRecords()
    {
        Query count(dataModule.connVO);
        count.add(QStringLiteral("SELECT Count(*) AS N FROM OpenReminders"));
        count.open();
        return count.field(QStringLiteral("N")).asInteger();
    }

    PrivateSessionBus bus;
    FakeNotificationServer server{bus.connect(QStringLiteral("server"))};
    ReminderAlert alert{std::make_unique<Silent>(),
                        std::make_unique<DesktopNotifier>(bus.connect(QStringLiteral("program"))),
                        [] { return ReminderAlertChoice{false, true}; },
                        [] {},
                        [this](qint64 reminderId, bool postpone) {
                            reminders.AnswerFromNotification(reminderId, postpone);
                        }};
};

// "Postpone 10 min" and "Done" on the notification write what the window's own "10 min" and
// "Done" write, and close the window.
TEST_F(NotificationActions, AnswerAsTheWindowDoesAndCloseIt)
{
    const double due = At(2025, 3, 14, 9, 0);
    const double now = At(2025, 3, 14, 9, 2);
    const qint32 byNotification = Insert({0, due, due, 0, 0, 1, ptHours});
    const uint notified = ComeDue(byNotification, now);
    ASSERT_EQ(server.calls().last().actions,
              QStringList({"default", "Task", "done", "Done", "postpone-10-minutes", "Postpone 10 min"}));
    server.invokeAction(notified, ReminderAlert::PostponeAction);
    ASSERT_TRUE(Answered(byNotification));

    const qint32 byWindow = Insert({0, due, due, 0, 0, 1, ptHours});
    ComeDue(byWindow, now);
    ASSERT_NE(WindowOf(byWindow), nullptr);
    WindowOf(byWindow)->btnPostpone10->click();
    ASSERT_TRUE(Answered(byWindow));
    EXPECT_EQ(Read(byNotification).showDT, At(2025, 3, 14, 9, 10));
    EXPECT_EQ(Read(byNotification).showDT, Read(byWindow).showDT);
    EXPECT_EQ(Read(byNotification).mesType, Read(byWindow).mesType);

    const qint32 doneByNotification = Insert({0, due, due, 0, 0, 1, ptHours});
    server.invokeAction(ComeDue(doneByNotification, now), ReminderAlert::DoneAction);
    ASSERT_TRUE(Answered(doneByNotification));
    EXPECT_EQ(Read(doneByNotification).showDT, due);
    EXPECT_EQ(Read(doneByNotification).mesType, 10);
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_TRUE(Windows().empty());

    // The window answered already: a late button on its notification changes nothing. (The
    // server's signals arrive in order: once a later one is handled, so are these.)
    server.invokeAction(notified, ReminderAlert::DoneAction);
    server.invokeAction(notified, ReminderAlert::PostponeAction);
    const qint32 later = Insert({0, due, due, 0, 0, 1, ptHours});
    server.invokeAction(ComeDue(later, now), ReminderAlert::DoneAction);
    ASSERT_TRUE(Answered(later));
    EXPECT_EQ(Read(byNotification).showDT, At(2025, 3, 14, 9, 10));
    EXPECT_EQ(Read(byNotification).mesType, 0);
}

// A postponement past the next occurrence is refused from the notification as in the window:
// the window stays, comes forward and offers that occurrence.
TEST_F(NotificationActions, APostponementPastTheNextOccurrenceKeepsTheWindow)
{
    const double due = At(2025, 3, 14, 9, 0);
    const qint32 hourly = Insert({0, due, due, 1, ptHours, 1, ptHours});
    server.invokeAction(ComeDue(hourly, At(2025, 3, 14, 9, 55)), ReminderAlert::PostponeAction);
    TfrmToDo* form = WindowOf(hourly);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->btnNextOccurrence->isVisible(); }, PatienceMs));
    EXPECT_TRUE(form->lbNextOccurrence->text().contains(QStringLiteral("10:00:00")));
    EXPECT_EQ(Read(hourly).showDT, At(2025, 3, 14, 10, 0));
    EXPECT_EQ(OpenRecords(), 1);
}

// A server without buttons gets the notification without them; several reminders of one scan
// share one notification, which names no single one to answer.
TEST_F(NotificationActions, NoButtonsWithoutTheServersActionsOrForSeveralReminders)
{
    const double due = At(2025, 3, 14, 9, 0);
    server.setCapabilities({QStringLiteral("body")});
    ComeDue(Insert({0, due, due, 0, 0, 1, ptHours}), At(2025, 3, 14, 9, 2));
    EXPECT_EQ(server.calls().last().actions, QStringList({"default", "Task"}));

    server.setCapabilities({QStringLiteral("actions")});
    Insert({0, due, due, 0, 0, 1, ptHours});
    Insert({0, due, due, 0, 0, 1, ptHours});
    SetNow(At(2025, 3, 14, 9, 3));
    dataModule.UpdateNextShowDT();
    dataModule.RunTimerScan({});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.calls().size() == 2; }, PatienceMs));
    EXPECT_EQ(server.calls().last().actions.size(), 2) << server.calls().last().actions.join(u',').toStdString();
}

}  // namespace
