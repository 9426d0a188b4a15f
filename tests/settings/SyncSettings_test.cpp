/*
 * Checks how a SyncChoice goes through the settings file with WriteSyncChoice and ReadSyncChoice,
 * above all its collection names. One test writes three targets with names for two and expects
 * them back exactly, even with '|', '%' and non-ASCII characters. The other writes raw setting
 * strings with Settings::write to show that targets without names still load and that names for
 * URLs outside the chosen collections are dropped.
 */
#include "core/SettingKeys.h"
#include "platform/Settings.h"
#include "settings/SyncSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A calendar target at url with its third field true.
SyncTarget calendarAt(const QString& url)
{
    return {QUrl(url), CollectionKind::Calendar, true};
}

}  // namespace

// The names of the chosen collections are kept with the choice, whatever characters they hold.
TEST(SyncSettings, TheChosenCollectionsKeepTheirNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("L_Organizer.ini"));
    SyncChoice choice;
    choice.account.server.url = QUrl(QStringLiteral("https://dav.example.org/"));
    choice.account.targets = {calendarAt(QStringLiteral("https://dav.example.org/alice/tasks/")),
                              {QUrl(QStringLiteral("https://dav.example.org/alice/book/")), CollectionKind::AddressBook, false},
                              calendarAt(QStringLiteral("https://dav.example.org/alice/unnamed/"))};
    // Names are keyed by the target's key(); this one holds '|' and '%', which serve as separator
    // and escape in the stored form shown by the next test.
    choice.labels.insert(choice.account.targets[0].key(), {QStringLiteral("Anna's | to-dos 100% ü"), true, false});
    choice.labels.insert(choice.account.targets[1].key(), {QStringLiteral("Kontakte"), false, false});
    WriteSyncChoice(file, choice);

    const SyncChoice read = ReadSyncChoice(file);
    ASSERT_EQ(read.account.targets.size(), 3u);
    EXPECT_EQ(read.labels.size(), 2);
    EXPECT_EQ(read.labels.value(choice.account.targets[0].key()), (CollectionLabel{QStringLiteral("Anna's | to-dos 100% ü"), true, false}));
    EXPECT_EQ(read.labels.value(choice.account.targets[1].key()), (CollectionLabel{QStringLiteral("Kontakte"), false, false}));
    // A target given no name stays without a label rather than getting an empty one.
    EXPECT_FALSE(read.labels.contains(choice.account.targets[2].key()));
}

// A file written before names were kept, or one whose names belong to collections no longer
// chosen, still gives its collections; only the names of chosen ones are taken.
TEST(SyncSettings, NamesOfCollectionsNotChosenAreLeftOut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("L_Organizer.ini"));
    // Only the collections setting, with no names setting at all.
    Settings::write(file, Setting::SyncCollections, QStringLiteral("calendar|token|https://dav.example.org/alice/tasks/"));
    EXPECT_TRUE(ReadSyncChoice(file).labels.isEmpty());
    EXPECT_EQ(ReadSyncChoice(file).account.targets.size(), 1u);

    // Two entries separated by a space; the first URL is not among the collections and is dropped,
    // and "My%20tasks" comes back as "My tasks", keyed by the collection's URL.
    Settings::write(file, Setting::SyncCollectionNames,
                    QStringLiteral("https://dav.example.org/alice/old/|t|Old https://dav.example.org/alice/tasks/|te|My%20tasks"));
    const SyncChoice read = ReadSyncChoice(file);
    EXPECT_EQ(read.labels.size(), 1);
    EXPECT_EQ(read.labels.value(QStringLiteral("https://dav.example.org/alice/tasks/")).displayName, QStringLiteral("My tasks"));
}
