/*
 * Turns each sync need into a WebDAV, CalDAV or CardDAV request, sends it through a DavTransport
 * child and converts the HTTP answer into a result struct for the caller's callback. Multistatus
 * answers pass through readMultistatus, which folds transport errors, non-207 codes and parse
 * failures into one DavError. Item hrefs are kept as decoded paths; urlOf and encodedPath turn
 * them into URLs and request text. put chains a GET when the server gives no ETag, so the caller
 * always learns the stored version.
 */
#include "sync/DavClient.h"

#include "sync/DavTransport.h"

namespace {

// Uses Qt's HTML escaping, which replaces <, >, & and the double quote, so a token or href cannot
// break the XML element it is placed in.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Prepends the XML declaration and encodes the whole body as UTF-8, matching what the declaration
// states.
QByteArray xmlBody(const QString& inner)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + inner).toUtf8();
}

// Goes through QUrl to percent-encode a decoded path, e.g. "/cal/my event.ics" becomes
// "/cal/my%20event.ics".
QString encodedPath(const QString& decodedPath)
{
    QUrl url;
    url.setPath(decodedPath, QUrl::DecodedMode);
    return url.path(QUrl::FullyEncoded);
}

// Any path ending in '/' counts as a collection, so subcollections are skipped as well as the
// collection itself; e.g. "/cal/home/sub/" is skipped and "/cal/home/a.ics" is kept.
bool isCollectionPath(const QString& path, const QUrl& collection)
{
    return path.endsWith(QLatin1Char('/')) || path == collection.path(QUrl::FullyDecoded);
}

// The answer as a multistatus, or the error that explains why it is not one.
DavError readMultistatus(const HttpResponse& response, DavMultistatus& multistatus)
{
    // Transport failures are passed on unchanged, with their own status.
    if (!response.error.ok())
        return response.error;
    // Any other code, 200 included, is refused as malformed while keeping the HTTP code for the
    // caller.
    if (response.status != 207)
        return {DavStatus::MalformedResponse, response.status, QStringLiteral("expected 207 Multi-Status"), {}};
    multistatus = parseMultistatus(response.body, response.url);
    if (!multistatus.error.isEmpty())
        return {DavStatus::MalformedResponse, response.status, multistatus.error, {}};
    return {};
}

const char* contentType(CollectionKind kind)
{
    return kind == CollectionKind::Calendar ? "text/calendar; charset=utf-8" : "text/vcard; charset=utf-8";
}

} // namespace

// The transport gets this client as its parent, so Qt deletes it together with the client.
DavClient::DavClient(DavServer server, QObject* parent)
    : QObject(parent), transport_(new DavTransport(std::move(server), this))
{
}

DavClient::~DavClient() = default;

const DavServer& DavClient::server() const
{
    return transport_->server();
}

