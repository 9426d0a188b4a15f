/*
 * Accepts HTTP connections on a local port, gathers each request until its head and declared body
 * have arrived, records "METHOD path", then forwards it to the upstream port or breaks it as the
 * first matching rule says. Rules are checked in the order added; each carries its own skip and
 * times counters, which handle decrements as requests match. A forwarded request gets its own
 * upstream socket; the whole upstream answer is buffered until that socket closes, optionally
 * rewritten, then written to the client before closing. Partial requests are kept on each client
 * socket in a dynamic "request" property.
 */
#include "tests/sync/support/FaultProxy.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

// 400 << 20 is 400 MiB (419,430,400 bytes): the most that endless streaming sends, and the
// Content-Length that HugeLength announces.
constexpr qint64 HugeBytes = 400ll << 20;

QByteArray multistatusHead()
{
    return QByteArrayLiteral("HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n");
}

// Whole once the head has ended and Content-Length bytes followed it.
bool complete(const QByteArray& data)
{
    // A request without a Content-Length header is whole once the blank line arrives; e.g. a head
    // ending at index 120 with Content-Length: 30 needs at least 120 + 4 + 30 = 154 bytes.
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    qsizetype length = 0;
    for (const QByteArray& line : data.left(end).split('\n')) {
        // Header names compare case-insensitively and mid(15) skips the 15 characters of
        // "content-length:"; a later duplicate overwrites an earlier one, and an unparsable value
        // reads as 0.
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    return data.size() >= end + 4 + length;
}

} // namespace

FaultProxy::FaultProxy(quint16 upstreamPort, QObject* parent) : QObject(parent), upstreamPort_(upstreamPort), server_(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port; port() reads the chosen one back.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several pending sockets, so all of them are
        // taken.
        while (QTcpSocket* client = server_->nextPendingConnection()) {
            // Each client socket frees itself on disconnect; relay and streamEndless watch its
            // destroyed signal to tear down their own state.
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { readRequest(client); });
        }
    });
}

FaultProxy::~FaultProxy() = default;

quint16 FaultProxy::port() const
{
    return server_->serverPort();
}

QUrl FaultProxy::url(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(path);
    return url;
}

void FaultProxy::readRequest(QTcpSocket* client)
{
    // Data from earlier readyRead signals is stored on the socket itself, so several clients can
    // be mid-request at once.
    QByteArray buffer = client->property("request").toByteArray() + client->readAll();
    if (!complete(buffer)) {
        client->setProperty("request", buffer);
        return;
    }
    // Cleared before handling, so a further request on the same connection starts from empty.
    client->setProperty("request", QByteArray());
    // The request line such as "GET /path HTTP/1.1" splits on spaces; value() yields empty parts
    // when fewer are present.
    const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QByteArray method = first.value(0);
    const QString path = QString::fromUtf8(first.value(1));
    requests_.append(QString::fromUtf8(method) + QLatin1Char(' ') + path);
    handle(client, buffer, method, path);
}

