/*
 * Tests command-line handling at two levels. ParseCommandLine is checked on argument lists alone;
 * the fixture then runs the installed program as a child process through ProgramInstallation and
 * checks exit status, standard output and standard error. Imports and exports use a one-event
 * iCalendar text, once with no instance running and once with a running instance taking the work.
 * Rows reads the database file Ls.lsb through its own read-only sqlite connection, so the counts
 * do not depend on the program's own reading.
 */
#include "app/CommandLine.h"
#include "tests/support/ProgramProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

// Each option takes exactly its argument: a file for export and import, none for help and sync. A
// missing file, an extra argument, an unknown option or a bare file name gives Action::Wrong.
TEST(CommandLine, OptionsAreReadOrRefused)
{
    using Action = CommandLine::Action;
    const struct {
        QStringList arguments;
        Action action;
        QString file;
    } cases[] = {
        {{}, Action::Start, {}},
        {{"--help"}, Action::Help, {}},
        {{"--export", "all.ics"}, Action::Export, "all.ics"},
        {{"--import", "cards.vcf"}, Action::Import, "cards.vcf"},
        {{"--sync"}, Action::Sync, {}},
        {{"--sync", "now"}, Action::Wrong, {}},
        {{"--export"}, Action::Wrong, {}},
        {{"--import", "a.ics", "b.ics"}, Action::Wrong, {}},
        {{"--help", "me"}, Action::Wrong, {}},
        {{"--sing"}, Action::Wrong, {}},
        {{"all.ics"}, Action::Wrong, {}},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(parsed.file, c.file) << c.arguments.join(u' ').toStdString();
        // An error text is set exactly when the action is Wrong.
        EXPECT_EQ(parsed.error.isEmpty(), c.action != Action::Wrong) << c.arguments.join(u' ').toStdString();
    }
}

struct Finished {
    int status;
    QString out;
    QString err;
};

class CommandLineProgram : public ::testing::Test {
protected:
    // Waits up to 120000 ms, two minutes; the EXPECT records a timeout but still returns whatever
    // status and output were read.
    Finished Command(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(install.environment());
        process.start(install.executable(), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Writes into the installation folder and returns the full path for passing as an argument.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(install.folder()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Read by another connection, as the tests' own view of the file.
    int Rows(const char* sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QDir(install.folder()).filePath(QStringLiteral("Ls.lsb")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }

    ProgramInstallation install;
    // A complete calendar with one event whose UID is lunch@other, ending with CRLF line ends.
    const QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\n"
                                "BEGIN:VEVENT\r\nUID:lunch@other\r\nDTSTAMP:20250301T080000Z\r\nSUMMARY:Lunch with Ann\r\n"
                                "DTSTART:20300321T110000Z\r\nDTEND:20300321T120000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
};

TEST_F(CommandLineProgram, HelpListsTheOptionsAndAnUnknownOneEndsWithStatusTwo)
{
    const Finished help = Command({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--export FILE"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--import FILE"))) << help.out.toStdString();

    const Finished wrong = Command({QStringLiteral("--frobnicate")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Unknown option: --frobnicate"))) << wrong.err.toStdString();
}

// Without a running organizer: a broken file writes nothing and says why; a good one comes in
// once and goes out again.
TEST_F(CommandLineProgram, ImportAndExportWorkWithoutARunningOrganizer)
{
    const Finished broken = Command({QStringLiteral("--import"), Write(QStringLiteral("cut.ics"), calendar.left(120))});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("cut short"))) << broken.err.toStdString();
    EXPECT_EQ(Rows("SELECT Count(*) FROM ToDo"), 0);

    const QString file = Write(QStringLiteral("lunch.ics"), calendar);
    const Finished imported = Command({QStringLiteral("--import"), file});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("Plans: 1 new"))) << imported.out.toStdString();
    // Importing the same file again succeeds, and the count below stays at 1, so the event is not
    // stored twice.
    EXPECT_EQ(Command({QStringLiteral("--import"), file}).status, 0);
    EXPECT_EQ(Rows("SELECT Count(*) FROM ToDo WHERE Title = 'Lunch with Ann'"), 1);

    const QString exported = QDir(install.folder()).filePath(QStringLiteral("out.ics"));
    const Finished out = Command({QStringLiteral("--export"), exported});
    EXPECT_EQ(out.status, 0) << out.err.toStdString();
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The export carries both the summary and the UID taken from the imported file.
    EXPECT_TRUE(text.contains("SUMMARY:Lunch with Ann")) << text.constData();
    EXPECT_TRUE(text.contains("UID:lunch@other")) << text.constData();
}

// With the organizer running, it does the work itself.
TEST_F(CommandLineProgram, TheRunningOrganizerDoesTheWork)
{
    // The commands below are sent only once the instance is listening, so they reach it instead of
    // doing the work themselves.
    auto running = install.start();
    ASSERT_TRUE(install.waitUntilListening());
    const Finished imported = Command({QStringLiteral("--import"), Write(QStringLiteral("lunch.ics"), calendar)});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("Plans: 1 new"))) << imported.out.toStdString();
    EXPECT_EQ(Rows("SELECT Count(*) FROM ToDo WHERE Title = 'Lunch with Ann'"), 1);

    const Finished broken = Command({QStringLiteral("--import"), Write(QStringLiteral("no.ics"), "hello\r\n")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_FALSE(broken.err.isEmpty());
    // A failed import must leave the running instance alive.
    EXPECT_EQ(running->state(), QProcess::Running);

    running->terminate();
    ASSERT_TRUE(running->waitForFinished(60000));
    // Terminating the instance is expected to end it with status 0.
    EXPECT_EQ(running->exitCode(), 0);
}

}  // namespace
