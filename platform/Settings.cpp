/*
 * Reads and writes settings-table keys through Profile, turning each SettingName into Latin-1
 * section and key strings. After a write that changed what the key reads as, every live subscriber
 * is told. Subscribers sit as weak pointers in one list, so dropping the last copy of a
 * Subscription ends it; expired entries are pruned at the next notification.
 */
#include "platform/Settings.h"

#include "platform/Profile.h"

#include <vector>

namespace Settings {
namespace {

QString sectionOf(const SettingName& name)
{
    return QLatin1String(name.section);
}

QString keyOf(const SettingName& name)
{
    return QLatin1String(name.key);
}

std::vector<std::weak_ptr<const Listener>>& listeners()
{
    static std::vector<std::weak_ptr<const Listener>> all;
    return all;
}

void tell(const SettingName& changed)
{
    auto& all = listeners();
    std::erase_if(all, [](const std::weak_ptr<const Listener>& listener) { return listener.expired(); });
    // Listeners are called on a copy, so one may subscribe or drop a subscription during the call.
    // lock() keeps each listener alive while it runs.
    const std::vector<std::weak_ptr<const Listener>> hearing = all;
    for (const std::weak_ptr<const Listener>& weak : hearing) {
        if (const Subscription listener = weak.lock())
            (*listener)(changed);
    }
}

}  // namespace

int read(const QString& file, const IntSetting& setting)
{
    return Profile::readInt(file, sectionOf(setting.name), keyOf(setting.name), setting.defaultValue);
}

QString read(const QString& file, const TextSetting& setting)
{
    return Profile::readString(file, sectionOf(setting.name), keyOf(setting.name),
                               QString::fromUtf8(setting.defaultValue));
}

void write(const QString& file, const IntSetting& setting, int value)
{
    // The comparison uses what the key reads as, default included, so writing the default into a
    // missing key tells nobody.
    const int before = read(file, setting);
    Profile::writeInt(file, sectionOf(setting.name), keyOf(setting.name), value);
    if (before != value)
        tell(setting.name);
}

void write(const QString& file, const TextSetting& setting, const QString& value)
{
    const QString before = read(file, setting);
    Profile::writeString(file, sectionOf(setting.name), keyOf(setting.name), value);
    if (before != value)
        tell(setting.name);
}

Subscription listen(Listener listener)
{
    auto subscription = std::make_shared<const Listener>(std::move(listener));
    listeners().push_back(subscription);
    return subscription;
}

bool operator==(const SettingName& a, const SettingName& b)
{
    // Case is ignored, matching how Profile finds sections and keys.
    return QLatin1String(a.section).compare(QLatin1String(b.section), Qt::CaseInsensitive) == 0 &&
           QLatin1String(a.key).compare(QLatin1String(b.key), Qt::CaseInsensitive) == 0;
}

}  // namespace Settings
