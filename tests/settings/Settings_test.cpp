/*
 * Checks how the clock settings are read from and written to the program's ini file, and how the
 * settings dialog applies them to a clock window. A fake clock records each call the settings make
 * on it. Each test writes the ini text it needs and calls create() to build a fresh clock, load
 * the live settings onto it and make the dialog on both. It then reads the fake clock's fields,
 * the dialog's controls or the file. The config home is redirected to a temporary folder, and
 * messages go through scripted dialogs, so tests can read what would be shown and set what the
 * font and colour dialogs return.
 */
#include "core/ProgramFolder.h"
#include "lang/LanguageList.h"
#include "lang/uLanguages.h"
#include "platform/Autorun.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "settings/ClockSettings.h"
#include "settings/LanguageBox.h"
#include "windowkit/DateTimeFields.h"
#include "settings/LiveSettings.h"
#include "settings/SpinEdit.h"
#include "settings/uSettings.h"
#include "tests/support/NullClockWindow.h"
#include "tests/support/ProgramFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Records what the settings do to the clock; the view switch behaves as the clock's does.
class FakeClock : public NullClockWindow {
public:
    quint8 viewMode() const override { return mode; }
    void setViewMode(quint8 value) override { mode = value; }
    // As with the real clock, switching to the view already in force does nothing. switches counts
    // only real changes, so tests can tell a switch from a plain set.
    void switchView(quint8 value) override
    {
        if (mode == value)
            return;
        mode = value;
        ++switches;
    }
    void clearAnalogPicture() override { hasFace = false; }
    void shapeAsAnalogClock() override
    {
        hasFace = true;
        // An analog face always gets the 96 by 96 size, so tests can tell that the face was
        // shaped.
        size = {96, 96};
    }
    void showTrayIcon(bool iconShown) override { trayIcon = iconShown; }
    void setClockVisible(bool visible) override { shown = visible; }
    QPoint position() const override { return pos; }
    void moveTo(const QPoint& value) override { pos = value; }
    void setWidth(int width) override { size.setWidth(width); }
    void setHeight(int height) override { size.setHeight(height); }
    void setVertSpace(int space) override { vertSpace = space; }
    void setHorisSpace(int space) override { horisSpace = space; }
    void setTimeFont(const QFont& value, TColor color) override
    {
        font = value;
        fontColor = color;
    }
    // A fixed text size of 50 by 13 pixels lets tests work out the sizes the settings derive: 13 +
    // spacing + 1 high and 50 + spacing + 1 wide.
    QSize timeTextSize() const override { return {50, 13}; }
    void setBackgroundColor(TColor color) override { background = color; }
    void tick() override { ++ticks; }

    // These starting values (mode 255, spacings -1, position 624,351) are ones no load sets by
    // itself, so they show which calls the settings made.
    quint8 mode = 255;
    int switches = 0;
    bool hasFace = false;
    QSize size{131, 97};
    bool trayIcon = false;
    bool shown = false;
    QPoint pos{624, 351};
    int vertSpace = -1;
    int horisSpace = -1;
    QFont font;
    TColor fontColor = 0;
    TColor background = 0;
    int ticks = 0;
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        // Each test gets its own config home in a temporary folder, so the autostart entry lives
        // there; TearDown puts the old value back.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    }

    void writeIni(const QByteArray& content) const { folder_.writeFile("L_Organizer.ini", content); }
    QString iniPath() const { return folder_.filePath("L_Organizer.ini"); }
    QByteArray ini() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A fresh clock with its live settings loaded, as the clock window's creation makes them,
    // and the dialog as opening it makes it.
    void create(bool readPosition = true)
    {
        // The old dialog is destroyed first, while the clock and settings it was built on still
        // exist.
        dialog_.reset();
        clock_ = std::make_unique<FakeClock>();
        settings_ = std::make_unique<LiveSettings>(*clock_);
        // With readPosition false, the stored Top and Left are skipped and the clock keeps its own
        // position.
        settings_->Load(readPosition);
        dialog_ = std::make_unique<TfrmSettings>(*clock_, *settings_);
    }

