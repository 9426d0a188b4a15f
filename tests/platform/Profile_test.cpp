/*
 * Tests Profile, the INI-style reader and writer: lookups ignore the case of section and key and
 * trim values, and integers read as decimal, as hex written 0x or $, or as the default. A write
 * changes one line or adds one, keeping comments, unknown keys, order and line ends, and it
 * replaces the file as a whole through FileReplace. FileReplace's test hook fails one chosen step,
 * so the tests can check that the old file survives byte for byte. Each test gets a fresh
 * temporary folder that holds test.ini.
 */
#include "platform/Profile.h"

#include "platform/FileReplace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("test.ini")); }

    void write(const QByteArray& content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A missing or unreadable file reads as empty.
    QByteArray content() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// A comment line, a padded key and value, an unknown key, a blank line, hex in both notations, a
// negative number, non-ASCII text and a value with trailing letters.
const QByteArray Sample = "; settings by hand\n"
                          "[General]\n"
                          "ProgramView=3\n"
                          "  Language =  Deutsch  \n"
                          "Unknown=kept\n"
                          "\n"
                          "[Clock]\n"
                          "Color=0xFF\n"
                          "Top=$10\n"
                          "Left=-6\n"
                          "FontName=Ümlaut Sans\n"
                          "Broken=12abc\n";

TEST_F(ProfileTest, ReadsNamesWithoutRegardToCaseAndTrimsValues)
{
    write(Sample);
    EXPECT_EQ(Profile::readString(path(), "general", "LANGUAGE", "English"), "Deutsch");
    EXPECT_EQ(Profile::readString(path(), "Clock", "fontname", ""), QString::fromUtf8("Ümlaut Sans"));
    // Language exists only in General, so the lookup in Clock falls back to the default.
    EXPECT_EQ(Profile::readString(path(), "Clock", "Language", "English"), "English");
    EXPECT_EQ(Profile::readString(path(), "Missing", "Key", "dflt"), "dflt");
}

TEST_F(ProfileTest, IntegersReadDecimalHexOrDefault)
{
    write(Sample);
    struct Case {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"General", "ProgramView", 3}, {"Clock", "Color", 255}, {"Clock", "Top", 16},
        {"Clock", "Left", -6},         {"Clock", "Broken", 42}, {"Clock", "FontName", 42},
        {"Clock", "Missing", 42},      {"Nowhere", "Top", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Profile::readInt(path(), c.section, c.key, 42), c.expected) << c.key;
}

// toInt gives nullopt for anything not wholly a number in range. Hex is taken as 32 unsigned bits:
// 0xFFFFFFFF gives -1, while 0x100000000 needs 33 bits and fails. Decimal must fit an int, so
// 2147483648 fails and -2147483648 does not.
TEST(ProfileToInt, Syntax)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"0", 0},           {"-17", -17},        {"+5", 5},          {"0x", std::nullopt},
        {"0X1f", 31},       {"$FF", 255},        {"0xFFFFFFFF", -1}, {"0x100000000", std::nullopt},
        {"2147483647", 2147483647},              {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},        {"", std::nullopt}, {"1 2", std::nullopt},
        {"abc", std::nullopt}, {"0xG", std::nullopt}, {"$", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Profile::toInt(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(ProfileTest, ReadSectionGivesEntriesInFileOrderFromTheFirstSectionOnly)
{
    // "a" matches [A] whatever its case, and only that first section counts, so the later [a] adds
    // nothing; the comment and the line without '=' are skipped, and "y = 2" is trimmed.
    write("[A]\nx=1\n;comment=no\nnot an entry\ny = 2\n[B]\nz=3\n[a]\nw=4\n");
    const QList<Profile::Entry> entries = Profile::readSection(path(), "a");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], Profile::Entry("x", "1"));
    EXPECT_EQ(entries[1], Profile::Entry("y", "2"));
}

TEST_F(ProfileTest, WritesKeepEverythingElseAndPlaceNewKeysAtTheEndOfTheirSection)
{
    write(Sample);
    // The padded line is rewritten whole as key=value, keeping the key's spelling from the file
    // ("Language"), not the case given in the call.
    Profile::writeString(path(), "GENERAL", "language", "English");
    // A new key goes after the section's last entry, before the blank line that ends it.
    Profile::writeInt(path(), "General", "Added", 7);
    Profile::writeInt(path(), "Clock", "Top", 20);
    // A missing section is added at the end of the file, with the key under it.
    Profile::writeString(path(), "New", "Key", "value");
    EXPECT_EQ(content(), QByteArray("; settings by hand\n"
                                    "[General]\n"
                                    "ProgramView=3\n"
                                    "Language=English\n"
                                    "Unknown=kept\n"
                                    "Added=7\n"
                                    "\n"
                                    "[Clock]\n"
                                    "Color=0xFF\n"
                                    "Top=20\n"
                                    "Left=-6\n"
                                    "FontName=Ümlaut Sans\n"
                                    "Broken=12abc\n"
                                    "[New]\n"
                                    "Key=value\n"));
}

