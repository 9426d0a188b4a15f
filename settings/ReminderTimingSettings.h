#pragma once

#include <QString>
#include <QTime>

// When reminders come beyond their rows' own times: the morning a postponement until tomorrow
// aims at, and the days of notice before a contact's birthday (0: on the day). Kept in the
// configuration's "General" section; a missing or unreadable key gives the default.
struct ReminderTiming {
    QTime morning{9, 0};
    int birthdayNotice = 0;
    static constexpr int MaxBirthdayNotice = 365;
};

ReminderTiming ReadReminderTiming(const QString& file);
void WriteReminderTiming(const QString& file, const ReminderTiming& timing);