    // The members are declared so that the dialog is destroyed before the settings and the clock
    // it refers to.
    QTemporaryDir config_;
    QByteArray previousConfig_;
    ProgramFolderFixture folder_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<FakeClock> clock_;
    std::unique_ptr<LiveSettings> settings_;
    std::unique_ptr<TfrmSettings> dialog_;
};

TEST_F(SettingsTest, WithoutAFileTheDefaultsApplyAndExitWritesViewAndPosition)
{
    create();
    // Without a file the defaults apply: the analog view (mode 3) with its face, a shown clock, no
    // tray icon, spacings 3 and 7, and the default font and colours. Nothing is written and no
    // message appears.
    EXPECT_EQ(clock_->mode, 3);
    EXPECT_TRUE(clock_->hasFace);
    EXPECT_EQ(clock_->size, QSize(96, 96));
    EXPECT_EQ(clock_->pos, QPoint(0, 0));
    EXPECT_TRUE(clock_->shown);
    EXPECT_FALSE(clock_->trayIcon);
    EXPECT_EQ(clock_->switches, 0);
    EXPECT_EQ(clock_->vertSpace, 3);
    EXPECT_EQ(clock_->horisSpace, 7);
    EXPECT_EQ(clock_->font.family(), "MS Sans Serif");
    EXPECT_EQ(clock_->font.pointSize(), 8);
    EXPECT_TRUE(clock_->font.bold());
    EXPECT_FALSE(clock_->font.italic());
    EXPECT_EQ(clock_->fontColor, RGBColor(0, 0, 128));
    EXPECT_EQ(clock_->background, RGBColor(186, 252, 191));
    // The font button shows the clock's own font.
    EXPECT_EQ(dialog_->btnSelectFont->font(), clock_->font);
    EXPECT_TRUE(dialog_->rbAnalogClock->isChecked());
    EXPECT_FALSE(dialog_->cbAutorun->isChecked());
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(dialogs_.shown().isEmpty());

    // Saving the view alone creates the file with the view and the position; the analog view is
    // stored as 4.
    settings_->SaveView();
    EXPECT_EQ(ini(), QByteArray("[General]\nProgramView=4\n[Clock]\nTop=0\nLeft=0\n"));
}

TEST_F(SettingsTest, StoredViewModes)
{
    struct Case {
        const char* stored;
        quint8 mode;
        bool trayIcon;
        // A pointer to a member of the dialog, naming the radio button that must be checked.
        QRadioButton* TfrmSettings::*choice;
    } cases[] = {
        {"1", 0, true, &TfrmSettings::rbSysTrayIcon},  {"3", 2, false, &TfrmSettings::rbFreeClock},
        {"2", 3, false, &TfrmSettings::rbAnalogClock}, {"4", 3, false, &TfrmSettings::rbAnalogClock},
        {"0", 3, false, &TfrmSettings::rbAnalogClock}, {"5", 3, false, &TfrmSettings::rbAnalogClock},
        {"x", 3, false, &TfrmSettings::rbAnalogClock}, {"0x3", 2, false, &TfrmSettings::rbFreeClock},
    };
    // Stored 1 gives the tray (mode 0, icon shown, clock hidden), and 3 gives the free clock (mode
    // 2). The values 2, 4, 0, 5 and the non-number x give the analog clock (mode 3). 0x3 reads as
    // 3, and loading never counts as a switch.
    for (const Case& c : cases) {
        writeIni(QByteArray("[General]\nProgramView=") + c.stored + "\n");
        create();
        EXPECT_EQ(clock_->mode, c.mode) << c.stored;
        EXPECT_EQ(clock_->trayIcon, c.trayIcon) << c.stored;
        EXPECT_EQ(clock_->shown, !c.trayIcon) << c.stored;
        EXPECT_EQ(clock_->hasFace, c.mode == 3) << c.stored;
        EXPECT_TRUE((dialog_.get()->*c.choice)->isChecked()) << c.stored;
        EXPECT_EQ(clock_->switches, 0) << c.stored;
    }
}