TEST_F(ProfileTest, FirstWriteCreatesTheFileAndLineBreaksInValuesStayOnOneLine)
{
    // The line break in the value becomes a space so the value stays one line; the '=' in the
    // value is written as it is.
    Profile::writeString(path(), "General", "Language", "a\nb=c");
    EXPECT_EQ(content(), QByteArray("[General]\nLanguage=a b=c\n"));
}

TEST_F(ProfileTest, CrLfFilesKeepTheirLineEnds)
{
    // The line end is taken from the file, so the added line ends in \r\n as well.
    write("[General]\r\nA=1\r\n");
    Profile::writeInt(path(), "General", "B", 2);
    EXPECT_EQ(content(), QByteArray("[General]\r\nA=1\r\nB=2\r\n"));
}

TEST_F(ProfileTest, AWriteReplacesTheFileAsAWhole)
{
    write("[General]\nA=1\n");
    QFile before(path());
    // The old handle still reads the old contents after the write because a new file was renamed
    // over the path; only test.ini is left, with no temporary file beside it.
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));  // holds the old file's contents open
    Profile::writeInt(path(), "General", "A", 2);
    EXPECT_EQ(before.readAll(), QByteArray("[General]\nA=1\n"));
    EXPECT_EQ(content(), QByteArray("[General]\nA=2\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"test.ini"});
}

TEST_F(ProfileTest, AWriteThatCannotBeDoneThrows)
{
    // A folder in the file's place, and a path under a folder that does not exist, both throw.
    QDir(dir_.path()).mkdir(QStringLiteral("test.ini"));
    EXPECT_THROW(Profile::writeInt(path(), "General", "A", 2), std::runtime_error);
    EXPECT_THROW(Profile::writeInt(dir_.filePath(QStringLiteral("no/such/folder.ini")), "General", "A", 2),
                 std::runtime_error);
}

// A full disk may fail any step of a write: the old file stays byte for byte, no stray file is
// left beside it, and the error names the file and the reason.
TEST_F(ProfileTest, AWriteFailingAtAnyStepLeavesTheOldFileWhole)
{
    using FileReplace::Step;
    for (const Step step : {Step::Create, Step::Write, Step::Flush, Step::Close, Step::Rename}) {
        // Puts the step's number in any failure message, so the failing step can be told apart.
        SCOPED_TRACE(static_cast<int>(step));
        write(Sample);
        FileReplace::setFailureForTests(FileReplace::Failure{step, ENOSPC});
        std::string message;
        try {
            Profile::writeInt(path(), "Clock", "Left", 200);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        // Cleared before the checks, so the write after the loop shows a write works again once no
        // step fails.
        FileReplace::setFailureForTests(std::nullopt);
        EXPECT_EQ(content(), Sample);
        // QDir::Hidden as well, so a leftover temporary file would be seen even if its name began
        // with a dot.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
        EXPECT_NE(message.find(path().toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
    }
    Profile::writeInt(path(), "Clock", "Left", 200);
    EXPECT_EQ(Profile::readInt(path(), "Clock", "Left", 0), 200);
}

// A file that is there but cannot be read is never replaced by one holding the written key
// alone, nor is a FIFO opened (that would block for good).
TEST_F(ProfileTest, AWriteNeverReplacesAFileItCouldNotRead)
{
    write(Sample);
    QFile::setPermissions(path(), QFile::WriteOwner);
    // The owner has write permission only; only when the open really fails is the write expected
    // to throw and the file to stay whole.
    if (!QFile(path()).open(QIODevice::ReadOnly)) {  // root reads it anyway
        EXPECT_THROW(Profile::writeInt(path(), "Clock", "Left", 200), std::runtime_error);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(content(), Sample);
    }
    const QString fifo = dir_.filePath(QStringLiteral("fifo.ini"));
    // A named pipe: opening it for reading would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(Profile::canOpen(fifo));
    EXPECT_EQ(Profile::readString(fifo, "General", "Language", "English"), "English");
    EXPECT_THROW(Profile::writeInt(fifo, "Clock", "Left", 200), std::runtime_error);
    // The FIFO was not replaced by a regular file.
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
}

// The new file keeps the old one's permissions.
TEST_F(ProfileTest, AWriteKeepsThePermissions)
{
    write(Sample);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    Profile::writeInt(path(), "Clock", "Left", 200);
    // The User flags describe the current user, who owns the file here, so they match the two
    // Owner flags.
    EXPECT_EQ(QFile::permissions(path()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(ProfileTest, OnlyAFolderOrAnUnreadableFileCannotBeOpened)
{
    // A missing file can be opened, since a write creates it.
    EXPECT_TRUE(Profile::canOpen(path()));  // missing
    write("[General]\n");
    EXPECT_TRUE(Profile::canOpen(path()));
    QFile::setPermissions(path(), QFile::WriteOwner);
    EXPECT_EQ(Profile::canOpen(path()), QFile(path()).open(QIODevice::ReadOnly));  // root reads anyway
    EXPECT_FALSE(Profile::canOpen(dir_.path()));
}

}  // namespace
