#pragma once

#include "core/SettingKeys.h"

#include <QString>
#include <QTime>

// When reminders come beyond their rows' own times: the morning a postponement until tomorrow
// aims at, and the days of notice before a contact's birthday (0: on the day). A missing or
// unreadable key gives the default of the settings table.
struct ReminderTiming {
    QTime morning = QTime::fromString(QLatin1String(Setting::PostponeMorning.defaultValue), QStringLiteral("HH:mm"));
    int birthdayNotice = Setting::BirthdayNotice.defaultValue;
    static constexpr int MaxBirthdayNotice = 365;
};

ReminderTiming ReadReminderTiming(const QString& file);
void WriteReminderTiming(const QString& file, const ReminderTiming& timing);