TEST_F(SettingsTest, PositionIsKeptOnTheScreen)
{
    // The screen is fixed at 1920 by 1080, so the limits in the cases are known.
    Screen::setGeometryForTests(QRect(0, 0, 1920, 1080));
    struct Case {
        const char* top;
        const char* left;
        QPoint position;
    } cases[] = {
        {"5000", "10", {10, 1030}}, {"1080", "1920", {1920, 1080}}, {"1081", "5000", {100, 1030}},
        {"0", "-6", {0, 0}},        {"0", "-5", {-5, 0}},           {"-200", "0", {0, -200}},
    };
    // Per the cases, a top beyond 1080 becomes 1030 and a left beyond 1920 becomes 100, while
    // values equal to the screen size stay. A left of -5 stays but -6 gives 0, and a top of -200
    // stays.
    for (const Case& c : cases) {
        writeIni(QByteArray("[Clock]\nTop=") + c.top + "\nLeft=" + c.left + "\n");
        create();
        EXPECT_EQ(clock_->pos, c.position) << c.top << " " << c.left;
    }
    // Without reading the position, the clock keeps its starting point.
    create(false);
    EXPECT_EQ(clock_->pos, QPoint(624, 351));
}

TEST_F(SettingsTest, SpacingIsClampedByTheSpinEdits)
{
    struct Case {
        const char* vert;
        const char* horis;
        int vertSpace;
        int horisSpace;
    } cases[] = {{"40", "-3", 15, 0}, {"15", "25", 15, 25}, {"-1", "26", 0, 25}, {"x", "", 3, 7}};
    // Vertical spacing is held to 0..15 and horizontal spacing to 0..25, in the clock and the spin
    // boxes alike. Unreadable or empty values give the defaults 3 and 7.
    for (const Case& c : cases) {
        writeIni(QByteArray("[Clock]\nVertSpace=") + c.vert + "\nHorisSpace=" + c.horis + "\n");
        create();
        EXPECT_EQ(clock_->vertSpace, c.vertSpace) << c.vert;
        EXPECT_EQ(dialog_->seVertSpace->value(), c.vertSpace) << c.vert;
        EXPECT_EQ(clock_->horisSpace, c.horisSpace) << c.horis;
        EXPECT_EQ(dialog_->seHorisSpase->value(), c.horisSpace) << c.horis;
    }
}

TEST_F(SettingsTest, FontStyleFromBoldAndItalic)
{
    struct Case {
        const char* bold;
        const char* italic;
        bool isBold;
        bool isItalic;
    } cases[] = {{"0", "1", false, true}, {"7", "0", true, false}, {"1", "1", true, true},
                 {"0", "0", false, false}, {"x", "x", true, false}};
    // Any non-zero FontBold is bold, and an unreadable one is bold too; an unreadable FontItalic
    // is upright. Colours are read with red in the low byte: FontColor=0xFF is pure red and
    // Color=$FF00 is pure green, so both hex prefixes are accepted.
    for (const Case& c : cases) {
        writeIni(QByteArray("[Clock]\nFontBold=") + c.bold + "\nFontItalic=" + c.italic
                 + "\nFontName=DejaVu Sans\nFontSize=14\nFontColor=0xFF\nColor=$FF00\n");
        create();
        EXPECT_EQ(clock_->font.bold(), c.isBold) << c.bold << c.italic;
        EXPECT_EQ(clock_->font.italic(), c.isItalic) << c.bold << c.italic;
        EXPECT_EQ(clock_->font.family(), "DejaVu Sans");
        EXPECT_EQ(clock_->font.pointSize(), 14);
        EXPECT_EQ(clock_->fontColor, RGBColor(255, 0, 0));
        EXPECT_EQ(clock_->background, RGBColor(0, 255, 0));
    }
}

