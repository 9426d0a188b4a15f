/*
 * Runs each request as a shared Exchange that running_ owns from send until complete. start builds
 * the request and wires the reply's signals and two timers; finish turns the ended reply into an
 * HttpResponse, then restarts for a same-origin redirect, schedules a retry with a doubling pause
 * for a transient error, or hands over to complete. complete drops the exchange and calls the
 * callback at most once. The lambdas hold the shared pointer, so an exchange outlives its removal
 * while signals or a retry timer still refer to it.
 */
#include "sync/DavTransport.h"

#include <QAuthenticator>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>

namespace {

constexpr int MaxRedirects = 5;
// Capping the reply's buffer makes data arrive in readyRead pieces of at most 256 KiB, so the size
// bound is checked as the body grows.
constexpr qint64 ReadChunk = 256 * 1024;

// Codes not listed, such as the remote host closing the connection, count as ConnectionLost.
DavError networkError(QNetworkReply::NetworkError error, const QString& detail)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return {DavStatus::NotReachable, 0, detail, {}};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return {DavStatus::TimedOut, 0, detail, {}};
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return {DavStatus::TlsFailed, 0, detail, {}};
    default:
        return {DavStatus::ConnectionLost, 0, detail, {}};
    }
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

struct DavTransport::Exchange {
    HttpRequest request;
    QPointer<QObject> context;
    std::function<void(const HttpResponse&)> done;
    int attempt = 0;
    int redirects = 0;
    QNetworkReply* reply = nullptr;
    QByteArray body;
    DavError abortReason;
    QString fingerprint;
    bool authTried = false;
    QTimer idle;
    QTimer deadline;
};

DavTransport::DavTransport(DavServer server, QObject* parent)
    : QObject(parent), server_(std::move(server)), network_(new QNetworkAccessManager(this))
{
    // Preemptive credentials were refused: offer them once more for schemes other than Basic,
    // then let the answer end as 401.
    connect(network_, &QNetworkAccessManager::authenticationRequired, this, [this](QNetworkReply* reply, QAuthenticator* auth) {
        // The flag lives on the reply, and each retry or redirect sends a new reply, so each of
        // them gets its own single offer.
        if (reply->property("larkspurAuthTried").toBool())
            return;
        reply->setProperty("larkspurAuthTried", true);
        auth->setUser(server_.user);
        auth->setPassword(server_.password);
    });
}

DavTransport::~DavTransport()
{
    // No callback runs from a destructor: the replies die with the manager.
    for (const auto& exchange : running_) {
        // Clearing done and disconnecting the replies keeps finish and any callback from running
        // while the transport is torn down.
        exchange->done = nullptr;
        if (exchange->reply)
            exchange->reply->disconnect(this);
    }
}

QString DavTransport::fingerprint(const QByteArray& certificateDer)
{
    return QString::fromLatin1(QCryptographicHash::hash(certificateDer, QCryptographicHash::Sha256).toHex(':')).toUpper();
}

void DavTransport::send(HttpRequest request, QObject* context, std::function<void(const HttpResponse&)> done)
{
    auto exchange = std::make_shared<Exchange>();
    exchange->request = std::move(request);
    exchange->context = context;
    exchange->done = std::move(done);
    exchange->idle.setSingleShot(true);
    exchange->deadline.setSingleShot(true);
    running_.append(exchange);
    start(exchange);
}

void DavTransport::cancelAll()
{
    const auto running = running_;
    for (const auto& exchange : running) {
        exchange->abortReason = {DavStatus::Cancelled, 0, {}, {}};
        // With a reply in flight, abort ends it through finish, which reports the reason; between
        // tries there is no reply, so the exchange completes here and the pending retry timer
        // later sees Cancelled and does nothing.
        if (exchange->reply)
            exchange->reply->abort();
        else
            complete(exchange, HttpResponse{exchange->abortReason, 0, {}, {}, exchange->request.url});
    }
}