void FaultProxy::handle(QTcpSocket* client, const QByteArray& request, const QByteArray& method, const QString& path)
{
    Rule* rule = nullptr;
    // The first match wins. A rule matches when its method is empty or equal, the path contains
    // pathContains (an empty one matches every path) and times is not 0. A match with skip left
    // only decrements skip, and the request goes on to later rules or to a plain relay.
    for (Rule& candidate : rules_) {
        if ((!candidate.method.isEmpty() && candidate.method != method) || !path.contains(candidate.pathContains) || candidate.times == 0)
            continue;
        if (candidate.skip > 0) {
            --candidate.skip;
            continue;
        }
        rule = &candidate;
        break;
    }
    if (!rule) {
        relay(client, request, nullptr, 0);
        return;
    }
    // A times of -1 never reaches 0, so that rule keeps matching; a positive count runs down to 0
    // and the rule is passed over from then on.
    if (rule->times > 0)
        --rule->times;
    switch (rule->fault) {
    case Fault::Drop:
        client->disconnectFromHost();
        break;
    // Nothing is written and the socket stays open until the client gives up.
    case Fault::Stall:
        break;
    case Fault::Delay:
        relay(client, request, nullptr, rule->delayMs);
        break;
    case Fault::Truncate:
        relay(client, request, [](const QByteArray& answer) { return answer.left(answer.size() / 2); }, 0);
        break;
    case Fault::Reset: {
        // SO_LINGER on with a zero timeout makes closing the socket send a TCP RST rather than an
        // orderly close.
        const linger hard{1, 0};
        ::setsockopt(static_cast<int>(client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        client->abort();
        break;
    }
    case Fault::Status:
        // answer() adds Content-Length: 0 and the blank line, so the client receives a complete
        // response with an empty body.
        answer(client, QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(rule->status) + " Fault\r\nConnection: close\r\n", {});
        break;
    case Fault::HugeBody:
        // No Content-Length and Connection: close, so the body ends only when streaming stops at
        // HugeBytes or the socket closes.
        client->write(multistatusHead() + "\r\n<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\">");
        streamEndless(client);
        break;
    case Fault::HugeLength:
        client->write(multistatusHead() + "Content-Length: " + QByteArray::number(HugeBytes) + "\r\n\r\n<?xml version=\"1.0\"?>");
        streamEndless(client);
        break;
    case Fault::ForeignRedirect:
        // The Location keeps this proxy's port and the request path but names the host 127.0.0.2.
        answer(client, QStringLiteral("HTTP/1.1 301 Moved Permanently\r\nLocation: http://127.0.0.2:%1%2\r\nConnection: close\r\n")
                           .arg(port()).arg(path).toUtf8(), {});
        break;
    case Fault::HostileXml:
        // Each entity expands to ten copies of the one before, and e is an external entity; the
        // sync token references both d and e.
        answer(client, multistatusHead(),
               QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaaaaaaaa\">"
                                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                 "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
                                 "<multistatus xmlns=\"DAV:\"><sync-token>&d;&e;</sync-token></multistatus>"));
        break;
    case Fault::MalformedXml:
        // The document breaks off inside an open propstat, yet Content-Length matches the bytes
        // sent, so the response itself is complete.
        answer(client, multistatusHead(),
               QByteArrayLiteral("<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response><href>/x</href><propstat>"));
        break;
    case Fault::NoETag:
        relay(client, request, [](const QByteArray& answer) {
            QByteArray stripped = answer;
            // Searching a lowercased copy finds the header in any case, and positions carry over
            // since the length is unchanged; e.g. "\r\nETag: x\r\nNext" loses "\r\nETag: x",
            // leaving "\r\nNext". Only the first ETag header is removed.
            const qsizetype at = stripped.toLower().indexOf("\r\netag:");
            if (at >= 0)
                stripped.remove(at, stripped.indexOf("\r\n", at + 2) - at);
            return stripped;
        }, 0);
        break;
    case Fault::Action:
        // The action runs before relay connects upstream, so a server it stopped shows up as a
        // refused connection handled in relay.
        rule->action();
        relay(client, request, nullptr, 0);
        break;
    }
}

void FaultProxy::relay(QTcpSocket* client, const QByteArray& request, std::function<QByteArray(const QByteArray&)> change, int delayMs)
{
    auto* upstream = new QTcpSocket(this);
    // The guarded pointer turns null once the client socket is deleted, which late and delayed
    // sends check.
    const QPointer<QTcpSocket> target(client);
    // A client that hangs up first takes its relay with it.
    connect(client, &QObject::destroyed, upstream, [upstream] {
        upstream->disconnect();
        upstream->abort();
        upstream->deleteLater();
    });
    // Shared pointers keep the buffer and flag alive across the copies of lambdas held by several
    // connections.
    auto answerBuffer = std::make_shared<QByteArray>();
    // deliver is connected to both disconnected and errorOccurred, which can both fire for one
    // connection; the flag lets the answer go out once.
    auto delivered = std::make_shared<bool>(false);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, request] { upstream->write(request); });
    connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, answerBuffer] { *answerBuffer += upstream->readAll(); });
    // The server ends each answer by closing (HTTP/1.0); so does the relay. A refused
    // connection (the server is down) closes the client's without an answer.
    auto deliver = [target, upstream, answerBuffer, delivered, change, delayMs] {
        if (*delivered || !target)
            return;
        *delivered = true;
        *answerBuffer += upstream->readAll();
        upstream->deleteLater();
        const QByteArray answer = change ? change(*answerBuffer) : *answerBuffer;
        auto send = [target, answer] {
            target->write(answer);
            target->disconnectFromHost();
        };
        // The timer's context is the client socket, so the send is dropped if the client is
        // destroyed before the delay ends.
        if (delayMs > 0)
            QTimer::singleShot(delayMs, target.data(), send);
        else
            send();
    };
    connect(upstream, &QTcpSocket::disconnected, upstream, deliver);
    connect(upstream, &QTcpSocket::errorOccurred, upstream, deliver);
    upstream->connectToHost(QHostAddress::LocalHost, upstreamPort_);
}

void FaultProxy::answer(QTcpSocket* client, const QByteArray& head, const QByteArray& body)
{
    // The head must end with CRLF but without the blank line; this adds the Content-Length header
    // and the blank line before the body.
    client->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    client->disconnectFromHost();
}

void FaultProxy::streamEndless(QTcpSocket* client)
{
    // The 42-byte element repeated 25000 times makes chunks of 1,050,000 bytes.
    const QByteArray chunk = QByteArray("<response><href>/padding</href></response>").repeated(25000);
    // The counter lives on the heap and is freed when the client socket is destroyed.
    auto* sent = new qint64(0);
    connect(client, &QObject::destroyed, client, [sent] { delete sent; });
    auto more = [client, chunk, sent] {
        // At most four chunks (about 4.2 MB) wait in the write buffer; each bytesWritten refills
        // it until HugeBytes have been queued or the client is no longer connected.
        while (client->state() == QAbstractSocket::ConnectedState && client->bytesToWrite() < 4 * chunk.size() && *sent < HugeBytes) {
            client->write(chunk);
            *sent += chunk.size();
        }
    };
    connect(client, &QTcpSocket::bytesWritten, client, more);
    more();
}