// A font of thousands of points costs hundreds of megabytes: sizes beyond the limit are brought
// within it, a font name beyond its limit gives the default, and each is said on standard error.
TEST_F(SettingsTest, FontValuesBeyondTheLimitsAreClampedAndSaid)
{
    // One character over the font name limit.
    const QByteArray longName(ClockSettings::MaxFontNameLength + 1, 'F');
    struct Case {
        QByteArray stored;
        int points;
        int pixels;
        QString family;
        bool said;
    } cases[] = {
        {"FontName=DejaVu Sans\nFontSize=5000", ClockSettings::MaxFontSize, -1, "DejaVu Sans", true},
        {"FontName=DejaVu Sans\nFontSize=-5000", -1, ClockSettings::MaxFontSize, "DejaVu Sans", true},
        {"FontName=DejaVu Sans\nFontSize=200", 200, -1, "DejaVu Sans", false},
        {"FontSize=12\nFontName=" + longName, 12, -1, "MS Sans Serif", true},
    };
    // A size of 5000 points is cut to the maximum. A negative size is taken as pixels, so -5000
    // becomes the maximum in pixels with no point size (-1). A size of 200 is within the limit and
    // is not reported. A name over the limit falls back to the default family.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.left(30).toStdString());
        writeIni("[Clock]\n" + c.stored + "\n");
        ::testing::internal::CaptureStderr();
        create();
        // What the load wrote to standard error; the check looks only for the words out of range.
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(clock_->font.pointSize(), c.points);
        EXPECT_EQ(clock_->font.pixelSize(), c.pixels);
        EXPECT_EQ(clock_->font.family(), c.family);
        EXPECT_EQ(said.find("out of range") != std::string::npos, c.said) << said;
    }
}

TEST_F(SettingsTest, FullSaveWritesEveryKeyInOrderAndKeepsTheRest)
{
    writeIni("; mine\n[General]\nOther=kept\n");
    create();
    CurrentLanguage = "Deutsch";
    // The clock's position is changed after loading, which shows that the save reads it from the
    // clock.
    clock_->pos = {12, 34};
    dialog_->SaveSettings();
    // Existing comment lines and keys stay in place, and the settings' keys follow in a fixed
    // order per section. Colours are written as decimal numbers with red in the low byte, so 186,
    // 252, 191 becomes 12582074.
    EXPECT_EQ(ini(), QByteArray("; mine\n[General]\nOther=kept\nProgramView=4\nLanguage=Deutsch\n"
                                "ReminderSound=1\nReminderNotification=0\nPostponeMorning=09:00\nBirthdayNotice=0\n"
                                "[Clock]\nTop=34\nLeft=12\nColor=12582074\nVertSpace=3\nHorisSpace=7\n"
                                "FontName=MS Sans Serif\nFontSize=8\nFontColor=8388608\nFontBold=1\n"
                                "FontItalic=0\n[Synchronisation]\nServer=\nUser=\nTrustedCertificates=\nInterval=15\n"
                                "CollectionNames=\nCollections=\n"));
}

TEST_F(SettingsTest, OkInTheTrayModeLeavesThePositionAlone)
{
    writeIni("[General]\nProgramView=1\n[Clock]\nTop=40\nLeft=50\n");
    create();
    clock_->pos = {1, 2};
    // In the tray view, OK writes neither the moved position (1, 2) nor another view; the stored
    // Top and Left stay.
    dialog_->btnOK->click();
    EXPECT_EQ(Profile::readInt(iniPath(), "General", "ProgramView", 0), 1);
    EXPECT_EQ(Profile::readInt(iniPath(), "Clock", "Top", 0), 40);
    EXPECT_EQ(Profile::readInt(iniPath(), "Clock", "Left", 0), 50);
}

TEST_F(SettingsTest, AutorunPointingElsewhereReadsOffAndOkRewritesOrDeletesIt)
{
    QDir().mkpath(config_.filePath("autostart"));
    QFile entry(Autorun::entryPath());
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // An autostart entry that starts another path reads as off.
    entry.write("[Desktop Entry]\nExec=/somewhere/else/L_Organizer\n");
    entry.close();
    create();
    EXPECT_FALSE(dialog_->cbAutorun->isChecked());
    dialog_->cbAutorun->setChecked(true);
    // OK with the box ticked rewrites the entry so that it reads as on; OK with the box unticked
    // removes the file.
    dialog_->btnOK->click();
    EXPECT_TRUE(Autorun::isOn());
    create();
    EXPECT_TRUE(dialog_->cbAutorun->isChecked());
    dialog_->cbAutorun->setChecked(false);
    dialog_->btnOK->click();
    EXPECT_FALSE(QFile::exists(Autorun::entryPath()));
}