void DavTransport::start(std::shared_ptr<Exchange> exchange)
{
    ++exchange->attempt;
    exchange->body.clear();
    exchange->abortReason = {};
    exchange->fingerprint.clear();
    ++requestCount_;

    QNetworkRequest request(exchange->request.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Larkspur Organizer"));
    if (!server_.user.isEmpty()) {
        // Basic credentials go with every request, redirect hops and retries included, without
        // waiting for a challenge.
        const QByteArray credentials = (server_.user + QLatin1Char(':') + server_.password).toUtf8().toBase64();
        request.setRawHeader("Authorization", "Basic " + credentials);
    }
    // Caller headers are set after the defaults, so a caller can replace Authorization or
    // User-Agent.
    for (const auto& [name, value] : exchange->request.headers)
        request.setRawHeader(name, value);
    if (!exchange->request.body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");

    QNetworkReply* reply = network_->sendCustomRequest(request, exchange->request.method, exchange->request.body);
    exchange->reply = reply;
    reply->setReadBufferSize(ReadChunk);

    auto abortWith = [exchange](DavError reason) {
        // The first reason wins: a timer or size check firing after an abort, or between tries
        // when there is no reply, changes nothing.
        if (!exchange->reply || exchange->abortReason.status != DavStatus::Ok)
            return;
        exchange->abortReason = std::move(reason);
        exchange->reply->abort();
    };
    const qint64 limit = server_.maxResponseBytes;
    connect(reply, &QNetworkReply::metaDataChanged, this, [exchange, reply, limit, abortWith] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses before any body byte is kept when Content-Length already exceeds the limit, 64
        // MiB by default.
        if (length.isValid() && length.toLongLong() > limit)
            abortWith({DavStatus::ResponseTooLarge, 0, QStringLiteral("%1 bytes announced").arg(length.toLongLong()), {}});
    });
    connect(reply, &QNetworkReply::readyRead, this, [exchange, reply, limit, abortWith] {
        exchange->idle.start();
        // An answer on its way elsewhere is never held.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        if (isRedirect(status))
            return;
        // With a limit of 100, a body of 90 plus a chunk of 20 aborts, while a total of exactly
        // 100 is accepted.
        if (exchange->body.size() + chunk.size() > limit) {
            abortWith({DavStatus::ResponseTooLarge, 0, QStringLiteral("more than %1 bytes").arg(limit), {}});
            return;
        }
        exchange->body += chunk;
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [exchange] { exchange->idle.start(); });
    connect(reply, &QNetworkReply::sslErrors, this, [this, exchange, reply](const QList<QSslError>& errors) {
        QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
        if (certificate.isNull() && !errors.isEmpty())
            certificate = errors.first().certificate();
        exchange->fingerprint = fingerprint(certificate.toDer());
        // The fingerprint is kept even when untrusted, so finish can report it with a failed
        // handshake; only a listed certificate has its errors ignored, all of them at once.
        if (!certificate.isNull() && server_.trustedCertificates.contains(exchange->fingerprint, Qt::CaseInsensitive))
            reply->ignoreSslErrors(errors);
    });
    connect(reply, &QNetworkReply::finished, this, [this, exchange, reply] { finish(exchange, reply); });

    // Without this each retry or redirect would add another pair of timeout handlers to the same
    // timers.
    exchange->idle.disconnect();
    exchange->deadline.disconnect();
    connect(&exchange->idle, &QTimer::timeout, this, [abortWith, ms = server_.timeoutMs] {
        abortWith({DavStatus::TimedOut, 0, QStringLiteral("no answer for %1 ms").arg(ms), {}});
    });
    connect(&exchange->deadline, &QTimer::timeout, this, [abortWith, ms = server_.deadlineMs] {
        abortWith({DavStatus::TimedOut, 0, QStringLiteral("no whole answer within %1 ms").arg(ms), {}});
    });
    exchange->idle.start(server_.timeoutMs);
    // The deadline restarts with each try and hop, so a whole exchange with retries can run longer
    // than deadlineMs.
    exchange->deadline.start(server_.deadlineMs);
}

void DavTransport::finish(std::shared_ptr<Exchange> exchange, QNetworkReply* reply)
{
    exchange->idle.stop();
    exchange->deadline.stop();
    exchange->reply = nullptr;
    reply->deleteLater();

    HttpResponse response;
    response.url = exchange->request.url;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (exchange->abortReason.status == DavStatus::Ok)
        exchange->body += reply->readAll();

    if (exchange->abortReason.status != DavStatus::Ok) {
        response.error = exchange->abortReason;
    } else if (response.status == 0 || (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)) {
        if (!exchange->fingerprint.isEmpty()
            && !server_.trustedCertificates.contains(exchange->fingerprint, Qt::CaseInsensitive)) {
            response.error = {DavStatus::UntrustedCertificate, 0, reply->errorString(), exchange->fingerprint};
        } else {
            response.error = networkError(reply->error(), reply->errorString());
        }
        response.status = 0;
    } else if (isRedirect(response.status)) {
        const QUrl target = exchange->request.url.resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
        if (!sameOrigin(target, exchange->request.url)) {
            response.error = {DavStatus::ForeignRedirect, response.status, target.toString(QUrl::RemoveUserInfo), {}};
        } else if (++exchange->redirects > MaxRedirects) {
            response.error = {DavStatus::HttpError, response.status, QStringLiteral("too many redirects"), {}};
        } else {
            exchange->request.url = target;
            // A hop does not use up a try: start adds the attempt back.
            --exchange->attempt;
            start(exchange);
            return;
        }
    } else {
        response.error = DavError::fromHttpStatus(response.status, response.status >= 300 ? reply->errorString() : QString());
        response.etag = reply->rawHeader("ETag");
        response.body = std::move(exchange->body);
    }

    if (response.error.transient() && exchange->attempt < server_.attempts) {
        // With the defaults, the pause is 1000 ms before the second try and 2000 ms before the
        // third, and a transient failure of the third is completed as it is.
        const int delay = server_.firstRetryDelayMs << (exchange->attempt - 1);
        QTimer::singleShot(delay, this, [this, exchange] {
            // cancelAll during the pause has already completed the exchange, so it must not be
            // sent again.
            if (exchange->abortReason.status == DavStatus::Cancelled)
                return;
            start(exchange);
        });
        return;
    }
    complete(exchange, std::move(response));
}

void DavTransport::complete(const std::shared_ptr<Exchange>& exchange, HttpResponse response)
{
    running_.removeOne(exchange);
    // done is moved out and cleared before the call, so a second complete, or cancelAll from
    // inside the callback, cannot call it again.
    auto done = std::move(exchange->done);
    exchange->done = nullptr;
    // context is a QPointer: once its object is deleted the response is dropped silently.
    if (done && exchange->context)
        done(response);
}
