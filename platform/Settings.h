#pragma once

#include "core/SettingKeys.h"

#include <QString>

#include <functional>
#include <memory>

// The configuration file read and written by the keys of the settings table, one key at a time
// as the profile functions do; whoever keeps a setting in force hears when a write changes it.
namespace Settings {

int read(const QString& file, const IntSetting& setting);
QString read(const QString& file, const TextSetting& setting);

// Throws as Profile's writes do.
void write(const QString& file, const IntSetting& setting, int value);
void write(const QString& file, const TextSetting& setting, const QString& value);

// Told after a write that changed what the key reads as (a missing key reads as its default).
using Listener = std::function<void(const SettingName& changed)>;
// Heard for as long as it is kept.
using Subscription = std::shared_ptr<const Listener>;
[[nodiscard]] Subscription listen(Listener listener);

bool operator==(const SettingName& a, const SettingName& b);

}  // namespace Settings