TEST_F(SettingsTest, ReminderAlertsDefaultToSoundWithoutNotificationAndOkStoresThem)
{
    struct Case {
        QByteArray general;
        bool sound;
        bool notify;
    } cases[] = {
        {"ProgramView=4\n", true, false},  // a file from before these keys
        {"ReminderSound=0\nReminderNotification=1\n", false, true},
        {"ReminderSound=7\nReminderNotification=x\n", true, false},
    };
    // Without the keys, sound is on and notification is off; a ReminderSound of 7 and a
    // ReminderNotification of x give the same result as no keys.
    for (const Case& c : cases) {
        writeIni("[General]\n" + c.general);
        create();
        EXPECT_EQ(dialog_->chbSound->isChecked(), c.sound) << c.general.constData();
        EXPECT_EQ(dialog_->chbNotify->isChecked(), c.notify) << c.general.constData();
    }

    writeIni("[General]\nProgramView=4\n");
    create();
    dialog_->chbSound->setChecked(false);
    dialog_->chbNotify->setChecked(true);
    // Cancel puts both boxes back to the stored values and writes nothing.
    dialog_->btnCancel->click();
    EXPECT_TRUE(dialog_->chbSound->isChecked());
    EXPECT_FALSE(dialog_->chbNotify->isChecked());
    EXPECT_EQ(ini(), "[General]\nProgramView=4\n");
    dialog_->chbSound->setChecked(false);
    dialog_->chbNotify->setChecked(true);
    dialog_->btnOK->click();
    EXPECT_EQ(Profile::readInt(iniPath(), "General", "ReminderSound", -1), 0);
    EXPECT_EQ(Profile::readInt(iniPath(), "General", "ReminderNotification", -1), 1);
}

// The morning "tomorrow" postpones to: 09:00 unless the file holds a time of day; OK stores it.
TEST_F(SettingsTest, TheMorningOfTomorrowDefaultsToNineAndOkStoresIt)
{
    const std::pair<QByteArray, QTime> cases[] = {
        {"ProgramView=4\n", QTime(9, 0)},
        {"PostponeMorning=07:30\n", QTime(7, 30)},
        {"PostponeMorning=25:99\n", QTime(9, 0)},
        {"PostponeMorning=soon\n", QTime(9, 0)},
    };
    // A time that is out of range, such as 25:99, or text that is not a time falls back to 09:00.
    for (const auto& [general, morning] : cases) {
        writeIni("[General]\n" + general);
        create();
        EXPECT_EQ(dialog_->dtpMorning->time(), morning) << general.constData();
    }
    dialog_->dtpMorning->setTime(QTime(6, 45));
    dialog_->btnOK->click();
    // OK stores the chosen time in hh:mm form.
    EXPECT_EQ(Profile::readString(iniPath(), "General", "PostponeMorning", {}), "06:45");
}

// The days of notice before a birthday: 0 unless the file holds 0 to 365; OK stores them.
TEST_F(SettingsTest, BirthdaysAreAnnouncedOnTheDayUnlessNoticeIsChosen)
{
    const std::pair<QByteArray, int> cases[] = {
        {"ProgramView=4\n", 0}, {"BirthdayNotice=3\n", 3}, {"BirthdayNotice=366\n", 0}, {"BirthdayNotice=-1\n", 0}};
    // 366 and -1 lie outside 0..365, so both give 0.
    for (const auto& [general, days] : cases) {
        writeIni("[General]\n" + general);
        create();
        EXPECT_EQ(dialog_->seBirthdayNotice->value(), days) << general.constData();
    }
    dialog_->seBirthdayNotice->setClampedValue(7);
    dialog_->btnOK->click();
    EXPECT_EQ(Profile::readInt(iniPath(), "General", "BirthdayNotice", -1), 7);
}

