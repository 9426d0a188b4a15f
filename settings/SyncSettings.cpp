/*
 * Converts the synchronisation choices to and from the settings file through Settings. The server
 * address goes through SyncServerUrl both when typed and when read. The collection labels are a
 * space-separated text of three bar-separated fields per entry. Reading keeps only the labels of
 * targets actually listed, and both directions clamp the interval to 1..1440. The collections key
 * is written last.
 */
#include "settings/SyncSettings.h"

#include "platform/Settings.h"

#include <algorithm>

namespace {

const QChar FieldSeparator = QLatin1Char('|');

// "https://host/alice/tasks/|te|My%20tasks": the key as the collections line has it, what the
// collection holds (t: to-dos, e: events) and the percent-encoded name, which then holds
// neither blanks nor bars.
QString labelsToText(const std::vector<SyncTarget>& targets, const QHash<QString, CollectionLabel>& labels)
{
    QStringList entries;
    for (const SyncTarget& target : targets) {
        const auto label = labels.constFind(target.key());
        // A target without a label, or with an empty name, gets no entry; the page then names it
        // after its URL.
        if (label == labels.constEnd() || label->displayName.isEmpty())
            continue;
        // For example, a collection holding both gives "te", and one holding neither gives an
        // empty middle field.
        const QString holds = QString(label->holdsTodos ? QStringLiteral("t") : QString()) + (label->holdsEvents ? QStringLiteral("e") : QString());
        entries.append(target.key() + FieldSeparator + holds + FieldSeparator
                       + QString::fromLatin1(QUrl::toPercentEncoding(label->displayName)));
    }
    return entries.join(QLatin1Char(' '));
}

QHash<QString, CollectionLabel> labelsFromText(const QString& text)
{
    QHash<QString, CollectionLabel> labels;
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(FieldSeparator);
        // Entries without exactly three fields, or with an empty name, are skipped.
        if (fields.size() != 3 || fields[2].isEmpty())
            continue;
        labels.insert(fields[0], {QUrl::fromPercentEncoding(fields[2].toLatin1()), fields[1].contains(QLatin1Char('t')),
                                  fields[1].contains(QLatin1Char('e'))});
    }
    return labels;
}

}  // namespace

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
    const QHash<QString, CollectionLabel> labels = labelsFromText(Settings::read(file, Setting::SyncCollectionNames));
    // Only labels of listed targets are kept, so a stale entry for a collection no longer chosen
    // is dropped.
    for (const SyncTarget& target : choice.account.targets) {
        if (const auto label = labels.constFind(target.key()); label != labels.constEnd())
            choice.labels.insert(target.key(), *label);
    }
    // An out-of-range value takes the nearest limit; for example, 0 reads as 1 and 5000 as 1440.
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
    Settings::write(file, Setting::SyncCollectionNames, labelsToText(choice.account.targets, choice.labels));
    // Last: whoever follows the settings sees a whole account when the collections arrive.
    Settings::write(file, Setting::SyncCollections, targetsToText(choice.account.targets));
}

bool IsSyncSetting(const SettingName& name)
{
    // Any key in the same section as the server key counts; the section names are compared
    // case-insensitively.
    return QLatin1String(name.section).compare(QLatin1String(Setting::SyncServer.name.section), Qt::CaseInsensitive) == 0;
}