QUrl DavClient::urlOf(const QString& path) const
{
    QUrl url = server().url;
    url.setUserInfo({});
    url.setQuery(QString());
    url.setFragment({});
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

void DavClient::propfind(const QUrl& url, int depth, const QString& propXml, QObject* context,
                         std::function<void(const DavError&, const std::vector<DavResponse>&)> done)
{
    // Depth comes from the int, e.g. 0 for the resource alone, 1 for it and its direct members.
    HttpRequest request{"PROPFIND", url, {{"Depth", QByteArray::number(depth)}}, xmlBody(propXml)};
    transport_->send(std::move(request), context, [done = std::move(done)](const HttpResponse& response) {
        DavMultistatus multistatus;
        const DavError error = readMultistatus(response, multistatus);
        // When the answer is not a usable 207 before parsing, responses is the empty default, so
        // callers may loop over it without checking the error first.
        done(error, multistatus.responses);
    });
}

void DavClient::collectionTags(const QUrl& collection, QObject* context, std::function<void(const DavCollectionTags&)> done)
{
    const QString body = QStringLiteral("<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\">"
                                        "<d:prop><cs:getctag/><d:sync-token/></d:prop></d:propfind>");
    propfind(collection, 0, body, context, [collection, done = std::move(done)](const DavError& error, const std::vector<DavResponse>& responses) {
        DavCollectionTags tags{error, {}, {}};
        for (const DavResponse& response : responses) {
            // With several responses only the collection's own entry is read; a lone response is
            // taken whatever its href, since some servers name it differently.
            if (response.href != collection.path(QUrl::FullyDecoded) && responses.size() > 1)
                continue;
            tags.ctag = response.text(DavNs::CalendarServer, QStringLiteral("getctag"));
            tags.syncToken = response.text(DavNs::Dav, QStringLiteral("sync-token"));
        }
        done(tags);
    });
}

void DavClient::syncCollection(const QUrl& collection, const QString& syncToken, QObject* context,
                               std::function<void(const DavChanges&)> done)
{
    // Asks only for ETags at sync level 1, so changed items must be fetched separately with
    // multiget.
    const QString body = QStringLiteral("<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>%1</d:sync-token>"
                                        "<d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>")
                             .arg(escaped(syncToken));
    HttpRequest request{"REPORT", collection, {{"Depth", "0"}}, xmlBody(body)};
    transport_->send(std::move(request), context, [collection, done = std::move(done)](const HttpResponse& response) {
        DavChanges changes;
        const int code = response.status;
        // A stale token is reported with 403, 409 or 412 and the valid-sync-token precondition; it
        // becomes InvalidSyncToken before any parsing, with the first 200 bytes of the body kept
        // as detail.
        if ((code == 403 || code == 409 || code == 412) && response.body.contains("valid-sync-token")) {
            changes.error = {DavStatus::InvalidSyncToken, code, QString::fromUtf8(response.body.left(200)), {}};
            done(changes);
            return;
        }
        DavMultistatus multistatus;
        changes.error = readMultistatus(response, multistatus);
        if (!changes.error.ok()) {
            done(changes);
            return;
        }
        changes.syncToken = multistatus.syncToken;
        // An answer without a new token is refused as malformed, since no later incremental pull
        // could start from it.
        if (changes.syncToken.isEmpty()) {
            changes.error = {DavStatus::MalformedResponse, code, QStringLiteral("no sync token in the answer"), {}};
            done(changes);
            return;
        }
        for (const DavResponse& item : multistatus.responses) {
            if (isCollectionPath(item.href, collection)) {
                // The collection itself with 507: the server sent only a part.
                if (item.status == 507)
                    changes.truncated = true;
                continue;
            }
            // Members answered with 404 are removals; other members need a non-empty ETag, and
            // those without one are dropped.
            if (item.status == 404)
                changes.removed.append(item.href);
            else if (const QString etag = item.text(DavNs::Dav, QStringLiteral("getetag")); !etag.isEmpty())
                changes.changed.push_back({item.href, etag});
        }
        done(changes);
    });
}

void DavClient::listItems(const QUrl& collection, QObject* context, std::function<void(const DavListing&)> done)
{
    const QString body = QStringLiteral("<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/></d:prop></d:propfind>");
    propfind(collection, 1, body, context, [collection, done = std::move(done)](const DavError& error, const std::vector<DavResponse>& responses) {
        DavListing listing{error, {}};
        for (const DavResponse& response : responses) {
            const XmlElement* type = response.property(DavNs::Dav, QStringLiteral("resourcetype"));
            if (isCollectionPath(response.href, collection) || (type && type->child(DavNs::Dav, QStringLiteral("collection"))))
                continue;
            if (const QString etag = response.text(DavNs::Dav, QStringLiteral("getetag")); !etag.isEmpty())
                listing.items.push_back({response.href, etag});
        }
        done(listing);
    });
}

void DavClient::multiget(const QUrl& collection, CollectionKind kind, const QStringList& hrefs, QObject* context,
                         std::function<void(const DavFetched&)> done)
{
    const bool calendar = kind == CollectionKind::Calendar;
    QString body = calendar ? QStringLiteral("<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                                             "<d:prop><d:getetag/><c:calendar-data/></d:prop>")
                            : QStringLiteral("<c:addressbook-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                                             "<d:prop><d:getetag/><c:address-data/></d:prop>");
    // Hrefs arrive decoded, so each is percent-encoded first and then XML-escaped.
    for (const QString& href : hrefs)
        body += QStringLiteral("<d:href>%1</d:href>").arg(escaped(encodedPath(href)));
    body += calendar ? QStringLiteral("</c:calendar-multiget>") : QStringLiteral("</c:addressbook-multiget>");
    HttpRequest request{"REPORT", collection, {{"Depth", "1"}}, xmlBody(body)};
    transport_->send(std::move(request), context, [calendar, done = std::move(done)](const HttpResponse& response) {
        DavFetched fetched;
        DavMultistatus multistatus;
        fetched.error = readMultistatus(response, multistatus);
        for (const DavResponse& item : multistatus.responses) {
            const QString etag = item.text(DavNs::Dav, QStringLiteral("getetag"));
            const XmlElement* data = calendar ? item.property(DavNs::CalDav, QStringLiteral("calendar-data"))
                                              : item.property(DavNs::CardDav, QStringLiteral("address-data"));
            // A 404 or 410, or an entry without data, counts as missing; an item's ETag may still
            // be empty when the server omitted it.
            if (item.status == 404 || item.status == 410 || !data)
                fetched.missing.append(item.href);
            else
                fetched.items.push_back({item.href, etag, data->text});
        }
        done(fetched);
    });
}

void DavClient::get(const QString& href, QObject* context, std::function<void(const DavFetched&)> done)
{
    HttpRequest request{"GET", urlOf(href), {}, {}};
    transport_->send(std::move(request), context, [href, done = std::move(done)](const HttpResponse& response) {
        DavFetched fetched;
        fetched.error = response.error;
        // Gone covers both 404 and 410 and is not an error here: the href is reported missing
        // instead.
        if (response.error.status == DavStatus::Gone) {
            fetched.error = {};
            fetched.missing.append(href);
        } else if (response.error.ok()) {
            fetched.items.push_back({href, QString::fromUtf8(response.etag.trimmed()), QString::fromUtf8(response.body)});
        }
        done(fetched);
    });
}

void DavClient::put(const QString& href, CollectionKind kind, const QString& data, const DavPrecondition& precondition,
                    QObject* context, std::function<void(const DavWritten&)> done)
{
    HttpRequest request{"PUT", urlOf(href), {{"Content-Type", contentType(kind)}}, data.toUtf8()};
    // If-None-Match "*" guards a creation, If-Match an update; with neither set the write is
    // unconditional.
    if (precondition.ifNoneMatch)
        request.headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else if (!precondition.ifMatch.isEmpty())
        request.headers.append(qMakePair(QByteArray("If-Match"), precondition.ifMatch.toUtf8()));
    // The QPointer turns null if the context is destroyed before the first answer, so the
    // follow-up GET never gets a dangling pointer.
    QPointer<QObject> guard(context);
    transport_->send(std::move(request), context, [this, href, guard, done = std::move(done)](const HttpResponse& response) {
        DavWritten written{response.error, QString::fromUtf8(response.etag.trimmed()), {}};
        // An error, or a success carrying an ETag, ends here with storedData empty.
        if (!written.error.ok() || !written.etag.isEmpty()) {
            done(written);
            return;
        }
        // No ETag: the server may have changed what it stored, so read it back.
        get(href, guard, [done](const DavFetched& fetched) {
            DavWritten readBack{fetched.error, {}, {}};
            // The read-back copy fills both the ETag and storedData, which tells the caller the
            // server may hold other text than was sent.
            if (fetched.error.ok() && !fetched.items.empty()) {
                readBack.etag = fetched.items.front().etag;
                readBack.storedData = fetched.items.front().data;
            } else if (fetched.error.ok()) {
                // The GET succeeded yet reported the item missing, which the caller learns as
                // Gone.
                readBack.error = {DavStatus::Gone, 404, QStringLiteral("gone right after it was written"), {}};
            }
            done(readBack);
        });
    });
}

void DavClient::remove(const QString& href, const QString& etag, QObject* context, std::function<void(const DavError&)> done)
{
    HttpRequest request{"DELETE", urlOf(href), {}, {}};
    // Without an ETag the DELETE is unconditional; the callback gets only the transport's error.
    if (!etag.isEmpty())
        request.headers.append(qMakePair(QByteArray("If-Match"), etag.toUtf8()));
    transport_->send(std::move(request), context, [done = std::move(done)](const HttpResponse& response) { done(response.error); });
}
