/*
 * Runs a radicale server in a temporary directory: the constructor writes a plain-text users file
 * and, with TLS, a self-signed certificate; start writes a config for a port and launches the
 * process, retrying on new ports until the port accepts connections. Server output goes to a log
 * file that log reads whole and takeOutput reads in increments. request sends one authenticated
 * HTTP request and spins a local event loop until the reply finishes; makeCalendar and
 * makeAddressBook build their bodies on it and count only status 201 as success.
 */
#include "tests/sync/support/RadicaleServer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace {

quint16 freePort()
{
    // Port 0 makes the system pick a free port; the probe closes on return, so another process may
    // take the port before radicale binds it, which is why start retries.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

RadicaleServer::RadicaleServer(bool tls) : tls_(tls)
{
    // Into a file, never a pipe: a full pipe would stall the server while nobody reads it.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath(QStringLiteral("radicale.log")), QIODevice::Append);
    // A test that crashes or is killed takes its server with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QFile users(dir_.filePath(QStringLiteral("users")));
    // One "user:password" line, matching htpasswd_encryption = plain in the config.
    if (users.open(QIODevice::WriteOnly))
        users.write((user() + QLatin1Char(':') + password() + QLatin1Char('\n')).toUtf8());
    // A failed certificate is only noted in log_, which log() puts first; start still proceeds.
    if (tls_ && !makeCertificate())
        log_ += QStringLiteral("openssl could not make a certificate\n");
}

void RadicaleServer::setStorageModule(const QString& module, const QString& folder)
{
    storageModule_ = module;
    // Copies the whole environment with PYTHONPATH replaced by folder; it applies from the next
    // start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONPATH"), folder);
    process_.setProcessEnvironment(environment);
}

RadicaleServer::~RadicaleServer()
{
    stop();
}

bool RadicaleServer::makeCertificate()
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dir_.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), certificatePath(),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    // Waits up to 60 seconds; a timeout or a nonzero exit counts as failure.
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}

bool RadicaleServer::writeConfig()
{
    QFile config(dir_.filePath(QStringLiteral("config")));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Written anew before each attempt, since the port can change between attempts.
    QString text = QStringLiteral("[server]\nhosts = 127.0.0.1:%1\nmax_connections = 16\n").arg(port_);
    if (tls_) {
        text += QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(certificatePath(), dir_.filePath(QStringLiteral("key.pem")));
    }
    // The storage type line appears only when a module was set; request logging switches the level
    // from warning to info.
    text += QStringLiteral("[auth]\ntype = htpasswd\nhtpasswd_filename = %1\nhtpasswd_encryption = plain\n"
                           "[storage]\nfilesystem_folder = %2\n%3[web]\ntype = none\n[logging]\nlevel = %4\n")
                .arg(dir_.filePath(QStringLiteral("users")), storagePath(),
                     storageModule_.isEmpty() ? QString() : QStringLiteral("type = %1\n").arg(storageModule_),
                     logRequests_ ? QStringLiteral("info") : QStringLiteral("warning"));
    return config.write(text.toUtf8()) > 0;
}

bool RadicaleServer::start()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt keeps a preset port, so a restarted server stays at the URL clients
        // already hold; a zero port or any retry takes a new free one.
        if (port_ == 0 || attempt > 0)
            port_ = attempt == 0 && port_ != 0 ? port_ : freePort();
        if (!writeConfig())
            return false;
        process_.start(QStringLiteral("radicale"), {QStringLiteral("--config"), dir_.filePath(QStringLiteral("config"))});
        if (process_.waitForStarted(10000) && waitUntilListening())
            return true;
        // Clears a process that started but never listened before the next attempt.
        stop();
    }
    return false;
}

bool RadicaleServer::waitUntilListening()
{
    // Probes about once a second for up to 60 seconds and stops early once the process is no
    // longer running.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        if (probe.waitForConnected(1000))
            return true;
        // The 50 ms wait also lets the process state update, so a server that exited ends the
        // loop.
        process_.waitForFinished(50); // a short look whether it gave up, then probe again
    }
    return false;
}

QString RadicaleServer::log() const
{
    QFile file(dir_.filePath(QStringLiteral("radicale.log")));
    // Notes this object added, such as a certificate failure, come before the whole file.
    return log_ + (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}

QString RadicaleServer::takeOutput()
{
    QFile file(dir_.filePath(QStringLiteral("radicale.log")));
    // outputTaken_ is the byte offset already returned, so each call yields only output written
    // since the last one.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(outputTaken_))
        return {};
    const QByteArray output = file.readAll();
    outputTaken_ += output.size();
    return QString::fromUtf8(output);
}

void RadicaleServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // SIGTERM first; SIGKILL only if the process has not exited after 10 seconds.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void RadicaleServer::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished();
}

QUrl RadicaleServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(tls_ ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port_);
    url.setPath(path);
    return url;
}

int RadicaleServer::request(const QByteArray& method, const QString& path, const QByteArray& body, QByteArray* answer)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url(path));
    // Basic credentials are sent up front, with the same user and password as the users file.
    request.setRawHeader("Authorization", "Basic " + (user() + QLatin1Char(':') + password()).toUtf8().toBase64());
    if (!body.isEmpty())
        request.setRawHeader("Content-Type", body.startsWith("BEGIN:") ? "text/calendar" : "application/xml");
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    // The test's own requests trust the test's own certificate.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks the caller in a local event loop until the reply finishes.
    loop.exec();
    if (answer)
        *answer = reply->readAll();
    // The status is 0 when no HTTP response arrived, e.g. a refused connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

bool RadicaleServer::makeCalendar(const QString& name, const QString& displayName, const QStringList& components)
{
    QString comps;
    // E.g. {"VEVENT", "VTODO"} gives two comp elements.
    for (const QString& component : components)
        comps += QStringLiteral("<C:comp name=\"%1\"/>").arg(component);
    const QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                        "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set><D:prop>"
                                        "<D:displayname>%1</D:displayname><C:supported-calendar-component-set>%2"
                                        "</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>")
                             .arg(displayName.toHtmlEscaped(), comps);
    return request("MKCALENDAR", QStringLiteral("/%1/%2/").arg(user(), name), body.toUtf8()) == 201;
}

bool RadicaleServer::makeAddressBook(const QString& name, const QString& displayName)
{
    const QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                        "<D:mkcol xmlns:D=\"DAV:\" xmlns:CR=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop>"
                                        "<D:resourcetype><D:collection/><CR:addressbook/></D:resourcetype>"
                                        "<D:displayname>%1</D:displayname></D:prop></D:set></D:mkcol>")
                             .arg(displayName.toHtmlEscaped());
    // The collection is created at /user/name/ under the test user.
    return request("MKCOL", QStringLiteral("/%1/%2/").arg(user(), name), body.toUtf8()) == 201;
}
