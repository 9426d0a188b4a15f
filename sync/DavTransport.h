#pragma once

#include "sync/DavError.h"
#include "sync/DavServer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

struct HttpRequest {
    QByteArray method;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

struct HttpResponse {
    DavError error;    // Ok for every 2xx answer (and a 207)
    int status = 0;    // the HTTP status, 0 when no answer came
    QByteArray body;
    QByteArray etag;   // the ETag header, as sent
    QUrl url;          // where the answer came from, after redirects on the same host
};

// Sends requests to one server: credentials, certificate trust, same-host redirects only,
// timeouts, a bound on the answer's size and retries with growing pauses. Never blocks.
class DavTransport : public QObject {
    Q_OBJECT
public:
    explicit DavTransport(DavServer server, QObject* parent = nullptr);
    ~DavTransport() override;

    const DavServer& server() const { return server_; }
    void setServer(DavServer server) { server_ = std::move(server); }

    // The callback runs on this thread once the request is done, unless context is gone by then.
    void send(HttpRequest request, QObject* context, std::function<void(const HttpResponse&)> done);
    // Ends every request under way; their callbacks get Cancelled.
    void cancelAll();

    // Requests put on the wire so far, retries and redirects included.
    quint64 requestCount() const { return requestCount_; }

    static QString fingerprint(const QByteArray& certificateDer);

private:
    struct Exchange;
    void start(std::shared_ptr<Exchange> exchange);
    void finish(std::shared_ptr<Exchange> exchange, QNetworkReply* reply);
    void complete(const std::shared_ptr<Exchange>& exchange, HttpResponse response);

    DavServer server_;
    QNetworkAccessManager* network_;
    QList<std::shared_ptr<Exchange>> running_;
    quint64 requestCount_ = 0;
};
