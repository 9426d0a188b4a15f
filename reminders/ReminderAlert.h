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
// user's choice has it at that moment.
class ReminderAlert {
public:
    ReminderAlert(std::unique_ptr<AlarmSound> sound, std::unique_ptr<NotificationSink> notifications,
                  std::function<ReminderAlertChoice()> choice, std::function<void()> raiseWindows);
    ~ReminderAlert();

    // The sound, the desktop notification and the configuration file; a click on the
    // notification runs raiseWindows.
    static std::unique_ptr<ReminderAlert> onDesktop(std::function<void()> raiseWindows);

    void announce(const Announcements& batch);

    // One reminder: its window's caption over its title and time. Several: their count over a
    // few of their titles and times.
    static DesktopNotification notificationFor(const Announcements& batch);

private:
    std::unique_ptr<AlarmSound> sound_;
    std::unique_ptr<NotificationSink> notifications_;
    std::function<ReminderAlertChoice()> choice_;
    std::function<void()> raiseWindows_;
};
