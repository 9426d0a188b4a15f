#pragma once

#include "core/SettingKeys.h"
#include "sync/SyncAccount.h"

#include <QString>

// The synchronisation choices of the settings file: the account (without its password) and
// the minutes between synchronisations. A missing or unreadable key gives the default of the
// settings table; an interval out of range the nearest limit.
struct SyncChoice {
    SyncAccount account;
    int intervalMinutes = 15;
    static constexpr int MinInterval = 1;
    static constexpr int MaxInterval = 1440;
};

// What the user typed as the server: a bare host name becomes an https address.
QUrl SyncServerUrl(const QString& typed);

SyncChoice ReadSyncChoice(const QString& file);
void WriteSyncChoice(const QString& file, const SyncChoice& choice);

// Whether a setting of synchronisation changed: the owner of synchronisation reads them anew.
bool IsSyncSetting(const SettingName& name);
