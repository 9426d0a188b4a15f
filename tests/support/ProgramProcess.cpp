/*
 * Builds a program installation in a temporary folder from the built executable and its data
 * folders, then starts it with its own runtime and config folders. waitUntilListening polls that
 * runtime folder until enough instances accept connections on their sockets.
 */
#include "tests/support/ProgramProcess.h"

#include "tests/support/ProgramFolderFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

ProgramInstallation::ProgramInstallation(const QString& executableName)
{
    // LARKSPUR_EXECUTABLE overrides the built path; the data folders are taken from beside
    // whichever executable is used.
    const QString built = qEnvironmentVariable("LARKSPUR_EXECUTABLE", QStringLiteral(LARKSPUR_DIST_DIR "/L_Organizer"));
    const QString dist = QFileInfo(built).absolutePath();
    // Only the data folders that exist beside the executable are copied.
    for (const QString& sub : {"Languages", "Skins", "Images", "Help"}) {
        if (QDir(dist + "/" + sub).exists())
            copyTree(dist + "/" + sub, dir_.filePath(sub));
    }
    executable_ = dir_.filePath(executableName);
    if (!QFile::copy(built, executable_) || !QFile::copy(QStringLiteral(LARKSPUR_FIXTURE_DB), dir_.filePath("Ls.lsb")))
        throw std::runtime_error("cannot set up the program folder");
    QFile::setPermissions(dir_.filePath("Ls.lsb"), QFile::ReadOwner | QFile::WriteOwner);
    QFile(executable_).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment ProgramInstallation::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each installation gets its own runtime and config folders; waitUntilListening looks for
    // sockets only in this runtime folder.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral(".config")));
    // Offscreen unless the caller's environment already chose a platform.
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

std::unique_ptr<QProcess> ProgramInstallation::start(const QString& executable) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setWorkingDirectory(QDir::rootPath());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // An empty name starts the installation's own copy; copyExecutableAs makes another name to
    // start.
    process->start(executable.isEmpty() ? executable_ : executable, {});
    if (!process->waitForStarted(10000))
        throw std::runtime_error("the program did not start");
    return process;
}

QString ProgramInstallation::copyExecutableAs(const QString& name) const
{
    const QString copy = dir_.filePath(name);
    QFile::copy(executable_, copy);
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return copy;
}

namespace {

bool Accepts(const QString& socketPath)
{
    const QByteArray native = QFile::encodeName(socketPath);
    sockaddr_un address = {};
    // A path that does not fit sun_path with its terminating zero counts as not listening.
    if (native.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), native.size());
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // Connecting succeeds only while a process listens on the socket; a socket file left behind
    // with no listener refuses.
    const bool accepted = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(connection);
    return accepted;
}

}  // namespace

bool ProgramInstallation::waitUntilListening(int instances, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QDir runtime(runtime_.path());
        int listening = 0;
        // QDir::System is needed for socket files to be listed.
        for (const QString& socket : runtime.entryList({QStringLiteral("*.socket")}, QDir::System))
            listening += Accepts(runtime.filePath(socket));
        // At least, not exactly: with 2 instances awaited, 3 sockets accepting also returns true.
        if (listening >= instances)
            return true;
        QThread::msleep(50);
    }
    return false;
}
