/*
 * Starts gnome-keyring-daemon with only its secrets component, on the given bus and with its data
 * and runtime folders inside a temporary folder, so each object has a keyring of its own. The
 * constructor does all the work and blocks: it starts the process, gives it the password on
 * standard input, then polls the bus until the Secret Service name is registered. ready() and
 * log() only report what the constructor found, and the destructor stops the process.
 */
#include "tests/sync/support/SecretServiceDaemon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>

#include <csignal>
#include <sys/prctl.h>

SecretServiceDaemon::SecretServiceDaemon(const QString& busAddress)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QDir(dir_.path()).mkpath(QStringLiteral("run"));
    // The runtime folder is made owner-only (0700), as the XDG base directory rules ask of a
    // runtime folder.
    QFile::setPermissions(dir_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program starts: the daemon gets SIGTERM when its parent dies,
    // so a test that crashes leaves no daemon behind.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--unlock"), QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                   QStringLiteral("--control-directory=") + dir_.filePath(QStringLiteral("run/keyring"))});
    // When the process does not start within 10 s, ready_ stays false and log_ stays empty.
    if (!daemon_.waitForStarted(10000))
        return;
    // The password that unlocks (and first creates) the login keyring comes on standard input.
    daemon_.write("test-keyring-password");
    daemon_.closeWriteChannel();

    const QString connectionName = QStringLiteral("secret-service-probe");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, connectionName);
        const QDeadlineTimer deadline(30000);
        // Stops at whichever comes first: the name appears on the bus, the daemon exits, or 30 s
        // pass; only the first sets ready_.
        while (!deadline.hasExpired() && daemon_.state() == QProcess::Running) {
            if (bus.isConnected() && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))) {
                ready_ = true;
                break;
            }
            daemon_.waitForReadyRead(50); // a short look at its output, then ask the bus again
        }
    }
    // Called after the block that held the QDBusConnection object has ended, so no copy of the
    // named connection is still in use.
    QDBusConnection::disconnectFromBus(connectionName);
    // Everything the daemon printed up to now, its stdout and stderr merged.
    log_ = QString::fromUtf8(daemon_.readAll());
}

SecretServiceDaemon::~SecretServiceDaemon()
{
    daemon_.terminate();
    // Gives the daemon 10 s to end after SIGTERM, then kills it.
    if (!daemon_.waitForFinished(10000)) {
        daemon_.kill();
        daemon_.waitForFinished();
    }
}
