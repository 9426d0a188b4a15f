#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix-domain socket: Qt's local sockets live in QtNetwork, whose start-up maps a
// chain of proxy and Kerberos libraries that a socket in the runtime folder never needs.

namespace {

const QByteArray ActivateMessage = "activate\n";
constexpr int ConnectAttempts = 20;
constexpr int ConnectWaitMs = 100;

std::optional<sockaddr_un> AddressOf(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address = {};
    if (native.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), native.size());
    return address;
}

}  // namespace

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    const QString fallback = QDir::temp().filePath(QStringLiteral("larkspur-%1").arg(getuid()));
    QDir().mkpath(fallback);
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return fallback;
}

SingleInstance::SingleInstance(const QString& guardName, QObject* parent)
    : QObject(parent),
      basePath_(QDir(runtimeFolder()).filePath(QString::fromLatin1(QUrl::toPercentEncoding(guardName))))
{
    // The lock needs no data written, so a full runtime folder still works; a lock file left by a
    // process that died holds no lock.
    const QString lockPath = basePath_ + QStringLiteral(".lock");
    lock_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lock_ < 0) {
        failure_ = QStringLiteral("Cannot create the lock file %1: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    int locked;
    do
        locked = ::flock(lock_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0)
        first_ = true;
    else if (errno != EWOULDBLOCK)
        failure_ = QStringLiteral("Cannot lock the file %1: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
}

SingleInstance::~SingleInstance()
{
    if (lock_ >= 0)
        ::close(lock_);
    if (listener_ < 0)
        return;
    delete listenerNotifier_;
    ::close(listener_);
    QFile::remove(socketPath());
}

QString SingleInstance::socketPath() const
{
    return basePath_ + QStringLiteral(".socket");
}

void SingleInstance::listen()
{
    if (!first_ || listener_ >= 0)
        return;
    const std::optional<sockaddr_un> address = AddressOf(socketPath());
    if (!address)
        return;
    // We hold the lock, so a socket left there belongs to an instance that died.
    ::unlink(address->sun_path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener, SOMAXCONN) != 0) {
        ::close(listener);
        return;
    }
    listener_ = listener;
    listenerNotifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(listenerNotifier_, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            return;
        // A later start sends its one line and hangs up; whatever came first is its whole say.
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, client] {
            char received[64];
            const ssize_t size = ::read(client, received, sizeof(received));
            notifier->setEnabled(false);
            notifier->deleteLater();
            ::close(client);
            if (size > 0 && QByteArray(received, size).contains(ActivateMessage.trimmed()))
                emit activationRequested();
        });
    }
}

bool SingleInstance::activateRunningInstance() const
{
    const std::optional<sockaddr_un> address = AddressOf(socketPath());
    if (!address)
        return false;
    // The running instance may still be starting; give it a moment to listen.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connection < 0)
            return false;
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            const ssize_t sent =
                ::send(connection, ActivateMessage.constData(), ActivateMessage.size(), MSG_NOSIGNAL);
            ::close(connection);
            return sent == ActivateMessage.size();
        }
        ::close(connection);
        QThread::msleep(ConnectWaitMs);
    }
    return false;
}