TEST_F(SettingsTest, AnInaccessibleFileIsReportedAndNothingElseHappens)
{
    // A folder at the ini file's path makes the file unreadable.
    QDir().mkdir(iniPath());
    create();
    ASSERT_EQ(dialogs_.shown().size(), 1);
    // No language yet: the key itself, and where the file is.
    EXPECT_EQ(dialogs_.shown()[0].text, QStringLiteral("ErrorOnLoad (%1)").arg(iniPath()));
    EXPECT_EQ(dialogs_.shown()[0].icon, Dialogs::Icon::Warning);
    // The clock keeps its starting values, so none of the settings was applied.
    EXPECT_EQ(clock_->mode, 255);
    EXPECT_EQ(clock_->vertSpace, -1);
    // The program is asked to end with a failure status. (The guard only bounds a broken run.)
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    // The event loop ends with status 1, so the load asked the application to exit with that
    // status; the guard's 99 would fail here.
    EXPECT_EQ(QCoreApplication::exec(), 1);

    // Once languages are loaded, a failed save is reported in words that name the config file.
    folder_.copyShipped("Languages");
    CurrentLanguage = "English";
    dialog_->SaveSettings();
    ASSERT_EQ(dialogs_.shown().size(), 2);
    EXPECT_TRUE(dialogs_.shown()[1].text.contains("the config file")) << dialogs_.shown()[1].text.toStdString();
}

TEST_F(SettingsTest, FontAndColourDialogsActAtOnceAndCancelChangesNothing)
{
    create();
    clock_->mode = 2;
    QFont chosen("DejaVu Serif", 20);
    chosen.setItalic(true);
    // The scripted font dialog will return this font and colour.
    dialogs_.chooseFont({chosen, QColor(10, 20, 30)});
    dialog_->btnSelectFont->click();
    ASSERT_EQ(dialogs_.fontsOffered().size(), 1);
    // The font dialog was offered the current font.
    EXPECT_EQ(dialogs_.fontsOffered()[0].font.family(), "MS Sans Serif");
    EXPECT_EQ(clock_->font.family(), "DejaVu Serif");
    EXPECT_EQ(clock_->fontColor, RGBColor(10, 20, 30));
    EXPECT_EQ(dialog_->btnSelectFont->font().family(), "DejaVu Serif");
    // No choice is queued, so the second dialog counts as cancelled and the font stays.
    dialog_->btnSelectFont->click();  // cancelled
    EXPECT_EQ(clock_->font.family(), "DejaVu Serif");

    dialogs_.chooseColor(QColor(1, 2, 3));
    dialog_->btnSelectColor->click();
    // The colour dialog starts from the current background, and the chosen colour reaches the
    // clock and the live settings at once.
    EXPECT_EQ(dialogs_.colorsOffered()[0], QColor(186, 252, 191));
    EXPECT_EQ(clock_->background, RGBColor(1, 2, 3));
    EXPECT_EQ(settings_->color(), RGBColor(1, 2, 3));
}

TEST_F(SettingsTest, CancelRestoresTheStoredFontWithTheStyleRule)
{
    struct Case {
        const char* bold;
        const char* italic;
        bool isBold;
        bool isItalic;
    } cases[] = {{"1", "0", true, false}, {"1", "1", true, true}, {"0", "0", false, true}, {"0", "1", false, true}};
    for (const Case& c : cases) {
        writeIni(QByteArray("[Clock]\nFontName=DejaVu Sans\nFontSize=11\nFontColor=255\nFontBold=") + c.bold
                 + "\nFontItalic=" + c.italic + "\n");
        create();
        QFont chosen("DejaVu Serif", 20);
        chosen.setItalic(true);
        dialogs_.chooseFont({chosen, QColor(10, 20, 30)});
        dialog_->btnSelectFont->click();
        // After a font choice, Cancel brings back the stored family, size, colour and the style
        // each case lists, and the clock ticks once.
        dialog_->btnCancel->click();
        EXPECT_EQ(clock_->font.family(), "DejaVu Sans");
        EXPECT_EQ(clock_->font.pointSize(), 11);
        EXPECT_EQ(clock_->fontColor, 255u);
        EXPECT_EQ(clock_->font.bold(), c.isBold) << c.bold << c.italic;
        EXPECT_EQ(clock_->font.italic(), c.isItalic) << c.bold << c.italic;
        EXPECT_EQ(clock_->ticks, 1);
    }
}

