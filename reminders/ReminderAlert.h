#pragma once

#include "data/Announcement.h"
#include "settings/ReminderAlertSettings.h"

#include <QString>

#include <functional>
#include <memory>

class AlarmSound;
class NotificationSink;
struct DesktopNotification;

// The attention the reminder windows of one scan draw, beyond showing: one alarm sound and one
// desktop notification for the whole batch, however many windows it opened, each as the
// user's choice has it at that moment. The notification of a single reminder answers it too:
// "Done" and "Postpone 10 min", where the desktop's server offers such buttons.
class ReminderAlert {
public:
    // Answers the reminder of the announcement's record: done, or postponed by ten minutes.
    using Answer = std::function<void(qint64 reminderId, bool postpone)>;

    ReminderAlert(std::unique_ptr<AlarmSound> sound, std::unique_ptr<NotificationSink> notifications,
                  std::function<ReminderAlertChoice()> choice, std::function<void()> raiseWindows,
                  Answer answer = {});
    ~ReminderAlert();

    // The sound, the desktop notification and the configuration file; a click on the
    // notification runs raiseWindows, its buttons answer.
    static std::unique_ptr<ReminderAlert> onDesktop(std::function<void()> raiseWindows, Answer answer = {});

    // The keys of the notification's buttons.
    static const QString DoneAction;
    static const QString PostponeAction;

    void announce(const Announcements& batch);

    // One reminder: its window's caption over its title and time. Several: their count over a
    // few of their titles and times.
    static DesktopNotification notificationFor(const Announcements& batch);

private:
    std::unique_ptr<AlarmSound> sound_;
    std::unique_ptr<NotificationSink> notifications_;
    std::function<ReminderAlertChoice()> choice_;
    std::function<void()> raiseWindows_;
    Answer answer_;
};
