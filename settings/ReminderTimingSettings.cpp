/*
 * Reads and writes the reminder timing keys: the postponement morning as HH:mm text, and the
 * birthday notice as a count of days.
 */
#include "settings/ReminderTimingSettings.h"

#include "platform/Settings.h"

namespace {

// Hours and minutes, the same whatever the user's regional formats.
const QString TimeFormat = QStringLiteral("HH:mm");

}  // namespace

ReminderTiming ReadReminderTiming(const QString& file)
{
    ReminderTiming timing;
    const QTime morning = QTime::fromString(Settings::read(file, Setting::PostponeMorning), TimeFormat);
    // Unparsable text keeps the struct's default morning, so an invalid QTime never reaches the
    // caller.
    if (morning.isValid())
        timing.morning = morning;
    const int notice = Settings::read(file, Setting::BirthdayNotice);
    // Only 0 to 365 is taken; for example, -1 or 400 keeps the default notice.
    if (notice >= 0 && notice <= ReminderTiming::MaxBirthdayNotice)
        timing.birthdayNotice = notice;
    return timing;
}

void WriteReminderTiming(const QString& file, const ReminderTiming& timing)
{
    Settings::write(file, Setting::PostponeMorning, timing.morning.toString(TimeFormat));
    Settings::write(file, Setting::BirthdayNotice, timing.birthdayNotice);
}
