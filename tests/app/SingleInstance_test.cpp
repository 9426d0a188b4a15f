/*
 * Runs the real executable from a ProgramInstallation to check single-instance behaviour. A second
 * start under the same name exits cleanly while the first keeps running. A copy under another name
 * is an instance of its own, and a killed instance's socket does not block the next start.
 */
#include "tests/support/ProgramProcess.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>

namespace {

// Expects SIGTERM to end the program normally with code 0, not kill it.
void endByTerm(QProcess& process)
{
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(SingleInstance, SecondStartLeavesAtOnceAndTheFirstKeepsRunning)
{
    ProgramInstallation install;
    auto first = install.start();
    // Waiting until the first one listens, so the second start can find it.
    ASSERT_TRUE(install.waitUntilListening());

    auto second = install.start();
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    endByTerm(*first);
}

TEST(SingleInstance, CopyUnderAnotherNameIsAnotherProgram)
{
    ProgramInstallation install;
    auto first = install.start();
    ASSERT_TRUE(install.waitUntilListening());
    auto other = install.start(install.copyExecutableAs(QStringLiteral("Other.bin")));
    // Both listen: the copy runs as an instance of its own.
    ASSERT_TRUE(install.waitUntilListening(2));
    EXPECT_EQ(other->state(), QProcess::Running);
    endByTerm(*other);
    endByTerm(*first);
}

TEST(SingleInstance, LockOfAKilledInstanceDoesNotBlockTheNextStart)
{
    ProgramInstallation install;
    auto killed = install.start();
    ASSERT_TRUE(install.waitUntilListening());
    // SIGKILL gives no chance to clean up, so the socket stays behind.
    killed->kill();
    ASSERT_TRUE(killed->waitForFinished(60000));

    // The killed one's socket is still there but refuses: listening again means the next start
    // took the lock.
    auto next = install.start();
    ASSERT_TRUE(install.waitUntilListening());
    EXPECT_EQ(next->state(), QProcess::Running);
    endByTerm(*next);
}

}  // namespace
