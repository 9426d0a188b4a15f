#pragma once

#include <QString>
#include <QTime>

// When reminders come beyond their rows' own times: the morning a postponement until tomorrow
// aims at. Kept in the configuration's "General" section; a missing or unreadable key gives
// the default.
struct ReminderTiming {
    QTime morning{9, 0};
};

ReminderTiming ReadReminderTiming(const QString& file);
void WriteReminderTiming(const QString& file, const ReminderTiming& timing);
