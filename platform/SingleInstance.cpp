#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix-domain socket: Qt's local sockets live in QtNetwork, whose start-up maps a
// chain of proxy and Kerberos libraries that a socket in the runtime folder never needs.

namespace {

const QByteArray ActivateMessage = "activate\n";
// Followed by the command's one line.
const QByteArray CommandMessage = "command\n";
constexpr qsizetype MaxCommandBytes = 16 * 1024;
constexpr int ConnectAttempts = 20;
constexpr int ConnectWaitMs = 100;
// An import of a large file may take a while; a running instance that hangs does not hold the
// command for ever.
constexpr int AnswerTimeoutSeconds = 600;

bool SendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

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
        // A later start sends its message at once and then waits for the answer, if any; whatever
        // came first is its whole say.
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, client] {
            QByteArray received(MaxCommandBytes, Qt::Uninitialized);
            const ssize_t size = ::read(client, received.data(), static_cast<size_t>(received.size()));
            notifier->setEnabled(false);
            notifier->deleteLater();
            received.truncate(std::max<ssize_t>(size, 0));
            if (received.startsWith(CommandMessage) && commandHandler_) {
                commandHandler_(received.mid(CommandMessage.size()).trimmed(), [client](const QByteArray& answer) {
                    ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL) & ~O_NONBLOCK);
                    SendAll(client, answer);
                    ::close(client);
                });
                return;
            }
            ::close(client);
            if (received.contains(ActivateMessage.trimmed()))
                emit activationRequested();
        });
    }
}

int SingleInstance::connectToRunningInstance() const
{
    const std::optional<sockaddr_un> address = AddressOf(socketPath());
    if (!address)
        return -1;
    // The running instance may still be starting; give it a moment to listen.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connection < 0)
            return -1;
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0)
            return connection;
        ::close(connection);
        QThread::msleep(ConnectWaitMs);
    }
    return -1;
}

bool SingleInstance::activateRunningInstance() const
{
    const int connection = connectToRunningInstance();
    if (connection < 0)
        return false;
    const bool sent = SendAll(connection, ActivateMessage);
    ::close(connection);
    return sent;
}

void SingleInstance::setCommandHandler(std::function<void(const QByteArray& command, CommandAnswer answer)> handler)
{
    commandHandler_ = std::move(handler);
}

std::optional<QByteArray> SingleInstance::askRunningInstance(const QByteArray& command) const
{
    const QByteArray message = CommandMessage + command + '\n';
    if (message.size() > MaxCommandBytes)
        return std::nullopt;
    const int connection = connectToRunningInstance();
    if (connection < 0)
        return std::nullopt;
    const timeval timeout{AnswerTimeoutSeconds, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    std::optional<QByteArray> answer;
    if (SendAll(connection, message)) {
        ::shutdown(connection, SHUT_WR);
        QByteArray received;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(connection, buffer, sizeof(buffer));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A closed connection ends the answer; a failed read or a timeout has none.
                if (n == 0 && !received.isEmpty())
                    answer = received;
                break;
            }
            received.append(buffer, n);
        }
    }
    ::close(connection);
    return answer;
}
