#pragma once

#include "core/SettingKeys.h"
#include "sync/SyncAccount.h"

#include <QHash>
#include <QString>

// The synchronisation choices of the settings file: the account (without its password) and
// the minutes between synchronisations. A missing or unreadable key gives the default of the
// settings table; an interval out of range the nearest limit.
// How a chosen collection is shown: its name on the server and what it holds, kept with the
// choice so that the page names it again without asking the server.
struct CollectionLabel {
    QString displayName;
    bool holdsTodos = false;
    bool holdsEvents = false;
    bool operator==(const CollectionLabel&) const = default;
};

struct SyncChoice {
    SyncAccount account;
    QHash<QString, CollectionLabel> labels; // by the collection's key; chosen ones only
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
