#include "settings/SyncSettings.h"

#include "platform/Settings.h"

#include <algorithm>

QUrl SyncServerUrl(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (!trimmed.contains(QLatin1String("://")))
        return QUrl(QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    return QUrl(trimmed, QUrl::StrictMode);
}

SyncChoice ReadSyncChoice(const QString& file)
{
    SyncChoice choice;
    choice.account.server.url = SyncServerUrl(Settings::read(file, Setting::SyncServer));
    choice.account.server.user = Settings::read(file, Setting::SyncUser);
    choice.account.server.trustedCertificates =
        Settings::read(file, Setting::SyncTrusted).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    choice.account.targets = targetsFromText(Settings::read(file, Setting::SyncCollections));
    choice.intervalMinutes =
        std::clamp(Settings::read(file, Setting::SyncInterval), SyncChoice::MinInterval, SyncChoice::MaxInterval);
    return choice;
}

void WriteSyncChoice(const QString& file, const SyncChoice& choice)
{
    const DavServer& server = choice.account.server;
    Settings::write(file, Setting::SyncServer, server.url.toString());
    Settings::write(file, Setting::SyncUser, server.user);
    Settings::write(file, Setting::SyncTrusted, server.trustedCertificates.join(QLatin1Char(' ')));
    Settings::write(file, Setting::SyncInterval,
                    std::clamp(choice.intervalMinutes, SyncChoice::MinInterval, SyncChoice::MaxInterval));
    // Last: whoever follows the settings sees a whole account when the collections arrive.
    Settings::write(file, Setting::SyncCollections, targetsToText(choice.account.targets));
}

bool IsSyncSetting(const SettingName& name)
{
    return QLatin1String(name.section).compare(QLatin1String(Setting::SyncServer.name.section), Qt::CaseInsensitive) == 0;
}