TEST_F(SettingsTest, CancelReturnsToTheStoredView)
{
    writeIni("[General]\nProgramView=3\n");
    create();
    // Choosing the analog clock applies at once. Cancel then returns to the stored free clock and
    // drops the face.
    dialog_->rbAnalogClock->setChecked(true);
    EXPECT_EQ(clock_->mode, 3);
    dialog_->btnCancel->click();
    EXPECT_EQ(clock_->mode, 2);
    EXPECT_FALSE(clock_->hasFace);
    EXPECT_TRUE(dialog_->rbFreeClock->isChecked());

    writeIni("");  // no ProgramView: the analog clock stays
    create();
    dialog_->btnCancel->click();
    EXPECT_EQ(clock_->mode, 3);
    EXPECT_TRUE(clock_->shown);
}

TEST_F(SettingsTest, ChoosingTheViewInForceDoesNothing)
{
    create();
    // The default view is already analog, so checking it again is no switch; choosing the free
    // clock is one.
    dialog_->rbAnalogClock->setChecked(true);
    EXPECT_EQ(clock_->switches, 0);
    dialog_->rbFreeClock->setChecked(true);
    EXPECT_EQ(clock_->mode, 2);
    EXPECT_EQ(clock_->switches, 1);
}

TEST_F(SettingsTest, TypedSpacingAppliesAtOnceAndIsClampedOnLeaving)
{
    create();
    clock_->mode = 2;
    SpinEdit* box = dialog_->seVertSpace;
    box->selectAll();
    // Typed digits apply at once, even beyond the limit of 15; the free clock's height becomes 13
    // + 20 + 1 = 34.
    QTest::keyClicks(box, "20");
    EXPECT_EQ(clock_->vertSpace, 20);
    EXPECT_EQ(clock_->size.height(), 13 + 20 + 1);
    QFocusEvent leave(QEvent::FocusOut);
    // Leaving the box clamps the value to 15 and applies that.
    QCoreApplication::sendEvent(box, &leave);
    EXPECT_EQ(box->text(), "15");
    EXPECT_EQ(clock_->vertSpace, 15);

    box->selectAll();
    // A lone minus sign counts as 0 while typed, and letters cannot be typed.
    QTest::keyClicks(box, "-");
    EXPECT_EQ(clock_->vertSpace, 0);
    QTest::keyClicks(box, "x");  // not typable
    EXPECT_EQ(box->text(), "-");

    dialog_->seHorisSpase->selectAll();
    QTest::keyClicks(dialog_->seHorisSpase, "9");
    EXPECT_EQ(clock_->horisSpace, 9);
    // The width becomes 50 + 9 + 1 = 60.
    EXPECT_EQ(clock_->size.width(), 50 + 9 + 1);
}

TEST_F(SettingsTest, LanguageChoiceTranslatesAndCancelRestoresTheStoredOne)
{
    folder_.writeFile("Languages/English.lng", "[frmSettings]\nbtnOK.Caption=OK\nlbView=View\n");
    folder_.writeFile("Languages/Deutsch.lng", "[frmSettings]\nbtnOK.Caption=Übernehmen\nlbView=Ansicht\n");
    writeIni("[General]\nLanguage=English\n");
    create();
    // Loads the language named in the file, translates the dialog and fills the language box, as
    // opening the dialog does.
    LoadLanguage(true);
    TranslateForm(dialog_.get());
    dialog_->PrepareToOpen();
    EXPECT_EQ(dialog_->cbLang->currentText(), "English");

    // Editing the box's text is enough to switch the language and translate the dialog again.
    dialog_->cbLang->setEditText("Deutsch");
    EXPECT_EQ(CurrentLanguage, "Deutsch");
    EXPECT_EQ(dialog_->btnOK->text(), QString::fromUtf8("Übernehmen"));
    EXPECT_EQ(dialog_->lbView->text(), "Ansicht");

    // Cancel restores the stored language and its texts, and the file still names English.
    dialog_->btnCancel->click();
    EXPECT_EQ(CurrentLanguage, "English");
    EXPECT_EQ(dialog_->btnOK->text(), "OK");
    EXPECT_EQ(dialog_->lbView->text(), "View");
    EXPECT_EQ(Profile::readString(iniPath(), "General", "Language", ""), "English");
}

