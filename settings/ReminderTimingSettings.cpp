#include "settings/ReminderTimingSettings.h"

#include "platform/Profile.h"

namespace {

const QString General = QStringLiteral("General");
const QString MorningKey = QStringLiteral("PostponeMorning");
const QString BirthdayNoticeKey = QStringLiteral("BirthdayNotice");
// Hours and minutes, the same whatever the user's regional formats.
const QString TimeFormat = QStringLiteral("HH:mm");

}  // namespace

ReminderTiming ReadReminderTiming(const QString& file)
{
    ReminderTiming timing;
    const QTime morning = QTime::fromString(
        Profile::readString(file, General, MorningKey, timing.morning.toString(TimeFormat)), TimeFormat);
    if (morning.isValid())
        timing.morning = morning;
    const int notice = Profile::readInt(file, General, BirthdayNoticeKey, timing.birthdayNotice);
    if (notice >= 0 && notice <= ReminderTiming::MaxBirthdayNotice)
        timing.birthdayNotice = notice;
    return timing;
}

void WriteReminderTiming(const QString& file, const ReminderTiming& timing)
{
    Profile::writeString(file, General, MorningKey, timing.morning.toString(TimeFormat));
    Profile::writeInt(file, General, BirthdayNoticeKey, timing.birthdayNotice);
}
