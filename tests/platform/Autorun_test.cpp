/*
 * Checks the autostart entry that Autorun keeps under XDG_CONFIG_HOME/autostart: where it lives,
 * that setOn writes and removes it, that isOn holds only for an entry whose Exec names this
 * program, which command an install's entry names, and how execValue and programOf quote and
 * unquote a path. The fixture points XDG_CONFIG_HOME at a fresh temporary folder for each test, so
 * no entry reaches the user's own configuration. InstalledLayout builds a fake install prefix and
 * makes ProgramFolder take its file as the running executable, so launchCommand can be tested
 * against a command linked in bin/.
 */
#include "core/ProgramFolder.h"
#include "platform/Autorun.h"
#include "platform/Profile.h"
#include "tests/support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class AutorunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the override so TearDown can put the variable back for the tests that
        // follow.
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", previous_); }

    // Writes a minimal entry by hand, not through setOn, so isOn can be tested against entries it
    // did not write; the autostart folder is made first because a fresh temporary config has none.
    void writeEntry(const QByteArray& exec) const
    {
        QDir().mkpath(config_.filePath("autostart"));
        QFile file(Autorun::entryPath());
        // An ASSERT in a void helper ends only the helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    }

    QTemporaryDir config_;
    QByteArray previous_;
    ProgramFolderFixture folder_;
};

TEST_F(AutorunTest, TheEntryLivesInTheConfiguredAutostartFolder)
{
    EXPECT_EQ(Autorun::entryPath(), config_.path() + "/autostart/Larkspur Organizer.desktop");
}

TEST_F(AutorunTest, OnWritesAnEntryForThisExecutableAndOffRemovesIt)
{
    EXPECT_FALSE(Autorun::isOn());
    Autorun::setOn(true);
    EXPECT_TRUE(Autorun::isOn());
    Autorun::setOn(false);
    EXPECT_FALSE(QFile::exists(Autorun::entryPath()));
    EXPECT_FALSE(Autorun::isOn());
    // Turning off when there is no entry left must not throw.
    EXPECT_NO_THROW(Autorun::setOn(false));
}

TEST_F(AutorunTest, AnEntryForAnotherProgramReadsAsOff)
{
    // self is the exact Exec value setOn writes for this executable; every case below differs from
    // it (another program, an added argument, one extra character, nothing at all), so each must
    // read as off.
    const QByteArray self = Autorun::execValue(ProgramFolder::executablePath()).toUtf8();
    const QByteArray cases[] = {"/usr/bin/other", self + " --minimised", self + "x", ""};
    for (const QByteArray& exec : cases) {
        writeEntry(exec);
        EXPECT_FALSE(Autorun::isOn()) << exec.constData();
    }
    // The same file is overwritten on each pass, so this last write is the only entry when isOn is
    // asked.
    writeEntry(self);
    EXPECT_TRUE(Autorun::isOn());
}

// A prefix laid out as an install makes it: the program folder under lib/, the command in bin/.
class InstalledLayout {
public:
    // Makes prefix/lib/<folderName>/L_Organizer as an empty file and an empty prefix/bin, and
    // registers the file as the executable; bin/ holds no command until linkCommandTo.
    explicit InstalledLayout(const QString& folderName = "larkspur-organizer",
                             const QString& prefixName = "prefix")
    {
        prefix_ = dir_.filePath(prefixName);
        executable_ = prefix_ + "/lib/" + folderName + "/L_Organizer";
        QDir().mkpath(prefix_ + "/lib/" + folderName);
        QDir().mkpath(prefix_ + "/bin");
        QFile file(executable_);
        file.open(QIODevice::WriteOnly);
        ProgramFolder::setExecutablePathForTests(executable_);
    }
    QString command() const { return prefix_ + "/bin/larkspur-organizer"; }
    QString executable() const { return executable_; }
    // Makes a symbolic link; a relative target is resolved from bin/, so "../lib/..." reaches the
    // program folder.
    void linkCommandTo(const QString& target) const { QFile::link(target, command()); }

private:
    QTemporaryDir dir_;
    QString prefix_;
    QString executable_;
};

TEST_F(AutorunTest, FromAnInstallTheEntryNamesTheInstalledCommand)
{
    {
        const InstalledLayout install;
        install.linkCommandTo("../lib/larkspur-organizer/L_Organizer");
        EXPECT_EQ(Autorun::launchCommand(), install.command());
        Autorun::setOn(true);
        EXPECT_EQ(Profile::readString(Autorun::entryPath(), "Desktop Entry", "Exec", {}), install.command());
        EXPECT_EQ(Profile::readString(Autorun::entryPath(), "Desktop Entry", "Icon", {}), "larkspur-organizer");
        EXPECT_TRUE(Autorun::isOn());
        // An entry naming the executable itself, rather than the command, still reads as on.
        writeEntry(install.executable().toUtf8());  // written before the install had a command
        EXPECT_TRUE(Autorun::isOn());
    }
    {
        const InstalledLayout install;
        // A command that links to some other program is ignored, and the entry names the
        // executable.
        install.linkCommandTo("/usr/bin/env");
        EXPECT_EQ(Autorun::launchCommand(), install.executable());
    }
    {
        const InstalledLayout install;
        EXPECT_EQ(Autorun::launchCommand(), install.executable());
    }
    {
        // Here the link does reach the executable, but the program folder is named dist, and the
        // executable is still what the entry names.
        const InstalledLayout buildFolder("dist");
        QFile::link("../lib/dist/L_Organizer", buildFolder.command());
        EXPECT_EQ(Autorun::launchCommand(), buildFolder.executable());
    }
}

TEST_F(AutorunTest, TheEntryIsAValidDesktopEntryWhateverThePath)
{
    // The second prefix holds spaces, double quotes, a dollar sign, a semicolon and a percent
    // sign, all of which need escaping in an Exec value.
    for (const QString prefixName : {"prefix", "my \"odd\" $prefix; 100%"}) {
        const InstalledLayout install("larkspur-organizer", prefixName);
        install.linkCommandTo("../lib/larkspur-organizer/L_Organizer");
        Autorun::setOn(true);
        EXPECT_TRUE(Autorun::isOn()) << prefixName.toStdString();
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        // Needs desktop-file-validate on the PATH; exit code 0 with no output means no errors and
        // no warnings.
        validate.start("desktop-file-validate", {Autorun::entryPath()});
        ASSERT_TRUE(validate.waitForFinished()) << "desktop-file-validate is missing";
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
        EXPECT_EQ(validate.readAll(), "") << prefixName.toStdString();
    }
}

TEST(AutorunExec, PathsSurviveTheQuotingRules)
{
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/larkspur/L_Organizer", "/opt/larkspur/L_Organizer"},
        {"/home/me/My Apps/L_Organizer", "\"/home/me/My Apps/L_Organizer\""},
        {"/a/\"q\"/$HOME/x`y", "\"/a/\\\\\"q\\\\\"/\\\\$HOME/x\\\\`y\""},
        {"/a/back\\slash", "\"/a/back\\\\\\\\slash\""},
        {"/a/100%/p", "/a/100%%/p"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Autorun::execValue(c.program), c.exec) << c.program;
        EXPECT_EQ(Autorun::programOf(c.exec), c.program) << c.exec;
    }
    // An unclosed quote, or a value with more than one argument, gives no program.
    EXPECT_EQ(Autorun::programOf("\"/unclosed/quote"), "");
    EXPECT_EQ(Autorun::programOf("/two args"), "");
}

}  // namespace
