/*
 * Reads and writes the two reminder alert switches through Settings: each is stored as 1 or 0, and
 * any nonzero stored value reads as on.
 */
#include "settings/ReminderAlertSettings.h"

#include "platform/Settings.h"

ReminderAlertChoice ReadReminderAlerts(const QString& file)
{
    return {Settings::read(file, Setting::ReminderSound) != 0, Settings::read(file, Setting::ReminderNotification) != 0};
}

void WriteReminderAlerts(const QString& file, const ReminderAlertChoice& choice)
{
    Settings::write(file, Setting::ReminderSound, choice.sound ? 1 : 0);
    Settings::write(file, Setting::ReminderNotification, choice.notify ? 1 : 0);
}
