#include "settings/ReminderTimingSettings.h"

#include "platform/Profile.h"

namespace {

const QString General = QStringLiteral("General");
const QString MorningKey = QStringLiteral("PostponeMorning");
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
    return timing;
}

void WriteReminderTiming(const QString& file, const ReminderTiming& timing)
{
    Profile::writeString(file, General, MorningKey, timing.morning.toString(TimeFormat));
}
