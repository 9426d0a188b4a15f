/*
 * Tests SingleInstance, which takes a lock file named after its guard in XDG_RUNTIME_DIR to tell
 * whether it is the first instance. The fixture points that variable at a temporary folder and
 * restores it afterwards. Guards with other names do not block each other. The lock ends with the
 * object while its file stays behind. A lock file that cannot be made counts as a failure, not as
 * a second instance.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace {

class SingleInstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previous_); }

    QString lockPath(const QString& guard) const
    {
        // The guard name is percent-encoded, so "PREVINST:Guard" becomes "PREVINST%3AGuard.lock".
        return runtime_.filePath(QString::fromLatin1(QUrl::toPercentEncoding(guard)) + QStringLiteral(".lock"));
    }

    QTemporaryDir runtime_;
    QByteArray previous_;
};

TEST_F(SingleInstanceGuardTest, TheFirstHoldsTheLockUntilItEnds)
{
    auto first = std::make_unique<SingleInstance>(QStringLiteral("PREVINST:Guard"));
    EXPECT_TRUE(first->isFirstInstance());
    EXPECT_TRUE(first->failure().isEmpty());
    {
        // A second guard of the same name, even in the same process, is not first, and that is not
        // a failure.
        const SingleInstance second(QStringLiteral("PREVINST:Guard"));
        EXPECT_FALSE(second.isFirstInstance());
        EXPECT_TRUE(second.failure().isEmpty()) << second.failure().toStdString();
    }
    const SingleInstance other(QStringLiteral("PREVINST:Other"));
    EXPECT_TRUE(other.isFirstInstance());
    // Destroying the first guard frees its lock for the next one.
    first.reset();
    // The file stays behind but holds no lock.
    EXPECT_TRUE(QFile::exists(lockPath(QStringLiteral("PREVINST:Guard"))));
    const SingleInstance next(QStringLiteral("PREVINST:Guard"));
    EXPECT_TRUE(next.isFirstInstance());
}

// A lock file that cannot be made is a failure that says where and why, not a second instance.
TEST_F(SingleInstanceGuardTest, ALockFileThatCannotBeMadeIsAFailure)
{
    const QString path = lockPath(QStringLiteral("PREVINST:Guard"));
    // A folder where the lock file belongs makes opening it fail with EISDIR.
    ASSERT_TRUE(QDir().mkdir(path));
    const SingleInstance guard(QStringLiteral("PREVINST:Guard"));
    EXPECT_FALSE(guard.isFirstInstance());
    EXPECT_TRUE(guard.failure().contains(path)) << guard.failure().toStdString();
    EXPECT_TRUE(guard.failure().contains(QString::fromLocal8Bit(std::strerror(EISDIR)))) << guard.failure().toStdString();
}

}  // namespace