TEST_F(SettingsTest, LanguageFilesThatSetTheLanguageBoxDoNotChainLanguageChanges)
{
    // Each language file sets the language box to the other language.
    folder_.writeFile("Languages/English.lng", "[frmSettings]\ncbLang.Text=Deutsch\nlbView=View\n");
    folder_.writeFile("Languages/Deutsch.lng", "[frmSettings]\ncbLang.Text=English\nlbView=Ansicht\n");
    create();
    CurrentLanguage = "English";
    // Translating with English sets the box to Deutsch and switches the language, but the dialog
    // is not translated again: lbView keeps the English text, so the two files cannot keep
    // switching each other.
    TranslateForm(dialog_.get());
    EXPECT_EQ(CurrentLanguage, "Deutsch");
    EXPECT_EQ(dialog_->lbView->text(), "View");

    // The box now shows what the German file put there; a choice by the user still counts.
    EXPECT_EQ(dialog_->cbLang->currentText(), "English");
    dialog_->cbLang->setEditText("Deutsch");
    EXPECT_EQ(CurrentLanguage, "Deutsch");
    EXPECT_EQ(dialog_->lbView->text(), "Ansicht");
}

TEST_F(SettingsTest, TheLanguageListIsFilledAfreshWithoutTouchingTheText)
{
    // Empty language files are enough for the list.
    folder_.writeFile("Languages/English.lng", "");
    folder_.writeFile("Languages/Deutsch.lng", "");
    create();
    dialog_->PrepareToOpen();
    CurrentLanguage = "English";
    dialog_->cbLang->setEditText("English");
    // Opening the popup fills the list from the folder, with each language once, and the typed
    // text stays.
    dialog_->cbLang->showPopup();
    QStringList items;
    for (int i = 0; i < dialog_->cbLang->count(); ++i)
        items.append(dialog_->cbLang->itemText(i));
    items.sort();
    EXPECT_EQ(items, QStringList({"Deutsch", "English"}));
    EXPECT_EQ(dialog_->cbLang->currentText(), "English");
    dialog_->cbLang->hidePopup();
}

TEST_F(SettingsTest, TheShippedLanguagesNameRealComponentsOfTheDialog)
{
    folder_.copyShipped("Languages");
    create();
    for (const char* language : {"English", "Deutsch"}) {
        CurrentLanguage = language;
        // Each key of the shipped frmSettings section must either name a child object by the part
        // before its first dot or be Caption.
        for (const Profile::Entry& entry : Profile::readSection(LanguageFilePath(), "frmSettings")) {
            const QString component = entry.first.section('.', 0, 0);
            EXPECT_TRUE(component == "Caption" || dialog_->findChild<QObject*>(component))
                << language << " " << entry.first.toStdString();
        }
    }
    CurrentLanguage = "Deutsch";
    TranslateForm(dialog_.get());
    EXPECT_EQ(dialog_->windowTitle(), "Einstellungen");
    EXPECT_EQ(dialog_->btnCancel->text(), "Abbrechen");
    EXPECT_EQ(dialog_->cbAutorun->text(), "Programm beim Anmelden starten");
    // The third entry of the settings list.
    EXPECT_EQ(dialog_->lbxSettings->item(2)->text(), "Sprache");
}

TEST(LanguageList, NamesTheLngEntriesOfTheFolder)
{
    QTemporaryDir dir;
    // Only the names Deutsch, English and old are expected: readme.txt and the upper-case
    // ENGLISH.LNG give none, and old.lng.bak gives old.
    for (const char* name : {"English.lng", "Deutsch.lng", "readme.txt", "ENGLISH.LNG", "old.lng.bak"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names = LanguageNames(dir.path());
    names.sort();
    EXPECT_EQ(names, QStringList({"Deutsch", "English", "old"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(LanguageNames(dir.filePath("missing")).isEmpty());
}

}  // namespace
