/*
 * Checks ReadRegularFile, which gives a file's bytes in an optional when the path leads to a
 * regular file within a byte limit, and nothing otherwise. The fixture writes files into a
 * temporary directory. A symbolic link to a regular file is read through, while a link to a FIFO
 * is refused like the FIFO. Special files are made with POSIX calls: mkfifo for a pipe, and a
 * bound Unix socket, which leaves a socket file at its path.
 */
#include "core/RegularFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <QDir>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class ReadRegularFileTest : public ::testing::Test {
protected:
    // Resolves a name inside the temporary directory, so each file a test makes goes away with it.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& content) const
    {
        QFile file(path(name));
        // An ASSERT in a void helper returns from the helper only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTemporaryDir dir;
};

TEST_F(ReadRegularFileTest, ReadsARegularFileWhole)
{
    write("photo.jpg", "picture bytes");
    ASSERT_TRUE(QFile::link(path("photo.jpg"), path("link.jpg")));
    for (const char* name : {"photo.jpg", "link.jpg"})
        EXPECT_EQ(ReadRegularFile(path(name), 100), QByteArray("picture bytes")) << name;
    // An empty file gives an empty array, not nothing: zero bytes are within any limit.
    write("empty.jpg", {});
    EXPECT_EQ(ReadRegularFile(path("empty.jpg"), 100), QByteArray());
}

// A FIFO without a writer would block a reader for good; a device has no end; neither is opened.
TEST_F(ReadRegularFileTest, NeverOpensAnythingButARegularFile)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("fifo.jpg"), path("fifo-link.jpg")));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket.jpg"));
    // sun_path must also hold the terminating zero, which the zero-initialised address supplies;
    // hence the strict less-than.
    ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    // A missing file and an empty path are refused too. The 1 MiB limit is large enough that only
    // the kind of file decides.
    for (const QString& odd : {path("fifo.jpg"), path("fifo-link.jpg"), path("socket.jpg"), path("folder.jpg"),
                               path("missing.jpg"), QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"),
                               QString()})
        EXPECT_FALSE(ReadRegularFile(odd, 1 << 20).has_value()) << odd.toStdString();
    ::close(socket);
}

TEST_F(ReadRegularFileTest, RefusesAFileLargerThanAllowed)
{
    // 101 bytes against a limit of 100 is refused, but a limit of 101 takes it, so the limit is
    // inclusive.
    write("big.jpg", QByteArray(101, 'x'));
    EXPECT_FALSE(ReadRegularFile(path("big.jpg"), 100).has_value());
    EXPECT_EQ(ReadRegularFile(path("big.jpg"), 101)->size(), 101);
}

TEST_F(ReadRegularFileTest, AnUnreadableFileIsNothing)
{
    write("locked.jpg", "secret");
    // Only the owner's write bit is left, so reading the file needs privilege.
    QFile::setPermissions(path("locked.jpg"), QFileDevice::WriteOwner);
    // root reads it all the same; everyone else gets nothing.
    if (::geteuid() != 0)
        EXPECT_FALSE(ReadRegularFile(path("locked.jpg"), 100).has_value());
    else
        EXPECT_EQ(ReadRegularFile(path("locked.jpg"), 100), QByteArray("secret"));
}

}  // namespace
