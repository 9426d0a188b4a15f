#include "settings/ReminderAlertSettings.h"

#include "platform/Profile.h"

namespace {

const QString General = QStringLiteral("General");
const QString SoundKey = QStringLiteral("ReminderSound");
const QString NotifyKey = QStringLiteral("ReminderNotification");

}  // namespace

ReminderAlertChoice ReadReminderAlerts(const QString& file)
{
    const ReminderAlertChoice defaults;
    return {Profile::readInt(file, General, SoundKey, defaults.sound) != 0,
            Profile::readInt(file, General, NotifyKey, defaults.notify) != 0};
}

void WriteReminderAlerts(const QString& file, const ReminderAlertChoice& choice)
{
    Profile::writeInt(file, General, SoundKey, choice.sound ? 1 : 0);
    Profile::writeInt(file, General, NotifyKey, choice.notify ? 1 : 0);
}
