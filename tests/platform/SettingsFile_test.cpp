/*
 * Tests Settings, the typed layer over Profile: a Setting names a section, a key and a default.
 * read gives the default when the key is missing or not a number. write tells every listener when
 * a key reads differently afterwards. The fixture subscribes for its whole life and records each
 * change heard as section/key.
 */
#include "platform/Profile.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString file() const { return dir_.filePath(QStringLiteral("L_Organizer.ini")); }

    std::vector<QString> heard;
    // Subscribed when the fixture is built; resetting the member ends the subscription, as the
    // second test checks.
    Settings::Subscription listening = Settings::listen([this](const SettingName& changed) {
        heard.push_back(QStringLiteral("%1/%2").arg(QLatin1String(changed.section), QLatin1String(changed.key)));
    });

private:
    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, AMissingOrUnreadableKeyReadsAsItsDefaultInTheTable)
{
    EXPECT_EQ(Settings::read(file(), Setting::VertSpace), 3);
    EXPECT_EQ(Settings::read(file(), Setting::FontName), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Settings::read(file(), Setting::ReminderSound), 1);
    // A lowercase section and key still reach Clock/VertSpace; "lots" is not a number, so the
    // default 3 is read.
    Profile::writeString(file(), QStringLiteral("clock"), QStringLiteral("vertspace"), QStringLiteral("lots"));
    EXPECT_EQ(Settings::read(file(), Setting::VertSpace), 3);
    // Read as hex: 0x0A gives 10.
    Profile::writeString(file(), QStringLiteral("Clock"), QStringLiteral("VertSpace"), QStringLiteral("0x0A"));
    EXPECT_EQ(Settings::read(file(), Setting::VertSpace), 10);
}

TEST_F(SettingsFileTest, AWriteThatChangesWhatAKeyReadsAsIsTold)
{
    Settings::write(file(), Setting::VertSpace, 5);
    // The same value again changes nothing it reads as, so it is heard once only.
    Settings::write(file(), Setting::VertSpace, 5);
    Settings::write(file(), Setting::FontName, QStringLiteral("DejaVu Sans"));
    // The default written to a missing key changes nothing anyone reads, but is written.
    Settings::write(file(), Setting::HorisSpace, 7);
    EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("Clock/VertSpace"), QStringLiteral("Clock/FontName")}));
    EXPECT_EQ(Profile::readString(file(), QStringLiteral("Clock"), QStringLiteral("HorisSpace"), {}),
              QStringLiteral("7"));
    EXPECT_EQ(Settings::read(file(), Setting::FontName), QStringLiteral("DejaVu Sans"));

    listening.reset();
    Settings::write(file(), Setting::VertSpace, 6);
    EXPECT_EQ(heard.size(), 2u) << "a dropped subscription hears no more";
}

TEST_F(SettingsFileTest, KeysAreTheSameWhateverTheirCase)
{
    // Names compare without regard to case; the extra parentheses keep the comma from splitting
    // the macro's arguments.
    EXPECT_TRUE((Settings::operator==(SettingName{"general", "LANGUAGE"}, Setting::Language.name)));
    EXPECT_FALSE((Settings::operator==(Setting::Top.name, Setting::Left.name)));
}

}  // namespace
