#pragma once

#include "core/SettingKeys.h"

#include <QString>

// How a reminder draws attention beyond its window: the desktop's alarm sound and a desktop
// notification. Kept in the configuration's "General" section; a file written before these
// keys existed simply lacks them and gets the defaults.
struct ReminderAlertChoice {
    bool sound = Setting::ReminderSound.defaultValue != 0;
    bool notify = Setting::ReminderNotification.defaultValue != 0;
};

ReminderAlertChoice ReadReminderAlerts(const QString& file);
void WriteReminderAlerts(const QString& file, const ReminderAlertChoice& choice);
