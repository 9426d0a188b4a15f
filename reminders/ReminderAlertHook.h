#pragma once

#include "reminders/ReminderAlert.h"

#include <memory>
#include <vector>

// Gathers the announcements of one scan into one batch for the reminder alert. While an object
// of this class lives, the desktop's alert is installed; without one (in tests, say) nothing
// is gathered.
class ReminderAlertHook {
public:
    ReminderAlertHook();
    ~ReminderAlertHook();
    ReminderAlertHook(const ReminderAlertHook&) = delete;
    ReminderAlertHook& operator=(const ReminderAlertHook&) = delete;

    // A reminder window was opened for this announcement.
    static void collect(const ReminderAlert::Item& item);
    // The scan has ended: what it announced goes to the alert as one batch.
    static void scanEnded();

private:
    std::unique_ptr<ReminderAlert> alert_;
    std::vector<ReminderAlert::Item> batch_;
};
